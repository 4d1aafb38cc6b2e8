// The viewer's scroll arithmetic and printing with a captured printer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos/DosFileSystem.h"
#include "tests/trekveld/GameFixture.h"
#include "trekveld/DeviceErrorHook.h"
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
    for (std::string_view line : linesBeforeMarker(helpScreenText())) EXPECT_LE(line.size(), 33u) << line;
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
    for (std::string_view line : linesBeforeMarker(helpPrintText())) expected += std::string(line) + "\r\n";
    expected += '\f';
    EXPECT_EQ(out, expected);
}

TEST_F(PrintTest, aPrinterThatIsOffIsOfferedAgainUntilNo) {
    setenv("LPT1", "/nonexistent-directory/lpt1", 1);
    type(scY, 100 * ms);
    type(scEnter, 200 * ms);  // Enter answers like Yes
    type(scN, 300 * ms);
    PrintOutcome outcome = printText(helpPrintText());
    EXPECT_EQ(outcome.retriesOffered, 3);
    EXPECT_EQ(outcome.lastMessage, "printer not ready.");
    EXPECT_EQ(outcome.linesSent, 0);
    EXPECT_FALSE(outcome.finished);
}

// A FIFO that somebody holds open but does not read: its one page of room
// is full but for one byte, so the printer test's carriage return goes
// through and the first line waits.
class StalledPrinterTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        installDeviceErrorHook(platform::machine().dos());
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
        filler = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        ASSERT_EQ(::fcntl(filler, F_SETPIPE_SZ, 4096), 4096);
        setenv("LPT1", path.c_str(), 1);
        // Before the printer's waits pumped, the first write held the
        // program for the time-out of every byte.
        ::alarm(30);
    }
    void TearDown() override {
        ::alarm(0);
        ::close(filler);
        ::close(reader);
        PrintTest::TearDown();
    }
    // Empties the FIFO and fills it again but for one byte.
    void stall() {
        char drain[4096];
        while (::read(reader, drain, sizeof drain) > 0) {}
        const std::string fill(4095, 'x');
        ASSERT_EQ(::write(filler, fill.data(), fill.size()), 4095);
    }
    int reader = -1;
    int filler = -1;
};

TEST_F(StalledPrinterTest, escapeOrAQuitEndsTheWaitAtOnce) {
    for (bool byQuit : {false, true}) {
        SCOPED_TRACE(byQuit ? "quit" : "Esc");
        stall();
        const uint64_t at = host().nowUs() + 3000 * ms;
        if (byQuit)
            host().requestQuit(at);
        else
            type(scEsc, at);
        const PrintOutcome outcome = printText(helpPrintText());
        EXPECT_FALSE(outcome.finished);
        EXPECT_EQ(outcome.retriesOffered, 0);
        EXPECT_LT(host().nowUs(), at + 100 * ms);
        EXPECT_EQ(host().spins(), 0);
    }
}

TEST_F(PrintTest, aFifoThatNobodyReadsIsAPrinterThatIsOff) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    setenv("LPT1", path.c_str(), 1);
    ::alarm(30);  // opening it for writing used to wait for a reader
    EXPECT_FALSE(printerReady());
    ::alarm(0);
}

// A retry answered Yes writes the byte that failed again: whichever write
// fails, the printout is the one a printer without faults gives.
TEST_F(PrintTest, aRetriedFaultLosesNoByteWhereverItFalls) {
    const std::string_view text[] = {"Ab", "c", endOfText};
    installDeviceErrorHook(platform::machine().dos());
    setenv("LPT1", path.c_str(), 1);
    printText(text);
    const std::string clean = printed();
    ASSERT_EQ(clean, "\rAb\r\nc\r\n\f");
    // The printer test's carriage return goes through the BIOS; every
    // later byte is a write of the printer device.
    for (size_t at = 1; at < clean.size(); ++at) {
        SCOPED_TRACE("fault at byte " + std::to_string(at));
        std::remove(path.c_str());
        platform::machine().dos().injectFault(platform::DosCall::printerWrite, static_cast<int>(at),
                                              platform::InjectedFault{EIO, 1});
        type(scY, host().nowUs() + 500 * ms);
        const PrintOutcome outcome = printText(text);
        EXPECT_EQ(outcome.retriesOffered, 1);
        EXPECT_TRUE(outcome.finished);
        EXPECT_EQ(printed(), clean);
    }
}

}  // namespace
}  // namespace trek::test
