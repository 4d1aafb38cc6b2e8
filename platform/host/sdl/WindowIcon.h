#pragma once
// The window's icon, from a PNG the program carries (its own art, the same
// picture the desktop's menu shows).

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Window;

namespace host::sdl {

// The program's own icon (64x64 PNG), embedded by the build into each program.
extern const uint8_t programIconPng[];
extern const size_t programIconPngSize;

// The PNG's pixels as RGBA, 4 bytes each, top row first; false for bytes
// that are not a PNG of sensible size (at most 1024 on a side).
bool decodePng(const uint8_t* png, size_t size, std::vector<uint8_t>& rgba, int& width, int& height);

// Sets it on the window; nothing happens for a missing or broken picture.
void setWindowIcon(SDL_Window* window, const uint8_t* png, size_t size);

}  // namespace host::sdl
