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

// One axis of the view: the hero's place in the window, the window's place
// in the page, and the page's place in the world.
struct Axis {
    int16_t& inWindow;
    int16_t& window;
    int16_t& page;
    int maxWindow;
    int pageSpan;
    int worldEnd;
};

// Towards the map's right or bottom end. Near the start the hero moves in a
// still window; at the end the page stops and the window, then the hero.
void advance(Axis a, bool heroBeforeMargin, ScrollDirection scroll, int windowAfterScroll) {
    if (heroBeforeMargin || (a.window == a.maxWindow && a.page + a.pageSpan >= a.worldEnd)) {
        add(a.inWindow, Step);
        return;
    }
    if (a.window >= a.maxWindow) return;
    add(a.window, Step);
    if (a.window == a.maxWindow && a.page + a.pageSpan < a.worldEnd) {
        add(a.page, CellSize);
        renderer().scrollBackground(scroll);
        a.window = static_cast<int16_t>(windowAfterScroll);
    }
}

// Towards the map's left or top edge.
void retreat(Axis a, bool heroPastLimit, ScrollDirection scroll) {
    if (heroPastLimit || (a.window == 0 && a.page <= 0)) {
        add(a.inWindow, -Step);
        return;
    }
    if (a.window <= 0) return;
    add(a.window, -Step);
    if (a.window == 0 && a.page > 0) {
        add(a.page, -CellSize);
        renderer().scrollBackground(scroll);
        a.window = 16;
    }
}

Axis horizontal() { return {hero.Sx, camera.Fx, camera.Ox, MaxFx, PageWidth, levelMap.W * CellSize - 1}; }
Axis vertical() { return {hero.Sy, camera.Fy, camera.Oy, MaxFy, PageHeight, levelMap.H * CellSize - 1}; }

}  // namespace

void cameraRight() { advance(horizontal(), hero.X + 8 <= MarginX, ScrollDirection::left, 16); }

void cameraLeft() { retreat(horizontal(), hero.X + 8 >= levelMap.limitX, ScrollDirection::right); }

void cameraDown() { advance(vertical(), hero.Y - 7 <= MarginY, ScrollDirection::up, 48); }

void cameraUp() { retreat(vertical(), hero.Y - 8 >= levelMap.limitY, ScrollDirection::down); }

}  // namespace trek
