#pragma once
// Shrinks a view by a border on every side for as long as it lives, so
// that the plain form of a bevelled control draws inside its bevel.

#include "toolkit/core/View.h"

namespace toolkit {

class ScopedInset {
public:
    ScopedInset(View& view, int border) : view_(view), border_(border) {
        view_.origin += Point(border_, border_);
        view_.extent -= Point(2 * border_, 2 * border_);
    }
    ~ScopedInset() {
        view_.origin -= Point(border_, border_);
        view_.extent += Point(2 * border_, 2 * border_);
    }
    ScopedInset(const ScopedInset&) = delete;
    ScopedInset& operator=(const ScopedInset&) = delete;

private:
    View& view_;
    int border_;
};

}  // namespace toolkit
