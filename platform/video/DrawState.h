#pragma once
// What the graphics kit remembers between calls: the active page, colour,
// draw mode, clip region, current position, font and text justification.
// It lives in the Video object so that every machine has its own and a mode
// switch can put it back to the mode's defaults.

namespace platform {

struct DrawState {
    int page = 0;
    int colour = 15;
    bool exclusiveOr = false;
    int clipX1 = 0, clipY1 = 0, clipX2 = -1, clipY2 = -1;  // inclusive
    int x = 0, y = 0;                                      // current position
    int fontHeight = 16;
    int justifyH = -1;  // -1 left, 0 centre, 1 right
    int justifyV = -1;  // -1 bottom, 0 middle, 1 top

    // The state a mode set leaves: page 0, whole-page clip, position at the
    // origin, the mode's own font; the colour survives, as it does on the card.
    void reset(int width, int height, int modeFontHeight) {
        page = 0;
        exclusiveOr = false;
        clipX1 = 0;
        clipY1 = 0;
        clipX2 = width - 1;
        clipY2 = height - 1;
        x = 0;
        y = 0;
        fontHeight = modeFontHeight;
        justifyH = -1;
        justifyV = -1;
    }
};

}  // namespace platform
