/*
 * Checks the hero's footing, falls, jumps, walks, walls and ramps on small maps of 16-pixel cells.
 * A test lays cells, places the hero, sets the held keys and steps the world, then reads the
 * result from the shared hero; the support and wall tables ask the rule functions directly,
 * without a step. hero.X is his left column and hero.Y the row of his feet, so on a floor in row r
 * he stands at r x 16 - 1. He moves 4 pixels a step, and held keys stay down until the test
 * changes them.
 */
#include <gtest/gtest.h>

#include "tests/trekveld/WorldFixture.h"
#include "trekveld/Commands.h"

namespace trek::test {
namespace {

// One map cell, counted in cells and not pixels: {1, 2, Solid} covers X 16 to 31 and Y 32 to 47.
struct KindAt {
    int c;
    int r;
    uint8_t kind;
};

// The position is in pixels, while the cells are in columns and rows. Cells that a case doesn't
// list hold nothing up, as the case with an empty list shows.
struct SupportCase {
    const char* name;
    std::vector<KindAt> cells;
    int x;
    int y;
    bool falls;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of the type. Without
// it a failure would show the raw bytes of the struct.
void PrintTo(const SupportCase& c, std::ostream* os) { *os << c.name; }

class MayFallTest : public WorldTest, public ::testing::WithParamInterface<SupportCase> {};

// Example for the ramp rules: at X = 12 the middle columns are 19 and 20, past a ramp in column 0,
// so he falls; at X = 4 they are 11 and 12, over the ramp, and he is held.
TEST_P(MayFallTest, decidesSupport) {
    const SupportCase& c = GetParam();
    for (const KindAt& k : c.cells) setKind(k.c, k.r, k.kind);
    placeHero(c.x, c.y);
    EXPECT_EQ(mayFall(), c.falls) << c.name;
}

// The hero's feet span X .. X + 15; his middle columns are X + 7 and X + 8.
INSTANTIATE_TEST_SUITE_P(
    Rules, MayFallTest,
    ::testing::Values(
        SupportCase{"solid under both feet", {{0, 2, Solid}, {1, 2, Solid}}, 4, 31, false},
        SupportCase{"ledge under one foot", {{1, 2, Ledge}}, 4, 31, false},
        SupportCase{"nothing below", {}, 4, 31, true},
        SupportCase{"solid below, feet above the cell bottom", {{0, 2, Solid}}, 0, 27, true},
        SupportCase{"bottom of the map reads empty below", {{0, 11, Solid}}, 0, 191, true},
        SupportCase{"rule 1: right ramp below, off its surface", {{1, 1, RampRight}}, 16, 23, true},
        SupportCase{"rule 1/3: on the right ramp's surface", {{1, 1, RampRight}}, 16, 19, false},
        SupportCase{"rule 2: left ramp below, off its surface", {{1, 1, RampLeft}}, 16, 15, true},
        SupportCase{"rule 2/4: on the left ramp's surface", {{1, 1, RampLeft}}, 16, 19, false},
        SupportCase{"rule 3: right ramp at the feet, solid below", {{1, 1, RampRight}, {1, 2, Solid}}, 16, 31, true},
        SupportCase{"rule 4: left ramp at the feet, solid below", {{1, 1, RampLeft}, {1, 2, Solid}}, 16, 31, true},
        SupportCase{"rule 5: overhanging a right ramp, middle over air", {{0, 2, RampRight}}, 12, 31, true},
        SupportCase{"right ramp's high edge under the middle holds", {{0, 2, RampRight}}, 4, 31, false},
        SupportCase{"rule 6: overhanging a left ramp, middle over air", {{1, 2, RampLeft}}, 4, 31, true},
        SupportCase{"rule 7: a solid under one foot", {{0, 2, Solid}}, 12, 31, false}));

TEST_F(WorldTest, standingStillOnGroundAndFallingFourPixelsAStep) {
    fillRow(4, Solid);
    placeHero(0, 31);
    // From 31 to 63 takes eight steps. The step that reaches the floor still reports Fall;
    // standing is noticed only afterwards.
    for (int y = 35; y <= 63; y += 4) {
        step();
        EXPECT_EQ(hero.state, Fall);
        EXPECT_EQ(hero.Y, y);
    }
    steps(3);
    EXPECT_EQ(hero.state, Stand);
    EXPECT_EQ(hero.Y, 63);
    EXPECT_FALSE(hero.falling);
}

class JumpTest : public WorldTest {
protected:
    // Floor under row 4, hero on it; returns the highest point of one jump.
    int jumpAndLand() {
        fillRow(5, Solid);
        placeHero(0, 79);
        hold({kbSpace});
        step();
        // One step with the key down is enough, as the jump goes on by itself. Releasing it keeps
        // the key from asking for another jump after the landing.
        shell.held.clear();
        int top = hero.Y;
        // A full jump needs nine steps up and nine down, so 40 steps also leave time to come to
        // rest.
        for (int i = 0; i < 40; ++i) {
            step();
            top = std::min<int>(top, hero.Y);
        }
        return top;
    }
};

TEST_F(JumpTest, risesThirtySixPixelsInNineStepsThenFallsBack) {
    hold({kbSpace});
    fillRow(5, Solid);
    placeHero(0, 79);
    for (int i = 1; i <= 9; ++i) {
        step();
        EXPECT_EQ(hero.Y, 79 - 4 * i);
    }
    // The ninth step both makes the last rise, to 43, and ends the jump, so the state is already
    // Fall.
    EXPECT_FALSE(hero.jumping);
    EXPECT_EQ(hero.state, Fall);
    shell.held.clear();
    // Nine steps bring him down the 36 pixels; the other three show that he stays there.
    steps(12);
    EXPECT_EQ(hero.Y, 79);
    EXPECT_EQ(hero.state, Stand);
}

TEST_F(JumpTest, ledgeOverheadIsRisenThroughAndStoodOn) {
    fillRow(3, Ledge);
    EXPECT_EQ(jumpAndLand(), 79 - 36);
    // The ledge's top is at Y = 48. The jump peaks at 43, above it, so the first falling step
    // lands him at 47.
    EXPECT_EQ(hero.Y, 47);
    EXPECT_EQ(hero.state, Stand);
}

TEST_F(JumpTest, solidOverheadStopsTheRise) {
    fillRow(2, Solid);
    // Feet at 63 put him in row 3, directly beneath the solid row 2. He gets 16 of the 36 pixels.
    EXPECT_EQ(jumpAndLand(), 63);
    EXPECT_EQ(hero.Y, 79);
}

TEST_F(JumpTest, solidRightAboveHeadRefusesAnyRise) {
    fillRow(3, Solid);
    // The top equals the starting height, so not even one 4-pixel rise took place.
    EXPECT_EQ(jumpAndLand(), 79);
    EXPECT_EQ(hero.state, Stand);
}

TEST_F(WorldTest, jumpNearTheTopEndsAtOnce) {
    fillRow(1, Solid);
    placeHero(0, 15);
    hold({kbSpace});
    step();
    EXPECT_EQ(hero.Y, 15);
    EXPECT_FALSE(hero.jumping);
}

TEST_F(WorldTest, noJumpWhileFalling) {
    fillRow(6, Solid);
    placeHero(0, 31);
    hold({kbSpace});
    steps(3);
    // Three falling steps from 31 give 43, far above the floor at 95, so the key was held in
    // mid-air throughout.
    EXPECT_EQ(hero.Y, 43);
    EXPECT_FALSE(hero.jumping);
    EXPECT_EQ(hero.state, Fall);
}

TEST_F(WorldTest, arrowsAreIgnoredWhileJumping) {
    fillRow(5, Solid);
    placeHero(40, 79);
    hold({kbSpace});
    step();
    hold({kbRight});
    steps(5);
    EXPECT_EQ(hero.X, 40);
    // Six steps of the jump make 24 pixels, still short of the full 36, so the arrow is tested
    // during the rise.
    EXPECT_EQ(hero.Y, 79 - 24);
}

TEST_F(WorldTest, bothArrowsWalkLeft) {
    fillRow(2, Solid);
    placeHero(40, 31);
    hold({kbLeft, kbRight});
    step();
    EXPECT_EQ(hero.X, 36);
    EXPECT_EQ(hero.facing, FacingLeft);
    EXPECT_EQ(hero.state, Walk);
}

TEST_F(WorldTest, walkingStopsAtTheMapEdges) {
    fillRow(2, Solid);
    hold({kbLeft});
    step();
    EXPECT_EQ(hero.X, 0);
    hold({kbRight});
    // Crossing the 24 columns takes at most 368 / 4 = 92 steps; the rest push against the edge.
    steps(200);
    // X + 15 stops at W x 16 - 1.
    EXPECT_EQ(hero.X, 24 * 16 - 16);
}

struct WallCase {
    const char* name;
    uint8_t kind;
    int key;
    bool passes;
};

void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }

class WallTest : public WorldTest, public ::testing::WithParamInterface<WallCase> {};

// A cell at foot level beside the hero: column 2 when going right from
// X = 16, column 0 when going left from X = 16.
TEST_P(WallTest, footLevelCellBesideTheHero) {
    // At X = 16 the hero exactly fills column 1, so the tested cell touches him. The key picks
    // both the side and the function asked.
    const WallCase& c = GetParam();
    fillRow(2, Solid);
    setKind(c.key == kbRight ? 2 : 0, 1, c.kind);
    placeHero(16, 31);
    EXPECT_EQ(c.key == kbRight ? canWalkRight() : canWalkLeft(), c.passes) << c.name;
}

// The directions are not mirror images: a left ramp stops a walk to the right, but a right ramp
// lets a walk to the left pass.
INSTANTIATE_TEST_SUITE_P(Kinds, WallTest,
                         ::testing::Values(WallCase{"ledge right", Ledge, kbRight, true},
                                           WallCase{"right ramp right", RampRight, kbRight, true},
                                           WallCase{"left ramp right", RampLeft, kbRight, false},
                                           WallCase{"solid right", Solid, kbRight, false},
                                           WallCase{"right ramp left", RampRight, kbLeft, true},
                                           WallCase{"left ramp left", RampLeft, kbLeft, true},
                                           WallCase{"solid left", Solid, kbLeft, false}));

class RampTest : public WorldTest {
protected:
    // Walks with `key` held until X reaches `x`; returns the feet rows he
    // passed through. Going up he never loses his footing; going down the
    // last 4 pixels off the ramp's foot are a fall step.
    std::vector<int> walkTo(int key, int x, bool climbing) {
        hold({key});
        std::vector<int> ys;
        // The target must lie a multiple of 4 pixels from the start, or X never equals it. The
        // limit of 100 steps then ends the loop, and the check after it fails.
        for (int i = 0; i < 100 && hero.X != x; ++i) {
            step();
            if (climbing) {
                EXPECT_NE(hero.state, Fall) << "at X " << hero.X;
            }
            // Only changes are recorded, so a level stretch gives one entry however long it is.
            if (ys.empty() || ys.back() != hero.Y) ys.push_back(hero.Y);
        }
        EXPECT_EQ(hero.X, x);
        return ys;
    }
};

TEST_F(RampTest, rightRampIsClimbedWalkingRightAndDescendedWalkingLeft) {
    fillRow(2, Solid);
    setKind(3, 1, RampRight);
    // The solid cells continue the ramp as a plateau with its top at Y = 16, where he stands at
    // 15. The climb from 31 is thus four rises of 4 pixels.
    for (int c = 4; c < 24; ++c) setKind(c, 1, Solid);
    placeHero(0, 31);
    EXPECT_EQ(walkTo(kbRight, 72, true), (std::vector<int>{31, 27, 23, 19, 15}));
    EXPECT_EQ(walkTo(kbLeft, 0, false), (std::vector<int>{15, 19, 23, 27, 31}));
}

TEST_F(RampTest, leftRampIsClimbedWalkingLeftAndDescendedWalkingRight) {
    fillRow(2, Solid);
    setKind(3, 1, RampLeft);
    // Here the plateau lies to the left, over X 0 to 47, so at X = 8 he is wholly on it.
    for (int c = 0; c < 3; ++c) setKind(c, 1, Solid);
    placeHero(96, 31);
    EXPECT_EQ(walkTo(kbLeft, 8, true), (std::vector<int>{31, 27, 23, 19, 15}));
    EXPECT_EQ(walkTo(kbRight, 96, false), (std::vector<int>{15, 19, 23, 27, 31}));
}

}  // namespace
}  // namespace trek::test
