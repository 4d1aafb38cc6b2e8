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

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Machine.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/FaultInjector.h"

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

// One line of the file as it stands: its text and its own line ending
// ("\r\n", "\n", or none for a last line without one), so that a write
// gives back every line it does not change byte for byte.
struct Line {
    std::string text;
    std::string ending;
};

ReadResult readLines(const std::string& path, std::vector<Line>& lines) {
    lines.clear();
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    if (ec) return ReadResult::unreadable;
    if (!exists) return ReadResult::missing;
    const auto bytes = std::filesystem::file_size(path, ec);
    if (ec || bytes > maxProfileBytes) return ReadResult::unreadable;
    std::ifstream in(path, std::ios::binary);
    if (!in) return ReadResult::unreadable;
    std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return ReadResult::unreadable;
    size_t at = 0;
    while (at < all.size()) {
        const size_t nl = all.find('\n', at);
        Line line;
        if (nl == std::string::npos) {
            line.text = all.substr(at);
            at = all.size();
        } else {
            line.text = all.substr(at, nl - at);
            line.ending = "\n";
            at = nl + 1;
        }
        if (!line.text.empty() && line.text.back() == '\r') {
            line.text.pop_back();
            line.ending.insert(0, "\r");
        }
        lines.push_back(std::move(line));
    }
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
    std::vector<Line> lines;
    if (readLines(profilePath(fileName), lines) != ReadResult::ok) return std::nullopt;
    bool inSection = false;
    for (const Line& line : lines) {
        if (auto s = sectionOf(line.text)) {
            inSection = sameName(*s, section);
            continue;
        }
        std::string_view k, v;
        if (inSection && keyValueOf(line.text, k, v) && sameName(k, key)) return std::string(v);
    }
    return std::nullopt;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Names that a read would find again as they were given.
bool readableSection(std::string_view section) {
    return !section.empty() && section.find_first_of("]\r\n") == std::string_view::npos && !isBlank(section.front()) &&
           !isBlank(section.back());
}

bool readableKey(std::string_view key) {
    return !key.empty() && key.find_first_of("=\r\n") == std::string_view::npos && key.front() != '[' &&
           key.front() != ';' && !isBlank(key.front()) && !isBlank(key.back());
}

// The file a link names, followed to its end: a symlinked profile is
// written through, the link stays.
std::filesystem::path linkTarget(const std::filesystem::path& path) {
    std::filesystem::path p = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(p, ec) || ec) return p;
        const std::filesystem::path next = std::filesystem::read_symlink(p, ec);
        if (ec) return p;
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    return p;
}

// A test's injected fault for this call, if any: the same hooks that make
// the DOS calls fail stand for a folder that refuses a new file and a full
// disk here.
bool injected(platform::FaultInjector* faults, platform::DosCall call, int& error) {
    if (faults == nullptr) return false;
    platform::InjectedFault fault = faults->begin(call);
    return platform::FaultInjector::failAttempt(fault, error);
}

// The folders on the way to `dir` that are missing, made private to the user.
bool makeFolders(const std::filesystem::path& dir) {
    if (dir.empty()) return true;
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return true;
    if (!makeFolders(dir.parent_path())) return false;
    return ::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

bool writeAll(int fd, const std::string& bytes, platform::FaultInjector* faults) {
    int error = 0;
    if (injected(faults, platform::DosCall::write, error)) {
        errno = error;
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The whole file replaced at once: a new file beside the old one, synced,
// then renamed over it, so that a reader (or a crash) sees the old file or
// the new one and never a part. The new file keeps the old one's mode; a
// file made here is the user's alone.
bool replaceFile(const std::filesystem::path& target, const std::string& bytes, platform::FaultInjector* faults) {
    const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
    if (!makeFolders(dir)) return false;
    mode_t mode = 0600;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) mode = st.st_mode & 07777;
    int error = 0;
    if (injected(faults, platform::DosCall::create, error)) {
        errno = error;
        return false;
    }
    std::string temp = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    const bool written = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes, faults) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself lasts only once the folder is synced.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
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

bool writePrivateProfileStrings(std::string_view section, const std::vector<ProfileEntry>& entries,
                                std::string_view fileName) {
    platform::FaultInjector* faults = platform::Machine::exists() ? &platform::machine().dos().faults() : nullptr;
    return writePrivateProfileStrings(section, entries, fileName, faults);
}

bool writePrivateProfileStrings(std::string_view section, const std::vector<ProfileEntry>& entries,
                                std::string_view fileName, platform::FaultInjector* faults) {
    if (!readableSection(section)) return false;
    for (const ProfileEntry& e : entries) {
        if (!readableKey(e.key) || e.value.find_first_of("\r\n") != std::string::npos) return false;
    }
    const std::filesystem::path target = linkTarget(profilePath(fileName));
    std::vector<Line> lines;
    if (readLines(target.string(), lines) == ReadResult::unreadable) return false;
    // New lines end as the file's lines do; a new file as Windows wrote them.
    // A lone CR ends no line for the reader: only endings with a LF count.
    const auto endsLine = [](const Line& l) { return !l.ending.empty() && l.ending.back() == '\n'; };
    std::string newline = "\r\n";
    for (const Line& l : lines) {
        if (endsLine(l)) {
            newline = l.ending;
            break;
        }
    }
    for (const ProfileEntry& e : entries) {
        bool inSection = false, found = false, replaced = false;
        size_t sectionEnd = lines.size();
        for (size_t i = 0; i < lines.size() && !replaced; ++i) {
            if (auto s = sectionOf(lines[i].text)) {
                if (inSection) {
                    sectionEnd = i;
                    break;
                }
                inSection = sameName(*s, section);
                found = found || inSection;
                continue;
            }
            std::string_view k, v;
            if (inSection && keyValueOf(lines[i].text, k, v) && sameName(k, e.key)) {
                // The key as the file spells it, and its spacing, stay.
                std::string& text = lines[i].text;
                size_t valueAt = text.find('=') + 1;
                while (valueAt < text.size() && isBlank(text[valueAt])) ++valueAt;
                text = text.substr(0, valueAt) + e.value;
                replaced = true;
            }
        }
        if (replaced) continue;
        const Line entry{e.key + "=" + e.value, newline};
        if (found) {
            // After the section's last non-blank line, so a blank separator stays between sections.
            size_t at = sectionEnd;
            while (at > 0 && trim(lines[at - 1].text).empty()) --at;
            if (at > 0 && !endsLine(lines[at - 1])) lines[at - 1].ending = newline;
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
        } else {
            if (!lines.empty()) {
                if (!endsLine(lines.back())) lines.back().ending = newline;
                if (!trim(lines.back().text).empty()) lines.push_back({"", newline});
            }
            lines.push_back({"[" + std::string(section) + "]", newline});
            lines.push_back(entry);
        }
    }
    std::string bytes;
    for (const Line& l : lines) bytes += l.text + l.ending;
    return replaceFile(target, bytes, faults);
}

bool writePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               std::string_view fileName) {
    return writePrivateProfileStrings(section, {{std::string(key), std::string(value)}}, fileName);
}

}  // namespace win
