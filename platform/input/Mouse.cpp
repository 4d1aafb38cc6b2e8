/*
 * Models a mouse driver: host events move the pointer and change the buttons, and the program
 * reads the outcome by asking or through a handler it installs. Every move goes through moveTo,
 * which keeps the pointer inside the current limits. Changes that affect the drawn pointer raise
 * pointerChanged_, and takePointerImage lowers it again. The functions at the end pump the machine
 * first, so their answers include events that were still waiting.
 */
#include "platform/input/Mouse.h"

#include <algorithm>
#include <utility>

#include "platform/Machine.h"

namespace platform {

using host::HostEvent;
using host::HostEventType;

namespace {

constexpr int buttonCount = 3;

// The driver's own arrow: '#' outline, 'o' inside, anything else lets the
// screen through.
constexpr const char* defaultArrow[16] = {
    "#",         "##",         "#o#",     "#oo#",     "#ooo#",    "#oooo#",    "#ooooo#",   "#oooooo#",
    "#ooooooo#", "#ooooo####", "#oo#oo#", "#o# #oo#", "##  #oo#", "#    #oo#", "     #oo#", "      ##",
};

// Press and release conditions alternate, two bits per button, so button 1 is shifted by 2 and
// button 2 by 4.
uint16_t pressBit(int button) { return static_cast<uint16_t>(mouseLeftPressed << (2 * button)); }
uint16_t releaseBit(int button) { return static_cast<uint16_t>(mouseLeftReleased << (2 * button)); }
uint16_t buttonBit(int button) { return static_cast<uint16_t>(1u << button); }

}  // namespace

// The mode callback is only stored here; the starting place is the middle of the default limits,
// and reset later asks for the real screen size.
Mouse::Mouse(std::function<ModeSize()> modeSize) : modeSize_(std::move(modeSize)) {
    setDefaultShape();
    x_ = (maxX_ + 1) / 2;
    y_ = (maxY_ + 1) / 2;
}

void Mouse::setDefaultShape() {
    for (int row = 0; row < 16; ++row) {
        // A screen bit of 1 keeps the pixel beneath and a cursor bit of 1 inverts the result, so
        // this start is fully transparent. Column 0 is the top bit: the row "#o#" ends as screen
        // 0x1FFF and cursor 0x4000.
        uint16_t screen = 0xFFFF, cursor = 0;
        for (int col = 0; defaultArrow[row][col] != 0; ++col) {
            const char c = defaultArrow[row][col];
            const uint16_t bit = static_cast<uint16_t>(0x8000u >> col);
            if (c == '#' || c == 'o') screen = static_cast<uint16_t>(screen & ~bit);
            if (c == 'o') cursor |= bit;
        }
        image_.screenMask[row] = screen;
        image_.cursorMask[row] = cursor;
    }
    image_.hotX = 0;
    image_.hotY = 0;
    pointerChanged_ = true;
}

void Mouse::screenSize(int& w, int& h) const {
    const ModeSize mode = modeSize_ ? modeSize_() : ModeSize{};
    // Without a callback, or when either dimension is not positive, the pointer moves on a 640 by
    // 200 screen.
    const bool graphics = mode.width > 0 && mode.height > 0;
    w = graphics ? mode.width : 640;
    h = graphics ? mode.height : 200;
}

// With no mouse present this returns 0 and changes nothing. Otherwise the held buttons stay as
// they are, so a button down across the reset still has its release counted.
int Mouse::reset() {
    if (!present_) return 0;
    int w = 0, h = 0;
    screenSize(w, h);
    showCounter_ = -1;
    minX_ = 0;
    maxX_ = w - 1;
    minY_ = 0;
    maxY_ = h - 1;
    speedX_ = mouseNormalSpeedX;
    speedY_ = mouseNormalSpeedY;
    restX_ = restY_ = 0;
    // The new limits must already be set, because moveTo clamps to them; a 640 by 200 screen puts
    // the pointer at 320, 100.
    moveTo(w / 2, h / 2);
    std::fill(std::begin(presses_), std::end(presses_), 0);
    std::fill(std::begin(releases_), std::end(releases_), 0);
    handlerMask_ = 0;
    handler_ = nullptr;
    setDefaultShape();
    return buttonCount;
}

// The counter never rises above 0, so surplus calls are not saved up, while each hide needs its
// own show: after two hides from 0 it takes two shows to get back.
void Mouse::show() {
    if (showCounter_ < 0 && ++showCounter_ == 0) pointerChanged_ = true;
}

void Mouse::hide() {
    // The old value is tested, so only the step from 0 to -1 raises the flag.
    if (showCounter_-- == 0) pointerChanged_ = true;
}

void Mouse::status(int& buttons, int& x, int& y) const {
    buttons = buttons_;
    x = x_;
    y = y_;
}

void Mouse::moveTo(int x, int y) {
    const int oldX = x_, oldY = y_;
    x_ = x;
    y_ = y;
    clamp();
    // The comparison follows the clamp, so pushing against a limit causes no redraw.
    if ((x_ != oldX || y_ != oldY) && visible()) pointerChanged_ = true;
}

void Mouse::clamp() {
    x_ = std::clamp(x_, minX_, maxX_);
    y_ = std::clamp(y_, minY_, maxY_);
}

// The warp is left pending even if the pointer did not move. takeWarp hands it out once, with the
// clamped position at that time rather than the one asked for here.
void Mouse::setPosition(int x, int y) {
    moveTo(x, y);
    warpPending_ = true;
}

bool Mouse::takeWarp(int& x, int& y) {
    if (!warpPending_) return false;
    warpPending_ = false;
    x = x_;
    y = y_;
    return true;
}

void Mouse::setLimitsX(int min, int max) {
    // std::clamp needs its bounds in order. Moving to the present position afterwards pulls the
    // pointer inside the new range.
    if (min > max) std::swap(min, max);
    minX_ = min;
    maxX_ = max;
    moveTo(x_, y_);
}

void Mouse::setLimitsY(int min, int max) {
    if (min > max) std::swap(min, max);
    minY_ = min;
    maxY_ = max;
    moveTo(x_, y_);
}

void Mouse::setSpeed(int horizontal, int vertical) {
    // follow divides by these speeds, so they may not reach 0. The remainders belong to the old
    // divisor and are dropped.
    speedX_ = std::max(1, horizontal);
    speedY_ = std::max(1, vertical);
    restX_ = restY_ = 0;
}

void Mouse::follow(int hostX, int hostY) {
    const bool normal = speedX_ == mouseNormalSpeedX && speedY_ == mouseNormalSpeedY;
    // At normal speed the pointer simply takes the host's position. The first event does the same,
    // having no earlier position to measure from.
    if (normal || !hostKnown_) {
        moveTo(hostX, hostY);
    } else {
        // Motion units of this move, kept with what earlier moves left over.
        restX_ += (hostX - hostX_) * mouseNormalSpeedX;
        restY_ += (hostY - hostY_) * mouseNormalSpeedY;
        // Say the speed is twice the normal N: a host move of 3 adds 3N, steps 1 and keeps N, and
        // a further move of 1 makes 2N and steps once more. Division truncates toward zero, so
        // leftward moves behave alike.
        const int dx = restX_ / speedX_;
        const int dy = restY_ / speedY_;
        restX_ -= dx * speedX_;
        restY_ -= dy * speedY_;
        moveTo(x_ + dx, y_ + dy);
    }
    hostX_ = hostX;
    hostY_ = hostY;
    hostKnown_ = true;
}

void Mouse::onHostEvent(const HostEvent& e) {
    if (!present_) return;
    if (e.type == HostEventType::wheel) {
        // A turn has no position: the pointer stays where it is.
        lastWheel_ = e.y;
        if ((handlerMask_ & mouseWheelMoved) != 0 && handler_) {
            const Handler handler = handler_;
            handler(mouseWheelMoved, buttons_, x_, y_);
        }
        return;
    }
    const int oldX = x_, oldY = y_;
    // The move comes first, so a press or release is recorded at the position its own event
    // brought.
    follow(e.x, e.y);
    uint16_t conditions = (x_ != oldX || y_ != oldY) ? mouseMoved : 0;
    const bool isButton = e.type == HostEventType::mouseDown || e.type == HostEventType::mouseUp;
    if (isButton && e.button >= 0 && e.button < buttonCount) {
        const int b = e.button;
        const bool down = e.type == HostEventType::mouseDown;
        const bool wasDown = (buttons_ & buttonBit(b)) != 0;
        // Only a change of state counts: a second down without an up between them adds no press,
        // and an up for a button not held is ignored.
        if (down && !wasDown) {
            buttons_ |= buttonBit(b);
            presses_[b]++;
            pressX_[b] = x_;
            pressY_[b] = y_;
            conditions |= pressBit(b);
        } else if (!down && wasDown) {
            buttons_ = static_cast<uint16_t>(buttons_ & ~buttonBit(b));
            releases_[b]++;
            releaseX_[b] = x_;
            releaseY_[b] = y_;
            conditions |= releaseBit(b);
        }
    }
    // The mask limits only what the handler hears; counts and positions are already updated, so
    // the handler sees the new state.
    const uint16_t reported = conditions & handlerMask_;
    if (reported != 0 && handler_) {
        // The handler may replace itself.
        const Handler handler = handler_;
        handler(reported, buttons_, x_, y_);
    }
}

int Mouse::pressCount(int button, int& x, int& y) {
    if (button < 0 || button >= buttonCount) return 0;
    x = pressX_[button];
    y = pressY_[button];
    // Reading clears the count but not the position, so a second call returns 0 with the same
    // place. A button out of range leaves x and y untouched.
    return std::exchange(presses_[button], 0);
}

int Mouse::releaseCount(int button, int& x, int& y) {
    if (button < 0 || button >= buttonCount) return 0;
    x = releaseX_[button];
    y = releaseY_[button];
    return std::exchange(releases_[button], 0);
}

void Mouse::setHandler(uint16_t mask, Handler handler) {
    // The mask must be set before the move, which empties the parameter. An empty handler also
    // clears the mask.
    handlerMask_ = handler ? mask : 0;
    handler_ = std::move(handler);
}

// The array must hold 32 words, the screen mask first; it is copied, so the caller may reuse it.
void Mouse::setPointerShape(const uint16_t screenAndCursor[32], int hotX, int hotY) {
    std::copy(screenAndCursor, screenAndCursor + 16, image_.screenMask);
    std::copy(screenAndCursor + 16, screenAndCursor + 32, image_.cursorMask);
    image_.hotX = hotX;
    image_.hotY = hotY;
    pointerChanged_ = true;
}

host::PointerImage Mouse::takePointerImage() {
    // Visibility and position are filled in only at this point; the masks and hot spot stay as
    // last set.
    image_.visible = visible();
    image_.x = x_;
    image_.y = y_;
    pointerChanged_ = false;
    return image_;
}

namespace {
Mouse& pumped() {
    Machine& m = machine();
    m.pump();
    return m.mouse();
}
}  // namespace

void mouseStatus(int& buttons, int& x, int& y) { pumped().status(buttons, x, y); }
int mousePressCount(int button, int& x, int& y) { return pumped().pressCount(button, x, y); }
int mouseReleaseCount(int button, int& x, int& y) { return pumped().releaseCount(button, x, y); }

}  // namespace platform
