// Feeds arbitrary text to the input-recording reader (the file --replay
// plays). Whatever the text, nothing may touch memory it does not own; a
// refused file leaves the recording it was read into as it was and says
// which line is wrong, and what reads comes back the same when its program,
// arguments and events are written out again and read once more.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzRequire.h"
#include "platform/host/record/InputRecording.h"

namespace {

using fuzz::require;

bool sameEvent(const host::HostEvent& a, const host::HostEvent& b) {
    return a.type == b.type && a.timeUs == b.timeUs && a.scan == b.scan && a.extended == b.extended &&
           a.repeat == b.repeat && a.mods == b.mods && a.text == b.text && a.x == b.x && a.y == b.y &&
           a.button == b.button;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    host::InputRecording read;
    read.program = "before";
    std::string error;
    if (!host::parseRecording(std::string_view(reinterpret_cast<const char*>(data), size), read, error)) {
        require(!error.empty());
        require(read.program == "before" && read.events.empty());
        return 0;
    }
    std::string text = host::recordingHeaderLines(read.program, read.args);
    for (const host::HostEvent& e : read.events) text += host::recordingEventLine(e);
    host::InputRecording again;
    require(host::parseRecording(text, again, error));
    require(again.program == read.program && again.args == read.args);
    require(again.events.size() == read.events.size());
    for (size_t i = 0; i < read.events.size(); ++i) require(sameEvent(again.events[i], read.events[i]));
    return 0;
}
