// The demo in a real window on a virtual X server: what it draws reaches
// the screen scaled and letterboxed, the pointer follows the mouse and
// leaves no trail, typed keys reach the program, the mode switch keeps
// the picture's shape, and Esc ends it with exit code 0.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "examples/platformdemo/DemoScreens.h"
#include "tests/support/PageInWindow.h"
#include "tests/support/WindowFixture.h"

namespace {

using realwindow::envOr;
using realwindow::PageInWindow;
using realwindow::Picture;
using realwindow::runProgram;

class RealWindow : public realwindow::WindowFixture {
protected:
    void SetUp() override {
        prepare({{"Xvfb", "xdotool", "import"},
                 "the real-window test needs Xvfb, xdotool and ImageMagick",
                 "bin/platformdemo",
                 "the demo",
                 "realwindow",
                 "1600x1200x24"});
    }

    bool startDemo() {
        if (!startProgram({}, {"XDG_PICTURES_DIR"}, "demo.log")) return false;
        window_ = findWindow("platformdemo");
        return !window_.empty();
    }

    bool capture(Picture& picture) { return display.capture(window_, picture); }
    bool waitFor(Picture& picture, const std::function<bool(const Picture&)>& ok) {
        return display.waitFor(window_, picture, ok);
    }

    // Where a page pixel's centre lands in the window.
    static void toWindow(const Picture& p, int pageW, int pageH, int px, int py, int& wx, int& wy) {
        PageInWindow{pageW, pageH, p.width, p.height}.toWindow(px, py, wx, wy);
    }
    static uint32_t pagePixel(const Picture& p, int pageW, int pageH, int px, int py) {
        return PageInWindow{pageW, pageH, p.width, p.height}.at(p, px, py);
    }
    static bool patchShown(const Picture& p, int pageW, int pageH, const demo::Patch& patch) {
        return pagePixel(p, pageW, pageH, patch.x1, patch.y1) == patch.rgb &&
               pagePixel(p, pageW, pageH, patch.x2, patch.y2) == patch.rgb &&
               pagePixel(p, pageW, pageH, patch.x1 - 1, patch.y1 - 1) != patch.rgb;
    }

    std::string window_;
};

TEST_F(RealWindow, DemoDrawsTakesInputAndEndsCleanly) {
    ASSERT_TRUE(startDemo()) << "the demo's window did not appear";
    Picture shot;
    ASSERT_TRUE(waitFor(shot, [](const Picture& p) { return patchShown(p, 640, 480, demo::hiresPatch); }))
        << "the yellow patch never showed";
    // 640x480 opens at two window pixels per page pixel, no bars.
    EXPECT_EQ(shot.width, 1280);
    EXPECT_EQ(shot.height, 960);
    EXPECT_EQ(shot.at(1226, 82), 0xFFFF55u);
    EXPECT_EQ(shot.at(1227, 83), 0xFFFF55u);

    // The pointer: in a black gap of the page, with its hot spot (2, 1) on
    // the mouse. Its second row's third pixel and its sixth row's third to
    // seventh pixels are white, the outline around them black.
    int wx = 0, wy = 0;
    toWindow(shot, 640, 480, 268, 200, wx, wy);
    ASSERT_EQ(pagePixel(shot, 640, 480, 268, 200), 0x000000u);
    ASSERT_TRUE(xdotool({"mousemove", "--window", window_, std::to_string(wx), std::to_string(wy)}));
    ASSERT_TRUE(waitFor(shot, [](const Picture& p) { return pagePixel(p, 640, 480, 268, 200) == 0xFFFFFF; }))
        << "the pointer did not arrive under the mouse";
    for (int x = 268; x <= 272; ++x) EXPECT_EQ(pagePixel(shot, 640, 480, x, 204), 0xFFFFFFu) << x;
    EXPECT_EQ(pagePixel(shot, 640, 480, 273, 204), 0x000000u);
    EXPECT_EQ(pagePixel(shot, 640, 480, 267, 200), 0x000000u);
    // Moved on, it leaves the gap as black as it was.
    toWindow(shot, 640, 480, 100, 450, wx, wy);
    ASSERT_TRUE(xdotool({"mousemove", "--window", window_, std::to_string(wx), std::to_string(wy)}));
    ASSERT_TRUE(waitFor(shot, [](const Picture& p) { return pagePixel(p, 640, 480, 268, 200) == 0x000000; }));
    EXPECT_EQ(pagePixel(shot, 640, 480, 270, 204), 0x000000u);

    // A typed key's word appears in the log (rows 386 on); nothing above
    // the log changes.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Picture before;
    ASSERT_TRUE(capture(before));
    ASSERT_TRUE(xdotool({"key", "--window", window_, "a"}));
    int logTop = 0, x0 = 0;
    toWindow(before, 640, 480, 0, 386, x0, logTop);
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) { return !p.sameRows(before, logTop, p.height - 1); }))
        << "typing a key changed nothing in the log";
    EXPECT_TRUE(shot.sameRows(before, 0, logTop - 30));

    // A bigger window keeps whole steps and puts black bars around them.
    ASSERT_TRUE(xdotool({"windowsize", window_, "1400", "1000"}));
    ASSERT_TRUE(waitFor(shot, [](const Picture& p) {
        return p.width == 1400 && patchShown(p, 640, 480, demo::hiresPatch);
    })) << "the picture did not follow the new window size";
    EXPECT_EQ(shot.at(30, 500), 0x000000u);
    EXPECT_EQ(shot.at(1226 + 60, 82 + 20), 0xFFFF55u);

    // F2: the 256-colour mode, 320x200 shown at 4:3 in the same window.
    ASSERT_TRUE(xdotool({"key", "--window", window_, "F2"}));
    ASSERT_TRUE(waitFor(shot, [](const Picture& p) { return patchShown(p, 320, 200, demo::colourPatch); }))
        << "the 256-colour screen never showed its patch";
    // 320x240 at four steps is 1280x960: the page's last row ends at the
    // bottom of the picture, 20 pixels above the window's edge.
    EXPECT_NE(shot.at(700, 979), 0x000000u);  // the log's blue
    EXPECT_EQ(shot.at(700, 980), 0x000000u);

    // The window may be gone before xdotool has sent the key's release,
    // which it reports as a failure; the exit code tells what counts.
    xdotool({"key", "--window", window_, "Escape"});
    const int code = program.wait(10000);
    EXPECT_EQ(code, 0) << log();
}

TEST(RealWindowNoDisplay, DemoSaysSoAndEndsWithoutAWindow) {
    const std::string demo = envOr("PROJECT_BINARY_DIR", ".") + "/bin/platformdemo";
    ASSERT_EQ(::access(demo.c_str(), X_OK), 0) << "the demo is not built: " << demo;
    std::string out;
    const int code = runProgram({demo}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, 10000, &out);
    EXPECT_EQ(code, 1) << out;
    EXPECT_NE(out.find("no display"), std::string::npos) << out;
}

}  // namespace
