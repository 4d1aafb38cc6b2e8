#pragma once
// The texts the game shows and prints. Viewer texts end with the marker
// "~~"; their print versions are full-width lines, sent one a write.

#include <span>
#include <string_view>

namespace trek {

using TextLines = std::span<const std::string_view>;

constexpr std::string_view endOfText = "~~";

// The lines before the marker (all of them when there is none).
TextLines linesBeforeMarker(TextLines text);

TextLines aboutText();
TextLines congratulationText();
extern const std::string_view revisionLine;

TextLines helpScreenText();
TextLines helpPrintText();
TextLines warrantyScreenText();
TextLines warrantyPrintText();
TextLines makerScreenText();
TextLines makerPrintText();

}  // namespace trek
