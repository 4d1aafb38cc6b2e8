// The screenshot key: the page as the program drew it (indexed, with the
// program's palette) and the window as the user saw it (scaled, with the
// pointer and the bars).

#include <SDL2/SDL.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/host/PngWriter.h"
#include "platform/host/sdl/SdlScreenshot.h"
#include "platform/host/sdl/SdlHost.h"

namespace host {

namespace sdl {

std::string screenshotFolder() {
    const char* dir = std::getenv("XDG_PICTURES_DIR");
    if (dir != nullptr && dir[0] != '\0') return dir;
    return ".";
}

std::string screenshotBase(const std::string& folder, const std::string& title, std::time_t when) {
    std::string name;
    for (char c : title) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '_') name += c;
    }
    if (name.empty()) name = "screen";
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = folder;
    if (!base.empty() && base.back() != '/') base += '/';
    return base + name + "-" + stamp;
}

}  // namespace sdl

void SdlHost::takeScreenshot() {
    if (renderer_ == nullptr || canvas_.width() <= 0) return;
    const std::string base = sdl::screenshotBase(sdl::screenshotFolder(), title_, std::time(nullptr));
    const std::string pagePath = base + "-page.png";
    const std::string windowPath = base + "-window.png";

    const bool pageOk = writeIndexedPng(pagePath, canvas_.width(), canvas_.height(), canvas_.indices().data(),
                                        canvas_.palette().data());

    // Read the back buffer before it is shown: after a present its content
    // is undefined with some renderers.
    if (!drawFrame()) return;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    bool windowOk = false;
    if (outW > 0 && outH > 0) {
        std::vector<uint8_t> rgb(static_cast<size_t>(outW) * static_cast<size_t>(outH) * 3);
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), outW * 3) == 0)
            windowOk = writeRgbPng(windowPath, outW, outH, rgb.data());
    }
    SDL_RenderPresent(renderer_);
    if (pageOk) std::fprintf(stderr, "Screenshot of the page: %s\n", pagePath.c_str());
    if (windowOk) std::fprintf(stderr, "Screenshot of the window: %s\n", windowPath.c_str());
    if (!pageOk || !windowOk) std::fprintf(stderr, "Screenshot could not be written to %s\n", base.c_str());
}

}  // namespace host
