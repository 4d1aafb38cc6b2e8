// The toolkit gallery in a real window on a virtual X server, used as a
// person would: a button pressed by mouse shows its sunken look and opens a
// message box, a key answers the box, typed letters reach the focused
// editor (a character the layout lacks too, once), a new window takes the active title band from the dialog and its
// close box gives it back, and Alt-X ends the program with exit code 0.
// The file dialog opens from the standard dialogs panel, moves into a
// directory by two clicks and picks a file by the keys.
// Under openbox, Alt+F4 while a dialog is open ends the gallery.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "tests/support/PageInWindow.h"
#include "tests/support/WindowFixture.h"

namespace {

using realwindow::Picture;

constexpr int pageW = 640;
constexpr int pageH = 480;

// A palette register as the SDL host shows it: 6-bit components with their
// top bits replicated.
constexpr uint32_t rgb6(uint32_t r, uint32_t g, uint32_t b) {
    auto e = [](uint32_t v) { return (v << 2) | (v >> 4); };
    return (e(r) << 16) | (e(g) << 8) | e(b);
}
// The gallery's colours: the active title band, the grey of windows and
// the inactive band, the shadow, the bevel light, the hot letter, the ink.
constexpr uint32_t bandBlue = rgb6(0, 0, 52);
constexpr uint32_t grey = rgb6(30, 30, 31);
constexpr uint32_t shadow = rgb6(14, 15, 16);
constexpr uint32_t white = rgb6(63, 63, 63);
constexpr uint32_t hotGreen = rgb6(37, 63, 12);
constexpr uint32_t ink = 0x000000;

// Page positions, from the gallery's layout: the desktop starts at row 30;
// the Controls dialog stands at (300, 60) of it, its interior 6 and 33 in.
constexpr int dialogX = 300;
constexpr int dialogY = 30 + 60;
constexpr int interiorX = dialogX + 6;
constexpr int interiorY = dialogY + 33;
// A point of the dialog's title band right of its title, clear of the
// reading windows.
constexpr int dialogBandX = dialogX + 300;
constexpr int dialogBandY = dialogY + 14;
// The Message button (8, 168) and the Reading button (214, 168), 90 x 32.
constexpr int messageX = interiorX + 8;
constexpr int readingX = interiorX + 214;
constexpr int buttonY = interiorY + 168;
// The name field (80, 6), 140 x 20, inside its bevel.
constexpr int nameX1 = interiorX + 80 + 2;
constexpr int nameY1 = interiorY + 6 + 2;
constexpr int nameX2 = interiorX + 80 + 137;
constexpr int nameY2 = interiorY + 6 + 17;
// The information box: 320 x 136 centred on the 640 x 420 desktop; its Ok
// button, the only one, at 121 of its interior, below two lines of text.
constexpr int boxX = 160;
constexpr int boxY = 30 + 142;
constexpr int okX = boxX + 6 + 121;
constexpr int okY = boxY + 33 + 55;
// A new reading window at (10, 10): its band right of the close box, and
// the close box's centre.
constexpr int readingBandX = 10 + 1 + 6 + 21 + 10;
constexpr int readingBandY = 30 + 10 + 1 + 14;
constexpr int closeBoxX = 10 + 1 + 15;
constexpr int closeBoxY = 30 + 10 + 1 + 16;

// The standard dialogs panel at (10, 318) of the desktop: its title band,
// left of the title.
constexpr int panelBandX = 10 + 30;
constexpr int panelBandY = 30 + 318 + 14;
// The file dialog, 480 x 340 centred on the 640 x 420 desktop: its band
// left of the title,
// and the directory list at (20, 120) of its interior, rows 17 apart from
// 4 below the list's top.
constexpr int fileDialogX = 80;
constexpr int fileDialogY = 30 + 40;
constexpr int fileBandX = fileDialogX + 30;
constexpr int fileBandY = fileDialogY + 14;
constexpr int directoryListX = fileDialogX + 6 + 20;
constexpr int directoryRowY = fileDialogY + 33 + 120 + 4;

class GalleryWindow : public realwindow::WindowFixture {
protected:
    void SetUp() override {
        prepare({{"Xvfb", "xdotool", "import"},
                 "the gallery's real-window test needs Xvfb, xdotool and ImageMagick",
                 "bin/gallery",
                 "the gallery",
                 "gallerywindow",
                 "1400x1050x24"});
    }

    bool startGallery() {
        if (!startProgram({}, {"SDL_AUDIODRIVER=dummy"}, "gallery.log")) return false;
        window_ = findWindow("Toolkit gallery");
        return !window_.empty();
    }

    // The page pixel's colour, placed as in the window of the first capture.
    uint32_t at(const Picture& p, int px, int py) const { return page_.at(p, px, py); }
    // Page pixels of one colour in the rectangle (x1, y1)-(x2, y2).
    int count(const Picture& p, int x1, int y1, int x2, int y2, uint32_t rgb) const {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += at(p, x, y) == rgb;
        return n;
    }
    bool mouseTo(int px, int py) {
        int wx = 0, wy = 0;
        page_.toWindow(px, py, wx, wy);
        return xdotool({"mousemove", "--window", window_, std::to_string(wx), std::to_string(wy)});
    }
    bool waitFor(Picture& shot, const std::function<bool(const Picture&)>& ok) {
        return display.waitFor(window_, shot, ok);
    }
    bool firstShot(Picture& shot) {
        if (!display.capture(window_, shot)) return false;
        page_ = {pageW, pageH, shot.width, shot.height};
        return true;
    }

    std::string window_;

private:
    realwindow::PageInWindow page_;
};

TEST_F(GalleryWindow, ButtonsBoxesEditorAndWindowsByMouseAndKeys) {
    ASSERT_TRUE(startGallery()) << "the gallery's window did not appear";
    Picture shot;
    ASSERT_TRUE(firstShot(shot));
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) { return at(p, dialogBandX, dialogBandY) == bandBlue; }))
        << "the Controls dialog never showed its active title band";
    // The reading window behind it: an inactive band with its two lines.
    EXPECT_EQ(at(shot, 10 + 1 + 6 + 10, 30 + 10 + 1 + 14), grey);
    EXPECT_EQ(at(shot, 10 + 1 + 6 + 10, 30 + 10 + 1 + 6 + 24), shadow);
    // The Message button stands raised: light on its left bevel.
    ASSERT_EQ(at(shot, messageX + 2, buttonY + 10), white);

    // Held down by the mouse it is sunken; released, it opens the box.
    ASSERT_TRUE(mouseTo(messageX + 45, buttonY + 16));
    ASSERT_TRUE(xdotool({"mousedown", "1"}));
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) { return at(p, messageX + 2, buttonY + 10) == shadow; }))
        << "the pressed button did not look sunken";
    EXPECT_EQ(at(shot, messageX + 87, buttonY + 10), white) << "light on the right while pressed";
    ASSERT_TRUE(xdotool({"mouseup", "1"}));
    auto boxShown = [&](const Picture& p) { return count(p, okX, okY, okX + 64, okY + 31, hotGreen) > 0; };
    ASSERT_TRUE(waitFor(shot, boxShown)) << "no information box with its Ok button";
    EXPECT_EQ(at(shot, okX, okY + 10), shadow) << "the Ok button has the focus: outer frame";
    EXPECT_EQ(at(shot, okX + 5, okY + 10), shadow) << "and the focus mark";
    // Below the box's edge, the Message button is raised again.
    EXPECT_EQ(at(shot, messageX + 2, buttonY + 26), white);

    // Enter answers the box; the dialog shows through again.
    ASSERT_TRUE(xdotool({"key", "Return"}));
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) { return !boxShown(p); })) << "Enter did not close the box";

    // The press gave the Message button the focus; a click hands it to the
    // name field, and typed letters appear there in ink.
    ASSERT_TRUE(mouseTo(nameX1 + 60, nameY1 + 6));
    ASSERT_TRUE(xdotool({"click", "1"}));
    const int inkBefore = count(shot, nameX1, nameY1, nameX2, nameY2, ink);
    ASSERT_TRUE(xdotool({"type", "--delay", "60", "anna"}));
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) {
        return count(p, nameX1, nameY1, nameX2, nameY2, ink) > inkBefore + 60;
    })) << "typing did not reach the name field";
    // A character the layout lacks comes on a spare key, for which SDL
    // reports only the text: the fifth cell gets the two dots of an e with
    // diaeresis, and the cell after it stays empty but for the cursor's
    // line at its left edge, so nothing was typed twice.
    auto cellInk = [&](const Picture& p, int cell, int rows) {
        const int x = nameX1 + 2 + 8 * cell;
        return count(p, x + 1, nameY1, x + 7, nameY1 + rows - 1, ink);
    };
    ASSERT_EQ(cellInk(shot, 4, 5), 0);
    ASSERT_TRUE(xdotool({"type", "--delay", "60", "\u00EB"}));
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) { return cellInk(p, 4, 5) >= 6; }))
        << "the \u00EB did not reach the name field";
    EXPECT_EQ(cellInk(shot, 5, nameY2 - nameY1 + 1), 0) << "a character came twice";

    // The Reading button opens another window in front: it takes the active
    // band, and the dialog is repainted inactive.
    ASSERT_TRUE(mouseTo(readingX + 45, buttonY + 16));
    ASSERT_TRUE(xdotool({"click", "1"}));
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) {
        return at(p, readingBandX, readingBandY) == bandBlue && at(p, dialogBandX, dialogBandY) == grey;
    })) << "the new window is not the active one, or the dialog still looks active";

    // Its close box closes it and the dialog is the active window again.
    ASSERT_TRUE(mouseTo(closeBoxX, closeBoxY));
    ASSERT_TRUE(xdotool({"click", "1"}));
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) {
        return at(p, dialogBandX, dialogBandY) == bandBlue && at(p, readingBandX, readingBandY) == grey;
    })) << "the close box did not close the window";

    // Alt-X ends the program. The window may be gone before xdotool has
    // sent the releases, which it reports as a failure; the exit code counts.
    xdotool({"key", "alt+x"});
    const int code = program.wait(10000);
    EXPECT_EQ(code, 0) << log();
}

// The Options box drops from its title at x 184 below the bar and is 176
// wide; its "Desktop colour" item (the third row) opens the colours box
// at x 360, level with the item, whose "More" (its fourth row) opens the
// last box at (432, 116).
constexpr int optionsTitleX = 200;
constexpr int optionsBoxX = 184;
constexpr int coloursItemY = 30 + 3 + 2 * 16 + 8;
constexpr int coloursBoxX = 360;
constexpr int coloursBoxY = 30 + 35;
constexpr int moreBoxX = 432;
constexpr int moreBoxY = coloursBoxY + 51;
constexpr uint32_t black = 0x000000;

TEST_F(GalleryWindow, CascadedMenusOpenByMouseAndByF10AndTheKeys) {
    ASSERT_TRUE(startGallery()) << "the gallery's window did not appear";
    Picture before;
    ASSERT_TRUE(firstShot(before));
    ASSERT_TRUE(waitFor(before, [&](const Picture& p) { return at(p, dialogBandX, dialogBandY) == bandBlue; }));

    // By mouse: the Options title, then the Desktop colour item.
    ASSERT_TRUE(mouseTo(optionsTitleX, 15));
    ASSERT_TRUE(xdotool({"click", "1"}));
    Picture shot;
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) { return at(p, optionsBoxX, 31) == white; }))
        << "the Options box did not drop";
    ASSERT_TRUE(mouseTo(optionsBoxX + 40, coloursItemY));
    ASSERT_TRUE(xdotool({"click", "1"}));
    auto coloursOpen = [&](const Picture& p) { return at(p, coloursBoxX, coloursBoxY) == white; };
    ASSERT_TRUE(waitFor(shot, coloursOpen)) << "the cascade did not open beside its item";
    EXPECT_EQ(at(shot, coloursBoxX - 1, coloursBoxY + 8), shadow) << "the Options box's right edge";
    // Highlights, right of the titles.
    EXPECT_EQ(at(shot, coloursBoxX + 50, coloursBoxY + 8), bandBlue) << "its first item highlighted";
    EXPECT_EQ(at(shot, optionsBoxX + 140, coloursItemY), bandBlue) << "the item that opened it stays highlighted";

    // Esc closes the cascade, Esc again the box and the bar: the screen
    // under both is as it was.
    ASSERT_TRUE(xdotool({"key", "Escape"}));
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) { return !coloursOpen(p); })) << "Esc left the cascade open";
    ASSERT_EQ(at(shot, optionsBoxX, 31), white) << "the first Esc closed only the cascade";
    ASSERT_TRUE(xdotool({"key", "Escape"}));
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) { return at(p, optionsBoxX, 31) != white; }));
    // The pointer is part of the picture: out of the way, as it was at first.
    ASSERT_TRUE(mouseTo(630, 470));
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) {
        return at(p, optionsBoxX + 40, coloursItemY) == at(before, optionsBoxX + 40, coloursItemY);
    }));
    // Down to the name field, whose cursor blinks.
    int changed = 0;
    for (int y = 30; y < nameY1; ++y)
        for (int x = optionsBoxX; x < 520; ++x) changed += at(shot, x, y) != at(before, x, y);
    EXPECT_EQ(changed, 0) << "pixels under the closed boxes differ";

    // By keys: F10 highlights Options, the bar's last title; Down opens it
    // on its remembered item; Enter, Down three times and Enter open the
    // second cascade; Enter chooses Black.
    for (const char* key : {"F10", "Down", "Return", "Down", "Down", "Down", "Return"}) {
        ASSERT_TRUE(xdotool({"key", key}));
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) { return at(p, moreBoxX, moreBoxY) == white; }))
        << "the keys did not open the second cascade";
    EXPECT_EQ(at(shot, moreBoxX + 50, moreBoxY + 8), bandBlue) << "Black highlighted";
    EXPECT_EQ(at(shot, coloursBoxX + 50, moreBoxY + 8), bandBlue) << "More highlighted in the box before";
    ASSERT_TRUE(xdotool({"key", "Return"}));
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) { return at(p, 636, 445) == black; }))
        << "choosing Black did not paint the desktop";
    EXPECT_NE(at(shot, moreBoxX, moreBoxY), white) << "the boxes are gone";

    xdotool({"key", "alt+x"});
    EXPECT_EQ(program.wait(10000), 0) << log();
}

TEST_F(GalleryWindow, FileDialogMovesIntoADirectoryByMouseAndPicksAFileByKeys) {
    std::filesystem::create_directories(workDir + "/SUB");
    for (const char* name : {"ONE.RBS", "TWO.RBS"}) std::ofstream(workDir + "/SUB/" + name) << "x";
    ASSERT_TRUE(startGallery()) << "the gallery's window did not appear";
    Picture shot;
    ASSERT_TRUE(firstShot(shot));
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) { return at(p, dialogBandX, dialogBandY) == bandBlue; }));

    // The panel's band makes it the active window; Alt-O is its Open button.
    // (The pointer stays where it clicked: the band is looked at beside it.)
    ASSERT_TRUE(mouseTo(panelBandX - 12, panelBandY));
    ASSERT_TRUE(xdotool({"click", "1"}));
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) { return at(p, panelBandX + 30, panelBandY) == bandBlue; }));
    ASSERT_TRUE(xdotool({"key", "alt+o"}));
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) { return at(p, fileBandX, fileBandY) == bandBlue; }))
        << "the file dialog did not open";

    // The directories are '.', '..' and SUB: two clicks on SUB's row open it,
    // and the row is empty then.
    const int subY = directoryRowY + 2 * 17;
    const uint32_t listInk = bandBlue;
    auto subShown = [&](const Picture& p) {
        return count(p, directoryListX, subY, directoryListX + 60, subY + 12, listInk);
    };
    ASSERT_GT(subShown(shot), 0) << "no SUB in the directory list";
    ASSERT_TRUE(mouseTo(directoryListX + 20, subY + 6));
    ASSERT_TRUE(xdotool({"click", "1"}));
    // The first click focuses the row (drawn on the list's blue); the second
    // on the focused row chooses it.
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) {
        return count(p, directoryListX + 40, subY, directoryListX + 80, subY + 12, listInk) > 300;
    })) << "the first click did not focus SUB";
    ASSERT_TRUE(xdotool({"click", "1"}));
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) { return subShown(p) == 0; }))
        << "the dialog did not move into SUB";

    // The file list has the focus on ONE.RBS: Down and Enter take TWO.RBS.
    ASSERT_TRUE(xdotool({"key", "Down"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(xdotool({"key", "Return"}));
    bool chosen = false;
    for (int i = 0; i < 100 && !chosen; ++i) {
        chosen = log().find("\\SUB\\TWO.RBS") != std::string::npos;
        if (!chosen) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(chosen) << log();
    EXPECT_EQ(log().find("gallery: open C:\\"), 0u) << log();

    xdotool({"key", "alt+x"});
    EXPECT_EQ(program.wait(10000), 0) << log();
}

// Closing the window (openbox turns Alt+F4 into the close request) while a
// dialog is open cancels the dialog and ends the gallery the way Alt-X does.
TEST_F(GalleryWindow, UnderAWindowManagerAltF4EndsItThroughAnOpenDialog) {
    realwindow::ChildProcess windowManager;
    ASSERT_TRUE(windowManager.start({"openbox"}, display.env(), workDir + "/openbox.log"))
        << "openbox (Debian package openbox) is needed";
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    ASSERT_TRUE(startGallery()) << "the gallery's window did not appear\n" << log();
    Picture shot;
    ASSERT_TRUE(firstShot(shot));
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) { return at(p, dialogBandX, dialogBandY) == bandBlue; }));
    // Ctrl-B opens the Choices dialog, whose band crosses the reading window.
    ASSERT_TRUE(xdotool({"key", "ctrl+b"}));
    ASSERT_TRUE(waitFor(shot, [&](const Picture& p) { return at(p, 200, dialogBandY) == bandBlue; }))
        << "the Choices dialog did not open";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(program.running()) << log();
    ASSERT_TRUE(xdotool({"key", "alt+F4"}));
    EXPECT_EQ(program.wait(10000), 0) << "the close did not end the gallery\n" << log();
    windowManager.kill();
}

}  // namespace
