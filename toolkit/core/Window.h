#pragma once
// A movable, closable, zoomable group: a frame that draws the border and
// the title bar and turns clicks on it into commands, and a client group
// that holds the contents. Views inserted into a window go to its client.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/core/Group.h"

namespace toolkit {

class Frame;
class Client;

// What the user may do with a window (`winFlags`).
enum : uint16_t {
    wfClose = 0x0001,
    wfZoom = 0x0002,
    wfGrow = 0x0004,
    wfMove = 0x0008,
};

// [0] bevel light, [1] bevel dark, [2] active title text, [3] active title
// background, [4] inactive title text and title-bar lines.
using FrameColours = std::array<uint16_t, 5>;

class Window : public Group {
public:
    // The window's frame is three pixels thick, and the title band below it
    // leaves the client this far from the window's top.
    static constexpr int frameThickness = 3;
    static constexpr int clientTop = 33;
    static constexpr int clientLeft = 6;

    Window(const Rect& bounds, uint16_t colour, std::string_view title, const FrameColours& frameColours);
    ~Window() override;

    Point minSize() override;
    Point minOrigin() override;
    void handleEvent(Event& event) override;
    void setState(uint16_t bits, bool on, bool redraw) override;
    void insert(View* view) override;
    void remove(View* view) override;

    virtual void close();
    virtual Frame* initFrame(const Rect& bounds, const FrameColours& colours);
    virtual Client* initClient();
    virtual void zoom();

    uint16_t dragMode = 0;
    int16_t frameOverhead = 0;
    Frame* frame = nullptr;
    std::string title;
    Client* client = nullptr;
    uint16_t winFlags = 0;
    Rect savedBounds;  // origin in `a`, extent in `b`, written by zoom
};

}  // namespace toolkit
