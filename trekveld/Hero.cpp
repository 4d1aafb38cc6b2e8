/*
 * Moves the hero in four-pixel steps over the map's kind layer and tests whether he is supported,
 * can rise or can walk on. Both walking directions share one routine, which shifts him, corrects
 * his height on ramps and reports the cell under his middle to the triggers; a fall step and a
 * rising jump step end in the same report. Walking and falling steps check nothing themselves, so
 * those tests belong before them, while jumpStep asks canRise itself.
 */
#include "trekveld/Hero.h"

#include "trekveld/Camera.h"
#include "trekveld/Commands.h"
#include "trekveld/GameShell.h"
#include "trekveld/LevelMap.h"
#include "trekveld/Triggers.h"

namespace trek {

Hero hero;

namespace {

// The jump ends when the counter exceeds this: counted from zero, that is the tenth step, 40
// pixels up.
constexpr int JumpSteps = 9;

int K(int column, int row) { return levelMap.kindAt(column, row); }

// Row below the feet, as the support and ramp tests see it.
int footRow() { return (hero.Y + 4) / CellSize; }

// Surface heights of a ramp in row r under the hero's middle column.
int rightRampSurface(int r) { return r * CellSize + 11 - ((hero.X + 8) % CellSize); }
// In row 2, X = 0 gives 32 + 7 - 4 = 35, while X = 12 gives 31, the last pixel row of the cell
// above.
int leftRampSurface(int r) { return r * CellSize + ((hero.X + 7) % CellSize) - 4; }

bool onCellBottom() { return hero.Y % CellSize == CellSize - 1; }

void moveBy(int dx, int dy) {
    hero.X = static_cast<int16_t>(hero.X + dx);
    hero.Y = static_cast<int16_t>(hero.Y + dy);
}

void fireCentreTrigger(MoveKind how) {
    int type = levelMap.triggerAt(centreColumn(), centreRow());
    if (type != NoTrigger) fireTrigger(type, how);
}

void fallOrStand() {
    if (mayFall()) {
        hero.state = Fall;
        hero.falling = true;
    } else {
        hero.state = Stand;
    }
}

// Walking one way differs from the other only in which ramp leads down,
// which leads up, and under which middle column each is looked for.
struct WalkSide {
    int dx;
    int downColumnOffset;
    CellKind downRamp;
    int (*downSurface)(int row);
    int upColumnOffset;
    CellKind upRamp;
    uint16_t facing;
    void (*followCamera)();
    MoveKind how;
};

void walk(const WalkSide& side) {
    moveBy(side.dx, 0);
    int r = footRow();
    // Tested after the sideways move, so the ramp's height is taken at the new column; feet
    // already on the surface stay put.
    if (K((hero.X + side.downColumnOffset) / CellSize, r) == side.downRamp && hero.Y != side.downSurface(r)) {
        moveBy(0, StepPixels);
        cameraDown();
    }
    if (K((hero.X + side.upColumnOffset) / CellSize, hero.Y / CellSize) == side.upRamp) {
        moveBy(0, -StepPixels);
        cameraUp();
    }
    hero.facing = side.facing;
    if (hero.frame > 5) hero.frame = 0;
    side.followCamera();
    fireCentreTrigger(side.how);
}

}  // namespace

int centreColumn() { return (hero.X + 8) / CellSize; }
int centreRow() { return (hero.Y - 8) / CellSize; }

bool canRise() {
    // Y - 19 is where his top row, Y - 15, lands after one step up.
    int row = (hero.Y - 19) / CellSize;
    return K(hero.X / CellSize, row) <= Ledge && K((hero.X + 15) / CellSize, row) <= Ledge;
}

bool canWalkRight() {
    // X + 19 is his right edge after the step. The comparisons below rely on the numeric order of
    // CellKind: Empty, Ledge and RampRight pass.
    int column = (hero.X + 19) / CellSize;
    if (K(column, (hero.Y - 15) / CellSize) <= RampRight && K(column, hero.Y / CellSize) <= RampRight) return true;
    // While his middle is on the ramp he climbs, so the cells ahead at foot level do not block
    // him.
    return K((hero.X + 8) / CellSize, hero.Y / CellSize) == RampRight;
}

bool canWalkLeft() {
    int column = (hero.X - 4) / CellSize;
    if (K(column, (hero.Y - 15) / CellSize) <= RampLeft && K(column, hero.Y / CellSize) <= RampLeft) return true;
    return K((hero.X + 7) / CellSize, hero.Y / CellSize) == RampLeft;
}

bool mayFall() {
    const int x = hero.X;
    const int y = hero.Y;
    const int r = footRow();
    const int row = y / CellSize;
    const int left = x / CellSize;
    const int right = (x + 15) / CellSize;
    const int midLeft = (x + 7) / CellSize;
    const int midRight = (x + 8) / CellSize;

    // Ramps are judged before flat cells, because their support lies at a height that changes with
    // X and not at a cell's bottom.
    if (K(midRight, r) == RampRight && y != rightRampSurface(r)) return true;
    if (K(midLeft, r) == RampLeft && y != leftRampSurface(r)) return true;
    if (K(midRight, row) == RampRight) return y != rightRampSurface(row);
    if (K(midLeft, row) == RampLeft) return y != leftRampSurface(row);
    // A ramp he overhangs by half gives no hold while his middle is over air.
    for (int ramp : {int{RampRight}, int{RampLeft}}) {
        if ((K(left, r) == ramp || K(right, r) == ramp) && onCellBottom() &&
            (K(midLeft, r) == Empty || K(midRight, r) == Empty))
            return true;
    }
    // Flat support counts only with the feet on a cell's last pixel row: Y = 31 can stand on row
    // 2, Y = 27 falls on.
    if (K(left, r) != Empty || K(right, r) != Empty) return !onCellBottom();
    return true;
}

void walkRight() {
    walk({StepPixels, 7, RampLeft, leftRampSurface, 8, RampRight, FacingRight, cameraRight, ByWalkRight});
}

void walkLeft() {
    walk({-StepPixels, 8, RampRight, rightRampSurface, 7, RampLeft, FacingLeft, cameraLeft, ByWalkLeft});
}

void fallStep() {
    moveBy(0, StepPixels);
    cameraDown();
    fireCentreTrigger(ByFall);
}

void jumpStep() {
    // The height test keeps him on the map: from Y = 19 his top row ends at pixel 0.
    if (hero.Y > CellSize && canRise()) {
        moveBy(0, -StepPixels);
        hero.jumpCounter = static_cast<uint16_t>(hero.jumpCounter + 1);
        if (hero.jumpCounter > JumpSteps) {
            hero.jumping = false;
            hero.jumpCounter = 0;
            fallOrStand();
        }
        cameraUp();
        fireCentreTrigger(ByJump);
        return;
    }
    hero.jumping = false;
    if (mayFall()) {
        hero.state = Fall;
    } else if (shell().isKeyHeld(kbLeft)) {
        hero.state = Walk;
        hero.facing = FacingLeft;
    } else if (shell().isKeyHeld(kbRight)) {
        hero.state = Walk;
        hero.facing = FacingRight;
    } else {
        hero.state = Stand;
    }
}

}  // namespace trek
