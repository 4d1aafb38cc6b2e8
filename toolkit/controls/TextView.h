#pragma once
// Static text: one line, left-aligned or, when it starts with the centring
// mark, centred; the same in a bevelled border; and a bare bevelled frame.

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/core/View.h"

namespace toolkit {

// A text that starts with this character is drawn centred, without it.
constexpr char centringMark = '\x03';

class TextView : public View {
public:
    // fontHeight 0 draws in the toolkit's current font; 8, 14 or 16 selects that font.
    TextView(const Rect& bounds, uint16_t textColour, uint16_t background, std::string_view text, int fontHeight);
    ~TextView() override;

    void draw() override;
    virtual void setText(std::string_view newText);

    uint16_t textColour = 0;
    std::string text;
    int16_t fontHeight = 0;
};

// A text view inside a bevel of its own (style bevelRaised or sunken).
class BevelTextView : public TextView {
public:
    BevelTextView(const Rect& bounds, uint16_t textColour, uint16_t background, uint16_t light, uint16_t dark,
                  std::string_view text, int style, int thickness, int fontHeight);

    void draw() override;

    uint16_t bevelLight = 0;
    uint16_t bevelDark = 0;
    int16_t bevelStyle = 1;
    int16_t bevelThickness = 1;
};

// Only a bevel; what lies inside is left alone. Its colour is the shadow.
class BevelFrame : public View {
public:
    BevelFrame(const Rect& bounds, uint16_t light, uint16_t dark, int thickness, int style);

    void draw() override;

    uint16_t bevelLight = 0;
    int16_t bevelThickness = 1;
    int16_t bevelStyle = 1;
};

}  // namespace toolkit
