// The recording file: what the recorder writes reads back the same, and a
// damaged file is refused whole with the line that is wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/record/InputRecording.h"

namespace {

using host::HostEvent;
using host::HostEventType;
using host::InputRecording;

// An event with type and time set and the other fields at their defaults; a test fills in just
// those its kind of event carries.
HostEvent event(HostEventType type, uint64_t at) {
    HostEvent e;
    e.type = type;
    e.timeUs = at;
    return e;
}

TEST(InputRecording, everyLineTheRecorderWritesReadsBackAlike) {
    std::vector<HostEvent> events;
    // Sets every field a key press can carry, so that a flag or number lost in writing or reading
    // shows up.
    HostEvent down = event(HostEventType::keyDown, 10);
    down.scan = 0x4D;
    down.extended = true;
    down.repeat = true;
    down.mods = host::modLeftShift | host::modNumLock;
    down.text = 0x82;
    events.push_back(down);
    // The same time as the press before it: equal times are allowed, only a smaller one is
    // refused. The modifiers have all sixteen low bits set, so none may be dropped on the way.
    HostEvent up = event(HostEventType::keyUp, 10);
    up.scan = 0x1C;
    up.mods = 0xFFFF;
    events.push_back(up);
    HostEvent typed = event(HostEventType::keyDown, 11);  // a character typed by no key
    typed.text = 0x89;
    events.push_back(typed);
    HostEvent move = event(HostEventType::mouseMove, 20);
    // Positions can be negative, so the sign has to survive.
    move.x = -3;
    move.y = 479;
    events.push_back(move);
    HostEvent press = event(HostEventType::mouseDown, 21);
    press.button = 2;
    press.x = 639;
    press.y = 0;
    events.push_back(press);
    // A copy of the press, so button and position stay the same and only type and time change.
    HostEvent release = press;
    release.type = HostEventType::mouseUp;
    release.timeUs = 22;
    events.push_back(release);
    HostEvent wheel = event(HostEventType::wheel, 30);
    wheel.y = -2;
    events.push_back(wheel);
    events.push_back(event(HostEventType::close, 40));
    events.push_back(event(HostEventType::quit, 40));

    // Each argument gets one line, so a newline inside it must be escaped or it would end the line
    // early, and "%" itself must be escaped because it starts an escape. The empty argument has to
    // come back as an argument, not vanish.
    std::string text = host::recordingHeaderLines("rebus", {"/NOSOUND", "a b%c\n", ""});
    // The lines about the surroundings stand after the header and before the first event. The
    // monitor begins at x = -1920, left of the origin, so its sign is tested as well.
    text += "display 0\nrefresh 13333\nwall 1766400000\ndesktop 1920 1080\nmonitor -1920 0 1920 1080\nadopt 1\n";
    for (const HostEvent& e : events) {
        // The resize at 35 goes in before the close at 40 and after the wheel at 30, since times
        // in the file may not go back.
        if (e.timeUs == 40 && e.type == HostEventType::close) text += host::recordingResizeLine(35, 800, 600);
        text += host::recordingEventLine(e);
    }
    // The end comes at 41, after the last event at 40; an earlier end would be refused. The hash
    // begins with a zero digit, which must not be lost.
    text += host::recordingEndLine(41, 0x0123456789abcdefULL);

    InputRecording r;
    std::string error;
    ASSERT_TRUE(host::parseRecording(text, r, error)) << error << "\n" << text;
    EXPECT_EQ(r.program, "rebus");
    EXPECT_EQ(r.args, (std::vector<std::string>{"/NOSOUND", "a b%c\n", ""}));
    EXPECT_EQ(r.display, false);
    EXPECT_EQ(r.refreshUs, 13333u);
    EXPECT_EQ(r.wallStart, 1766400000);
    EXPECT_EQ(r.adopted, true);
    EXPECT_TRUE(r.desktopKnown);
    EXPECT_EQ(r.desktopWidth, 1920);
    ASSERT_EQ(r.monitors.size(), 1u);
    EXPECT_EQ(r.monitors[0].x, -1920);
    ASSERT_EQ(r.resizes.size(), 1u);
    EXPECT_EQ(r.resizes[0].atUs, 35u);
    EXPECT_EQ(r.resizes[0].height, 600);
    EXPECT_EQ(r.endUs, 41u);
    EXPECT_EQ(r.lastFrameHash, 0x0123456789abcdefULL);
    // The resize is kept in a list of its own, so the nine events stay nine although its line
    // stood among theirs.
    ASSERT_EQ(r.events.size(), events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        const HostEvent& a = r.events[i];
        const HostEvent& b = events[i];
        // Equal lines alone prove too little: a field the writer leaves out would be missing from
        // both. So the fields are compared one by one as well.
        EXPECT_EQ(host::recordingEventLine(a), host::recordingEventLine(b));
        EXPECT_TRUE(a.type == b.type && a.timeUs == b.timeUs && a.scan == b.scan && a.extended == b.extended &&
                    a.repeat == b.repeat && a.mods == b.mods && a.text == b.text && a.x == b.x && a.y == b.y &&
                    a.button == b.button)
            << i;
    }
}

TEST(InputRecording, aDamagedFileIsRefusedWholeWithItsLine) {
    const std::string head = "savanna-recording 1\nprogram trekveld\n";
    struct Case {
        std::string text;
        std::string error;  // the start of what is said
    };
    // Several rows sit just past a limit: 18446744073709551616 is 2 to the 64th, one more than a
    // 64-bit time can hold, 128 is one too many for a scan code and 256 for a character. "%4" and
    // "%zz" are escapes with a digit missing and with no hex digits.
    const Case cases[] = {
        {"", "an empty file"},
        {"savanna-recording 2\n", "line 1: a recording of another version"},
        {"GIF89a\n", "line 1: not a recording"},
        {"savanna-recording 1\n10 quit\n", "no \"program\" line"},
        {head + "10 quit\n5 quit\n", "line 4: time goes back"},
        {head + "18446744073709551616 quit\n", "line 3: a time out of range"},
        {head + "10\n", "line 3: a time without an event"},
        {head + "10 key-down 0 0 0\n", "line 3: \"key-down\" takes"},
        {head + "10 key-up 0 0\n", "line 3: \"key-up\" takes"},
        {head + "10 key-down 128 0 0\n", "line 3: \"key-down\" takes"},
        {head + "10 key-down 28 0 256\n", "line 3: \"key-down\" takes"},
        {head + "10 key-down 28 0\n", "line 3: \"key-down\" takes"},
        {head + "10 key-up 28 0 r\n", "line 3: unknown key flag \"r\""},
        {head + "10 key-down 28 0 13 e e\n", "line 3: unknown key flag \"e\""},
        {head + "10 press 3 1 1\n", "line 3: \"press\" takes a button"},
        {head + "10 move 1\n", "line 3: \"move\" takes a position"},
        {head + "10 move 1 9999999999\n", "line 3: \"move\" takes a position"},
        {head + "10 move 1x 2\n", "line 3: \"move\" takes a position"},
        {head + "10 wheel\n", "line 3: \"wheel\" takes"},
        {head + "10 quit now\n", "line 3: \"quit\" takes nothing"},
        {head + "10 resize 0 600\n", "line 3: \"resize\" takes"},
        {head + "10 jump\n", "line 3: unknown event \"jump\""},
        {head + "colour 5\n", "line 3: unknown line \"colour\""},
        {head + "display 2\n", "line 3: \"display\" takes one number"},
        {head + "display 1\ndisplay 1\n", "line 4: \"display\" given twice"},
        {head + "refresh 0\n", "line 3: \"refresh\" takes one number"},
        {head + "desktop 800\n", "line 3: \"desktop\" takes"},
        {head + "monitor 0 0 0 600\n", "line 3: \"monitor\" takes"},
        {head + "program rebus\n", "line 3: \"program\" given twice"},
        {head + "arg %4\n", "line 3: a broken %XX"},
        {head + "arg %zz\n", "line 3: a broken %XX"},
        {head + "end 10 12345\n", "line 3: \"end\" takes"},
        {head + "20 quit\nend 10 0000000000000000\n", "line 4: the end comes before the last event"},
        {head + "end 10 0000000000000000\n20 quit\n", "line 4: nothing may follow the end"},
    };
    for (const Case& c : cases) {
        InputRecording r;
        // Set beforehand to show that a refused file leaves the caller's recording as it was, even
        // where the lines before the fault were good.
        r.program = "kept";
        std::string error;
        EXPECT_FALSE(host::parseRecording(c.text, r, error)) << c.text;
        // rfind from position 0 can match only at the very start, so the table needs just the
        // beginning of each message.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
        EXPECT_EQ(r.program, "kept") << c.text;
    }
}

TEST(InputRecording, commentsBlankLinesAndWindowsLineEndsAreRead) {
    InputRecording r;
    std::string error;
    // Mixes both line ends, a comment, an empty line and one of blanks only. The carriage return
    // must be dropped, or the program would be "flagora" with one more character and the
    // comparison below would fail.
    ASSERT_TRUE(
        host::parseRecording("savanna-recording 1\r\n# a note\n\n   \nprogram flagora\r\narg /c\r\n"
                             "100 key-down 1 0 27\n",
                             r, error))
        << error;
    EXPECT_EQ(r.program, "flagora");
    EXPECT_EQ(r.args, std::vector<std::string>{"/c"});
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].text, 27);
    // The end line may be missing: the recording is still read, and endUs stays empty instead of
    // holding a made-up time.
    EXPECT_FALSE(r.endUs.has_value());
}

TEST(InputRecording, aFileThatCannotBeReadIsNamed) {
    InputRecording r;
    std::string error;
    EXPECT_FALSE(host::loadRecording("/nonexistent/run.rec", r, error));
    // The path comes first and the reason after it, so the user sees which file was meant.
    EXPECT_EQ(error, "/nonexistent/run.rec: cannot be read");
}

}  // namespace
