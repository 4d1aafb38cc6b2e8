// The game as a player starts it, run whole in-process on a headless host
// with the shipped tile set and one shipped collection in a scratch folder:
//
// - StartToTiles: the wall time from the start to the first picture of the
//   about box, and to the first picture of Select Players, which comes
//   after the tile set is read (the about box answered at once);
// - OneTileFlip: what reaches the window when one tile is turned over on
//   the board: the pixels of the rectangles each present hands over from
//   the key to the quiet after it, and their bound (counters), and the
//   wall time from the key to its present.
//
// The window itself is not in these figures: bench/SdlPresentBench.cpp
// gives the cost of presenting a rectangle of a given size through SDL.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Machine.h"
#include "platform/host/headless/HeadlessHost.h"
#include "rebus/ProgramEntry.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr uint64_t tickUs = 54926;

// A headless host that notes when each frame was handed over and which
// part of the page it changed.
class WatchedHost : public host::HeadlessHost {
public:
    struct Shown {
        Clock::time_point at;
        uint64_t virtualUs;
        host::DirtyRect dirty;
        int sent;      // pixels of the rectangles handed over
        int changed;   // pixels that differ from the frame before
        bool about;    // the about box's light grey at (70, 250)
        bool players;  // Select Players' white frame edge at (178, 240)
    };
    void present(const host::Frame& frame) override {
        const Clock::time_point at = Clock::now();
        const size_t size = static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height);
        int changed = 0;
        if (last.size() == size)
            for (size_t i = 0; i < size; ++i) changed += last[i] != frame.pixels[i];
        last.assign(frame.pixels, frame.pixels + size);
        auto pixel = [&](int x, int y) { return frame.width == 640 ? frame.pixels[y * 640 + x] : -1; };
        // The host sends the drawn rectangles when the frame names them,
        // else the whole changed bound.
        auto pixelsOf = [](const host::DirtyRect& r) { return r.empty() ? 0 : (r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1); };
        int sent = 0;
        for (const host::DirtyRect& r : frame.areas) sent += pixelsOf(r);
        if (frame.areas.empty()) sent = pixelsOf(frame.dirty);
        shown.push_back({at, nowUs(), frame.dirty, sent, changed, pixel(70, 250) == 9, pixel(178, 240) == 15});
        HeadlessHost::present(frame);
    }
    void poll(std::vector<host::HostEvent>& out) override {
        const size_t before = out.size();
        HeadlessHost::poll(out);
        if (out.size() > before && !keyDelivered && nowUs() >= keyAtUs) {
            keyDelivered = true;
            keyWall = Clock::now();
        }
    }
    std::vector<Shown> shown;
    std::vector<uint8_t> last;
    uint64_t keyAtUs = ~0ull;
    bool keyDelivered = false;
    Clock::time_point keyWall;
};

// The scratch folder with VUROR.TLS and one collection, made current for
// as long as it lives.
class Scratch {
public:
    Scratch() {
        previous_ = fs::current_path();
        root_ = fs::temp_directory_path() / ("rebus-screen-bench-" + std::to_string(::getpid()));
        fs::create_directories(root_);
        const fs::path data = REBUS_DATA_DIR;
        fs::copy_file(data / "VUROR.TLS", root_ / "VUROR.TLS", fs::copy_options::overwrite_existing);
        fs::copy_file(data / "ANIMALS.RBS", root_ / "ANIMALS.RBS", fs::copy_options::overwrite_existing);
        fs::current_path(root_);
    }
    ~Scratch() {
        std::error_code e;
        fs::current_path(previous_, e);
        fs::remove_all(root_, e);
    }

private:
    fs::path previous_;
    fs::path root_;
};

struct Run {
    WatchedHost* host = nullptr;
    std::unique_ptr<platform::Machine> machine;
    Clock::time_point started;
    int code = -1;
};

// Keys on the virtual clock: (scan, character, tick).
struct Stroke {
    uint8_t scan;
    uint8_t text;
    uint16_t mods;
    int tick;
};

void runGame(Run& run, const std::vector<Stroke>& strokes, uint64_t keyAtUs) {
    auto h = std::make_unique<WatchedHost>();
    run.host = h.get();
    run.host->keyAtUs = keyAtUs;
    for (const Stroke& s : strokes) run.host->typeKey(s.scan, s.text, s.mods, static_cast<uint64_t>(s.tick) * tickUs);
    run.machine = std::make_unique<platform::Machine>(std::move(h));
    std::string printed;
    run.started = Clock::now();
    run.code = rebus::runRebus({}, printed);
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

enum : uint8_t { scanEsc = 0x01, scanEnter = 0x1C, scanSpace = 0x39, scanX = 0x2D };
constexpr uint16_t alt = host::modLeftAlt;

void BM_StartToTiles(benchmark::State& state) {
    Scratch scratch;
    double toAbout = 0;
    double toTiles = 0;
    for (auto _ : state) {
        Run run;
        // The about box goes at once; Select Players, then the empty game, go by Esc and Alt-X.
        runGame(run, {{scanEsc, 0x1B, 0, 0}, {scanEsc, 0x1B, 0, 20}, {scanX, 0, alt, 30}}, 0);
        const auto& shown = run.host->shown;
        const auto about =
            std::find_if(shown.begin(), shown.end(), [](const WatchedHost::Shown& s) { return s.about; });
        const auto players = std::find_if(about, shown.end(), [](const WatchedHost::Shown& s) { return s.players; });
        if (run.code != 0 || about == shown.end() || players == shown.end()) {
            state.SkipWithError("the game did not show the about box and then Select Players");
            return;
        }
        toAbout = ms(about->at - run.started);
        toTiles = ms(players->at - run.started);
        state.SetIterationTime(toTiles / 1000.0);
    }
    state.counters["to_about_ms"] = toAbout;
    state.counters["to_tiles_loaded_ms"] = toTiles;
}
BENCHMARK(BM_StartToTiles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_OneTileFlip(benchmark::State& state) {
    Scratch scratch;
    constexpr int flipTick = 20;
    host::DirtyRect bound;
    int area = 0;
    int changed = 0;
    int presents = 0;
    for (auto _ : state) {
        Run run;
        // About box, Select Players, then Space turns the first tile over;
        // one tile up is no game in play, so Alt-X ends without a question.
        runGame(run,
                {{scanEnter, '\r', 0, 4},
                 {scanEnter, '\r', 0, 10},
                 {scanSpace, ' ', 0, flipTick},
                 {scanX, 0, alt, flipTick + 20}},
                static_cast<uint64_t>(flipTick) * tickUs);
        if (run.code != 0 || !run.host->keyDelivered) {
            state.SkipWithError("the game did not get to the flip");
            return;
        }
        bound = host::DirtyRect{};
        area = 0;
        changed = 0;
        presents = 0;
        Clock::time_point firstAfter{};
        for (const WatchedHost::Shown& s : run.host->shown) {
            if (s.virtualUs < static_cast<uint64_t>(flipTick) * tickUs || s.virtualUs >= (flipTick + 20) * tickUs)
                continue;
            if (s.dirty.empty()) continue;
            if (presents++ == 0) {
                firstAfter = s.at;
                bound = s.dirty;
            }
            bound.x1 = std::min(bound.x1, s.dirty.x1);
            bound.y1 = std::min(bound.y1, s.dirty.y1);
            bound.x2 = std::max(bound.x2, s.dirty.x2);
            bound.y2 = std::max(bound.y2, s.dirty.y2);
            area += s.sent;
            changed += s.changed;
        }
        if (presents == 0) {
            state.SkipWithError("the flip reached no present");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(firstAfter - run.host->keyWall).count());
    }
    state.counters["presents"] = presents;
    state.counters["pixels_presented"] = area;
    state.counters["pixels_changed"] = changed;
    state.counters["bound_w"] = bound.x2 - bound.x1 + 1;
    state.counters["bound_h"] = bound.y2 - bound.y1 + 1;
    state.counters["bound_x"] = bound.x1;
    state.counters["bound_y"] = bound.y1;
}
BENCHMARK(BM_OneTileFlip)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace
