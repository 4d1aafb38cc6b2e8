// The game in a real window on a virtual X server, played as a person
// would: the about box and the players' choice answered by Enter, the
// menu opened by F10 and by the mouse, two tiles turned by the mouse with
// the pressed look on the way, the solve dialog from the File menu, a wrong
// answer, and Alt-X with its question.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#include "tests/rebus/GameFileBytes.h"
#include "tests/support/PageInWindow.h"
#include "tests/support/WindowFixture.h"

namespace {

using realwindow::Picture;

constexpr int pageW = 640;
constexpr int pageH = 480;

constexpr uint32_t rgb6(uint32_t r, uint32_t g, uint32_t b) {
    auto e = [](uint32_t v) { return (v << 2) | (v >> 4); };
    return (e(r) << 16) | (e(g) << 8) | e(b);
}
// The start-up palette's registers the test looks for.
constexpr uint32_t palette[16] = {rgb6(0, 0, 0),    rgb6(42, 0, 12),  rgb6(63, 20, 12), rgb6(7, 45, 5),
                                  rgb6(0, 24, 4),   rgb6(0, 0, 52),   rgb6(37, 63, 12), rgb6(21, 10, 1),
                                  rgb6(36, 28, 15), rgb6(49, 50, 51), rgb6(30, 30, 31), rgb6(14, 15, 16),
                                  rgb6(1, 42, 58),  rgb6(16, 0, 40),  rgb6(62, 60, 1),  rgb6(63, 63, 63)};
// The test's tile set: plain squares, every face in one colour.
constexpr int back = 4, pressed = 1, cursor = 2, face = 14;
constexpr uint32_t backColour = palette[back];
constexpr uint32_t pressedColour = palette[pressed];
constexpr uint32_t cursorColour = palette[cursor];
constexpr uint32_t faceColour = palette[face];
constexpr uint32_t grey = palette[10];
constexpr uint32_t white = palette[15];
constexpr uint32_t highlight = palette[7];  // the menu's highlight bar

// The game window fills the desktop (row 30 on); its interior starts 6 and
// 33 in, the board's tiles 8 + 3 and 37 + 3 further.
constexpr int tilesX = 6 + 11;
constexpr int tilesY = 30 + 33 + 40;
// The middle of tile i, where the mouse is aimed, and a point near its
// top-left corner, where its colour is read clear of the pointer.
int tileX(int i) { return tilesX + (i % 9) * 49 + 24; }
int tileY(int i) { return tilesY + (i / 9) * 49 + 24; }
int probeX(int i) { return tileX(i) - 18; }
int probeY(int i) { return tileY(i) - 18; }

class GameRealWindow : public realwindow::WindowFixture {
protected:
    void SetUp() override {
        prepare({{"Xvfb", "xdotool", "import"},
                 "the game's real-window test needs Xvfb, xdotool and ImageMagick",
                 "bin/rebus",
                 "the game",
                 "rebuswindow",
                 "1400x1050x24"});
    }
    // One collection in the working folder: the game starts straight into
    // the players' choice and then the board.
    void writeOneCollection() {
        rebustest::Bytes tiles;
        tiles.raw("VUROR TILES").u32(1).solid(back).solid(pressed).solid(cursor);
        for (int k = 0; k < 50; ++k) tiles.solid(face);
        std::ofstream(workDir + "/VUROR.TLS", std::ios::binary) << tiles.data;
        std::ofstream(workDir + "/ONE.RBS", std::ios::binary) << rebustest::rebusFile({"Twice as nice"});
    }
    bool startGame() {
        if (!startProgram({}, {"SDL_AUDIODRIVER=dummy"}, "rebus.log")) return false;
        window_ = findWindow("Tessellarix");
        return !window_.empty();
    }
    // The program started and its window sized, up to the about box.
    void startToTheAboutBox(Picture& shot) {
        ASSERT_TRUE(startGame()) << "the game's window did not appear\n" << log();
        ASSERT_TRUE(
            display.waitFor(window_, shot, [](const Picture& p) { return p.at(p.width / 2, p.height / 2) != 0; }));
        ASSERT_TRUE(firstShot(shot));
        ASSERT_TRUE(waitFor(shot, [&](const Picture& p) { return aboutShown(p); })) << "no about box\n" << log();
    }
    uint32_t at(const Picture& p, int px, int py) const { return page_.at(p, px, py); }
    bool mouseTo(int px, int py) {
        int wx = 0, wy = 0;
        page_.toWindow(px, py, wx, wy);
        return xdotool({"mousemove", "--window", window_, std::to_string(wx), std::to_string(wy)});
    }
    bool key(const std::string& name) {
        return xdotool({"mousemove", "--window", window_, "5", "5"}) && xdotool({"key", name});
    }
    bool waitFor(Picture& shot, const std::function<bool(const Picture&)>& ok) {
        return display.waitFor(window_, shot, ok, 15000);
    }
    bool firstShot(Picture& shot) {
        if (!display.capture(window_, shot)) return false;
        page_ = {pageW, pageH, shot.width, shot.height};
        return true;
    }

    // The boxes the game puts up, each known by its white outer frame: the
    // about box by its own light grey, Select Players by the frame's left
    // edge at x 178, a message box of one or two lines by its edge at x 161.
    bool aboutShown(const Picture& p) const { return at(p, 70, 250) == palette[9] && at(p, 500, 100) == palette[9]; }
    bool playersShown(const Picture& p) const {
        return !aboutShown(p) && at(p, 178, 160) == white && at(p, 178, 240) == white && at(p, 178, 320) == white;
    }
    bool messageShown(const Picture& p) const {
        return at(p, 161, 200) == white && at(p, 161, 250) == white && at(p, 161, 290) == white;
    }
    bool fileDialogShown(const Picture& p) const {
        return at(p, 82, 100) == white && at(p, 82, 250) == white && at(p, 82, 400) == white;
    }
    // The file list's first row carries the highlight bar when the list has a file.
    bool fileListed(const Picture& p) const {
        int bar = 0;
        for (int x = 286; x < 356; ++x) bar += at(p, x, 228) == palette[13];
        return bar > 30;
    }

    // Each tile's colour, for a failure message.
    std::string dump(const Picture& p) const {
        std::string out = std::to_string(p.width) + "x" + std::to_string(p.height) + ":";
        for (int i = 0; i < 54; ++i) {
            const uint32_t c = at(p, probeX(i), probeY(i));
            int index = -1;
            for (int k = 0; k < 16; ++k)
                if (palette[k] == c) index = k;
            out += " " + std::to_string(index);
        }
        return out;
    }

    std::string window_;
    realwindow::PageInWindow page_;
};

TEST_F(GameRealWindow, APlayerTurnsTilesUsesTheMenusAndTriesASolution) {
    writeOneCollection();
    Picture shot;
    // The about box, then Select Players: Enter answers each once it is up.
    startToTheAboutBox(shot);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(key("Return"));
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) { return playersShown(p); })) << "no Select Players\n" << log();
    ASSERT_TRUE(key("Return"));
    auto boardShown = [&](const Picture& p) { return at(p, probeX(40), probeY(40)) == backColour; };
    ASSERT_TRUE(waitFor(shot, boardShown)) << "no board after the players' choice\n" << log();
    EXPECT_EQ(at(shot, probeX(0), probeY(0)), cursorColour) << "tile 0 carries the keyboard cursor";

    // F10 highlights the first menu title; Esc leaves the bar.
    ASSERT_TRUE(key("F10"));
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) { return at(p, 12, 15) == highlight; }))
        << "F10 did not open the menu bar";
    ASSERT_TRUE(key("Escape"));
    ASSERT_TRUE(key("Escape"));
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) { return at(p, 12, 15) == grey; })) << "Esc left the menu open";

    // Held on tile 10 the mouse shows the pressed back; released, the face.
    ASSERT_TRUE(mouseTo(tileX(10), tileY(10)));
    ASSERT_TRUE(xdotool({"mousedown", "1"}));
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) { return at(p, probeX(10), probeY(10)) == pressedColour; }))
        << "no pressed look " << dump(shot);
    EXPECT_EQ(at(shot, probeX(0), probeY(0)), backColour) << "the mouse hid the keyboard cursor";
    ASSERT_TRUE(xdotool({"mouseup", "1"}));
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) { return at(p, probeX(10), probeY(10)) == faceColour; }))
        << "no face";
    // The second tile: after the pause it is either gone with its partner
    // (the rebus shows) or both are backs again.
    ASSERT_TRUE(mouseTo(tileX(20), tileY(20)));
    ASSERT_TRUE(xdotool({"click", "1"}));
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) {
        const uint32_t a = at(p, probeX(10), probeY(10));
        const uint32_t b = at(p, probeX(20), probeY(20));
        const bool bothBack = a == backColour && b == backColour;
        const bool bothGone = a == palette[10] && b == palette[20 % 16];  // chunk c is in colour c % 16
        return bothBack || bothGone;
    })) << "the pair was not judged";

    // File by the mouse, then Solve: the solve dialog opens.
    ASSERT_TRUE(mouseTo(24, 15));
    ASSERT_TRUE(xdotool({"click", "1"}));
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) { return at(p, 12, 15) == highlight; })) << "File did not open";
    // Solve is the third line of the box below the bar (after a separator).
    ASSERT_TRUE(mouseTo(40, 30 + 3 + 16 * 3 + 8));
    ASSERT_TRUE(xdotool({"click", "1"}));
    // The dialog (353 x 196) stands centred on the desktop; its editor
    // shows typed letters in colour 13.
    const int editorX = (639 - 352) / 2 + 6 + 10;
    const int editorY = 30 + (419 - 195) / 2 + 33 + (130 - 52) / 2;
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) { return at(p, editorX - 8, editorY) != backColour; }));
    ASSERT_TRUE(xdotool({"type", "--delay", "80", "wrong"}));
    ASSERT_TRUE(key("Return"));
    // "Not a Winner!" comes; Enter answers it.
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) { return messageShown(p); })) << "no verdict on the answer";
    ASSERT_TRUE(key("Return"));
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) { return !messageShown(p); })) << "the verdict stayed";

    // A game in play: Alt-X asks, and y ends the program.
    ASSERT_TRUE(key("alt+x"));
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) { return messageShown(p); })) << "Alt-X did not ask";
    ASSERT_TRUE(key("y"));
    const int code = program.wait(10000);
    EXPECT_EQ(code, 0) << log();
}

// Started in an empty folder, the game takes the tile set and the
// collections shipped beside it: Select Players comes instead of the tile
// file's error, and then the file dialog, which lists the shipped files.
TEST_F(GameRealWindow, FromAnEmptyFolderTheShippedFilesAreFound) {
    Picture shot;
    startToTheAboutBox(shot);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(key("Return"));
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) { return playersShown(p) || messageShown(p); }));
    ASSERT_TRUE(playersShown(shot)) << "a message instead of Select Players: no tile set found";
    ASSERT_TRUE(key("Return"));
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) { return fileDialogShown(p); })) << "no file dialog";
    EXPECT_TRUE(fileListed(shot)) << "the file dialog lists no collection";
    ASSERT_TRUE(key("Escape"));
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) { return !fileDialogShown(p); }));
    ASSERT_TRUE(key("alt+x"));
    EXPECT_EQ(program.wait(10000), 0) << log();
}

}  // namespace
