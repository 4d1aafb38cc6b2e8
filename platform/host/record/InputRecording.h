#pragma once
// A recorded run: everything a program learned from its host, so that the
// run can be played again on the headless host to the same last frame.
//
// The program runs on a virtual clock in both cases (it moves only while
// the program waits, as on the headless host), so what has to be kept is
// small: the answers the host gave once (is there a display, the refresh,
// the desktop, the calendar) and each input event with the virtual moment
// it was delivered at.
//
// The file is text, one fact or event a line, so that a bug report can be
// read and a test scenario written by hand:
//
//   savanna-recording 1
//   program trekveld
//   arg /NOSOUND
//   display 1
//   refresh 16667
//   wall 1766400000
//   desktop 1920 1080
//   monitor 0 0 1920 1080
//   1000000 key-down 28 0 13        time, scan code, modifiers, character [e] [r]
//   1000000 key-up 28 0             time, scan code, modifiers [e]
//   2000000 move 100 120            pointer position in page pixels
//   2000001 press 0 100 120         button, position (release alike)
//   2500000 wheel -1
//   3000000 resize 800 600          the desktop (an adopted window) changed size
//   4000000 close                   the user closed the window (quit: told to end)
//   end 4100000 0123456789abcdef    where the run ended, and its last frame's hash
//
// Times are microseconds of the virtual clock and never go back. Lines
// starting with '#' and empty lines are ignored. The reader checks every
// field and refuses the whole file on the first fault.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/Host.h"

namespace host {

inline constexpr int recordingVersion = 1;

struct InputRecording {
    std::string program;
    std::vector<std::string> args;
    std::optional<bool> display;
    std::optional<uint64_t> refreshUs;
    std::optional<int64_t> wallStart;
    std::optional<bool> adopted;  // what adoptWindow answered
    bool desktopKnown = false;
    int desktopWidth = 0;  // 0 x 0: the host had none to tell
    int desktopHeight = 0;
    std::vector<Host::Monitor> monitors;
    std::vector<HostEvent> events;
    struct Resize {
        uint64_t atUs = 0;
        int width = 0;
        int height = 0;
    };
    std::vector<Resize> resizes;
    std::optional<uint64_t> endUs;
    std::optional<uint64_t> lastFrameHash;
};

// The lines of the file, each ending in a newline.
std::string recordingHeaderLines(const std::string& program, const std::vector<std::string>& args);
std::string recordingEventLine(const HostEvent& e);
std::string recordingResizeLine(uint64_t atUs, int width, int height);
std::string recordingEndLine(uint64_t atUs, uint64_t lastFrameHash);

// False with `error` ("line N: what is wrong") on the first fault; `out`
// is then left as it was.
bool parseRecording(std::string_view text, InputRecording& out, std::string& error);
// The file at `path`; error texts name it.
bool loadRecording(const std::string& path, InputRecording& out, std::string& error);

}  // namespace host
