#pragma once
// One tile of the board: a face-down picture that turns face up when
// clicked or chosen with Space or Enter, and shows the rebus chunk beneath
// it once its pair has been found.

#include <cstdint>

#include "toolkit/core/RunImage.h"
#include "toolkit/core/View.h"

namespace rebus {

class ImageGrid;

class RebusChunk : public toolkit::View {
public:
    // Which picture the tile shows.
    enum Look : uint16_t { lookBack = 10, lookPressed = 11, lookCursor = 12, lookFace = 13, lookChunk = 14 };
    // State bits of the tile; both are set and cleared together by the board.
    static constexpr uint16_t stFaceUp = 0x4000;
    static constexpr uint16_t stRemoved = 0x0800;

    // Every image is borrowed from the tile set or the rebus.
    RebusChunk(toolkit::Point at, toolkit::Point size, const toolkit::RunImage* face, const toolkit::RunImage* chunk,
               const toolkit::RunImage* back, const toolkit::RunImage* pressedBack,
               const toolkit::RunImage* cursorBack);

    void handleEvent(toolkit::Event& event) override;
    void draw() override;
    void setState(uint16_t bits, bool on, bool redraw) override;

    uint16_t look = lookBack;
    const toolkit::RunImage* pressedBackImage;
    // Two tiles match when they hold the same face picture.
    const toolkit::RunImage* faceImage;
    const toolkit::RunImage* chunkImage;
    const toolkit::RunImage* backImage;
    const toolkit::RunImage* cursorImage;

private:
    ImageGrid* board() const;
    const toolkit::RunImage* imageOf(uint16_t shownLook) const;
    void trackPress(toolkit::Event& event);
    void turnFaceUp();
};

}  // namespace rebus
