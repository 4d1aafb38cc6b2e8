#pragma once
// A page picture that hands out its rows as 32-bit pixels on demand, so
// that they are converted where they go instead of into a copy of the page.

#include <cstdint>

namespace host::sdl {

class PageRows {
public:
    virtual ~PageRows() = default;
    // Row `y`, columns x1..x2 (inside the page), as 0x00RRGGBB into out[0 .. x2 - x1].
    virtual void convertRow(int y, int x1, int x2, uint32_t* out) const = 0;
};

}  // namespace host::sdl
