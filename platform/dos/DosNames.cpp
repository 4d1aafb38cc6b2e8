#include "platform/dos/DosNames.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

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

struct AliasParts {
    std::string base;
    std::string ext;
};

AliasParts aliasParts(std::string_view hostName) {
    // Leading dots (host hidden files) carry no meaning for DOS.
    size_t start = 0;
    while (start < hostName.size() && hostName[start] == '.') ++start;
    std::string_view rest = hostName.substr(start);
    const size_t lastDot = rest.rfind('.');
    AliasParts parts;
    parts.base = aliasPart(lastDot == std::string_view::npos ? rest : rest.substr(0, lastDot));
    parts.ext = lastDot == std::string_view::npos ? std::string() : aliasPart(rest.substr(lastDot + 1));
    if (parts.ext.size() > maxExtensionLength) parts.ext.resize(maxExtensionLength);
    if (parts.base.empty()) parts.base = "_";
    return parts;
}

// Programs keep the aliases they were shown (in settings, saved paths), so
// this hash must give the same value on every host and in every version:
// FNV-1a over the bytes of the whole host name, case kept.
uint64_t nameHash(std::string_view hostName) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (char c : hostName) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

// Spreads the bits of the name's hash and the attempt over the whole word.
uint64_t mixed(uint64_t h) {
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebull;
    return h ^ (h >> 31);
}

constexpr std::string_view hashDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr unsigned shortestHash = 3;
constexpr unsigned longestHash = maxBaseLength - 1;  // room for the '~'
constexpr unsigned attemptsPerLength = 3;
constexpr unsigned lastHashedAttempt = (longestHash - shortestHash) * attemptsPerLength;

// The alias a name tries at its `attempt`-th go: as many characters of its
// base as leave room, '~', and a hash of the whole host name in base 36
// ("LONG~K3F.TXT"). Attempt 0 is the name's own alias; later ones are
// needed only when a sibling holds it already, and trade characters of the
// base for longer hashes. Past the longest hash the attempts count up
// from it, so some attempt is free however full the directory.
std::string aliasCandidate(const AliasParts& parts, uint64_t hash, unsigned attempt) {
    const unsigned length = std::min(longestHash, shortestHash + attempt / attemptsPerLength);
    uint64_t space = 1;
    for (unsigned i = 0; i < length; ++i) space *= hashDigits.size();
    uint64_t value = attempt < lastHashedAttempt
                         ? mixed(hash + attempt) % space
                         : (mixed(hash + lastHashedAttempt) % space + (attempt - lastHashedAttempt)) % space;
    std::string digits(length, '0');
    for (unsigned i = length; i-- > 0; value /= hashDigits.size()) digits[i] = hashDigits[value % hashDigits.size()];
    std::string candidate = parts.base.substr(0, maxBaseLength - 1 - length) + "~" + digits;
    if (!parts.ext.empty()) candidate += "." + parts.ext;
    return candidate;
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

std::string preferredAlias(std::string_view hostName) {
    return aliasCandidate(aliasParts(hostName), nameHash(hostName), 0);
}

std::vector<std::string> shortNames(const std::vector<std::string>& hostNames) {
    std::vector<std::string> out(hostNames.size());
    std::unordered_set<std::string> taken;
    // Names that fit claim their form first, so that an alias never takes
    // a name a real file would show under.
    struct Unnamed {
        size_t index;
        AliasParts parts;
        uint64_t hash;
    };
    std::vector<Unnamed> left;
    for (size_t i = 0; i < hostNames.size(); ++i) {
        std::string form = shortForm(hostNames[i]);
        if (!form.empty() && taken.insert(form).second) {
            out[i] = std::move(form);
        } else {
            left.push_back({i, aliasParts(hostNames[i]), nameHash(hostNames[i])});
        }
    }
    // Every name tries its own alias before any name tries a second one, so
    // a name moves off its alias only when a real file or a sibling earlier
    // in host order wants the same one: a sibling's later attempts never
    // push it off.
    for (unsigned attempt = 0; !left.empty(); ++attempt) {
        std::vector<Unnamed> stillLeft;
        for (Unnamed& u : left) {
            std::string candidate = aliasCandidate(u.parts, u.hash, attempt);
            if (taken.insert(candidate).second) {
                out[u.index] = std::move(candidate);
            } else {
                stillLeft.push_back(std::move(u));
            }
        }
        left = std::move(stillLeft);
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
