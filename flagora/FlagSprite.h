#pragma once
// The flags: one sprite per flag in a singly linked list in creation order,
// and the rules by which they are made, move, bounce and wave.

#include <cstdint>
#include <functional>
#include <memory>

namespace flagora {

// Pictures are 64 x 64, four of them stacked in "IMAGE".
inline constexpr int flagSize = 64;
inline constexpr int pictureCount = 4;

struct FlagSprite {
    int16_t x = 0, y = 0;    // top-left on the screen
    int16_t px = 0, py = 0;  // before the last move
    int16_t dx = 0, dy = 0;  // pixels per tick, never 0, at most S in size
    int16_t period = 0;      // ticks per picture, 0..4
    int16_t count = 0;       // ticks since the last picture change
    int16_t frame = 0;       // picture shown, 0..3
    int16_t pframe = 0;      // picture before the last change
    std::unique_ptr<FlagSprite> next;
};

// The generator: 0..32767, as the C library's rand() gives.
using Random = std::function<int()>;

class FlagList {
public:
    FlagList() = default;
    ~FlagList();
    FlagList(const FlagList&) = delete;
    FlagList& operator=(const FlagList&) = delete;

    FlagSprite* head() const { return head_.get(); }
    int size() const;
    // Appends a new sprite made by the creation rule; null (and the list
    // unchanged) when it could not be allocated.
    FlagSprite* create(int step, int maxX, int maxY, const Random& random);
    void clear();

private:
    std::unique_ptr<FlagSprite> head_;
    FlagSprite* tail_ = nullptr;
};

// One tick's update of a sprite: the picture swings 0, 1, 2, 3, 2, 1, 0 ...
// and the sprite moves, bouncing off the edges with a new random speed.
void updateSprite(FlagSprite& sprite, int step, int maxX, int maxY, const Random& random);
// The picture after the one shown, given the one before it.
int16_t nextFrame(int16_t frame, int16_t previous);

}  // namespace flagora
