/*
 * Checks typed names and paths against fixed character sets, and shortens long paths for display.
 * Both checks first cut trailing spaces from the caller's string, which stays cut even when a
 * later test fails.
 */
#include "toolkit/dialogs/FileNames.h"

#include <cctype>
#include <string_view>

namespace toolkit {

namespace {

constexpr size_t longestShownPath = 33;

bool isAlphanumeric(char c) {
    // isalnum depends on the current locale and may accept bytes from 0x80 up, so these are
    // excluded separately.
    return std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80;
}

// Cuts the text at a space that only spaces follow; false when other
// characters follow it.
bool cutTrailingSpaces(std::string& text) {
    const size_t space = text.find(' ');
    if (space == std::string::npos) return true;
    if (text.find_first_not_of(' ', space) != std::string::npos) return false;
    text.resize(space);
    return true;
}

}  // namespace

bool validFileName(std::string& text, bool extensions) {
    if (!cutTrailingSpaces(text)) return false;
    constexpr std::string_view allowed = "!#$&'-._~";
    size_t stop = std::string::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!isAlphanumeric(c) && allowed.find(c) == std::string_view::npos) return false;
        if (c == '.') {
            if (!extensions || stop != std::string::npos) return false;
            stop = i;
        }
    }
    // For "GAME.RBS" stop is 4, and 8 - 4 - 1 leaves 3 characters, which passes. "GAME." leaves 0
    // and passes too.
    return stop == std::string::npos || text.size() - stop - 1 <= 3;
}

bool validPath(std::string& text) {
    if (!cutTrailingSpaces(text)) return false;
    constexpr std::string_view allowed = "!#$&-.:\\_~";
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!isAlphanumeric(c) && allowed.find(c) == std::string_view::npos) return false;
        if (c == ':' && i != 1) return false;
    }
    return true;
}

std::string shortenedPath(const std::string& path) {
    if (path.size() <= longestShownPath) return path;
    std::string_view inner(path);
    if (!inner.empty() && inner.back() == '\\') inner.remove_suffix(1);
    const size_t last = inner.rfind('\\');
    // Keeps the backslash before the name, which becomes the one after the dots. The name itself
    // is not cut, so a long one can still exceed the limit.
    const std::string_view lastName = last == std::string_view::npos ? inner : inner.substr(last);
    return path.substr(0, 3) + "..." + std::string(lastName) + "\\";
}

}  // namespace toolkit
