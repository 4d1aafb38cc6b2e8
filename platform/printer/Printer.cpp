#include "platform/printer/Printer.h"

namespace platform {

Printer::Printer(DosFileSystem& dos) : dos_(dos) {}
Printer::~Printer() = default;
void Printer::pump(uint64_t) {}
void Printer::endJob() {}

}  // namespace platform
