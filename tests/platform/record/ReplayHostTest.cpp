#include "platform/host/record/ReplayHost.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/Machine.h"

namespace {

// A program that ignores the request to quit (it asks, and nobody answers)
// is stopped by the signal that follows; one that quits at the request ends
// there.
TEST(ReplayHost, aReplayAlwaysEnds) {
    host::InputRecording recording;
    host::HostEvent key;
    key.type = host::HostEventType::keyDown;
    key.scan = 0x1E;
    key.timeUs = 2'000'000;
    recording.events.push_back(key);
    auto replay = std::make_unique<host::ReplayHost>(recording, host::ReplayOutput{});
    host::ReplayHost* r = replay.get();
    platform::Machine m(std::move(replay));

    uint64_t quitAt = 0;
    for (int i = 0; i < 100'000 && !m.stopSignalled(); ++i) {
        m.idle();
        if (quitAt == 0 && m.quitRequested()) quitAt = r->nowUs();
    }
    ASSERT_TRUE(m.stopSignalled()) << "the replay did not end";
    EXPECT_EQ(quitAt, key.timeUs + host::ReplayHost::graceUs);
    EXPECT_GE(r->nowUs(), key.timeUs + 2 * host::ReplayHost::graceUs);
    EXPECT_LT(r->nowUs(), key.timeUs + 2 * host::ReplayHost::graceUs + 1'000'000);
    m.clearQuitRequest();
}

}  // namespace
