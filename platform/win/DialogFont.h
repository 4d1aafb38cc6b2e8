#pragma once
// The dialogs' proportional sans-serif font: DejaVu Sans or Liberation Sans,
// found through fontconfig and rasterised by SDL_ttf without smoothing, so
// every pixel is one palette index. Without either font (or without
// SDL_ttf working) the 8x16 console font stands in: dialogs stay usable.

#include <cstdint>
#include <string_view>

#include "platform/win/Gdi.h"

namespace win {

class DialogFont {
public:
    // The font for a template's face and point size: "System" is the bold
    // face at 16 pixels, anything else the regular face at the size a
    // 96-dpi display gave it.
    static const DialogFont& get(std::string_view faceName, int pointSize);

    int height() const { return height_; }
    // The mean width of the letters a..z, A..Z: the horizontal dialog unit
    // is a quarter of it, the vertical one an eighth of the height.
    float averageWidth() const { return averageWidth_; }
    int textWidth(std::string_view text) const;
    // Top-left of the text at (x, y), logical coordinates of `dc`.
    void draw(DeviceContext& dc, int x, int y, std::string_view text, uint8_t colour) const;
    bool proportional() const { return font_ != nullptr; }

    DialogFont(const DialogFont&) = delete;
    DialogFont& operator=(const DialogFont&) = delete;
    ~DialogFont();

private:
    DialogFont(bool bold, int pixelHeight);

    void* font_ = nullptr;  // TTF_Font
    int height_ = 16;
    float averageWidth_ = 8.0F;
};

}  // namespace win
