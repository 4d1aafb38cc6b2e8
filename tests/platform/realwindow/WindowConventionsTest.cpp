// What every program's window keeps to without needing a display: its
// command-line options, the size and state it remembers, where its
// screenshots go, which key a letter is, and its icon.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/host/PngWriter.h"
#include "platform/host/sdl/ScanCodes.h"
#include "platform/host/sdl/SdlScreenshot.h"
#include "platform/host/sdl/WindowIcon.h"
#include "platform/host/sdl/WindowOptions.h"

namespace {

using namespace host;
using namespace host::sdl;

// A folder of its own, and HOME and the XDG variables pointing into it for the test's length.
class HomeFolder : public ::testing::Test {
protected:
    // The three variables are saved before one of them changes, so TearDown can put back what was
    // there. HOME then points at a fresh empty folder and both XDG variables are unset, so a test
    // begins with the fallbacks below HOME and sets an XDG variable itself where it needs one.
    void SetUp() override {
        char dir[] = "/tmp/windowconv-XXXXXX";
        ASSERT_NE(::mkdtemp(dir), nullptr);
        home = dir;
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_PICTURES_DIR"}) {
            // getenv gives null only for a variable that is not set, so an unset one is kept as
            // nullopt and stays distinct from one set to an empty string. The value is copied
            // because a later setenv may invalidate the pointer.
            const char* v = std::getenv(name);
            saved_.push_back({name, v != nullptr ? std::optional<std::string>(v) : std::nullopt});
        }
        ::setenv("HOME", home.c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("XDG_PICTURES_DIR");
    }
    // Runs after a failed assertion too, so the next test in this process sees the real
    // environment again. A variable that was unset must be removed, not set to an empty string.
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        // The single quotes keep the path one word for the shell. The folder must go last among
        // the uses of home, since everything the tests wrote lies in it.
        std::system(("rm -rf '" + home + "'").c_str());
    }
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before the next call reads it. An existing file is replaced, but a missing folder is not
    // made: the caller does that first.
    static void write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

    std::string home;

private:
    // Name and former value of each variable; nullopt means it was not set.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(WindowOptions, AreTakenOutWhereverTheyStandAndTheRestKeepsItsOrder) {
    // Options stand between the program's own arguments, and "3" has to leave together with
    // "--scale", or the program would get it as a word of its own. "x" after "--fill" stays, since
    // that option takes no value.
    std::vector<std::string> args{"/L",     "--scale", "3", "/NOMOUSE", "--fullscreen", "--keys-by-position",
                                  "--fill", "x"};
    WindowOptions o;
    std::string error;
    ASSERT_TRUE(takeWindowOptions(args, o, error)) << error;
    EXPECT_EQ(args, (std::vector<std::string>{"/L", "/NOMOUSE", "x"}));
    EXPECT_EQ(o.scale, 3);
    // Compared as a number, not as a bool: "--fullscreen" gives 1 and "--window", further down,
    // gives 0.
    EXPECT_EQ(o.fullscreen, 1);
    EXPECT_TRUE(o.keysByPosition);
    EXPECT_TRUE(o.fill);

    // The other spelling, with the value after an equals sign. 16 is the largest scale taken, as
    // 17 is refused in the next test, and w is a fresh object so that nothing from the first call
    // can carry over.
    std::vector<std::string> later{"--window", "--scale=16"};
    WindowOptions w;
    ASSERT_TRUE(takeWindowOptions(later, w, error));
    EXPECT_TRUE(later.empty());
    EXPECT_EQ(w.fullscreen, 0);
    EXPECT_EQ(w.scale, 16);
    EXPECT_FALSE(w.keysByPosition);
    EXPECT_FALSE(w.fill);
}

TEST(WindowOptions, ABadScaleIsRefusedByName) {
    // 0 and 17 are out of range, a bare "--scale" has no value after it, and "3x" begins with a
    // number but does not end with it. Each has to fail as a whole instead of being cut to the
    // part that can be read.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--scale=0"},
                                                {"--scale=17"},
                                                {"--scale"},
                                                {"--scale", "two"},
                                                {"--scale=3x"},
                                                {"--scale=-1"}}) {
        // A copy, because takeWindowOptions changes the list it is given.
        std::vector<std::string> args = bad;
        WindowOptions o;
        std::string error;
        EXPECT_FALSE(takeWindowOptions(args, o, error)) << bad[0];
        EXPECT_NE(error.find("--scale"), std::string::npos) << error;
        // A refused value is not left behind: after "--scale=17" the scale is 0, not 17.
        EXPECT_EQ(o.scale, 0) << bad.back();
    }
}

TEST_F(HomeFolder, TheWindowIsRememberedInTheProgramsConfigurationFolder) {
    const std::string path = windowMemoryPath("trekveld");
    EXPECT_EQ(path, home + "/.config/trekveld/window.ini");
    // A missing file is no error for the caller; a width of 0 is how it learns that no size is
    // remembered.
    EXPECT_EQ(loadRememberedWindow(path).width, 0) << "nothing yet";
    // Neither .config nor the program's folder in it exists yet, as the fixture made only the
    // empty home, so saving has to create both on the way.
    ASSERT_TRUE(saveRememberedWindow(path, {1000, 640, true}));
    const RememberedWindow back = loadRememberedWindow(path);
    EXPECT_EQ(back.width, 1000);
    EXPECT_EQ(back.height, 640);
    EXPECT_TRUE(back.fullscreen);

    ::setenv("XDG_CONFIG_HOME", (home + "/elsewhere").c_str(), 1);
    // XDG_CONFIG_HOME takes the place of the whole HOME/.config, so no ".config" appears in this
    // path.
    EXPECT_EQ(windowMemoryPath("rebus"), home + "/elsewhere/rebus/window.ini");
}

TEST_F(HomeFolder, ARememberedFileOfGarbageGivesNoSize) {
    const std::string path = home + "/window.ini";
    // In turn: a negative width, one too large for an int, a missing height, a number with a
    // letter after it, no keys at all, and a number that reads well but is too wide for a window.
    for (const char* text : {"width=-5\nheight=400\n", "width=99999999999\nheight=4\n", "width=640\n",
                             "width=640x\nheight=480\n", "\x01\x02garbage", "width=20000\nheight=400\n"}) {
        write(path, text);
        const RememberedWindow w = loadRememberedWindow(path);
        EXPECT_EQ(w.width, 0) << text;
        // Width and height are given up together: the first text has a good height of 400, yet
        // both come back as 0.
        EXPECT_EQ(w.height, 0) << text;
    }
    // The keys may come in another order, and an unknown one is passed over without spoiling the
    // rest.
    write(path, "fullscreen=1\nwidth=800\nheight=600\nsomething=else\n");
    const RememberedWindow w = loadRememberedWindow(path);
    EXPECT_EQ(w.width, 800);
    EXPECT_TRUE(w.fullscreen);
}

TEST_F(HomeFolder, ScreenshotsGoToThePicturesFolderTheUserDirsNameElseHome) {
    EXPECT_EQ(screenshotFolder(), home) << "no user-dirs file";
    ::mkdir((home + "/.config").c_str(), 0700);
    write(home + "/.config/user-dirs.dirs", "# made by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    // The file is read by now, but its folder Bilder is made only further down, so the answer is
    // still home. Once it exists, the same file gives home + "/Bilder", with $HOME in the value
    // replaced.
    EXPECT_EQ(screenshotFolder(), home) << "the named folder does not exist";
    ::mkdir((home + "/Bilder").c_str(), 0700);
    EXPECT_EQ(screenshotFolder(), home + "/Bilder");
    ::setenv("XDG_PICTURES_DIR", "/somewhere/set", 1);
    // The environment variable goes before the file, although Bilder exists and is still named
    // there.
    EXPECT_EQ(screenshotFolder(), "/somewhere/set");
}

TEST(Screenshots, ANewNameNeverMeetsAnOldPicture) {
    // Both the plain name and "-2" are taken, so the first free one is "-3"; numbering starts at 2
    // because the plain name counts as the first.
    std::set<std::string> existing{"/p/trekveld-20261222-101500", "/p/trekveld-20261222-101500-2"};
    // Answers from the set in place of the disk, so the test needs no files.
    const auto taken = [&](const std::string& b) { return existing.count(b) > 0; };
    EXPECT_EQ(unusedBase("/p/trekveld-20261222-101500", taken), "/p/trekveld-20261222-101500-3");
    EXPECT_EQ(unusedBase("/p/trekveld-20261222-101501", taken), "/p/trekveld-20261222-101501");
}

TEST(ScanCodes, LettersFollowTheLayoutAndEverythingElseItsPlace) {
    struct Case {
        SDL_Scancode place;  // where the key is
        SDL_Keycode sym;     // what the layout prints on it
        bool byPosition;
        uint8_t scan;  // what the program is told
        const char* what;
    };
    // In the first row the key at the US Z's place prints y, so the program is told 0x15, the scan
    // code of the US Y. With byPosition set, the same key gives 0x2C, its own place.
    const Case cases[] = {
        {SDL_SCANCODE_Z, SDLK_y, false, 0x15, "German Y, where the US Z is"},
        {SDL_SCANCODE_Y, SDLK_z, false, 0x2C, "German Z"},
        {SDL_SCANCODE_B, SDLK_x, false, 0x2D, "Dvorak X, where the US B is"},
        {SDL_SCANCODE_Q, SDLK_a, false, 0x1E, "French A"},
        {SDL_SCANCODE_Z, SDLK_y, true, 0x2C, "by position, German Y stays Z"},
        {SDL_SCANCODE_Q, SDLK_QUOTE, false, 0x10, "a key printing no letter stays by place"},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, false, 0x4B, "movement"},
        {SDL_SCANCODE_SPACE, SDLK_SPACE, false, 0x39, "jump"},
        {SDL_SCANCODE_KP_4, SDLK_a, false, 0x4B, "the keypad prints no letter whatever the layout says"},
        {SDL_SCANCODE_F1, SDLK_F1, false, 0x3B, "function key"},
    };
    for (const Case& c : cases) {
        const PcKey k = pcKeyForLayout(c.place, c.sym, c.byPosition);
        EXPECT_EQ(k.scan, c.scan) << c.what;
        // The left arrow and keypad 4 share scan code 0x4B, and only the extended flag tells them
        // apart. The arrow is the one key in the table that has it.
        EXPECT_EQ(k.extended, c.place == SDL_SCANCODE_LEFT) << c.what;
    }
}

TEST(WindowIcon, APngDecodesToItsPixelsAndAnythingElseIsRefused) {
    char dir[] = "/tmp/windowicon-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    const std::string path = std::string(dir) + "/icon.png";
    // Two rows of three pixels, three bytes each. Width and height differ so that swapping them
    // would show.
    const uint8_t rgb[2 * 3 * 3] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    ASSERT_TRUE(writeRgbPng(path, 3, 2, rgb));
    std::ifstream in(path, std::ios::binary);
    // The parentheses around the first iterator keep the line from being parsed as a function
    // declaration. All bytes are in memory after it, so file and folder can go before the decoding
    // starts.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ::unlink(path.c_str());
    ::rmdir(dir);

    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(decodePng(bytes.data(), bytes.size(), rgba, w, h));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    // 3 * 2 pixels of four bytes each: the decoder adds an alpha byte that the RGB file does not
    // have.
    ASSERT_EQ(rgba.size(), 24u);
    // Bytes 4 to 7 are the second pixel, written as 0, 255, 0 and given an alpha of 255.
    EXPECT_EQ((std::vector<uint8_t>(rgba.begin() + 4, rgba.begin() + 8)), (std::vector<uint8_t>{0, 255, 0, 255}));
    EXPECT_EQ(rgba[23], 255) << "opaque";

    // Half the file still begins like a real PNG, so a check of the signature alone would not
    // refuse it.
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
    EXPECT_FALSE(decodePng(cut.data(), cut.size(), rgba, w, h));
    const uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(decodePng(garbage, sizeof garbage, rgba, w, h));
    EXPECT_FALSE(decodePng(nullptr, 0, rgba, w, h));
}

}  // namespace
