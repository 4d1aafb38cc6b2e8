#include "platform/host/record/RecordingHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/host/headless/HeadlessHost.h"

namespace {

// A real host whose every wait ends after a time of its own, whatever the
// deadline: a window's wait wakes early for events that are no input and
// late when the process was not scheduled.
class WakingHost : public host::HeadlessHost {
public:
    explicit WakingHost(uint64_t sleepUs) : sleepUs_(sleepUs) {}
    void waitUntil(uint64_t) override { advance(sleepUs_); }

private:
    uint64_t sleepUs_;
};

TEST(RecordingHost, theVirtualClockMovesOnlyAsFarAsTheRealHostSlept) {
    const struct {
        uint64_t realSleepUs;
        uint64_t expectedUs;
        const char* what;
    } cases[] = {
        {40'000, 40'000, "woken early, nothing arrived"},
        {25'000'000, 10'000'000, "woken late: no further than the deadline"},
        {0, 1, "at once: still a step forward"},
    };
    for (const auto& c : cases) {
        host::RecordingHost recording(std::make_unique<WakingHost>(c.realSleepUs), nullptr, "test", {});
        recording.waitUntil(10'000'000);
        EXPECT_EQ(recording.nowUs(), c.expectedUs) << c.what;
    }
}

TEST(RecordingHost, inputThatArrivedDuringTheSleepIsDeliveredWhenItWasNoticed) {
    auto real = std::make_unique<WakingHost>(40'000);
    real->typeKey(0x1E, 'a', 0, 30'000);
    host::RecordingHost recording(std::move(real), nullptr, "test", {});
    recording.waitUntil(10'000'000);
    EXPECT_EQ(recording.nowUs(), 40'000u);
    std::vector<host::HostEvent> events;
    recording.poll(events);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().scan, 0x1E);
    EXPECT_EQ(events.front().timeUs, 40'000u);
}

}  // namespace
