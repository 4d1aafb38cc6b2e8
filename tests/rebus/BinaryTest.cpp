// The built program, run as a user runs it: what it prints and its exit code.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// When the program cannot be started, out holds the reason, so the failed comparison prints it.
struct Outcome {
    std::string out;
    int code = -1;
};

// SDL's dummy driver stands in for a display, so the VGA check passes
// without a desktop; `driver` names another one to take the display away.
Outcome runRebus(const std::string& args, const std::string& driver = "dummy") {
    const char* dir = std::getenv("PROJECT_BINARY_DIR");
    if (dir == nullptr) return {"PROJECT_BINARY_DIR is not set", -1};
    // The driver is set for this one command. The arguments go in unquoted, so the shell splits
    // them into switches; that is why '/?' brings its own quotes, as a bare ? is a shell wildcard.
    // Standard error is dropped, so out holds standard output alone.
    const std::string command = "SDL_VIDEODRIVER=" + driver + " '" + dir + "/bin/rebus' " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {"popen failed", -1};
    Outcome o;
    char buf[512];
    size_t n = 0;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) o.out.append(buf, n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not an exit code, and it has to be unpacked. An end by signal
    // gives -1, or a code above 128 if the shell reports it, and so never passes for the 0 or 1
    // the tests expect.
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
}

// Compared byte for byte, so the empty last line counts.
const std::string versionText =
    "Tessellarix\n"
    "Version 1.00    (Rev 3)\n"
    "by the Savanna Collection developers\n"
    "Free to copy and share; provided without any warranty.\n"
    "\n";

// Serves as the whole output of /? and /H and as the start of what --help prints.
const std::string usageText =
    "Tessellarix v1.00\n"
    "by the Savanna Collection developers\n"
    "Free to copy and share; provided without any warranty."
    "\nSyntax:\n"
    "VUROR [/<switch>]\n\n"
    "Switch      What it does\n"
    "------      ------------\n"
    "/?,H        This Information\n"
    "/V          Force VGA graphics\n"
    "/NOMOUSE    Don't use the Mouse\n"
    "/NOSOUND    Start program without sound\n"
    "/VER        Print Program Version Information\n\n"
    "Each switch must include a '/' and multiple switches\n"
    "must be separated by at least one space.\n\n";

const std::string toolkitText =
    "KRT VGA Library Version 1.43 (Rev 2)\n"
    "Windowing toolkit by the Savanna Collection developers\n"
    "Free to copy and share; provided without any warranty.\n"
    "\n";

TEST(RebusProgram, PrintingSwitchesPrintTheirTextAndExitZero) {
    // Switches work in either case and next to others. The last row shows that /X does not stop
    // the run, and that /krtver ahead of /VER prints the toolkit text alone.
    const std::pair<const char*, const std::string*> cases[] = {
        {"/VER", &versionText},
        {"/ver", &versionText},
        {"--version", &versionText},
        {"/NOSOUND /VER", &versionText},
        {"/VER /NOSOUND", &versionText},
        {"'/?'", &usageText},
        {"/H", &usageText},
        {"/h", &usageText},
        {"/KRTVER", &toolkitText},
        {"/X /krtver /VER", &toolkitText},
    };
    for (auto [args, text] : cases) {
        const Outcome o = runRebus(args);
        EXPECT_EQ(o.out, *text) << args;
        EXPECT_EQ(o.code, 0) << args;
    }
}

TEST(RebusProgram, TheLinuxHelpAddsTheWindowOptionsToTheUsage) {
    const Outcome o = runRebus("--help");
    EXPECT_EQ(o.code, 0);
    // rfind with position 0 can match only at the very start, so this is a starts-with test.
    EXPECT_EQ(o.out.rfind(usageText, 0), 0u) << o.out;
    // The search begins behind the usage text, so an option counts only if the added part names
    // it.
    for (const char* option : {"--fullscreen", "--window", "--scale=N", "--keys-by-position", "F12"})
        EXPECT_NE(o.out.find(option, usageText.size()), std::string::npos) << option;
}

TEST(RebusProgram, WithoutADisplayThePrintingSwitchesStillWorkAndAStartEndsWithOne) {
    const std::pair<const char*, const std::string*> printing[] = {{"/VER", &versionText}, {"'/?'", &usageText}};
    for (auto [args, text] : printing) {
        const Outcome o = runRebus(args, "no-such-driver");
        EXPECT_EQ(o.out, *text) << args;
        EXPECT_EQ(o.code, 0) << args;
    }
    // The line saying why goes to standard error.
    for (const char* args : {"/V", ""}) {
        const Outcome o = runRebus(args, "no-such-driver");
        EXPECT_EQ(o.out, "") << args;
        EXPECT_EQ(o.code, 1) << args;
    }
}

}  // namespace
