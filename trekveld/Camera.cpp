#include "trekveld/Camera.h"

#include "trekveld/Hero.h"
#include "trekveld/LevelMap.h"
#include "trekveld/WorldRenderer.h"

namespace trek {

Camera camera;

namespace {

constexpr int PageWidth = 320;
constexpr int PageHeight = 192;
constexpr int Step = 4;

void add(int16_t& value, int delta) { value = static_cast<int16_t>(value + delta); }

int worldRight() { return levelMap.W * CellSize - 1; }
int worldBottom() { return levelMap.H * CellSize - 1; }

}  // namespace

void cameraRight() {
    if (hero.X + 8 <= MarginX || (camera.Fx == MaxFx && camera.Ox + PageWidth >= worldRight())) {
        add(hero.Sx, Step);
        return;
    }
    if (camera.Fx >= MaxFx)
        return;
    add(camera.Fx, Step);
    if (camera.Fx == MaxFx && camera.Ox + PageWidth < worldRight()) {
        add(camera.Ox, CellSize);
        renderer().scrollBackground(ScrollDirection::left);
        camera.Fx = 16;
    }
}

void cameraLeft() {
    if (hero.X + 8 >= levelMap.limitX || (camera.Fx == 0 && camera.Ox <= 0)) {
        add(hero.Sx, -Step);
        return;
    }
    if (camera.Fx <= 0)
        return;
    add(camera.Fx, -Step);
    if (camera.Fx == 0 && camera.Ox > 0) {
        add(camera.Ox, -CellSize);
        renderer().scrollBackground(ScrollDirection::right);
        camera.Fx = 16;
    }
}

void cameraDown() {
    if (hero.Y - 7 <= MarginY || (camera.Fy == MaxFy && camera.Oy + PageHeight >= worldBottom())) {
        add(hero.Sy, Step);
        return;
    }
    if (camera.Fy >= MaxFy)
        return;
    add(camera.Fy, Step);
    if (camera.Fy == MaxFy && camera.Oy + PageHeight < worldBottom()) {
        add(camera.Oy, CellSize);
        renderer().scrollBackground(ScrollDirection::up);
        camera.Fy = 48;
    }
}

void cameraUp() {
    if (hero.Y - 8 >= levelMap.limitY || (camera.Fy == 0 && camera.Oy <= 0)) {
        add(hero.Sy, -Step);
        return;
    }
    if (camera.Fy <= 0)
        return;
    add(camera.Fy, -Step);
    if (camera.Fy == 0 && camera.Oy > 0) {
        add(camera.Oy, -CellSize);
        renderer().scrollBackground(ScrollDirection::down);
        camera.Fy = 16;
    }
}

}  // namespace trek
