// The SDL host as the screen saver uses it, on a virtual 1920x1080 X
// server: a page of the desktop's size full screen, pixel for pixel; the
// same inside a window another program owns (one the test makes, and the
// root window), following that window's size and never changing it; the
// end by SIGTERM, as screen-saver frameworks stop their hacks, and by the
// owner destroying the window. Frames go through the image shared with the
// X server; SDL's window surface, where that cannot be used, shows the same.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/realwindow/SaverPattern.h"
#include "tests/support/WindowFixture.h"

// Last: its macros (None, Bool, Status...) would clash with the headers above.
#include <X11/Xlib.h>

namespace {

using realwindow::Picture;
using realwindow::SaverPattern;

// The pixels of `shot` that do not show `page` at `scale` window pixels per
// page pixel from the top-left corner; `first` describes the first of them.
long mismatches(const Picture& shot, const SaverPattern& page, int scale, std::string& first) {
    if (shot.width != page.width * scale || shot.height != page.height * scale) {
        first = "the picture is " + std::to_string(shot.width) + "x" + std::to_string(shot.height);
        return -1;
    }
    long wrong = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const uint32_t want = page.rgb(x / scale, y / scale);
            if (shot.at(x, y) == want) continue;
            if (wrong++ == 0) {
                std::ostringstream s;
                s << "at (" << x << ", " << y << ") " << std::hex << shot.at(x, y) << " instead of " << want;
                first = s.str();
            }
        }
    }
    return wrong;
}

class SaverWindow : public realwindow::WindowFixture {
protected:
    void SetUp() override {
        prepare({{"Xvfb", "xdotool", "xprop", "import"},
                 "the saver-window test needs Xvfb, xdotool, xprop and ImageMagick",
                 "tests/saver_window_probe",
                 "the probe",
                 "saverwindow",
                 "1920x1080x24"});
    }

    void TearDown() override {
        program.kill();
        if (x_ != nullptr) XCloseDisplay(x_);
        WindowFixture::TearDown();
    }

    bool startProbe(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
        return startProgram(args, env, "probe.log");
    }

    bool waitForLog(const std::string& line, int timeoutMs = 10000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < until) {
            if (log().find(line + "\n") != std::string::npos) return true;
            if (!program.running()) return log().find(line + "\n") != std::string::npos;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // Waits until `window` shows the probe's page with its squares.
    void expectPageShown(const std::string& window, SaverPattern& page, int scale) {
        page.drawSquares();
        Picture shot;
        std::string first;
        const bool shown =
            display.waitFor(window, shot, [&](const Picture& p) { return mismatches(p, page, scale, first) == 0; });
        EXPECT_TRUE(shown) << mismatches(shot, page, scale, first) << " pixels wrong, the first " << first;
    }

    // SIGTERM, as screen-saver frameworks end their hacks: a quit the probe
    // hears while it waits, and a clean exit.
    void expectEndOnSigterm() {
        ASSERT_TRUE(waitForLog("squares shown")) << log();
        ASSERT_EQ(::kill(program.pid(), SIGTERM), 0);
        EXPECT_EQ(program.wait(5000), 0) << log();
        EXPECT_NE(log().find("quit\n"), std::string::npos) << log();
    }

    Display* x() {
        if (x_ == nullptr) x_ = XOpenDisplay(display.name().c_str());
        return x_;
    }

private:
    Display* x_ = nullptr;
};

TEST_F(SaverWindow, FullScreenShowsThePageAtDesktopSizePixelForPixel) {
    ASSERT_TRUE(startProbe({"--fullscreen"}));
    ASSERT_TRUE(waitForLog("size 1920 1080")) << log();
    ASSERT_TRUE(waitForLog("shared image")) << log();
    SaverPattern page(1920, 1080);
    expectPageShown("root", page, 1);

    // Borderless at the desktop's corner and size, asked to stay above the
    // others. (Without a window manager nobody keeps a full-screen state
    // property; the picture above shows the window covers the screen.)
    const std::string window = findWindow("saverprobe");
    ASSERT_FALSE(window.empty());
    ASSERT_NE(x(), nullptr);
    XWindowAttributes a{};
    ASSERT_NE(XGetWindowAttributes(x(), std::stoul(window), &a), 0);
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.y, 0);
    EXPECT_EQ(a.width, 1920);
    EXPECT_EQ(a.height, 1080);
    EXPECT_EQ(a.border_width, 0);
    std::string state;
    ASSERT_EQ(realwindow::runProgram({"xprop", "-id", window, "_NET_WM_STATE"}, display.env(), 5000, &state), 0);
    EXPECT_NE(state.find("_NET_WM_STATE_ABOVE"), std::string::npos) << state;

    expectEndOnSigterm();
}

TEST_F(SaverWindow, SdlsWindowSurfaceWhenAskedShowsTheSamePicture) {
    ASSERT_TRUE(startProbe({"--fullscreen"}, {"SAVANNA_PRESENT=sdl"}));
    ASSERT_TRUE(waitForLog("SDL surface")) << log();
    SaverPattern page(1920, 1080);
    expectPageShown("root", page, 1);
    expectEndOnSigterm();
}

TEST_F(SaverWindow, TheRootWindowIsWindowZero) {
    ASSERT_TRUE(startProbe({"--adopt", "0"}));
    ASSERT_TRUE(waitForLog("size 1920 1080")) << log();
    SaverPattern page(1920, 1080);
    expectPageShown("root", page, 1);
    expectEndOnSigterm();
}

TEST_F(SaverWindow, AnAdoptedWindowIsFollowedNeverChangedAndItsEndEndsTheProgram) {
    ASSERT_NE(x(), nullptr);
    const Window owned = XCreateSimpleWindow(x(), DefaultRootWindow(x()), 50, 40, 400, 300, 0, 0, 0xFFFFFF);
    XMapWindow(x(), owned);
    XSync(x(), False);
    const std::string id = std::to_string(owned);

    ASSERT_TRUE(startProbe({"--adopt", id}));
    ASSERT_TRUE(waitForLog("size 400 300")) << log();
    SaverPattern page(400, 300);
    expectPageShown(id, page, 1);
    ASSERT_TRUE(waitForLog("squares shown")) << log();

    // The owner makes it twice as big: the page follows at two steps.
    XResizeWindow(x(), owned, 800, 600);
    XSync(x(), False);
    expectPageShown(id, page, 2);
    XWindowAttributes a{};
    ASSERT_NE(XGetWindowAttributes(x(), owned, &a), 0);
    EXPECT_EQ(a.width, 800);
    EXPECT_EQ(a.height, 600);
    EXPECT_EQ(a.map_state, IsViewable);

    // The owner destroys it: the program hears a quit, not an X error.
    XDestroyWindow(x(), owned);
    XSync(x(), False);
    EXPECT_EQ(program.wait(5000), 0) << log();
    EXPECT_NE(log().find("quit\n"), std::string::npos) << log();
}

TEST_F(SaverWindow, AWindowThatDoesNotExistIsRefused) {
    ASSERT_TRUE(startProbe({"--adopt", "0x3fffff1"}));
    EXPECT_EQ(program.wait(10000), 3) << log();
    EXPECT_NE(log().find("no window"), std::string::npos) << log();
}

}  // namespace
