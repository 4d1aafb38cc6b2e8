#pragma once
// The one way the program shows warnings, errors, information and
// questions: a modal dialog with a wrapped text and one to four buttons,
// run on the desktop; its answer is the command of the button that ended it.

#include <cstdint>
#include <string_view>

namespace toolkit {

// The title (bits 0-2) and the buttons, which always stand in the order
// Yes, No, Ok, Cancel.
enum : uint16_t {
    mfWarning = 0x0000,
    mfError = 0x0001,
    mfInformation = 0x0002,
    mfConfirmation = 0x0003,
    mfOwnTitle = 0x0004,
    mfYesButton = 0x0100,
    mfNoButton = 0x0200,
    mfOkButton = 0x0400,
    mfCancelButton = 0x0800,
};

// cmCancel when the box cannot be built or the text does not fit its nine
// lines; Esc gives cmCancel too, with or without a Cancel button. `title`
// is shown only with mfOwnTitle.
uint16_t messageBox(std::string_view text, uint16_t flags, std::string_view title = {});

}  // namespace toolkit
