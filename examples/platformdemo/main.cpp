// platformdemo: the platform layer on a real window. Shows both graphics
// modes, the fonts, the drawing operations and the palette, and logs the
// keys and mouse events it receives. F2 switches the mode, F3 plays a
// tune, Esc or closing the window ends it.

#include <cstdio>
#include <memory>

#include "examples/platformdemo/DemoScreens.h"
#include "examples/platformdemo/EventLog.h"
#include "examples/platformdemo/InputWatch.h"
#include "platform/Machine.h"
#include "platform/host/sdl/SdlHost.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/sound/Speaker.h"
#include "platform/video/Graphics.h"

namespace {

constexpr uint16_t kbEsc = 0x011B;
constexpr uint16_t kbF2 = 0x3C00;
constexpr uint16_t kbF3 = 0x3D00;

// A rising arpeggio: (Hz, ticks of 1/72.8 s) pairs ended by 0.
constexpr uint16_t kTune[] = {523, 9, 659, 9, 784, 9, 1047, 18, 784, 9, 1047, 27, 0};

struct Screen {
    std::unique_ptr<demo::EventLog> log;
    std::unique_ptr<demo::InputWatch> watch;
};

void show(bool hires, Screen& screen) {
    if (hires) {
        demo::showHires();
    } else {
        demo::showColours();
    }
    const demo::LogPlace& p = hires ? demo::hiresLog : demo::colourLog;
    screen.log = std::make_unique<demo::EventLog>(p.x, p.y, p.width, p.lines, p.fontHeight, p.ink, p.paper);
    screen.log->add(hires ? "640x480x16: press keys, move and click the mouse" : "320x200x256");
    screen.watch = std::make_unique<demo::InputWatch>(*screen.log, !hires);
    platform::Mouse& mouse = platform::machine().mouse();
    mouse.reset();
    mouse.setPointerShape(demo::arrowPointer, 2, 1);
    mouse.show();
}

}  // namespace

int main() {
    platform::Machine machine(host::makeSdlHost("platformdemo"));
    if (!platform::gfx::testMode(18)) {
        std::fprintf(stderr, "platformdemo: no display to open a window on\n");
        return 1;
    }
    bool hires = true;
    Screen screen;
    show(hires, screen);
    for (;;) {
        // Waits for a key when none is there, so the demo sleeps when idle.
        if (platform::keyAvailable()) {
            const uint16_t key = platform::readKey();
            screen.watch->keyRead(key);
            if (key == kbEsc) break;
            if (key == kbF2) {
                hires = !hires;
                show(hires, screen);
            } else if (key == kbF3) {
                if (!platform::playTones(kTune)) screen.log->add("still playing");
            }
        }
        if (machine.quitRequested()) break;
        screen.watch->poll();
    }
    platform::stopTones();
    platform::gfx::setMode(3);
    std::printf("platformdemo: bye\n");
    return 0;
}
