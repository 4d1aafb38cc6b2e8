/*
 * Builds a player's card from text boxes and labels, and copies the counts from the borrowed
 * record into the boxes when update() is called. The boxes hold text of their own, so a changed
 * count stays unseen until then. The record must outlive the card.
 */
#include "rebus/PlayerView.h"

#include <new>

#include "toolkit/controls/TextView.h"
#include "toolkit/core/Drawing.h"
#include "toolkit/core/Pointer.h"

namespace rebus {

using namespace toolkit;

namespace {

constexpr uint16_t background = 10;
constexpr uint16_t nameColour = 1;
constexpr uint16_t countColour = 13;
constexpr uint16_t labelColour = 1;
constexpr uint16_t bevelLight = 15;
constexpr uint16_t bevelDark = 11;
constexpr int childWidth = 136;

std::string centred(std::string_view text) { return std::string(1, centringMark) + std::string(text); }

}  // namespace

// Pads with spaces on the left: 7 becomes 15 spaces and the digit. Longer texts return early,
// because the unsigned subtraction would otherwise wrap to a huge length.
std::string countField(int count) {
    std::string digits = std::to_string(count);
    if (digits.size() >= 16) return digits;
    return std::string(16 - digits.size(), ' ') + digits;
}

PlayerView::PlayerView(Point at, Player* record) : Group(Rect(at.x, at.y, width, height), background), player(record) {
    options &= static_cast<uint16_t>(~opSelectable);
    setName("PlayerView");
    // ok is still false here, so such a card fails valid(0) and update() never reaches the null
    // record.
    if (record == nullptr) return;
    auto countBox = [&](int y, int16_t count) {
        return new (std::nothrow) BevelTextView(Rect(6, y, childWidth, 20), countColour, background, bevelLight,
                                                bevelDark, countField(count), 2, 2, 0);
    };
    auto label = [&](int y, std::string_view text) {
        return new (std::nothrow) TextView(Rect(6, y, childWidth, 10), labelColour, background, centred(text), 8);
    };
    // Each child goes in as soon as it exists, so a failure leaves only
    // whole children behind for the group to free.
    auto add = [&](View* child) {
        if (child != nullptr) insert(child);
        return child != nullptr;
    };
    // The chain stops at the first child that cannot be made, so ok is true only when all seven
    // are in. update() relies on this when it uses the three count boxes without testing them.
    ok = add(nameBox = new (std::nothrow) BevelTextView(Rect(6, 7, childWidth, 25), nameColour, background, bevelLight,
                                                        bevelDark, centred(record->name), 2, 2, 0)) &&
         add(attemptedBox = countBox(45, record->attemptedMatches)) && add(label(70, "Attempted Matches")) &&
         add(correctBox = countBox(95, record->correctMatches)) && add(label(120, "Correct Matches")) &&
         add(triesBox = countBox(145, record->solveTries)) && add(label(170, "Solve Tries"));
}

bool PlayerView::valid(uint16_t command) { return (command != 0 || ok) && Group::valid(command); }

void PlayerView::draw() {
    // While dragged the group's own dashed outline is the whole picture.
    if (state & stDragging) {
        Group::draw();
        return;
    }
    // The order matters: the card's own ground first, then the bevel over its edge, then the
    // children on top. The pointer is hidden only while the bevel is drawn directly in global
    // coordinates.
    View::draw();
    setClip();
    hidePointer();
    const Point p = makeGlobal(Point(0, 0));
    drawBevel(bevelLight, bevelDark, 2, p.x, p.y, p.x + extent.x, p.y + extent.y, 3);
    showPointer();
    drawSubViews(first, nullptr);
}

void PlayerView::update(bool redraw) {
    if (!ok) return;
    attemptedBox->setText(countField(player->attemptedMatches));
    correctBox->setText(countField(player->correctMatches));
    triesBox->setText(countField(player->solveTries));
    // Only the children are repainted, since ground and frame do not depend on the counts.
    if (redraw) drawSubViews(first, nullptr);
}

}  // namespace rebus
