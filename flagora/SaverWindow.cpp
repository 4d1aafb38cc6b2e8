/*
 * Answers the saver window's messages: creation reads the settings, loads the picture and starts a
 * timer, timer messages then advance the flags, and destruction stops the timer and drops the
 * pictures and flags. The handlers share their state through animation(). The background erase is
 * answered here alone; the other messages go on to DefScreenSaverProc too.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "flagora/Animation.h"
#include "flagora/Flagora.h"
#include "flagora/Settings.h"
#include "platform/WallClock.h"

namespace flagora {

namespace {

void create(win::Window* window) {
    Animation& a = animation();
    const Settings s = readSettings(resources());
    a.step = stepForSpeed(s.speed);
    // This period stands only while frameworkDelayUs() is negative. A delay of 20000 gives 20 ms
    // instead, and one of 500 divides to 0 and is raised to 1.
    a.periodMs = periodForSpeed(s.speed);
    // A framework's -delay sets the pace; the step stays the speed's.
    if (const int64_t delayUs = win::scrnsave::frameworkDelayUs(); delayUs >= 0)
        a.periodMs = static_cast<unsigned>(std::max<int64_t>(1, delayUs / 1000));
    a.image = win::loadBitmap(resources(), "IMAGE");
    win::setTimer(window, animationTimer, a.periodMs);
    std::srand(static_cast<unsigned>(platform::wallClockSeconds()));
    // A test may have put a generator of its own in place.
    if (!a.random) a.random = [] { return std::rand() % 32768; };
    const win::Rect client = win::getClientRect(window);
    startAnimation(a, client.right, client.bottom, flagsForImages(s.numImages));
}

void timer(win::Window* window) {
    Animation& a = animation();
    // The timer is started even when no picture was loaded, so a tick must check before selecting
    // it.
    if (!a.image) return;
    win::DeviceContext screen = win::getDC(window);
    win::DeviceContext memory;
    memory.selectBitmap(a.image.get());
    tick(a, screen, memory);
}

void destroy(win::Window* window) {
    Animation& a = animation();
    a.image.reset();
    a.offscreen.reset();
    win::killTimer(window, animationTimer);
    a.flags.clear();
}

}  // namespace

win::LResult SCREENSAVERPROC(win::Window* window, unsigned message, win::WParam wParam, win::LParam lParam) {
    switch (message) {
        case win::WM_CREATE:
            create(window);
            break;
        case win::WM_ERASEBKGND: {
            auto* dc = reinterpret_cast<win::DeviceContext*>(wParam);
            if (dc != nullptr) win::fillRect(*dc, win::getClientRect(window), win::getStockObject(win::BLACK_BRUSH));
            return 0;
        }
        case win::WM_TIMER:
            timer(window);
            break;
        case win::WM_SIZE:
            // The low 16 bits hold the width and the next 16 the height: 0x01E00280 is 640 by 480.
            resizeAnimation(animation(), static_cast<int>(lParam & 0xFFFF), static_cast<int>((lParam >> 16) & 0xFFFF));
            break;
        case win::WM_DESTROY:
            destroy(window);
            break;
        default:
            break;
    }
    return win::scrnsave::DefScreenSaverProc(window, message, wParam, lParam);
}

}  // namespace flagora
