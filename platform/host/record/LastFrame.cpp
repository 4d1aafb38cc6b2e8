/*
 * Copies each usable frame shown while visible, replacing the one before, so that the last can be
 * hashed or written as a PNG after the program's own buffers have changed.
 */
#include "platform/host/record/LastFrame.h"

#include <cstring>

#include "platform/host/PngWriter.h"

namespace host {

void LastFrame::take(const Frame& frame) {
    if (!visible_ || frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0) return;
    width_ = frame.width;
    height_ = frame.height;
    // One byte a pixel, rows without gaps.
    pixels_.assign(frame.pixels, frame.pixels + static_cast<size_t>(width_) * static_cast<size_t>(height_));
    // Without a palette the earlier one stays.
    if (frame.palette != nullptr) std::memcpy(palette_.data(), frame.palette, palette_.size());
}

uint64_t LastFrame::hash() const {
    if (pixels_.empty()) return 0;
    uint64_t h = 0xcbf29ce484222325ULL;
    auto mix = [&h](uint8_t byte) {
        h ^= byte;
        h *= 0x100000001b3ULL;
    };
    // Sides go in low byte first, 640 (0x280) as 80 02 00 00, whatever the machine's byte order.
    for (const int side : {width_, height_})
        for (int shift = 0; shift < 32; shift += 8) mix(static_cast<uint8_t>(static_cast<uint32_t>(side) >> shift));
    for (const uint8_t c : palette_) mix(c);
    for (const uint8_t p : pixels_) mix(p);
    return h;
}

bool LastFrame::writePng(const std::string& path) const {
    if (pixels_.empty()) return false;
    return writeIndexedPng(path, width_, height_, pixels_.data(), palette_.data());
}

}  // namespace host
