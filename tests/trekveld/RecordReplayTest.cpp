// A run recorded over a host whose input arrives at moments of its own
// (here a headless host standing in for the real window) plays again from
// the written file to the same last frame; a recording with one key taken
// out does not.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/Machine.h"
#include "platform/Process.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/host/record/InputRecording.h"
#include "platform/host/record/RecordingHost.h"
#include "platform/host/record/ReplayHost.h"
#include "tests/trekveld/GameFixture.h"

namespace trek::test {
namespace {

// The player: the about box closed, a walk, a jump, the help opened and
// closed, the program ended. The moments fall wherever they fall.
void play(host::HeadlessHost& real) {
    real.typeKey(scEnter, 0, 0, 700'123);
    // Wumpo drops in from the sky first; he walks once he has landed.
    real.keyDown(scRight, 0, 0, 5'210'777, true);
    real.keyUp(scRight, 0, 5'903'301, true);
    real.keyDown(scSpace, ' ', 0, 6'400'050);
    real.keyUp(scSpace, 0, 6'600'000);
    real.keyDown(scLeft, 0, 0, 6'950'999, true);
    real.keyUp(scLeft, 0, 7'110'000, true);
    real.typeKey(scF1, 0, 0, 7'700'001);
    real.mouseMove(100, 80, 8'000'000);
    real.typeKey(scEsc, 27, 0, 8'600'000);
    real.requestQuit(9'500'000);
}

void runOn(std::unique_ptr<host::Host> h) {
    mouseInUse = true;
    createSlots();
    platform::Machine machine(std::move(h));
    platform::runProgram([] { return trekveldMain({}); });
}

std::string recordedText() {
    std::shared_ptr<std::FILE> file(std::tmpfile(), [](std::FILE* f) { std::fclose(f); });
    EXPECT_NE(file, nullptr);
    auto real = std::make_unique<host::HeadlessHost>();
    play(*real);
    runOn(std::make_unique<host::RecordingHost>(std::move(real), file, "trekveld", std::vector<std::string>{}));
    std::string text;
    std::rewind(file.get());
    for (int c; (c = std::fgetc(file.get())) != EOF;) text.push_back(static_cast<char>(c));
    return text;
}

uint64_t replayedHash(const std::string& text, bool& same) {
    host::InputRecording recording;
    std::string error;
    EXPECT_TRUE(host::parseRecording(text, recording, error)) << error;
    auto replay = std::make_unique<host::ReplayHost>(recording, host::ReplayOutput{});
    const host::ReplayHost* r = replay.get();
    mouseInUse = true;
    createSlots();
    platform::Machine machine(std::move(replay));
    platform::runProgram([] { return trekveldMain({}); });
    same = r->sameLastFrame();
    return r->lastFrame().hash();  // the machine, and with it the host, still stands
}

TEST(RecordReplay, aRecordedRunReplaysToTheSameLastFrame) {
    const std::string text = recordedText();
    host::InputRecording recording;
    std::string error;
    ASSERT_TRUE(host::parseRecording(text, recording, error)) << error << "\n" << text;
    ASSERT_TRUE(recording.lastFrameHash.has_value());
    EXPECT_NE(*recording.lastFrameHash, 0u);
    EXPECT_EQ(recording.events.size(), 14u) << text;
    EXPECT_EQ(recording.display, true);

    bool same = false;
    EXPECT_EQ(replayedHash(text, same), *recording.lastFrameHash) << text;
    EXPECT_TRUE(same);

    // Without the walk to the right the hero stands elsewhere at the end.
    std::string changed;
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start + 1);
        if (line.find(" key-down 77 ") == std::string::npos && line.find(" key-up 77 ") == std::string::npos)
            changed += line;
        start = end + 1;
    }
    ASSERT_NE(changed.size(), text.size());
    EXPECT_NE(replayedHash(changed, same), *recording.lastFrameHash);
    EXPECT_FALSE(same);
}

}  // namespace
}  // namespace trek::test
