#pragma once
// The contents group of a window. It remembers its default button, whose
// look depends on which view has the focus.

#include "toolkit/core/Group.h"

namespace toolkit {

class Client : public Group {
public:
    Client(const Rect& bounds, uint16_t colour);
    ~Client() override;

    void insert(View* view) override;
    void remove(View* view) override;
    void focusView(View* view, bool on) override;
    void draw() override;

    View* defaultView = nullptr;
};

}  // namespace toolkit
