#pragma once
// The game's texts: what the help window, the about box and the title line
// of the status bar show.

#include <string>
#include <string_view>
#include <vector>

namespace rebus {

// One string per line, without line ends.
const std::vector<std::string>& helpText();
const std::vector<std::string>& makerText();
const std::vector<std::string>& warrantyText();

inline constexpr std::string_view helpTitle = "Tessellarix Help";
inline constexpr std::string_view aboutAuthorCredit = "The Savanna Collection team";
inline constexpr std::string_view artworkCredit = "The Savanna Collection artists";
// Follows the product name on the title line.
inline constexpr std::string_view ownershipNotice = "(c) 1994 Quarnel Publishing";

}  // namespace rebus
