// Feeds arbitrary bytes to showGif on a headless machine. Whatever the
// bytes, the call must return 0 or 1 without touching memory it does not
// own; a 1 must leave page and palette as they were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/host/headless/HeadlessMachine.h"
#include "platform/video/Graphics.h"
#include "platform/video/Video.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static platform::testing::HeadlessMachine headless;
    static bool ready = false;
    if (!ready) {
        platform::gfx::setMode(platform::modeVga256);
        ready = true;
    }
    platform::Video& video = headless.machine().video();
    const std::vector<uint8_t> palette(video.palette(), video.palette() + 768);
    const std::vector<uint8_t> page(video.page(0), video.page(0) + 320 * 200);
    const int result = platform::gfx::showGif(data, size, 0, 0);
    if (result != 0 && result != 1) std::abort();
    if (result == 1 && (std::memcmp(palette.data(), video.palette(), 768) != 0 ||
                        std::memcmp(page.data(), video.page(0), page.size()) != 0))
        std::abort();
    return 0;
}
