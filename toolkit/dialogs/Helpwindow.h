#pragma once
// The dialog for reading a long text: the lines scroll in a text scroller
// with its bar, "~P~rint" prints them and "O~K~" closes the window.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "toolkit/controls/Button.h"
#include "toolkit/controls/ScrollBar.h"
#include "toolkit/controls/TextScroller.h"
#include "toolkit/core/Dialog.h"

namespace toolkit {

enum : uint16_t { cmPrintHelp = 10 };

class Helpwindow : public Dialog {
public:
    // The lines are borrowed. fontHeight 0 is the toolkit's current font.
    Helpwindow(const Rect& bounds, uint16_t background, std::string_view title, const FrameColours& frameColours,
               std::span<const std::string> lines, const ButtonColours& buttonColours,
               const ScrollBarColours& scrollBarColours, const TextScrollerColours& textScrollerColours, int margin,
               int fontHeight);
    ~Helpwindow() override;

    void handleEvent(Event& event) override;
    virtual void print();

    std::span<const std::string> lines;
    ScrollBar* bar = nullptr;
    TextScroller* scroller = nullptr;
};

}  // namespace toolkit
