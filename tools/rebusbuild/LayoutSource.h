#pragma once
// The text source of a rebus collection: for each rebus its solution and a
// layout of pieces (pictures, words, signs, boxes) in rows, columns and
// stacks. See README.md for the language.

#include <string>
#include <vector>

namespace rebusbuild {

struct Piece {
    enum Kind { picture, text, plus, minus, rect, space, row, column, stack };
    enum Align { centre, start, end };  // top or left, bottom or right

    Kind kind = text;
    int line = 0;
    std::string name;  // picture name, or the text drawn
    int scale = 1;     // picture scale; font scale of text, plus and minus
    int font = 16;     // 8, 14 or 16 rows
    int colour = 0;
    int spacing = 0;           // extra pixels between letters
    std::vector<int> crossed;  // letters crossed out, from 1
    int crossColour = 2;
    int width = 0, height = 0;  // rect and space
    int gap = 0;                // between the pieces of a row or column
    Align align = centre;
    bool placed = false;  // `at`: top-left corner on the picture, out of the flow
    int atX = 0, atY = 0;
    int shiftX = 0, shiftY = 0;
    bool mirror = false;  // left and right exchanged
    bool flip = false;    // upside down
    int turn = 0;         // degrees clockwise: 0, 90, 180 or 270
    std::vector<Piece> children;
};

struct RebusSource {
    int line = 0;
    std::string solution;
    int background = 15;
    int gap = 12;  // between the top-level pieces, stacked and centred
    std::vector<Piece> pieces;
};

struct CollectionSource {
    std::string path;
    std::vector<RebusSource> rebuses;
};

// Reads and checks the source; every fault found goes to `errors` as
// "PATH:LINE: what is wrong". True when there was none.
bool parseCollection(const std::string& path, const std::string& text, CollectionSource& out,
                     std::vector<std::string>& errors);

// Why a solution cannot be stored, or "" when it can.
std::string solutionFault(const std::string& solution);

}  // namespace rebusbuild
