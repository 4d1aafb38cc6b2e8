// The about box with pictures of its own: its layout, the logo's hidden
// line, the three pages and printing from the text pages.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock/Timer.h"
#include "tests/platform/dos/TempTree.h"
#include "tests/toolkit/windows/DeskFixture.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/ScrollBar.h"
#include "toolkit/controls/TextScroller.h"
#include "toolkit/controls/TextView.h"
#include "toolkit/core/Client.h"
#include "toolkit/core/RunImage.h"
#include "toolkit/dialogs/AboutBox.h"
#include "toolkit/dialogs/ImageView.h"

namespace toolkit {
namespace {

// A picture of two halves: colour `low` below, `high` above.
RunImage halves(int width, int height, uint8_t low, uint8_t high) {
    // The runs are pairs of a colour and a length, with the bottom row first, which is why low
    // ends up in the lower half.
    RunImage image;
    image.width = static_cast<uint16_t>(width);
    for (int row = 0; row < height; ++row) {
        // A length has to fit into one byte, so a wide row is split: 600 pixels would become 250,
        // 250 and 100. The pictures in this file need one run a row.
        for (int left = width; left > 0; left -= 250) {
            image.runs.push_back(row < height / 2 ? low : high);
            image.runs.push_back(static_cast<uint8_t>(std::min(left, 250)));
        }
    }
    return image;
}

class AboutBoxTest : public test::DeskFixture {
protected:
    AboutBoxTest() {
        // Set before the box is built and cleared after it is destroyed, so that it holds for the
        // whole life of the box.
        theApplicationView = &root;
        // Both texts are longer than the 17 rows of a page, so either can scroll, and their
        // different lengths give different limits.
        for (int i = 0; i < 30; ++i) maker.push_back("maker line " + std::to_string(i));
        for (int i = 0; i < 45; ++i) warranty.push_back("warranty line " + std::to_string(i));
        // The box is given pointers into the pictures and lines of this fixture. They stay valid
        // because the destructor destroys the box before the members go.
        box =
            new AboutBox("Tessellarix", "A. Author", "B. Artist", maker, warranty, "1.00", "(Rev 3)",
                         {title.runs.data(), title.runCount(), 200, 60}, {logo.runs.data(), logo.runCount(), 100, 100});
        desk->insert(box);
        // Puts the box on the screen, since some tests read pixels without sending it any input
        // first.
        desk->drawView();
    }
    ~AboutBoxTest() override {
        destroy(box);
        theApplicationView = nullptr;
    }
    // Collects the client's direct children in list order. Derived types match too, so asking for
    // ImageView also returns the LogoView.
    template <class T>
    std::vector<T*> children() {
        std::vector<T*> out;
        for (View* v = box->client->first; v != nullptr; v = v->next)
            if (auto* t = dynamic_cast<T*>(v)) out.push_back(t);
        return out;
    }
    void command(uint16_t code) { message(box, evCommand, code, nullptr); }
    bool enabled(uint16_t code) { return root.commandEnabled(code); }
    // A scroller that does not exist and one that is in no group both count as not shown.
    bool textPageShown() { return box->textScroller != nullptr && box->textScroller->owner != nullptr; }

    RunImage title = halves(200, 60, 4, 2);
    RunImage logo = halves(100, 100, 5, 6);
    std::vector<std::string> maker;
    std::vector<std::string> warranty;
    AboutBox* box = nullptr;
};

TEST_F(AboutBoxTest, LaysOutTheCreditsAroundItsPictures) {
    EXPECT_EQ(box->title, "About Tessellarix");
    const std::vector<ImageView*> images = children<ImageView>();
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0]->origin, Point(5, 5));
    // Each picture has a bevel of 2 pixels on all sides, and an extent is the size less one: 200 +
    // 4 - 1 = 203 and 60 + 4 - 1 = 63.
    EXPECT_EQ(images[0]->extent, Point(203, 63));
    EXPECT_EQ(images[1]->origin, Point(55, 115));
    EXPECT_EQ(images[1]->extent, Point(103, 103));
    const std::vector<BevelFrame*> frames = children<BevelFrame>();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->origin, Point(209, 109));
    std::vector<std::string> texts;
    for (TextView* t : children<TextView>()) texts.push_back(t->text);
    // Stops the test here if texts are missing, because the lines below index up to 10.
    ASSERT_GE(texts.size(), 11u);
    EXPECT_EQ(texts[0], "\x03Presenting");
    EXPECT_EQ(texts[1], "\x03Tessellarix");
    EXPECT_EQ(texts[2], "\x03Version 1.00");
    EXPECT_EQ(texts[3], "");
    EXPECT_EQ(texts[5], "\x03Quarnel Publishing's");
    // The mark is a literal of its own because A is a hex digit: written together, \x03A would be
    // read as a single character. The same goes for the B further down.
    EXPECT_EQ(texts[8],
              "\x03"
              "A. Author");
    EXPECT_EQ(texts[10],
              "\x03"
              "B. Artist");
    // The pictures are on the screen inside their bevels: the title's lower
    // half in colour 4, its upper in 2; the logo's in 5 and 6.
    const Point at = images[0]->makeGlobal(Point(0, 0));
    // Skips the bevel's 2 pixels and then goes to the last of the 60 rows, so this is the bottom
    // row of the picture.
    EXPECT_EQ(pixel(at.x + 2, at.y + 2 + 59), 4);
    EXPECT_EQ(pixel(at.x + 2 + 199, at.y + 2), 2);
    EXPECT_EQ(pixel(at.x, at.y), 10);  // the sunken bevel's dark edge
    const Point logoAt = images[1]->makeGlobal(Point(0, 0));
    EXPECT_EQ(pixel(logoAt.x + 50, logoAt.y + 2 + 99), 5);
    EXPECT_EQ(pixel(logoAt.x + 50, logoAt.y + 2), 6);
    // Only the two text pages and Continue are offered.
    EXPECT_FALSE(enabled(cmAboutPage));
    EXPECT_FALSE(enabled(cmPrintText));
    EXPECT_TRUE(enabled(cmMakerPage));
    EXPECT_TRUE(enabled(cmWarrantyPage));
}

TEST_F(AboutBoxTest, TheLogoShowsTheRevisionWhileHeldOnItAndAfterAltV) {
    LogoView* logoView = children<LogoView>().at(0);
    const Point centre = logoView->makeGlobal(Point(50, 50));
    // What the info line says, looked at on every clock tick.
    std::vector<std::string> seen;
    // The callback adds a text only when it differs from the last one, so the list holds the
    // changes in order however many ticks pass between them.
    const int watch = platform::hookTimer(65536, [&] {
        if (seen.empty() || seen.back() != box->infoLine->text) seen.push_back(box->infoLine->text);
    });
    host().mouseMove(centre.x, centre.y, at(1));
    host().mouseDown(0, centre.x, centre.y, at(1) + 1);
    // 200 pixels to the right of the centre is well off the logo, which is 100 wide. The button
    // stays down, so the text has to vanish here and return when the mouse comes back.
    host().mouseMove(centre.x + 200, centre.y, at(3));
    host().mouseMove(centre.x, centre.y, at(5));
    host().mouseUp(0, centre.x, centre.y, at(7));
    deliverAll();
    // The callback refers to locals of this test, so it must be gone before they are.
    platform::unhookTimer(watch);
    // The release is the last input: what it leaves is looked at directly,
    // since delivery ends before the next tick.
    EXPECT_EQ(seen, (std::vector<std::string>{"", "\x03(Rev 3)", "", "\x03(Rev 3)"}));
    EXPECT_EQ(box->infoLine->text, "");
    EXPECT_FALSE(logoView->shown);

    // Alt-V wherever the focus is: on, then off.
    for (const char* expected : {"\x03(Rev 3)", ""}) {
        // The key goes straight to the box, without passing the focused view. The two rounds use
        // the same key, so the second one shows that it toggles.
        Event e;
        e.kind = evKeyboard;
        e.code = 0x2F00;
        box->handleEvent(e);
        EXPECT_EQ(e.kind, evNothing);
        EXPECT_EQ(box->infoLine->text, expected);
    }
}

TEST_F(AboutBoxTest, ThePagesSwitchAndOfferPrintOnlyOnTheTextPages) {
    command(cmWarrantyPage);
    ASSERT_TRUE(textPageShown());
    // Comparing the addresses shows that the scroller works on the fixture's own lines and not on
    // a copy.
    EXPECT_EQ(box->textScroller->lines.data(), warranty.data());
    EXPECT_FALSE(enabled(cmWarrantyPage));
    EXPECT_TRUE(enabled(cmMakerPage));
    EXPECT_TRUE(enabled(cmAboutPage));
    EXPECT_TRUE(enabled(cmPrintText));
    // The page is 280 high, of which 6 are not for text: 274 / 16 gives 17 whole rows, so 45 lines
    // scroll by up to 28.
    EXPECT_EQ(box->textBar->max, 45 - (280 - 6) / 16);

    // Moves away from the top first. Otherwise the checks for position 0 after the switch would
    // pass even if the old position were kept.
    box->textScroller->scrollTo(0, 5);
    command(cmMakerPage);
    EXPECT_EQ(box->textScroller->lines.data(), maker.data());
    EXPECT_EQ(box->textScroller->delta.y, 0);
    EXPECT_EQ(box->textBar->value, 0);
    EXPECT_FALSE(enabled(cmMakerPage));
    EXPECT_TRUE(enabled(cmWarrantyPage));

    command(cmAboutPage);
    EXPECT_FALSE(textPageShown());
    EXPECT_FALSE(enabled(cmAboutPage));
    EXPECT_FALSE(enabled(cmPrintText));
    // The credits are on the screen again where the text page stood.
    const Point picture = children<ImageView>().at(0)->makeGlobal(Point(2, 2 + 59));
    // This is the lower left corner of the title picture, in the colour of its lower half.
    EXPECT_EQ(pixel(picture.x, picture.y), 4);
}

TEST_F(AboutBoxTest, PrintsTheTextPageShown) {
    dostest::TempTree tree;
    const char* before = std::getenv("LPT1");
    // The text is copied because setenv may invalidate the pointer from getenv. Afterwards before
    // is only compared with null.
    const std::string saved = before != nullptr ? before : "";
    // Printing goes to the file named by this variable, so it can be read back from the temporary
    // tree.
    setenv("LPT1", (tree.root() / "printed").c_str(), 1);
    command(cmPrintText);  // the credits page has nothing to print
    EXPECT_FALSE(tree.exists("printed"));
    command(cmMakerPage);
    command(cmPrintText);
    const std::string out = tree.read("printed");
    EXPECT_NE(out.find("maker line 29\n\r"), std::string::npos);
    EXPECT_EQ(out.find("warranty"), std::string::npos);
    EXPECT_EQ(out.back(), '\f');
    // The environment belongs to the whole process, so later tests would see the changed value. A
    // variable that was not set before is removed, not left empty.
    if (before != nullptr)
        setenv("LPT1", saved.c_str(), 1);
    else
        unsetenv("LPT1");
}

}  // namespace
}  // namespace toolkit
