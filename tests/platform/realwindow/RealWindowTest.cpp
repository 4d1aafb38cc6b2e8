// The demo in a real window on a virtual X server: what it draws reaches
// the screen scaled and letterboxed, the pointer follows the mouse and
// leaves no trail, typed keys reach the program, the mode switch keeps
// the picture's shape, and Esc ends it with exit code 0.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "examples/platformdemo/DemoScreens.h"
#include "platform/host/sdl/Letterbox.h"
#include "tests/platform/realwindow/ChildProcess.h"
#include "tests/platform/realwindow/VirtualDisplay.h"

namespace {

using realwindow::ChildProcess;
using realwindow::Picture;
using realwindow::findOnPath;
using realwindow::runProgram;

std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v != nullptr && v[0] != '\0' ? v : fallback;
}

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "import"}) {
            if (findOnPath(tool).empty()) GTEST_SKIP() << tool << " is not installed; the real-window test needs Xvfb, xdotool and ImageMagick";
        }
        demo_ = envOr("PROJECT_BINARY_DIR", ".") + "/bin/platformdemo";
        if (::access(demo_.c_str(), X_OK) != 0) GTEST_SKIP() << "the demo is not built: " << demo_;
        char dir[] = "/tmp/realwindow-XXXXXX";
        ASSERT_NE(::mkdtemp(dir), nullptr);
        workDir_ = dir;
        ASSERT_TRUE(display_.start(workDir_, "1600x1200x24"));
    }

    void TearDown() override {
        demo.kill();
        display_.stop();
        if (!workDir_.empty()) runProgram({"rm", "-rf", workDir_}, {}, 5000);
    }

    std::vector<std::string> xEnv() const { return display_.env(); }

    bool startDemo() {
        std::vector<std::string> env = xEnv();
        env.push_back("XDG_PICTURES_DIR");
        env.push_back("LSAN_OPTIONS=suppressions=" + envOr("PROJECT_SOURCE_DIR", ".") + "/tests/platform/realwindow/lsan.supp");
        if (!demo.start({demo_}, env, workDir_ + "/demo.log", workDir_)) return false;
        std::string out;
        if (runProgram({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^platformdemo$"}, xEnv(), 10000, &out) != 0)
            return false;
        std::stringstream lines(out);
        std::string line;
        while (std::getline(lines, line)) {
            if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) window_ = line;
        }
        return !window_.empty();
    }

    bool xdotool(std::vector<std::string> args) {
        args.insert(args.begin(), "xdotool");
        return runProgram(args, xEnv(), 5000) == 0;
    }

    bool capture(Picture& picture) { return display_.capture(window_, picture); }
    bool waitFor(Picture& picture, const std::function<bool(const Picture&)>& ok) {
        return display_.waitFor(window_, picture, ok);
    }

    // Where a page pixel's centre lands in the window.
    static void toWindow(const Picture& p, int pageW, int pageH, int px, int py, int& wx, int& wy) {
        int lw = 0, lh = 0;
        host::sdl::logicalSize(pageW, pageH, 4, 3, lw, lh);
        const host::sdl::ScreenRect v = host::sdl::letterbox(p.width, p.height, lw, lh);
        wx = v.x + static_cast<int>((2LL * px + 1) * v.w / (2LL * pageW));
        wy = v.y + static_cast<int>((2LL * py + 1) * v.h / (2LL * pageH));
    }
    static uint32_t pagePixel(const Picture& p, int pageW, int pageH, int px, int py) {
        int wx = 0, wy = 0;
        toWindow(p, pageW, pageH, px, py, wx, wy);
        return p.at(wx, wy);
    }
    static bool patchShown(const Picture& p, int pageW, int pageH, const demo::Patch& patch) {
        return pagePixel(p, pageW, pageH, patch.x1, patch.y1) == patch.rgb &&
               pagePixel(p, pageW, pageH, patch.x2, patch.y2) == patch.rgb &&
               pagePixel(p, pageW, pageH, patch.x1 - 1, patch.y1 - 1) != patch.rgb;
    }

    ChildProcess demo;
    std::string workDir_;
    std::string window_;

private:
    realwindow::VirtualDisplay display_;
    std::string demo_;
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
    ASSERT_TRUE(waitFor(shot, [](const Picture& p) { return p.width == 1400 && patchShown(p, 640, 480, demo::hiresPatch); }))
        << "the picture did not follow the new window size";
    EXPECT_EQ(shot.at(30, 500), 0x000000u);
    EXPECT_EQ(shot.at(1226 + 60, 82 + 20), 0xFFFF55u);

    // F2: the 256-colour mode, 320x200 shown at 4:3 in the same window.
    ASSERT_TRUE(xdotool({"key", "--window", window_, "F2"}));
    ASSERT_TRUE(waitFor(shot, [](const Picture& p) { return patchShown(p, 320, 200, demo::colourPatch); }))
        << "the 256-colour screen never showed its patch";
    // 320x240 at four steps is 1280x960: the page's last row ends at the
    // bottom of the picture, 20 pixels above the window's edge.
    EXPECT_NE(shot.at(700, 979), 0x000000u);   // the log's blue
    EXPECT_EQ(shot.at(700, 980), 0x000000u);

    // The window may be gone before xdotool has sent the key's release,
    // which it reports as a failure; the exit code tells what counts.
    xdotool({"key", "--window", window_, "Escape"});
    const int code = demo.wait(10000);
    std::ifstream log(workDir_ + "/demo.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_EQ(code, 0) << text.str();
}

TEST(RealWindowNoDisplay, DemoSaysSoAndEndsWithoutAWindow) {
    const std::string demo = envOr("PROJECT_BINARY_DIR", ".") + "/bin/platformdemo";
    if (::access(demo.c_str(), X_OK) != 0) GTEST_SKIP() << "the demo is not built: " << demo;
    std::string out;
    const int code = runProgram({demo}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, 10000, &out);
    EXPECT_EQ(code, 1) << out;
    EXPECT_NE(out.find("no display"), std::string::npos) << out;
}

}  // namespace
