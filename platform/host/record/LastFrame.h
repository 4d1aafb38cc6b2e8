#pragma once
// The last picture a program showed before it left graphics: what a
// recorded run is checked by on replay, and what a golden picture holds.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/Host.h"

namespace host {

class LastFrame {
public:
    // A presented frame; kept only while the pages are being shown, so the
    // text screen a program ends on does not replace its last picture.
    void take(const Frame& frame);
    void setVisible(bool visible) { visible_ = visible; }

    bool empty() const { return pixels_.empty(); }
    // FNV-1a over the size, the palette and the pixels; 0 when empty.
    uint64_t hash() const;
    bool writePng(const std::string& path) const;

private:
    bool visible_ = true;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    std::array<uint8_t, 256 * 3> palette_{};
};

}  // namespace host
