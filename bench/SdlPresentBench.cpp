// What showing a frame costs in the real window: converting the page
// through the palette, uploading it and putting the scaled picture up,
// for a whole 640x480 page, a whole 320x200 page and a pointer's move.
// The first present of each run opens the window; it is not measured.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "platform/host/sdl/PageCanvas.h"
#include "platform/host/sdl/SdlHost.h"

namespace {

struct TestPage {
    int width;
    int height;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> palette = std::vector<uint8_t>(768);

    TestPage(int w, int h, int colours) : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h)) {
        std::mt19937 random(42);
        for (uint8_t& p : pixels) p = static_cast<uint8_t>(random() % static_cast<unsigned>(colours));
        for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(random() % 64);
    }

    host::Frame frame(host::DirtyRect dirty) const {
        host::Frame f;
        f.width = width;
        f.height = height;
        f.pixels = pixels.data();
        f.palette = palette.data();
        f.dirty = dirty;
        f.pointer.visible = true;
        f.pointer.x = width / 2;
        f.pointer.y = height / 2;
        for (int i = 0; i < 16; ++i) {
            f.pointer.screenMask[i] = 0x0FFF;
            f.pointer.cursorMask[i] = 0xF000;
        }
        return f;
    }
    host::Frame whole() const { return frame({0, 0, width - 1, height - 1}); }
};

std::unique_ptr<host::SdlHost> openHost(benchmark::State& state, const TestPage& page) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0') {
        state.SkipWithError("no DISPLAY: run under bench/with_xvfb.sh");
        return nullptr;
    }
    auto h = std::make_unique<host::SdlHost>("sdl_present_bench");
    if (!h->displayAvailable()) {
        state.SkipWithError(("no display: " + h->displayError()).c_str());
        return nullptr;
    }
    host::Frame first = page.whole();
    first.modeChanged = true;
    first.paletteChanged = true;
    h->present(first);
    if (!h->windowOpen()) {
        state.SkipWithError(("no window: " + h->displayError()).c_str());
        return nullptr;
    }
    return h;
}

void presentWholePage(benchmark::State& state, int width, int height, int colours) {
    const TestPage page(width, height, colours);
    auto h = openHost(state, page);
    if (!h) return;
    for (auto _ : state) h->present(page.whole());
    state.SetItemsProcessed(state.iterations());
}

void BM_PresentWhole640x480(benchmark::State& state) { presentWholePage(state, 640, 480, 16); }
void BM_PresentWhole320x200(benchmark::State& state) { presentWholePage(state, 320, 200, 256); }

// The pointer moving one pixel across an unchanged page: two small
// rectangles converted and uploaded, the picture put up again.
void BM_PresentPointerMove640x480(benchmark::State& state) {
    const TestPage page(640, 480, 16);
    auto h = openHost(state, page);
    if (!h) return;
    int x = 0;
    for (auto _ : state) {
        host::Frame f = page.frame({});
        f.pointer.x = 100 + (x++ % 200);
        h->present(f);
    }
}

// The conversion alone, without SDL: what the host spends before SDL's part.
void convertWholePage(benchmark::State& state, int width, int height, int colours) {
    const TestPage page(width, height, colours);
    host::sdl::PageCanvas canvas;
    for (auto _ : state) {
        benchmark::DoNotOptimize(canvas.update(page.whole()).size());
        benchmark::ClobberMemory();
    }
}
void BM_ConvertWhole640x480(benchmark::State& state) { convertWholePage(state, 640, 480, 16); }
void BM_ConvertWhole320x200(benchmark::State& state) { convertWholePage(state, 320, 200, 256); }

BENCHMARK(BM_ConvertWhole640x480)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConvertWhole320x200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentWhole640x480)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentWhole320x200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentPointerMove640x480)->Unit(benchmark::kMicrosecond);

}  // namespace
