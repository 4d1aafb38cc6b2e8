/*
 * Checks how failures of host calls reach a DOS program. One test runs mapHostError over a table;
 * the others plant a fault in DosFileSystem with injectFault, and most let a critical error
 * handler choose the outcome. A fault names a kind of call, which such call it first strikes, and
 * the errno with the number of times it strikes. The outcome shows in the returned error, the
 * extended error and the file position, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>
#include <cerrno>

#include "platform/Process.h"
#include "platform/dos/DosErrors.h"
#include "platform/dos/DosFileSystem.h"
#include "tests/platform/dos/TempTree.h"

using platform::CriticalError;
using platform::DosCall;
using platform::DosError;
using platform::DosFileSystem;
using platform::HostOp;
using platform::OpenMode;

namespace {

struct MappingCase {
    int hostErrno;
    HostOp op;
    bool critical;
    // Compared only when critical is true. The 0 in the other rows is a filler, not the code 0x00
    // that EROFS gets.
    int criticalCode;
    int extended;
};

TEST(DeviceErrorMapping, HostErrorsBecomeDosErrors) {
    // EIO appears three times because the operation decides its code: 0x0B for a read, 0x0A for a
    // write, 0x0C otherwise. In the critical rows the extended code is the critical code plus 19,
    // so 0x0B, which is 11, goes with 30.
    const MappingCase cases[] = {
        {EROFS, HostOp::write, true, 0x00, 19},  {ENOMEDIUM, HostOp::read, true, 0x02, 21},
        {ENXIO, HostOp::other, true, 0x02, 21},  {EIO, HostOp::read, true, 0x0B, 30},
        {EIO, HostOp::write, true, 0x0A, 29},    {EIO, HostOp::other, true, 0x0C, 31},
        {ENOSPC, HostOp::write, true, 0x0A, 29}, {ENOENT, HostOp::other, false, 0, 2},
        {ENOTDIR, HostOp::other, false, 0, 3},   {EACCES, HostOp::write, false, 0, 5},
        {EMFILE, HostOp::other, false, 0, 4},
    };
    for (const MappingCase& c : cases) {
        const platform::ErrorMapping m = platform::mapHostError(c.hostErrno, c.op);
        EXPECT_EQ(m.critical, c.critical) << c.hostErrno;
        if (c.critical) {
            EXPECT_EQ(static_cast<int>(m.criticalCode), c.criticalCode) << c.hostErrno;
        }
        EXPECT_EQ(platform::code(m.error), c.extended) << c.hostErrno;
    }
}

class DeviceErrorTest : public ::testing::Test {
protected:
    // Two different bytes let a test tell a read that starts again at 'A' from one that went on to
    // 'B'.
    DeviceErrorTest() { tree.file("LEVEL.DAT", "AB"); }

    uint16_t openLevel() {
        uint16_t h = 0;
        EXPECT_EQ(dos.open("LEVEL.DAT", OpenMode::read, h), DosError::none);
        return h;
    }

    dostest::TempTree tree;
    DosFileSystem dos;
};

TEST_F(DeviceErrorTest, RetryRepeatsTheCallThenFailReturnsTheError) {
    std::vector<CriticalError> seen;
    std::vector<platform::ExtendedError> during;
    std::vector<int> answers = {platform::answerRetry, platform::answerFail};
    dos.setCriticalErrorHandler([&](const CriticalError& e) {
        seen.push_back(e);
        // Asks dos from within the handler, so the extended error must be set before the handler
        // runs, not only after its answer.
        during.push_back(dos.extendedError());
        return answers[seen.size() - 1];
    });
    const uint16_t h = openLevel();
    // The second read meets a drive that is not ready, twice over.
    dos.injectFault(DosCall::read, 2, {ENOMEDIUM, 2});
    // This is read number one and passes. The read below is number two: it fails, is retried on
    // answers[0], fails again and gives up on answers[1].
    EXPECT_EQ(dos.readByte(h), 'A');
    char c = 0;
    size_t got = 99;
    EXPECT_EQ(dos.read(h, &c, 1, got), DosError::notReady);
    EXPECT_EQ(got, 0u);
    ASSERT_EQ(seen.size(), 2u);
    for (const CriticalError& e : seen) {
        EXPECT_EQ(e.code, 0x02);
        EXPECT_EQ(e.drive, 2);  // C:
        EXPECT_TRUE(e.isDisk);
        EXPECT_EQ(e.extendedCode, 21);
        EXPECT_EQ(e.locus, 2);
    }
    EXPECT_EQ(during[0].code, 21);
    EXPECT_EQ(during[0].locus, 2);
    EXPECT_EQ(dos.extendedError().code, 21);
    // The failed read moved nothing: the next one gets the byte.
    EXPECT_EQ(dos.readByte(h), 'B');
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(DeviceErrorTest, ARetryThatWorksDeliversTheData) {
    int calls = 0;
    dos.setCriticalErrorHandler([&](const CriticalError&) {
        ++calls;
        return platform::answerRetry;
    });
    const uint16_t h = openLevel();
    dos.injectFault(DosCall::read, 1, {EIO, 1});
    // The retry happens inside this one call: the fault strikes once, the handler answers, and the
    // second attempt delivers the byte.
    EXPECT_EQ(dos.readByte(h), 'A');
    EXPECT_EQ(calls, 1);
}

TEST_F(DeviceErrorTest, WithoutAHandlerTheCallFails) {
    const uint16_t h = openLevel();
    dos.injectFault(DosCall::read, 1, {EIO, 1});
    // The -1 does not say what went wrong; the reason, 30 for EIO on a read, comes from
    // extendedError. The position stays put, so the next read still gets 'A'.
    EXPECT_EQ(dos.readByte(h), -1);
    EXPECT_EQ(dos.extendedError().code, 30);
    EXPECT_EQ(dos.readByte(h), 'A');
}

TEST_F(DeviceErrorTest, OrdinaryErrorsNeverReachTheHandler) {
    int calls = 0;
    dos.setCriticalErrorHandler([&](const CriticalError&) {
        ++calls;
        return platform::answerRetry;
    });
    uint16_t h = 0;
    EXPECT_EQ(dos.open("MISSING.DAT", OpenMode::read, h), DosError::fileNotFound);
    // Counting starts at the injection: the open of MISSING.DAT above does not use up number 1,
    // the next open does.
    dos.injectFault(DosCall::open, 1, {EACCES, 1});
    EXPECT_EQ(dos.open("LEVEL.DAT", OpenMode::read, h), DosError::accessDenied);
    EXPECT_EQ(calls, 0);
    const platform::ExtendedError e = dos.extendedError();
    EXPECT_EQ(e.code, 5);
    EXPECT_EQ(e.locus, 2);
    EXPECT_NE(e.errorClass, 0);
}

// The platform game's hook: remember the code plus one, answer ignore, and
// let the program look at the number after each call.
TEST_F(DeviceErrorTest, AHandlerAnsweringIgnoreLetsTheProgramGoOn) {
    int deviceError = 0;
    dos.setCriticalErrorHandler([&](const CriticalError& e) {
        // The plus one keeps code 0x00, write protected, apart from 0 for no error: EIO on a read
        // gives 11 + 1 = 12, EROFS 0 + 1 = 1.
        deviceError = e.code + 1;
        return platform::answerIgnore;
    });
    const uint16_t h = openLevel();
    dos.injectFault(DosCall::read, 1, {EIO, 1});
    char c = 0;
    size_t got = 99;
    // Ignoring turns the read into a success with no bytes, so only got and deviceError show that
    // something happened.
    EXPECT_EQ(dos.read(h, &c, 1, got), DosError::none);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(deviceError, 12);  // "A read fault has occurred."
    deviceError = 0;
    EXPECT_EQ(dos.readByte(h), 'A');  // the program's own retry reads the same byte
    EXPECT_EQ(deviceError, 0);

    // A write that is ignored counts as done.
    uint16_t out = 0;
    ASSERT_EQ(dos.create("OUT.DAT", out), DosError::none);
    dos.injectFault(DosCall::write, 1, {EROFS, 1});
    size_t written = 0;
    EXPECT_EQ(dos.write(out, "xy", 2, written), DosError::none);
    EXPECT_EQ(written, 2u);
    EXPECT_EQ(deviceError, 1);  // "Your disk is write protected."

    // An open cannot be ignored: it fails, and the number tells why.
    dos.injectFault(DosCall::open, 1, {ENOMEDIUM, 1});
    uint16_t other = 0;
    EXPECT_EQ(dos.open("LEVEL.DAT", OpenMode::read, other), DosError::notReady);
    EXPECT_EQ(deviceError, 3);  // "Your drive is not ready."
}

TEST_F(DeviceErrorTest, FaultsAreCountedPerKindOfCall) {
    std::vector<uint8_t> codes;
    dos.setCriticalErrorHandler([&](const CriticalError& e) {
        codes.push_back(e.code);
        return platform::answerFail;
    });
    dos.injectFault(DosCall::findFirst, 2, {EIO, 1});
    // This fault waits through the three searches below, since only create calls count towards it.
    dos.injectFault(DosCall::create, 1, {EROFS, 1});
    platform::FindData f;
    EXPECT_EQ(dos.findFirst("*.*", 0, f), DosError::none);
    EXPECT_EQ(dos.findFirst("*.*", 0, f), DosError::generalFailure);
    EXPECT_EQ(dos.findFirst("*.*", 0, f), DosError::none);
    uint16_t h = 0;
    EXPECT_EQ(dos.create("NEW.DAT", h), DosError::writeProtected);
    EXPECT_FALSE(tree.exists("NEW.DAT"));
    const std::vector<uint8_t> expected = {0x0C, 0x00};
    EXPECT_EQ(codes, expected);
    dos.injectFault(DosCall::changeDirectory, 1, {ENOMEDIUM, 1});
    // Without this the pending fault would strike the changeDirectory that follows.
    dos.clearFaults();
    EXPECT_EQ(dos.changeDirectory("."), DosError::none);
}

TEST_F(DeviceErrorTest, AbortEndsTheProgram) {
    dos.setCriticalErrorHandler([](const CriticalError&) { return platform::answerAbort; });
    const uint16_t h = openLevel();
    dos.injectFault(DosCall::read, 1, {EIO, 1});
    bool returned = false;
    const int exitCode = platform::runProgram([&] {
        dos.readByte(h);
        returned = true;
        return 0;
    });
    // Abort does not come back through readByte: control leaves the lambda early, and runProgram
    // reports a nonzero exit code instead of the lambda's own 0.
    EXPECT_FALSE(returned);
    EXPECT_NE(exitCode, 0);
}

}  // namespace
