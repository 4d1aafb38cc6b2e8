/*
 * Turns a recorded run into text lines and reads such text back into an InputRecording. On the
 * writing side, small functions each build the header, one event, one resize or the end. On the
 * reading side, parseRecording cuts the text into lines and feeds them in order to a Reader, which
 * remembers whether the version line and the end were seen and how late the last event was; its
 * finish must be called after the last line. Event names, field order and the %XX form of
 * arguments must agree on both sides.
 */
#include "platform/host/record/InputRecording.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace host {

namespace {

// Far beyond any real run (hours of play at the host's event rate); a
// bigger file is not a recording.
constexpr size_t maxFileBytes = 256u << 20;
// Limits for the argument and monitor lists and for number fields. A value past its limit refuses
// the whole file; nothing is clipped to fit.
constexpr size_t maxArgs = 256;
constexpr size_t maxMonitors = 64;
// Positions may be negative, so this bounds them on both sides of zero.
constexpr int64_t maxCoordinate = 1 << 20;
constexpr int64_t maxSide = 65535;
// Leaves headroom: two such times can be added without wrapping a uint64_t, and one fits in an
// int64_t.
constexpr uint64_t maxTimeUs = uint64_t{1} << 62;

// These words are compared literally in Reader::event, so a new or renamed one has to be changed
// there too. A resize is missing here because it is no HostEvent; recordingResizeLine writes it.
const char* eventName(HostEventType type) {
    switch (type) {
        case HostEventType::keyDown:
            return "key-down";
        case HostEventType::keyUp:
            return "key-up";
        case HostEventType::mouseMove:
            return "move";
        case HostEventType::mouseDown:
            return "press";
        case HostEventType::mouseUp:
            return "release";
        case HostEventType::close:
            return "close";
        case HostEventType::quit:
            return "quit";
        case HostEventType::wheel:
            return "wheel";
    }
    // Reached only by a value outside the enumeration; the reader refuses such a line as an
    // unknown event.
    return "?";
}

// Arguments are kept byte for byte; blanks, controls and '%' as %XX.
std::string escapeArg(const std::string& arg) {
    std::string out;
    for (const char c : arg) {
        // Through unsigned char, because a plain char may be signed: a byte such as 0xC3 would
        // then be negative, pass the test for controls and be escaped for no reason.
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b == 0x7F || b == '%') {
            // A percent sign, two digits and the terminating zero: a blank becomes %20 and a
            // percent sign %25.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", b);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// Reverses escapeArg. On false, out holds what was decoded before the broken escape and must not
// be used.
bool unescapeArg(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        unsigned value = 0;
        // Both digits must lie inside the text: in "%20" i is 0 and 2 is below the size of 3,
        // while "%2" stops here.
        if (i + 2 >= text.size()) return false;
        const auto [ptr, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
        // from_chars accepts a single digit and stops, so the end pointer is checked too: "%2x"
        // reads one digit and is refused.
        if (ec != std::errc() || ptr != text.data() + i + 3) return false;
        out += static_cast<char>(value);
        // Skips the two digits; the loop's own step passes the percent sign.
        i += 2;
    }
    return true;
}

// Splits at runs of blanks and tabs, so no word is ever empty. The words are views into the line
// and must not outlive the text being parsed.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Reads a whole word as a number in a closed range. Trailing characters, an empty word, a leading
// plus and a number too big for T all fail: "300" into a uint8_t is refused, not wrapped to 44.
// value is written only on success.
template <typename T>
bool number(std::string_view word, T& value, T lowest, T highest, int base = 10) {
    T v{};
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), v, base);
    if (ec != std::errc() || ptr != word.data() + word.size() || v < lowest || v > highest) return false;
    value = v;
    return true;
}

// Takes the lines one at a time and fills the recording it was given by reference, which must
// outlive it. After the first false the recording is partly filled, so the caller has to drop it.
class Reader {
public:
    explicit Reader(InputRecording& out) : r_(out) {}

    bool line(std::string_view text, std::string& error) {
        // Accepts files with Windows line ends. No argument loses data by this, since escapeArg
        // writes a carriage return as %0D.
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        // The version line has to be the very first: not even a comment or an empty line may come
        // before it.
        if (!versionSeen_) {
            if (text != "savanna-recording " + std::to_string(recordingVersion)) {
                // Tells a recording of another version from a file that is something else
                // altogether.
                error = text.rfind("savanna-recording ", 0) == 0
                            ? "a recording of another version than " + std::to_string(recordingVersion)
                            : "not a recording (the first line must be \"savanna-recording " +
                                  std::to_string(recordingVersion) + "\")";
                return false;
            }
            versionSeen_ = true;
            return true;
        }
        if (text.empty() || text.front() == '#') return true;
        // Checked after comments and empty lines, which are therefore still allowed below the end.
        // A second end line is refused here.
        if (ended_) return fail(error, "nothing may follow the end");
        // Handled before the line is split into words, so blanks in an argument written by hand
        // are kept. The bare "arg" is an empty argument whose trailing blank was lost, as some
        // editors do.
        if (text.rfind("arg ", 0) == 0 || text == "arg") {
            std::string arg;
            if (!unescapeArg(text.size() > 4 ? text.substr(4) : std::string_view{}, arg))
                return fail(error, "a broken %XX in an argument");
            if (r_.args.size() >= maxArgs) return fail(error, "too many arguments");
            r_.args.push_back(std::move(arg));
            return true;
        }
        const std::vector<std::string_view> w = words(text);
        // A line of nothing but blanks and tabs counts as empty.
        if (w.empty()) return true;
        // A leading digit marks an event, since those lines start with their time; anything else
        // must be a known key.
        if (w.front().front() >= '0' && w.front().front() <= '9') return event(w, error);
        return fact(w, error);
    }

    // What can be judged only once all lines are in. The program line is required, but an end line
    // is not: without one endUs and lastFrameHash stay empty.
    bool finish(std::string& error) {
        if (!versionSeen_) {
            error = "an empty file is not a recording";
            return false;
        }
        if (r_.program.empty()) {
            error = "no \"program\" line";
            return false;
        }
        return true;
    }

private:
    static bool fail(std::string& error, const std::string& what) {
        error = what;
        return false;
    }

    // Reads a fact that may appear once and has one number. The optional itself shows whether the
    // line was seen before, so a given 0 still counts as given.
    template <typename T>
    bool once(std::optional<T>& slot, const std::vector<std::string_view>& w, T lowest, T highest, std::string& error) {
        if (slot) return fail(error, "\"" + std::string(w[0]) + "\" given twice");
        T v{};
        if (w.size() != 2 || !number(w[1], v, lowest, highest))
            return fail(error, "\"" + std::string(w[0]) + "\" takes one number");
        slot = v;
        return true;
    }

    bool fact(const std::vector<std::string_view>& w, std::string& error) {
        const std::string_view key = w[0];
        if (key == "program") {
            if (!r_.program.empty()) return fail(error, "\"program\" given twice");
            if (w.size() != 2) return fail(error, "\"program\" takes one name");
            r_.program = std::string(w[1]);
            return true;
        }
        if (key == "display" || key == "adopt") {
            // The local optional borrows once() for the format and the range 0 to 1. It starts
            // empty, so the check for a repeated line has to be made on the real slot below.
            std::optional<int> v;
            if (!once(v, w, 0, 1, error)) return false;
            std::optional<bool>& slot = key == "display" ? r_.display : r_.adopted;
            if (slot) return fail(error, "\"" + std::string(key) + "\" given twice");
            slot = *v == 1;
            return true;
        }
        // At least one microsecond and at most ten seconds; a refresh interval of zero is refused.
        if (key == "refresh") return once(r_.refreshUs, w, uint64_t{1}, uint64_t{10'000'000}, error);
        if (key == "wall") return once(r_.wallStart, w, int64_t{0}, int64_t{1} << 40, error);
        if (key == "desktop") {
            // A flag is needed here because 0 x 0 is a valid answer and cannot stand for a missing
            // line.
            if (r_.desktopKnown) return fail(error, "\"desktop\" given twice");
            int width = 0, height = 0;
            if (w.size() != 3 || !number(w[1], width, 0, int(maxSide)) || !number(w[2], height, 0, int(maxSide)))
                return fail(error, "\"desktop\" takes a width and a height");
            r_.desktopKnown = true;
            r_.desktopWidth = width;
            r_.desktopHeight = height;
            return true;
        }
        if (key == "monitor") {
            Host::Monitor m;
            if (w.size() != 5 || !number(w[1], m.x, int(-maxCoordinate), int(maxCoordinate)) ||
                !number(w[2], m.y, int(-maxCoordinate), int(maxCoordinate)) ||
                !number(w[3], m.width, 1, int(maxSide)) || !number(w[4], m.height, 1, int(maxSide)))
                return fail(error, "\"monitor\" takes x, y, width and height");
            if (r_.monitors.size() >= maxMonitors) return fail(error, "too many monitors");
            r_.monitors.push_back(m);
            return true;
        }
        if (key == "end") {
            uint64_t at = 0, hash = 0;
            // Exactly 16 digits, as recordingEndLine pads them, so a hash that lost digits in
            // copying is refused instead of being read as a smaller number.
            if (w.size() != 3 || !number(w[1], at, uint64_t{0}, maxTimeUs) || w[2].size() != 16 ||
                !number(w[2], hash, uint64_t{0}, UINT64_MAX, 16))
                return fail(error, "\"end\" takes a time and a 16-digit hexadecimal hash");
            // The same moment is allowed: a run may end at the time of its last event.
            if (at < lastUs_) return fail(error, "the end comes before the last event");
            r_.endUs = at;
            r_.lastFrameHash = hash;
            ended_ = true;
            return true;
        }
        return fail(error, "unknown line \"" + std::string(key) + "\"");
    }

    bool event(const std::vector<std::string_view>& w, std::string& error) {
        uint64_t at = 0;
        if (!number(w[0], at, uint64_t{0}, maxTimeUs)) return fail(error, "a time out of range");
        // Equal times pass, so a key can go down and up at one moment. lastUs_ moves on only after
        // the whole line has been accepted.
        if (at < lastUs_) return fail(error, "time goes back");
        if (w.size() < 2) return fail(error, "a time without an event");
        const std::string_view kind = w[1];
        // Cannot wrap below zero, because fewer than two words were refused above.
        const size_t n = w.size() - 2;  // the fields after the kind
        auto field = [&](size_t i) { return w[2 + i]; };
        HostEvent e;
        e.timeUs = at;
        if (kind == "key-down" || kind == "key-up") {
            const bool down = kind == "key-down";
            e.type = down ? HostEventType::keyDown : HostEventType::keyUp;
            // A press has scan code, modifiers and character; a release lacks the character. Up to
            // two flags may follow.
            const size_t fixed = down ? 3 : 2;
            // Scan code 0 is a character typed by no key: a press with its character.
            if (n < fixed || n > fixed + 2 || !number(field(0), e.scan, uint8_t{0}, uint8_t{0x7F}) ||
                !number(field(1), e.mods, uint16_t{0}, uint16_t{0xFFFF}) ||
                (down && !number(field(2), e.text, uint8_t{0}, uint8_t{255})) || (e.scan == 0 && e.text == 0))
                return fail(error, down ? "\"key-down\" takes a scan code, modifiers and a character"
                                        : "\"key-up\" takes a scan code and modifiers");
            // Flags may come in either order but not twice, and "r" only on a press: "28 0 13 r e"
            // is good, "28 0 13 e e" is not.
            for (size_t i = fixed; i < n; ++i) {
                if (field(i) == "e" && !e.extended) {
                    e.extended = true;
                } else if (field(i) == "r" && down && !e.repeat) {
                    e.repeat = true;
                } else {
                    return fail(error, "unknown key flag \"" + std::string(field(i)) + "\"");
                }
            }
        } else if (kind == "move" || kind == "press" || kind == "release") {
            e.type = kind == "move"    ? HostEventType::mouseMove
                     : kind == "press" ? HostEventType::mouseDown
                                       : HostEventType::mouseUp;
            // Index of the x field: 0 for a move, 1 after the button. So a move needs two fields
            // and a press or release three.
            const size_t first = e.type == HostEventType::mouseMove ? 0 : 1;
            if (n != first + 2 || (first == 1 && !number(field(0), e.button, 0, 2)) ||
                !number(field(first), e.x, int(-maxCoordinate), int(maxCoordinate)) ||
                !number(field(first + 1), e.y, int(-maxCoordinate), int(maxCoordinate)))
                return fail(error, "\"" + std::string(kind) + "\" takes " + (first ? "a button (0 to 2) and " : "") +
                                       "a position");
        } else if (kind == "wheel") {
            // The notches travel in y, where recordingEventLine also takes them from.
            e.type = HostEventType::wheel;
            if (n != 1 || !number(field(0), e.y, -10000, 10000)) return fail(error, "\"wheel\" takes the notches");
        } else if (kind == "close" || kind == "quit") {
            e.type = kind == "close" ? HostEventType::close : HostEventType::quit;
            if (n != 0) return fail(error, "\"" + std::string(kind) + "\" takes nothing");
        } else if (kind == "resize") {
            InputRecording::Resize r{at, 0, 0};
            if (n != 2 || !number(field(0), r.width, 1, int(maxSide)) || !number(field(1), r.height, 1, int(maxSide)))
                return fail(error, "\"resize\" takes a width and a height");
            // Resizes go to a list of their own and return early, but they share lastUs_ with the
            // events, so time may not go back between the two kinds either.
            r_.resizes.push_back(r);
            lastUs_ = at;
            return true;
        } else {
            return fail(error, "unknown event \"" + std::string(kind) + "\"");
        }
        r_.events.push_back(e);
        lastUs_ = at;
        return true;
    }

    InputRecording& r_;
    bool versionSeen_ = false;
    bool ended_ = false;
    uint64_t lastUs_ = 0;
};

}  // namespace

// The program name is written as it stands, while the reader takes a single word: it must be
// neither empty nor contain blanks.
std::string recordingHeaderLines(const std::string& program, const std::vector<std::string>& args) {
    std::string out = "savanna-recording " + std::to_string(recordingVersion) + "\nprogram " + program + "\n";
    for (const std::string& a : args) out += "arg " + escapeArg(a) + "\n";
    return out;
}

std::string recordingEventLine(const HostEvent& e) {
    std::ostringstream s;
    s << e.timeUs << ' ' << eventName(e.type);
    switch (e.type) {
        case HostEventType::keyDown:
        case HostEventType::keyUp:
            // The casts matter: a uint8_t sent to a stream comes out as a character, so scan code
            // 28 would be a control byte instead of "28".
            s << ' ' << int(e.scan) << ' ' << e.mods;
            if (e.type == HostEventType::keyDown) s << ' ' << int(e.text);
            if (e.extended) s << " e";
            // The reader refuses "r" on a release, so the flag is dropped there even when the
            // event has it set.
            if (e.repeat && e.type == HostEventType::keyDown) s << " r";
            break;
        case HostEventType::mouseDown:
        case HostEventType::mouseUp:
            s << ' ' << e.button;
            // Press and release continue with the position, giving for example "press 0 100 120".
            [[fallthrough]];
        case HostEventType::mouseMove:
            s << ' ' << e.x << ' ' << e.y;
            break;
        case HostEventType::wheel:
            s << ' ' << e.y;
            break;
        case HostEventType::close:
        case HostEventType::quit:
            break;
    }
    s << '\n';
    return s.str();
}

std::string recordingResizeLine(uint64_t atUs, int width, int height) {
    return std::to_string(atUs) + " resize " + std::to_string(width) + " " + std::to_string(height) + "\n";
}

std::string recordingEndLine(uint64_t atUs, uint64_t lastFrameHash) {
    // Sixteen digits and the terminating zero. The leading zeros are needed, since the reader
    // insists on the full width.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(lastFrameHash));
    return "end " + std::to_string(atUs) + " " + hash + "\n";
}

bool parseRecording(std::string_view text, InputRecording& out, std::string& error) {
    if (text.size() > maxFileBytes) {
        error = "too big to be a recording";
        return false;
    }
    // Parsed into a local and moved to out only after everything passed, which keeps the caller's
    // value intact on failure.
    InputRecording r;
    Reader reader(r);
    size_t lineNo = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        // The last line may lack its newline. For "a\nb" the first line ends at 1, the second at
        // the size 3, and start becomes 4, which ends the loop. A final newline does not produce
        // an extra empty line.
        if (end == std::string_view::npos) end = text.size();
        ++lineNo;
        std::string what;
        if (!reader.line(text.substr(start, end - start), what)) {
            error = "line " + std::to_string(lineNo) + ": " + what;
            return false;
        }
        start = end + 1;
    }
    // These errors concern the file as a whole and carry no line number.
    if (!reader.finish(error)) return false;
    out = std::move(r);
    return true;
}

bool loadRecording(const std::string& path, InputRecording& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    // The size is found first, so an oversized file is refused before memory is set aside for it.
    // tellg gives -1 on failure, which the test for a negative size catches.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<uint64_t>(size) > maxFileBytes) {
        error = path + ": too big to be a recording";
        return false;
    }
    in.seekg(0);
    std::string text(static_cast<size_t>(size), '\0');
    // Asks for exactly the measured size; a file that became shorter in between fails here. An
    // empty file passes and is refused by the parser.
    if (!in.read(text.data(), size)) {
        error = path + ": cannot be read";
        return false;
    }
    if (!parseRecording(text, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace host
