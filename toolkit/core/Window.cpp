/*
 * Builds a window from a frame and a client, and carries out its close, move, zoom and Tab
 * commands. Contents given to insert and remove are passed to the client, while the frame and
 * client themselves are children of the window. Zooming swaps the current bounds with saved ones,
 * and closing either ends a modal run or destroys the window.
 */
#include "toolkit/core/Window.h"

#include "toolkit/core/Client.h"
#include "toolkit/core/Frame.h"

namespace toolkit {

namespace {

// Each box takes this much of the title bar's width.
constexpr int boxWidth = 27;
// A window may be pushed this far above its owner's top edge.
constexpr int topOverhang = -10;

}  // namespace

Window::Window(const Rect& bounds, uint16_t colourIndex, std::string_view titleText, const FrameColours& frameColours)
    : Group(bounds, colourIndex), title(titleText) {
    setName("Window");
    // Called from this constructor, initFrame and initClient run Window's own versions even when a
    // subclass overrides them.
    frame = initFrame(bounds, frameColours);
    // Group's insert is named because Window's would hand the view to a client that does not exist
    // yet.
    Group::insert(frame);
    client = initClient();
    client->options |= opCentreX;
    Group::insert(client);
    frameOverhead = static_cast<int16_t>(extent.y - client->extent.y);
    options |= opSelectable | opFirstClick | opTopSelect;
}

Window::~Window() = default;

// A window with both close and zoom boxes needs 54 pixels more width than a plain group.
Point Window::minSize() {
    Point m = Group::minSize();
    if (winFlags & wfClose) m.x += boxWidth;
    if (winFlags & wfZoom) m.x += boxWidth;
    m.y += frameOverhead;
    return m;
}

Point Window::minOrigin() { return Point(View::minOrigin().x, topOverhang); }

void Window::handleEvent(Event& event) {
    Group::handleEvent(event);
    if (event.kind == evKeyboard) {
        if ((event.code == kbTab || event.code == kbShiftTab) && client != nullptr) {
            client->selectNext(event.code == kbTab);
            clearEvent(event);
        }
    } else if (event.kind == evCommand) {
        switch (event.code) {
            case cmClose:
                // Cleared before close, which may delete the window that clearEvent records in the
                // event.
                clearEvent(event);
                close();  // gone from here on
                break;
            case cmMove:
                // View's dragView treats a command event as a keyboard move, which does not use
                // the mode.
                if (winFlags & wfMove) dragView(event, dragMode);
                clearEvent(event);
                break;
            case cmZoom:
                zoom();
                clearEvent(event);
                break;
            default:
                break;
        }
    }
}

// Makes stActive follow stSelected; the inner call carries only stActive, so it goes no deeper.
void Window::setState(uint16_t bits, bool on, bool redraw) {
    Group::setState(bits, on, redraw);
    if (bits & stSelected) setState(stActive, on, redraw);
}

void Window::insert(View* view) {
    if (client != nullptr) client->insert(view);
}

// Forgets the frame or client once it leaves, so later calls do not use a stale pointer.
void Window::remove(View* view) {
    if (view == frame || view == client) {
        Group::remove(view);
        if (view == frame) frame = nullptr;
        if (view == client) client = nullptr;
    } else if (client != nullptr) {
        client->remove(view);
    }
}

void Window::close() {
    // Run modally, the window is still inside its own loop: that run ends,
    // and whoever started it disposes of the window.
    if (state & stModal) {
        endState = cmCancel;
        return;
    }
    // Read beforehand, as no member may be used after destroy.
    Group* formerOwner = owner;
    destroy(this);
    if (formerOwner != nullptr) formerOwner->drawView();
}

Frame* Window::initFrame(const Rect& bounds, const FrameColours& colours) {
    return new Frame(Rect(1, 1, bounds.b.x - 1, bounds.b.y - 1), colour, frameThickness, colours);
}

// A 520 by 350 window has extent (519, 349), so its client measures 507 by 310.
Client* Window::initClient() { return new Client(Rect(clientLeft, clientTop, extent.x - 12, extent.y - 39), colour); }

void Window::zoom() {
    if (owner == nullptr) return;
    if (state & stZoomed) {
        moveTo(savedBounds.a);
        setSize(savedBounds.b);
        setState(stZoomed, false, true);
    } else {
        // Saves the extent, not the size, because setSize takes it back in that form.
        savedBounds = Rect(origin, extent);
        moveTo(0, 0);
        setSize(owner->extent);
        // Set last, as setSize clears stZoomed when the extent changes.
        setState(stZoomed, true, true);
    }
    owner->drawView();
}

}  // namespace toolkit
