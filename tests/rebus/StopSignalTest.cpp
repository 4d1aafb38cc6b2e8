// SIGTERM, SIGINT and SIGHUP end the game through its own exit path within
// a second, whatever is on the screen: the opening boxes, the players'
// choice, the collection's file dialog, the board, the pause after a pair
// is turned, the menus and every box the game opens.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include <unistd.h>

#include "platform/Machine.h"
#include "platform/host/record/ReplayHost.h"
#include "platform/video/Graphics.h"
#include "platform/video/Video.h"
#include "tests/rebus/WholeGame.h"
#include "tests/support/StalledFifo.h"

namespace rebus::test {
namespace {

constexpr uint8_t scEsc = 0x01, scEnter = 0x1C, scX = 0x2D, scS = 0x1F, scT = 0x14, scH = 0x23, scF1 = 0x3B,
                  scF9 = 0x43, scF = 0x21, scP = 0x19;
// The signal comes at 3 s; the board is up from 2 s.
constexpr uint64_t signalAt = 3000 * ms;

class StopSignal : public WholeGame {
public:
    // The about box, the players' choice and the file dialog, each taken
    // by Enter: the first collection's first rebus on the board.
    void toBoard() {
        key(scEnter, 13, 500 * ms);
        key(scEnter, 13, 1000 * ms);
        key(scEnter, 13, 1500 * ms);
    }
    // The printer a FIFO that somebody holds open without reading, full
    // but for one byte.
    void stalledPrinter() {
        printer.make(::testing::TempDir() + "rebus_stalled_" + std::to_string(::getpid()), 1);
    }
    ::test::StalledFifo printer;
};

struct Scene {
    const char* name;
    std::function<void(StopSignal&)> bringUp;
};

class StopSignalTest : public StopSignal, public ::testing::WithParamInterface<std::tuple<Scene, int>> {};

TEST_P(StopSignalTest, endsTheGameWithinASecond) {
    const auto& [scene, signal] = GetParam();
    scene.bringUp(*this);
    host().raiseAt(signal, signalAt);
    EXPECT_EQ(run(), 0);
    EXPECT_GE(host().nowUs(), signalAt) << "the game ended before the signal";
    EXPECT_LT(host().nowUs(), signalAt + 1000 * ms);
    EXPECT_EQ(platform::gfx::getMode(), platform::modeText) << "back on the text screen";
    EXPECT_EQ(host().spins(), 0);
    if (printer.made()) {
        // The print was under way: its first byte filled the FIFO, and the
        // next was waiting for room.
        std::string taken(8192, '\0');
        EXPECT_EQ(::read(printer.reader(), taken.data(), taken.size()), 4096);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, StopSignalTest,
    ::testing::Combine(
        ::testing::Values(
            Scene{"aboutBox", [](StopSignal&) {}},
            Scene{"playersChoice", [](StopSignal& g) { g.key(scEnter, 13, 500 * ms); }},
            Scene{"fileDialog",
                  [](StopSignal& g) {
                      g.key(scEnter, 13, 500 * ms);
                      g.key(scEnter, 13, 1000 * ms);
                  }},
            Scene{"board", [](StopSignal& g) { g.toBoard(); }},
            Scene{"pairPause",
                  [](StopSignal& g) {
                      g.toBoard();
                      g.click(60, 140, 2500 * ms);
                      g.click(110, 140, signalAt - 100 * ms);
                  }},
            Scene{"menu",
                  [](StopSignal& g) {
                      g.toBoard();
                      g.alt(scF, 2500 * ms);
                  }},
            Scene{"solveDialog",
                  [](StopSignal& g) {
                      g.toBoard();
                      g.ctrl(scS, 2500 * ms);
                  }},
            Scene{"stats",
                  [](StopSignal& g) {
                      g.toBoard();
                      g.ctrl(scT, 2500 * ms);
                  }},
            Scene{"showSolutionQuestion",
                  [](StopSignal& g) {
                      g.toBoard();
                      g.ctrl(scH, 2500 * ms);
                  }},
            Scene{"exitQuestion",
                  [](StopSignal& g) {
                      // A pair turned: a game in play, which Alt-X asks about.
                      g.toBoard();
                      g.click(60, 140, 1900 * ms);
                      g.click(110, 140, 2100 * ms);
                      g.alt(scX, 2700 * ms);
                  }},
            Scene{"help",
                  [](StopSignal& g) {
                      g.toBoard();
                      g.key(scF1, 0, 2500 * ms);
                  }},
            Scene{"stalledPrint",
                  [](StopSignal& g) {
                      g.stalledPrinter();
                      g.toBoard();
                      g.key(scF1, 0, 2500 * ms);
                      g.key(scP, 'p', 2700 * ms);
                  }},
            Scene{"aboutAgain",
                  [](StopSignal& g) {
                      g.toBoard();
                      g.key(scF9, 0, 2500 * ms);
                  }}),
        ::testing::Values(SIGTERM, SIGINT, SIGHUP)),
    [](const ::testing::TestParamInfo<std::tuple<Scene, int>>& param) {
        const int signal = std::get<1>(param.param);
        return std::string(std::get<0>(param.param).name) +
               (signal == SIGTERM ? "_TERM" : signal == SIGINT ? "_INT" : "_HUP");
    });

// A recording that stops while the solve dialog is open (the recorded run
// crashed, or the file was cut): the replay still ends, a while after the
// recording's last event, through the game's own exit path.
TEST(ReplayCutShort, endsWhateverBoxTheRecordingLeftOpen) {
    GameFolder folder;
    host::InputRecording recording;
    recording.program = "rebus";
    auto stroke = [&](uint8_t scan, uint8_t text, uint16_t mods, uint64_t at) {
        host::HostEvent e;
        e.scan = scan;
        e.text = text;
        e.mods = mods;
        e.timeUs = at;
        recording.events.push_back(e);
        e.type = host::HostEventType::keyUp;
        recording.events.push_back(e);
    };
    for (uint64_t at : {500 * ms, 1000 * ms, 1500 * ms}) stroke(scEnter, 13, 0, at);
    stroke(scS, 0, host::modLeftCtrl, 2500 * ms);
    auto replay = std::make_unique<host::ReplayHost>(recording, host::ReplayOutput{});
    host::ReplayHost& host = *replay;
    const uint64_t told = 2500 * ms + host::ReplayHost::graceUs;
    // Should the replay not be told to end, Esc and Yes well after it would
    // have been, so that the test fails instead of hanging.
    for (int k = 1; k <= 4; ++k) {
        host.typeKey(scEsc, 27, 0, told + k * 5000 * ms);
        host.typeKey(0x15, 'y', 0, told + k * 5000 * ms + 500 * ms);
    }
    platform::Machine machine(std::move(replay));
    std::string exitText;
    EXPECT_EQ(runRebus({}, exitText), 0);
    EXPECT_GE(host.nowUs(), told);
    EXPECT_LT(host.nowUs(), told + 1000 * ms);
}

}  // namespace
}  // namespace rebus::test
