// Apart from ProgramWindow.cpp, which names the icon only programs have:
// tests link the SDL host without it.
#include "platform/host/record/RecordOptions.h"
#include "platform/host/sdl/SdlHost.h"

namespace host {

std::unique_ptr<Host> makeProgramHost(const WindowSetup& setup) {
    return hostFor(setup.program, setup.record, [&] { return makeSdlHost(setup); });
}

}  // namespace host
