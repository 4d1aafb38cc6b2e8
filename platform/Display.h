#pragma once
// Whether a program has a desktop to open its window on, and the one line
// it says when it has none. Printing switches (versions, usage) need no
// display; everything that shows graphics asks here first, so that a start
// without a desktop ends at once instead of drawing for nobody.

#include <string>
#include <string_view>

namespace platform {

bool displayPresent();

// "<program> needs a display to open its window on; none was found (...)",
// with what the environment says about why, and a line end.
std::string noDisplayLine(std::string_view program);

// displayPresent(), and when false the line on standard error.
bool requireDisplay(std::string_view program);

}  // namespace platform
