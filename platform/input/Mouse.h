#pragma once
// The mouse driver: the services of the classic driver interface (reset,
// show and hide with the driver's own nesting, position and buttons,
// limits, speed, press and release counts, a handler called on chosen
// conditions, the pointer shape) over the host's absolute pointer.
//
// Positions are page pixels. The handler is called from inside the pump, as
// the driver called it from the mouse interrupt.

#include <cstdint>
#include <functional>

#include "platform/host/Host.h"

namespace platform {

// Button bits of status() and of the handler's button word.
enum MouseButtonBit : uint16_t {
    mouseLeftBit = 0x01,
    mouseRightBit = 0x02,
    mouseMiddleBit = 0x04,
};

// Condition bits for the handler.
enum MouseCondition : uint16_t {
    mouseMoved = 0x01,
    mouseLeftPressed = 0x02,
    mouseLeftReleased = 0x04,
    mouseRightPressed = 0x08,
    mouseRightReleased = 0x10,
    mouseMiddlePressed = 0x20,
    mouseMiddleReleased = 0x40,
    // The wheel turned (the wheel extension of later drivers); the notches
    // of that turn are in lastWheelNotches().
    mouseWheelMoved = 0x80,
};

// The size of the screen mode, in pixels; 0 x 0 in text mode, where the
// driver works on its 640x200 virtual screen.
struct ModeSize {
    int width = 0;
    int height = 0;
};

// Motion units per 8 pixels at the driver's normal speed.
inline constexpr int mouseNormalSpeedX = 8;
inline constexpr int mouseNormalSpeedY = 16;

class Mouse {
public:
    using Handler = std::function<void(uint16_t conditions, uint16_t buttons, int x, int y)>;

    // `modeSize` tells the current mode's size, which a reset limits the
    // pointer to (the machine asks its video memory); none: text mode.
    explicit Mouse(std::function<ModeSize()> modeSize = {});

    void onHostEvent(const host::HostEvent& e);

    // Tests and the no-mouse case: an absent mouse resets to 0 buttons and
    // never shows its pointer.
    void setPresent(bool present) { present_ = present; }
    bool present() const { return present_; }

    // Number of buttons (3), or 0 without a mouse. Hides the pointer (show
    // counter -1), centres it, limits it to the whole mode, sets the normal
    // speed, the default pointer, clears the counts and drops the handler.
    int reset();
    // The driver's show counter: visible at 0; hides nest, a show never
    // takes the counter above 0.
    void show();
    void hide();
    bool visible() const { return present_ && showCounter_ == 0; }
    // The notches of the latest wheel turn, away from the user positive.
    int lastWheelNotches() const { return lastWheel_; }

    void status(int& buttons, int& x, int& y) const;
    int buttons() const { return buttons_; }
    int x() const { return x_; }
    int y() const { return y_; }
    void setPosition(int x, int y);
    // Confine the pointer, now and later; the two ends may come in any order.
    void setLimitsX(int min, int max);
    void setLimitsY(int min, int max);
    // Motion units per 8 pixels. The host's pointer is absolute: at the
    // normal speed (8, 16) the driver's pointer is where the host's is,
    // within the limits. At any other speed it moves by the host pointer's
    // motion scaled by 8/h and 16/v from its own last place (a slowed drag
    // moves at half the rate); back at the normal speed it rejoins the host
    // pointer at the next move.
    void setSpeed(int horizontal, int vertical);
    int speedX() const { return speedX_; }
    int speedY() const { return speedY_; }

    // Presses (or releases) of button 0 left, 1 right, 2 middle since the
    // last ask, with the place of the last one; asking clears the count.
    // An unknown button gives 0 and leaves x and y alone.
    int pressCount(int button, int& x, int& y);
    int releaseCount(int button, int& x, int& y);

    // Called with the conditions of an event that are in `mask` (never with
    // none), the buttons down after it and the pointer position. An empty
    // handler or mask 0 removes it.
    void setHandler(uint16_t mask, Handler handler);

    // 16 screen-mask words then 16 cursor-mask words, as in PointerImage.
    void setPointerShape(const uint16_t screenAndCursor[32], int hotX, int hotY);

    // The pointer as the host should draw it; taking it clears the change.
    bool pointerChanged() const { return pointerChanged_; }
    // A placement by the program (setPosition) that the host pointer should
    // follow, so the next host motion does not jump back; taken once.
    bool takeWarp(int& x, int& y);
    host::PointerImage takePointerImage();

private:
    void moveTo(int x, int y);
    void follow(int hostX, int hostY);
    void clamp();
    void setDefaultShape();
    void screenSize(int& w, int& h) const;

    std::function<ModeSize()> modeSize_;
    bool present_ = true;
    int showCounter_ = -1;
    int x_ = 0, y_ = 0;
    int minX_ = 0, maxX_ = 639, minY_ = 0, maxY_ = 199;
    int speedX_ = mouseNormalSpeedX, speedY_ = mouseNormalSpeedY;
    // Host pointer at the last event, and motion not yet worth a pixel at a
    // reduced speed (in 1/8 and 1/16 of a motion unit).
    int hostX_ = 0, hostY_ = 0;
    bool hostKnown_ = false;
    int restX_ = 0, restY_ = 0;
    uint16_t buttons_ = 0;
    int presses_[3] = {};
    int releases_[3] = {};
    int pressX_[3] = {}, pressY_[3] = {};
    int releaseX_[3] = {}, releaseY_[3] = {};
    uint16_t handlerMask_ = 0;
    Handler handler_;
    host::PointerImage image_;
    bool pointerChanged_ = false;
    bool warpPending_ = false;
    int lastWheel_ = 0;
};

// Shorthands on the current machine that read the driver; they pump first.
void mouseStatus(int& buttons, int& x, int& y);
int mousePressCount(int button, int& x, int& y);
int mouseReleaseCount(int button, int& x, int& y);

}  // namespace platform
