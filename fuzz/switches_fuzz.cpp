// Feeds arbitrary arguments to every reader of a command line: the window
// and recording options every program takes out first, then the three
// programs' own switches: trekveld, rebus, the saver's printing switches and
// its screen-saver command line (with an arbitrary XSCREENSAVER_WINDOW).
// Whatever the arguments, nothing may touch memory it does not own, and
// what they read must be a state the programs handle.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "flagora/ProgramInfo.h"
#include "fuzz/FuzzRequire.h"
#include "platform/host/record/RecordOptions.h"
#include "platform/host/sdl/WindowOptions.h"
#include "platform/win/ScreenSaver.h"
#include "rebus/CommandLine.h"
#include "trekveld/Entry.h"

namespace {
using fuzz::require;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const bool withWindow = in.ConsumeBool();
    const std::string window = in.ConsumeRandomLengthString(24);
    std::vector<std::string> args;
    while (in.remaining_bytes() > 0 && args.size() < 12) args.push_back(in.ConsumeRandomLengthString(32));

    // The options come out first, as each program's main takes them; what
    // stays is what the switch readers get.
    std::vector<std::string> rest = args;
    host::WindowOptions options;
    std::string error;
    if (host::takeWindowOptions(rest, options, error)) {
        require(options.fullscreen >= -1 && options.fullscreen <= 1);
        require(options.scale >= 0 && options.scale <= host::maxScale);
    } else {
        require(!error.empty());
    }
    require(rest.size() <= args.size());
    host::RecordOptions record;
    error.clear();
    const size_t before = rest.size();
    if (!host::takeRecordOptions(rest, record, error)) require(!error.empty());
    require(rest.size() <= before);
    (void)flagora::printingSwitchText(rest);

    const trek::Switches s = trek::readSwitches(args);
    require(!s.mapName.empty() || s.mapNameGiven);

    rebus::ProgramSettings settings;
    (void)rebus::readSwitches(args, settings);

    const win::scrnsave::CommandLine cl = win::scrnsave::parseCommandLine(args, withWindow ? window.c_str() : nullptr);
    require(cl.delayUs == -1 || (cl.delayUs >= 0 && static_cast<uint64_t>(cl.delayUs) <= win::scrnsave::maxDelayUs));
    return 0;
}
