#pragma once
// The border of a window: bevel, title bar with the title, close and zoom
// boxes. Presses on the boxes become commands for the window; presses on
// the title bar and the bottom-right corner move and size it.

#include <cstdint>

#include "toolkit/core/View.h"
#include "toolkit/core/Window.h"

namespace toolkit {

class Frame : public View {
public:
    // Rows of the title bar, in frame coordinates; presses below it can only
    // size the window.
    static constexpr int titleBandHeight = 33;

    Frame(const Rect& bounds, uint16_t colour, int thickness, const FrameColours& colours);
    ~Frame() override;

    void handleEvent(Event& event) override;
    void draw() override;

    virtual bool closeBoxHit(int x, int y);
    virtual bool zoomBoxHit(int x, int y);
    virtual bool resizeCornerHit(int x, int y);
    virtual void drawCloseBox(bool pressed);
    virtual void drawZoomBox(bool pressed);
    virtual void dragWindow(Event& event, uint16_t mode);

    int16_t thickness = Window::frameThickness;
    FrameColours colours{};

private:
    Window* window();
    // Follows a press on a box until the release; true when released inside.
    bool trackBox(bool (Frame::*hit)(int, int), void (Frame::*paint)(bool));
};

}  // namespace toolkit
