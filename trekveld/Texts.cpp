/*
 * Holds the fixed wording of the about box and the congratulation, and cuts texts off at their end
 * marker. The arrays last as long as the program, so the views handed out stay valid.
 */
#include "trekveld/Texts.h"

#include <algorithm>
#include <array>

namespace trek {

namespace {

constexpr std::array<std::string_view, 17> about{
    "Quarnel proudly presents",
    "",
    "                 Trekveld",
    "                 Version 1.00",
    "",
    "",
    "A trek of the savanna collection,",
    "Quarnel's games for the whole family",
    "",
    "",
    "(c) 1994, all rights reserved",
    "Quarnel",
    "Programming: the Quarnel workshop",
    "Pictures: drawn for Wumpo's savanna",
    "",
    "Trekveld and Wumpo are trademarks",
    "of Quarnel.",
};

// The strings read across each row, then down.
constexpr std::array<std::string_view, 9> congratulation{
    "Congratulations!  Despite a",     "diorama of devious dangers",      "and sinister savanna stalwarts,",
    "you best the golden grasslands,", "only to ask if you will be able", "to adapt to the additional,",
    "arduous adventures that await",   "in the future farcical foul-ups", "of our, Wumpo!",
};

}  // namespace

const std::string_view revisionLine = "                 Revision 5";

// The marker itself is left out: found at index 3, it leaves three lines. Without a marker the
// whole text comes back.
TextLines linesBeforeMarker(TextLines text) {
    auto end = std::find(text.begin(), text.end(), endOfText);
    return text.first(static_cast<size_t>(end - text.begin()));
}

TextLines aboutText() { return about; }
TextLines congratulationText() { return congratulation; }

}  // namespace trek
