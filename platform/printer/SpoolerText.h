#pragma once
// What a printer byte becomes on its way to a modern spooler. A DOS printer
// took code page 437 and control codes; the spooler's text filter reads
// UTF-8 and knows only line feeds, form feeds and tabs. So letters and
// symbols go out as the same characters in UTF-8, and the other controls
// (the carriage returns of CR LF among them) are left out: a text filter
// shows them as boxes or stops reading at them.

#include <cstdint>
#include <string>

namespace platform {

void appendSpoolerText(std::string& out, uint8_t byte);

}  // namespace platform
