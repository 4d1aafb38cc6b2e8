#pragma once
// The game on a headless machine: keys and clicks scripted at chosen
// moments of the virtual clock, the program run in-process to its exit.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Process.h"
#include "platform/host/headless/HeadlessMachine.h"
#include "platform/video/Graphics.h"
#include "platform/video/Video.h"
#include "trekveld/CommandReader.h"
#include "trekveld/DialogSlots.h"
#include "trekveld/Entry.h"

namespace trek::test {

constexpr uint8_t scEsc = 0x01, scEnter = 0x1C, scSpace = 0x39, scAlt = 0x38, scX = 0x2D, scY = 0x15, scN = 0x31,
                  scP = 0x19, scF1 = 0x3B, scEnd = 0x4F, scUp = 0x48, scRight = 0x4D, scLeft = 0x4B, scC = 0x2E;

constexpr uint64_t ms = 1000;

inline std::string shippedLevel() {
    const char* root = std::getenv("PROJECT_SOURCE_DIR");
    return std::string(root ? root : ".") + "/assets/trekveld/levels/WUMPO3.LVL";
}

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        mouseInUse = true;
        createSlots();
    }
    host::HeadlessHost& host() { return headless.host(); }

    void type(uint8_t scan, uint64_t at) { host().typeKey(scan, 0, 0, at); }
    void altX(uint64_t at) {
        host().keyDown(scAlt, 0, host::modLeftAlt, at);
        host().typeKey(scX, 0, host::modLeftAlt, at + 1);
        host().keyUp(scAlt, 0, at + 2);
    }
    void click(int button, int x, int y, uint64_t at, uint64_t holdUs = 30 * ms) {
        host().mouseMove(x, y, at);
        host().mouseDown(button, x, y, at + 1);
        host().mouseUp(button, x, y, at + holdUs);
    }

    // The whole program with these arguments; its exit code.
    int runTrekveld(std::vector<std::string> args) {
        return platform::runProgram([&] { return trekveldMain(args); });
    }

    // For code that draws dialogs outside the program's own start-up.
    void graphicsMode() { platform::gfx::setMode(platform::modeVga256); }

    platform::testing::HeadlessMachine headless;
};

}  // namespace trek::test
