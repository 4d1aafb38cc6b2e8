#include "platform/win/Profile.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include <unistd.h>

namespace win {

namespace {

std::string g_folder = "flagora";
// Files larger than this are not profiles; reading them would only cost.
constexpr std::uintmax_t maxProfileBytes = 4u << 20;

std::string upper(std::string_view s) {
    std::string r(s);
    for (char& c : r) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return r;
}

bool sameName(std::string_view a, std::string_view b) { return a.size() == b.size() && upper(a) == upper(b); }

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

const char* envValue(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? v : nullptr;
}

enum class ReadResult { ok, missing, unreadable };

ReadResult readLines(const std::string& path, std::vector<std::string>& lines) {
    lines.clear();
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    if (ec) return ReadResult::unreadable;
    if (!exists) return ReadResult::missing;
    const auto bytes = std::filesystem::file_size(path, ec);
    if (ec || bytes > maxProfileBytes) return ReadResult::unreadable;
    std::ifstream in(path, std::ios::binary);
    if (!in) return ReadResult::unreadable;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    if (in.bad()) return ReadResult::unreadable;
    return ReadResult::ok;
}

// Section header name, if the line is one.
std::optional<std::string_view> sectionOf(std::string_view line) {
    line = trim(line);
    if (line.size() < 2 || line.front() != '[') return std::nullopt;
    const size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return trim(line.substr(1, close - 1));
}

bool keyValueOf(std::string_view line, std::string_view& key, std::string_view& value) {
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    key = trim(line.substr(0, eq));
    value = trim(line.substr(eq + 1));
    return !key.empty() && key.front() != ';';
}

std::optional<std::string> lookup(std::string_view section, std::string_view key, std::string_view fileName) {
    std::vector<std::string> lines;
    if (readLines(profilePath(fileName), lines) != ReadResult::ok) return std::nullopt;
    bool inSection = false;
    for (const std::string& line : lines) {
        if (auto s = sectionOf(line)) {
            inSection = sameName(*s, section);
            continue;
        }
        std::string_view k, v;
        if (inSection && keyValueOf(line, k, v) && sameName(k, key)) return std::string(v);
    }
    return std::nullopt;
}

bool writeLines(const std::string& path, const std::vector<std::string>& lines) {
    std::error_code ec;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    // A new file beside the old one, renamed over it: a failed write never
    // leaves a half-written profile.
    const std::string temp = path + ".new" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        for (const std::string& line : lines) out << line << "\r\n";
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return false;
    }
    return true;
}

}  // namespace

void setProfileFolder(std::string_view folder) { g_folder = folder; }

std::string profilePath(std::string_view fileName) {
    const std::string override = upper(g_folder) + "_INI";
    if (const char* v = envValue(override.c_str())) return v;
    std::string base;
    if (const char* xdg = envValue("XDG_CONFIG_HOME")) {
        base = xdg;
    } else if (const char* home = envValue("HOME")) {
        base = std::string(home) + "/.config";
    } else {
        base = ".";
    }
    std::string name(fileName);
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == '/' || c == '\\') c = '_';
    }
    return base + "/" + g_folder + "/" + name;
}

int getPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue, std::string_view fileName) {
    const std::optional<std::string> text = lookup(section, key, fileName);
    if (!text) return defaultValue;
    std::string_view v = *text;
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (ec != std::errc() || end == v.data()) return defaultValue;
    return value;
}

std::string getPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                    std::string_view fileName) {
    const std::optional<std::string> text = lookup(section, key, fileName);
    return text ? *text : std::string(defaultValue);
}

bool writePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               std::string_view fileName) {
    for (std::string_view part : {section, key, value}) {
        if (part.find_first_of("\r\n") != std::string_view::npos) return false;
    }
    if (section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos || trim(key).empty())
        return false;
    const std::string path = profilePath(fileName);
    std::vector<std::string> lines;
    if (readLines(path, lines) == ReadResult::unreadable) return false;
    for (std::string& line : lines) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
    }
    const std::string entry = std::string(key) + "=" + std::string(value);
    bool inSection = false;
    size_t sectionEnd = lines.size();
    bool found = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (auto s = sectionOf(lines[i])) {
            if (inSection) {
                sectionEnd = i;
                break;
            }
            inSection = sameName(*s, section);
            if (inSection) found = true;
            continue;
        }
        std::string_view k, v;
        if (inSection && keyValueOf(lines[i], k, v) && sameName(k, key)) {
            lines[i] = entry;
            return writeLines(path, lines);
        }
    }
    if (found) {
        // After the section's last non-blank line, so a blank separator stays between sections.
        size_t at = sectionEnd;
        while (at > 0 && trim(lines[at - 1]).empty()) --at;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
    } else {
        if (!lines.empty() && !trim(lines.back()).empty()) lines.emplace_back();
        lines.push_back("[" + std::string(section) + "]");
        lines.push_back(entry);
    }
    return writeLines(path, lines);
}

}  // namespace win
