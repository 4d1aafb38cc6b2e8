/*
 * Puts trigger cells in a small map and checks what they do to the hero, the tile layer and the
 * cells drawn. Two marked cells hold tiles 11 and 12, and finding these swapped is the sign that
 * an exchange took place. Some tests bring the hero to the trigger with held keys and steps;
 * others call fireTrigger directly with a type and the way he came. Tests that expect an exchange
 * call computeRegions once the trigger is laid, because the regions are built from the trigger and
 * link layers.
 */
#include <gtest/gtest.h>

#include <optional>

#include "tests/trekveld/WorldFixture.h"
#include "trekveld/Commands.h"
#include "trekveld/Switches.h"
#include "trekveld/Triggers.h"

namespace trek::test {
namespace {

class TriggerTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Switch 1 exchanges (8, 8) and (10, 8).
        levelMap.tile[at(8, 8)] = 11;
        levelMap.tile[at(10, 8)] = 12;
        // Column 9 between the two stays unmarked, so computeRegions finds two one-cell rectangles
        // and not one wide one.
        levelMap.link[at(8, 8)] = RegionMarkBase + 1;
        levelMap.link[at(10, 8)] = RegionMarkBase + 1;
    }
    // The default link ties traps as well as switches to the marked pair; in the table types 3, 7
    // and 8 exchange it.
    void putTrigger(int c, int r, uint8_t type, int id = 1) {
        levelMap.trigger[at(c, r)] = type;
        levelMap.link[at(c, r)] = static_cast<uint8_t>(id);
    }
    bool switched() const { return levelMap.tile[at(8, 8)] == 12 && levelMap.tile[at(10, 8)] == 11; }
};

TEST_F(TriggerTest, fallingIntoASwitchFlipsItOnceAndJumpingInItFlipsItBack) {
    fillRow(4, Solid);
    putTrigger(0, 2, SwitchUp);
    levelMap.tile[at(0, 2)] = 51;
    computeRegions();

    steps(9);  // eight fall steps through row 2 onto row 3's bottom, then stands
    // Row 3 covers pixels 48 to 63, so he rests right on the solid row 4.
    EXPECT_EQ(hero.Y, 63);
    EXPECT_EQ(hero.state, Stand);
    EXPECT_EQ(levelMap.tile[at(0, 2)], 50);
    EXPECT_EQ(levelMap.trigger[at(0, 2)], SwitchDown);
    EXPECT_TRUE(switched());
    // The switch's own cell is redrawn first, then the first region; (10, 8) changes its tile
    // without being drawn.
    EXPECT_EQ(render.cells, (std::vector<DrawnCell>{{50, 0, 2}, {12, 8, 8}}));

    hold({kbSpace});
    step();  // centre still in row 3
    EXPECT_EQ(levelMap.tile[at(0, 2)], 50);
    step();  // centre enters row 2
    EXPECT_EQ(levelMap.tile[at(0, 2)], 51);
    EXPECT_EQ(levelMap.trigger[at(0, 2)], SwitchUp);
    EXPECT_FALSE(switched());
    EXPECT_EQ(render.cells.back(), (DrawnCell{11, 8, 8}));
}

struct TrapCase {
    const char* name;
    int type;
    MoveKind how;
    std::optional<HeroState> mishap;  // none: nothing happens
    bool exchanges;
    std::vector<DrawnCell> draws;
    int sx = 52;
    int sy = 39;
    int ownTile = 40;
};

// GoogleTest calls this to print a failing case, which would otherwise come out as raw bytes.
void PrintTo(const TrapCase& c, std::ostream* os) { *os << c.name; }

class TrapTest : public TriggerTest, public ::testing::WithParamInterface<TrapCase> {};

// The hero's centre cell is (4, 2); the window sits at Fx 12, Fy 8.
TEST_P(TrapTest, effectOfEachTypeAndWay) {
    const TrapCase& c = GetParam();
    putTrigger(4, 2, static_cast<uint8_t>(c.type));
    levelMap.tile[at(4, 2)] = static_cast<uint8_t>(c.ownTile);
    levelMap.tile[at(2, 2)] = 60;
    // Puts 30 to 33 at (3, 2), (3, 3), (5, 2) and (5, 3). The case of falling into type 5 expects
    // each drawn 3 lower, 27 to 30, and 37 for the trap's own tile 40.
    for (int i = 0; i < 4; ++i) levelMap.tile[at(3 + 2 * (i / 2), 2 + i % 2)] = static_cast<uint8_t>(30 + i);
    computeRegions();
    hero.X = 64;
    hero.Y = 47;
    camera.Fx = 12;
    camera.Fy = 8;
    // The hero's map place less the window's: 64 - 12 = 52 and 47 - 8 = 39. Cases that give no
    // place of their own expect these to stay.
    hero.Sx = 52;
    hero.Sy = 39;
    hero.jumping = hero.falling = true;
    const std::vector<uint8_t> tilesBefore = levelMap.tile;

    fireTrigger(c.type, c.how);

    if (c.mishap) {
        EXPECT_EQ(hero.state, *c.mishap) << c.name;
        EXPECT_FALSE(hero.controls) << c.name;
        EXPECT_FALSE(hero.fallCheck) << c.name;
    } else {
        EXPECT_EQ(hero.state, Stand) << c.name;
        EXPECT_TRUE(hero.controls) << c.name;
    }
    EXPECT_EQ(switched(), c.exchanges) << c.name;
    EXPECT_EQ(render.cells, c.draws) << c.name;
    EXPECT_EQ(hero.Sx, c.sx) << c.name;
    EXPECT_EQ(hero.Sy, c.sy) << c.name;
    // Trap pictures never reach the tile layer.
    if (!c.exchanges) {
        EXPECT_EQ(levelMap.tile, tilesBefore) << c.name;
    }
}

// The same type acts by the way he comes: 7 gives the skeleton and an exchange when he walks
// right, the eyes when he walks left, and nothing when he falls.
INSTANTIATE_TEST_SUITE_P(
    Table, TrapTest,
    ::testing::Values(
        TrapCase{"3 walking left", 3, ByWalkLeft, MishapFace, true, {{12, 8, 8}}, 36, 24},
        TrapCase{"3 falling", 3, ByFall, std::nullopt, false, {}},
        TrapCase{"4 walking right",
                 4,
                 ByWalkRight,
                 MishapEyes,
                 false,
                 {{52, 4, 2}, {53, 5, 2}, {54, 6, 2}, {55, 7, 2}, {56, 8, 2}, {97, 9, 2}}},
        TrapCase{"4 jumping", 4, ByJump, std::nullopt, false, {}},
        TrapCase{"5 falling",
                 5,
                 ByFall,
                 MishapFlames,
                 false,
                 {{37, 4, 2}, {27, 3, 2}, {28, 3, 3}, {29, 5, 2}, {30, 5, 3}},
                 36,
                 59},
        TrapCase{
            "5 walking right", 5, ByWalkRight, MishapEyes, false, {{140, 4, 1}, {141, 5, 1}, {148, 4, 2}, {149, 5, 2}}},
        TrapCase{"5 walking left", 5, ByWalkLeft, std::nullopt, false, {}},
        TrapCase{"5 on tile 3", 5, ByFall, std::nullopt, false, {}, 52, 39, 3},
        TrapCase{"6 falling", 6, ByFall, MishapEyes, false, {}},
        TrapCase{"6 walking right", 6, ByWalkRight, std::nullopt, false, {}},
        TrapCase{"7 walking right", 7, ByWalkRight, MishapSkeleton, true, {{12, 8, 8}}},
        TrapCase{"7 walking left", 7, ByWalkLeft, MishapEyes, false, {{62, 2, 2}, {63, 3, 2}, {64, 4, 2}}},
        TrapCase{"7 falling", 7, ByFall, std::nullopt, false, {}},
        TrapCase{"8 walking right", 8, ByWalkRight, MishapSmallEyes, true, {{12, 8, 8}}, 36, 59},
        TrapCase{"8 jumping", 8, ByJump, std::nullopt, false, {}},
        TrapCase{"switch up walked across", 1, ByWalkRight, std::nullopt, false, {}},
        TrapCase{"switch down fallen into", 2, ByFall, std::nullopt, false, {}},
        TrapCase{"11 is no trigger", 11, ByWalkRight, std::nullopt, false, {}},
        TrapCase{"exit, play goes on", 9, ByJump, std::nullopt, false, {}}));

TEST_F(TriggerTest, flamesAndEyesStopTheFallAndTheJump) {
    putTrigger(4, 2, TrapPit);
    hero.X = 64;
    hero.Y = 47;
    hero.jumping = hero.falling = true;
    fireTrigger(TrapPit, ByFall);
    EXPECT_FALSE(hero.jumping);
    EXPECT_FALSE(hero.falling);
}

TEST_F(TriggerTest, aFrozenHeroIgnoresArrowsAndSpaceButStillAnimates) {
    fillRow(2, Solid);
    putTrigger(2, 1, TrapEyes);
    hold({kbRight});
    // The bound ends the loop even if the trap never fires; the check after it then reports that.
    for (int i = 0; i < 10 && hero.controls; ++i) step();
    ASSERT_EQ(hero.state, MishapEyes);
    const Hero frozen = hero;
    hold({kbLeft, kbRight, kbSpace});
    std::set<int> frames;
    for (int i = 0; i < 12; ++i) {
        step();
        frames.insert(hero.frame);
    }
    EXPECT_EQ(hero.X, frozen.X);
    EXPECT_EQ(hero.Y, frozen.Y);
    EXPECT_EQ(hero.state, MishapEyes);
    EXPECT_FALSE(hero.fallCheck);
    // Twelve steps show six different frames, so the picture goes on although place and state
    // stand still.
    EXPECT_EQ(frames.size(), 6u);
}

TEST_F(TriggerTest, exitCellAsksInsideADialogAndCanEndTheGame) {
    fillRow(2, Solid);
    putTrigger(3, 1, ExitCellAlt, 0);
    // The answer is set beforehand, since the question comes up in the middle of a step.
    shell.completeAnswer = LevelCompleteAnswer::exitGame;
    hold({kbRight});
    for (int i = 0; i < 20 && !play.exitFlag; ++i) step();
    EXPECT_TRUE(play.exitFlag);
    EXPECT_EQ(shell.log, std::vector<std::string>{"eureka in dialog"});
    // Depth 0 shows that the dialog was closed again, also on the way out of the game.
    EXPECT_EQ(shell.dialogDepth, 0);
    EXPECT_EQ(centreColumn(), 3);
}

}  // namespace
}  // namespace trek::test
