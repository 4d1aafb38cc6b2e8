/*
 * Reads the text source of a level in one pass over its lines, moving from header to legend to
 * map, and then turns the collected map rows into cells through the legend. Rows are only gathered
 * in the first pass, because the size has to be known and accepted before the layers are
 * allocated. Lines and rows are views into the caller's text, which must outlive the parse. The
 * first error ends it with a message.
 */
#include "tools/trekmap/LevelSource.h"

#include <array>
#include <charconv>
#include <optional>
#include <sstream>
#include <vector>

namespace trekmap {

namespace {

// `defined` tells a character missing from the legend from one whose four values are all 0.
struct Entry {
    bool defined = false;
    std::array<uint8_t, 4> values{};  // tile, kind, trigger, link
};

// Empty lines are kept so that an index still matches the line in the source. Text ending in a
// newline yields one last empty line: "a\n" gives "a" and "".
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Drops the carriage return of CRLF files, which would otherwise count as a map cell.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == text.size()) break;
        start = end + 1;
    }
    return lines;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Takes a number off the front of `rest` and leaves what follows for the next call. `from_chars`
// does not skip blanks, hence the trim. A number too large for an int gives no value, just like
// missing digits.
std::optional<int> number(std::string_view& rest) {
    rest = trim(rest);
    int value = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (ec != std::errc{} || end == rest.data()) return std::nullopt;
    rest.remove_prefix(static_cast<size_t>(end - rest.data()));
    return value;
}

// "c  tile kind trigger link  description"
std::optional<Entry> legendEntry(std::string_view line) {
    // The blank in second place keeps the words "legend" and "map" from being read as entries. The
    // first character may be anything, even a space.
    if (line.size() < 2 || (line[1] != ' ' && line[1] != '\t')) return std::nullopt;
    std::string_view rest = line.substr(1);
    Entry e;
    for (uint8_t& v : e.values) {
        std::optional<int> n = number(rest);
        // The values are stored as bytes, so 256 or -1 is refused rather than wrapped. Text after
        // the fourth number is ignored.
        if (!n || *n < 0 || *n > 255) return std::nullopt;
        v = static_cast<uint8_t>(*n);
    }
    e.defined = true;
    return e;
}

std::string at(size_t lineIndex) { return "line " + std::to_string(lineIndex + 1) + ": "; }

}  // namespace

// `out` is untouched until the map's size is accepted, but a bad row or character after that
// leaves it partly filled, so use it only when the result is true.
bool parseLevelSource(std::string_view text, LevelData& out, std::string& error) {
    enum class Block { header, legend, map } block = Block::header;
    std::array<Entry, 256> legend{};
    std::vector<std::pair<size_t, std::string_view>> rows;
    std::string name;
    const std::vector<std::string_view> lines = splitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        // Once the map begins, every line to the end is a row, taken as it is: neither comments
        // nor keywords are recognised and blanks count as cells.
        if (block == Block::map) {
            rows.emplace_back(i, line);
            continue;
        }
        if (trim(line).empty()) continue;
        // Tried before the comment test, so "# 1 4 0 0" defines the character "#", while "# grass"
        // fails as an entry and is skipped as a comment.
        if (block == Block::legend) {
            if (std::optional<Entry> e = legendEntry(line)) {
                // Without the cast, a byte above 0x7F could become a negative index where `char`
                // is signed.
                Entry& slot = legend[static_cast<uint8_t>(line[0])];
                if (slot.defined) {
                    error = at(i) + "the character '" + std::string(1, line[0]) + "' is already in the legend";
                    return false;
                }
                slot = *e;
                continue;
            }
        }
        if (line[0] == '#') continue;
        const std::string_view word = trim(line);
        if (word == "legend") {
            block = Block::legend;
        } else if (word == "map") {
            block = Block::map;
        } else if (block == Block::header && word.substr(0, 5) == "name ") {
            // Allowed only before the legend; a second name line replaces the first. The limit
            // counts bytes, so accented letters use more than one.
            name = std::string(trim(word.substr(5)));
            if (name.size() > MaxNameLength) {
                error = at(i) + "the name takes " + std::to_string(name.size()) + " bytes; a level holds " +
                        std::to_string(MaxNameLength);
                return false;
            }
        } else {
            error = at(i) + "cannot read \"" + std::string(word) + "\"";
            return false;
        }
    }
    while (!rows.empty() && rows.back().second.empty()) rows.pop_back();
    // Empty lines at the end were dropped above, but one between rows stays and fails the width
    // test below.
    if (rows.empty()) {
        error = "the source has no map";
        return false;
    }
    // The first row sets the width that all others must match.
    const int width = static_cast<int>(rows.front().second.size());
    const int height = static_cast<int>(rows.size());
    if (std::string why = checkSize(width, height); !why.empty()) {
        error = "the map's " + why;
        return false;
    }
    out = LevelData{};
    out.name = name;
    out.resize(width, height);
    for (int r = 0; r < height; ++r) {
        const auto& [lineIndex, row] = rows[static_cast<size_t>(r)];
        if (static_cast<int>(row.size()) != width) {
            error = at(lineIndex) + "the row has " + std::to_string(row.size()) + " cells, the first had " +
                    std::to_string(width);
            return false;
        }
        for (int c = 0; c < width; ++c) {
            const Entry& e = legend[static_cast<uint8_t>(row[static_cast<size_t>(c)])];
            // The message counts columns from 0, as `cellName` does, but lines from 1.
            if (!e.defined) {
                error = at(lineIndex) + "the character '" + std::string(1, row[static_cast<size_t>(c)]) +
                        "' in column " + std::to_string(c) + " is not in the legend";
                return false;
            }
            // Row by row, as `cellName` reads it back: at width 20, row 2, column 5 is cell 45.
            const size_t cell = static_cast<size_t>(r) * static_cast<size_t>(width) + static_cast<size_t>(c);
            out.tile[cell] = e.values[0];
            out.kind[cell] = e.values[1];
            out.trigger[cell] = e.values[2];
            out.link[cell] = e.values[3];
        }
    }
    return true;
}

}  // namespace trekmap
