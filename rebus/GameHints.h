#pragma once
// What the status line says for the game's help contexts, 1000 to 1032.

#include <cstdint>
#include <optional>
#include <string_view>

namespace rebus {

// Nothing for a context outside the game's range.
std::optional<std::string_view> gameHint(uint16_t context);

}  // namespace rebus
