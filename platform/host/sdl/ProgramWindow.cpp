// Apart from the rest of the window options: it names the icon each
// program's build embeds, which the examples and tests do not have.
#include <cstdio>

#include "platform/host/sdl/WindowIcon.h"
#include "platform/host/sdl/WindowOptions.h"

namespace host {

bool programWindowSetup(const std::string& program, const std::string& title, std::vector<std::string>& args,
                        WindowSetup& setup) {
    setup.program = program;
    setup.title = title;
    setup.desktopId = "org.savannacollection." + program;
    setup.iconPng = sdl::programIconPng;
    setup.iconPngSize = sdl::programIconPngSize;
    setup.remember = true;
    std::string error;
    if (takeWindowOptions(args, setup.options, error) && takeRecordOptions(args, setup.record, error) &&
        prepareRecordOptions(program, args, setup.record, error))
        return true;
    std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
    return false;
}

}  // namespace host
