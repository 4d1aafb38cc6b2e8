// SIGTERM, SIGINT and SIGHUP end the saver through its own exit path within
// a second, whatever is open, and leave its settings file as it was.
#include "tests/flagora/SaverFixture.h"

#include <csignal>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "flagora/Settings.h"
#include "platform/Process.h"
#include "platform/win/PasswordStore.h"

namespace flagora {
namespace {

// Host times count in microseconds, so 2000 * ms is the two-second mark.
constexpr uint64_t ms = 1000;

// The name becomes part of the generated test name, so it must be unique among the scenes and hold
// only letters, digits or underscores.
struct Scene {
    const char* name;
    std::vector<std::string> args;
    bool protectedSaver;
    // Input that brings the scene up before the signal at 2 s.
    std::function<void(host::HeadlessHost&)> bringUp;
};

class StopSignal : public testing::SaverFixture, public ::testing::WithParamInterface<std::tuple<Scene, int>> {
protected:
    void SetUp() override {
        SaverFixture::SetUp();
        hm_.host().setDesktopSize(800, 600);
        loadLibraryTexts(resources());
    }
};

// Sends scan code and modifier with a zero character: 0x1E is the A key, 0x1F the S key.
void altKey(host::HeadlessHost& h, uint8_t scan, uint64_t at) { h.typeKey(scan, 0, host::modLeftAlt, at); }

TEST_P(StopSignal, endsWithinASecondAndKeepsTheSettings) {
    const auto& [scene, signal] = GetParam();
    ASSERT_TRUE(win::scrnsave::storePassword("secret"));
    // The section is appended to what the file already holds, so the text left by storing the
    // password stays in front of it.
    writeIni(readIni() + "[ScreenSaver.Flagora]\r\nPWProtected=" + (scene.protectedSaver ? "1" : "0") +
             "\r\nSpeed=2\r\nNumImages=4\r\n");
    // Taken after the last write of the setup, so a difference found at the end comes from the run
    // itself.
    const std::string before = readIni();
    scene.bringUp(hm_.host());
    const uint64_t at = 2000 * ms;
    // Input and signal are both scheduled before the run, because runProgram returns only when the
    // saver has ended.
    hm_.host().raiseAt(signal, at);
    platform::runProgram([&] { return win::scrnsave::screenSaverMain(module(), scene.args); });
    // The lower bound catches a scene that ends by itself before the signal; with the upper one,
    // the end must fall from 2,000,000 up to but not including 3,000,000 us.
    EXPECT_GE(hm_.host().nowUs(), at);
    EXPECT_LT(hm_.host().nowUs(), at + 1000 * ms);
    EXPECT_EQ(readIni(), before);
    EXPECT_EQ(win::topLevelWindows().size(), 0u) << "every window is gone";
    EXPECT_EQ(hm_.host().spins(), 0);
}

// Five scenes times three signals give fifteen tests, with names such as aboutBox_INT.
INSTANTIATE_TEST_SUITE_P(
    Scenes, StopSignal,
    ::testing::Combine(
        ::testing::Values(
            Scene{"running", {"/s"}, false, [](host::HeadlessHost&) {}},
            Scene{"passwordPrompt", {"/s"}, true, [](host::HeadlessHost& h) { h.typeKey(0x39, ' ', 0, 1000 * ms); }},
            Scene{"settingsDialog", {"/c"}, false, [](host::HeadlessHost&) {}},
            Scene{"aboutBox", {"/c"}, false, [](host::HeadlessHost& h) { altKey(h, 0x1E, 1000 * ms); }},
            Scene{"changePassword", {"/c"}, true, [](host::HeadlessHost& h) { altKey(h, 0x1F, 1000 * ms); }}),
        ::testing::Values(SIGTERM, SIGINT, SIGHUP)),
    [](const ::testing::TestParamInfo<std::tuple<Scene, int>>& param) {
        // Whatever is neither SIGTERM nor SIGINT is named _HUP, so a fourth signal needs its own
        // branch here or two tests would share a name.
        const int signal = std::get<1>(param.param);
        return std::string(std::get<0>(param.param).name) + (signal == SIGTERM  ? "_TERM"
                                                             : signal == SIGINT ? "_INT"
                                                                                : "_HUP");
    });

}  // namespace
}  // namespace flagora
