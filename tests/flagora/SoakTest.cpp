// The saver driven by a seeded random script (tests/support/SoakScript.h) of
// keys, chords, held keys, clicks, drags and pauses, under the sanitizers:
// the settings dialog and the protected saver with its password prompt,
// started again whenever the script ends them. It never crashes, never
// stops drawing, never spins the virtual clock, keeps its settings file
// readable, and ends cleanly on SIGTERM at the end.
//   SOAK_EVENTS=200000 ctest -R FlagoraSoak    for the long run
#include "tests/flagora/SaverFixture.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "flagora/Settings.h"
#include "platform/Process.h"
#include "platform/win/PasswordStore.h"
#include "platform/win/Profile.h"
#include "tests/support/SoakScript.h"

namespace flagora {
namespace {

class FlagoraSoak : public testing::SaverFixture {};

TEST_F(FlagoraSoak, randomInputThroughTheDialogsAndTheSaver) {
    hm_.host().setDesktopSize(640, 480);
    // The saver seeds its flags from the calendar: the same day every run.
    hm_.host().setWallClockStart(1'766'400'000);
    loadLibraryTexts(resources());
    ASSERT_TRUE(win::scrnsave::storePassword("ab"));
    const std::vector<soak::Key> keys{
        {0x01, 27, false},  {0x1C, 13, false},  {0x0F, 9, false},   {0x39, ' ', false}, {0x48, 0, true},
        {0x50, 0, true},    {0x4B, 0, true},    {0x4D, 0, true},    {0x1E, 'a', false}, {0x30, 'b', false},
        {0x19, 'p', false}, {0x1F, 's', false}, {0x31, 'n', false}, {0x2F, 'v', false}, {0x0E, 8, false},
        {0x02, '1', false}, {0x3B, 0, false},
    };
    const uint64_t msUs = 1000;
    const int events = soak::eventCount(2000);
    const uint64_t end = soak::inject(hm_.host(), keys, {640, 480}, events, soak::seed(6), 300 * msUs);
    hm_.host().raiseAt(SIGTERM, end);
    int runs = 0;
    while (hm_.host().nowUs() < end && runs < events) {
        // Settings and the protected saver by turns.
        const bool configure = runs % 2 == 0;
        if (!configure) writeIni(readIni() + "\r\n[ScreenSaver.Flagora]\r\nPWProtected=1\r\n");
        ++runs;
        const int code =
            platform::runProgram([&] { return win::scrnsave::screenSaverMain(module(), {configure ? "/c" : "/s"}); });
        EXPECT_TRUE(code == 0 || code == 1) << "run " << runs << " ended with " << code;
        win::resetWindows();
        win::scrnsave::setCurrentModule(&module());
    }
    soak::expectCleanEnd(hm_.host(), end, events, runs);
    const int speed = win::getPrivateProfileInt("ScreenSaver.Flagora", "Speed", -1, "control.ini");
    EXPECT_TRUE(speed == -1 || (speed >= 1 && speed <= 5)) << speed;
}

}  // namespace
}  // namespace flagora
