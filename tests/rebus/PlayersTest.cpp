#include <gtest/gtest.h>

#include "rebus/PlayerStatistics.h"
#include "rebus/PlayerView.h"
#include "rebus/SelectPlayers.h"
#include "tests/rebus/GameFixture.h"
#include "toolkit/controls/ControlItem.h"
#include "toolkit/controls/Editor.h"

namespace rebus {
namespace {

using namespace toolkit;
using test::GameFixture;

class Players : public GameFixture {
protected:
    bool select() {
        return selectPlayers(app.players, [this] { ++helpShown; });
    }
    // The check box of player j in the open Select Players dialog.
    static CheckBox* box(int j) {
        auto* dialog = dynamic_cast<Window*>(theModalView);
        if (dialog == nullptr) return nullptr;
        for (View* v = dialog->client->first; v != nullptr; v = v->next)
            if (auto* g = dynamic_cast<Group*>(v)) {
                View* item = g->first;
                for (int k = 0; k < j && item != nullptr; ++k) item = item->next;
                return dynamic_cast<CheckBox*>(item);
            }
        return nullptr;
    }
    int helpShown = 0;
};

TEST(PlayerViewCounts, AreRightAlignedInSixteenColumns) {
    EXPECT_EQ(countField(7), std::string(15, ' ') + "7");
    EXPECT_EQ(countField(27), std::string(14, ' ') + "27");
    EXPECT_EQ(countField(-3), std::string(14, ' ') + "-3");
}

TEST_F(Players, ACardShowsNameAndCountsAndFollowsTheRecord) {
    Player p{true, "Anna", 4, 2, 1};
    auto* card = new PlayerView(Point(10, 10), &p);
    ASSERT_TRUE(card->valid(0));
    EXPECT_EQ(card->extent, Point(148, 189));
    EXPECT_FALSE(card->options & opSelectable);
    EXPECT_EQ(card->nameBox->text,
              "\x03"
              "Anna");
    EXPECT_EQ(card->attemptedBox->text, countField(4));
    p.attemptedMatches = 5;
    p.solveTries = 2;
    card->update(false);
    EXPECT_EQ(card->attemptedBox->text, countField(5));
    EXPECT_EQ(card->triesBox->text, countField(2));
    app.desktop()->insert(card);
    card->drawView();
    const Point o = card->makeGlobal(Point(0, 0));
    EXPECT_EQ(pixel(o.x, o.y), 11) << "a sunken bevel around the card";
    EXPECT_EQ(pixel(o.x + 148, o.y + 189), 15);
    destroy(card);
    auto* empty = new PlayerView(Point(0, 0), nullptr);
    EXPECT_FALSE(empty->valid(0));
    destroy(empty);
}

TEST_F(Players, StatisticsShowEveryCardSideBySide) {
    app.players[1].active = app.players[2].active = true;
    std::array<Player*, 3> three = {&app.players[0], &app.players[1], &app.players[2]};
    int width = 0;
    int cards = 0;
    bool winnerShown = false;
    app.onGetEvent = [&](Event&) {
        if (auto* d = dynamic_cast<Window*>(theModalView); d != nullptr && width == 0) {
            width = d->extent.x + 1;
            for (View* v = d->client->first; v != nullptr; v = v->next)
                cards += dynamic_cast<PlayerView*>(v) != nullptr;
            winnerShown = findText(d, "\x03The Winner");
            EXPECT_FALSE(app.commandEnabled(0));
            EXPECT_FALSE(app.commandEnabled(cmStats));
        }
    };
    key(test::scanEsc, 0x1B, 2);
    showPlayerStatistics(three, 1);
    EXPECT_EQ(width, 472);
    EXPECT_EQ(cards, 3);
    EXPECT_TRUE(winnerShown);
    EXPECT_TRUE(app.commandEnabled(0));
    EXPECT_TRUE(app.commandEnabled(cmStats));
}

TEST_F(Players, OkayNeedsOnePlayerAndTakesTheNames) {
    // Player 1 alone is marked at the start; the box shows it.
    bool sawMarks = false;
    app.onGetEvent = [&](Event&) {
        if (!sawMarks && box(0) != nullptr) {
            sawMarks = true;
            EXPECT_EQ(box(0)->value, 1);
            EXPECT_EQ(box(1)->value, 0);
        }
    };
    // Space on the focused first box unmarks player 1; Okay then refuses.
    int tick = key(test::scanSpace, ' ', 2);
    tick = key(test::scanEnter, '\r', tick + 1);
    tick = key(test::scanEnter, '\r', tick + 5);  // "You must select at least one player."
    // Mark player 1 again, go on to player 1's name and rename it.
    tick = key(test::scanSpace, ' ', tick + 5);
    tick = key(test::scanTab, '\t', tick + 1);
    host().typeKey(0x4F, 0, 0, at(tick + 1), true);  // End
    tick += 2;
    for (int k = 0; k < 8; ++k) tick = key(0x0E, '\b', tick);
    // Control characters (Ctrl-A is the editors' colour mark, Ctrl-C the
    // centring mark) stay out; a character typed by no key (an ë the layout
    // lacks) goes in; the name stops at 16 characters.
    tick = key(0x1E, '\x01', tick);
    tick = typeText("Maximilian", tick);
    tick = key(0x2E, '\x03', tick);
    tick = key(0x00, '\x89', tick);
    tick = typeText("Zoeller-Brandt", tick);
    host().typeKey(0x18, 0, host::modLeftAlt, at(tick + 1));  // Alt-O: Okay
    std::vector<std::string> titles;
    auto marks = app.onGetEvent;
    app.onGetEvent = [&](Event& e) {
        marks(e);
        if (auto* w = dynamic_cast<Window*>(theModalView);
            w != nullptr && (titles.empty() || titles.back() != w->title))
            titles.push_back(w->title);
    };
    EXPECT_TRUE(select());
    EXPECT_TRUE(sawMarks);
    EXPECT_TRUE(app.players[0].active);
    EXPECT_EQ(app.players[0].name, "Maximilian\x89Zoell");
    // The whole name fits the card's name box.
    app.players[0].active = true;
    open("Long names");
    EXPECT_EQ(window->playerViews[0]->nameBox->text, "\x03Maximilian\x89Zoell");
    EXPECT_EQ(titles, (std::vector<std::string>{"Select Players", "Information", "Select Players"}));
}

TEST_F(Players, ALonePlayerOtherThanTheFirstOpensMarkedAndIsAcceptedAtOnce) {
    for (int only : {1, 3}) {
        for (int j = 0; j < playerCount; ++j) app.players[j].active = j == only;
        std::array<int, playerCount> marks{};
        app.onGetEvent = [&](Event&) {
            if (box(0) != nullptr && marks[only] == 0)
                for (int j = 0; j < playerCount; ++j) marks[j] = box(j)->value;
        };
        key(test::scanEnter, '\r', nowTick() + 2);
        EXPECT_TRUE(select()) << only;
        std::array<int, playerCount> expected{};
        expected[only] = 1;
        EXPECT_EQ(marks, expected) << only;
        for (int j = 0; j < playerCount; ++j) EXPECT_EQ(app.players[j].active, j == only) << only << " " << j;
    }
}

TEST_F(Players, CancelKeepsTheMarksButNotTheNames) {
    app.players[0].active = false;
    app.players[2].active = true;
    // Down to player 2's box and mark it; player 3's is marked already.
    int tick = key(0x50, 0, 2);
    tick = key(test::scanSpace, ' ', tick + 1);
    tick = key(test::scanEsc, 0x1B, tick + 1);
    EXPECT_FALSE(select());
    EXPECT_FALSE(app.players[0].active);
    EXPECT_TRUE(app.players[1].active);
    EXPECT_TRUE(app.players[2].active);
    EXPECT_EQ(app.players[1].name, "Player 2");
    // Help runs the help and comes back to the dialog.
    // Help, and Esc once the button has shown its press.
    host().typeKey(0x23, 0, host::modLeftAlt, at(tick + 3));
    key(test::scanEsc, 0x1B, tick + 15);
    EXPECT_FALSE(select());
    EXPECT_EQ(helpShown, 1);
}

}  // namespace
}  // namespace rebus
