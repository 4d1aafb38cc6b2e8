#include "platform/dos/DosNames.h"

#include <set>

namespace platform::dosnames {

namespace {

constexpr size_t maxBaseLength = 8;
constexpr size_t maxExtensionLength = 3;

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The name up to an optional extension, without the device's extension.
std::string_view baseOf(std::string_view component) {
    const size_t dot = component.find('.');
    return dot == std::string_view::npos ? component : component.substr(0, dot);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}

// The alias text for a name: legal characters only, a run of anything
// else (spaces, extra dots, UTF-8 sequences) becoming one underscore.
std::string aliasPart(std::string_view text) {
    std::string out;
    bool lastReplaced = false;
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(upper(ch));
        if (c == ' ' || c == '.') continue;  // Dropped, as Windows did.
        if (isNameChar(c)) {
            out += static_cast<char>(c);
            lastReplaced = false;
        } else if (!lastReplaced) {
            out += '_';
            lastReplaced = true;
        }
    }
    return out;
}

std::string makeAlias(std::string_view hostName, const std::set<std::string>& taken) {
    // Leading dots (host hidden files) carry no meaning for DOS.
    size_t start = 0;
    while (start < hostName.size() && hostName[start] == '.') ++start;
    std::string_view rest = hostName.substr(start);
    const size_t lastDot = rest.rfind('.');
    std::string base = aliasPart(lastDot == std::string_view::npos ? rest : rest.substr(0, lastDot));
    std::string ext = lastDot == std::string_view::npos ? std::string() : aliasPart(rest.substr(lastDot + 1));
    if (ext.size() > maxExtensionLength) ext.resize(maxExtensionLength);
    if (base.empty()) base = "_";
    for (unsigned n = 1;; ++n) {
        const std::string tail = "~" + std::to_string(n);
        const size_t keep = std::min(base.size(), maxBaseLength - tail.size());
        std::string candidate = base.substr(0, keep) + tail;
        if (!ext.empty()) candidate += "." + ext;
        if (!taken.count(candidate)) return candidate;
    }
}

void fillPart(std::string_view part, char* out, size_t width, bool pattern) {
    size_t i = 0;
    for (char ch : part) {
        if (i >= width) break;
        if (pattern && ch == '*') {
            while (i < width) out[i++] = '?';
            return;
        }
        out[i++] = upper(ch);
    }
    while (i < width) out[i++] = ' ';
}

FcbName split(std::string_view text, bool pattern) {
    FcbName out;
    out.fill(' ');
    if (!pattern && (text == "." || text == "..")) {
        for (size_t i = 0; i < text.size(); ++i) out[i] = '.';
        return out;
    }
    const size_t dot = text.find('.');
    const std::string_view base = dot == std::string_view::npos ? text : text.substr(0, dot);
    const std::string_view ext = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    fillPart(base, out.data(), maxBaseLength, pattern);
    fillPart(ext, out.data() + maxBaseLength, maxExtensionLength, pattern);
    return out;
}

}  // namespace

std::string upperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = upper(c);
    return out;
}

bool isNameChar(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= '0' && c <= '9') return true;
    static constexpr std::string_view punctuation = "!#$%&'()-@^_`{}~";
    return punctuation.find(static_cast<char>(c)) != std::string_view::npos;
}

std::string shortForm(std::string_view hostName) {
    if (hostName.empty() || hostName == "." || hostName == "..") return {};
    const std::string name = upperCase(hostName);
    const size_t dot = name.find('.');
    const size_t baseLength = dot == std::string::npos ? name.size() : dot;
    if (baseLength == 0 || baseLength > maxBaseLength) return {};
    if (dot != std::string::npos) {
        const size_t extLength = name.size() - dot - 1;
        if (extLength == 0 || extLength > maxExtensionLength) return {};
    }
    for (size_t i = 0; i < name.size(); ++i) {
        if (i == dot) continue;
        if (!isNameChar(static_cast<unsigned char>(name[i]))) return {};
    }
    return name;
}

std::vector<std::string> shortNames(const std::vector<std::string>& hostNames) {
    std::vector<std::string> out(hostNames.size());
    std::set<std::string> taken;
    // Names that fit claim their form first, so that an alias never takes
    // a name a real file would show under.
    for (size_t i = 0; i < hostNames.size(); ++i) {
        std::string form = shortForm(hostNames[i]);
        if (!form.empty() && taken.insert(form).second) out[i] = std::move(form);
    }
    for (size_t i = 0; i < hostNames.size(); ++i) {
        if (!out[i].empty()) continue;
        out[i] = makeAlias(hostNames[i], taken);
        taken.insert(out[i]);
    }
    return out;
}

FcbName fcbPattern(std::string_view pattern) { return split(pattern, true); }
FcbName fcbName(std::string_view dosName) { return split(dosName, false); }

bool matches(const FcbName& pattern, const FcbName& name) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '?' && pattern[i] != name[i]) return false;
    }
    return true;
}

bool matches(std::string_view pattern, std::string_view dosName) {
    return matches(fcbPattern(pattern), fcbName(dosName));
}

std::string creatableName(std::string_view name) {
    const std::string upperName = upperCase(name);
    const size_t dot = upperName.find('.');
    std::string base = upperName.substr(0, dot);
    std::string ext = dot == std::string::npos ? std::string() : upperName.substr(dot + 1);
    if (base.size() > maxBaseLength) base.resize(maxBaseLength);
    if (ext.size() > maxExtensionLength) ext.resize(maxExtensionLength);
    if (base.empty()) return {};
    for (char c : base + ext) {
        if (!isNameChar(static_cast<unsigned char>(c))) return {};
    }
    return ext.empty() ? base : base + "." + ext;
}

bool hasWildcards(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

bool isNulDevice(std::string_view component) { return equalsIgnoringCase(baseOf(component), "NUL"); }

bool isPrinterDevice(std::string_view component) {
    const std::string_view base = baseOf(component);
    return equalsIgnoringCase(base, "PRN") || equalsIgnoringCase(base, "LPT1");
}

}  // namespace platform::dosnames
