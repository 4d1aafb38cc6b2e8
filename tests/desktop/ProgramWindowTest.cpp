// The built programs' windows on a virtual X server: the window options and
// what the window remembers between runs; a close from the window manager;
// and other keyboard layouts, where hot letters and Alt+letter answer to the
// letter printed on the key and --keys-by-position brings back the rule of
// the US places; and a scaled picture, the same whether the X server or the
// program scales it.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/WindowFixture.h"

namespace {

using realwindow::envOr;
using realwindow::runProgram;

class ProgramWindow : public realwindow::WindowFixture {
protected:
    void setUpFor(const std::string& name, const std::vector<std::string>& tools = {"Xvfb", "xdotool", "setxkbmap"}) {
        prepare({tools, "the program-window test needs them", "bin/" + name, name, "programwindow", "1024x768x24"});
    }
    // openbox on the display, once it has taken the screen over.
    void startWindowManager() {
        ASSERT_TRUE(windowManager_.start({"openbox"}, display.env(), workDir + "/openbox.log"));
        std::string root;
        for (int i = 0; i < 50 && root.find("window id") == std::string::npos; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            runProgram({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, display.env(), 5000, &root);
        }
        ASSERT_NE(root.find("window id"), std::string::npos) << "openbox did not start";
        // Started is not yet managing: a loaded machine has seen it take a
        // window over only many seconds later. A small window shown through
        // it first.
        realwindow::ChildProcess probe;
        ASSERT_TRUE(probe.start({"xlogo"}, display.env(), workDir + "/xlogo.log"));
        bool shown = false;
        for (int i = 0; i < 3 && !shown; ++i)
            shown = xdotool({"search", "--sync", "--onlyvisible", "--class", "xlogo"});
        ASSERT_TRUE(shown) << "openbox did not show a window in 30 s\n"
                           << realwindow::readFile(workDir + "/openbox.log");
        probe.kill();
    }
    void layout(const std::vector<std::string>& args) {
        std::vector<std::string> argv{"setxkbmap", "-display", display.name()};
        argv.insert(argv.end(), args.begin(), args.end());
        ASSERT_EQ(runProgram(argv, display.env(), 10000), 0);
    }
    bool start(const std::vector<std::string>& args, const std::string& title,
               const std::vector<std::string>& moreEnv = {}) {
        std::vector<std::string> env{"HOME=" + workDir, "XDG_CONFIG_HOME", "SDL_AUDIODRIVER=dummy"};
        env.insert(env.end(), moreEnv.begin(), moreEnv.end());
        if (!startProgram(args, env, "program.log")) return false;
        // A start under the sanitizers on a loaded machine may take longer
        // than one search waits.
        window_ = findWindow(title);
        if (window_.empty() && program.running()) window_ = findWindow(title);
        if (window_.empty()) return false;
        // Keys go to the window under the pointer, as a user's do.
        xdotool({"mousemove", "--window", window_, "20", "20"});
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        return true;
    }
    // Types the keys the layout prints these letters on (xdotool looks them up in the server's map).
    void press(const std::string& keys) {
        xdotool({"key", keys});
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }

    // Types `keys` in turn until the program ends (a loaded machine may
    // take the first ones before the box is up); its exit code, -1 if never.
    int endWith(const std::vector<std::string>& keys) {
        int code = -1;
        for (int attempt = 0; attempt < 5 && code == -1; ++attempt) {
            for (const std::string& k : keys) press(k);
            code = program.wait(1500);
        }
        return code;
    }

    std::string geometry() {
        std::string out;
        xdotool({"getwindowgeometry", "--shell", window_}, &out);
        const auto value = [&](const char* key) {
            const size_t at = out.find(key);
            return at == std::string::npos ? 0 : std::atoi(out.c_str() + at + std::strlen(key));
        };
        return std::to_string(value("WIDTH=")) + "x" + std::to_string(value("HEIGHT="));
    }
    // trekveld's way out: the about box away, Alt+X, Yes.
    int endTrekveld() { return endWith({"Return", "alt+x", "y"}); }
    std::string remembered() { return realwindow::readFile(workDir + "/.config/trekveld/window.ini"); }

    std::string window_;
    realwindow::ChildProcess windowManager_;
};

// Closing the window from the window manager (openbox's Alt+F4) is the
// program's own way out, and ends with the status every normal end has:
// trekveld first asks its exit question, as Alt+X does; the others end.
struct CloseCase {
    const char* program;
    std::vector<std::string> args;
    const char* title;
    std::vector<std::string> before;  // keys that bring the program to where it is closed
    bool asks;
};

// ctest names each case after this.
void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.program << (c.args.empty() ? "" : " " + c.args[0]); }

class ClosedByTheWindowManager : public ProgramWindow, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosedByTheWindowManager, EndsThroughTheProgramsOwnWayOutWithSuccess) {
    const CloseCase& c = GetParam();
    setUpFor(c.program, {"Xvfb", "xdotool", "xprop", "xlogo", "openbox"});
    if (HasFatalFailure()) return;
    startWindowManager();
    if (HasFatalFailure()) return;
    if (!start(c.args, c.title)) {
        std::string windows;
        runProgram({"xwininfo", "-root", "-tree"}, display.env(), 5000, &windows);
        FAIL() << (program.running() ? "running" : "ended") << ", no window \"" << c.title << "\"\n"
               << log() << "openbox said:\n"
               << realwindow::readFile(workDir + "/openbox.log") << "windows:\n"
               << windows;
    }
    // Again when a loaded machine took the keys before the window listened.
    int code = -1;
    for (int attempt = 0; attempt < 5 && code == -1; ++attempt) {
        for (const std::string& k : c.before) press(k);
        press("alt+F4");
        if (c.asks) {
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            // (A later round's first key may answer a question still up.)
            if (attempt == 0) {
                ASSERT_TRUE(program.running()) << "closed without asking\n" << log();
            }
            press("y");
        }
        code = program.wait(1500);
    }
    EXPECT_EQ(code, 0) << log();
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ClosedByTheWindowManager,
    ::testing::Values(
        CloseCase{"trekveld", {}, "Trekveld", {"Return"}, true},             // the about box away, then play
        CloseCase{"rebus", {}, "Tessellarix", {"Escape", "Escape"}, false},  // the about box and the players' choice
        CloseCase{"flagora", {"/c"}, "Flagora", {}, false}, CloseCase{"flagora", {"/s"}, "Flagora", {}, false}),
    [](const ::testing::TestParamInfo<CloseCase>& param) {
        std::string name = param.param.program;
        for (const std::string& a : param.param.args) name += "_" + a.substr(1);
        return name;
    });

using KeyboardLayout = ProgramWindow;
using WindowMemory = ProgramWindow;
using ScaledPicture = ProgramWindow;

// trekveld at three times (960x720: 3 window columns and 3.6 rows a page
// pixel) scaled by the X server shows the very pixels the program's own
// scaler draws into SDL's window surface (SAVANNA_PRESENT=sdl): the
// server's transform must take the same page pixel for every column and
// row, bars included. A server without RENDER gets the program's own
// scaling through the shared image, the same picture again.
TEST_F(ScaledPicture, TheServerScalesItPixelForPixelAsTheProgramDoes) {
    setUpFor("trekveld", {"Xvfb", "xdotool", "import", "xdpyinfo"});
    realwindow::Picture byProgram, last;
    ASSERT_TRUE(start({"--window", "--scale=3"}, "Trekveld", {"SAVANNA_PRESENT=sdl"})) << log();
    ASSERT_EQ(geometry(), "960x720");
    // The about box drawn and still: two captures alike.
    ASSERT_TRUE(display.waitFor(
        window_, byProgram,
        [&](const realwindow::Picture& p) {
            const bool still = p.width == 960 && p.rgb == last.rgb && p.at(480, 360) != p.at(0, 0);
            last = p;
            return still;
        },
        15000));
    ASSERT_EQ(endTrekveld(), 0) << log();

    const auto expectTheSamePicture = [&](const char* how) {
        ASSERT_TRUE(start({"--window", "--scale=3"}, "Trekveld")) << log();
        realwindow::Picture shown;
        long wrong = 0;
        int firstX = -1, firstY = -1;
        const bool same = display.waitFor(
            window_, shown,
            [&](const realwindow::Picture& p) {
                wrong = 0;
                firstX = firstY = -1;
                for (int y = 0; y < byProgram.height; ++y)
                    for (int x = 0; x < byProgram.width; ++x)
                        if (p.at(x, y) != byProgram.at(x, y) && wrong++ == 0) {
                            firstX = x;
                            firstY = y;
                        }
                return wrong == 0;
            },
            15000);
        EXPECT_TRUE(same) << how << ": " << wrong << " pixels differ, the first at " << firstX << "," << firstY;
        ASSERT_EQ(endTrekveld(), 0) << log();
        EXPECT_EQ(log().find("X Error"), std::string::npos) << log();
    };
    const auto hasRender = [&] {
        std::string out;
        EXPECT_EQ(runProgram({"xdpyinfo", "-display", display.name()}, display.env(), 10000, &out), 0);
        return out.find("RENDER") != std::string::npos;
    };
    ASSERT_TRUE(hasRender());
    expectTheSamePicture("scaled by the X server");

    startDisplay("1024x768x24", {"-extension", "RENDER"});
    ASSERT_FALSE(hasRender()) << "the server was to start without RENDER";
    expectTheSamePicture("scaled by the program, the server without RENDER");
}

TEST_F(WindowMemory, ScaleAndFullScreenAreTakenAndTheWindowIsRememberedAsItWasLeft) {
    setUpFor("trekveld");
    // 320x200 at 4:3, twice.
    ASSERT_TRUE(start({"--scale=2"}, "Trekveld")) << log();
    EXPECT_EQ(geometry(), "640x480");
    ASSERT_EQ(endTrekveld(), 0) << log();
    EXPECT_NE(remembered().find("width=640\nheight=480\nfullscreen=0\n"), std::string::npos) << remembered();

    ASSERT_TRUE(start({}, "Trekveld")) << log();
    EXPECT_EQ(geometry(), "640x480") << "as it was left";
    ASSERT_EQ(endTrekveld(), 0) << log();

    ASSERT_TRUE(start({"--fullscreen"}, "Trekveld")) << log();
    EXPECT_EQ(geometry(), "1024x768");
    ASSERT_EQ(endTrekveld(), 0) << log();
    EXPECT_NE(remembered().find("width=640\nheight=480\nfullscreen=1\n"), std::string::npos)
        << "the window's size is kept for coming back\n"
        << remembered();

    ASSERT_TRUE(start({}, "Trekveld")) << log();
    EXPECT_EQ(geometry(), "1024x768") << "full screen, as it was left";
    press("alt+Return");
    std::string size;
    for (int i = 0; i < 20 && (size = geometry()) != "640x480"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(size, "640x480") << "back in a window of the size it had";
    xdotool({"mousemove", "--window", window_, "20", "20"});
    ASSERT_EQ(endTrekveld(), 0) << log();
    EXPECT_NE(remembered().find("fullscreen=0\n"), std::string::npos) << remembered();

    ASSERT_TRUE(start({"--window"}, "Trekveld")) << log();
    EXPECT_EQ(geometry(), "640x480");
    ASSERT_EQ(endTrekveld(), 0) << log();
}

TEST_F(KeyboardLayout, OnAGermanKeyboardTheKeyLabelledYAnswersYes) {
    setUpFor("trekveld");
    layout({"de"});
    ASSERT_TRUE(start({}, "Trekveld")) << log();
    // Enter takes the about box away.
    EXPECT_EQ(endTrekveld(), 0) << log();  // the German Y lies where the US keyboard has Z
}

TEST_F(KeyboardLayout, ByPositionTheGermanYIsTheUsZAndDoesNotAnswer) {
    setUpFor("trekveld");
    layout({"de"});
    ASSERT_TRUE(start({"--keys-by-position"}, "Trekveld")) << log();
    press("Return");
    press("alt+x");
    press("y");
    EXPECT_EQ(program.wait(1000), -1) << "Z is no answer\n" << log();
    EXPECT_EQ(endWith({"z", "Return", "alt+x"}), 0) << log();  // the German Z lies on the US Y's place
}

TEST_F(KeyboardLayout, OnDvorakAltAndTheKeyLabelledXEndTheProgram) {
    setUpFor("rebus");
    layout({"us", "-variant", "dvorak"});
    ASSERT_TRUE(start({}, "Tessellarix")) << log();
    // Esc closes the about box, then the choice of the first game.
    EXPECT_EQ(endWith({"Escape", "Escape", "alt+x"}), 0) << log();  // Dvorak's X lies where the US keyboard has B
}

TEST_F(KeyboardLayout, ByPositionOnDvorakAltXIsWhereTheUsXIs) {
    setUpFor("rebus");
    layout({"us", "-variant", "dvorak"});
    ASSERT_TRUE(start({"--keys-by-position"}, "Tessellarix")) << log();
    press("Escape");
    press("Escape");
    press("alt+x");
    EXPECT_EQ(program.wait(1000), -1) << "Alt plus the US B is no quit\n" << log();
    EXPECT_EQ(endWith({"alt+q"}), 0) << log();  // Dvorak's Q lies on the US X
}

}  // namespace
