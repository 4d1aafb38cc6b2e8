/*
 * Pins down how a sprite is created, moved, turned back at the edges and swung through its
 * pictures 0 to 3. Random numbers reach the code as a callable, so the table tests script them and
 * can demand exact fields from create() and updateSprite(). The long run at the end uses a seeded
 * generator instead and checks only the limits that must hold after each update, whatever was
 * drawn.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "flagora/FlagSprite.h"

namespace flagora {
namespace {

// Hands out the given values in turn; a test that draws more than it
// scripted fails.
struct Script {
    std::vector<int> values;
    // Counts the numbers handed out, so a test can also notice that too few were drawn.
    size_t at = 0;
    // The callable keeps a pointer to this Script, so the Script must outlive it and stay where it
    // is. Past the end it records a failure and returns 0, which lets the code under test run on
    // without reading outside the vector.
    Random random() {
        return [this] {
            EXPECT_LT(at, values.size()) << "more random numbers drawn than scripted";
            return at < values.size() ? values[at++] : 0;
        };
    }
};

// The draws are used in the order x, y, dx, dy, period, frame. Last row, S = 5: maxX is -1, so x
// takes no number; y = 45 % 20 = 5, dx = 5 - 2 = 3, dy = 5 - 10 = -5, then period 3 and frame 1.
struct CreateCase {
    int step, maxX, maxY;
    std::vector<int> draws;
    int x, y, dx, dy, period, frame;
};

class SpriteCreation : public ::testing::TestWithParam<CreateCase> {};

TEST_P(SpriteCreation, FollowsTheRule) {
    const CreateCase& c = GetParam();
    Script script{c.draws};
    FlagList list;
    const FlagSprite* s = list.create(c.step, c.maxX, c.maxY, script.random());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(script.at, c.draws.size()) << "every scripted number is used";
    EXPECT_EQ(s->x, c.x);
    EXPECT_EQ(s->y, c.y);
    // A new sprite has no earlier place or picture, so the previous values must start equal to the
    // current ones.
    EXPECT_EQ(s->px, c.x);
    EXPECT_EQ(s->py, c.y);
    EXPECT_EQ(s->dx, c.dx);
    EXPECT_EQ(s->dy, c.dy);
    EXPECT_EQ(s->period, c.period);
    EXPECT_EQ(s->count, 0);
    EXPECT_EQ(s->frame, c.frame);
    EXPECT_EQ(s->pframe, c.frame);
}

// The last two numbers are reduced by remainder: in the first row 7 % 5 gives period 2 and 6 % 4
// gives frame 2.
INSTANTIATE_TEST_SUITE_P(Table, SpriteCreation,
                         ::testing::Values(
                             // r = S would give 0: dx becomes 1 and dy -1.
                             CreateCase{11, 100, 50, {250, 75, 11, 11, 7, 6}, 50, 25, 1, -1, 2, 2},
                             // The ends of the range: r = 0 gives +S, r = 2S gives -S.
                             CreateCase{11, 1856, 1016, {0, 32767, 0, 22, 4, 3}, 0, 32767 % 1016, 11, -11, 4, 3},
                             CreateCase{3, 576, 416, {1000, 2000, 6, 0, 5, 32767}, 1000 % 576, 2000 % 416, -3, 3, 0, 3},
                             // No room on an axis: the flag starts at 0 there and no number is drawn for it.
                             CreateCase{5, 0, -10, {4, 6, 1, 0}, 0, 0, 1, -1, 1, 0},
                             CreateCase{5, -1, 20, {45, 2, 10, 3, 1}, 0, 5, 3, -5, 3, 1}));

TEST(FlagList, KeepsCreationOrder) {
    std::mt19937 gen(7);
    // The remainder keeps the numbers in 0 to 32767, the largest value the tables use too.
    Random random = [&gen] { return static_cast<int>(gen() % 32768); };
    FlagList list;
    std::vector<const FlagSprite*> made;
    for (int i = 0; i < 20; ++i) made.push_back(list.create(11, 1000, 700, random));
    EXPECT_EQ(list.size(), 20);
    const FlagSprite* s = list.head();
    for (const FlagSprite* m : made) {
        // This has to be an ASSERT: with a list that is too short, s would be null and the next
        // line would follow it.
        ASSERT_EQ(s, m);
        s = s->next.get();
    }
    EXPECT_EQ(s, nullptr);
    list.clear();
    EXPECT_EQ(list.head(), nullptr);
    EXPECT_NE(list.create(11, 1000, 700, random), nullptr) << "a cleared list takes new sprites";
    EXPECT_EQ(list.size(), 1);
}

// A bounce sets the speed to draw % S + 1, pointing away from the edge. With S = 11, draw 4 at the
// right edge gives -(4 % 11 + 1) = -5. The rows that must not bounce carry 99, which would turn
// the speed into 1 or -1 and so show up.
struct BounceCase {
    int x, dx, maxX, draw;  // the number the bounce draws
    int wantX, wantDx;
};

class Bounce : public ::testing::TestWithParam<BounceCase> {};

TEST_P(Bounce, StaysAndLeavesWithANewSpeed) {
    const BounceCase& c = GetParam();
    Script script{{c.draw}};
    FlagSprite s;
    s.x = static_cast<int16_t>(c.x);
    s.dx = static_cast<int16_t>(c.dx);
    s.y = 10;
    s.dy = 1;
    s.period = 4;
    updateSprite(s, 11, c.maxX, 100, script.random());
    EXPECT_EQ(s.px, c.x);
    EXPECT_EQ(s.x, c.wantX);
    EXPECT_EQ(s.dx, c.wantDx);
    EXPECT_EQ(s.y, 11) << "the other axis moves on";
    EXPECT_EQ(s.dy, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, Bounce,
                         ::testing::Values(
                             // Would reach x = -1: stays, leaves with +1 .. +S.
                             BounceCase{2, -3, 500, 0, 2, 1}, BounceCase{0, -1, 500, 10, 0, 11},
                             BounceCase{5, -6, 500, 32767, 5, 32767 % 11 + 1},
                             // Past the right edge: stays, leaves with -1 .. -S.
                             BounceCase{498, 3, 500, 4, 498, -5}, BounceCase{500, 1, 500, 0, 500, -1},
                             // Reaching the edges exactly is no bounce.
                             BounceCase{3, -3, 500, 99, 0, -3}, BounceCase{495, 5, 500, 99, 500, 5}));

TEST(Bounce, NoRoomKeepsTheFlagAtTheEdge) {
    // maxX 0: every move right overshoots and is taken back.
    FlagSprite s;
    s.dx = 4;
    s.dy = 1;
    Script script{{2}};
    updateSprite(s, 5, 0, 100, script.random());
    // 0 + 4 lies past 0, so x stays; the draw 2 with S = 5 gives -(2 % 5 + 1) = -3.
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.dx, -3);
}

TEST(Frames, SwingFromThree) {
    FlagSprite s;
    s.frame = s.pframe = 3;
    // Period 0 changes the picture on every update, so eight updates show more than one full
    // swing. The empty script makes any draw fail, and speed 1 in so large an area meets no edge.
    s.period = 0;
    s.dx = s.dy = 1;
    Script none{{}};
    std::vector<int> seen;
    for (int i = 0; i < 8; ++i) {
        updateSprite(s, 11, 30000, 30000, none.random());
        seen.push_back(s.frame);
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 0, 1, 2, 3, 2, 1}));
}

TEST(Frames, SwingFromEveryStart) {
    // From a picture in the middle with pframe equal to it, the swing goes down first.
    EXPECT_EQ(nextFrame(0, 0), 1);
    EXPECT_EQ(nextFrame(1, 1), 0);
    EXPECT_EQ(nextFrame(2, 2), 1);
    // Here pframe carries the direction: picture 2 goes on to 3 when it came from 1, but down to 1
    // when it came from 3.
    EXPECT_EQ(nextFrame(1, 0), 2);
    EXPECT_EQ(nextFrame(2, 1), 3);
    EXPECT_EQ(nextFrame(2, 3), 1);
}

struct PeriodCase {
    int period;
    std::vector<int> changedAt;  // ticks (1-based) of the first eight where the picture changed
};

class Period : public ::testing::TestWithParam<PeriodCase> {};

// The count restarts at 0 with each change, so period 4 changes on ticks 4 and 8. Periods 0 and 1
// behave alike, since one update is the shortest beat.
TEST_P(Period, ChangesThePictureOnItsBeat) {
    FlagSprite s;
    s.period = static_cast<int16_t>(GetParam().period);
    s.dx = s.dy = 1;
    Script none{{}};
    std::vector<int> changed;
    for (int t = 1; t <= 8; ++t) {
        const int before = s.frame;
        updateSprite(s, 11, 30000, 30000, none.random());
        if (s.frame != before) {
            changed.push_back(t);
            EXPECT_EQ(s.count, 0);
            EXPECT_EQ(s.pframe, before);
        }
    }
    EXPECT_EQ(changed, GetParam().changedAt);
}

INSTANTIATE_TEST_SUITE_P(Table, Period,
                         ::testing::Values(PeriodCase{0, {1, 2, 3, 4, 5, 6, 7, 8}},
                                           PeriodCase{1, {1, 2, 3, 4, 5, 6, 7, 8}}, PeriodCase{2, {2, 4, 6, 8}},
                                           PeriodCase{4, {4, 8}}));

TEST(Update, SeededRunKeepsEveryFlagOnScreenAndMoving) {
    std::mt19937 gen(2024);
    Random random = [&gen] { return static_cast<int>(gen() % 32768); };
    const int step = 11, maxX = 1920 - 64, maxY = 1080 - 64;
    FlagList list;
    for (int i = 0; i < 20; ++i) list.create(step, maxX, maxY, random);
    for (int t = 0; t < 2000; ++t) {
        for (FlagSprite* s = list.head(); s != nullptr; s = s->next.get()) {
            updateSprite(*s, step, maxX, maxY, random);
            ASSERT_GE(s->x, 0);
            ASSERT_LE(s->x, maxX);
            ASSERT_GE(s->y, 0);
            ASSERT_LE(s->y, maxY);
            // A speed of 0 would freeze the flag on that axis, as only a bounce draws a new one.
            ASSERT_NE(s->dx, 0);
            ASSERT_NE(s->dy, 0);
            ASSERT_LE(std::abs(s->dx), step);
            ASSERT_LE(std::abs(s->dy), step);
            ASSERT_GE(s->frame, 0);
            ASSERT_LE(s->frame, 3);
            // A bounce leaves x equal to px and a plain move adds dx, so neither can exceed the
            // step.
            ASSERT_LE(std::abs(s->x - s->px), step);
        }
    }
}

}  // namespace
}  // namespace flagora
