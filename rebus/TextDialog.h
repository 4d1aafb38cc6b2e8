#pragma once
// The dialog in which a player types a solution: one editor of several
// lines and Okay, Cancel and Help. An empty Okay counts as Cancel.

#include <string>
#include <string_view>

#include "toolkit/core/Dialog.h"

namespace toolkit {
class BevelEditor;
}

namespace rebus {

class TextDialog : public toolkit::Dialog {
public:
    // The buffer is the caller's; it receives the text on Okay and gives
    // the editor its first text.
    TextDialog(std::string_view title, std::string* buffer, int columns, int maxLength);

    void handleEvent(toolkit::Event& event) override;

    toolkit::BevelEditor* editor = nullptr;
    std::string* buffer = nullptr;
};

}  // namespace rebus
