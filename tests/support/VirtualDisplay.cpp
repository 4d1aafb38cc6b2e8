/*
 * Runs an Xvfb server for a test and turns windows on it into pixels the test can compare. start()
 * launches the server and learns its display number from a pipe; the name built from it goes into
 * the environment of later programs. capture() has import write shot.ppm into the work folder,
 * overwritten each time, and readPpm() loads it. waitFor() repeats that until the caller's
 * predicate accepts the picture. start() must have succeeded first, since it sets both the folder
 * and the display name.
 */
#include "tests/support/VirtualDisplay.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

namespace realwindow {

uint32_t Picture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFF;
    // Rows lie one after another with three bytes a pixel: at width 10, the pixel (2, 1) starts at
    // byte 36.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return (uint32_t{rgb[i]} << 16) | (uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
}

bool Picture::sameRows(const Picture& o, int y1, int y2) const {
    // Both rows are inclusive, so y2 may be at most height - 1; `to` is then the end of the data.
    if (o.width != width || o.height != height || y1 < 0 || y2 >= height || y2 < y1) return false;
    const size_t from = static_cast<size_t>(y1) * static_cast<size_t>(width) * 3;
    const size_t to = static_cast<size_t>(y2 + 1) * static_cast<size_t>(width) * 3;
    return std::equal(rgb.begin() + static_cast<long>(from), rgb.begin() + static_cast<long>(to),
                      o.rgb.begin() + static_cast<long>(from));
}

bool readPpm(const std::string& path, Picture& out) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> out.width >> out.height >> maxval;
    // The size is bounded before it is used to allocate the pixel buffer.
    if (!in || magic != "P6" || maxval != 255 || out.width <= 0 || out.height <= 0 || out.width > 8192 ||
        out.height > 8192)
        return false;
    // One whitespace byte ends the header. Skipping more would swallow pixels whose values happen
    // to be whitespace codes.
    in.get();
    out.rgb.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 3);
    in.read(reinterpret_cast<char*>(out.rgb.data()), static_cast<std::streamsize>(out.rgb.size()));
    return static_cast<size_t>(in.gcount()) == out.rgb.size();
}

bool VirtualDisplay::start(const std::string& workDir, const std::string& screen,
                           const std::vector<std::string>& options) {
    workDir_ = workDir;
    // Xvfb picks a free display itself and tells us which on a pipe.
    int fds[2];
    if (::pipe(fds) != 0) return false;
    std::vector<std::string> argv{"Xvfb",  "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                                  "-nolisten", "tcp", "-noreset"};
    argv.insert(argv.end(), options.begin(), options.end());
    const bool started = server_.start(argv, {}, workDir_ + "/xvfb.log", "", fds[1]);
    ::close(fds[1]);
    std::string number;
    // Our copy of the write end is closed by now, so a server that dies early shows as end of file
    // instead of a full wait. The 5 s limit is for each byte.
    pollfd p{fds[0], POLLIN, 0};
    while (started && ::poll(&p, 1, 5000) > 0) {
        char c = 0;
        if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    ::close(fds[0]);
    if (number.empty()) return false;
    display_ = ":" + number;
    return true;
}

bool VirtualDisplay::capture(const std::string& window, Picture& picture) {
    const std::string path = workDir_ + "/shot.ppm";
    // The depth of 8 gives the maxval of 255 that readPpm() insists on.
    if (runProgram({"import", "-window", window, "-depth", "8", "ppm:" + path}, env(), 5000) != 0) return false;
    return readPpm(path, picture);
}

bool VirtualDisplay::waitFor(const std::string& window, Picture& picture, const std::function<bool(const Picture&)>& ok,
                             int timeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The deadline is looked at between captures only, so one begun just before it still counts.
    while (std::chrono::steady_clock::now() < until) {
        if (capture(window, picture) && ok(picture)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

}  // namespace realwindow
