// The parts of the SDL host that need no display: key and event
// translation, the letterbox, the page picture, the presenter's handling of
// a window image the server is still reading (a stand-in image in SDL's
// offscreen window), the tone generator, and what a host set up without
// foreign windows refuses.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/host/sdl/EventTranslator.h"
#include "platform/host/sdl/HostWindow.h"
#include "platform/host/sdl/Letterbox.h"
#include "platform/host/sdl/NearestMapping.h"
#include "platform/host/sdl/PageCanvas.h"
#include "platform/host/sdl/Presenter.h"
#include "platform/host/sdl/Scaler.h"
#include "platform/host/sdl/ScanCodes.h"
#include "platform/host/sdl/SdlAudio.h"
#include "platform/host/sdl/SdlHost.h"
#include "platform/host/sdl/ToneGenerator.h"
#include "platform/host/sdl/WindowImage.h"

namespace {

using namespace host;
using namespace host::sdl;

TEST(ScanCodes, MapsKeysByPositionWithTheGreyKeysExtended) {
    struct Case {
        SDL_Scancode sdl;
        uint8_t scan;
        bool extended;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, 0x01, false},      {SDL_SCANCODE_A, 0x1E, false},
        {SDL_SCANCODE_Z, 0x2C, false},           {SDL_SCANCODE_0, 0x0B, false},
        {SDL_SCANCODE_RETURN, 0x1C, false},      {SDL_SCANCODE_KP_ENTER, 0x1C, true},
        {SDL_SCANCODE_LCTRL, 0x1D, false},       {SDL_SCANCODE_RCTRL, 0x1D, true},
        {SDL_SCANCODE_LALT, 0x38, false},        {SDL_SCANCODE_RALT, 0x38, true},
        {SDL_SCANCODE_UP, 0x48, true},           {SDL_SCANCODE_KP_8, 0x48, false},
        {SDL_SCANCODE_DELETE, 0x53, true},       {SDL_SCANCODE_KP_PERIOD, 0x53, false},
        {SDL_SCANCODE_SLASH, 0x35, false},       {SDL_SCANCODE_KP_DIVIDE, 0x35, true},
        {SDL_SCANCODE_F10, 0x44, false},         {SDL_SCANCODE_F11, 0x57, false},
        {SDL_SCANCODE_F12, 0x58, false},         {SDL_SCANCODE_NONUSBACKSLASH, 0x56, false},
        {SDL_SCANCODE_KP_MULTIPLY, 0x37, false}, {SDL_SCANCODE_GRAVE, 0x29, false},
        {SDL_SCANCODE_UNKNOWN, 0, false},        {SDL_SCANCODE_F13, 0, false},
    };
    for (const Case& c : cases) {
        const PcKey k = pcKeyFor(c.sdl);
        EXPECT_EQ(k.scan, c.scan) << SDL_GetScancodeName(c.sdl);
        EXPECT_EQ(k.extended, c.extended) << SDL_GetScancodeName(c.sdl);
    }
    EXPECT_EQ(pcKeyFor(static_cast<SDL_Scancode>(-1)).scan, 0);
    EXPECT_EQ(pcKeyFor(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES)).scan, 0);
}

TEST(ScanCodes, EveryKeyOfTheBoardHasItsOwnCode) {
    std::map<std::pair<int, bool>, std::vector<int>> owners;
    for (int i = 0; i < SDL_NUM_SCANCODES; ++i) {
        const PcKey k = pcKeyFor(static_cast<SDL_Scancode>(i));
        if (k.scan == 0) continue;
        EXPECT_GE(k.scan, 0x01);
        if (k.scan > 0x58) {
            // The 104-key board's Windows and menu keys, all grey.
            EXPECT_TRUE(k.extended && k.scan >= 0x5B && k.scan <= 0x5D) << "scan " << int{k.scan};
        }
        owners[{k.scan, k.extended}].push_back(i);
    }
    // The 102 keys of the international board and the three of the 104-key
    // one; the US board's backslash sits where the international one has its
    // extra key left of Enter.
    for (const auto& [code, keys] : owners) {
        if (code.first == 0x2B && !code.second) {
            EXPECT_EQ(keys.size(), 2u);
        } else {
            EXPECT_EQ(keys.size(), 1u) << "scan " << code.first;
        }
    }
    EXPECT_EQ(owners.size(), 105u);
}

TEST(ScanCodes, ModifiersBecomeHostBits) {
    EXPECT_EQ(hostModsFor(KMOD_NONE), 0);
    EXPECT_EQ(hostModsFor(KMOD_LSHIFT | KMOD_RCTRL), modLeftShift | modRightCtrl);
    EXPECT_EQ(hostModsFor(KMOD_RALT), modAltGr);
    EXPECT_EQ(hostModsFor(KMOD_MODE), modAltGr);
    EXPECT_EQ(hostModsFor(KMOD_LALT | KMOD_CAPS | KMOD_NUM | KMOD_SCROLL),
              modLeftAlt | modCapsLock | modNumLock | modScrollLock);
}

TEST(Letterbox, ThePicturesShapeFollowsTheMonitor) {
    int w = 0, h = 0;
    logicalSize(640, 480, 4, 3, w, h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    logicalSize(320, 200, 4, 3, w, h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
    logicalSize(320, 200, 0, 0, w, h);  // no aspect given: square pixels
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
    logicalSize(100, 400, 4, 3, w, h);  // never squeezed, widened instead
    EXPECT_EQ(w, 533);
    EXPECT_EQ(h, 400);
}

TEST(Letterbox, WholeStepsCentredWithBars) {
    struct Case {
        int outW, outH, logW, logH;
        int x, y, w, h;
    };
    const Case cases[] = {
        {1280, 960, 640, 480, 0, 0, 1280, 960},
        {1300, 1000, 640, 480, 10, 20, 1280, 960},
        {1279, 960, 640, 480, 319, 240, 640, 480},  // one pixel short of 2x
        {1920, 1080, 320, 240, 320, 60, 1280, 960},
        {960, 720, 320, 240, 0, 0, 960, 720},
        {320, 100, 640, 480, 93, 0, 133, 100},  // smaller than one step: shrunk
        {0, 0, 640, 480, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const ScreenRect r = letterbox(c.outW, c.outH, c.logW, c.logH);
        EXPECT_EQ(r.x, c.x) << c.outW << "x" << c.outH;
        EXPECT_EQ(r.y, c.y) << c.outW << "x" << c.outH;
        EXPECT_EQ(r.w, c.w) << c.outW << "x" << c.outH;
        EXPECT_EQ(r.h, c.h) << c.outW << "x" << c.outH;
    }
}

TEST(Letterbox, FillingKeepsTheShapeAtTheScreensHeight) {
    struct Case {
        int outW, outH, logW, logH;
        int x, y, w, h;
    };
    const Case cases[] = {
        {1920, 1080, 320, 240, 240, 0, 1440, 1080}, {1920, 1080, 640, 480, 240, 0, 1440, 1080},
        {1280, 1024, 640, 480, 0, 32, 1280, 960},  // narrower than 4:3: the width fills
        {1280, 960, 640, 480, 0, 0, 1280, 960},     {0, 0, 640, 480, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const ScreenRect r = fillHeight(c.outW, c.outH, c.logW, c.logH);
        EXPECT_EQ(r.x, c.x) << c.outW << "x" << c.outH;
        EXPECT_EQ(r.y, c.y) << c.outW << "x" << c.outH;
        EXPECT_EQ(r.w, c.w) << c.outW << "x" << c.outH;
        EXPECT_EQ(r.h, c.h) << c.outW << "x" << c.outH;
    }
}

TEST(Letterbox, OutputPositionsMapToPagePixelsAndClamp) {
    const ScreenRect view{320, 60, 1280, 960};  // 320x200 at four steps
    struct Case {
        int ox, oy, px, py;
    };
    const Case
        cases[] =
            {
                {320, 60, 0, 0},
                {323, 64, 0, 0},
                {324, 64, 1, 0},
                {1599, 1019, 319, 199},
                {0, 0, 0, 0},
                {1919, 1079, 319, 199},
                {319, 59, 0, 0},
                {960, 60 + 479, 160, 99},
                {960, 60 + 480, 160, 100},  // 4.8 rows per page row
            };
    for (const Case& c : cases) {
        int px = -1, py = -1;
        outputToPage(view, 320, 200, c.ox, c.oy, px, py);
        EXPECT_EQ(px, c.px) << c.ox << "," << c.oy;
        EXPECT_EQ(py, c.py) << c.ox << "," << c.oy;
    }
}

TEST(Letterbox, NewWindowsAreAboutNineHundredSixtyRowsWhenTheDesktopAllows) {
    EXPECT_EQ(initialScale(640, 480, 1920, 1016), 2);
    EXPECT_EQ(initialScale(640, 480, 1264, 960), 1);
    EXPECT_EQ(initialScale(320, 240, 1920, 1016), 4);
    EXPECT_EQ(initialScale(320, 240, 1008, 704), 2);
    EXPECT_EQ(initialScale(320, 240, 100, 100), 1);
}

// A small page with its palette and frame, for the canvas tests.
struct PageFixture {
    int w = 32, h = 24;
    std::vector<uint8_t> pixels = std::vector<uint8_t>(32 * 24, 1);
    std::vector<uint8_t> palette = std::vector<uint8_t>(768, 0);
    PageFixture(int width, int height) : PageFixture() {
        w = width;
        h = height;
        pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 1);
    }
    PageFixture() {
        const uint8_t colours[4][3] = {{0, 0, 0}, {0, 0, 42}, {63, 63, 63}, {42, 21, 0}};
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 3; ++k) palette[static_cast<size_t>(i * 3 + k)] = colours[i][k];
        palette[15 * 3] = palette[15 * 3 + 1] = palette[15 * 3 + 2] = 63;
    }
    Frame frame(DirtyRect dirty = {}, bool first = false) const {
        Frame f;
        f.width = w;
        f.height = h;
        f.pixels = pixels.data();
        f.palette = palette.data();
        f.dirty = dirty;
        f.modeChanged = first;
        f.paletteChanged = first;
        return f;
    }
    static PointerImage arrowAt(int x, int y) {
        PointerImage p;
        p.visible = true;
        p.x = x;
        p.y = y;
        p.hotX = 1;
        p.hotY = 1;
        // Row 0 a black bar (screen 0, cursor 0), row 1 white (screen 0,
        // cursor 1), row 2 inverted (screen 1, cursor 1), the rest clear.
        for (auto& s : p.screenMask) s = 0xFFFF;
        p.screenMask[0] = 0x0000;
        p.screenMask[1] = 0x0000;
        p.cursorMask[1] = 0xFFFF;
        p.cursorMask[2] = 0xFFFF;
        return p;
    }
    static uint32_t at(const PageCanvas& c, int x, int y) {
        uint32_t p = 0xDEADu;
        c.convertRow(y, x, x, &p);
        return p;
    }
};

TEST(PageCanvas, FirstFrameConvertsEverythingThroughTheSixBitPalette) {
    PageFixture page;
    page.pixels[5] = 2;
    page.pixels[6] = 3;
    PageCanvas canvas;
    const auto& rects = canvas.update(page.frame({}, true));
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].x1, 0);
    EXPECT_EQ(rects[0].y2, page.h - 1);
    EXPECT_EQ(page.at(canvas, 0, 0), 0x0000AAu);
    EXPECT_EQ(page.at(canvas, 5, 0), 0xFFFFFFu);
    EXPECT_EQ(page.at(canvas, 6, 0), 0xAA5500u);
    EXPECT_EQ(canvas.indices()[6], 3);
}

// Rows are converted several pixels at a time: pieces of every start and
// length, with and without the pointer over them, give exactly the single
// pixels, and nothing beside the piece is written.
TEST(PageCanvas, RowPiecesOfAnyStartAndLengthMatchTheSinglePixels) {
    PageFixture page(80, 20);
    for (int i = 0; i < 256; ++i) {
        page.palette[static_cast<size_t>(i) * 3] = static_cast<uint8_t>(i & 63);  // every index its own colour
        page.palette[static_cast<size_t>(i) * 3 + 1] = static_cast<uint8_t>(i >> 6);
    }
    for (int y = 0; y < page.h; ++y)
        for (int x = 0; x < page.w; ++x)
            page.pixels[static_cast<size_t>(y * page.w + x)] = static_cast<uint8_t>(x * 7 + y * 31);
    PageCanvas canvas;
    Frame f = page.frame({}, true);
    f.pointer = PageFixture::arrowAt(30, 11);  // rows 10 to 25, columns 29 to 44
    canvas.update(f);
    constexpr uint32_t kGuard = 0xBADF00Du;
    for (const int y : {3, 12}) {
        for (int x1 = 0; x1 < page.w; ++x1) {
            for (int x2 = x1; x2 < page.w; ++x2) {
                std::vector<uint32_t> out(static_cast<size_t>(x2 - x1 + 3), kGuard);
                canvas.convertRow(y, x1, x2, out.data() + 1);
                ASSERT_EQ(out.front(), kGuard) << y << ": " << x1 << ".." << x2;
                ASSERT_EQ(out.back(), kGuard) << y << ": " << x1 << ".." << x2;
                for (int x = x1; x <= x2; ++x)
                    ASSERT_EQ(out[static_cast<size_t>(x - x1 + 1)], page.at(canvas, x, y))
                        << y << ": " << x1 << ".." << x2 << " at " << x;
            }
        }
    }
    // And the single pixels are right: index 100 (red 36, green 1), and
    // index 15 (red 15, the fixture's blue 63) where the pointer flips 0.
    EXPECT_EQ(page.at(canvas, 1, 3), 0x920400u);
    EXPECT_EQ(page.at(canvas, 35, 11), 0x3C00FFu);
}

TEST(PageCanvas, OnlyTheDirtyRectangleIsTakenFromThePage) {
    PageFixture page;
    PageCanvas canvas;
    canvas.update(page.frame({}, true));
    page.pixels[2 * page.w + 3] = 2;    // inside the reported rectangle
    page.pixels[10 * page.w + 20] = 2;  // outside: not reported, not shown
    const auto& rects = canvas.update(page.frame({2, 1, 4, 3}));
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].x1, 2);
    EXPECT_EQ(rects[0].x2, 4);
    EXPECT_EQ(page.at(canvas, 3, 2), 0xFFFFFFu);
    EXPECT_EQ(page.at(canvas, 20, 10), 0x0000AAu);
    EXPECT_TRUE(canvas.update(page.frame()).empty());
}

TEST(PageCanvas, PaletteChangeRepaintsEveryPixel) {
    PageFixture page;
    PageCanvas canvas;
    canvas.update(page.frame({}, true));
    page.palette[1 * 3 + 0] = 63;
    Frame f = page.frame();
    f.paletteChanged = true;
    const auto& rects = canvas.update(f);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].x2, page.w - 1);
    EXPECT_EQ(page.at(canvas, 31, 23), 0xFF00AAu);
}

TEST(PageCanvas, PointerIsMaskedOverThePageAndLeavesNoTrail) {
    PageFixture page;
    page.pixels[3 * page.w + 4] = 2;  // under the pointer's third row
    PageCanvas canvas;
    Frame f = page.frame({}, true);
    f.pointer = PageFixture::arrowAt(5, 2);  // top-left at (4, 1)
    canvas.update(f);
    EXPECT_EQ(page.at(canvas, 4, 1), 0x000000u);     // and-ed away
    EXPECT_EQ(page.at(canvas, 19, 2), 0xFFFFFFu);    // 0 xor 15
    EXPECT_EQ(canvas.indices()[3 * page.w + 4], 2);  // the page itself is untouched
    // Index 2 xor 15 is 13, black in this palette; index 1 xor 15 is 14, black too.
    EXPECT_EQ(page.at(canvas, 4, 3), 0x000000u);
    EXPECT_EQ(page.at(canvas, 4, 4), 0x0000AAu);  // clear rows show the page
    EXPECT_EQ(page.at(canvas, 3, 1), 0x0000AAu);  // left of the pointer

    // Moving the pointer brings back the pixels it covered; the old and the
    // new place overlap, so they go up as one rectangle.
    Frame g = page.frame();
    g.pointer = PageFixture::arrowAt(7, 2);
    const auto& rects = canvas.update(g);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].x1, 4);
    EXPECT_EQ(rects[0].x2, 21);
    EXPECT_EQ(page.at(canvas, 4, 1), 0x0000AAu);
    EXPECT_EQ(page.at(canvas, 4, 3), 0xFFFFFFu);
    EXPECT_EQ(page.at(canvas, 6, 1), 0x000000u);

    // Hidden: everything back as drawn, including pixels cut off at the edge.
    Frame hidden = page.frame();
    canvas.update(hidden);
    for (int x = 0; x < page.w; ++x) EXPECT_EQ(page.at(canvas, x, 2), 0x0000AAu) << x;
}

TEST(PageCanvas, PointerPartlyOffThePageIsClipped) {
    PageFixture page;
    PageCanvas canvas;
    Frame f = page.frame({}, true);
    f.pointer = PageFixture::arrowAt(page.w - 2, page.h - 2);
    canvas.update(f);
    EXPECT_EQ(page.at(canvas, page.w - 3, page.h - 3), 0x000000u);
    EXPECT_EQ(page.at(canvas, page.w - 4, page.h - 3), 0x0000AAu);
    f = page.frame();
    f.pointer = PageFixture::arrowAt(-20, -20);  // entirely outside
    const auto& rects = canvas.update(f);
    ASSERT_EQ(rects.size(), 1u);  // only the old place comes back
    EXPECT_EQ(page.at(canvas, page.w - 3, page.h - 3), 0x0000AAu);
}

TEST(PageCanvas, EmptyFramesChangeNothing) {
    PageCanvas canvas;
    Frame f;
    EXPECT_TRUE(canvas.update(f).empty());
    EXPECT_EQ(canvas.width(), 0);
}

// A frame reports one rectangle around all it drew; a large one is
// narrowed down to the tiles (32x16, on the page's grid) that differ.
TEST(PageCanvas, ALargeRectangleSendsOnlyTheTilesThatDiffer) {
    static_assert(PageCanvas::kTileW == 32 && PageCanvas::kTileH == 16);
    PageFixture page(256, 128);
    PageCanvas canvas;
    canvas.update(page.frame({}, true));
    page.pixels[15 * 256 + 5] = 2;     // the last row of the first band
    page.pixels[100 * 256 + 200] = 2;  // alone in its tile
    for (int y = 20; y < 84; ++y)      // a square over 3x5 tiles: one piece
        for (int x = 40; x < 104; ++x) page.pixels[static_cast<size_t>(y * 256 + x)] = 3;
    page.pixels[127 * 256 + 255] = 2;  // outside the rectangle: not taken
    const auto& rects = canvas.update(page.frame({3, 2, 250, 120}));
    std::vector<std::vector<int>> got;
    for (const DirtyRect& r : rects) got.push_back({r.x1, r.y1, r.x2, r.y2});
    std::sort(got.begin(), got.end());
    const std::vector<std::vector<int>> want{{3, 2, 31, 15}, {32, 16, 127, 95}, {192, 96, 223, 111}};
    EXPECT_EQ(got, want);
    EXPECT_EQ(page.at(canvas, 5, 15), 0xFFFFFFu);
    EXPECT_EQ(page.at(canvas, 200, 100), 0xFFFFFFu);
    EXPECT_EQ(page.at(canvas, 103, 83), 0xAA5500u);
    EXPECT_EQ(page.at(canvas, 255, 127), 0x0000AAu);
    EXPECT_EQ(canvas.indices()[100 * 256 + 200], 2);
}

// Where the frame names the rectangles drawn, those are what is taken and
// sent, however large the rectangle around them: no page is compared.
TEST(PageCanvas, NamedRectanglesAreTakenAsTheyAre) {
    PageFixture page(256, 128);
    PageCanvas canvas;
    canvas.update(page.frame({}, true));
    page.pixels[10 * 256 + 10] = 2;   // inside the first square
    page.pixels[60 * 256 + 128] = 2;  // between the squares: not named, not shown
    Frame f = page.frame({0, 0, 250, 120});
    f.areas = {{0, 0, 63, 63}, {180, 90, 250, 130}};
    const auto& rects = canvas.update(f);
    std::vector<std::vector<int>> got;
    for (const DirtyRect& r : rects) got.push_back({r.x1, r.y1, r.x2, r.y2});
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::vector<int>>{{0, 0, 63, 63}, {180, 90, 250, 127}}));
    EXPECT_EQ(page.at(canvas, 10, 10), 0xFFFFFFu);
    EXPECT_EQ(page.at(canvas, 128, 60), 0x0000AAu);
}

// A frame that hands the page itself over: nothing is copied, what is
// drawn later is read from the page where it is, and the canvas holds the
// page once the platform has let it go (a mode change makes a new one).
TEST(PageCanvas, AHandedOverPageIsReadWhereItIsAndKeptAlive) {
    PageFixture page(128, 64);
    auto shared = std::make_shared<std::vector<uint8_t>>(page.pixels);
    const auto handedOver = [&](DirtyRect dirty, bool first) {
        Frame f = page.frame(dirty, first);
        f.pixels = shared->data();
        f.page = shared;
        return f;
    };
    PageCanvas canvas;
    canvas.update(handedOver({}, true));
    EXPECT_EQ(canvas.indices(), shared->data());
    (*shared)[3 * 128 + 5] = 2;  // drawn after the frame: a redraw shows it
    EXPECT_EQ(page.at(canvas, 5, 3), 0xFFFFFFu);
    // A large rectangle without names: there is no last page to compare
    // with, so all of it goes.
    const auto& rects = canvas.update(handedOver({0, 0, 127, 63}, false));
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].x2, 127);
    EXPECT_EQ(rects[0].y2, 63);
    shared.reset();
    EXPECT_EQ(page.at(canvas, 5, 3), 0xFFFFFFu);

    // Frames that do not hand it over are copied again, the whole page first.
    page.pixels[0] = 3;
    const auto& copied = canvas.update(page.frame({0, 0, 0, 0}));
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0].x2, 127);
    EXPECT_EQ(copied[0].y2, 63);
    page.pixels[0] = 2;
    EXPECT_EQ(page.at(canvas, 0, 0), 0xAA5500u);
    EXPECT_EQ(page.at(canvas, 5, 3), 0x0000AAu);
}

TEST(PageCanvas, ChangesEverywhereGoUpAsOneRectangleAroundThem) {
    PageFixture page(512, 256);
    PageCanvas canvas;
    canvas.update(page.frame({}, true));
    // Every other tile of every band, staggered so that no two line up:
    // far too many pieces to send singly.
    for (int y = 8; y < 256; y += 16)
        for (int x = 40 + (y / 16 % 2) * 32; x < 500; x += 64) page.pixels[static_cast<size_t>(y * 512 + x)] = 2;
    const auto& rects = canvas.update(page.frame({0, 0, 511, 255}));
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].x1, 32);
    EXPECT_EQ(rects[0].y1, 0);
    EXPECT_EQ(rects[0].x2, 511);
    EXPECT_EQ(rects[0].y2, 255);
    EXPECT_EQ(page.at(canvas, 488, 8), 0xFFFFFFu);
    EXPECT_EQ(page.at(canvas, 456, 248), 0xFFFFFFu);
}

// A page of 32-bit pixels as the scaler reads it.
struct PlainPage final : PageRows {
    const std::vector<uint32_t>& pixels;
    int w;
    PlainPage(const std::vector<uint32_t>& p, int width) : pixels(p), w(width) {}
    void convertRow(int y, int x1, int x2, uint32_t* out) const override {
        std::copy(pixels.begin() + y * w + x1, pixels.begin() + y * w + x2 + 1, out);
    }
};

// What nearest-neighbour scaling must give, pixel by pixel.
uint32_t expectedWindowPixel(const std::vector<uint32_t>& page, int pageW, int pageH, const ScreenRect& v, int x,
                             int y) {
    const int px = static_cast<int>(static_cast<long long>(x - v.x) * pageW / v.w);
    const int py = static_cast<int>(static_cast<long long>(y - v.y) * pageH / v.h);
    return page[static_cast<size_t>(py * pageW + px)];
}

TEST(Scaler, WholePageMatchesNearestNeighbourAndStaysInsideTheView) {
    const int pageW = 5, pageH = 3, winW = 16, winH = 9;
    std::vector<uint32_t> page(pageW * pageH);
    for (size_t i = 0; i < page.size(); ++i) page[i] = 0x100 + static_cast<uint32_t>(i);
    const ScreenRect view{2, 1, 13, 7};  // neither scale a whole number
    Scaler scaler;
    scaler.setLayout(pageW, pageH, view);
    std::vector<uint32_t> window(winW * winH, 0xDEAD);
    const ScreenRect written = scaler.draw(PlainPage(page, pageW), {0, 0, pageW - 1, pageH - 1},
                                           reinterpret_cast<uint8_t*>(window.data()), winW * 4);
    EXPECT_EQ(written.x, view.x);
    EXPECT_EQ(written.w, view.w);
    EXPECT_EQ(written.h, view.h);
    for (int y = 0; y < winH; ++y) {
        for (int x = 0; x < winW; ++x) {
            const bool inside = x >= view.x && x < view.x + view.w && y >= view.y && y < view.y + view.h;
            const uint32_t want = inside ? expectedWindowPixel(page, pageW, pageH, view, x, y) : 0xDEAD;
            ASSERT_EQ(window[static_cast<size_t>(y * winW + x)], want) << x << "," << y;
        }
    }
}

TEST(Scaler, APageRectangleRedrawsExactlyTheWindowPixelsShowingIt) {
    const int pageW = 7, pageH = 5, winW = 23, winH = 17;
    // Scaled by a fraction, pixel for pixel (the page the window's size),
    // and shrunk (a window smaller than the page).
    for (const ScreenRect view : {ScreenRect{1, 2, 21, 13}, ScreenRect{3, 4, 7, 5}, ScreenRect{2, 1, 5, 4}}) {
        SCOPED_TRACE(view.w);
        std::vector<uint32_t> page(pageW * pageH, 1);
        Scaler scaler;
        scaler.setLayout(pageW, pageH, view);
        const DirtyRect r{2, 1, 4, 3};
        for (int y = r.y1; y <= r.y2; ++y)
            for (int x = r.x1; x <= r.x2; ++x) page[static_cast<size_t>(y * pageW + x)] = 2;
        std::vector<uint32_t> window(winW * winH, 0);
        const ScreenRect w =
            scaler.draw(PlainPage(page, pageW), r, reinterpret_cast<uint8_t*>(window.data()), winW * 4);
        for (int y = 0; y < winH; ++y) {
            for (int x = 0; x < winW; ++x) {
                const bool inView = x >= view.x && x < view.x + view.w && y >= view.y && y < view.y + view.h;
                const bool showsRect = inView && expectedWindowPixel(page, pageW, pageH, view, x, y) == 2;
                const bool written = x >= w.x && x < w.x + w.w && y >= w.y && y < w.y + w.h;
                // Every pixel showing the rectangle, and nothing else, was written.
                ASSERT_EQ(showsRect, written) << x << "," << y;
                ASSERT_EQ(window[static_cast<size_t>(y * winW + x)], written ? 2u : 0u) << x << "," << y;
            }
        }
        EXPECT_EQ(scaler.windowRect({}).w, 0);
    }
}

TEST(Scaler, ThreeHundredTwentyByTwoHundredFillsFourStepsAtFourThirds) {
    Scaler scaler;
    scaler.setLayout(320, 200, {0, 0, 1280, 960});
    // 4.8 window rows per page row: rows alternate between 4 and 5 tall.
    int total = 0;
    for (int y = 0; y < 200; ++y) {
        const ScreenRect w = scaler.windowRect({0, y, 319, y});
        EXPECT_TRUE(w.h == 4 || w.h == 5) << y;
        EXPECT_EQ(w.y, total);
        EXPECT_EQ(w.w, 1280);
        total += w.h;
    }
    EXPECT_EQ(total, 960);
}

// Smooth scaling of a black-and-white page at 4.5 times: inside each page
// pixel's block the window shows it unmixed, only the one window pixel on
// a seam between two different ones is a mix of them, and a rectangle
// redraws its seams with its neighbours too.
TEST(Scaler, SmoothScalingBlendsOnlyTheSeamsBetweenSharpBlocks) {
    const int pageW = 4, pageH = 2;
    const std::vector<uint32_t> page{0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000};
    const ScreenRect view{0, 0, 18, 9};
    Scaler scaler;
    scaler.setLayout(pageW, pageH, view, true);
    std::vector<uint32_t> window(18 * 9, 0xDEAD);
    scaler.draw(PlainPage(page, pageW), {0, 0, pageW - 1, pageH - 1}, reinterpret_cast<uint8_t*>(window.data()),
                18 * 4);
    std::string row;
    for (int x = 0; x < 18; ++x) {
        const uint32_t p = window[static_cast<size_t>(x)];
        row += p == 0                                                       ? '.'
               : p == 0xFFFFFF                                              ? '#'
               : (p & 0xFF) == ((p >> 8) & 0xFF) && (p & 0xFF) == (p >> 16) ? '+'
                                                                            : '?';
    }
    EXPECT_EQ(row, "....+########+....");
    // The bottom page row is black; the row on the seam is a mix, not white.
    for (int x = 0; x < 18; ++x) EXPECT_EQ(window[static_cast<size_t>(8 * 18 + x)], 0u) << x;
    EXPECT_NE(window[static_cast<size_t>(4 * 18 + 8)], 0xFFFFFFu);
    // Page pixel (1, 0) reaches the seams on either side of its block.
    const ScreenRect w = scaler.windowRect({1, 0, 1, 0});
    EXPECT_LE(w.x, 4);
    EXPECT_GE(w.x + w.w, 9);
    // A whole multiple is plain nearest neighbour.
    scaler.setLayout(pageW, pageH, {0, 0, 16, 8}, true);
    std::fill(window.begin(), window.end(), 0xDEAD);
    scaler.draw(PlainPage(page, pageW), {0, 0, pageW - 1, pageH - 1}, reinterpret_cast<uint8_t*>(window.data()),
                18 * 4);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(window[static_cast<size_t>(x)], page[static_cast<size_t>(x / 4)]) << x;
}

// The X server's nearest scaling, given the transform found for the
// scaler's layout, takes the very page pixel the scaler does for every
// window column and row: whole steps, trekveld's 4.8 rows a page row, a
// picture shrunk below one step, 1200 rows; and no transform is claimed
// where the fixed-point error leaves no room (or no linear map fits).
TEST(NearestMapping, TheServerTakesThePagePixelTheScalerDoes) {
    const struct {
        int page, view;
    } layouts[] = {{320, 1280}, {200, 960}, {200, 240}, {320, 266}, {200, 1200}, {200, 1080}, {640, 1919}, {997, 1999}};
    for (const auto& l : layouts) {
        Scaler scaler;
        scaler.setLayout(l.page, 1, {0, 0, l.view, 1});
        const std::vector<int> sources = scaler.sources(true);
        ASSERT_EQ(sources.size(), static_cast<size_t>(l.view));
        NearestMapping mapping;
        ASSERT_TRUE(nearestMapping(sources, l.page, mapping)) << l.page << " in " << l.view;
        for (int u = 0; u < l.view; ++u)
            ASSERT_EQ(nearestSource(mapping, u), sources[static_cast<size_t>(u)])
                << l.page << " in " << l.view << " at " << u;
    }
    Scaler scaler;
    scaler.setLayout(331, 1, {0, 0, 1001, 1});
    NearestMapping mapping;
    EXPECT_FALSE(nearestMapping(scaler.sources(true), 331, mapping));
    EXPECT_FALSE(nearestMapping({0, 0, 1, 0}, 2, mapping));
    EXPECT_FALSE(nearestMapping({}, 1, mapping));
}

// A window image that keeps what it was sent; the test says when the
// server is done reading, and how many rows the image may hold.
struct StandInServer {
    bool reading = false;
    int mostRows = 0;  // 0: the window's height
    // Scaling by the server: whether it may, the page it holds (its
    // pixmap), where it goes and how it is sampled, and what was sent.
    bool scales = false;
    std::vector<uint32_t> pixmap;
    ScreenRect view;
    NearestMapping across, down;
    std::vector<std::vector<ScreenRect>> pages;
    std::vector<std::vector<ImagePut>> puts;
    std::vector<uint32_t> image;
    std::vector<uint32_t> window;  // what the window shows
    int w = 0, h = 0, imageH = 0;
    // The window's size where the server scales (the image is the page's
    // size then); 0: the image's.
    int windowW = 0, windowH = 0;
    int ww() const { return windowW > 0 ? windowW : w; }
    int wh() const { return windowH > 0 ? windowH : h; }
    uint32_t at(int x, int y) const { return window[static_cast<size_t>(y * ww() + x)]; }
};
StandInServer g_server;

class StandInImage final : public WindowImage {
public:
    bool attach(SDL_Window*) override { return true; }
    void detach() override {}
    bool resize(int w, int h) override {
        g_server.w = w;
        g_server.h = h;
        g_server.imageH = g_server.mostRows > 0 ? std::min(h, g_server.mostRows) : h;
        g_server.image.assign(static_cast<size_t>(w * g_server.imageH), 0xDEADu);
        g_server.window.assign(static_cast<size_t>(g_server.ww() * g_server.wh()), 0xDEADu);
        return true;
    }
    int width() const override { return g_server.w; }
    int height() const override { return g_server.imageH; }
    uint8_t* pixels() override { return reinterpret_cast<uint8_t*>(g_server.image.data()); }
    int pitchBytes() const override { return g_server.w * 4; }
    void send(const std::vector<ImagePut>& puts) override {
        EXPECT_FALSE(g_server.reading) << "written while the server still read it";
        // A piece's rows lie one after another from its offset, and the
        // pieces of one batch do not share a byte of the image.
        std::vector<bool> taken(g_server.image.size(), false);
        for (const ImagePut& p : puts) {
            const size_t first = p.offset / 4, words = static_cast<size_t>(p.to.w) * static_cast<size_t>(p.to.h);
            ASSERT_TRUE(p.offset % 4 == 0 && p.to.w > 0 && p.to.h > 0 && first + words <= g_server.image.size());
            EXPECT_TRUE(p.to.x >= 0 && p.to.y >= 0 && p.to.x + p.to.w <= g_server.ww() &&
                        p.to.y + p.to.h <= g_server.wh());
            for (size_t i = first; i < first + words; ++i) {
                EXPECT_FALSE(taken[i]) << "pieces overlap in the image";
                taken[i] = true;
            }
            for (int y = 0; y < p.to.h; ++y)
                for (int x = 0; x < p.to.w; ++x)
                    g_server.window[static_cast<size_t>((p.to.y + y) * g_server.ww() + p.to.x + x)] =
                        g_server.image[first + static_cast<size_t>(y * p.to.w + x)];
        }
        g_server.puts.push_back(puts);
        g_server.reading = true;
    }
    bool scaleInto(const ScreenRect& view, const std::vector<int>& columns, const std::vector<int>& rows) override {
        if (!g_server.scales || !nearestMapping(columns, g_server.w, g_server.across) ||
            !nearestMapping(rows, g_server.imageH, g_server.down))
            return false;
        g_server.view = view;
        g_server.pixmap.assign(g_server.image.size(), 0xDEADu);
        return true;
    }
    void sendScaled(const std::vector<ScreenRect>& pages, const std::vector<ScreenRect>& areas) override {
        EXPECT_FALSE(g_server.reading) << "written while the server still read it";
        const int pageW = g_server.w;
        for (const ScreenRect& p : pages) {
            EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x + p.w <= pageW && p.y + p.h <= g_server.imageH);
            for (int y = p.y; y < p.y + p.h; ++y)
                for (int x = p.x; x < p.x + p.w; ++x)
                    g_server.pixmap[static_cast<size_t>(y * pageW + x)] =
                        g_server.image[static_cast<size_t>(y * pageW + x)];
        }
        const ScreenRect& v = g_server.view;
        for (const ScreenRect& a : areas) {
            EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= g_server.ww() && a.y + a.h <= g_server.wh());
            for (int y = a.y; y < a.y + a.h; ++y) {
                for (int x = a.x; x < a.x + a.w; ++x) {
                    const bool inside = x >= v.x && x < v.x + v.w && y >= v.y && y < v.y + v.h;
                    g_server.window[static_cast<size_t>(y * g_server.ww() + x)] =
                        inside ? g_server.pixmap[static_cast<size_t>(nearestSource(g_server.down, y - v.y) * pageW +
                                                                     nearestSource(g_server.across, x - v.x))]
                               : 0u;
                }
            }
        }
        g_server.pages.push_back(pages);
        g_server.reading = !pages.empty();
    }
    bool busy() override { return g_server.reading; }
    void finish() override { g_server.reading = false; }
    int descriptor() const override { return 99; }
};

std::unique_ptr<WindowImage> makeStandIn() { return std::make_unique<StandInImage>(); }

// A 64x48 window shown through the stand-in image.
struct StandInWindow {
    SDL_Window* window = nullptr;
    StandInWindow() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("stand-in", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
        EXPECT_NE(window, nullptr) << SDL_GetError();
    }
    ~StandInWindow() {
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// The screenshot, as 0x00RRGGBB pixel (x, y) of the window.
uint32_t shotAt(const std::vector<uint8_t>& rgb, int w, int x, int y) {
    const size_t i = static_cast<size_t>(y * w + x) * 3;
    return static_cast<uint32_t>(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
}

// While the server reads the last picture the frames after it wait; once it
// is done the newest picture goes up, every rectangle changed since.
TEST(Presenter, AtMostOnePictureOnItsWayAndTheLastIsNeverLost) {
    StandInWindow sdl;
    ASSERT_NE(sdl.window, nullptr);
    SDL_Window* window = sdl.window;
    g_server = {};
    Presenter presenter;
    presenter.setImageMaker(makeStandIn);
    ASSERT_TRUE(presenter.prepare(window));
    ASSERT_TRUE(presenter.sharedImage());
    PageFixture page;  // 32x24: two window pixels a page pixel, no bars
    presenter.show(window, presenter.take(page.frame({}, true)), false);
    ASSERT_EQ(g_server.puts.size(), 1u);
    ASSERT_EQ(g_server.puts[0].size(), 1u);
    EXPECT_EQ(g_server.puts[0][0].to.w, 64);
    EXPECT_EQ(g_server.at(0, 0), 0x0000AAu);
    EXPECT_EQ(presenter.waitingDescriptor(), -1);

    page.pixels[2 * page.w + 3] = 2;
    presenter.show(window, presenter.take(page.frame({3, 2, 3, 2})), false);
    page.pixels[5 * page.w + 10] = 3;
    page.pixels[2 * page.w + 3] = 0;  // drawn over again
    presenter.show(window, presenter.take(page.frame({3, 2, 10, 5})), false);
    EXPECT_EQ(g_server.puts.size(), 1u);
    EXPECT_EQ(presenter.waitingDescriptor(), 99);
    presenter.sendWaiting();  // still reading
    EXPECT_EQ(g_server.puts.size(), 1u);

    g_server.reading = false;
    presenter.sendWaiting();
    ASSERT_EQ(g_server.puts.size(), 2u);
    ASSERT_EQ(g_server.puts[1].size(), 1u);
    const ScreenRect sent = g_server.puts[1][0].to;
    EXPECT_EQ(sent.x, 6);
    EXPECT_EQ(sent.y, 4);
    EXPECT_EQ(sent.w, 16);
    EXPECT_EQ(sent.h, 8);
    EXPECT_EQ(g_server.at(6, 4), 0x000000u);    // the newest, not the one between
    EXPECT_EQ(g_server.at(21, 11), 0xAA5500u);  // page (10, 5)
    EXPECT_EQ(presenter.waitingDescriptor(), -1);
    g_server.reading = false;
    presenter.sendWaiting();
    EXPECT_EQ(g_server.puts.size(), 2u);

    // The screenshot is what the window shows after what waits has gone up.
    page.pixels[0] = 2;
    g_server.reading = true;
    presenter.show(window, presenter.take(page.frame({0, 0, 0, 0})), false);
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    ASSERT_TRUE(presenter.readWindow(window, rgb, w, h));
    ASSERT_EQ(w, 64);
    ASSERT_EQ(h, 48);
    EXPECT_EQ(g_server.at(1, 1), 0xFFFFFFu);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(shotAt(rgb, w, x, y), g_server.at(x, y)) << x << "," << y;
    presenter.release();
}

// An image of ten rows: the whole window goes up in five batches, each after
// the last was read, and so does a change larger than the image (a piece
// packed at its own width, as many rows as the image holds); what
// changes meanwhile is drawn from the newest page, already sent or not.
TEST(Presenter, AnImageSmallerThanTheWindowGoesUpInBatches) {
    StandInWindow sdl;
    ASSERT_NE(sdl.window, nullptr);
    SDL_Window* window = sdl.window;
    g_server = {};
    g_server.mostRows = 10;
    Presenter presenter;
    presenter.setImageMaker(makeStandIn);
    ASSERT_TRUE(presenter.prepare(window));
    PageFixture page;
    const auto drainBatches = [&] {
        size_t batches = 0;
        while (presenter.pictureWaiting()) {
            g_server.reading = false;
            const size_t before = g_server.puts.size();
            presenter.sendWaiting();
            if (g_server.puts.size() == before) break;  // nothing went: a fault, seen below
            ++batches;
        }
        g_server.reading = false;
        return batches;
    };

    presenter.show(window, presenter.take(page.frame({}, true)), false);
    ASSERT_EQ(g_server.puts.size(), 1u);
    ASSERT_EQ(g_server.puts[0].size(), 1u);
    EXPECT_EQ(g_server.puts[0][0].to.y, 0);
    EXPECT_EQ(g_server.puts[0][0].to.h, 10);
    EXPECT_TRUE(presenter.pictureWaiting());
    EXPECT_EQ(presenter.waitingDescriptor(), 99);

    page.pixels[2 * page.w + 3] = 2;  // in the rows already up
    presenter.show(window, presenter.take(page.frame({3, 2, 3, 2})), false);
    page.pixels[20 * page.w + 10] = 3;  // in rows not yet sent
    presenter.show(window, presenter.take(page.frame({10, 20, 10, 20})), false);
    EXPECT_EQ(g_server.puts.size(), 1u);
    EXPECT_EQ(drainBatches(), 4u);  // rows 10-47, the change in the last one's room
    EXPECT_FALSE(presenter.pictureWaiting());
    EXPECT_EQ(g_server.at(6, 4), 0xFFFFFFu);
    EXPECT_EQ(g_server.at(21, 41), 0xAA5500u);
    EXPECT_EQ(g_server.at(63, 47), 0x0000AAu);

    // Half the page changed: 32x48 window pixels, packed at 32 a row, so
    // 20 rows a batch.
    for (int y = 0; y < page.h; ++y)
        for (int x = 0; x < 16; ++x)
            page.pixels[static_cast<size_t>(y * page.w + x)] = static_cast<uint8_t>((x + y) % 4);
    g_server.reading = true;
    presenter.show(window, presenter.take(page.frame({0, 0, 15, 23})), false);
    EXPECT_EQ(drainBatches(), 3u);
    const int rows[3] = {20, 20, 8};
    for (size_t i = 0; i < 3; ++i) {
        const std::vector<ImagePut>& batch = g_server.puts[g_server.puts.size() - 3 + i];
        ASSERT_EQ(batch.size(), 1u);
        EXPECT_EQ(batch[0].to, (ScreenRect{0, 20 * static_cast<int>(i), 32, rows[i]}));
    }

    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    ASSERT_TRUE(presenter.readWindow(window, rgb, w, h));
    ASSERT_EQ(w, 64);
    EXPECT_EQ(shotAt(rgb, w, 2, 0), 0x0000AAu);    // page (1, 0): 1
    EXPECT_EQ(shotAt(rgb, w, 26, 47), 0x000000u);  // page (13, 23): 0
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(shotAt(rgb, w, x, y), g_server.at(x, y)) << x << "," << y;
    presenter.release();
}

// A page shown larger than it is goes to a server that scales it as
// itself: the image is the page's size, a change sends only its page
// pixels, and the window (bars included) shows what the scaler would
// draw. 32x20 at 4:3 is 2.4 window rows a page row; the 80x48 window has
// bars left and right. Filling the height keeps the scaling ours.
TEST(Presenter, APageShownLargerIsScaledByTheServerFromItsOwnPixels) {
    StandInWindow sdl;
    ASSERT_NE(sdl.window, nullptr);
    SDL_Window* window = sdl.window;
    SDL_SetWindowSize(window, 80, 48);
    g_server = {};
    g_server.scales = true;
    g_server.windowW = 80;
    g_server.windowH = 48;
    Presenter presenter;
    presenter.setImageMaker(makeStandIn);
    ASSERT_TRUE(presenter.prepare(window));
    PageFixture page(32, 20);
    for (int y = 0; y < page.h; ++y)
        for (int x = 0; x < page.w; ++x)
            page.pixels[static_cast<size_t>(y * page.w + x)] = static_cast<uint8_t>((x + 2 * y) % 4);
    const auto shownAsDrawn = [&] {
        std::vector<uint8_t> rgb;
        int w = 0, h = 0;
        ASSERT_TRUE(presenter.readWindow(window, rgb, w, h));
        ASSERT_EQ(w, 80);
        ASSERT_EQ(h, 48);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) ASSERT_EQ(shotAt(rgb, w, x, y), g_server.at(x, y)) << x << "," << y;
    };

    presenter.show(window, presenter.take(page.frame({}, true)), false);
    EXPECT_EQ(g_server.w, 32);
    EXPECT_EQ(g_server.imageH, 20);
    ASSERT_EQ(g_server.pages.size(), 1u);
    EXPECT_EQ(g_server.view, (ScreenRect{8, 0, 64, 48}));
    EXPECT_EQ(g_server.at(0, 0), 0u);  // a bar
    EXPECT_EQ(g_server.at(79, 47), 0u);
    g_server.reading = false;
    shownAsDrawn();

    // One page pixel: only it is sent, and the window rows showing it.
    page.pixels[7 * page.w + 5] = 2;
    presenter.show(window, presenter.take(page.frame({5, 7, 5, 7})), false);
    ASSERT_EQ(g_server.pages.size(), 2u);
    ASSERT_EQ(g_server.pages[1].size(), 1u);
    EXPECT_EQ(g_server.pages[1][0], (ScreenRect{5, 7, 1, 1}));
    EXPECT_EQ(g_server.at(8 + 10, 17), 0xFFFFFFu);  // window row 17 shows page row 7
    g_server.reading = false;
    shownAsDrawn();

    // Two changes while the server reads: both wait, and go together.
    g_server.reading = true;
    page.pixels[0] = 3;
    presenter.show(window, presenter.take(page.frame({0, 0, 0, 0})), false);
    page.pixels[19 * page.w + 31] = 2;
    presenter.show(window, presenter.take(page.frame({31, 19, 31, 19})), false);
    EXPECT_EQ(g_server.pages.size(), 2u);
    g_server.reading = false;
    presenter.sendWaiting();
    ASSERT_EQ(g_server.pages.size(), 3u);
    EXPECT_EQ(g_server.pages[2].size(), 2u);
    g_server.reading = false;
    shownAsDrawn();

    // Filling the height (smooth between the steps): the window image again.
    presenter.setFilling(true);
    presenter.show(window, presenter.take(page.frame({0, 0, 0, 0})), false);
    EXPECT_EQ(g_server.w, 80);
    EXPECT_EQ(g_server.imageH, 48);
    presenter.release();
}

std::vector<float> renderMs(ToneGenerator& g, int ms, int rate) {
    std::vector<float> out(static_cast<size_t>(rate * ms / 1000));
    g.render(out.data(), out.size());
    return out;
}

float largestStep(const std::vector<float>& s, size_t from, size_t to) {
    float m = 0;
    for (size_t i = std::max<size_t>(from, 1); i < to && i < s.size(); ++i) m = std::max(m, std::fabs(s[i] - s[i - 1]));
    return m;
}

TEST(ToneGenerator, PlaysASquareWaveOfThePitch) {
    const int rate = 48000;
    ToneGenerator g(rate);
    EXPECT_TRUE(g.silent());
    g.setFrequency(1000);
    const std::vector<float> s = renderMs(g, 100, rate);
    int edges = 0;
    for (size_t i = 1; i < s.size(); ++i)
        if ((s[i] > 0) != (s[i - 1] > 0)) ++edges;
    EXPECT_NEAR(edges, 200, 2);  // two edges per period
    // After the fade-in the wave sits at full amplitude.
    EXPECT_FLOAT_EQ(std::fabs(s[s.size() - 1]), ToneGenerator::kAmplitude);
    EXPECT_FALSE(g.silent());
}

TEST(ToneGenerator, StartAndStopFadeInsteadOfClicking) {
    const int rate = 48000;
    ToneGenerator g(rate);
    g.setFrequency(440);
    const std::vector<float> start = renderMs(g, 10, rate);
    // The wave jumps only at its own edges (every 54 samples at 440 Hz);
    // up to the first one the fade rises gently from nothing.
    EXPECT_LT(std::fabs(start[0]), ToneGenerator::kAmplitude * 0.05f);
    EXPECT_LT(largestStep(start, 0, 54), ToneGenerator::kAmplitude * 0.05f);
    g.setFrequency(0);
    const std::vector<float> stop = renderMs(g, 10, rate);
    EXPECT_LT(std::fabs(stop[0] - start.back()), ToneGenerator::kAmplitude * 0.05f);
    for (size_t i = rate * 4 / 1000; i < stop.size(); ++i) ASSERT_EQ(stop[i], 0.0f) << i;
    EXPECT_TRUE(g.silent());
}

TEST(ToneGenerator, PitchChangesWaitForAnEdge) {
    const int rate = 48000;
    ToneGenerator g(rate);
    g.setFrequency(1000);  // 24 samples per half period
    std::vector<float> s = renderMs(g, 20, rate);
    g.setFrequency(400);  // 60 samples per half period
    const std::vector<float> t = renderMs(g, 20, rate);
    s.insert(s.end(), t.begin(), t.end());
    // No half period may be shorter than the shorter of the two pitches'.
    size_t runStart = 0;
    std::vector<size_t> runs;
    for (size_t i = 1; i < s.size(); ++i) {
        if ((s[i] > 0) != (s[i - 1] > 0)) {
            runs.push_back(i - runStart);
            runStart = i;
        }
    }
    ASSERT_GT(runs.size(), 4u);
    for (size_t i = 1; i < runs.size(); ++i) EXPECT_GE(runs[i], 23u) << "run " << i;
    EXPECT_GE(runs.back(), 59u);
}

TEST(ToneGenerator, PitchesAboveHalfTheSampleRateAreSilent) {
    ToneGenerator g(8000);
    g.setFrequency(4000);
    EXPECT_EQ(g.frequency(), 0u);
    g.setFrequency(1193180);
    EXPECT_EQ(g.frequency(), 0u);
    const std::vector<float> s = renderMs(g, 10, 8000);
    for (float v : s) ASSERT_EQ(v, 0.0f);
}

// On a machine with no sound card the first tone finds no device through
// ALSA; ALSA's own error lines must not reach the program's terminal.
TEST(SdlAudio, WithoutASoundCardAlsaPrintsNothing) {
    // ALSA counts a card for every control device.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error))
        if (entry.path().filename().string().rfind("controlC", 0) == 0)
            GTEST_SKIP() << "this machine has a sound card: ALSA has nothing to complain of";
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    const std::string savedDriver = saved != nullptr ? saved : "";
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    std::FILE* caught = std::tmpfile();
    ASSERT_NE(caught, nullptr);
    std::fflush(stderr);
    const int terminal = ::dup(2);
    ::dup2(::fileno(caught), 2);
    std::string driver;
    bool playing = true;
    {
        SdlAudio audio;
        audio.setTone(440);
        if (const char* d = SDL_GetCurrentAudioDriver()) driver = d;
        playing = audio.running();
        audio.close();
    }
    std::fflush(stderr);
    ::dup2(terminal, 2);
    ::close(terminal);
    if (saved != nullptr)
        ::setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
    std::string printed;
    std::rewind(caught);
    for (int c; (c = std::fgetc(caught)) != EOF;) printed += static_cast<char>(c);
    std::fclose(caught);
    if (driver != "alsa") GTEST_SKIP() << "SDL has no ALSA here (" << driver << ")";
    EXPECT_FALSE(playing);
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
}

SDL_Event keyEvent(bool down, SDL_Scancode code, SDL_Keycode sym, uint16_t mods = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mods;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event textEvent(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
    return e;
}

SDL_Event motionEvent(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event buttonEvent(bool down, uint8_t button, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

struct Translated {
    std::vector<HostEvent> events;
    int toggles = 0;
    int screenshots = 0;
    int redraws = 0;
};

// One batch through a translator; window points map to page pixels at half size.
Translated translateBatch(const std::vector<SDL_Event>& batch, bool keysByPosition = false) {
    EventTranslator t(keysByPosition);
    Translated r;
    const PointerMap half = [](int wx, int wy, int& px, int& py) {
        px = wx / 2;
        py = wy / 2;
    };
    t.beginBatch();
    uint64_t time = 100;
    for (const SDL_Event& e : batch) {
        HostRequests requests;
        t.translate(e, time++, half, r.events, requests);
        r.toggles += requests.toggleFullscreen ? 1 : 0;
        r.screenshots += requests.screenshot ? 1 : 0;
        r.redraws += requests.redraw ? 1 : 0;
    }
    return r;
}

TEST(EventTranslator, TheHostsOwnKeysAreAskedForAndNeverDelivered) {
    const Translated r = translateBatch({
        keyEvent(true, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT),
        keyEvent(true, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT),
        keyEvent(true, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, true),  // held: no second toggle
        keyEvent(false, SDL_SCANCODE_LALT, SDLK_LALT),
        keyEvent(false, SDL_SCANCODE_RETURN, SDLK_RETURN),  // the release of the taken Enter
        keyEvent(true, SDL_SCANCODE_F12, SDLK_F12), keyEvent(false, SDL_SCANCODE_F12, SDLK_F12),
        keyEvent(true, SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN),
        keyEvent(true, SDL_SCANCODE_RETURN, SDLK_RETURN),  // a plain Enter is the program's
    });
    EXPECT_EQ(r.toggles, 1);
    EXPECT_EQ(r.screenshots, 2);
    ASSERT_EQ(r.events.size(), 3U);
    EXPECT_EQ(r.events[0].type, HostEventType::keyDown);
    EXPECT_EQ(r.events[0].scan, 0x38);
    EXPECT_EQ(r.events[1].type, HostEventType::keyUp);
    EXPECT_EQ(r.events[1].scan, 0x38);
    EXPECT_EQ(r.events[2].type, HostEventType::keyDown);
    EXPECT_EQ(r.events[2].scan, 0x1C);
    EXPECT_EQ(r.events[2].timeUs, 108U);
}

TEST(EventTranslator, TypedTextBelongsToThePressBeforeItButNotToAChord) {
    const Translated r = translateBatch({
        keyEvent(true, SDL_SCANCODE_Q, SDLK_a),  // an AZERTY A
        textEvent("\xC3\xA9"),                   // typed é
        keyEvent(true, SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL),
        textEvent("c"),  // not Ctrl+C's character
        keyEvent(false, SDL_SCANCODE_C, SDLK_c),
    });
    ASSERT_EQ(r.events.size(), 3U);
    EXPECT_EQ(r.events[0].scan, 0x1E);  // reported as the key with the A on a US board
    EXPECT_EQ(r.events[0].text, 0x82);  // é in code page 437
    EXPECT_EQ(r.events[1].scan, 0x2E);
    EXPECT_EQ(r.events[1].text, 0);
    EXPECT_EQ(r.events[2].text, 0);
    // By position the same key stays the Q.
    EXPECT_EQ(translateBatch({keyEvent(true, SDL_SCANCODE_Q, SDLK_a)}, true).events.at(0).scan, 0x10);
}

// A character the layout lacks is sent on a spare key SDL reports no press
// for (as xdotool types "Zo\u00EB"): its text follows the last release.
TEST(EventTranslator, TextNoKeyTypedBecomesAPressOfScanCodeZero) {
    const Translated r = translateBatch({
        keyEvent(true, SDL_SCANCODE_O, SDLK_o), textEvent("o"), keyEvent(false, SDL_SCANCODE_O, SDLK_o),
        textEvent("\xC3\xAB"),                          // ë
        textEvent("\xE2\x82\xAC"),                      // € is not in code page 437
        textEvent("\xC3\xBC\xC3\x9F"),                  // üß in one piece
        keyEvent(true, SDL_SCANCODE_APOSTROPHE, 0xE4),  // a German layout's own ä
        textEvent("\xC3\xA4"), keyEvent(false, SDL_SCANCODE_APOSTROPHE, 0xE4),
        keyEvent(true, SDL_SCANCODE_F13, SDLK_F13),  // a key the PC lacked
        textEvent("\xC3\xA9"),                       // é
        keyEvent(true, SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL),
        textEvent("\xC3\xAB"),  // with Ctrl held: a chord, no character
        keyEvent(false, SDL_SCANCODE_LCTRL, SDLK_LCTRL), keyEvent(true, SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, KMOD_RSHIFT),
        textEvent("\xC3\x9C"),  // Ü
    });
    struct Expected {
        HostEventType type;
        uint8_t scan;
        uint8_t text;
        uint16_t mods;
    };
    const Expected expected[] = {
        {HostEventType::keyDown, 0x18, 'o', 0},
        {HostEventType::keyUp, 0x18, 0, 0},
        {HostEventType::keyDown, 0, 0x89, 0},
        {HostEventType::keyDown, 0, 0x81, 0},
        {HostEventType::keyDown, 0, 0xE1, 0},
        {HostEventType::keyDown, 0x28, 0x84, 0},
        {HostEventType::keyUp, 0x28, 0, 0},
        {HostEventType::keyDown, 0, 0x82, 0},
        {HostEventType::keyDown, 0x1D, 0, modLeftCtrl},
        {HostEventType::keyUp, 0x1D, 0, 0},
        {HostEventType::keyDown, 0x36, 0, modRightShift},
        {HostEventType::keyDown, 0, 0x9A, modRightShift},
    };
    ASSERT_EQ(r.events.size(), std::size(expected));
    for (size_t i = 0; i < r.events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.events[i].type, expected[i].type);
        EXPECT_EQ(r.events[i].scan, expected[i].scan);
        EXPECT_EQ(r.events[i].text, expected[i].text);
        EXPECT_EQ(r.events[i].mods, expected[i].mods);
    }
}

TEST(EventTranslator, ARunOfMovesBecomesItsLastButPressesAreKept) {
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    const Translated r = translateBatch({
        motionEvent(10, 10),
        motionEvent(20, 30),
        motionEvent(40, 50),
        buttonEvent(true, SDL_BUTTON_LEFT, 40, 50),
        motionEvent(60, 70),
        buttonEvent(false, SDL_BUTTON_LEFT, 62, 70),
        buttonEvent(true, SDL_BUTTON_X1, 62, 70),  // no PC mouse had it
        exposed,
        close,
    });
    EXPECT_EQ(r.redraws, 1);
    ASSERT_EQ(r.events.size(), 5U);
    EXPECT_EQ(r.events[0].type, HostEventType::mouseMove);
    EXPECT_EQ(r.events[0].x, 20);
    EXPECT_EQ(r.events[0].y, 25);
    EXPECT_EQ(r.events[0].timeUs, 102U);
    EXPECT_EQ(r.events[1].type, HostEventType::mouseDown);
    EXPECT_EQ(r.events[1].button, 0);
    EXPECT_EQ(r.events[2].type, HostEventType::mouseMove);
    EXPECT_EQ(r.events[2].x, 30);
    EXPECT_EQ(r.events[3].type, HostEventType::mouseUp);
    EXPECT_EQ(r.events[3].x, 31);
    EXPECT_EQ(r.events[4].type, HostEventType::close);
}

// --fill holds in full screen however it was reached: from a window by
// Alt+Enter it fills, and back in the window it no longer does.
TEST(HostWindow, FillingFollowsAltEnterBothWays) {
    // The window wants a display named, or a driver asked for by name.
    ASSERT_EQ(setenv("SDL_VIDEODRIVER", "offscreen", 1), 0);
    for (const int startFull : {0, 1}) {
        WindowSetup setup;
        setup.options.fill = true;
        setup.options.fullscreen = startFull;
        HostWindow w(setup, "fill");
        ASSERT_TRUE(w.open(320, 240)) << w.error();
        EXPECT_EQ(w.filling(), startFull == 1);
        w.toggleFullscreen(320, 240);
        EXPECT_EQ(w.filling(), startFull == 0) << startFull;
        w.toggleFullscreen(320, 240);
        EXPECT_EQ(w.filling(), startFull == 1) << startFull;
    }
    unsetenv("SDL_VIDEODRIVER");
}

TEST(SdlHost, WithoutForeignWindowsAdoptsNoWindowAndStartsNoVideo) {
    WindowSetup setup;
    setup.title = "plain";
    SdlHost h(setup);
    EXPECT_FALSE(h.adoptWindow(0));
    EXPECT_FALSE(h.adoptWindow(0x400001));
    EXPECT_EQ(h.displayError(), "this program draws only into its own window");
    EXPECT_FALSE(h.windowOpen());
    EXPECT_FALSE(h.windowAdopted());
}

}  // namespace
