#pragma once
// The saver's animation state and its tick: every flag drawn flicker-free
// through one off-screen square, then every flag moved.

#include <memory>

#include "flagora/FlagSprite.h"
#include "platform/win/Gdi.h"

namespace flagora {

struct Animation {
    FlagList flags;
    int step = 11;  // S, the largest step in pixels per tick
    unsigned periodMs = 80;
    int maxX = 0;  // client width - 64
    int maxY = 0;
    std::unique_ptr<win::Bitmap> image;      // "IMAGE"
    std::unique_ptr<win::Bitmap> offscreen;  // (S + 64) squared
    Random random;
};

// The saver's one animation, program-wide as the module kept it.
Animation& animation();

// Sizes the area and the off-screen square, and makes `count` flags.
void startAnimation(Animation& a, int clientWidth, int clientHeight, int count);
// The area changed size: every flag keeps its place relative to the area
// (its old place too; the screen is cleared), so none is cut by an edge.
void resizeAnimation(Animation& a, int clientWidth, int clientHeight);
// Draws sprite `p` (flicker-free: its square composed off screen and copied
// once) onto `screen`, with `image` holding the pictures.
void drawSprite(Animation& a, const FlagSprite& p, win::DeviceContext& screen, const win::DeviceContext& image);
// Draws every sprite, then updates every sprite.
void tick(Animation& a, win::DeviceContext& screen, const win::DeviceContext& image);

}  // namespace flagora
