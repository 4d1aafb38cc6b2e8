#pragma once
// An application on a headless screen, with a hint line that records what
// it was asked to show and a desktop in the game's place.

#include <string_view>
#include <vector>

#include "tests/toolkit/HeadlessScreen.h"
#include "toolkit/core/Application.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/HintLine.h"

namespace toolkit::test {

constexpr uint8_t scanX = 0x2D;

class RecordingHintLine : public HintLine {
public:
    RecordingHintLine() : HintLine(Rect(0, 450, 640, 30), 10) {}
    void setContext(uint16_t context) override { contexts.push_back(context); }
    std::vector<uint16_t> contexts;
};

class TestApplication : public Application {
public:
    TestApplication() {
        hints = new RecordingHintLine;
        insertStatusLine(hints);
        insertDesktop(new Desktop(Rect(0, 30, 640, 420), 10));
    }
    std::string_view defaultHint() override { return "title line"; }
    bool valid(uint16_t command) override {
        if (command == cmQuitEnd && refusals > 0) {
            --refusals;
            return false;
        }
        return Application::valid(command);
    }
    RecordingHintLine* hints = nullptr;
    int refusals = 0;
};

class AppScreen : public HeadlessScreen {
protected:
    // Alt-X as the host delivers it, at the start of tick `tick`.
    void altXAt(int tick) { typeAt(tick, scanX, 0, host::modLeftAlt); }
};

}  // namespace toolkit::test
