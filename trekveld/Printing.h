#pragma once
// Printing a text on the standard printer, with the printer test first and
// a retry box for every device error on the way.

#include <string>

#include "trekveld/Texts.h"

namespace trek {

// Whether the printer on the first port takes a carriage return within
// a short time-out.
bool printerReady();

// What a print came to, for the viewer's caller and for tests.
struct PrintOutcome {
    int linesSent = 0;
    int retriesOffered = 0;   // retry boxes shown, "printer not ready." or a device error
    std::string lastMessage;  // the message of the last retry box
    bool finished = false;    // every line went out
};
PrintOutcome printText(TextLines printText);

}  // namespace trek
