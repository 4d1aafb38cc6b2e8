#pragma once
// The push button: a bevelled rectangle with a centred title, one letter of
// which may be hot ("E~x~it"). A click, Alt and the hot letter, the hot
// letter alone when no one else took it, Space or Enter while focused, or
// Enter for the default button put the button's command into the queue.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/core/View.h"

namespace toolkit {

// [0] bevel highlight, [1] bevel shadow and focus mark, [2] title, [3] hot
// letter, [4] title while the command is disabled, [5] frame, [6] unused.
using ButtonColours = std::array<uint16_t, 7>;

class Button : public View {
public:
    // fontHeight 0 draws in the toolkit's current font; 8, 14 or 16 selects
    // that font for the title.
    Button(const Rect& bounds, uint16_t faceColour, std::string_view title, uint16_t command,
           const ButtonColours& colours, bool isDefault, int fontHeight);
    ~Button() override;

    bool grabsEnter() override;
    void handleEvent(Event& event) override;
    void draw() override;
    void setState(uint16_t bits, bool on, bool redraw) override;

    // Called on every mouse event while the mouse is held down inside.
    virtual void whilePressed();

    uint16_t command = 0;
    std::string title;
    ButtonColours colours{};
    bool pressed = false;
    int16_t fontHeight = 0;

private:
    // The upper-cased letter after the first '~', or 0.
    char hotLetter() const;
    bool keyPresses(const Event& event);
    // The press becomes the button's command, queued.
    void announce(Event& event);
    void trackMouse(Event& event);
};

}  // namespace toolkit
