// The viewer's scroll arithmetic and printing with a captured printer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "tests/trekveld/GameFixture.h"
#include "trekveld/Printing.h"
#include "trekveld/TextViewer.h"
#include "trekveld/Texts.h"

namespace trek::test {
namespace {

TEST(ThumbTest, positionsFollowTheFirstVisibleLine) {
    struct Case {
        int first, count, top;
    };
    for (Case c : {Case{0, 217, 56}, Case{202, 217, 120}, Case{101, 217, 88}, Case{1, 30, 60}, Case{15, 30, 120}})
        EXPECT_EQ(thumbTop(c.first, c.count), c.top) << c.first << " of " << c.count;
}

TEST(ThumbTest, aDroppedThumbPicksItsLine) {
    struct Case {
        int top, count, first;
    };
    // One pixel below the top never stays at line 0.
    for (Case c : {Case{57, 30, 1}, Case{57, 217, 3}, Case{56, 217, 0}, Case{120, 217, 202}, Case{88, 217, 101}})
        EXPECT_EQ(lineForThumb(c.top, c.count), c.first) << c.top << " with " << c.count;
}

TEST(ThumbTest, pagingStopsAtTheEnds) {
    EXPECT_EQ(pageDown(200, 217), 202);
    EXPECT_EQ(pageDown(0, 217), 14);
    EXPECT_EQ(pageDown(202, 217), 202);
    EXPECT_EQ(pageUp(5), 0);
    EXPECT_EQ(pageUp(30), 16);
}

TEST(TextsTest, viewedTextsHaveTheirLengths) {
    struct Case {
        TextLines text;
        size_t lines;
    };
    for (Case c : {Case{helpScreenText(), 217}, Case{helpPrintText(), 133}, Case{warrantyScreenText(), 73},
                   Case{warrantyPrintText(), 36}, Case{makerScreenText(), 30}, Case{makerPrintText(), 25}}) {
        EXPECT_EQ(linesBeforeMarker(c.text).size(), c.lines);
        EXPECT_EQ(c.text.back(), endOfText);
    }
    for (std::string_view line : linesBeforeMarker(helpScreenText()))
        EXPECT_LE(line.size(), 33u) << line;
}

class PrintTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        graphicsMode();
        // ctest runs every case in a process of its own, side by side: each
        // needs a printer file nobody else removes.
        path = ::testing::TempDir() + "trekveld_print_" + std::to_string(::getpid()) + ".txt";
        std::remove(path.c_str());
    }
    void TearDown() override {
        unsetenv("LPT1");
        std::remove(path.c_str());
    }
    std::string printed() {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string path;
};

TEST_F(PrintTest, theHelpGoesOutLineByLineEndedByAFormFeed) {
    setenv("LPT1", path.c_str(), 1);
    PrintOutcome outcome = printText(helpPrintText());
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.retriesOffered, 0);
    const std::string out = printed();
    // The printer test's carriage return, then the lines.
    std::string expected = "\r";
    for (std::string_view line : linesBeforeMarker(helpPrintText()))
        expected += std::string(line) + "\r\n";
    expected += '\f';
    EXPECT_EQ(out, expected);
}

TEST_F(PrintTest, aPrinterThatIsOffIsOfferedAgainUntilNo) {
    setenv("LPT1", "/nonexistent-directory/lpt1", 1);
    type(scY, 100 * ms);
    type(scEnter, 200 * ms);   // Enter answers like Yes
    type(scN, 300 * ms);
    PrintOutcome outcome = printText(helpPrintText());
    EXPECT_EQ(outcome.retriesOffered, 3);
    EXPECT_EQ(outcome.lastMessage, "printer not ready.");
    EXPECT_EQ(outcome.linesSent, 0);
    EXPECT_FALSE(outcome.finished);
}

}  // namespace
}  // namespace trek::test
