#pragma once
// STAND-IN until the game's application object exists: the game's key
// bindings and screen layout (menu bar place, desktop, status line) with
// nothing in them, so the program can start, show its desktop and quit.

#include <string>
#include <string_view>

#include "toolkit/core/Application.h"

namespace rebus {

class StandInApplication : public toolkit::Application {
public:
    StandInApplication();

    std::string_view defaultHint() override { return titleLine_; }

private:
    std::string titleLine_;
};

}  // namespace rebus
