#pragma once
// The group between menu bar and status line in which windows and dialogs
// live: it switches between its windows and hosts modal views.

#include <cstdint>

#include "toolkit/core/Group.h"

namespace toolkit {

class Desktop : public Group {
public:
    Desktop(const Rect& bounds, uint16_t colour);

    void handleEvent(Event& event) override;
    void draw() override;
    uint16_t execView(View* view) override;
};

}  // namespace toolkit
