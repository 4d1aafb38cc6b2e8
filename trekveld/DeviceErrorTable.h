#pragma once
// Messages for the last line of the retry box. Numbers 1..16 are the DOS
// device error code plus one (as the device-error hook records them), 17..23
// are the program's own.

#include <array>
#include <string_view>

namespace trek {

constexpr int DeviceErrorCount = 24;
constexpr int errFileNotFound = 17;
constexpr int errFileIncompatible = 18;
constexpr int errDiskFull = 19;
constexpr int errReadFailed = 20;
constexpr int errBackgroundRead = 21;
constexpr int errPrinterNotReady = 22;
constexpr int errMapOpen = 23;

extern const std::array<std::string_view, DeviceErrorCount> DeviceErrorTable;

// The table entry, or "" for a number the table does not hold.
std::string_view deviceErrorText(int number);

}  // namespace trek
