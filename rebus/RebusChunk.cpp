/*
 * Draws one tile and turns clicks and keys into flips. `look` picks the picture, while stFaceUp in
 * the view's state bars a second flip. A click runs through trackPress and tells the owner by
 * message; a key queues the same cmTileFlipped command instead. After a flip, cmTileHide turns the
 * tile back and cmTileRemove leaves it showing its chunk.
 */
#include "rebus/RebusChunk.h"

#include "rebus/GameCommands.h"
#include "rebus/ImageGrid.h"
#include "rebus/SoundEffects.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/Pointer.h"

namespace rebus {

using namespace toolkit;

RebusChunk::RebusChunk(Point at, Point size, const RunImage* face, const RunImage* chunk, const RunImage* back,
                       const RunImage* pressedBack, const RunImage* cursorBack)
    : View(Rect(at.x, at.y, size.x, size.y), 0),
      pressedBackImage(pressedBack),
      faceImage(face),
      chunkImage(chunk),
      backImage(back),
      cursorImage(cursorBack) {
    options |= opSelectable | opFirstClick;
    eventMask |= evKeyboard;
    setName("RebusChunk");
}

// Null when the owner is not an ImageGrid; then no cursor is drawn and the first key press already
// flips the tile.
ImageGrid* RebusChunk::board() const { return dynamic_cast<ImageGrid*>(owner); }

const RunImage* RebusChunk::imageOf(uint16_t shownLook) const {
    switch (shownLook) {
        case lookPressed:
            return pressedBackImage;
        case lookCursor:
            return cursorImage;
        case lookFace:
            return faceImage;
        case lookChunk:
            return chunkImage;
        default:
            return backImage;
    }
}

void RebusChunk::draw() {
    setClip();
    hidePointer();
    const Point p = makeGlobal(Point(0, 0));
    uint16_t shown = look;
    const ImageGrid* grid = board();
    // The keyboard cursor covers whatever `look` says without changing it, so the tile's own
    // picture returns at the next draw after the cursor goes.
    if (grid != nullptr && (grid->state & ImageGrid::stCursorShown) && (state & (stSelected | stFocused)))
        shown = lookCursor;
    if (const RunImage* image = imageOf(shown)) image->draw(p.x, p.y + 48);
    showPointer();
}

void RebusChunk::turnFaceUp() {
    look = lookFace;
    View::setState(stFaceUp, true, false);
    playEffect(Effect::flip);
}

void RebusChunk::trackPress(Event& event) {
    // The release is looked for among mouse events; a nothing event with
    // the button up also ends the press, in case the queue dropped it.
    for (;;) {
        // The tile looks pressed only while the pointer is over it, and is redrawn only when that
        // changes.
        const uint16_t wanted = mouseInView(event) ? lookPressed : lookBack;
        if (wanted != look) {
            look = wanted;
            drawView();
        }
        const bool released = (event.kind == evMouse && (event.code & msLeftReleased)) ||
                              (event.kind == evNothing && !(event.infoWord() & mbLeft));
        if (released) break;
        getEvent(event);
    }
    // Only a release over the tile counts as a flip; dragging off first cancels the press, and
    // handleEvent then redraws the back.
    if (mouseInView(event)) {
        turnFaceUp();
        message(owner, evCommand, cmTileFlipped, this);
    } else {
        look = lookBack;
    }
}

void RebusChunk::handleEvent(Event& event) {
    View::handleEvent(event);
    ImageGrid* grid = board();
    switch (event.kind) {
        case evMouse:
            // Done before the face-up test, so a mouse event on a face-up tile hides the cursor as
            // well.
            if (grid != nullptr && (grid->state & ImageGrid::stCursorShown))
                grid->setState(ImageGrid::stCursorShown, false, false);
            if (state & stFaceUp) return;
            if (event.code & msLeftPressed) trackPress(event);
            drawView();
            clearEvent(event);
            break;
        case evKeyboard: {
            if (!(state & stFocused)) return;
            if ((event.code & 0xFF) != ' ' && event.code != kbEnter) return;
            // With the cursor hidden, the first key only brings it up and the next one flips the
            // tile.
            if (grid != nullptr && !(grid->state & ImageGrid::stCursorShown)) {
                grid->setState(ImageGrid::stCursorShown, true, true);
            } else if (!(state & stFaceUp)) {
                turnFaceUp();
                Event flipped;
                flipped.kind = evCommand;
                flipped.code = cmTileFlipped;
                flipped.info = this;
                putEvent(flipped);
            }
            clearEvent(event);
            break;
        }
        case evCommand:
            if (event.code == cmTileHide) {
                // A removed tile stays face up for good.
                if (look != lookChunk) look = lookBack;
                // For a found tile setState refuses this call as a whole, so stRemoved stays set
                // along with stFaceUp.
                setState(stFaceUp | stRemoved, false, false);
                clearEvent(event);
            } else if (event.code == cmTileRemove) {
                look = lookChunk;
                setState(stFaceUp | stRemoved, true, false);
                clearEvent(event);
            }
            break;
        default:
            break;
    }
}

void RebusChunk::setState(uint16_t bits, bool on, bool redraw) {
    // A removed tile stays face up for good.
    if ((bits & stFaceUp) && !on && look == lookChunk) return;
    View::setState(bits, on, redraw);
    // draw picks the cursor picture by these two bits, so a change in either needs a new drawing.
    if (redraw && (bits & (stSelected | stFocused))) drawView();
}

}  // namespace rebus
