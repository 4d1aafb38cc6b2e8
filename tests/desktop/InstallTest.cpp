// `cmake --install` into a DESTDIR, the layout it leaves, and the installed
// programs started from there, away from the build and the source tree.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/WindowFixture.h"

namespace {

namespace fs = std::filesystem;
using realwindow::envOr;
using realwindow::readFile;
using realwindow::runProgram;

// The leak suppressions of the sanitizer build: SDL's libdbus state outlives the programs by design.
std::string lsanOptions() {
    return "LSAN_OPTIONS=suppressions=" + envOr("PROJECT_SOURCE_DIR", ".") + "/tests/support/lsan.supp";
}

class Installed : public realwindow::WindowFixture {
protected:
    // Installs into a DESTDIR of the test's own, then prepares `name` from there.
    void install(const std::string& name, const std::vector<std::string>& tools, const std::string& screen) {
        char dir[] = "/tmp/installtest-XXXXXX";
        ASSERT_NE(::mkdtemp(dir), nullptr);
        dest = dir;
        std::string out;
        const int code = runProgram({"cmake", "--install", envOr("PROJECT_BINARY_DIR", "."), "--prefix", "/usr"},
                                    {"DESTDIR=" + dest}, 120000, &out);
        ASSERT_EQ(code, 0) << out;
        prepare({tools, "the install test needs them", dest + "/usr/games/" + name, "the installed " + name,
                 "installtest", screen});
    }
    void TearDown() override {
        WindowFixture::TearDown();
        if (!dest.empty()) runProgram({"rm", "-rf", dest}, {}, 10000);
    }
    std::string usr(const std::string& path) const { return dest + "/usr/" + path; }
    // Started in the work folder, which holds no data, with the home there too.
    bool startInstalled(const std::vector<std::string>& args, const std::string& log) {
        return startProgram(
            args, {"HOME=" + workDir, "XDG_CONFIG_HOME", "XDG_PICTURES_DIR", "SDL_AUDIODRIVER=dummy", lsanOptions()},
            log);
    }

    // Presses `key` until `child` ends (a loaded machine may take the first
    // press before the window listens); its exit code, -1 when it never did.
    int endByKey(realwindow::ChildProcess& child, const std::string& window, const std::string& key) {
        int code = -1;
        for (int attempt = 0; attempt < 5 && code == -1; ++attempt) {
            // As a user's key: to the window under the pointer (no window
            // manager gives it the focus), not sent to it from outside.
            xdotool({"mousemove", "--window", window, "20", "20"});
            xdotool({"key", key});
            code = child.wait(2000);
        }
        return code;
    }

    std::string dest;
};

TEST_F(Installed, EverythingLandsWhereDebiansGamesGoAndValidates) {
    install("trekveld", {"desktop-file-validate", "appstreamcli", "groff"}, "");
    if (HasFatalFailure()) return;
    for (const char* name : {"rebus", "trekveld", "flagora"}) {
        const std::string id = std::string("org.savannacollection.") + name;
        EXPECT_EQ(::access(usr(std::string("games/") + name).c_str(), X_OK), 0) << name;
        // The manual page formats without a single warning.
        const std::string page = usr("share/man/man6/" + std::string(name) + ".6");
        realwindow::ChildProcess groff;
        const std::string groffLog = workDir + "/groff.log";
        ::unlink(groffLog.c_str());
        ASSERT_TRUE(groff.start({"groff", "-man", "-ww", "-z", page}, {}, groffLog));
        EXPECT_EQ(groff.wait(20000), 0) << page;
        EXPECT_EQ(readFile(groffLog), "") << page;
        const std::string metainfo = usr("share/metainfo/" + id + ".metainfo.xml");
        EXPECT_EQ(runProgram({"appstreamcli", "validate", "--no-net", metainfo}, {}, 60000), 0) << metainfo;
        for (int size : {16, 32, 48, 64, 128, 256}) {
            const std::string s = std::to_string(size);
            EXPECT_TRUE(fs::is_regular_file(usr("share/icons/hicolor/" + s + "x" + s + "/apps/" + id + ".png")))
                << id << " " << size;
        }
        const std::string desktop = usr(std::string("share/applications/") +
                                        (std::string(name) == "flagora" ? "screensavers/" : "") + id + ".desktop");
        ASSERT_TRUE(fs::is_regular_file(desktop)) << desktop;
        EXPECT_EQ(runProgram({"desktop-file-validate", desktop}, {}, 30000), 0) << desktop;
        const std::string text = readFile(desktop);
        EXPECT_NE(text.find("Exec=/usr/games/" + std::string(name)), std::string::npos) << text;
        EXPECT_NE(text.find("Icon=" + id + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find("StartupWMClass=" + std::string(name) + "\n"), std::string::npos) << text;
    }
    // The data folders the programs look in beside the installed ones.
    for (const char* data : {"trekveld/WUMPO3.LVL", "rebus/VUROR.TLS", "rebus/EXAMPLE.RBS", "rebus/ANIMALS.RBS"})
        EXPECT_TRUE(fs::is_regular_file(usr("share/games/") + data)) << data;
    // The hack is the installed program under the framework's roof.
    const fs::path hack = usr("libexec/xscreensaver/flagora");
    ASSERT_TRUE(fs::is_symlink(hack));
    EXPECT_EQ(fs::canonical(hack), fs::canonical(usr("games/flagora")));
    EXPECT_NE(readFile(usr("share/xscreensaver/config/flagora.xml")).find("<command arg=\"-root\"/>"),
              std::string::npos);
}

// ctest runs the install tests at once, each installing from the one build:
// an install that writes a file of the build tree as it goes (a menu entry
// configured there) fails now and then under another one.
TEST(InstallsAtOnce, SeveralDestdirsFromOneBuildAllComeOutWhole) {
    constexpr int installs = 8;
    std::vector<std::string> dests;
    realwindow::ChildProcess children[installs];
    for (int i = 0; i < installs; ++i) {
        char dir[] = "/tmp/installtest-XXXXXX";
        ASSERT_NE(::mkdtemp(dir), nullptr);
        dests.push_back(dir);
        ASSERT_TRUE(children[i].start({"cmake", "--install", envOr("PROJECT_BINARY_DIR", "."), "--prefix", "/usr"},
                                      {"DESTDIR=" + dests.back()}, dests.back() + ".log"));
    }
    for (int i = 0; i < installs; ++i) {
        EXPECT_EQ(children[i].wait(120000), 0) << readFile(dests[i] + ".log");
        const std::string rebus = readFile(dests[i] + "/usr/share/applications/org.savannacollection.rebus.desktop");
        EXPECT_NE(rebus.find("Exec=/usr/games/rebus\n"), std::string::npos) << rebus;
        EXPECT_NE(readFile(dests[i] + "/usr/share/applications/screensavers/org.savannacollection.flagora.desktop")
                      .find("Exec=/usr/games/flagora"),
                  std::string::npos);
    }
    for (const std::string& d : dests) {
        fs::remove_all(d);
        fs::remove(d + ".log");
    }
}

TEST_F(Installed, WithoutADisplayTheProgramsPrintWhatIsAskedAndOtherwiseSaySoInOneLine) {
    install("trekveld", {}, "");
    if (HasFatalFailure()) return;
    const std::vector<std::string> noDisplay{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR",
                                             lsanOptions()};
    struct Case {
        std::string program;
        std::vector<std::string> args;
        int code;
        std::string shows;  // in stdout and stderr together
    };
    const Case cases[] = {
        {"rebus", {"--version"}, 0, "Version 1.00"},
        {"rebus", {"/VER"}, 0, "Version 1.00"},
        {"rebus", {"--help"}, 0, "--fullscreen"},
        {"rebus", {}, 1, "rebus needs a display to open its window on; none was found (DISPLAY is not set)\n"},
        {"trekveld", {"--version"}, 0, "Trekveld version 1.00"},
        {"trekveld", {"/?"}, 0, "/Lfilename"},
        {"trekveld", {"--help"}, 0, "--keys-by-position"},
        {"trekveld", {}, 1, "trekveld needs a display to open its window on; none was found (DISPLAY is not set)\n"},
        {"trekveld", {"/V"}, 1, "trekveld needs a display"},
        {"flagora", {"--version"}, 0, "Flagora Screen Saver v. 1.00"},
        {"flagora", {"--help"}, 0, "/s"},
        {"flagora", {"/s"}, 1, "flagora needs a display to open its window on; none was found (DISPLAY is not set)\n"},
        {"trekveld", {"--scale=0"}, 2, "trekveld: --scale needs a whole number"},
    };
    for (const Case& c : cases) {
        realwindow::ChildProcess child;
        const std::string log = workDir + "/" + c.program + ".log";
        ::unlink(log.c_str());
        std::vector<std::string> argv{usr("games/" + c.program)};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        ASSERT_TRUE(child.start(argv, noDisplay, log, workDir));
        const std::string what = c.program + (c.args.empty() ? "" : " " + c.args[0]);
        EXPECT_EQ(child.wait(10000), c.code) << what << "\n" << readFile(log);
        const std::string out = readFile(log);
        EXPECT_NE(out.find(c.shows), std::string::npos) << what << "\n" << out;
        EXPECT_EQ(out.find("XDG_RUNTIME_DIR"), std::string::npos) << what << "\n" << out;
        if (c.code == 1) {
            EXPECT_EQ(out.find("/V"), std::string::npos) << "no switch that cannot help\n" << out;
        }
    }
}

TEST_F(Installed, TrekveldStartsFromElsewhereInAWindowTheDesktopCanGroupAndEndsByItsQuestion) {
    install("trekveld", {"Xvfb", "xdotool", "xprop"}, "1280x1024x24");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(startInstalled({}, "trekveld.log"));
    const std::string window = findWindow("Trekveld");
    ASSERT_FALSE(window.empty()) << log();
    std::string props;
    ASSERT_EQ(runProgram({"xprop", "-id", window, "WM_CLASS", "_NET_WM_ICON"}, display.env(), 5000, &props), 0);
    EXPECT_NE(props.find("WM_CLASS(STRING) = \"trekveld\", \"trekveld\""), std::string::npos) << props;
    EXPECT_NE(props.find("Icon (64 x 64)"), std::string::npos) << props.substr(0, 200);
    // The level was found in the data folder: the game plays on.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_TRUE(program.running()) << log();

    // F12 (Print Screen's stand-in) twice in one second: two pictures, none over the other.
    ASSERT_TRUE(xdotool({"key", "--window", window, "F12"}));
    ASSERT_TRUE(xdotool({"key", "--window", window, "F12"}));
    std::vector<std::string> shots;
    for (int i = 0; i < 50 && shots.size() < 4; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        shots.clear();
        for (const auto& e : fs::directory_iterator(workDir))
            if (e.path().extension() == ".png" && e.path().filename().string().rfind("trekveld-", 0) == 0)
                shots.push_back(e.path().filename());
    }
    EXPECT_EQ(shots.size(), 4u) << log();

    // Enter takes the about box away; Alt+X asks, "y" answers Yes. A loaded
    // machine may take the keys before the box is up: then again.
    ASSERT_TRUE(xdotool({"key", "--window", window, "Return"}));
    int code = -1;
    for (int attempt = 0; attempt < 5 && code == -1; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        xdotool({"key", "--window", window, "alt+x"});
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        xdotool({"key", "--window", window, "y"});
        code = program.wait(2000);
    }
    EXPECT_EQ(code, 0) << log();
    // The window's size is kept for the next start.
    EXPECT_NE(readFile(workDir + "/.config/trekveld/window.ini").find("width="), std::string::npos);
}

TEST_F(Installed, RebusAndTheSaversSettingsOpenTheirWindowsAndEndWithSuccess) {
    install("rebus", {"Xvfb", "xdotool", "import"}, "1280x1024x24");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(startInstalled({}, "rebus.log"));
    const std::string game = findWindow("Tessellarix");
    ASSERT_FALSE(game.empty()) << log();
    realwindow::Picture shot;
    // Drawn: the desktop's grey has replaced the black.
    ASSERT_TRUE(display.waitFor(game, shot, [](const realwindow::Picture& p) {
        return p.at(p.width / 2, p.height / 2) != 0;
    })) << log();
    // The about box, then the choice of players for the first game, each
    // closed by Esc; Alt-X then ends the program.
    int code = -1;
    for (int attempt = 0; attempt < 5 && code == -1; ++attempt) {
        xdotool({"mousemove", "--window", game, "20", "20"});
        xdotool({"key", "--delay", "400", "Escape", "Escape", "alt+x"});
        code = program.wait(2000);
    }
    EXPECT_EQ(code, 0) << log();

    realwindow::ChildProcess saver;
    std::vector<std::string> env = display.env();
    env.insert(env.end(),
               {"HOME=" + workDir, "XDG_CONFIG_HOME", "FLAGORA_INI=" + workDir + "/control.ini", lsanOptions()});
    ASSERT_TRUE(saver.start({usr("games/flagora"), "/c"}, env, workDir + "/flagora.log", workDir));
    const std::string dialog = findWindow("Flagora");
    ASSERT_FALSE(dialog.empty()) << readFile(workDir + "/flagora.log");
    // The dialog is up once the cyan desktop shows around it.
    ASSERT_TRUE(display.waitFor(dialog, shot, [](const realwindow::Picture& p) { return p.at(2, 2) == 0x008282; }))
        << readFile(workDir + "/flagora.log");
    EXPECT_EQ(endByKey(saver, dialog, "Escape"), 0) << readFile(workDir + "/flagora.log");
}

}  // namespace
