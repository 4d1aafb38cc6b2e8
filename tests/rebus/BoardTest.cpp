#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "rebus/GameCommands.h"
#include "rebus/ImageGrid.h"
#include "rebus/ProgramSettings.h"
#include "rebus/RebusChunk.h"
#include "rebus/SoundEffects.h"
#include "tests/rebus/GameImages.h"
#include "tests/rebus/Tunes.h"
#include "tests/toolkit/windows/DeskFixture.h"

namespace rebus {
namespace {

using namespace toolkit;
using test::GameImages;
using test::notesOf;

constexpr uint8_t scanSpace = 0x39, scanEnter = 0x1C, scanHome = 0x47, scanUp = 0x48, scanLeft = 0x4B, scanRight = 0x4D,
                  scanEnd = 0x4F, scanDown = 0x50;

class Board : public toolkit::test::DeskFixture {
protected:
    Board() {
        programSettings() = ProgramSettings{};
        desk->insert(board);
    }
    RebusChunk* tile(int i) { return board->tileAt(i); }
    // The middle of tile i on the screen.
    Point centre(int i) { return tile(i)->makeGlobal(Point(24, 24)); }
    int shownColour(int i) {
        const Point p = centre(i);
        return pixel(p.x, p.y);
    }
    int partner(int i) {
        for (int j = 0; j < chunkCount; ++j)
            if (j != i && tile(j)->faceImage == tile(i)->faceImage) return j;
        return -1;
    }
    int stranger(int i) {
        for (int j = 0; j < chunkCount; ++j)
            if (tile(j)->faceImage != tile(i)->faceImage) return j;
        return -1;
    }
    void clickTile(int i, int tick) { click(centre(i).x, centre(i).y, tick); }
    // Delivers everything injected up to `tick`, including keys still in
    // the keyboard buffer when the input runs out.
    void settle(int tick) {
        Event e;
        while (host().nowUs() < at(tick + 2)) {
            root.getEvent(e);
            if (e.kind != evNothing) root.handleEvent(e);
        }
        deliverAll();
    }
    // Flips tile i and then tile j by mouse, 2 ticks apart, and delivers.
    void flipPair(int i, int j, int tick) {
        clickTile(i, tick);
        clickTile(j, tick + 2);
        deliverAll();
    }
    // What the speaker played, once a second and a half more has passed
    // for the last tune to end.
    std::vector<uint32_t> toneFrequencies() {
        runUntil(host().nowUs() + 1500000);
        return test::frequenciesPlayed(host());
    }
    size_t countCommand(uint16_t command) { return std::count(root.commands.begin(), root.commands.end(), command); }

    GameImages images;
    ImageGrid* board = new ImageGrid(images.tiles.faces, images.chunks, &images.tiles.back, &images.tiles.pressedBack,
                                     &images.tiles.cursor, 2, 3);
};

TEST_F(Board, IsBuiltAs27PairsInANineBySixGridBehindAFrame) {
    ASSERT_TRUE(board->valid(0));
    EXPECT_EQ(board->tilesMade, 54);
    EXPECT_EQ(board->origin, Point(8, 37));
    EXPECT_EQ(board->extent, Point(446, 299));
    std::map<const RunImage*, int> uses;
    for (int i = 0; i < chunkCount; ++i) {
        EXPECT_EQ(tile(i)->origin, Point(3 + (i % 9) * 49, 3 + (i / 9) * 49)) << i;
        EXPECT_EQ(tile(i)->chunkImage, &images.chunks[i]);
        EXPECT_EQ(tile(i)->look, RebusChunk::lookBack);
        ++uses[tile(i)->faceImage];
    }
    for (const auto& [face, count] : uses) EXPECT_EQ(count % 2, 0);
    // Tile 0 carries the cursor at the start; the others show their backs.
    EXPECT_EQ(board->cursor, 0);
    EXPECT_EQ(board->current, tile(0));
    board->drawView();
    EXPECT_EQ(shownColour(0), test::cursorColour);
    EXPECT_EQ(shownColour(1), test::backColour);
    // A sunken frame: dark above and left, light below and right.
    EXPECT_EQ(pixel(8, 67), 11);
    EXPECT_EQ(pixel(453, 335), 15);
}

TEST_F(Board, AMatchRemovesBothTilesAndKeepsTheCursorMoving) {
    board->drawView();
    const int first = 0;
    const int second = partner(first);
    ASSERT_GT(second, 0);
    clickTile(first, 1);
    clickTile(second, 3);
    // While the first tile waits alone, the solve and cheat commands rest.
    root.onGetEvent = [&](Event&) {
        if (board->pending != nullptr) {
            EXPECT_TRUE(root.disabled.count(cmSolve) && root.disabled.count(cmShowRebus) &&
                        root.disabled.count(cmShowSolution));
        }
    };
    deliverAll();
    root.onGetEvent = nullptr;
    for (int i : {first, second}) {
        EXPECT_EQ(tile(i)->look, RebusChunk::lookChunk);
        EXPECT_TRUE(tile(i)->state & RebusChunk::stRemoved);
        EXPECT_EQ(shownColour(i), test::chunkColour);
    }
    EXPECT_EQ(countCommand(cmMatch), 1u);
    EXPECT_EQ(countCommand(cmNoMatch), 0u);
    EXPECT_EQ(board->remaining, 52);
    EXPECT_EQ(board->pending, nullptr);
    EXPECT_TRUE(root.disabled.empty());
    EXPECT_EQ(board->percentRemoved(), 2 * 100 / 54);
    int expected = (second + 1) % 54;
    if (expected == first) expected = (expected + 1) % 54;
    EXPECT_EQ(board->cursor, expected);
    EXPECT_EQ(board->current, tile(expected));
    // The second flip came while the first flip's tune still played, so it
    // was not heard; the match tune followed the pause.
    std::vector<uint32_t> heard = notesOf(Effect::flip);
    const auto match = notesOf(Effect::match);
    heard.insert(heard.end(), match.begin(), match.end());
    EXPECT_EQ(toneFrequencies(), heard);
    // A removed tile cannot be flipped again.
    clickTile(first, 30);
    deliverAll();
    EXPECT_EQ(tile(first)->look, RebusChunk::lookChunk);
    EXPECT_EQ(board->pending, nullptr);
}

TEST_F(Board, AMissTurnsBothBackAfterThePause) {
    board->drawView();
    const int first = 5;
    const int second = stranger(first);
    clickTile(first, 1);
    clickTile(second, 10);
    const uint64_t before = host().nowUs();
    deliverAll();
    EXPECT_GE(host().nowUs() - before, 9 * toolkit::test::tickUs);
    EXPECT_EQ(tile(first)->look, RebusChunk::lookBack);
    EXPECT_EQ(tile(second)->look, RebusChunk::lookBack);
    EXPECT_FALSE(tile(first)->state & RebusChunk::stFaceUp);
    EXPECT_EQ(shownColour(first), test::backColour);
    EXPECT_EQ(countCommand(cmNoMatch), 1u);
    EXPECT_EQ(board->remaining, 54);
    EXPECT_EQ(board->cursor, second);
    // Flip (first tile), flip (second tile, the first tune over by then), miss.
    auto heard = notesOf(Effect::flip);
    heard.insert(heard.end(), heard.begin(), heard.end());
    const auto miss = notesOf(Effect::miss);
    heard.insert(heard.end(), miss.begin(), miss.end());
    EXPECT_EQ(toneFrequencies(), heard);
}

TEST_F(Board, APressDraggedOffTheTileFlipsNothing) {
    board->drawView();
    const Point c = centre(10);
    host().mouseMove(c.x, c.y, at(1));
    host().mouseDown(0, c.x, c.y, at(1) + 1);
    std::vector<uint16_t> looks;
    root.onGetEvent = [&](Event&) {
        if (looks.empty() || looks.back() != tile(10)->look) looks.push_back(tile(10)->look);
    };
    host().mouseMove(c.x + 100, c.y, at(3));
    host().mouseUp(0, c.x + 100, c.y, at(4));
    deliverAll();
    EXPECT_EQ(looks, (std::vector<uint16_t>{RebusChunk::lookBack, RebusChunk::lookPressed, RebusChunk::lookBack}));
    EXPECT_FALSE(tile(10)->state & RebusChunk::stFaceUp);
    EXPECT_EQ(board->pending, nullptr);
    EXPECT_EQ(shownColour(10), test::backColour);
    EXPECT_TRUE(host().tones().empty());
}

TEST_F(Board, ArrowsMoveTheCursorAroundTheEdges) {
    // The mouse hides the cursor; the first arrow only shows it again.
    clickTile(0, 1);
    deliverAll();
    EXPECT_FALSE(board->state & ImageGrid::stCursorShown);
    press(scanRight, 0, 5, 0, true);
    settle(5);
    EXPECT_TRUE(board->state & ImageGrid::stCursorShown);
    EXPECT_EQ(board->cursor, 1);
    struct Move {
        int from;
        uint8_t scan;
        int to;
    };
    const Move moves[] = {{8, scanRight, 0}, {9, scanLeft, 17}, {4, scanUp, 49},     {50, scanDown, 5},
                          {20, scanEnd, 53}, {20, scanHome, 0}, {30, scanRight, 31}, {30, scanDown, 39}};
    int tick = 10;
    for (const Move& m : moves) {
        board->cursor = m.from;
        tile(m.from)->select();
        press(m.scan, 0, tick, 0, true);
        settle(tick);
        tick += 3;
        EXPECT_EQ(board->cursor, m.to) << m.from << " scan " << int(m.scan);
        EXPECT_EQ(board->current, tile(m.to));
    }
    board->drawView();
    EXPECT_EQ(shownColour(board->cursor), test::cursorColour);
}

TEST_F(Board, TheCursorWrapsAfterTheLastTileAndSkipsTheFirstTileOfAMatch) {
    // Tiles 4 and 5 are made a pair by trading faces with 5's partner.
    const int mate = partner(5);
    if (mate != 4) std::swap(tile(4)->faceImage, tile(mate)->faceImage);
    ASSERT_EQ(tile(4)->faceImage, tile(5)->faceImage);
    clickTile(53, 1);
    deliverAll();
    EXPECT_EQ(board->cursor, 0) << "from the last tile to the first";
    const int other = stranger(53);
    clickTile(other, 3);
    deliverAll();
    // 5 first, then 4: the tile after 4 is 5, gone with the pair, so 6.
    flipPair(5, 4, 20);
    EXPECT_EQ(tile(4)->look, RebusChunk::lookChunk);
    EXPECT_EQ(board->cursor, 6);
    EXPECT_EQ(board->current, tile(6));
}

TEST_F(Board, ArrowsMoveOnFromTheTileAPressLeftTheCursorOn) {
    // Pressed on tile 21 and released off it: nothing flips, but the tile
    // is the board's current one and gets the cursor when it shows again.
    const Point c = centre(21);
    host().mouseMove(c.x, c.y, at(1));
    host().mouseDown(0, c.x, c.y, at(1) + 1);
    host().mouseMove(c.x + 200, c.y, at(2));
    host().mouseUp(0, c.x + 200, c.y, at(3));
    deliverAll();
    ASSERT_EQ(board->pending, nullptr);
    press(scanRight, 0, 5, 0, true);
    settle(5);
    board->drawView();
    EXPECT_EQ(shownColour(21), test::cursorColour);
    press(scanRight, 0, 8, 0, true);
    settle(8);
    EXPECT_EQ(board->cursor, 22);
    EXPECT_EQ(board->current, tile(22));
}

TEST_F(Board, SpaceAndEnterFlipTheTileUnderTheCursor) {
    const int second = partner(0);
    // The cursor starts on tile 0: Space flips it and moves on to tile 1.
    press(scanSpace, ' ', 1);
    settle(1);
    EXPECT_EQ(tile(0)->look, RebusChunk::lookFace);
    EXPECT_EQ(board->pending, tile(0));
    EXPECT_EQ(board->cursor, 1);
    board->cursor = second;
    tile(second)->select();
    press(scanEnter, '\r', 3);
    settle(3 + 9);
    EXPECT_EQ(tile(second)->look, RebusChunk::lookChunk);
    EXPECT_EQ(countCommand(cmMatch), 1u);
}

TEST_F(Board, ClearingTheLastPairLocksTheBoard) {
    std::vector<bool> done(chunkCount, false);
    int tick = 1;
    for (int i = 0; i < chunkCount; ++i) {
        if (done[i]) continue;
        int j = i + 1;
        while (done[j] || tile(j)->faceImage != tile(i)->faceImage) ++j;
        done[i] = done[j] = true;
        flipPair(i, j, tick);
        tick += 15;
    }
    EXPECT_EQ(board->remaining, 0);
    EXPECT_EQ(board->percentRemoved(), 100);
    EXPECT_EQ(countCommand(cmMatch), 27u);
    EXPECT_EQ(countCommand(cmBoardCleared), 1u);
    EXPECT_TRUE(board->state & ImageGrid::stLocked);
    EXPECT_FALSE(board->state & ImageGrid::stCursorShown);
    // The clear tune closes the log, not the match tune.
    EXPECT_TRUE(test::endsWithTune(toneFrequencies(), Effect::clear));
    // The cursor cannot come back.
    press(scanRight, 0, tick, 0, true);
    settle(tick);
    EXPECT_FALSE(board->state & ImageGrid::stCursorShown);
}

TEST_F(Board, RevealAllUncoversTheWholeRebus) {
    board->drawView();
    EXPECT_EQ(board->percentRemoved(), 0);
    board->revealAll();
    EXPECT_EQ(board->percentRemoved(), 100);
    EXPECT_FALSE(board->state & ImageGrid::stCursorShown);
    board->drawView();
    for (int i = 0; i < chunkCount; ++i) EXPECT_EQ(shownColour(i), test::chunkColour) << i;
    // A removed tile ignores the order to turn face down.
    message(tile(3), evCommand, cmTileHide, nullptr);
    EXPECT_EQ(tile(3)->look, RebusChunk::lookChunk);
}

TEST_F(Board, NoSoundWhileSoundIsOff) {
    programSettings().sound = false;
    flipPair(0, stranger(0), 1);
    EXPECT_EQ(countCommand(cmNoMatch), 1u);
    EXPECT_TRUE(host().tones().empty());
}

TEST_F(Board, ClicksDuringThePauseWaitForItAndFormTheNextPair) {
    const int a = 0;
    const int b = stranger(a);
    int c = 1;
    while (c == b) ++c;
    clickTile(a, 1);
    clickTile(b, 3);
    // A storm on one tile while the pause runs: the first click flips it
    // after the pause, the rest find it face up.
    for (int k = 0; k < 12; ++k) click(centre(c).x, centre(c).y, 4 + k % 6);
    deliverAll();
    EXPECT_EQ(countCommand(cmNoMatch), 1u);
    EXPECT_EQ(board->pending, tile(c));
    EXPECT_EQ(tile(c)->look, RebusChunk::lookFace);
    int faceUp = 0;
    for (int i = 0; i < chunkCount; ++i) faceUp += (tile(i)->state & RebusChunk::stFaceUp) != 0;
    EXPECT_EQ(faceUp, 1);
}

}  // namespace
}  // namespace rebus
