#pragma once
// What the world asks of the renderer. The world decides what changes and
// when; the renderer owns the pages and turns those requests into pixels.
// Until a renderer is installed the requests go nowhere, which is what the
// world's own tests and a headless load need.

namespace trek {

// The way the background page's content moves by one cell.
enum class ScrollDirection {
    left,   // camera moved right: the map column (Ox + 319) / 16 is exposed
    right,  // camera moved left: the map column Ox / 16 is exposed
    up,     // camera moved down: the map row (Oy + 191) / 16 is exposed
    down,   // camera moved up: the map row Oy / 16 is exposed
};

class WorldRenderer {
public:
    virtual ~WorldRenderer() = default;
    // Tile t into the background page at page cell (pc, pr), pc 0..19, pr 0..11.
    virtual void drawCell(int t, int pc, int pr) { (void)t, (void)pc, (void)pr; }
    // Called after the camera's Ox or Oy has moved; draws the exposed cells too.
    virtual void scrollBackground(ScrollDirection direction) { (void)direction; }
    // Map cells 0..19 x 0..11 into the background page.
    virtual void drawInitialBackground() {}
    // Background window plus hero image, shown on the screen.
    virtual void composeAndShow() {}
    // Before a restart's reload: the start-up palette and the tile sheet again.
    virtual void restoreArt() {}
};

WorldRenderer& renderer();
// nullptr puts back the renderer that draws nothing. The caller keeps ownership.
void setRenderer(WorldRenderer* renderer);

}  // namespace trek
