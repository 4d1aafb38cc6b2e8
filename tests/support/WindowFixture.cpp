/*
 * Carries a real-window test from its checks to its clean-up. prepare() checks the tools and the
 * program, makes the work folder and may start the display; startProgram() then runs the program
 * there with its output in a log. Window searches go through xdotool on the same display.
 * TearDown() undoes all this, also after a prepare() that stopped half way, so the shared members
 * must be valid to clean up at any point.
 */
#include "tests/support/WindowFixture.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace realwindow {

std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v != nullptr && v[0] != '\0' ? v : fallback;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    // A file that cannot be opened inserts nothing, which leaves the string empty.
    s << in.rdbuf();
    return s.str();
}

std::string debianPackageOf(const std::string& tool) {
    static const std::pair<const char*, const char*> packages[] = {
        {"Xvfb", "xvfb"},
        {"xdotool", "xdotool"},
        {"import", "imagemagick"},
        {"xprop", "x11-utils"},
        {"xdpyinfo", "x11-utils"},
        {"setxkbmap", "x11-xkb-utils"},
        {"desktop-file-validate", "desktop-file-utils"},
        {"appstreamcli", "appstream"},
        {"groff", "groff-base"},
        {"xlogo", "x11-apps"},
    };
    // The match is exact and case-sensitive: "import" gives "imagemagick", while an unlisted tool
    // gives its own name.
    for (const auto& [name, package] : packages) {
        if (tool == name) return package;
    }
    return tool;
}

void WindowFixture::prepare(const WindowNeeds& needs) {
    // A missing tool is a fault of the set-up, not a reason to pass: ./check
    // installs every package named here.
    for (const std::string& tool : needs.tools) {
        if (findOnPath(tool).empty())
            FAIL() << tool << " is not installed (Debian package " << debianPackageOf(tool) << "); " << needs.toolsNote;
    }
    // rfind from position 0 can match only at the start, so this asks whether the path is
    // absolute. Otherwise "bin/gallery" is taken below PROJECT_BINARY_DIR.
    programPath_ =
        needs.program.rfind('/', 0) == 0 ? needs.program : envOr("PROJECT_BINARY_DIR", ".") + "/" + needs.program;
    if (::access(programPath_.c_str(), X_OK) != 0) FAIL() << needs.programTitle << " is not built: " << programPath_;
    std::string dir = "/tmp/" + needs.workPrefix + "-XXXXXX";
    // mkdtemp writes the final name over the X's in place. workDir is set only once that worked,
    // so TearDown() never removes a folder this test did not make.
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    workDir = dir;
    if (!needs.screen.empty()) startDisplay(needs.screen);
}

void WindowFixture::TearDown() {
    // The program goes before the display it draws on, and both before the folder that holds their
    // logs.
    program.kill();
    display.stop();
    if (!workDir.empty()) runProgram({"rm", "-rf", workDir}, {}, 5000);
}

void WindowFixture::startDisplay(const std::string& screen, const std::vector<std::string>& options) {
    display.stop();
    // A failed assertion returns from this function only; the caller goes on unless it checks for
    // the failure itself.
    ASSERT_TRUE(display.start(workDir, screen, options));
}

bool WindowFixture::startProgram(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
                                 const std::string& logName) {
    std::vector<std::string> env = display.env();
    // The programs link SDL, whose libdbus state outlives them by design.
    env.push_back("LSAN_OPTIONS=suppressions=" + envOr("PROJECT_SOURCE_DIR", ".") + "/tests/support/lsan.supp");
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<std::string> argv{programPath_};
    argv.insert(argv.end(), args.begin(), args.end());
    // log() reads whichever file the latest start named.
    logPath_ = workDir + "/" + logName;
    return program.start(argv, env, logPath_, workDir);
}

std::string WindowFixture::log() const { return readFile(logPath_); }

bool WindowFixture::xdotool(std::vector<std::string> args, std::string* output) {
    args.insert(args.begin(), "xdotool");
    return runProgram(args, display.env(), 10000, output) == 0;
}

std::string WindowFixture::findWindow(const std::string& title) {
    std::string out;
    // The anchors keep a longer title that merely contains this one from matching. The wait of
    // --sync is bounded by the time limit in xdotool().
    if (!xdotool({"search", "--sync", "--onlyvisible", "--name", "^" + title + "$"}, &out)) return "";
    // xdotool may print notes of its own around the ids.
    std::stringstream lines(out);
    std::string line, window;
    while (std::getline(lines, line)) {
        // Only lines made wholly of digits count as ids; when several windows match, the last one
        // listed wins.
        if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) window = line;
    }
    return window;
}

}  // namespace realwindow
