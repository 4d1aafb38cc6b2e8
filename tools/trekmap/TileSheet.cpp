#include "tools/trekmap/TileSheet.h"

#include <vector>

#include "platform/host/PngWriter.h"
#include "platform/host/headless/HeadlessMachine.h"
#include "platform/video/Graphics.h"
#include "platform/video/Video.h"
#include "trekveld/LevelMap.h"
#include "trekveld/art/ArtData.h"

namespace trekmap {

int gameTile(int index) {
    const int column = index % sheetColumns;
    const int row = index / sheetColumns;
    return column < 10 ? row * 10 + column : 120 + row * 10 + (column - 10);
}

int sheetIndex(int t) {
    const trek::TileOrigin o = trek::tileOrigin(t);
    return (o.y / trek::CellSize) * sheetColumns + o.x / trek::CellSize;
}

bool writeTileSheet(const std::string& pngPath) {
    // The picture goes onto a page the way the game puts it there; the rows
    // it does not cover stay colour 0, as on the game's page.
    platform::testing::HeadlessMachine machine;
    platform::gfx::setMode(platform::modeVga256);
    if (platform::gfx::showGif(kTileSheetGif, kTileSheetGifSize, 0, 0) != 0) return false;
    const platform::Video& video = machine.machine().video();
    const int width = sheetColumns * trek::CellSize;
    const int height = sheetRows * trek::CellSize;
    const uint8_t* page = video.page(0);
    const std::vector<uint8_t> pixels(page, page + width * height);
    return host::writeIndexedPng(pngPath, width, height, pixels.data(), video.palette());
}

}  // namespace trekmap
