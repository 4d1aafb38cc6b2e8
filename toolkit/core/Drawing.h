#pragma once
// Drawing helpers shared by every view that draws more than its background.

#include <string_view>

namespace toolkit {

class View;

enum : int {
    bevelRaised = 1,  // light on top and left; any other style is sunken
    bevelSunken = 0,
};

// Bevel rings of `thickness` pixels inside (x1, y1)-(x2, y2). Leaves the
// drawing colour at the colour of the right and bottom edges.
void drawBevel(int light, int dark, int style, int x1, int y1, int x2, int y2, int thickness);

// Copies (x1..x2, y1..y2) of page `fromPage` to (dx, dy) of `toPage`,
// clipped to the screen at the source and to the view's clip at the
// destination. The active page is kept.
void copyRect(const View& view, int x1, int y1, int x2, int y2, int dx, int dy, int fromPage, int toPage);

// A title with a '~'-marked hot letter ("E~x~it"), left-justified on the
// baseline at (x, baseline) of the active page: the hot letter in its own
// colour, the rest in `textColour`, the tildes not shown.
void drawHotText(std::string_view text, int x, int baseline, int textColour, int hotColour);

// Characters a text shows: its length less the marker characters in it.
int visibleLength(std::string_view text, char marker);

// Selects the text font of that height (8, 14 or 16) and re-registers the
// pointer shape, which a font change can disturb.
void setFont(int height);

}  // namespace toolkit
