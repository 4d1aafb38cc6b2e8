// SIGTERM, SIGINT and SIGHUP end the game through its own exit path within
// a second, whatever is on the screen: play, the boxes, the pause, the text
// viewer, and a print that a stalled printer holds up.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>

#include <unistd.h>

#include "tests/support/StalledFifo.h"
#include "tests/trekveld/GameFixture.h"

namespace trek::test {
namespace {

struct Scene {
    const char* name;
    // Keys that bring the scene up; the signal comes at 3 s.
    std::function<void(GameTest&)> bringUp;
};

class StopSignalTest : public GameTest, public ::testing::WithParamInterface<std::tuple<Scene, int>> {
public:
    // A printer FIFO that somebody holds open without reading, full but
    // for the printer test's carriage return.
    void stalledPrinter() {
        printer.make(::testing::TempDir() + "trekveld_stalled_" + std::to_string(::getpid()), 1);
    }
    void press(uint8_t scan, uint64_t at) { type(scan, at); }
    void alt(uint64_t at) { altX(at); }

    ::test::StalledFifo printer;
};

constexpr uint8_t scF1 = 0x3B, scF3 = 0x3D, scF4 = 0x3E;

TEST_P(StopSignalTest, endsTheProgramWithinASecond) {
    const auto& [scene, signal] = GetParam();
    scene.bringUp(*this);
    const uint64_t at = 3000 * ms;
    host().raiseAt(signal, at);
    // The program's own exit path: back on the text screen, status 0.
    EXPECT_EQ(runTrekveld({"/L" + shippedLevel()}), 0);
    EXPECT_LT(host().nowUs(), at + 1000 * ms);
    EXPECT_EQ(platform::gfx::getMode(), platform::modeText);
    EXPECT_EQ(host().spins(), 0);
    if (printer.made()) {
        // The print was under way: the printer test's carriage return
        // filled the FIFO, and the first line was waiting for room.
        std::string taken(8192, '\0');
        const ssize_t n = ::read(printer.reader(), taken.data(), taken.size());
        ASSERT_EQ(n, 4096);
        EXPECT_EQ(taken[4095], '\r');
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, StopSignalTest,
    ::testing::Combine(
        ::testing::
            Values(Scene{"aboutBox", [](GameTest&) {}},
                   Scene{"playing",
                         [](GameTest& game) { static_cast<StopSignalTest&>(game).press(scEnter, 1000 * ms); }},
                   Scene{"paused",
                         [](GameTest& game) {
                             auto& s = static_cast<StopSignalTest&>(game);
                             s.press(scEnter, 1000 * ms);
                             s.press(scF3, 1500 * ms);
                         }},
                   Scene{"exitQuestion",
                         [](GameTest& game) {
                             auto& s = static_cast<StopSignalTest&>(game);
                             s.press(scEnter, 1000 * ms);
                             s.alt(1500 * ms);
                         }},
                   Scene{"restartQuestion",
                         [](GameTest& game) {
                             auto& s = static_cast<StopSignalTest&>(game);
                             s.press(scEnter, 1000 * ms);
                             s.press(scF4, 1500 * ms);
                         }},
                   Scene{
                       "helpViewer",
                       [](GameTest& game) {
                           auto& s = static_cast<StopSignalTest&>(game);
                           s.press(scEnter, 1000 * ms);
                           s.press(scF1, 1500 * ms);
                       }},
                   Scene{
                       "stalledPrint",
                       [](GameTest& game) {
                           auto& s = static_cast<StopSignalTest&>(game);
                           s.stalledPrinter();
                           s.press(scEnter, 1000 * ms);
                           s.press(scF1, 1500 * ms);
                           s.press(scP, 2000 * ms);
                       }}),
        ::testing::Values(SIGTERM, SIGINT, SIGHUP)),
    [](const ::testing::TestParamInfo<std::tuple<Scene, int>>& param) {
        const int signal = std::get<1>(param.param);
        return std::string(std::get<0>(param.param).name) + (signal == SIGTERM  ? "_TERM"
                                                             : signal == SIGINT ? "_INT"
                                                                                : "_HUP");
    });

}  // namespace
}  // namespace trek::test
