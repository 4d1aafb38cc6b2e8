/*
 * Turns the text of a rebus collection into a CollectionSource line by line, gathering faults
 * along the way instead of stopping at the first. parseCollection hands each line to a Parser,
 * which splits it into tokens, builds a Piece from the leading word and lets the remaining tokens
 * set its options. A row, column or stack waits on a list of open containers until its end line,
 * then joins the container around it or the rebus itself. The closing call to finish is required,
 * since it closes the last rebus and checks the number of rebuses. The caller receives a result
 * only when no fault was found.
 */
#include "tools/rebusbuild/LayoutSource.h"

#include <cctype>
#include <charconv>
#include <map>
#include <sstream>

#include "rebus/GameFileFormat.h"
#include "rebus/SolutionScrambler.h"

namespace rebusbuild {

// The first fault found is the one returned. The scrambling test comes last, so it sees only a
// text that fits and has no control characters.
std::string solutionFault(const std::string& solution) {
    if (solution.empty()) return "the solution is empty";
    if (solution.size() > static_cast<size_t>(rebus::maxSolutionBytes))
        return "the solution is " + std::to_string(solution.size()) + " bytes long; at most " +
               std::to_string(rebus::maxSolutionBytes) + " fit";
    bool typeable = false;
    // Taken as unsigned char, bytes from 128 up pass the control test instead of comparing as
    // negative, and isalnum gets the range it requires.
    for (unsigned char c : solution) {
        if (c < 32 || c == 127) return "the solution holds a control character";
        if (std::isalnum(c)) typeable = true;
    }
    if (!typeable) return "the solution has no letter or digit a player could type";
    // The plain text can hold no zero by now, but its scrambled form might, and that form is what
    // buildCollection writes with a zero byte as its end mark. The byte number in the message
    // counts from 1.
    const std::string stored = rebus::scramble(solution);
    for (size_t i = 0; i < stored.size(); ++i)
        if (stored[i] == '\0')
            return "byte " + std::to_string(i + 1) +
                   " of the solution would be stored as a zero byte, which ends the text early";
    return "";
}

namespace {

// The quoted flag keeps a quoted "end" apart from the keyword end, and lets an empty quoted text
// still count as a token.
struct Token {
    std::string text;
    bool quoted = false;
};

// Words split at blanks; "..." keeps blanks (\" and \\ inside); # starts a comment.
bool tokenize(const std::string& line, std::vector<Token>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // getline leaves the carriage return of a CRLF line in place, so it has to count as a
        // blank here.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            // A # is a comment only where a token could begin: a#b stays one word, and a # between
            // quotes is ordinary text.
            break;
        } else if (c == '"') {
            Token t{"", true};
            ++i;
            for (;;) {
                if (i >= line.size()) {
                    error = "a quoted text has no closing quote";
                    return false;
                }
                // A backslash before any other character is kept as it stands, so "A\B" has three
                // characters while "A\"B" gives A"B. The length test stops a backslash at the very
                // end of the line from reading past it.
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    t.text.push_back(line[i + 1]);
                    i += 2;
                } else if (line[i] == '"') {
                    ++i;
                    break;
                } else {
                    t.text.push_back(line[i++]);
                }
            }
            out.push_back(t);
        } else {
            Token t;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') t.text.push_back(line[i++]);
            out.push_back(t);
        }
    }
    return true;
}

// Carries the state from line to line: the rebus being filled is the last one in out_, and open_
// lists the unclosed containers from outermost to innermost. The path, result and error list are
// held by reference, so they must outlive the parser.
class Parser {
public:
    Parser(const std::string& path, CollectionSource& out, std::vector<std::string>& errors)
        : path_(path), out_(out), errors_(errors) {}

    void parseLine(int line, const std::string& text);
    void finish(int lastLine);
    bool failed() const { return failed_; }

private:
    // A container whose end line has not come yet. Its repeat count waits here because copies can
    // be made only when the children are complete.
    struct Open {
        Piece piece;
        int repeat = 1;
        // Size of the error list when the container opened; if the list has grown by its end, an
        // empty container is not reported again.
        size_t errorsBefore = 0;
    };

    void error(int line, const std::string& message) {
        errors_.push_back(path_ + ":" + std::to_string(line) + ": " + message);
        // A separate flag is needed because buildAll passes one error list through several builds,
        // so a list with entries does not mean that this source failed.
        failed_ = true;
    }
    bool number(int line, const std::vector<Token>& t, size_t i, int lo, int hi, int& out, const char* what);
    bool options(int line, const std::vector<Token>& t, size_t i, Piece& piece, int& repeat);
    void add(Piece piece, int repeat);
    void closeRebus(int line);

    const std::string& path_;
    CollectionSource& out_;
    std::vector<std::string>& errors_;
    bool failed_ = false;
    bool inRebus_ = false;
    size_t errorsBeforeRebus_ = 0;
    std::vector<Open> open_;
};

// Accepts a token only if all of it is a decimal integer within lo..hi: "12px" fails on the
// leftover characters, and a value too large for int fails through ec. An index past the last
// token is allowed and reported as a missing number. `out` changes only on success, so a default
// survives a fault.
bool Parser::number(int line, const std::vector<Token>& t, size_t i, int lo, int hi, int& out, const char* what) {
    if (i >= t.size() || t[i].quoted) {
        error(line, std::string(what) + " needs a number");
        return false;
    }
    const std::string& s = t[i].text;
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) {
        error(line, std::string(what) + " needs a number, not '" + s + "'");
        return false;
    }
    if (v < lo || v > hi) {
        error(line, std::string(what) + " " + s + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
        return false;
    }
    out = v;
    return true;
}

// The names stand in the order of Piece::Kind, whose value is the index; a new kind needs its name
// at the same position.
const char* kindName(Piece::Kind k) {
    static const char* names[] = {"picture", "text", "plus", "minus", "rect", "space", "row", "column", "stack"};
    return names[k];
}

// Reads options from token i to the end of the line and stops at the first fault. Which keys are
// legal depends on the kind, so p.kind must be set before the call, and p.name too, because cross
// checks its numbers against it.
bool Parser::options(int line, const std::vector<Token>& t, size_t i, Piece& p, int& repeat) {
    const bool sized = p.kind == Piece::text || p.kind == Piece::plus || p.kind == Piece::minus;
    const bool coloured = sized || p.kind == Piece::rect;
    const bool flowing = p.kind == Piece::row || p.kind == Piece::column;
    while (i < t.size()) {
        // Putting the quotes back keeps a quoted token from matching an option name, and shows it
        // in the message as it was written.
        const std::string key = t[i].quoted ? "\"" + t[i].text + "\"" : t[i].text;
        ++i;
        bool ok = true;
        if (key == "at" && open_.empty()) {
            // With `at 10 20`, i stands on the 10: atX takes it, atY takes the token after it, and
            // i then moves past both.
            ok = number(line, t, i, -1000, 1000, p.atX, "at") && number(line, t, i + 1, -1000, 1000, p.atY, "at");
            p.placed = true;
            i += 2;
        } else if (key == "shift") {
            ok = number(line, t, i, -1000, 1000, p.shiftX, "shift") &&
                 number(line, t, i + 1, -1000, 1000, p.shiftY, "shift");
            i += 2;
        } else if (key == "mirror") {
            p.mirror = true;
        } else if (key == "flip") {
            p.flip = true;
        } else if (key == "turn") {
            ok = number(line, t, i++, 0, 270, p.turn, "turn");
            // Together with the range 0..270 this leaves 0, 90, 180 and 270; 45 is in range but
            // refused here.
            if (ok && p.turn % 90 != 0) {
                error(line, "turn is 90, 180 or 270");
                ok = false;
            }
        } else if (key == "repeat") {
            ok = number(line, t, i++, 1, 20, repeat, "repeat");
        } else if (key == "scale" && p.kind == Piece::picture) {
            ok = number(line, t, i++, 1, 16, p.scale, "scale");
        } else if (key == "size" && sized) {
            ok = number(line, t, i++, 1, 16, p.scale, "size");
        } else if (key == "colour" && coloured) {
            ok = number(line, t, i++, 0, 15, p.colour, "colour");
        } else if (key == "font" && p.kind == Piece::text) {
            ok = number(line, t, i++, 8, 16, p.font, "font");
            if (ok && p.font != 8 && p.font != 14 && p.font != 16) {
                error(line, "font is 8, 14 or 16");
                ok = false;
            }
        } else if (key == "spacing" && p.kind == Piece::text) {
            ok = number(line, t, i++, 0, 64, p.spacing, "spacing");
        } else if (key == "crosscolour" && p.kind == Piece::text) {
            ok = number(line, t, i++, 0, 15, p.crossColour, "crosscolour");
        } else if (key == "cross" && p.kind == Piece::text) {
            if (i >= t.size()) {
                error(line, "cross needs letter numbers (1,3) or all");
                return false;
            }
            // The list is a single token, so 1,3 works, while in "1, 3" the 3 would be read as the
            // next option and refused.
            const std::string list = t[i++].text;
            if (list == "all") {
                for (size_t n = 1; n <= p.name.size(); ++n) p.crossed.push_back(static_cast<int>(n));
                continue;
            }
            std::stringstream items(list);
            std::string item;
            while (ok && std::getline(items, item, ',')) {
                int n = 0;
                // Wrapping the item as a one-token line lets number() check it. For the text MAN
                // the range is 1..3, and an empty item, as in 1,,3, is refused as no number.
                std::vector<Token> one{{item, false}};
                ok = number(line, one, 0, 1, static_cast<int>(p.name.size()), n, "cross");
                p.crossed.push_back(n);
            }
        } else if (key == "gap" && flowing) {
            ok = number(line, t, i++, -200, 200, p.gap, "gap");
        } else if (key == "align" && flowing) {
            // A missing word becomes an empty string, which matches no alignment and ends in the
            // error below. The words depend on the direction: bottom is the end of a row, but a
            // column refuses it and wants right.
            const std::string a = i < t.size() ? t[i].text : "";
            ++i;
            if (a == "centre" || a == "center")
                p.align = Piece::centre;
            else if (a == (p.kind == Piece::row ? "top" : "left"))
                p.align = Piece::start;
            else if (a == (p.kind == Piece::row ? "bottom" : "right"))
                p.align = Piece::end;
            else {
                error(line, std::string("align of a ") + kindName(p.kind) + " is " +
                                (p.kind == Piece::row ? "top, centre or bottom" : "left, centre or right"));
                ok = false;
            }
        } else if (key == "at") {
            // Reached only inside an open container, since the first branch takes `at` otherwise.
            error(line, "only a piece outside every row, column and stack can be placed with at");
            ok = false;
        } else {
            error(line, "'" + key + "' is no option of " + kindName(p.kind));
            ok = false;
        }
        if (!ok) return false;
    }
    return true;
}

// Puts the piece into the innermost open container, or into the current rebus when none is open,
// once per repeat. Copies of a container include its children. A rebus must already exist.
void Parser::add(Piece piece, int repeat) {
    std::vector<Piece>& into = open_.empty() ? out_.rebuses.back().pieces : open_.back().piece.children;
    for (int n = 0; n < repeat; ++n) into.push_back(piece);
}

// Runs at each rebus line and once more from finish; without a current rebus it does nothing.
void Parser::closeRebus(int line) {
    if (!inRebus_) return;
    // Reported at the line that opened the container. This comes before the test for an empty
    // rebus, so a rebus holding only an unclosed row gets one error, not two.
    for (const Open& o : open_) error(o.piece.line, std::string(kindName(o.piece.kind)) + " without end");
    open_.clear();
    // A piece refused on its own line is not missing as well.
    if (out_.rebuses.back().pieces.empty() && errors_.size() == errorsBeforeRebus_)
        error(line, "the rebus has nothing to show");
    inRebus_ = false;
}

// A faulty line is reported and the parser goes on with the next, so one run can show several
// faults.
void Parser::parseLine(int line, const std::string& text) {
    std::vector<Token> t;
    std::string why;
    if (!tokenize(text, t, why)) {
        error(line, why);
        return;
    }
    if (t.empty()) return;
    if (t[0].quoted) {
        error(line, "a line starts with a word, not a quoted text");
        return;
    }
    const std::string& word = t[0].text;
    if (word == "rebus") {
        // The previous rebus is closed before this line is checked, so the lines after a malformed
        // rebus line are refused rather than added to the rebus before it.
        closeRebus(line);
        if (t.size() != 2 || !t[1].quoted) {
            error(line, "rebus takes its solution in quotes: rebus \"MAN OVERBOARD\"");
            return;
        }
        // Counted before the solution is checked, so a fault in the solution also keeps an empty
        // rebus from being reported a second time.
        errorsBeforeRebus_ = errors_.size();
        const std::string fault = solutionFault(t[1].text);
        if (!fault.empty()) error(line, fault);
        // The rebus is added even when its solution was refused, so that the pieces below it are
        // still checked.
        out_.rebuses.push_back(RebusSource{line, t[1].text, 15, 12, {}});
        inRebus_ = true;
        return;
    }
    if (!inRebus_) {
        error(line, "'" + word + "' before the first rebus line");
        return;
    }
    RebusSource& rebus = out_.rebuses.back();
    if (word == "background" || word == "gap") {
        if (!open_.empty()) {
            error(line, word + " belongs to the rebus, outside every row, column and stack");
            return;
        }
        if (t.size() != 2) {
            error(line, word + " takes one number");
            return;
        }
        // The result of number() can be ignored: on a fault the error is recorded and the setting
        // keeps its earlier value.
        if (word == "background")
            number(line, t, 1, 0, 15, rebus.background, "background");
        else
            number(line, t, 1, -200, 200, rebus.gap, "gap");
        return;
    }
    if (word == "end") {
        if (open_.empty()) {
            error(line, "end without row, column or stack");
            return;
        }
        // The container is closed in spite of this error, so the lines that follow still land at
        // the right level.
        if (t.size() != 1) error(line, "end takes nothing after it");
        // Taken off the list before add runs; otherwise add would put the container among its own
        // children.
        Open done = std::move(open_.back());
        open_.pop_back();
        if (done.piece.children.empty() && errors_.size() == done.errorsBefore)
            error(done.piece.line, std::string(kindName(done.piece.kind)) + " holds no pieces");
        add(std::move(done.piece), done.repeat);
        return;
    }
    static const std::map<std::string, Piece::Kind> kinds = {
        {"picture", Piece::picture}, {"text", Piece::text},     {"plus", Piece::plus},
        {"minus", Piece::minus},     {"rect", Piece::rect},     {"space", Piece::space},
        {"row", Piece::row},         {"column", Piece::column}, {"stack", Piece::stack}};
    const auto kind = kinds.find(word);
    if (kind == kinds.end()) {
        error(line, "unknown word '" + word + "'");
        return;
    }
    Piece p;
    p.kind = kind->second;
    p.line = line;
    size_t next = 1;
    switch (p.kind) {
        case Piece::picture:
            if (t.size() < 2 || t[1].quoted) {
                error(line, "picture takes the name of a picture in pictures/, without .png");
                return;
            }
            p.name = t[1].text;
            // With only these characters a name cannot contain a dot or a folder separator.
            for (char c : p.name)
                if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') {
                    error(line, "a picture name holds only letters, digits, _ and -");
                    return;
                }
            next = 2;
            break;
        case Piece::text:
            if (t.size() < 2 || !t[1].quoted || t[1].text.empty()) {
                error(line, "text takes its letters in quotes: text \"MAN\"");
                return;
            }
            p.name = t[1].text;
            // Text and signs start at scale 4, where a Piece otherwise has 1; the size option
            // replaces it.
            p.scale = 4;
            next = 2;
            break;
        case Piece::plus:
        case Piece::minus:
            p.scale = 4;
            break;
        case Piece::rect:
        case Piece::space:
            // In `rect 40 10 colour 4` the tokens 1 and 2 give width 40 and height 10, and the
            // options begin at token 3.
            if (!number(line, t, 1, 1, rebus::pictureWidth, p.width, kindName(p.kind)) ||
                !number(line, t, 2, 1, rebus::pictureHeight, p.height, kindName(p.kind)))
                return;
            next = 3;
            break;
        case Piece::row:
        case Piece::column:
            p.gap = 8;
            break;
        case Piece::stack:
            break;
    }
    int repeat = 1;
    // The options are read before a container is put on open_, so an outermost row may itself be
    // placed with `at`, while the pieces inside it may not.
    if (!options(line, t, next, p, repeat)) return;
    if (p.kind == Piece::row || p.kind == Piece::column || p.kind == Piece::stack)
        open_.push_back(Open{p, repeat, errors_.size()});
    else
        add(std::move(p), repeat);
}

void Parser::finish(int lastLine) {
    closeRebus(lastLine);
    if (out_.rebuses.empty()) error(lastLine, "no rebus in the file");
    // Index maxRebusCount is the first rebus over the limit, so the message points to the line
    // where the excess begins. buildCollection stores the count in a single byte.
    if (out_.rebuses.size() > static_cast<size_t>(rebus::maxRebusCount))
        error(out_.rebuses[rebus::maxRebusCount].line,
              "a collection holds at most " + std::to_string(rebus::maxRebusCount) + " rebuses");
}

}  // namespace

bool parseCollection(const std::string& path, const std::string& text, CollectionSource& out,
                     std::vector<std::string>& errors) {
    CollectionSource result;
    result.path = path;
    Parser parser(path, result, errors);
    std::stringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) parser.parseLine(++number, line);
    parser.finish(number);
    if (parser.failed()) return false;
    out = std::move(result);
    return true;
}

}  // namespace rebusbuild
