#pragma once
// Printing a list of text lines on the system printer, as the help window
// and the about box's text pages do: centred on an 80-column page, the
// screen's box-drawing characters turned into plain ones, 59 lines to a
// page, with a "Printing" box over the owner that Esc stops.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace toolkit {

class Dialog;

// Lines on a page before the form feed.
constexpr int printedPageLines = 59;

// What the printer gets for a character of the screen's set.
char printerCharacter(char c);

// True when every character reached the printer. A printer that is not
// ready raises the device error first; its Cancel makes the write fail.
bool printText(std::string_view text);
// The text right-aligned in (width + length) / 2 columns, so that it stands
// centred in a field of `width`.
bool printCentred(std::string_view text, int width);
// Tells the user that printing did not work.
void printFailed();

// Prints `lines`; the owner lends its colours to the "Printing" box and
// its title to the spooler's job, and fetches the events that may stop it.
void print(Dialog& owner, std::span<const std::string> lines);

}  // namespace toolkit
