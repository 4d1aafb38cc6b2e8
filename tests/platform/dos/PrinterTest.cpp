#include "platform/printer/Printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "tests/platform/dos/TempTree.h"

using platform::CriticalError;
using platform::DosError;
using platform::DosFileSystem;
using platform::Printer;

namespace {

class SavedEnv {
public:
    explicit SavedEnv(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) value_ = v;
    }
    ~SavedEnv() {
        if (value_) {
            setenv(name_, value_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> value_;
};

class PrinterTest : public ::testing::Test {
protected:
    PrinterTest() { tree.dir("bin"); }

    std::string path(const std::string& relative) const { return (tree.root() / relative).string(); }

    // A spooler of our own on a PATH that has nothing else.
    void fakeLp(const std::string& body) {
        tree.file("bin/lp", "#!/bin/sh\nPATH=/usr/bin:/bin\n" + body + "\n");
        std::filesystem::permissions(tree.root() / "bin/lp", std::filesystem::perms::owner_all);
        unsetenv("LPT1");
        setenv("PATH", path("bin").c_str(), 1);
    }
    void noLp() {
        unsetenv("LPT1");
        setenv("PATH", path("bin").c_str(), 1);
    }

    // Records every critical error and answers from a list (fail at its end).
    void answer(std::vector<int> answers) {
        answers_ = std::move(answers);
        dos.setCriticalErrorHandler([this](const CriticalError& e) {
            seen.push_back(e);
            return seen.size() <= answers_.size() ? answers_[seen.size() - 1] : platform::answerFail;
        });
    }

    // A job that the pump ended is left to the spooler to finish on its own:
    // its output, once lp has written it (given up after a long while).
    std::string spooled(const std::string& relative) {
        for (int i = 0; i < 1000 && !tree.exists(relative); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return tree.read(relative);
    }

    DosError dosWrite(const std::string& text, size_t& written) {
        return dos.write(DosFileSystem::stdPrn, text.data(), text.size(), written);
    }

    SavedEnv savedPath{"PATH"};
    SavedEnv savedLpt1{"LPT1"};
    dostest::TempTree tree;
    DosFileSystem dos;
    Printer printer{dos};
    std::vector<CriticalError> seen;

private:
    std::vector<int> answers_;
};

TEST_F(PrinterTest, PrintsToTheLpt1FileInOrder) {
    setenv("LPT1", path("printed.txt").c_str(), 1);
    EXPECT_EQ(printer.biosStatus(0), Printer::stSelected | Printer::stNotBusy);
    EXPECT_EQ(printer.biosWrite(0, 'A'), Printer::stSelected | Printer::stNotBusy);
    size_t written = 0;
    EXPECT_EQ(dosWrite("BC\r\n", written), DosError::none);
    EXPECT_EQ(written, 4u);
    uint16_t prn = 0;
    ASSERT_EQ(dos.open("PRN", platform::OpenMode::write, prn), DosError::none);
    EXPECT_TRUE(dos.writeByte(prn, '\f'));
    EXPECT_EQ(dos.close(prn), DosError::none);
    printer.endJob();
    EXPECT_EQ(tree.read("printed.txt"), "ABC\r\n\f");
    // The next job is appended.
    EXPECT_EQ(dosWrite("D", written), DosError::none);
    printer.endJob();
    EXPECT_EQ(tree.read("printed.txt"), "ABC\r\n\fD");
    EXPECT_TRUE(seen.empty());
}

TEST_F(PrinterTest, SpoolsThroughLpAndEndsAJobAfterThreeIdleSeconds) {
    // The job lands only when lp's input ends, as a real spooler submits it.
    fakeLp("cat > \"$0.part\" && mv \"$0.part\" \"$0.out\"");
    size_t written = 0;
    ASSERT_EQ(dosWrite("page one\f", written), DosError::none);
    printer.pump(1'000'000);
    printer.pump(3'900'000);
    EXPECT_FALSE(tree.exists("bin/lp.out"));
    printer.pump(4'000'000);
    EXPECT_EQ(spooled("bin/lp.out"), "page one\f");
    EXPECT_FALSE(printer.lastJobFailed());
    // A later byte is a new job.
    ASSERT_EQ(dosWrite("two", written), DosError::none);
    printer.endJob();
    EXPECT_EQ(tree.read("bin/lp.out"), "two");
}

TEST_F(PrinterTest, NoSpoolerIsAPrinterThatDoesNotRespond) {
    noLp();
    EXPECT_TRUE(printer.biosStatus(0) & Printer::stTimeOut);
    const uint8_t status = printer.biosWrite(0, '\r');
    EXPECT_EQ(status & (Printer::stTimeOut | Printer::stIoError), Printer::stTimeOut | Printer::stIoError);

    answer({platform::answerRetry, platform::answerFail});
    size_t written = 9;
    EXPECT_EQ(dosWrite("text", written), DosError::notReady);
    EXPECT_EQ(written, 0u);
    ASSERT_EQ(seen.size(), 2u);
    for (const CriticalError& e : seen) {
        EXPECT_FALSE(e.isDisk);
        EXPECT_EQ(e.code, 0x02);
        EXPECT_EQ(e.extendedCode, 21);
        EXPECT_EQ(e.locus, 4);
    }
    EXPECT_EQ(dos.extendedError().code, 21);
    EXPECT_EQ(dos.extendedError().locus, 4);
}

TEST_F(PrinterTest, ASpoolerThatFailsIsADeviceError) {
    fakeLp("echo 'lp: Error - No default destination.' >&2\nexit 1");
    // The spooler's complaint stays off the program's terminal: the
    // program reports the failure itself.
    ::testing::internal::CaptureStderr();
    const uint8_t status = printer.biosWrite(0, '\r');
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(status & Printer::stTimeOut);
    EXPECT_TRUE(status & Printer::stIoError);
    answer({platform::answerFail});
    size_t written = 0;
    EXPECT_EQ(dosWrite("x", written), DosError::notReady);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].extendedCode, 21);
    EXPECT_EQ(seen[0].locus, 4);
}

TEST_F(PrinterTest, IgnoredBytesAreLostAndTheWriteGoesOn) {
    setenv("LPT1", path("printed.txt").c_str(), 1);
    answer({platform::answerIgnore});
    dos.injectFault(platform::DosCall::printerWrite, 1, {EIO, 1});
    size_t written = 0;
    EXPECT_EQ(dosWrite("abc", written), DosError::none);
    EXPECT_EQ(written, 3u);
    printer.endJob();
    EXPECT_EQ(tree.read("printed.txt"), "bc");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].code, 0x0A);
    EXPECT_EQ(seen[0].extendedCode, 29);
}

TEST_F(PrinterTest, OutOfPaperAnsweredRetryPrintsEverything) {
    setenv("LPT1", path("printed.txt").c_str(), 1);
    answer({platform::answerRetry});
    dos.injectFault(platform::DosCall::printerWrite, 1, {ENOSPC, 1});
    size_t written = 0;
    EXPECT_EQ(dosWrite("abc", written), DosError::none);
    printer.endJob();
    EXPECT_EQ(tree.read("printed.txt"), "abc");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].code, 0x09);
    EXPECT_EQ(seen[0].extendedCode, 28);
    EXPECT_EQ(seen[0].locus, 4);
}

TEST_F(PrinterTest, KeepsTheBiosTimeOutPerPort) {
    EXPECT_EQ(printer.biosTimeOut(0), Printer::defaultTimeOut);
    printer.setBiosTimeOut(0, 2);
    printer.setBiosTimeOut(7, 9);
    EXPECT_EQ(printer.biosTimeOut(0), 2);
    EXPECT_EQ(printer.biosTimeOut(1), Printer::defaultTimeOut);
    EXPECT_EQ(printer.biosTimeOut(7), 0);
    // Only the first port has a printer.
    setenv("LPT1", path("printed.txt").c_str(), 1);
    EXPECT_TRUE(printer.biosWrite(1, 'x') & Printer::stTimeOut);
    EXPECT_FALSE(tree.exists("printed.txt"));
}

// A reader that holds the FIFO open and takes nothing: the write waits out
// the port's time-out (or less, when the program cancels), raises the device
// error, and a retry that finds room again writes the very same byte. The
// waits run on a clock of the test's own, which moves only when the printer
// waits, so load on the machine cannot change what is measured.
TEST_F(PrinterTest, AStalledReaderTimesOutThenARetryWritesTheSameByte) {
    const std::string fifo = path("lpt1");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    const int filler = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(::fcntl(filler, F_SETPIPE_SZ, 4096), 4096);
    const std::string fill(4096, '.');
    ASSERT_EQ(::write(filler, fill.data(), fill.size()), 4096);
    setenv("LPT1", fifo.c_str(), 1);
    uint64_t clockUs = 0;
    printer.setWaits({[&] { return clockUs; },
                      [&](uint64_t untilUs) {
                          clockUs = std::max(clockUs, untilUs);
                          return true;
                      }});
    printer.setBiosTimeOut(0, 1);
    char drained[4096];
    dos.setCriticalErrorHandler([&](const CriticalError& e) {
        seen.push_back(e);
        if (seen.size() == 1) return int{platform::answerRetry};
        // Second time: the reader catches up, and the retry goes through.
        EXPECT_EQ(::read(reader, drained, sizeof drained), 4096);
        return int{platform::answerRetry};
    });
    size_t written = 0;
    EXPECT_EQ(dosWrite("ab", written), DosError::none);
    EXPECT_EQ(written, 2u);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].code, 0x02);
    EXPECT_EQ(clockUs, 2'000'000u) << "two waits of the one-second time-out";
    printer.endJob();
    EXPECT_EQ(::read(reader, drained, sizeof drained), 2);
    EXPECT_EQ(std::string(drained, 2), "ab");

    // A cancel check that says yes ends the wait at once.
    ASSERT_EQ(::write(filler, fill.data(), fill.size()), 4096);
    printer.setBiosTimeOut(0, 20);
    printer.setCancelCheck([] { return true; });
    answer({platform::answerFail});
    const uint64_t cancelledAt = clockUs;
    EXPECT_EQ(dosWrite("c", written), DosError::notReady);
    EXPECT_EQ(clockUs, cancelledAt);
    ::close(filler);
    ::close(reader);
}

}  // namespace

TEST_F(PrinterTest, TheSpoolerGetsUtf8TextUnderTheJobsTitle) {
    // The stand-in records its arguments and what it was fed.
    fakeLp("printf '%s|' \"$@\" > \"$0.args\"; cat > \"$0.out\"");
    printer.setJobName("Caf\x82 Help");
    size_t written = 0;
    ASSERT_EQ(dosWrite("\rcaf\x82 \xf8\x1b\x07\xb3\x9c\n\r\x01\x7f\f", written), DosError::none);
    printer.endJob();
    EXPECT_EQ(tree.read("bin/lp.out"), "caf\xC3\xA9 \xC2\xB0\xE2\x94\x82\xC2\xA3\n\xE2\x8C\x82\f");
    const std::string args = tree.read("bin/lp.args");
    EXPECT_EQ(args, "-t|" + std::string(program_invocation_short_name) + " - Caf\xC3\xA9 Help|");

    // Without a name the title is the program's alone.
    printer.setJobName("");
    ASSERT_EQ(dosWrite("x", written), DosError::none);
    printer.endJob();
    EXPECT_EQ(tree.read("bin/lp.args"), "-t|" + std::string(program_invocation_short_name) + "|");
}

TEST_F(PrinterTest, TheLpt1FileKeepsThePrintersOwnBytes) {
    setenv("LPT1", path("printed.txt").c_str(), 1);
    printer.setJobName("Help");
    size_t written = 0;
    const std::string raw = "\rcaf\x82 \xf8\x1b\xb3\n\r\f";
    ASSERT_EQ(dosWrite(raw, written), DosError::none);
    printer.endJob();
    EXPECT_EQ(tree.read("printed.txt"), raw);
}
