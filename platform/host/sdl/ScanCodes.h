#pragma once
// The physical keys as the PC keyboard reported them. SDL numbers keys by
// their USB usage; the platform expects the AT keyboard's set-1 make codes
// with the 0xE0 prefix folded into a flag.

#include <SDL2/SDL_keyboard.h>

#include <cstdint>

namespace host::sdl {

struct PcKey {
    uint8_t scan = 0;       // 0: the key has no place on a 101/102-key keyboard
    bool extended = false;  // sent with the 0xE0 prefix
};

PcKey pcKeyFor(SDL_Scancode code);

// The key a program is told of. A key that prints a letter under the user's
// layout (`sym`, SDL's key symbol) is reported as the key that carries that
// letter on a US keyboard, so that hot letters and Alt+letter answer to the
// letter on the cap (the German Y, the Dvorak X); every other key, and every
// key when `byPosition`, is reported by its place, which the movement and
// game keys need.
PcKey pcKeyForLayout(SDL_Scancode code, SDL_Keycode sym, bool byPosition);

// SDL's modifier state as host modifier bits (Host.h).
uint16_t hostModsFor(uint16_t sdlMods);

}  // namespace host::sdl
