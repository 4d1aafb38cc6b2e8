/*
 * Writes a pair of PNGs, the page canvas and the window read back through a callback, under one
 * shared base name. takeScreenshot finds the folder from the environment, builds the name from
 * title and local time, and looks for a free one before it writes. Nothing is kept between calls,
 * so a changed environment shows in the next picture.
 */
#include "platform/host/sdl/SdlScreenshot.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/host/PngWriter.h"

namespace host::sdl {

namespace {

std::string envValue(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? v : "";
}

// stat follows links, so a link to a folder counts. The empty path, userDirsPictures' answer for
// no usable entry, is refused here.
bool isFolder(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The value of XDG_PICTURES_DIR in user-dirs.dirs, read as xdg-user-dir
// reads it: a quoted path, "$HOME" expanded at its start.
std::string userDirsPictures(const std::string& home) {
    const std::string config = envValue("XDG_CONFIG_HOME");
    const std::string file = (!config.empty() ? config : home + "/.config") + "/user-dirs.dirs";
    std::ifstream in(file);
    std::string line;
    // The key takes in the opening quote and must stand at the line's start, so a line commented
    // out with # does not match.
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) continue;
        const size_t end = line.find('"', key.size());
        if (end == std::string::npos) return {};
        std::string value = line.substr(key.size(), end - key.size());
        // 5 is the length of "$HOME": with home "/home/u", "$HOME/Pictures" becomes
        // "/home/u/Pictures".
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        return value.empty() || value[0] != '/' ? std::string() : value;
    }
    return {};
}

}  // namespace

std::string screenshotFolder() {
    const std::string env = envValue("XDG_PICTURES_DIR");
    // Taken as it stands, without the folder check the two choices below must pass.
    if (!env.empty()) return env;
    const std::string home = envValue("HOME");
    if (!home.empty()) {
        const std::string pictures = userDirsPictures(home);
        if (isFolder(pictures)) return pictures;
        if (isFolder(home)) return home;
    }
    return ".";
}

// Counts up until `taken` says no: base, base-2, base-3. There is no upper limit, so `taken` must
// say no at some point.
std::string unusedBase(const std::string& base, const std::function<bool(const std::string&)>& taken) {
    for (int n = 1;; ++n) {
        const std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        if (!taken(candidate)) return candidate;
    }
}

std::string screenshotBase(const std::string& folder, const std::string& title, std::time_t when) {
    std::string name;
    for (char c : title) {
        // isalnum is undefined for negative values, which a plain char can hold for bytes above
        // 127.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '_') name += c;
    }
    if (name.empty()) name = "screen";
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = folder;
    // An empty folder gets no slash, which would turn a relative name into one in the root.
    if (!base.empty() && base.back() != '/') base += '/';
    return base + name + "-" + stamp;
}

void takeScreenshot(const std::string& name, const PageCanvas& canvas, const WindowReader& readWindow) {
    if (canvas.width() <= 0) return;
    const std::string base =
        unusedBase(screenshotBase(screenshotFolder(), name, std::time(nullptr)), [](const std::string& b) {
            // Either file makes the base taken, so both pictures of a pair carry the same number.
            return ::access((b + "-page.png").c_str(), F_OK) == 0 || ::access((b + "-window.png").c_str(), F_OK) == 0;
        });
    const std::string pagePath = base + "-page.png";
    const std::string windowPath = base + "-window.png";

    const bool pageOk =
        writeIndexedPng(pagePath, canvas.width(), canvas.height(), canvas.indices(), canvas.palette().data());
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    // The window is tried even when the page failed, and its file is written only after a
    // successful read.
    const bool windowOk = readWindow(rgb, w, h) && writeRgbPng(windowPath, w, h, rgb.data());
    if (pageOk) std::fprintf(stderr, "Screenshot of the page: %s\n", pagePath.c_str());
    if (windowOk) std::fprintf(stderr, "Screenshot of the window: %s\n", windowPath.c_str());
    if (!pageOk || !windowOk) std::fprintf(stderr, "Screenshot could not be written to %s\n", base.c_str());
}

}  // namespace host::sdl
