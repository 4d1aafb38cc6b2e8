#pragma once
// A virtual X server of a chosen size for the real-window tests, and
// screen captures of its windows through ImageMagick's import.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace realwindow {

// A screen capture of one window, as 8-bit RGB.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    // 0xRRGGBB, or 0xFFFFFFFF outside the picture.
    uint32_t at(int x, int y) const;
    // Whether the rows y1..y2 are the same in both pictures.
    bool sameRows(const Picture& o, int y1, int y2) const;
};

// Reads a binary PPM (P6, maxval 255) as ImageMagick writes it.
bool readPpm(const std::string& path, Picture& out);

class VirtualDisplay {
public:
    // Starts Xvfb with one screen of `screen` ("1600x1200x24") and the
    // server options `options` ({"-extension", "RENDER"}); its log and the
    // captures go to `workDir`.
    bool start(const std::string& workDir, const std::string& screen, const std::vector<std::string>& options = {});
    void stop() { server_.kill(); }
    // ":N"
    const std::string& name() const { return display_; }
    // The environment for a program on this display only: X, never Wayland
    // or a video driver chosen by the caller's environment.
    std::vector<std::string> env() const { return {"DISPLAY=" + display_, "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}; }
    // `window` is an X window id or "root".
    bool capture(const std::string& window, Picture& picture);
    // Captures until `ok` holds (programs draw in their own time), at most
    // `timeoutMs`.
    bool waitFor(const std::string& window, Picture& picture, const std::function<bool(const Picture&)>& ok,
                 int timeoutMs = 5000);

private:
    ChildProcess server_;
    std::string workDir_;
    std::string display_;
};

}  // namespace realwindow
