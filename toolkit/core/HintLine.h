#pragma once
// What the application's idle work needs of the status line. The status
// line is a control, and the controls build on the core; deriving it from
// this lets the application keep the hint current without knowing it.

#include <cstdint>

#include "toolkit/core/View.h"

namespace toolkit {

class HintLine : public View {
public:
    using View::View;
    // Shows the hint of `context`; redraws only when it differs from the one shown.
    virtual void setContext(uint16_t context) = 0;
};

}  // namespace toolkit
