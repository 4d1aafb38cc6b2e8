#pragma once
// The product's name, version and the credit and notice lines, shared by
// the exit texts and the title line of the status bar.

#include <string_view>

namespace rebus {

inline constexpr std::string_view productName = "Tessellarix";
inline constexpr std::string_view productVersion = "1.00";
inline constexpr std::string_view productRevision = "(Rev 3)";
// The name the usage text gives the program.
inline constexpr std::string_view programName = "VUROR";
inline constexpr std::string_view authorCredit = "the Savanna Collection developers";
inline constexpr std::string_view noticeLine = "Free to copy and share; provided without any warranty.";

// The windowing toolkit reports its own version.
inline constexpr int toolkitMajor = 1;
inline constexpr int toolkitMinor = 43;
inline constexpr int toolkitRevision = 2;
inline constexpr std::string_view toolkitCredit = "Windowing toolkit by the Savanna Collection developers";

}  // namespace rebus
