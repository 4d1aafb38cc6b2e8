/*
 * Holds the colour table and loads it into the registers in one call. A row's place is its
 * register number, three bytes each, so register 10 starts at byte 30.
 */
#include "rebus/StartupPalette.h"

#include "platform/video/Graphics.h"

namespace rebus {

const std::array<uint8_t, 16 * 3> startupPalette = {
    0,  0,  0,   // 0 black
    42, 0,  12,  // 1
    63, 20, 12,  // 2
    7,  45, 5,   // 3
    0,  24, 4,   // 4
    0,  0,  52,  // 5
    37, 63, 12,  // 6
    21, 10, 1,   // 7
    36, 28, 15,  // 8
    49, 50, 51,  // 9
    30, 30, 31,  // 10 grey
    14, 15, 16,  // 11
    1,  42, 58,  // 12
    16, 0,  40,  // 13
    62, 60, 1,   // 14
    63, 63, 63,  // 15 white
};

void loadStartupPalette() { platform::gfx::setPalette(0, 16, startupPalette.data()); }

}  // namespace rebus
