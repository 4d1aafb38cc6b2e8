// The built saver on a virtual X server, as a user and as XScreenSaver
// meet it: "/s" covers the screen with waving flags on black and a key
// ends it; "/c" shows the settings dialog, which mouse clicks and keys
// sent by xdotool operate and whose OK stores the three settings; started
// by the framework it draws into the window it is handed until SIGTERM.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "flagora/Flagora.h"
#include "flagora/Settings.h"
#include "platform/Machine.h"
#include "platform/host/headless/HeadlessMachine.h"
#include "platform/video/Video.h"
#include "platform/win/Dialog.h"
#include "platform/win/PasswordStore.h"
#include "platform/win/ScreenSaver.h"
#include "tests/support/WindowFixture.h"

// Last: its macros (None, Bool, Status...) would clash with the headers above.
#include <X11/Xlib.h>

namespace {

using realwindow::ChildProcess;
using realwindow::Picture;
using realwindow::readFile;

// What a capture holds, by the colours of the standard palette the flags
// are drawn in.
struct ColourCount {
    long black = 0;
    long blue = 0;  // the flag's stripes, bright
    long white = 0;
    long red = 0;
    long foreign = 0;  // any colour outside the sixteen
    long pixels = 0;
};

ColourCount countColours(const Picture& p) {
    static constexpr uint32_t palette[16] = {0x000000, 0x000082, 0x008200, 0x008282, 0x820000, 0x820082,
                                             0x828200, 0xC3C3C3, 0x828282, 0x0000FF, 0x00FF00, 0x00FFFF,
                                             0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    ColourCount c;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const uint32_t v = p.at(x, y);
            ++c.pixels;
            if (v == 0x000000)
                ++c.black;
            else if (v == 0x0000FF)
                ++c.blue;
            else if (v == 0xFFFFFF)
                ++c.white;
            else if (v == 0xFF0000)
                ++c.red;
            else if (std::find(std::begin(palette), std::end(palette), v) == std::end(palette))
                ++c.foreign;
        }
    }
    return c;
}

// `flags` whole flags on a black ground and nothing else: each flag shows
// some 350 pixels of each stripe colour; overlaps hide a part of them.
bool showsFlags(const Picture& p, int flags) {
    const ColourCount c = countColours(p);
    const long least = 150L * flags;
    return c.pixels > 0 && c.blue >= least && c.white >= least && c.red >= least && c.foreign == 0 &&
           c.black * 10 >= c.pixels * 8;
}

std::string describe(const Picture& p) {
    const ColourCount c = countColours(p);
    std::ostringstream s;
    s << p.width << "x" << p.height << ": " << c.black << " black, " << c.blue << " blue, " << c.white << " white, "
      << c.red << " red, " << c.foreign << " of other colours";
    return s.str();
}

// With FLAGORA_WINDOW_SHOTS naming a folder, the captures are kept there
// (as PPM) for a person to look at.
void keepShot(const Picture& p, const std::string& name) {
    const char* dir = std::getenv("FLAGORA_WINDOW_SHOTS");
    if (dir == nullptr || dir[0] == '\0') return;
    std::ofstream out(std::string(dir) + "/" + name + ".ppm", std::ios::binary);
    out << "P6\n" << p.width << " " << p.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(p.rgb.data()), static_cast<std::streamsize>(p.rgb.size()));
}

std::string testName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
}

class FlagoraWindow : public realwindow::WindowFixture {
protected:
    void SetUp() override {
        prepare({{"Xvfb", "xdotool", "import"},
                 "the saver's real-window test needs Xvfb, xdotool and ImageMagick",
                 "bin/flagora",
                 "the saver",
                 "flagorawindow",
                 ""});
        ini_ = workDir + "/control.ini";
    }

    void TearDown() override {
        program.kill();
        if (x_ != nullptr) XCloseDisplay(x_);
        WindowFixture::TearDown();
    }

    bool startSaver(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {}) {
        std::vector<std::string> env{"FLAGORA_INI=" + ini_, "XSCREENSAVER_WINDOW"};
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        return startProgram(args, env, "flagora.log");
    }

    // A password in the saver's file, stored as the saver stores it; the
    // file's text after it.
    std::string storePassword(const char* password) {
        setenv("FLAGORA_INI", ini_.c_str(), 1);
        win::scrnsave::setCurrentModule(&flagora::module());
        flagora::loadLibraryTexts(flagora::resources());
        EXPECT_TRUE(win::scrnsave::storePassword(password));
        unsetenv("FLAGORA_INI");
        return readFile(ini_);
    }

    // Keeps capturing until the flags are there (the saver draws in its own time).
    void expectFlags(const std::string& window, int flags) {
        Picture shot;
        const bool shown = display.waitFor(
            window, shot, [&](const Picture& p) { return showsFlags(p, flags); }, 10000);
        EXPECT_TRUE(shown) << describe(shot) << "\n" << log();
        if (shown) last_ = shot;
        keepShot(shot, testName());
    }

    // SIGTERM, as screen-saver frameworks end their hacks: a clean exit.
    void expectEndOnSigterm() {
        ASSERT_TRUE(program.running()) << log();
        ASSERT_EQ(::kill(program.pid(), SIGTERM), 0);
        EXPECT_EQ(program.wait(5000), 0) << log();
    }

    Display* x() {
        if (x_ == nullptr) x_ = XOpenDisplay(display.name().c_str());
        return x_;
    }

    std::string ini_;
    Picture last_;

private:
    Display* x_ = nullptr;
};

TEST_F(FlagoraWindow, RunCoversTheScreenWithFlagsUntilAKey) {
    startDisplay("1024x768x24");
    // Twenty flags at "Fastest".
    std::ofstream(ini_) << "[ScreenSaver.Flagora]\nSpeed=5\nNumImages=7\n";
    ASSERT_TRUE(startSaver({"/s"}));
    const std::string window = findWindow("Flagora");
    ASSERT_FALSE(window.empty()) << log();
    expectFlags("root", 20);
    EXPECT_EQ(last_.width, 1024);
    EXPECT_EQ(last_.height, 768);
    // They move: a later picture differs.
    Picture later;
    EXPECT_TRUE(
        display.waitFor("root", later, [&](const Picture& p) { return showsFlags(p, 20) && p.rgb != last_.rgb; }));
    ASSERT_TRUE(program.running()) << "nothing ends it but input\n" << log();
    ASSERT_TRUE(xdotool({"key", "space"}));
    EXPECT_EQ(program.wait(5000), 0) << log();
}

// Where control `id` of the settings dialog is, in page pixels: the layout
// is the dialog manager's, the same on any host.
win::Rect controlRect(int id) {
    platform::testing::HeadlessMachine machine;
    win::resetWindows();
    win::scrnsave::setCurrentModule(&flagora::module());
    platform::machine().video().setSurfaceMode(640, 480);
    const win::DialogTemplate* t = win::findDialog(flagora::resources(), "2003");
    win::Rect r;
    if (t == nullptr) return r;
    win::Window* d = win::createDialog(*t, nullptr, flagora::SCREENSAVERCONFIGUREDIALOG);
    if (const win::Window* c = d != nullptr ? win::getDlgItem(d, id) : nullptr) r = c->rect;
    win::resetWindows();
    return r;
}

TEST_F(FlagoraWindow, ConfigureDialogDrivenByMouseAndKeysStoresTheSettings) {
    startDisplay("800x600x24");
    const std::string withPassword = storePassword("pw");  // protection needs one
    ASSERT_TRUE(startSaver({"/c"}));
    const std::string window = findWindow("Flagora");
    ASSERT_FALSE(window.empty()) << log();
    std::string geometry;
    ASSERT_TRUE(xdotool({"getwindowgeometry", "--shell", window}, &geometry));
    // The page is shown whole in the window, maybe scaled.
    const int width = std::atoi(geometry.substr(geometry.find("WIDTH=") + 6).c_str());
    ASSERT_GE(width, 640) << geometry;
    const auto click = [&](int id) {
        const win::Rect r = controlRect(id);
        ASSERT_LT(r.left, r.right) << "no control " << id;
        // A little inside the left edge: on the check box's square.
        const int x = (r.left + 6) * width / 640;
        const int y = (r.top + r.bottom) / 2 * width / 640;
        ASSERT_TRUE(xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", "1"}));
    };
    // The dialog is up once the cyan desktop shows around it.
    Picture shot;
    ASSERT_TRUE(display.waitFor(window, shot, [](const Picture& p) { return p.at(2, 2) == 0x008282; })) << log();
    keepShot(shot, testName());

    click(flagora::idProtected);
    // Alt+S goes to the speed list; Up picks "Fast" above "Fastest".
    ASSERT_TRUE(xdotool({"key", "alt+s"}));
    ASSERT_TRUE(xdotool({"key", "Up"}));
    // Give the dialog the keys before OK is clicked.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    click(win::IDOK);
    EXPECT_EQ(program.wait(5000), 0) << log();
    EXPECT_EQ(readFile(ini_),
              withPassword + "\r\n[ScreenSaver.Flagora]\r\nPWProtected=1\r\nSpeed=4\r\nNumImages=3\r\n");
}

// The prompt is up once a caption's dark blue spans most of a row.
bool showsPrompt(const Picture& p) {
    for (int y = 0; y < p.height; ++y) {
        int run = 0;
        for (int xx = 0; xx < p.width; ++xx) {
            run = p.at(xx, y) == 0x000082 ? run + 1 : 0;
            if (run >= 200) return true;
        }
    }
    return false;
}

TEST_F(FlagoraWindow, UnderAWindowManagerAltF4AsksForThePassword) {
    startDisplay("1024x768x24");
    ChildProcess windowManager;
    ASSERT_TRUE(windowManager.start({"openbox"}, display.env(), workDir + "/openbox.log"));
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    storePassword("tulip");
    std::ofstream(ini_, std::ios::app) << "\r\n[ScreenSaver.Flagora]\r\nPWProtected=1\r\n";
    ASSERT_TRUE(xdotool({"mousemove", "123", "234"}));
    ASSERT_TRUE(startSaver({"/s"}));
    const std::string window = findWindow("Flagora");
    ASSERT_FALSE(window.empty()) << log();
    expectFlags("root", 5);
    // openbox takes the chord and asks the window to close: the saver asks.
    ASSERT_TRUE(xdotool({"key", "alt+F4"}));
    Picture shot;
    EXPECT_TRUE(display.waitFor("root", shot, showsPrompt, 5000)) << log();
    keepShot(shot, testName());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(program.running()) << "a close request ended a protected saver\n" << log();
    // Again while the prompt shows: still asking.
    ASSERT_TRUE(xdotool({"key", "alt+F4"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(program.running()) << log();
    ASSERT_TRUE(xdotool({"type", "--delay", "50", "tulip"}));
    ASSERT_TRUE(xdotool({"key", "Return"}));
    EXPECT_EQ(program.wait(5000), 0) << log();
    // The pointer is where the user left it.
    std::string where;
    ASSERT_TRUE(xdotool({"getmouselocation", "--shell"}, &where));
    EXPECT_NE(where.find("X=123\nY=234\n"), std::string::npos) << where;
    windowManager.kill();
}

class XScreenSaverRun : public FlagoraWindow {};

TEST_F(XScreenSaverRun, DrawsIntoTheWindowNamedInTheEnvironmentUntilSigterm) {
    startDisplay("1024x768x24");
    ASSERT_NE(x(), nullptr);
    // A cyan window standing for XScreenSaver's, over the root.
    const int w = 500, h = 300;
    const Window own = XCreateSimpleWindow(x(), DefaultRootWindow(x()), 100, 50, w, h, 0, 0, 0x00FFFF);
    XMapWindow(x(), own);
    XSync(x(), False);
    Picture rootBefore;
    ASSERT_TRUE(display.waitFor("root", rootBefore, [&](const Picture& p) { return p.at(100, 50) == 0x00FFFF; }));
    std::ofstream(ini_) << "[ScreenSaver.Flagora]\nPWProtected=1\nNumImages=2\n";
    const std::string id = std::to_string(own);
    ASSERT_TRUE(startSaver({"-root", "-delay", "30000"}, {"XSCREENSAVER_WINDOW=" + id}));
    // Three flags on black; the window's cyan is all painted over.
    expectFlags(id, 3);
    EXPECT_EQ(last_.width, w);
    EXPECT_EQ(last_.height, h);
    long cyan = 0;
    for (int y = 0; y < last_.height; ++y)
        for (int xx = 0; xx < last_.width; ++xx) cyan += last_.at(xx, y) == 0x00FFFF;
    EXPECT_EQ(cyan, 0);
    // Input is the framework's business: a key and a mouse movement end nothing.
    ASSERT_TRUE(
        xdotool({"mousemove", "--window", id, "10", "10", "mousemove", "--window", id, "200", "200", "key", "space"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(program.running()) << log();
    // Nothing else was drawn on, and the window kept its place and size.
    Picture root;
    ASSERT_TRUE(display.capture("root", root));
    EXPECT_TRUE(root.sameRows(rootBefore, 0, 49));
    EXPECT_TRUE(root.sameRows(rootBefore, 50 + h, root.height - 1));
    expectEndOnSigterm();
}

TEST_F(XScreenSaverRun, RootAloneDrawsOnTheRootWindow) {
    startDisplay("800x600x24");
    ASSERT_TRUE(startSaver({"--root"}));
    expectFlags("root", 5);
    EXPECT_EQ(last_.width, 800);
    expectEndOnSigterm();
}

}  // namespace
