#pragma once
// The view: a 288 x 128 window that slides in 4-pixel steps over the
// 320 x 192 background page, which itself moves over the map by whole
// cells. X = Ox + Fx + Sx and Y = Oy + Fy + Sy hold after every move.

#include <cstdint>

namespace trek {

constexpr int MarginX = 144;
constexpr int MarginY = 64;
constexpr int MaxFx = 32;
constexpr int MaxFy = 64;

struct Camera {
    int16_t Ox = 0;  // world pixel of the page's top-left; multiples of 16
    int16_t Oy = 0;
    int16_t Fx = 0;  // window inside the page: 0..32 and 0..64, multiples of 4
    int16_t Fy = 0;
};

extern Camera camera;

// Each follows a 4-pixel hero move in that direction.
void cameraRight();
void cameraLeft();
void cameraDown();
void cameraUp();

}  // namespace trek
