// What one step of the savanna game costs on a headless machine: the world
// step (keys, the move, the camera with its page scrolls, triggers and
// switches) with the view composed and copied to the screen page, over the
// shipped level, following the checker's shortest way from the start to
// the exit so that every kind of step and scroll is in the mix. A second
// case also hands every step's screen to the host, as the real window does.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/Machine.h"
#include "platform/host/headless/HeadlessMachine.h"
#include "platform/video/Graphics.h"
#include "platform/video/Video.h"
#include "tools/trekmap/LevelChecker.h"
#include "trekveld/Commands.h"
#include "trekveld/GameShell.h"
#include "trekveld/Hero.h"
#include "trekveld/LevelFile.h"
#include "trekveld/LevelMap.h"
#include "trekveld/PageRenderer.h"
#include "trekveld/PlayLoop.h"
#include "trekveld/Switches.h"

namespace {

// The 182 Hz step clock's 7 ticks between two steps.
constexpr uint64_t stepUs = 7 * 1'000'000 / 182;

std::vector<uint8_t> readLevel() {
    std::vector<uint8_t> bytes;
    if (FILE* f = std::fopen(TREKVELD_LEVEL, "rb")) {
        for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
    }
    return bytes;
}

// Holds the keys of the solution's current step; every question is no.
class ScriptShell final : public trek::GameShell {
public:
    trekmap::Keys keys = trekmap::Keys::none;
    bool isKeyHeld(int scan) override {
        switch (keys) {
            case trekmap::Keys::left:
                return scan == trek::kbLeft;
            case trekmap::Keys::right:
                return scan == trek::kbRight;
            case trekmap::Keys::space:
                return scan == trek::kbSpace;
            case trekmap::Keys::none:
                break;
        }
        return false;
    }
};

class Savanna {
public:
    explicit Savanna(benchmark::State& state) {
        level_ = readLevel();
        if (!load()) {
            state.SkipWithError("the level " TREKVELD_LEVEL " does not load");
            return;
        }
        trekmap::CheckReport report = trekmap::checkLevel(trek::levelMap);
        if (!report.finishable || report.solution.empty()) {
            state.SkipWithError("the checker found no way through the level");
            return;
        }
        solution_ = report.solution;
        platform::gfx::setMode(platform::modeVga256);
        if (!pages_.loadArt()) {
            state.SkipWithError("the art does not decode");
            return;
        }
        platform::gfx::setPage(trek::ScreenPage);
        trek::setShell(&shell_);
        trek::setRenderer(&pages_);
        pages_.showFrame();
        restart();
        ready_ = true;
    }
    ~Savanna() {
        trek::setRenderer(nullptr);
        trek::setShell(nullptr);
    }
    Savanna(const Savanna&) = delete;
    Savanna& operator=(const Savanna&) = delete;

    bool ready() const { return ready_; }
    size_t stepsPerTrek() const { return solution_.size(); }
    host::HeadlessHost& host() { return machine_.host(); }

    // One step of the walk; true when it reached the exit.
    bool step() {
        shell_.keys = solution_[next_];
        trek::step();
        return ++next_ == solution_.size();
    }

    // The level as loaded, the hero at the start, the page drawn anew.
    void restart() {
        load();
        trek::resetWorld();
        pages_.drawInitialBackground();
        pages_.composeAndShow();
        next_ = 0;
    }

private:
    bool load() {
        return trek::parseLevel(level_, trek::levelMap) == trek::LevelError::none && (trek::computeRegions(), true);
    }

    platform::testing::HeadlessMachine machine_;
    trek::PageRenderer pages_;
    ScriptShell shell_;
    std::vector<uint8_t> level_;
    std::vector<trekmap::Keys> solution_;
    size_t next_ = 0;
    bool ready_ = false;
};

void BM_Step(benchmark::State& state) {
    Savanna savanna(state);
    if (!savanna.ready()) return;
    for (auto _ : state)
        if (savanna.step()) {
            // Reloading is a restart's cost, not a step's.
            state.PauseTiming();
            savanna.restart();
            state.ResumeTiming();
        }
    state.counters["steps_per_trek"] = static_cast<double>(savanna.stepsPerTrek());
}
BENCHMARK(BM_Step);

// With the step's screen given to the host: the clock moves a step's time
// so that every pump presents.
void BM_StepPresented(benchmark::State& state) {
    Savanna savanna(state);
    if (!savanna.ready()) return;
    for (auto _ : state) {
        const bool atExit = savanna.step();
        savanna.host().advance(stepUs);
        platform::machine().pump();
        if (atExit) {
            state.PauseTiming();
            savanna.restart();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_StepPresented);

}  // namespace
