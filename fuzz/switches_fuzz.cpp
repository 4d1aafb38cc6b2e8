// Feeds arbitrary arguments to the three programs' switch readers: trekveld,
// rebus and the saver's screen-saver command line (with an arbitrary
// XSCREENSAVER_WINDOW). Whatever the arguments, nothing may touch memory it
// does not own, and what they read must be a state the programs handle.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "platform/win/ScreenSaver.h"
#include "rebus/CommandLine.h"
#include "trekveld/Entry.h"

namespace {
void require(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const bool withWindow = in.ConsumeBool();
    const std::string window = in.ConsumeRandomLengthString(24);
    std::vector<std::string> args;
    while (in.remaining_bytes() > 0 && args.size() < 12) args.push_back(in.ConsumeRandomLengthString(32));

    const trek::Switches s = trek::readSwitches(args);
    require(!s.mapName.empty() || s.mapNameGiven);

    rebus::ProgramSettings settings;
    (void)rebus::readSwitches(args, settings);

    const win::scrnsave::CommandLine cl = win::scrnsave::parseCommandLine(args, withWindow ? window.c_str() : nullptr);
    require(cl.delayUs == -1 || (cl.delayUs >= 0 && static_cast<uint64_t>(cl.delayUs) <= win::scrnsave::maxDelayUs));
    return 0;
}
