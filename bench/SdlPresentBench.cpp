// What showing a frame costs in the real window: converting the page
// through the palette, uploading it and putting the scaled picture up,
// for a whole 640x480 page, a whole 320x200 page and a pointer's move;
// and full screen at 1920x1080 (run on a screen of that size:
// XVFB_SCREEN=1920x1080x24 bench/with_xvfb.sh), the screen saver's tick
// (twenty 64x64 areas redrawn, reported as the one rectangle around them,
// and named one by one as video memory hands them over)
// and a whole new page. The first present of each run opens the window;
// it is not measured. The frames go as the programs send them, through
// the image shared with the X server (SAVANNA_PRESENT=sdl: SDL's window
// surface); each iteration lasts until its picture is on its way, so a
// server slower than the program shows in the time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "platform/host/sdl/PageCanvas.h"
#include "platform/host/sdl/Scaler.h"
#include "platform/host/sdl/SdlHost.h"
#include "platform/host/sdl/WindowImage.h"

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
    // The page with every pixel changed, for the next whole frame.
    void change(int colours) {
        for (uint8_t& p : pixels) p = static_cast<uint8_t>((p + 1) % colours);
    }
};

std::unique_ptr<host::SdlHost> openHost(benchmark::State& state, const TestPage& page, bool fullscreen = false) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0') {
        state.SkipWithError("no DISPLAY: run under bench/with_xvfb.sh");
        return nullptr;
    }
    host::WindowSetup setup;
    setup.title = "sdl_present_bench";
    setup.windowImage = host::sdl::makeX11WindowImage;
    auto h = std::make_unique<host::SdlHost>(setup);
    if (!h->displayAvailable()) {
        state.SkipWithError(("no display: " + h->displayError()).c_str());
        return nullptr;
    }
    int w = 0, hgt = 0;
    if (fullscreen && (!h->desktopSize(w, hgt) || w != page.width || hgt != page.height)) {
        state.SkipWithError("the desktop is not the page's size: run with XVFB_SCREEN=1920x1080x24 bench/with_xvfb.sh");
        return nullptr;
    }
    h->setFullscreen(fullscreen);
    host::Frame first = page.whole();
    first.modeChanged = true;
    first.paletteChanged = true;
    if (fullscreen) {
        // Square pixels: the page is the desktop's size.
        first.aspectW = page.width;
        first.aspectH = page.height;
    }
    h->present(first);
    if (!h->windowOpen()) {
        state.SkipWithError(("no window: " + h->displayError()).c_str());
        return nullptr;
    }
    return h;
}

// Presents `f` and waits until it has gone to the server (it may wait for
// the server to read the frame before).
void show(host::SdlHost& h, const host::Frame& f) {
    h.present(f);
    while (h.pictureWaiting()) h.waitUntil(h.nowUs() + 1000);
}

// Every pixel changed each time.
void presentWholePage(benchmark::State& state, int width, int height, int colours) {
    TestPage page(width, height, colours);
    auto h = openHost(state, page);
    if (!h) return;
    for (auto _ : state) {
        state.PauseTiming();
        page.change(colours);
        state.ResumeTiming();
        show(*h, page.whole());
    }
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
        show(*h, f);
    }
}

// The conversion alone, without X: taking the changes and drawing them
// into a picture of the window's size (`scale` window pixels a page pixel).
struct Conversion {
    host::sdl::PageCanvas canvas;
    host::sdl::Scaler scaler;
    std::vector<uint32_t> window;
    int windowW;
    Conversion(int pageW, int pageH, int viewW, int viewH)
        : window(static_cast<size_t>(viewW) * static_cast<size_t>(viewH)), windowW(viewW) {
        scaler.setLayout(pageW, pageH, {0, 0, viewW, viewH});
    }
    size_t run(const host::Frame& f) {
        const std::vector<host::DirtyRect>& changed = canvas.update(f);
        for (const host::DirtyRect& r : changed)
            scaler.draw(canvas, r, reinterpret_cast<uint8_t*>(window.data()), windowW * 4);
        return changed.size();
    }
};

void convertWholePage(benchmark::State& state, int width, int height, int colours, int viewW, int viewH) {
    TestPage page(width, height, colours);
    Conversion c(width, height, viewW, viewH);
    for (auto _ : state) {
        state.PauseTiming();
        page.change(colours);
        state.ResumeTiming();
        benchmark::DoNotOptimize(c.run(page.whole()));
        benchmark::ClobberMemory();
    }
}
void BM_ConvertWhole640x480(benchmark::State& state) { convertWholePage(state, 640, 480, 16, 1280, 960); }
void BM_ConvertWhole320x200(benchmark::State& state) { convertWholePage(state, 320, 200, 256, 640, 400); }
// trekveld's default window: 4 window columns and 4.8 rows a page pixel.
void BM_ConvertWhole320x200In1280x960(benchmark::State& state) { convertWholePage(state, 320, 200, 256, 1280, 960); }

// The saver's page: the desktop's size, square pixels, 16 colours.
struct SaverPage : TestPage {
    std::vector<host::DirtyRect> areas;
    host::DirtyRect around;
    SaverPage() : TestPage(1920, 1080, 16) {
        for (int i = 0; i < 20; ++i) {
            const int x = 96 + (i % 5) * 384 + (i * 37) % 96;
            const int y = 64 + (i / 5) * 256 + (i * 53) % 96;
            areas.push_back({x, y, x + 63, y + 63});
            around = i == 0 ? areas.back()
                            : host::DirtyRect{std::min(around.x1, x), std::min(around.y1, y),
                                              std::max(around.x2, x + 63), std::max(around.y2, y + 63)};
        }
    }
    // Redraws every area in a colour of its own that differs from the last tick's.
    void tick(int n) {
        for (size_t i = 0; i < areas.size(); ++i) {
            const host::DirtyRect& a = areas[i];
            for (int y = a.y1; y <= a.y2; ++y)
                for (int x = a.x1; x <= a.x2; ++x)
                    pixels[static_cast<size_t>(y) * 1920 + static_cast<size_t>(x)] =
                        static_cast<uint8_t>((n + i + (x ^ y)) % 16);
        }
    }
    host::Frame frame(host::DirtyRect dirty) const {
        host::Frame f = TestPage::frame(dirty);
        f.aspectW = width;
        f.aspectH = height;
        f.pointer.visible = false;
        return f;
    }
    // As the platform hands it over: the squares drawn, named one by one,
    // and the page itself (held here, not by the frame), not to be copied.
    host::Frame named() const {
        host::Frame f = frame(around);
        f.areas = areas;
        f.page = std::shared_ptr<const std::vector<uint8_t>>(std::shared_ptr<const void>(), &pixels);
        return f;
    }
};

void BM_PresentSaverTick1920x1080(benchmark::State& state) {
    SaverPage page;
    auto h = openHost(state, page, true);
    if (!h) return;
    int n = 0;
    for (auto _ : state) {
        page.tick(++n);
        show(*h, page.frame(page.around));
    }
}

void BM_PresentSaverTickNamed1920x1080(benchmark::State& state) {
    SaverPage page;
    auto h = openHost(state, page, true);
    if (!h) return;
    show(*h, page.named());  // from a copy to the page itself: everything once
    int n = 0;
    for (auto _ : state) {
        page.tick(++n);
        show(*h, page.named());
    }
}

void BM_PresentWhole1920x1080(benchmark::State& state) {
    SaverPage page;
    auto h = openHost(state, page, true);
    if (!h) return;
    std::vector<uint8_t> other(page.pixels.size());
    for (size_t i = 0; i < other.size(); ++i) other[i] = static_cast<uint8_t>((page.pixels[i] + 1) % 16);
    for (auto _ : state) {
        // Every pixel differs from the frame before.
        page.pixels.swap(other);
        show(*h, page.frame({0, 0, 1919, 1079}));
    }
}

// The saver's tick without X: finding the changed tiles and converting them.
void BM_ConvertSaverTick1920x1080(benchmark::State& state) {
    SaverPage page;
    Conversion c(1920, 1080, 1920, 1080);
    host::Frame first = page.frame({0, 0, 1919, 1079});
    first.modeChanged = true;
    c.run(first);
    int n = 0;
    for (auto _ : state) {
        page.tick(++n);
        benchmark::DoNotOptimize(c.run(page.frame(page.around)));
        benchmark::ClobberMemory();
    }
}

// The same with the squares named: no page compared.
void BM_ConvertSaverTickNamed1920x1080(benchmark::State& state) {
    SaverPage page;
    Conversion c(1920, 1080, 1920, 1080);
    host::Frame first = page.frame({0, 0, 1919, 1079});
    first.modeChanged = true;
    c.run(first);
    c.run(page.named());  // from a copy to the page itself: everything once
    int n = 0;
    for (auto _ : state) {
        page.tick(++n);
        benchmark::DoNotOptimize(c.run(page.named()));
        benchmark::ClobberMemory();
    }
}

// The saver's named squares converted into a 1 MB strip as the shared
// image holds them: side by side on shelves at the strip's pitch (each
// row of a square in another row of the strip), or packed, each square's
// rows one after another at its own width. Cold: before each tick other
// memory, several times the core's cache, is written first, as happens
// to the saver between its ticks (80 ms apart, on a shared machine), so
// that the strip is no longer in the cache when the squares go into it;
// the squares are drawn into the page after that, and not timed.
void convertSaverIntoStrip(benchmark::State& state, bool packed, bool cold = false) {
    SaverPage page;
    host::sdl::PageCanvas canvas;
    host::sdl::Scaler scaler;
    scaler.setLayout(1920, 1080, {0, 0, 1920, 1080});
    host::Frame first = page.frame({0, 0, 1919, 1079});
    first.modeChanged = true;
    canvas.update(first);
    canvas.update(page.named());  // from a copy to the page itself
    constexpr int kStripW = 1920, kStripH = (1 << 18) / kStripW;
    std::vector<uint32_t> strip(static_cast<size_t>(kStripW) * kStripH);
    auto* out = reinterpret_cast<uint8_t*>(strip.data());
    std::vector<uint8_t> other(cold ? 4 << 20 : 0);
    int n = 0;
    for (auto _ : state) {
        if (cold) {
            // Only the conversion is timed: the saver's drawing is the same either way.
            state.PauseTiming();
            std::fill(other.begin(), other.end(), static_cast<uint8_t>(n));
            page.tick(++n);
            benchmark::ClobberMemory();
            state.ResumeTiming();
        } else {
            page.tick(++n);
        }
        const std::vector<host::DirtyRect>& changed = canvas.update(page.named());
        size_t offset = 0;
        int x = 0, y = 0, shelf = 0;
        for (const host::DirtyRect& d : changed) {
            const host::sdl::ScreenRect r = scaler.windowRect(d);
            if (packed) {
                scaler.drawArea(canvas, r, out + offset, r.w * 4);
                offset += static_cast<size_t>(r.w) * static_cast<size_t>(r.h) * 4;
                continue;
            }
            if (r.w > kStripW - x) {
                y += shelf;
                x = shelf = 0;
            }
            scaler.drawArea(canvas, r, out + (static_cast<size_t>(y) * kStripW + static_cast<size_t>(x)) * 4,
                            kStripW * 4);
            x += r.w;
            shelf = std::max(shelf, r.h);
        }
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
}
void BM_ConvertSaverTickIntoStripRows(benchmark::State& state) { convertSaverIntoStrip(state, false); }
void BM_ConvertSaverTickIntoStripPacked(benchmark::State& state) { convertSaverIntoStrip(state, true); }
void BM_ConvertSaverTickIntoColdStrip(benchmark::State& state) { convertSaverIntoStrip(state, true, true); }

BENCHMARK(BM_ConvertWhole640x480)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConvertWhole320x200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConvertWhole320x200In1280x960)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentWhole640x480)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentWhole320x200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentPointerMove640x480)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConvertSaverTick1920x1080)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConvertSaverTickNamed1920x1080)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConvertSaverTickIntoStripRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConvertSaverTickIntoStripPacked)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConvertSaverTickIntoColdStrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentSaverTick1920x1080)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentSaverTickNamed1920x1080)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentWhole1920x1080)->Unit(benchmark::kMicrosecond);

}  // namespace
