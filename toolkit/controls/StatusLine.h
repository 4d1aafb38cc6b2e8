#pragma once
// The bar at the bottom of the screen: the hint for the help context of
// whatever has the focus, centred. It takes no input and redraws only when
// the context changes. Its colours are also those of every message box.

#include <array>
#include <cstdint>

#include "toolkit/core/HintLine.h"

namespace toolkit {

// [0] bevel highlight, [1] bevel shadow, [2] hint text, [3] hot letters of
// the message boxes (not drawn by the bar).
using StatusColours = std::array<uint16_t, 4>;

class StatusLine : public HintLine {
public:
    StatusLine(const Rect& bounds, uint16_t background, const StatusColours& colours);

    void draw() override;
    void setContext(uint16_t context) override;

    StatusColours colours{};
};

}  // namespace toolkit
