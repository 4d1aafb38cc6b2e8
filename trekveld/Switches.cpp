/*
 * Finds the two rectangles that belong to each switch id and exchanges their cells on demand.
 * computeRegions reads the trigger and link layers into levelMap.regions, so it has to run after
 * those layers are filled and before applySwitch is used. applySwitch swaps the tile and kind
 * layers and redraws through the renderer what lies on the background page.
 */
#include "trekveld/Switches.h"

#include <cstdlib>
#include <utility>

#include "trekveld/Camera.h"
#include "trekveld/LevelMap.h"
#include "trekveld/WorldRenderer.h"

namespace trek {

namespace {

constexpr int PageColumns = 20;
constexpr int PageRows = 12;

bool insideRect(int c, int r, const SwitchRegion& region) {
    return c >= region.x0 && c < region.x0 + region.w && r >= region.y0 && r < region.y0 + region.h;
}

// Scans row by row, so the first marked cell is the top left corner of the first rectangle. Width
// and height are measured along its top row and left column, so the second rectangle must not
// adjoin it there, or the run would take in both. The next marked cell outside the first is the
// second one's top left corner; its size is not measured.
SwitchRegion findRegion(int id) {
    const LevelMap& map = levelMap;
    const int mark = id + RegionMarkBase;
    SwitchRegion region;
    bool started = false;
    for (int r = 0; r < map.H; ++r) {
        for (int c = 0; c < map.W; ++c) {
            if (map.link[static_cast<size_t>(map.index(c, r))] != mark) continue;
            if (!started) {
                started = true;
                region.x0 = region.x1 = static_cast<int16_t>(c);
                region.y0 = region.y1 = static_cast<int16_t>(r);
                int w = 0;
                while (c + w < map.W && map.link[static_cast<size_t>(map.index(c + w, r))] == mark) ++w;
                int h = 0;
                while (r + h < map.H && map.link[static_cast<size_t>(map.index(c, r + h))] == mark) ++h;
                region.w = static_cast<int16_t>(w);
                region.h = static_cast<int16_t>(h);
            } else if (!insideRect(c, r, region)) {
                region.x1 = static_cast<int16_t>(c);
                region.y1 = static_cast<int16_t>(r);
                return region;
            }
        }
    }
    // With a single rectangle the second corner still equals the first, so the exchange swaps each
    // cell with itself and changes nothing.
    return region;
}

}  // namespace

void computeRegions() {
    LevelMap& map = levelMap;
    map.regions = {};
    // Several trigger cells may share an id; its region comes out the same
    // each time, so each id is scanned once.
    bool done[MaxSwitchId + 1] = {};
    const size_t cells = map.link.size();
    for (size_t i = 0; i < cells && i < map.trigger.size(); ++i) {
        int type = map.trigger[i];
        int id = map.link[i];
        // The range test on id stands before done[id], which it keeps inside the array.
        if (type == NoTrigger || type == Excluded || id < 1 || id > MaxSwitchId || done[id]) continue;
        done[id] = true;
        map.regions[static_cast<size_t>(id)] = findRegion(id);
    }
}

void applySwitch(int cell) {
    LevelMap& map = levelMap;
    if (cell < 0 || static_cast<size_t>(cell) >= map.link.size()) return;
    int id = map.link[static_cast<size_t>(cell)];
    if (id < 1 || id > MaxSwitchId) return;
    const SwitchRegion& region = map.regions[static_cast<size_t>(id)];
    // Measured from the first rectangle's top left corner alone; the page bounds further down then
    // decide cell by cell.
    const bool nearView = std::abs((camera.Ox + 160) / CellSize - region.x0) < 11 &&
                          std::abs((camera.Oy + 96) / CellSize - region.y0) < 7;
    const int count = region.w * region.h;
    // b counts the cells row by row: with a width of 3, b = 4 is column 1 of row 1. A width of 0
    // makes the count 0, so the division by it is not reached.
    for (int b = 0; b < count; ++b) {
        int ac = region.x0 + b % region.w;
        int ar = region.y0 + b / region.w;
        int cc = region.x1 + b % region.w;
        int cr = region.y1 + b / region.w;
        // A pair with either cell off the map is left out whole, so no tile is lost or doubled.
        if (!map.contains(ac, ar) || !map.contains(cc, cr)) continue;
        auto a = static_cast<size_t>(map.index(ac, ar));
        auto c = static_cast<size_t>(map.index(cc, cr));
        // The link layer stays as it is, so the same cell names the same region again and a second
        // call swaps everything back.
        std::swap(map.tile[a], map.tile[c]);
        std::swap(map.kind[a], map.kind[c]);
        // Only the first rectangle is redrawn; levels keep the second out of sight.
        int pc = ac - camera.Ox / CellSize;
        int pr = ar - camera.Oy / CellSize;
        if (nearView && pc >= 0 && pc < PageColumns && pr >= 0 && pr < PageRows)
            renderer().drawCell(map.tile[a], pc, pr);
    }
}

}  // namespace trek
