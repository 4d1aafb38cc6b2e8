#pragma once
// Small stand-in pictures for the tile set and the rebus: each a solid
// 49 x 49 square in one colour, so a test reads which look a tile shows
// from a single pixel.

#include <array>
#include <cstdint>

#include "rebus/GameFiles.h"
#include "toolkit/core/RunImage.h"

namespace rebus::test {

enum : uint8_t { backColour = 1, pressedColour = 2, cursorColour = 3, faceColour = 4, chunkColour = 5 };

inline toolkit::RunImage solidSquare(uint8_t colour) {
    toolkit::RunImage image;
    image.width = pieceSize;
    for (int left = piecePixels; left > 0; left -= 255) {
        image.runs.push_back(colour);
        image.runs.push_back(static_cast<uint8_t>(left > 255 ? 255 : left));
    }
    return image;
}

struct GameImages {
    GameImages() {
        tiles.back = solidSquare(backColour);
        tiles.pressedBack = solidSquare(pressedColour);
        tiles.cursor = solidSquare(cursorColour);
        for (auto& face : tiles.faces) face = solidSquare(faceColour);
        for (auto& chunk : chunks) chunk = solidSquare(chunkColour);
    }
    TileSet tiles;
    std::array<toolkit::RunImage, chunkCount> chunks;
};

}  // namespace rebus::test
