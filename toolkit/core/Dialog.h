#pragma once
// A window run modally that ends with cancel, ok, yes or no. Esc cancels;
// Enter, when no default button took it, is announced as cmDefault.

#include "toolkit/core/Window.h"

namespace toolkit {

class Dialog : public Window {
public:
    Dialog(const Rect& bounds, uint16_t colour, std::string_view title, const FrameColours& frameColours);
    ~Dialog() override;

    void handleEvent(Event& event) override;
};

}  // namespace toolkit
