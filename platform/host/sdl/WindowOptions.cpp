/*
 * Sorts the window's options out of a program's arguments, and keeps the window's size and
 * full-screen state between runs in a small key=value file. The path from windowMemoryPath goes to
 * both the loading and the saving; an empty one loads as nothing remembered and is refused for
 * saving. Loading reports no errors and falls back to defaults, while saving returns false.
 */
#include "platform/host/sdl/WindowOptions.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace host {

namespace {

// The number must fill the whole text: "", "4x", "+4" and " 4" all fail, as does one too large for
// an int. `scale` is written only on success.
bool parseScale(const std::string& text, int& scale) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 1 || value > maxScale) return false;
    scale = value;
    return true;
}

// The largest window we ever take back from the file; more is garbage.
constexpr int maxRememberedSide = 16384;

// Makes the folders above the last slash, not the last part itself: "/a/b/window.ini" makes "/a",
// then "/a/b". The search starts at 1 because the root's slash would give mkdir an empty path. A
// folder already there is no failure.
bool makeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        if (::mkdir(path.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

}  // namespace

// Options are applied from left to right, so of "--window --fullscreen" the last wins. Those
// before or after a malformed one still take effect.
bool takeWindowOptions(std::vector<std::string>& args, WindowOptions& options, std::string& error) {
    std::vector<std::string> rest;
    bool ok = true;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--fullscreen") {
            options.fullscreen = 1;
        } else if (a == "--window" || a == "--windowed") {
            options.fullscreen = 0;
        } else if (a == "--keys-by-position") {
            options.keysByPosition = true;
        } else if (a == "--fill") {
            options.fill = true;
        } else if (a == "--scale" || a.rfind("--scale=", 0) == 0) {
            std::string value;
            if (a == "--scale") {
                // The next argument is consumed whatever it is: "--scale --fill" fails on "--fill"
                // and does not set fill. With none left the value stays empty, which parseScale
                // refuses.
                if (i + 1 < args.size()) value = args[++i];
            } else {
                value = a.substr(8);
            }
            if (!parseScale(value, options.scale)) {
                // Only the first error is kept, but the scan goes on so that the later options are
                // still taken out of `args`.
                if (ok)
                    error = "--scale needs a whole number from 1 to " + std::to_string(maxScale) + ", not \"" + value +
                            "\"";
                ok = false;
            }
        } else {
            rest.push_back(a);
        }
    }
    args = std::move(rest);
    return ok;
}

std::string windowOptionsHelp() {
    return "Window options (before or among the switches):\n"
           "  --fullscreen         start full screen\n"
           "  --window             start in a window\n"
           "                       (without either, as the window was left last time)\n"
           "  --scale=N            open the window at N times the picture (1 to " +
           std::to_string(maxScale) +
           ")\n"
           "  --fill               full screen fills the screen's height: the picture is\n"
           "                       scaled by whole steps, then smoothly the rest of the way\n"
           "  --keys-by-position   letters act by their place on the keyboard, as on a US one,\n"
           "                       instead of by the letter the layout prints on them\n"
           "In the window: Alt+Enter toggles full screen; Print Screen or F12 saves screenshots\n"
           "to the Pictures folder.\n" +
           recordOptionsHelp();
}

std::string windowMemoryPath(const std::string& program) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    // A relative or empty XDG_CONFIG_HOME counts as unset, so the file's place does not depend on
    // the working directory.
    if (config != nullptr && config[0] == '/') {
        folder = config;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] == '\0') return {};
        folder = std::string(home) + "/.config";
    }
    return folder + "/" + program + "/window.ini";
}

RememberedWindow loadRememberedWindow(const std::string& path) {
    RememberedWindow w;
    std::ifstream in(path);
    std::string line;
    int lines = 0;
    // At most 99 lines are used, which bounds the work on a file that is not ours.
    while (in && std::getline(in, line) && ++lines < 100) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        const std::string value = line.substr(eq + 1);
        int number = 0;
        const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
        // A value with anything after the number, even a space, is skipped, and the field keeps
        // what it had.
        if (ec != std::errc() || ptr != value.data() + value.size()) continue;
        if (key == "width") w.width = number;
        if (key == "height") w.height = number;
        if (key == "fullscreen") w.fullscreen = number != 0;
    }
    // The size holds only as a pair: a width of 800 without a height gives 0 and 0. The
    // full-screen state is kept either way.
    if (w.width <= 0 || w.height <= 0 || w.width > maxRememberedSide || w.height > maxRememberedSide)
        w.width = w.height = 0;
    return w;
}

bool saveRememberedWindow(const std::string& path, const RememberedWindow& window) {
    if (path.empty() || !makeFolders(path)) return false;
    std::ostringstream text;
    text << "# The window as it was left; removing this file starts afresh.\n"
         << "width=" << window.width << "\nheight=" << window.height << "\nfullscreen=" << (window.fullscreen ? 1 : 0)
         << "\n";
    // Beside the real file, so that the rename stays within one file system.
    const std::string tmp = path + ".new";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << text.str();
        // A failed write returns before the rename, which leaves the previous file in place. The
        // block closes the stream before the file is renamed.
        if (!out.flush()) return false;
    }
    // Replaced whole, so that two programs ending together never leave half a file.
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace host
