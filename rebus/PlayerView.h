#pragma once
// The card of one player: the name above the three counts of the current
// game, each with its label.

#include <string>

#include "rebus/Player.h"
#include "toolkit/core/Group.h"

namespace toolkit {
class BevelTextView;
}

namespace rebus {

class PlayerView : public toolkit::Group {
public:
    static constexpr int width = 149;
    static constexpr int height = 190;

    // The record is borrowed; a view of no record stays empty and not valid.
    PlayerView(toolkit::Point at, Player* record);

    bool valid(uint16_t command) override;
    void draw() override;

    // Shows the record's counts again; the name cannot change in a game.
    void update(bool redraw);

    bool ok = false;
    toolkit::BevelTextView* nameBox = nullptr;
    toolkit::BevelTextView* attemptedBox = nullptr;
    toolkit::BevelTextView* correctBox = nullptr;
    toolkit::BevelTextView* triesBox = nullptr;
    Player* player = nullptr;
};

// A count as the cards show it: right-aligned in a field of 16.
std::string countField(int count);

}  // namespace rebus
