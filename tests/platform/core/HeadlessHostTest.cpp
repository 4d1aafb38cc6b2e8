/*
 * Scripts input at chosen times on a host whose clock is virtual, then checks which events,
 * pictures and sleeps follow from it. The first test talks to the host alone; the others put a
 * whole machine on it, so input passes from the host's queue through the machine's pump to the
 * keyboard, and pictures pass from a video page through the pump back to the host. A wait moves
 * the clock straight to its end or to the next event, so the times can be compared exactly. The
 * counts of waits, polls and presents show whether the machine slept or spun.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host/headless/HeadlessMachine.h"
#include "platform/input/Keyboard.h"
#include "platform/video/Video.h"

namespace {

using host::HeadlessHost;
using host::HostEvent;
using host::HostEventType;

// The events are queued out of time order. The key and the quit at 3000 come out before the mouse
// move at 5000, and those that share a time keep the order in which they were queued: key down,
// key up, quit.
TEST(HeadlessHost, WaitStopsAtTheNextInputAndPollDeliversInOrder) {
    HeadlessHost h;
    h.mouseMove(1, 1, 5000);
    h.typeKey(0x1E, 'a', 0, 3000);
    h.requestQuit(3000);
    h.waitUntil(10000);
    EXPECT_EQ(h.nowUs(), 3000u);
    std::vector<HostEvent> got;
    h.poll(got);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].type, HostEventType::keyDown);
    EXPECT_EQ(got[1].type, HostEventType::keyUp);
    EXPECT_EQ(got[2].type, HostEventType::quit);
    h.waitUntil(10000);
    EXPECT_EQ(h.nowUs(), 5000u);
    h.waitUntil(4000);  // a deadline in the past does not turn the clock back
    EXPECT_EQ(h.nowUs(), 5000u);
    got.clear();
    h.poll(got);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(h.inputPending());
    h.waitUntil(10000);
    EXPECT_EQ(h.nowUs(), 10000u);
}

TEST(HeadlessHost, KeepsThePresentedFrameAtMostOncePerRefresh) {
    platform::testing::HeadlessMachine m;
    platform::Video& v = m.machine().video();
    v.setMode(platform::modeVga256);
    // A page holds one byte per pixel in this mode, so column 7 of row 5 is byte 5 * 320 + 7 =
    // 1607. The dirty rectangle below names the same single pixel, both corners included.
    v.page(0)[5 * 320 + 7] = 42;
    v.markDirty(0, 7, 5, 7, 5);
    m.machine().pump();
    ASSERT_EQ(m.host().presents(), 1);
    EXPECT_EQ(m.host().frameWidth(), 320);
    EXPECT_EQ(m.host().pixel(7, 5), 42);
    // Columns run from 0 to 319, so 320 is the first one outside. A place outside the frame reads
    // as -1, which no byte-sized pixel value can equal.
    EXPECT_EQ(m.host().pixel(320, 0), -1);
    EXPECT_EQ(m.host().pixel(0, -1), -1);

    // The first picture went up at time 0. The refresh interval lies between 10000 and 20000 us,
    // so this stop falls inside it and the one at 20000 falls past it.
    m.machine().idleUntil(10000);
    v.page(0)[0] = 9;
    v.markDirty(0, 0, 0, 0, 0);
    m.machine().pump();
    EXPECT_EQ(m.host().presents(), 1) << "within the refresh interval";
    // A sleep shorter than a refresh ends when the refresh is due, and the
    // picture goes up then.
    m.machine().idleUntil(20000);
    EXPECT_EQ(m.host().presents(), 2);
    EXPECT_EQ(m.host().nowUs(), m.host().refreshIntervalUs());
    EXPECT_EQ(m.host().pixel(0, 0), 9);

    // Before a sleep longer than a refresh it goes up at once, and the
    // sleep is not cut short for it.
    v.page(0)[1] = 8;
    v.markDirty(0, 1, 0, 1, 0);
    m.machine().pump();
    EXPECT_EQ(m.host().presents(), 2) << "within the refresh interval";
    const uint64_t asleep = m.host().nowUs();
    m.machine().idleUntil(asleep + 3 * m.host().refreshIntervalUs());
    EXPECT_EQ(m.host().presents(), 3);
    EXPECT_EQ(m.host().pixel(1, 0), 8);
    EXPECT_EQ(m.host().nowUs(), asleep + 3 * m.host().refreshIntervalUs());
}

// A sleep that input does not end: the keys that came meanwhile are all
// there after it, in the order they came, repeats included; a picture drawn
// before it still goes up first; a stop signal still ends it.
TEST(HeadlessHost, SleepKeepsInputForThePumpAtItsEnd) {
    platform::testing::HeadlessMachine m;
    host::HeadlessHost& h = m.host();
    platform::Video& v = m.machine().video();
    v.setMode(platform::modeVga256);
    m.machine().pump();
    // With a full interval gone since the last picture, the next one may go up at once. The sleep
    // below then needs no stop for a refresh and can be a single wait.
    h.advance(h.refreshIntervalUs());
    v.page(0)[0] = 7;
    v.markDirty(0, 0, 0, 0, 0);
    const int waitsBefore = h.waits();
    const int presentsBefore = h.presents();
    const uint64_t start = h.nowUs();
    h.keyDown(0x4D, 0, 0, start + 1000, true);  // Right, held and repeating
    h.keyDown(0x4D, 0, 0, start + 11000, true, true);
    h.keyDown(0x4D, 0, 0, start + 21000, true, true);
    h.typeKey(0x1E, 'a', 0, start + 25000);
    h.keyUp(0x4D, 0, start + 30000, true);
    m.machine().sleepUntil(start + 40000);
    EXPECT_EQ(h.nowUs(), start + 40000);
    EXPECT_EQ(h.waits(), waitsBefore + 1);
    EXPECT_EQ(h.presents(), presentsBefore + 1);
    EXPECT_EQ(h.pixel(0, 0), 7);
    platform::Keyboard& kb = m.machine().keyboard();
    // Three words come from the Right key and one from the letter; the release adds none. The high
    // byte is the scan code and the low byte the character, so 'a' gives 0x1E61.
    ASSERT_EQ(kb.count(), 4);
    for (uint16_t word : {0x4D00, 0x4D00, 0x4D00, 0x1E61}) EXPECT_EQ(kb.take(), word);
    EXPECT_TRUE(kb.isKeyHeld(0x4D)) << "pressed and let go within the sleep";
    EXPECT_FALSE(kb.isKeyHeld(0x4D));

    h.raiseAt(SIGTERM, start + 50000);
    m.machine().sleepUntil(start + 900000);
    EXPECT_EQ(h.nowUs(), start + 50000);
    EXPECT_TRUE(m.machine().terminateRequested());
}

TEST(HeadlessHost, WritesTheShownFrameAsPng) {
    platform::testing::HeadlessMachine m;
    const std::string path = ::testing::TempDir() + "headless_frame.png";
    EXPECT_FALSE(m.host().writePng(path)) << "nothing shown yet";
    m.machine().video().setMode(platform::modeVga16);
    m.machine().pump();
    ASSERT_TRUE(m.host().writePng(path));
    std::ifstream in(path, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    // A PNG file starts with a non-letter byte followed by the letters PNG, hence the check from
    // the second byte on.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    std::remove(path.c_str());
    EXPECT_FALSE(m.host().writePng("/nonexistent-dir/frame.png"));
}

TEST(HeadlessHost, QuitRequestReachesTheMachineAndUnblocksReadKey) {
    platform::testing::HeadlessMachine m;
    m.host().requestQuit(200000);
    // The quit request ends the wait for a key, and 0 stands for no key.
    EXPECT_EQ(platform::readKey(), 0);
    EXPECT_TRUE(m.machine().quitRequested());
    EXPECT_EQ(m.host().nowUs(), 200000u);
}

TEST(HeadlessHost, KeysTypedAtATimeArriveThenAndKeyAvailableSleeps) {
    platform::testing::HeadlessMachine m;
    m.host().typeKey(0x2D, 0, host::modLeftAlt, 300000);
    // The body is empty, so keyAvailable itself has to move the virtual clock or this would never
    // end. Five BIOS ticks fall before 300000 us and the key makes a sixth stop; the bound below
    // allows three polls for each stop and three more.
    while (!platform::keyAvailable()) {}
    EXPECT_EQ(m.host().nowUs(), 300000u);
    EXPECT_LE(m.host().polls(), 3 * 6 + 3) << "the wait slept from tick to tick";
    EXPECT_EQ(platform::readKey(), 0x2D00);
}

}  // namespace
