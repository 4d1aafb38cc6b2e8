// The shared printing routine, read back from the printer file: centring,
// the plain forms of the box-drawing characters, pages, Esc, a failing
// printer, and the job the spooler gets.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/DosFileSystem.h"
#include "tests/platform/dos/TempTree.h"
#include "tests/toolkit/windows/DeskFixture.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/CriticalErrorHandler.h"
#include "toolkit/controls/Editor.h"
#include "toolkit/controls/TextView.h"
#include "toolkit/core/Client.h"
#include "toolkit/core/Dialog.h"
#include "toolkit/dialogs/Helpwindow.h"
#include "toolkit/dialogs/Printing.h"

namespace toolkit {
namespace {

// Holds an environment variable's value from construction and puts it back on destruction, so a
// test may change it freely. The name is kept as a pointer and must outlive the object; the
// literals used below do.
class Env {
public:
    explicit Env(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) value_ = v;
        // Remembered apart from the value, because an unset variable and an empty one both leave
        // value_ empty but must be restored differently.
        had_ = std::getenv(name) != nullptr;
    }
    ~Env() {
        if (had_)
            setenv(name_, value_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::string value_;
    bool had_ = false;
};

class PrintingTest : public test::DeskFixture {
protected:
    PrintingTest() {
        // Directs the printer output to a file in the tree, which printed() reads back. The
        // members are already built here, so the earlier LPT1 has been saved.
        setenv("LPT1", (tree.root() / "printed").c_str(), 1);
        owner = new Dialog(Rect(10, 10, 300, 200), 10, "Tessellarix Help", {15, 11, 15, 1, 11});
        desk->insert(owner);
        // While a Dialog is modal, a request for an event notes the texts of its editors and
        // answers with Esc, so that no box waits for input that never comes. A test that needs
        // other answers replaces this hook.
        root.onGetEvent = [this](Event& e) {
            auto* box = dynamic_cast<Dialog*>(theModalView);
            if (box == nullptr) return;
            for (View* v = box->client->first; v != nullptr; v = v->next)
                if (auto* text = dynamic_cast<Editor*>(v)) messages.push_back(text->text());
            e = Event{};
            e.kind = evKeyboard;
            e.code = kbEsc;
        };
    }
    std::string printed() { return tree.read("printed"); }
    // The printed lines, without the first carriage return and each line's
    // own ending; form feeds stay as lines of their own.
    std::vector<std::string> printedLines() {
        std::vector<std::string> out;
        const std::string all = printed();
        // rfind with position 0 can match at the very start alone, so this tests for a leading
        // carriage return.
        size_t at = all.rfind('\r', 0) == 0 ? 1 : 0;
        while (at < all.size()) {
            // A form feed has no line ending of its own and the next page's text follows it
            // directly, so it is taken off before a line end is searched for.
            if (all[at] == '\f') {
                out.emplace_back("\f");
                ++at;
                continue;
            }
            const size_t end = all.find("\n\r", at);
            // Text without a line ending, as a broken-off print might leave, is kept as a last
            // line rather than lost.
            if (end == std::string::npos) {
                out.push_back(all.substr(at));
                break;
            }
            out.push_back(all.substr(at, end - at));
            at = end + 2;
        }
        return out;
    }

    // Declared before the tree and so destroyed after it. Both are initialised before the
    // constructor's body sets LPT1, which is what makes them hold the outer values.
    Env savedLpt1{"LPT1"};
    Env savedPath{"PATH"};
    dostest::TempTree tree;
    Dialog* owner = nullptr;
    std::vector<std::string> messages;
};

TEST_F(PrintingTest, LinesStandCentredOnTheEightyColumnPage) {
    struct Case {
        size_t longest;
        size_t indent;
    };
    // Up to 79 characters the indent is half of what is left of 79, rounded down, and at least 1:
    // 61 gives 18 / 2 = 9, 60 gives 19 / 2 = 9 and 10 gives 69 / 2 = 34. Beyond 80 it grows again,
    // to 2 at 82.
    const Case cases[] = {{61, 9}, {60, 9}, {78, 1}, {79, 1}, {80, 1}, {81, 1}, {82, 2}, {83, 2}, {10, 34}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.longest);
        std::filesystem::remove(tree.root() / "printed");
        // The longest line sets the indent for the whole block, so "short" must start in the same
        // column as the long line.
        const std::vector<std::string> lines = {std::string(c.longest, 'x'), "short"};
        print(*owner, lines);
        const std::vector<std::string> expected = {std::string(c.indent, ' ') + lines[0],
                                                   std::string(c.indent, ' ') + "short", "\f"};
        EXPECT_EQ(printedLines(), expected);
        EXPECT_EQ(printed().front(), '\r');
    }
}

TEST_F(PrintingTest, ACentredLineOfTwentyStartsInColumnThirtyOne) {
    // The leading \x03 marks a line to be centred by itself and is not printed. Its indent is (80
    // - 20) / 2 = 30, whereas the block's indent, from the 61 characters of the other line, would
    // be 9.
    const std::vector<std::string> lines = {"\x03" + std::string(20, 'c'), std::string(61, 'x')};
    print(*owner, lines);
    const std::vector<std::string> got = printedLines();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], std::string(30, ' ') + std::string(20, 'c'));
}

TEST_F(PrintingTest, BoxDrawingComesOutPlain) {
    // Single and double lines come out alike, with corners, tees and crossings all as '+'. The
    // letter 0x82 is no drawing character and reaches the printer file unchanged.
    const std::vector<std::string> lines = {
        "\xC9\xCD\xCD\xBB \xDA\xC4\xBF",
        "\xBA\x10\x11\xBA \xB3\x1E\x1F\xB3 \xB0\xB1\xB2 \xF9\xFA\xFE \xC5\xCE\xB4\xC3 caf\x82",
        "\xC8\xCD\xCD\xBC \xC0\xC4\xD9",
    };
    print(*owner, lines);
    const std::vector<std::string> got = printedLines();
    ASSERT_EQ(got.size(), 4u);
    // The middle line is the longest with 27 characters, so the pad is (79 - 27) / 2 = 26.
    // Characters are replaced one for one, which keeps the widths.
    const std::string pad(std::max((79 - static_cast<int>(lines[1].size())) / 2, 1), ' ');
    EXPECT_EQ(got[0], pad + "+--+ +-+");
    EXPECT_EQ(got[1], pad + "|><| |^v| ::: ### ++++ caf\x82");
    EXPECT_EQ(got[2], pad + "+--+ +-+");
}

TEST_F(PrintingTest, PagesEndAfterFiftyNineLinesWithAFormFeed) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 120; ++i) lines.push_back("line " + std::to_string(i));
    print(*owner, lines);
    const std::vector<std::string> got = printedLines();
    std::vector<size_t> feeds;
    // Counts text lines alone, so a feed is recorded by how many lines came before it. The last
    // page holds just 2 lines and still gets its feed, at 120.
    size_t printedSoFar = 0;
    for (const std::string& l : got) {
        if (l == "\f")
            feeds.push_back(printedSoFar);
        else
            ++printedSoFar;
    }
    EXPECT_EQ(printedSoFar, 120u);
    EXPECT_EQ(feeds, (std::vector<size_t>{59, 118, 120}));
}

// Esc stops the printing, and so does a close of the window, which must
// then still be there for the program's own loop.
TEST_F(PrintingTest, EscOrACloseStopsAndEndsThePage) {
    for (const bool close : {false, true}) {
        SCOPED_TRACE(close ? "close" : "Esc");
        std::filesystem::remove(tree.root() / "printed");
        // The clock runs on from the first round to the second, so the input is timed from the
        // present tick and not from zero.
        const int now = static_cast<int>(host().nowUs() / test::tickUs);
        if (close)
            host().requestClose(at(now + 1));
        else
            press(0x01, 0x1B, now + 1);
        // Lets the input arrive before printing begins. None of the 30 lines is then printed, and
        // the form feed alone ends the page.
        runUntil(at(now + 2));
        print(*owner, std::vector<std::string>(30, "text"));
        EXPECT_EQ(printedLines(), std::vector<std::string>{"\f"});
        // The Printing box has gone and the owner is whole again.
        EXPECT_EQ(desk->last, owner);
        EXPECT_TRUE(owner->state & stVisible);
        // The close must remain requested after print returns; Esc must not leave such a request
        // behind.
        EXPECT_EQ(machine().quitRequested(), close);
    }
}

TEST_F(PrintingTest, AFailingPrinterAnsweredRetryThenCancelStopsWithTheMessage) {
    CriticalErrorHandler handler;
    // The device-error dialog is answered Retry, then Cancel, then (the
    // failure notice) Ok; what it said each time is kept.
    std::vector<std::string> shown;
    const uint16_t answers[] = {cmYes, cmCancel, cmOk};
    root.onGetEvent = [&](Event& e) {
        // Requests made while another view is modal pass through untouched, and so do those after
        // the third answer, which would index past the array.
        if (theModalView != handler.dialog() || shown.size() >= std::size(answers)) return;
        shown.push_back(handler.textView()->text);
        e = Event{};
        e.kind = evCommand;
        // The text was stored just above, so the size is already one ahead of the answer's index.
        e.code = answers[shown.size() - 1];
    };
    // The printer fails at the third line's first byte: "\r" is one write,
    // each line (38 spaces, "ab" and its ending) 42.
    machine().dos().injectFault(platform::DosCall::printerWrite, 1 + 2 * 42 + 1, {EIO, 2});
    const std::vector<std::string> lines(6, "ab");
    print(*owner, lines);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_NE(shown[0].find("Printer"), std::string::npos) << shown[0];
    EXPECT_EQ(shown[2], "\x03Printing NOT successful");
    // The notice had one button; afterwards Retry and Cancel are back.
    EXPECT_EQ(handler.getConfiguration().mode, 2);
    // What was printed stays; no form feed follows.
    const std::string indent(38, ' ');
    EXPECT_EQ(printed(), "\r" + indent + "ab\n\r" + indent + "ab\n\r");
    EXPECT_EQ(desk->last, owner);
}

TEST_F(PrintingTest, TheHelpWindowsPrintButtonPrintsItsLinesUnderItsTitle) {
    // A spooler of our own that records its title and what it was fed.
    tree.file("bin/lp", "#!/bin/sh\nprintf '%s' \"$2\" > \"$0.title\"; /bin/cat > \"$0.out\"\n");
    std::filesystem::permissions(tree.root() / "bin/lp", std::filesystem::perms::owner_all);
    // Without LPT1 the job goes to the lp found through PATH, which is the script above. The
    // fixture puts both variables back.
    unsetenv("LPT1");
    setenv("PATH", (tree.root() / "bin").c_str(), 1);
    const std::vector<std::string> lines = {
        "\x03"
        "Help",
        "caf\x82 \xC4\xC4"};
    auto* help = new Helpwindow(Rect(0, 0, 400, 300), 10, "Tessellarix Help", {15, 11, 15, 1, 11}, lines,
                                {15, 11, 13, 1, 0, 0, 13}, {15, 11, 15, 11, 0, 15}, {15, 11, 13, 0, 1}, 3, 0);
    desk->insert(help);
    message(help, evCommand, cmPrintHelp, nullptr);
    EXPECT_EQ(tree.read("bin/lp.title"), std::string(program_invocation_short_name) + " - Tessellarix Help");
    const std::string pad(std::max((79 - static_cast<int>(lines[1].size())) / 2, 1), ' ');
    // The spooler gets UTF-8 and plain newlines, without the carriage returns of the printer file.
    // "Help" is centred with (80 - 4) / 2 = 38 spaces. The pad is (79 - 7) / 2 = 36, counted
    // before 0x82 grows into two bytes.
    EXPECT_EQ(tree.read("bin/lp.out"), std::string(38, ' ') + "Help\n" + pad + "caf\xC3\xA9 --\n\f");
}

TEST_F(PrintingTest, TheHelpWindowLaysOutItsTextBarAndButtons) {
    const std::vector<std::string> lines(40, "text");
    // The window is never inserted in the desktop: its constructor alone has to place the parts.
    Helpwindow help(Rect(0, 0, 400, 300), 10, "Help", {15, 11, 15, 1, 11}, lines, {15, 11, 13, 1, 0, 0, 13},
                    {15, 11, 15, 11, 0, 15}, {15, 11, 13, 0, 1}, 3, 0);
    const Point e = help.client->extent;
    EXPECT_EQ(help.bar->origin, Point(e.x - 14, 3));
    // The bar ends at e.y - 42, four pixels above the buttons. The text's right edge at e.x - 19
    // leaves five pixels before the bar.
    EXPECT_EQ(help.bar->extent, Point(13, e.y - 45));
    EXPECT_TRUE(help.bar->eventMask & evKeyboard);
    EXPECT_EQ(help.scroller->origin, Point(0, 3));
    EXPECT_EQ(help.scroller->extent, Point(e.x - 19, e.y - 45));
    // Forty lines are more than the text area shows, so the bar must have a range to scroll over.
    EXPECT_GT(help.bar->max, 0);
    std::vector<std::string> titles;
    for (View* v = help.client->first; v != nullptr; v = v->next)
        if (auto* b = dynamic_cast<Button*>(v)) {
            titles.push_back(b->title);
            EXPECT_EQ(b->origin.y, e.y - 38);
            // Print stands at a third of the client's width and OK at two thirds, each moved 32
            // pixels to the left.
            EXPECT_EQ(b->origin.x, (b->command == cmOk ? 2 * e.x / 3 : e.x / 3) - 32) << b->title;
            EXPECT_EQ((b->options & opDefault) != 0, b->command == cmOk) << b->title;
        }
    EXPECT_EQ(titles, (std::vector<std::string>{"~P~rint", "O~K~"}));
    EXPECT_TRUE(help.options & (opCentreX | opCentreY));
}

}  // namespace
}  // namespace toolkit
