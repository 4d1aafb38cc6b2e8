// The programs under other keyboard layouts on a virtual X server: hot
// letters and Alt+letter answer to the letter printed on the key, and
// --keys-by-position brings back the rule of the US places.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/WindowFixture.h"

namespace {

using realwindow::envOr;
using realwindow::runProgram;

class KeyboardLayout : public realwindow::WindowFixture {
protected:
    void setUpFor(const std::string& program) {
        prepare({{"Xvfb", "xdotool", "setxkbmap"}, "the keyboard-layout test needs them", "bin/" + program, program,
                 "layouttest", "1024x768x24"});
    }
    void layout(const std::vector<std::string>& args) {
        std::vector<std::string> argv{"setxkbmap", "-display", display.name()};
        argv.insert(argv.end(), args.begin(), args.end());
        ASSERT_EQ(runProgram(argv, display.env(), 10000), 0);
    }
    bool start(const std::vector<std::string>& args, const std::string& title) {
        if (!startProgram(args, {"HOME=" + workDir, "XDG_CONFIG_HOME", "SDL_AUDIODRIVER=dummy"}, "program.log"))
            return false;
        window_ = findWindow(title);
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

    std::string window_;
};

TEST_F(KeyboardLayout, OnAGermanKeyboardTheKeyLabelledYAnswersYes) {
    setUpFor("trekveld");
    layout({"de"});
    ASSERT_TRUE(start({}, "Trekveld")) << log();
    // Enter takes the about box away.
    EXPECT_EQ(endWith({"Return", "alt+x", "y"}), 0) << log();   // the German Y lies where the US keyboard has Z
}

TEST_F(KeyboardLayout, ByPositionTheGermanYIsTheUsZAndDoesNotAnswer) {
    setUpFor("trekveld");
    layout({"de"});
    ASSERT_TRUE(start({"--keys-by-position"}, "Trekveld")) << log();
    press("Return");
    press("alt+x");
    press("y");
    EXPECT_EQ(program.wait(1000), -1) << "Z is no answer\n" << log();
    EXPECT_EQ(endWith({"z", "Return", "alt+x"}), 0) << log();   // the German Z lies on the US Y's place
}

TEST_F(KeyboardLayout, OnDvorakAltAndTheKeyLabelledXEndTheProgram) {
    setUpFor("rebus");
    layout({"us", "-variant", "dvorak"});
    ASSERT_TRUE(start({}, "Tessellarix")) << log();
    EXPECT_EQ(endWith({"alt+x"}), 0) << log();   // Dvorak's X lies where the US keyboard has B
}

TEST_F(KeyboardLayout, ByPositionOnDvorakAltXIsWhereTheUsXIs) {
    setUpFor("rebus");
    layout({"us", "-variant", "dvorak"});
    ASSERT_TRUE(start({"--keys-by-position"}, "Tessellarix")) << log();
    press("alt+x");
    EXPECT_EQ(program.wait(1000), -1) << "Alt plus the US B is no quit\n" << log();
    EXPECT_EQ(endWith({"alt+q"}), 0) << log();   // Dvorak's Q lies on the US X
}

}  // namespace
