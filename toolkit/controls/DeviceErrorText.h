#pragma once
// The words of the device-error dialog: which message an error gets (by
// the extended error code and where it happened) and its one-line text.

#include <cstdint>
#include <string>

namespace toolkit {

// The message number for an extended error `code` at `locus` (2 a disk,
// 3 the network, 4 a character device such as the printer, 5 memory).
int deviceErrorClass(uint16_t code, uint8_t locus);

// The message of that number, led by the centring mark, with the code in
// hexadecimal and the drive letter filled in.
std::string deviceErrorMessage(int errorClass, uint16_t code, char driveLetter);

}  // namespace toolkit
