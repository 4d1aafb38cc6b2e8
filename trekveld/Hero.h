#pragma once
// The hero and his movement: the support, rising and walking tests over
// the `kind` layer and the four-pixel steps. Positions are 16-bit signed
// world pixels, y downwards, all divisions truncating.

#include <cstdint>

namespace trek {

enum HeroState : uint16_t {
    Stand = 0,
    Jump = 1,
    Fall = 2,
    Walk = 3,
    // Entered only through a trap, left only by a restart.
    MishapEyes = 4,
    MishapSmallEyes = 5,
    MishapSkeleton = 6,
    MishapFlames = 7,
    MishapFace = 8,
};

// How the hero entered his centre cell.
enum MoveKind : int {
    ByJump = 0,
    ByWalkRight = 1,
    ByFall = 2,
    ByWalkLeft = 3,
};

enum class HeroAction { none, walkLeft, walkRight, fall, jump };

constexpr uint16_t FacingRight = 0;
constexpr uint16_t FacingLeft = 1;
constexpr int StepPixels = 4;
constexpr int16_t StartX = 0;
constexpr int16_t StartY = 31;  // feet on the bottom of row 1

struct Hero {
    int16_t X = StartX;   // leftmost pixel column
    int16_t Y = StartY;   // bottom pixel row; he covers Y - 15 .. Y
    int16_t Sx = StartX;  // (X, Y) relative to the view window
    int16_t Sy = StartY;
    uint16_t facing = FacingRight;
    HeroState state = Stand;
    uint16_t frame = 0;
    bool jumping = false;
    bool falling = false;
    uint16_t jumpCounter = 0;
    bool fallCheck = true;
    bool controls = true;
    HeroAction pending = HeroAction::none;
    // Animation clock over the 18.2 Hz ticks: while standing it measures
    // how long he has stood, in flames it paces the images.
    bool clockStarted = false;
    uint32_t clockStart = 0;
    int32_t clockTicks = 0;
};

extern Hero hero;

// The map cell under the hero's middle, which triggers refer to.
int centreColumn();
int centreRow();

bool canRise();
bool canWalkRight();
bool canWalkLeft();
// True when nothing supports the hero.
bool mayFall();

void walkRight();
void walkLeft();
void fallStep();
void jumpStep();

}  // namespace trek
