#pragma once
// The whole game run in-process on a headless machine, in a folder of its
// own that holds a tile set and two collections (so that New asks which)
// and takes what is printed, with helpers that type and click at chosen
// moments of the virtual clock.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/host/headless/HeadlessMachine.h"
#include "rebus/ProgramEntry.h"
#include "tests/rebus/GameFileBytes.h"

namespace rebus::test {

constexpr uint64_t ms = 1000;

// Made before the machine, whose DOS view takes the current folder as it
// starts.
class GameFolder {
public:
    GameFolder() {
        // A name that is an 8.3 name itself: a longer one would be known to
        // the game by an alias, which changes as other tests add and remove
        // folders beside it.
        std::string name = "R";
        for (unsigned n = static_cast<unsigned>(::getpid()); n != 0; n /= 36)
            name += "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[n % 36];
        folder_ = ::testing::TempDir() + name;
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        rebustest::Bytes tiles;
        tiles.raw("VUROR TILES").u32(1).solid(4).solid(1).solid(2);
        for (int k = 0; k < 50; ++k) tiles.solid(k % 16);
        std::ofstream(folder_ + "/VUROR.TLS", std::ios::binary) << tiles.data;
        std::ofstream(folder_ + "/ONE.RBS", std::ios::binary) << rebustest::rebusFile({"Twice as nice", "Once more"});
        std::ofstream(folder_ + "/TWO.RBS", std::ios::binary) << rebustest::rebusFile({"Piece of cake"});
        // A print goes to a file here, never to the spooler.
        setenv("LPT1", (folder_ + "/LPT1.PRN").c_str(), 1);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
    }
    ~GameFolder() {
        std::filesystem::current_path(previous_);
        unsetenv("LPT1");
        std::filesystem::remove_all(folder_);
    }

private:
    std::string folder_;
    std::filesystem::path previous_;
};

class WholeGame : public ::testing::Test {
public:
    // The game shuffles by the calendar: the same day every run, so that a
    // run is the same every time.
    WholeGame() { host().setWallClockStart(1'766'400'000); }

    host::HeadlessHost& host() { return machine_.host(); }
    int run(const std::vector<std::string>& args = {}) { return runRebus(args, exitText_); }

    void key(uint8_t scan, uint8_t text, uint64_t at, uint16_t mods = 0) { host().typeKey(scan, text, mods, at); }
    void ctrl(uint8_t scan, uint64_t at) {
        host().keyDown(0x1D, 0, host::modLeftCtrl, at);
        host().typeKey(scan, 0, host::modLeftCtrl, at + 1);
        host().keyUp(0x1D, 0, at + 2);
    }
    void alt(uint8_t scan, uint64_t at) {
        host().keyDown(0x38, 0, host::modLeftAlt, at);
        host().typeKey(scan, 0, host::modLeftAlt, at + 1);
        host().keyUp(0x38, 0, at + 2);
    }
    void click(int x, int y, uint64_t at) {
        host().mouseMove(x, y, at);
        host().mouseDown(0, x, y, at + 1);
        host().mouseUp(0, x, y, at + 50 * ms);
    }

protected:
    GameFolder folder_;
    platform::testing::HeadlessMachine machine_;
    std::string exitText_;
};

}  // namespace rebus::test
