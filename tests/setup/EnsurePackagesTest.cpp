// tools/setup/ensure-packages.sh with a stand-in apt-get (and sudo) first on
// PATH: silent when everything is there, and when apt cannot install, apt's
// own reason on the screen.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/WindowFixture.h"

namespace {

using realwindow::envOr;
using realwindow::readFile;

class EnsurePackages : public ::testing::Test {
protected:
    void SetUp() override {
        char dir[] = "/tmp/setuptest-XXXXXX";
        ASSERT_NE(::mkdtemp(dir), nullptr);
        work = dir;
        ::mkdir((work + "/bin").c_str(), 0755);
        // sudo only runs what it is given, so that the stand-in apt-get is the one used.
        script("sudo", "#!/bin/sh\n[ \"$1\" = -n ] && shift\nexec \"$@\"\n");
    }
    void TearDown() override { realwindow::runProgram({"rm", "-rf", work}, {}, 5000); }

    void script(const std::string& name, const std::string& text) {
        const std::string path = work + "/bin/" + name;
        std::ofstream(path) << text;
        ::chmod(path.c_str(), 0755);
    }
    // Runs the set-up with this package list; its exit code, its output in `out`.
    int run(const std::string& list) {
        std::ofstream(work + "/list.txt") << list;
        realwindow::ChildProcess child;
        const std::string log = work + "/out.log";
        ::unlink(log.c_str());
        const std::string setup = envOr("PROJECT_SOURCE_DIR", ".") + "/tools/setup/ensure-packages.sh";
        if (!child.start({setup, work + "/list.txt"},
                         {"PATH=" + work + "/bin:" + envOr("PATH", "/usr/bin:/bin"), "TMPDIR=" + work}, log))
            return -1;
        const int code = child.wait(20000);
        out = readFile(log);
        return code;
    }

    std::string work;
    std::string out;
};

TEST_F(EnsurePackages, SaysNothingWhenEverythingIsInstalled) {
    script("apt-get", "#!/bin/sh\necho called >> \"$TMPDIR/apt-called\"\nexit 1\n");
    EXPECT_EQ(run("# comment\n\nbash\ncoreutils   # the shell's tools\n"), 0);
    EXPECT_EQ(out, "");
    EXPECT_FALSE(std::ifstream(work + "/apt-called").good()) << "apt-get was not needed";
}

TEST_F(EnsurePackages, AFailedInstallShowsAptsOwnReason) {
    script("apt-get",
           "#!/bin/sh\necho 'Reading package lists...'\n[ \"$1\" = update ] && exit 0\n"
           "echo 'E: Unable to locate package no-such-package-x'\nexit 100\n");
    EXPECT_EQ(run("bash\nno-such-package-x\n"), 1);
    EXPECT_NE(out.find("setup: could not install no-such-package-x; apt-get said:\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  E: Unable to locate package no-such-package-x\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("Reading package lists"), std::string::npos) << "only the reasons\n" << out;
}

TEST_F(EnsurePackages, StaleListsAreRefreshedOnceAndTheInstallTriedAgain) {
    // Installing works only after an update, as on a fresh machine.
    script("apt-get",
           "#!/bin/sh\nif [ \"$1\" = update ]; then touch \"$TMPDIR/updated\"; exit 0; fi\n"
           "[ -f \"$TMPDIR/updated\" ] && exit 0\necho 'E: Package has no installation candidate'\nexit 100\n");
    EXPECT_EQ(run("no-such-package-x\n"), 0) << out;
    EXPECT_EQ(out, "setup: installing no-such-package-x\n");
}

}  // namespace
