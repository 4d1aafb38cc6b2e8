#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "platform/win/Profile.h"

namespace win {
namespace {

class Profile : public ::testing::Test {
protected:
    void SetUp() override {
        // Parameterised names hold a '/': one folder per test, not a tree left behind.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dir_ = std::filesystem::temp_directory_path() / ("wintest_profile_" + name + "_" + std::to_string(::getpid()));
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
    void write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
    std::string read() const {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    int get(const char* key, int def = -7) { return getPrivateProfileInt("Sect", key, def, "control.ini"); }

    std::filesystem::path dir_;
    std::string path_;
};

TEST_F(Profile, PathFollowsTheOverrideThenTheConfigDirectory) {
    EXPECT_EQ(profilePath("control.ini"), path_);
    unsetenv("WINTEST_INI");
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(profilePath("CONTROL.INI"), "/cfg/wintest/control.ini");
    EXPECT_EQ(profilePath("..\\x/y.ini"), "/cfg/wintest/.._x_y.ini") << "a name cannot leave the folder";
    unsetenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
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
    std::filesystem::remove(path_);
    std::filesystem::create_directory(path_);   // cannot be read as a file
    EXPECT_EQ(get("Key"), -7);
    EXPECT_FALSE(writePrivateProfileString("Sect", "Key", "1", "control.ini"));
}

TEST_F(Profile, NoReadPermissionGivesDefaultsAndRefusesWrites) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file; run as another user to test permissions";
    write("[Sect]\nKey=1\n");
    std::filesystem::permissions(path_, std::filesystem::perms::owner_write);
    EXPECT_EQ(get("Key"), -7);
    // Writing would rebuild the file from nothing and lose what it holds.
    EXPECT_FALSE(writePrivateProfileString("Sect", "Other", "2", "control.ini"));
    std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(read(), "[Sect]\nKey=1\n");
}

TEST_F(Profile, GarbageNeverStopsTheRead) {
    std::string junk;
    for (int i = 0; i < 5000; ++i) junk.push_back(static_cast<char>((i * 7919) % 256));
    write(junk + "\n[Sect]\nKey=5\n" + std::string(100000, '[') + "\n");
    EXPECT_EQ(get("Key"), 5);
    write(std::string("[Sect\nKey=5\n\0\0=\n", 17));
    EXPECT_EQ(get("Key"), -7);
}

TEST_F(Profile, WritingKeepsEverythingElse) {
    write("; top\r\n[A]\r\nx=1\r\n\r\n[Sect]\r\nKey=old\r\nkeep=2\r\n\r\n[B]\r\ny=3\r\n");
    ASSERT_TRUE(writePrivateProfileString("sect", "KEY", "new", "control.ini"));
    ASSERT_TRUE(writePrivateProfileString("Sect", "Added", "4", "control.ini"));
    ASSERT_TRUE(writePrivateProfileString("C", "z", "5", "control.ini"));
    EXPECT_EQ(read(), "; top\r\n[A]\r\nx=1\r\n\r\n[Sect]\r\nKEY=new\r\nkeep=2\r\nAdded=4\r\n\r\n[B]\r\ny=3\r\n\r\n[C]\r\nz=5\r\n");
    EXPECT_EQ(getPrivateProfileString("Sect", "key", "", "control.ini"), "new");
}

TEST_F(Profile, WritingCreatesTheFolder) {
    const std::string deep = (dir_ / "a" / "b" / "control.ini").string();
    setenv("WINTEST_INI", deep.c_str(), 1);
    EXPECT_TRUE(writePrivateProfileString("Sect", "Key", "9", "control.ini"));
    EXPECT_EQ(get("Key"), 9);
}

TEST_F(Profile, UnwritableIsReportedAndChangesNothing) {
    write("[Sect]\nKey=1\n");
    const std::string blocked = path_ + "/inside.ini";   // its folder is a file
    setenv("WINTEST_INI", blocked.c_str(), 1);
    EXPECT_FALSE(writePrivateProfileString("Sect", "Key", "2", "control.ini"));
    setenv("WINTEST_INI", path_.c_str(), 1);
    EXPECT_EQ(read(), "[Sect]\nKey=1\n");
    EXPECT_FALSE(writePrivateProfileString("Sect", "Key", "2\nInjected=1", "control.ini")) << "no line breaks";
    EXPECT_FALSE(writePrivateProfileString("Se]ct", "Key", "2", "control.ini"));
    EXPECT_FALSE(writePrivateProfileString("Sect", "K=y", "2", "control.ini"));
    EXPECT_EQ(read(), "[Sect]\nKey=1\n");
}

}  // namespace
}  // namespace win
