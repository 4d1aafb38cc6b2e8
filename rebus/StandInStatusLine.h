#pragma once
// STAND-IN until the toolkit's own status line exists: a bar that shows the
// hint of the application's help context, centred, on the bar's colour.

#include <array>
#include <cstdint>

#include "toolkit/core/HintLine.h"

namespace rebus {

class StandInStatusLine : public toolkit::HintLine {
public:
    // Colours: bevel highlight, bevel shadow, hint text, (unused).
    StandInStatusLine(const toolkit::Rect& bounds, uint16_t background, const std::array<uint16_t, 4>& colours);

    void setContext(uint16_t context) override;
    void draw() override;

    // How often the bar was painted, for tests of the idle work.
    int paints() const { return paints_; }

private:
    std::array<uint16_t, 4> colours_;
    int paints_ = 0;
};

}  // namespace rebus
