// Feeds arbitrary bytes to the profile functions as the file "control.ini":
// read, write one key, read again. Whatever the bytes, nothing may touch
// memory it does not own; the key written reads back, and every other key
// of every section reads as it did before.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/FuzzRequire.h"
#include "platform/win/Profile.h"

namespace {
using fuzz::require;

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Every (section, key) the text seems to hold: the probes read before and
// after the write.
std::vector<std::pair<std::string, std::string>> probes(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> out;
    std::string section;
    size_t at = 0;
    while (at < text.size() && out.size() < 64) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string_view line = trimmed(std::string_view(text).substr(at, end - at));
        if (!line.empty() && line.front() == '[') {
            const size_t close = line.find(']');
            section = std::string(trimmed(line.substr(1, close == std::string_view::npos ? 0 : close - 1)));
        } else if (const size_t eq = line.find('='); eq != std::string_view::npos) {
            out.emplace_back(section, std::string(trimmed(line.substr(0, eq))));
        }
        at = end + 1;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = [] {
        const char* dir = std::getenv("TMPDIR");
        std::string p =
            std::string(dir && *dir ? dir : "/tmp") + "/profile_fuzz_" + std::to_string(::getpid()) + ".ini";
        setenv("FLAGORA_INI", p.c_str(), 1);
        return p;
    }();
    FuzzedDataProvider in(data, size);
    const std::string section = in.ConsumeRandomLengthString(24);
    const std::string key = in.ConsumeRandomLengthString(24);
    const std::string value = in.ConsumeRandomLengthString(48);
    const std::string text = in.ConsumeRemainingBytesAsString();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    const char* file = "control.ini";
    const auto seen = probes(text);
    std::vector<std::string> before;
    for (const auto& [s, k] : seen) before.push_back(win::getPrivateProfileString(s, k, "\x01none", file));
    (void)win::getPrivateProfileInt(section, key, 7, file);

    if (win::writePrivateProfileString(section, key, value, file)) {
        // Read back as the reader sees values: blanks around them do not count.
        require(win::getPrivateProfileString(section, key, "\x01none", file) == std::string(trimmed(value)));
        for (size_t i = 0; i < seen.size(); ++i) {
            const auto& [s, k] = seen[i];
            if (sameName(s, section) && sameName(k, key)) continue;
            require(win::getPrivateProfileString(s, k, "\x01none", file) == before[i]);
        }
    } else {
        // A refused write leaves the file as it was.
        std::ifstream back(path, std::ios::binary);
        const std::string now{std::istreambuf_iterator<char>(back), std::istreambuf_iterator<char>()};
        require(now == text);
    }
    return 0;
}
