/*
 * Decodes a PNG held in memory with libpng's simplified interface and hands the pixels to SDL as
 * the window's icon. Any failure on the way leaves the window as it was.
 */
#include "platform/host/sdl/WindowIcon.h"

#include <SDL2/SDL.h>
#include <png.h>

namespace host::sdl {

bool decodePng(const uint8_t* png, size_t size, std::vector<uint8_t>& rgba, int& width, int& height) {
    if (png == nullptr || size == 0) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, png, size) == 0) return false;
    // Checked from the header before the buffer is allocated, which keeps it to 1024 * 1024 * 4
    // bytes, 4 MiB.
    if (image.width == 0 || image.height == 0 || image.width > 1024 || image.height > 1024) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

void setWindowIcon(SDL_Window* window, const uint8_t* png, size_t size) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (window == nullptr || !decodePng(png, size, rgba, w, h)) return;
    // The surface borrows rgba's memory, so the vector must outlive it. A 64 pixel wide icon has
    // rows of 256 bytes.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace host::sdl
