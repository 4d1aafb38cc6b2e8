#pragma once
// A picture of colour runs inside a bevel, and the logo that shows a hidden
// line of text in another view while it is pressed or after its hot key.

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/core/View.h"

namespace toolkit {

class TextView;

class ImageView : public View {
public:
    // The runs are borrowed. The picture is drawn view width - 2 x thickness
    // wide, so the view is the picture's size plus the bevel on every side.
    // Style 0 has no bevel, 1 is raised, 2 sunken.
    ImageView(const Rect& bounds, uint16_t background, uint16_t bevelLight, uint16_t bevelDark, const uint8_t* runs,
              uint16_t runCount, int style, int thickness);
    ~ImageView() override;

    void draw() override;

    const uint8_t* runs = nullptr;
    uint16_t runCount = 0;
    uint16_t bevelLight = 0;
    uint16_t bevelDark = 0;
    int16_t bevelStyle = 0;
    int16_t bevelThickness = 0;
};

class LogoView : public ImageView {
public:
    // The target is not owned; the text is copied.
    LogoView(const Rect& bounds, uint16_t background, uint16_t bevelLight, uint16_t bevelDark, const uint8_t* runs,
             uint16_t runCount, TextView* target, std::string_view text, uint16_t hotKey, int style, int thickness);
    ~LogoView() override;

    void handleEvent(Event& event) override;

    bool shown = false;
    TextView* target = nullptr;
    uint16_t hotKey = 0;
    std::string text;

private:
    void reveal();
    void conceal();
};

}  // namespace toolkit
