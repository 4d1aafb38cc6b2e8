#pragma once
// Video memory: the pages of the current mode as plain byte arrays of
// palette indices, the 256-entry palette in 6-bit components, and the
// change tracking that lets the host present only what changed.
// Drawing lives in Graphics.h; this is only the memory it draws into.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/host/Host.h"
#include "platform/video/ChangedAreas.h"
#include "platform/video/DrawState.h"

namespace platform {

enum VideoMode : int {
    modeText = 3,     // the text screen the programs leave to on exit
    modeVga16 = 18,   // 640x480, 16 colours, two pages
    modeVga256 = 19,  // 320x200, 256 colours, four pages
    // One page of a size the program chooses, with the 16-colour palette:
    // the screen of a program that fills whatever desktop it is shown on.
    modeSurface = 0x100,
};

class Video {
public:
    Video();

    bool modeAvailable(int mode) const { return mode == modeText || mode == modeVga16 || mode == modeVga256; }
    // Switches mode: allocates the mode's pages cleared to 0, loads the
    // mode's default palette, makes page 0 active. Unknown modes are ignored.
    void setMode(int mode);
    // Switches to modeSurface: one page of width x height (each clamped to
    // 1..8192) cleared to 0, with the standard 16-colour palette.
    void setSurfaceMode(int width, int height);
    int mode() const { return mode_; }
    bool graphics() const { return mode_ == modeVga16 || mode_ == modeVga256 || mode_ == modeSurface; }
    int width() const { return width_; }
    int height() const { return height_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }

    // Page memory; `page` outside 0..pageCount()-1 gives nullptr.
    uint8_t* page(int page);
    const uint8_t* page(int page) const;

    // Every write to page 0 must be reported so the host repaints it.
    void markDirty(int page, int x1, int y1, int x2, int y2);

    // Palette: 6-bit components, index 0..255; values are masked to 0..63.
    void setPaletteEntry(int index, uint8_t r, uint8_t g, uint8_t b);
    void paletteEntry(int index, uint8_t& r, uint8_t& g, uint8_t& b) const;
    const uint8_t* palette() const { return palette_.data(); }

    // What the host needs to show page 0; clears the change record.
    bool changed() const { return !changed_.empty() || paletteChanged_ || modeChanged_; }
    host::Frame takeFrame();

    // The graphics kit's state for this machine (Graphics.h).
    DrawState& drawState() { return draw_; }
    const DrawState& drawState() const { return draw_; }

private:
    void addPages(int count, size_t size);

    int mode_ = modeText;
    int width_ = 0;
    int height_ = 0;
    // Shared: a surface page goes to the host with the frame, which may
    // draw from it later and so keeps no copy of its own.
    std::vector<std::shared_ptr<std::vector<uint8_t>>> pages_;
    std::array<uint8_t, 256 * 3> palette_{};
    ChangedAreas changed_;
    bool paletteChanged_ = false;
    bool modeChanged_ = false;
    DrawState draw_;
};

// The standard palettes a mode set loads.
void loadDefaultPalette(Video& video, int mode);

}  // namespace platform
