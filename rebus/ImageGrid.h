#pragma once
// The board: 54 tiles in 9 columns and 6 rows, laid out at random as 27
// pairs over the chunks of the rebus. It keeps the keyboard cursor, judges
// each pair of flipped tiles and reports the outcome as commands; it knows
// nothing of players.

#include <array>
#include <cstdint>
#include <span>

#include "rebus/GameFileFormat.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/RunImage.h"

namespace rebus {

class RebusChunk;

class ImageGrid : public toolkit::Group {
public:
    static constexpr uint16_t stCursorShown = 0x2000;
    // The game is over: every tile is locked face up.
    static constexpr uint16_t stLocked = 0x4000;
    // The tile area's place in the owner; a frame grows it on every side.
    static constexpr int areaLeft = 11;
    static constexpr int areaTop = 40;
    // How long both faces of a pair stay up, in clock ticks.
    static constexpr int pairPauseTicks = 9;

    ImageGrid(std::span<const toolkit::RunImage, faceCount> faces,
              std::span<const toolkit::RunImage, chunkCount> chunks, const toolkit::RunImage* back,
              const toolkit::RunImage* pressed, const toolkit::RunImage* cursorBack, uint16_t style, uint16_t width);

    bool valid(uint16_t command) override;
    void handleEvent(toolkit::Event& event) override;
    void setState(uint16_t bits, bool on, bool redraw) override;
    void draw() override;

    // Takes every tile off, uncovering the whole rebus.
    void revealAll();
    // Share of the tiles removed, 0..100.
    int percentRemoved() const;
    // The tile at an index, for whoever needs to find one.
    RebusChunk* tileAt(int index) const { return tiles[index]; }

    uint16_t frameStyle;
    uint16_t frameWidth;
    int cursor = 0;
    std::array<RebusChunk*, chunkCount> tiles{};
    RebusChunk* pending = nullptr;
    int tilesMade = 0;
    int remaining = chunkCount;
    bool ok = true;

private:
    int indexOf(const toolkit::View* tile) const;
    void tileFlipped(RebusChunk* tile);
    void judgePair(RebusChunk* opener, RebusChunk* closer);
    void moveCursor(uint16_t key);
    // Selects the tile at the new cursor and repaints the tiles that gain
    // and lose it.
    void showCursorAt(int newCursor, toolkit::View* oldTile);
};

}  // namespace rebus
