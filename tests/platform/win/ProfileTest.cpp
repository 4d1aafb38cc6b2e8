/*
 * Runs the profile calls against real files, in a temporary folder made fresh for each test. The
 * fixture points WINTEST_INI at a control.ini in that folder, so calls that name just
 * "control.ini" land there, and a test that needs another place sets the variable again. Most
 * tests seed the file with write(), call the code and compare the raw bytes from read(), so line
 * endings and untouched lines count as much as values. The environment and the umask belong to the
 * whole process, so tests sharing a process must run one after another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos/FaultInjector.h"
#include "platform/win/Profile.h"

namespace win {
namespace {

class Profile : public ::testing::Test {
protected:
    void SetUp() override {
        // Parameterised names hold a '/': one folder per test, not a tree left behind.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        // The test name keeps tests of one run apart, the process id keeps runs going on at the
        // same time apart.
        dir_ = std::filesystem::temp_directory_path() / ("wintest_profile_" + name + "_" + std::to_string(::getpid()));
        // An aborted run may have left a folder of the same name. Tests count on control.ini not
        // existing until they write it.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "control.ini").string();
        setProfileFolder("wintest");
        setenv("WINTEST_INI", path_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("WINTEST_INI");
        std::filesystem::remove_all(dir_);
    }
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the code under test opens it. Opening truncates: each call replaces the whole content.
    void write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
    // A file that cannot be opened gives an empty string, so comparing with the expected text also
    // catches a lost file.
    std::string read() const {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // No file here stores -7, so getting it back means the default was used.
    int get(const char* key, int def = -7) { return getPrivateProfileInt("Sect", key, def, "control.ini"); }

    std::filesystem::path dir_;
    std::string path_;
};

TEST_F(Profile, PathFollowsTheOverrideThenTheConfigDirectory) {
    EXPECT_EQ(profilePath("control.ini"), path_);
    unsetenv("WINTEST_INI");
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(profilePath("CONTROL.INI"), "/cfg/wintest/control.ini");
    // Both kinds of slash become underscores, so "..\x/y.ini" ends up as the single file name
    // ".._x_y.ini".
    EXPECT_EQ(profilePath("..\\x/y.ini"), "/cfg/wintest/.._x_y.ini") << "a name cannot leave the folder";
    unsetenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // A bare environment may have no HOME; the last step of the search is then left unchecked.
    if (home != nullptr && *home != '\0') {
        EXPECT_EQ(profilePath("control.ini"), std::string(home) + "/.config/wintest/control.ini");
    }
}

struct IntCase {
    const char* text;
    int want;
};

class ProfileInt : public Profile, public ::testing::WithParamInterface<IntCase> {};

TEST_P(ProfileInt, ReadsOrGivesTheDefault) {
    write(std::string("[Sect]\n") + GetParam().text + "\n");
    EXPECT_EQ(get("Key"), GetParam().want);
}

// Keys match in either case and with blanks around the '='. Leading digits are enough (7abc gives
// 7), but no digits at all gives the default. 2147483647 is the largest int and is taken; one more
// gives the default, neither wrapped nor clamped.
INSTANTIATE_TEST_SUITE_P(Table, ProfileInt,
                         ::testing::Values(IntCase{"Key=12", 12}, IntCase{"key = -4", -4}, IntCase{"Key=+3", 3},
                                           IntCase{"Key=7abc", 7}, IntCase{"Key=abc", -7}, IntCase{"Key=", -7},
                                           IntCase{"Key=2147483647", 2147483647}, IntCase{"Key=2147483648", -7},
                                           IntCase{"Key=-99999999999999999999999", -7}, IntCase{"Other=1", -7},
                                           IntCase{";Key=5", -7}));

TEST_F(Profile, MissingFileSectionOrDirectoryGiveDefaults) {
    EXPECT_EQ(get("Key"), -7);
    write("[Else]\nKey=1\n");
    EXPECT_EQ(get("Key"), -7);
    // The file has to go first: a directory cannot be made under a name already taken.
    std::filesystem::remove(path_);
    std::filesystem::create_directory(path_);  // cannot be read as a file
    EXPECT_EQ(get("Key"), -7);
    EXPECT_FALSE(writePrivateProfileString("Sect", "Key", "1", "control.ini"));
}

TEST_F(Profile, NoReadPermissionGivesDefaultsAndRefusesWrites) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file; run as another user to test permissions";
    write("[Sect]\nKey=1\n");
    // This replaces the whole mode, leaving a file that its owner can open for writing but not for
    // reading.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_write);
    EXPECT_EQ(get("Key"), -7);
    // Writing would rebuild the file from nothing and lose what it holds.
    EXPECT_FALSE(writePrivateProfileString("Sect", "Other", "2", "control.ini"));
    // Without the read permission back, read() would return an empty string whatever the file
    // holds.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(read(), "[Sect]\nKey=1\n");
}

TEST_F(Profile, GarbageNeverStopsTheRead) {
    std::string junk;
    // 7919 is odd, so the products run through all 256 byte values in every 256 steps, NUL, CR, LF
    // and brackets among them. The largest, 4999 * 7919 = 39587081, fits an int.
    for (int i = 0; i < 5000; ++i) junk.push_back(static_cast<char>((i * 7919) % 256));
    write(junk + "\n[Sect]\nKey=5\n" + std::string(100000, '[') + "\n");
    EXPECT_EQ(get("Key"), 5);
    // The explicit length carries the NUL bytes, at which the string would otherwise end after 12
    // characters. 17 is the 16 characters written plus the literal's own terminator. The header
    // lacks its ']', so no section opens and Key is not found.
    write(std::string("[Sect\nKey=5\n\0\0=\n", 17));
    EXPECT_EQ(get("Key"), -7);
}

TEST_F(Profile, WritingKeepsEverythingElse) {
    write("; top\r\n[A]\r\nx=1\r\n\r\n[Sect]\r\nKey=old\r\nkeep=2\r\n\r\n[B]\r\ny=3\r\n");
    ASSERT_TRUE(writePrivateProfileString("sect", "KEY", "new", "control.ini"));
    // A new key goes after the last filled line of its section, here keep=2, and before the blank
    // line that sets off [B].
    ASSERT_TRUE(writePrivateProfileString("Sect", "Added", "4", "control.ini"));
    // A section the file lacks is added at the end, with a blank line before it.
    ASSERT_TRUE(writePrivateProfileString("C", "z", "5", "control.ini"));
    // The key keeps the file's spelling of it.
    EXPECT_EQ(
        read(),
        "; top\r\n[A]\r\nx=1\r\n\r\n[Sect]\r\nKey=new\r\nkeep=2\r\nAdded=4\r\n\r\n[B]\r\ny=3\r\n\r\n[C]\r\nz=5\r\n");
    EXPECT_EQ(getPrivateProfileString("Sect", "key", "", "control.ini"), "new");
}

TEST_F(Profile, WritingCreatesTheFolder) {
    // Neither a nor b exists yet, so the write has to make both.
    const std::string deep = (dir_ / "a" / "b" / "control.ini").string();
    setenv("WINTEST_INI", deep.c_str(), 1);
    EXPECT_TRUE(writePrivateProfileString("Sect", "Key", "9", "control.ini"));
    EXPECT_EQ(get("Key"), 9);
}

TEST_F(Profile, UnwritableIsReportedAndChangesNothing) {
    write("[Sect]\nKey=1\n");
    const std::string blocked = path_ + "/inside.ini";  // its folder is a file
    setenv("WINTEST_INI", blocked.c_str(), 1);
    EXPECT_FALSE(writePrivateProfileString("Sect", "Key", "2", "control.ini"));
    // Back to a file that can be written, so the refusals below come from the names and values
    // alone.
    setenv("WINTEST_INI", path_.c_str(), 1);
    EXPECT_EQ(read(), "[Sect]\nKey=1\n");
    // Written as it stands, this value would end its line early and add a second key, Injected.
    EXPECT_FALSE(writePrivateProfileString("Sect", "Key", "2\nInjected=1", "control.ini")) << "no line breaks";
    EXPECT_FALSE(writePrivateProfileString("Se]ct", "Key", "2", "control.ini"));
    // The line would be "K=y=2", which reads back as key K.
    EXPECT_FALSE(writePrivateProfileString("Sect", "K=y", "2", "control.ini"));
    EXPECT_EQ(read(), "[Sect]\nKey=1\n");
}

// Every line the writer does not change comes back byte for byte, in the
// file's own line endings; new lines take the file's ending.
struct EndingCase {
    const char* name;
    const char* before;
    const char* after;  // after Sect/Key=9
};

class LineEndings : public Profile, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(LineEndings, AreKept) {
    write(GetParam().before);
    ASSERT_TRUE(writePrivateProfileString("Sect", "Key", "9", "control.ini"));
    EXPECT_EQ(read(), GetParam().after);
}

// A changed line keeps its own ending, as in Mixed, where Key=9 ends in LF under a CR LF header.
// The text up to the value stays, but everything after it goes, so "; note" is replaced as part of
// the value. An empty file has no ending to follow and gets CR LF.
INSTANTIATE_TEST_SUITE_P(
    Table, LineEndings,
    ::testing::Values(EndingCase{"Unix", "[Sect]\nKey=1\n", "[Sect]\nKey=9\n"},
                      EndingCase{"UnixAdded", "; c\n[Sect]\nA=1\n", "; c\n[Sect]\nA=1\nKey=9\n"},
                      EndingCase{"UnixNewSection", "[Other]\nA=1\n", "[Other]\nA=1\n\n[Sect]\nKey=9\n"},
                      EndingCase{"Mixed", "[A]\r\nx=1\n[Sect]\r\nKey=1\n", "[A]\r\nx=1\n[Sect]\r\nKey=9\n"},
                      EndingCase{"NoLastEnding", "[Sect]\r\nA=1", "[Sect]\r\nA=1\r\nKey=9\r\n"},
                      EndingCase{"SpacingAndSpellingKept", "[sect]\nkEY = 1 ; note\n", "[sect]\nkEY = 9\n"},
                      EndingCase{"NewFile", "", "[Sect]\r\nKey=9\r\n"},
                      // A last line ended by a CR alone: the new lines start on lines of their own.
                      EndingCase{"LoneCrNewSection", "; c\r", "; c\r\n\r\n[Sect]\r\nKey=9\r\n"},
                      EndingCase{"LoneCrAdded", "[Sect]\r\nA=1\r", "[Sect]\r\nA=1\r\nKey=9\r\n"}),
    [](const ::testing::TestParamInfo<EndingCase>& i) { return std::string(i.param.name); });

TEST_F(Profile, NamesThatCouldNotBeReadBackAreRefused) {
    write("[Sect]\nKey=1\n");
    // "[Key" would read as a section header and ";Key" as a comment; blanks around a key are not
    // part of it when read, so " Key" would come back as "Key".
    for (const char* key : {"[Key", ";Key", " Key", "Key ", "\tKey", "K=y", "", "Ke\ny"}) {
        EXPECT_FALSE(writePrivateProfileString("Sect", key, "2", "control.ini")) << "key '" << key << "'";
    }
    for (const char* section : {" Sect", "Sect ", "Se]ct", "", "Se\rct"}) {
        EXPECT_FALSE(writePrivateProfileString(section, "Key", "2", "control.ini")) << "section '" << section << "'";
    }
    // The thirteen refusals above must not have touched the file.
    EXPECT_EQ(read(), "[Sect]\nKey=1\n");
    EXPECT_TRUE(writePrivateProfileString("Sect", "Key two", "2", "control.ini")) << "blanks inside are fine";
    EXPECT_EQ(getPrivateProfileString("Sect", "Key two", "", "control.ini"), "2");
}

// The mask keeps the permission, set-id and sticky bits and drops the file type. A failed stat
// gives 0, which matches none of the modes expected below.
mode_t modeOf(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST_F(Profile, NewFilesArePrivateAndAnOldFileKeepsItsMode) {
    const std::filesystem::path deep = dir_ / "cfg" / "flagora" / "control.ini";
    setenv("WINTEST_INI", deep.c_str(), 1);
    // Under this mask a plain create would commonly give 0644 and 0755, so 0600 and 0700 below
    // show that the writer asks for private modes itself.
    const mode_t oldMask = ::umask(022);
    ASSERT_TRUE(writePrivateProfileString("Sect", "Key", "1", "control.ini"));
    ::umask(oldMask);
    EXPECT_EQ(modeOf(deep), 0600u);
    EXPECT_EQ(modeOf(deep.parent_path()), 0700u);
    EXPECT_EQ(modeOf(deep.parent_path().parent_path()), 0700u);
    for (const mode_t mode : {0640u, 0600u, 0644u}) {
        ASSERT_EQ(::chmod(deep.c_str(), mode), 0);
        // The mode serves as the value too, in decimal (0640 gives 416), so each pass really
        // changes the file.
        ASSERT_TRUE(writePrivateProfileString("Sect", "Key", std::to_string(mode), "control.ini"));
        EXPECT_EQ(modeOf(deep), mode);
    }
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(deep.parent_path()), {}), 1);
}

TEST_F(Profile, ASymlinkedFileIsWrittenThroughToItsTarget) {
    const std::filesystem::path real = dir_ / "real";
    std::filesystem::create_directories(real);
    { std::ofstream(real / "target.ini") << "[Sect]\nKey=1\n"; }
    std::filesystem::create_symlink("real/target.ini", dir_ / "hop.ini");  // relative, two links deep
    std::filesystem::create_symlink(dir_ / "hop.ini", path_);
    ASSERT_EQ(::chmod((real / "target.ini").c_str(), 0600), 0);
    ASSERT_TRUE(writePrivateProfileString("Sect", "Key", "2", "control.ini"));
    // Replacing the file at path_ itself would leave a plain file here and the target with its old
    // text.
    EXPECT_TRUE(std::filesystem::is_symlink(path_));
    EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "hop.ini"));
    EXPECT_EQ(read(), "[Sect]\nKey=2\n");
    EXPECT_EQ(modeOf(real / "target.ini"), 0600u);
}

// A folder that refuses the new file and a full disk, through the fault
// hooks: the write fails, the old file stays whole, nothing is left over.
struct FaultCase {
    const char* name;
    platform::DosCall call;
    int hostErrno;
};

class WriteFault : public Profile, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(WriteFault, FailsAndLeavesTheFileWhole) {
    platform::FaultInjector faults;
    write("[Sect]\nA=1\nB=1\n");
    faults.inject(GetParam().call, 1, {GetParam().hostErrno, 1});
    EXPECT_FALSE(writePrivateProfileStrings("Sect", {{"A", "2"}, {"B", "2"}}, "control.ini", &faults));
    EXPECT_EQ(read(), "[Sect]\nA=1\nB=1\n");
    // Only control.ini may remain; a leftover temporary file would make this 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
    // Both keys go in one replace: a fault aimed at a second write is never met.
    faults.inject(GetParam().call, 2, {GetParam().hostErrno, 1});
    EXPECT_TRUE(writePrivateProfileStrings("Sect", {{"A", "2"}, {"B", "3"}, {"C", "4"}}, "control.ini", &faults));
    EXPECT_EQ(read(), "[Sect]\nA=2\nB=3\nC=4\n");
}

// The two faults strike at different points: create before there is a new file, write when one
// exists and must be cleared away.
INSTANTIATE_TEST_SUITE_P(Table, WriteFault,
                         ::testing::Values(FaultCase{"UnwritableFolder", platform::DosCall::create, EACCES},
                                           FaultCase{"DiskFull", platform::DosCall::write, ENOSPC}),
                         [](const ::testing::TestParamInfo<FaultCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace win
