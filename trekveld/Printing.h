#pragma once
// Printing a text on the standard printer, with the printer test first and
// a retry box for every device error on the way.

#include "trekveld/Texts.h"

namespace trek {

// Whether the printer on the first port takes a carriage return within
// a short time-out.
bool printerReady();
void printText(TextLines printText);

}  // namespace trek
