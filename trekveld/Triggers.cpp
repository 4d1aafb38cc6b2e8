/*
 * Turns the trigger value of the hero's centre cell, together with the move that entered it, into
 * an effect. fireTrigger finds the cell and picks a case by type; switches and traps also test the
 * move and do nothing when it doesn't fit. Switches rewrite the shared levelMap before calling
 * applySwitch, while traps end by freezing the hero, some after drawing or snapping him to the
 * grid. Exit cells take any move and open the level-complete dialog.
 */
#include "trekveld/Triggers.h"

#include "trekveld/Camera.h"
#include "trekveld/GameShell.h"
#include "trekveld/LevelMap.h"
#include "trekveld/PlayLoop.h"
#include "trekveld/Switches.h"
#include "trekveld/WorldRenderer.h"

namespace trek {

namespace {

constexpr int PageColumns = 20;
constexpr int PageRows = 12;

struct Cell {
    int column;
    int row;
};

// Trap pictures change only the background page, never the tile layer.
void drawNear(const Cell& m, int t, int dx, int dy) {
    // From map cell to page cell: with 16-pixel cells, column 25, dx 1 and Ox 160 give 25 + 1 - 10
    // = 16. Cells off the page are skipped, so a picture at the edge is drawn in part.
    int pc = m.column + dx - camera.Ox / CellSize;
    int pr = m.row + dy - camera.Oy / CellSize;
    if (pc >= 0 && pc < PageColumns && pr >= 0 && pr < PageRows) renderer().drawCell(t, pc, pr);
}

// Leaves falling and jumping as they are, so the cases entered by a fall call stopMoving first.
void freeze(HeroState mishap) {
    hero.pending = HeroAction::none;
    hero.fallCheck = false;
    hero.controls = false;
    hero.state = mishap;
}

void stopMoving() {
    hero.falling = false;
    hero.jumping = false;
}

int16_t to16(int value) { return static_cast<int16_t>(value); }

bool isWalk(MoveKind how) { return how == ByWalkRight || how == ByWalkLeft; }

// Tile and trigger value move by one in opposite directions, so the opposite flip restores both:
// tile 40 and trigger 7 become 39 and 8 with -1, then 40 and 7 again with +1.
void flipSwitch(const Cell& m, size_t at, int tileDelta) {
    int t = levelMap.tile[at] + tileDelta;
    drawNear(m, t, 0, 0);
    levelMap.tile[at] = static_cast<uint8_t>(t);
    levelMap.trigger[at] = static_cast<uint8_t>(levelMap.trigger[at] - tileDelta);
    applySwitch(static_cast<int>(at));
}

void levelCompleted() {
    shell().beginDialog();
    LevelCompleteAnswer answer = shell().levelComplete();
    shell().endDialog();
    if (answer == LevelCompleteAnswer::startAgain)
        restartLevel();
    else if (answer == LevelCompleteAnswer::exitGame)
        play.exitFlag = true;
}

}  // namespace

void fireTrigger(int type, MoveKind how) {
    const Cell m{centreColumn(), centreRow()};
    if (!levelMap.contains(m.column, m.row)) return;
    const auto at = static_cast<size_t>(levelMap.index(m.column, m.row));
    const int own = levelMap.tile[at];
    switch (type) {
        case SwitchUp:
            if (how == ByFall) flipSwitch(m, at, -1);
            break;
        case SwitchDown:
            if (how == ByJump) flipSwitch(m, at, +1);
            break;
        case TrapFace:
            if (!isWalk(how)) break;
            applySwitch(static_cast<int>(at));
            hero.Sy = to16(((hero.Sy - 8) / 16) * 16 + camera.Fy % 16);
            // Nearest multiple of 16, less the camera's offset within a cell, to match the
            // scrolled grid: Sx 50 and Fx 37 give 48 - 5 = 43.
            hero.Sx = to16(((hero.Sx + 8) / 16) * 16 - camera.Fx % 16);
            freeze(MishapFace);
            break;
        case TrapEyes:
            if (!isWalk(how)) break;
            {
                int a = levelMap.tileAt(m.column - 2, m.row);
                // Tiles are counted from the one two columns left: if that is 60, tiles 52 to 56
                // go from the hero's cell rightwards.
                for (int i = 0; i < 5; ++i) drawNear(m, a - 8 + i, i, 0);
                drawNear(m, 97, 5, 0);
            }
            freeze(MishapEyes);
            break;
        case TrapFlames:
            if (own == 3) break;
            if (how == ByFall) {
                for (Cell d : {Cell{0, 0}, Cell{-1, 0}, Cell{-1, 1}, Cell{1, 0}, Cell{1, 1}})
                    drawNear(m, levelMap.tileAt(m.column + d.column, m.row + d.row) - 3, d.column, d.row);
                hero.Sy = to16((hero.Sy / 16) * 16 + 27);
                hero.Sx = to16(((hero.Sx + 8) / 16) * 16 - camera.Fx % 16);
                stopMoving();
                freeze(MishapFlames);
            } else if (how == ByWalkRight) {
                drawNear(m, 140, 0, -1);
                drawNear(m, 141, 1, -1);
                drawNear(m, 148, 0, 0);
                drawNear(m, 149, 1, 0);
                stopMoving();
                freeze(MishapEyes);
            }
            break;
        case TrapPit:
            if (how != ByFall) break;
            stopMoving();
            freeze(MishapEyes);
            break;
        case TrapSkeleton:
            if (how == ByWalkRight) {
                applySwitch(static_cast<int>(at));
                freeze(MishapSkeleton);
            } else if (how == ByWalkLeft) {
                int a = levelMap.tileAt(m.column - 2, m.row);
                drawNear(m, a + 2, -2, 0);
                drawNear(m, a + 3, -1, 0);
                drawNear(m, a + 4, 0, 0);
                freeze(MishapEyes);
            }
            break;
        case TrapSmallEyes:
            if (!isWalk(how)) break;
            applySwitch(static_cast<int>(at));
            hero.Sy = to16((hero.Sy / 16) * 16 + 27);
            // Same result as Fx % 16 subtracted: 48 + 32 - 37 = 43.
            hero.Sx = to16(((hero.Sx + 8) / 16) * 16 + (camera.Fx / 16) * 16 - camera.Fx);
            freeze(MishapSmallEyes);
            break;
        case ExitCell:
        case ExitCellAlt:
            levelCompleted();
            break;
        default:
            break;
    }
}

}  // namespace trek
