// Feeds arbitrary bytes to the reader of the window's memory (window.ini in
// the program's settings folder, which the user may have edited): whatever
// the bytes, nothing may touch memory it does not own, and what it reads is
// either unknown (0 x 0) or a size a window can have; a size it reads
// comes back the same through the writer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "fuzz/FuzzRequire.h"
#include "platform/host/sdl/WindowOptions.h"

namespace {
using fuzz::require;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = [] {
        const char* dir = std::getenv("TMPDIR");
        return std::string(dir && *dir ? dir : "/tmp") + "/window_memory_fuzz_" + std::to_string(::getpid()) + ".ini";
    }();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const host::RememberedWindow w = host::loadRememberedWindow(path);
    require((w.width == 0) == (w.height == 0));
    require(w.width >= 0 && w.height >= 0 && w.width <= 16384 && w.height <= 16384);
    if (w.width > 0) {
        require(host::saveRememberedWindow(path, w));
        const host::RememberedWindow again = host::loadRememberedWindow(path);
        require(again.width == w.width && again.height == w.height && again.fullscreen == w.fullscreen);
    }
    return 0;
}
