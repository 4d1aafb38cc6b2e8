/*
 * Works out the size of a tree of pieces from the leaves up, then paints it from the top down.
 * composeRebus gathers the unplaced pieces into one column and gives that and the placed pieces to
 * a Composer. Sizes are not stored: draw measures again as it goes, so measuring and drawing must
 * agree. Faults do not stop the work; they go to the shared error list and set a flag, which
 * decides at the end whether the caller's picture is replaced.
 */
#include "tools/rebusbuild/Composer.h"

#include <algorithm>
#include <cstdlib>

#include "platform/video/FontData.h"
#include "rebus/GameFileFormat.h"

namespace rebusbuild {

// Pointers handed out stay good while the store lives, since a std::map does not move its elements
// when others are added. A picture that cannot be read is not remembered, so a later call tries
// the file again.
const Picture* PictureStore::find(const std::string& name, std::string& error) {
    const auto known = pictures_.find(name);
    if (known != pictures_.end()) return &known->second;
    Picture p;
    if (!readIndexedPng(directory_ + "/" + name + ".png", true, p, error)) return nullptr;
    return &pictures_.emplace(name, std::move(p)).first->second;
}

namespace {

struct Size {
    int w = 0;
    int h = 0;
};

class Composer {
public:
    Composer(const std::string& path, PictureStore& pictures, Picture& out, std::vector<std::string>& errors)
        : path_(path), pictures_(pictures), out_(out), errors_(errors) {}

    // The piece's box as placed, turned when it is.
    Size measure(const Piece& p);
    // At (x, y) moved by its shift; turned, flipped or mirrored pieces are
    // drawn apart first and then put in place.
    void draw(const Piece& p, int x, int y);
    bool failed() const { return failed_; }

private:
    void error(int line, const std::string& message) {
        // Pieces are measured more than once: say each fault once.
        std::string text = path_ + ":" + std::to_string(line) + ": " + message;
        if (std::find(errors_.begin(), errors_.end(), text) == errors_.end()) errors_.push_back(std::move(text));
        failed_ = true;
    }
    Size measureUpright(const Piece& p);
    void drawUpright(const Piece& p, int x, int y, Size size);
    bool onPicture(const Piece& p, int x, int y, Size s);
    void drawText(const Piece& p, int x, int y);
    static int offset(Piece::Align align, int room, int size) {
        return align == Piece::start ? 0 : align == Piece::end ? room - size : (room - size) / 2;
    }

    const std::string& path_;
    PictureStore& pictures_;
    Picture& out_;
    std::vector<std::string>& errors_;
    bool failed_ = false;
};

// A 30 x 10 piece turned by 90 takes up 10 x 30 in its parent. The shift is left out, so a shifted
// piece does not push its neighbours along.
Size Composer::measure(const Piece& p) {
    const Size s = measureUpright(p);
    return p.turn == 90 || p.turn == 270 ? Size{s.h, s.w} : s;
}

Size Composer::measureUpright(const Piece& p) {
    switch (p.kind) {
        case Piece::picture: {
            std::string why;
            const Picture* pic = pictures_.find(p.name, why);
            if (pic == nullptr) {
                // A missing picture counts as empty, so layout goes on and later faults are
                // reported in the same run.
                error(p.line, why);
                return {};
            }
            return {pic->width * p.scale, pic->height * p.scale};
        }
        case Piece::text: {
            const int n = static_cast<int>(p.name.size());
            // Spacing falls between letters and is not scaled: 5 letters at scale 2 with spacing 3
            // are 80 + 12 = 92 wide.
            return {n * 8 * p.scale + (n - 1) * p.spacing, p.font * p.scale};
        }
        case Piece::plus:
        case Piece::minus:
            return {8 * p.scale, 8 * p.scale};
        case Piece::rect:
        case Piece::space:
            return {p.width, p.height};
        case Piece::row:
        case Piece::column:
        case Piece::stack: {
            Size total;
            for (size_t i = 0; i < p.children.size(); ++i) {
                const Size c = measure(p.children[i]);
                const int gap = i == 0 ? 0 : p.gap;
                if (p.kind == Piece::row)
                    total = {total.w + gap + c.w, std::max(total.h, c.h)};
                else if (p.kind == Piece::column)
                    total = {std::max(total.w, c.w), total.h + gap + c.h};
                else
                    total = {std::max(total.w, c.w), std::max(total.h, c.h)};
            }
            return total;
        }
    }
    return {};
}

bool Composer::onPicture(const Piece& p, int x, int y, Size s) {
    // The box may touch the right and bottom edges: x + s.w equal to the width still fits. A piece
    // that fails here is left out whole, not clipped.
    if (x >= 0 && y >= 0 && x + s.w <= out_.width && y + s.h <= out_.height) return true;
    const std::string what = p.kind == Piece::text      ? "the text \"" + p.name + "\""
                             : p.kind == Piece::picture ? "the picture " + p.name
                                                        : "this piece";
    error(p.line, what + " spills off the picture: it covers x " + std::to_string(x) + ".." +
                      std::to_string(x + s.w - 1) + ", y " + std::to_string(y) + ".." + std::to_string(y + s.h - 1) +
                      " of 0.." + std::to_string(out_.width - 1) + ", 0.." + std::to_string(out_.height - 1));
    return false;
}

void Composer::drawText(const Piece& p, int x, int y) {
    const int s = p.scale;
    const int cell = 8 * s + p.spacing;
    for (size_t i = 0; i < p.name.size(); ++i) {
        const uint8_t* rows = platform::fonts::glyphRows(p.font, static_cast<uint8_t>(p.name[i]));
        const int left = x + static_cast<int>(i) * cell;
        for (int r = 0; r < p.font; ++r)
            for (int b = 0; b < 8; ++b)
                if (rows[r] & (0x80 >> b)) out_.fill(left + b * s, y + r * s, s, s, static_cast<uint8_t>(p.colour));
    }
    // A stroke from the lower-left to the upper-right corner of each crossed letter.
    const int thick = std::max(2, s + 1);
    const int w = 8 * s;
    const int h = p.font * s;
    for (int n : p.crossed) {
        const int left = x + (n - 1) * cell;
        // As many steps as the longer side has pixels, so neighbouring squares overlap and the
        // stroke has no gaps. At scale 2 and font 16, w = 16, h = 32 and thick = 3: the square
        // goes from (0, 29) to (13, 0) in the cell and stays inside it.
        const int steps = std::max(w, h);
        for (int k = 0; k <= steps; ++k)
            out_.fill(left + k * (w - thick) / steps, y + h - thick - k * (h - thick) / steps, thick, thick,
                      static_cast<uint8_t>(p.crossColour));
    }
}

void Composer::draw(const Piece& p, int x, int y) {
    x += p.shiftX;
    y += p.shiftY;
    const Size upright = measureUpright(p);
    if (!p.mirror && !p.flip && p.turn == 0) {
        drawUpright(p, x, y, upright);
        return;
    }
    Picture apart(upright.w, upright.h, transparent);
    // Inside this composer coordinates count from the piece's own corner, and so do those in its
    // messages about pieces that spill off.
    Composer inner(path_, pictures_, apart, errors_);
    inner.drawUpright(p, 0, 0, upright);
    // The inner composer has its own flag; without this line composeRebus would succeed in spite
    // of the fault.
    failed_ |= inner.failed();
    if (p.mirror) apart = mirrored(apart);
    if (p.flip) apart = flipped(apart);
    // The turn comes after mirror and flip; the other order can give a different picture at 90 and
    // 270. A turn of 270 makes three quarter turns.
    for (int t = 0; t < p.turn; t += 90) apart = turnedRight(apart);
    if (onPicture(p, x, y, {apart.width, apart.height})) out_.paste(apart, x, y);
}

void Composer::drawUpright(const Piece& p, int x, int y, Size size) {
    const auto colour = static_cast<uint8_t>(p.colour);
    switch (p.kind) {
        case Piece::picture: {
            std::string why;
            // The reason is dropped here because draw has measured the piece first, and that has
            // reported it.
            if (const Picture* pic = pictures_.find(p.name, why); pic && onPicture(p, x, y, size))
                out_.paste(*pic, x, y, p.scale);
            return;
        }
        case Piece::text:
            if (onPicture(p, x, y, size)) drawText(p, x, y);
            return;
        case Piece::plus:
        case Piece::minus:
            if (!onPicture(p, x, y, size)) return;
            // In the 8 x 8 cell the bar takes rows 3 and 4, leaving 3 on each side; the upright of
            // a plus does the same with columns.
            out_.fill(x, y + 3 * p.scale, size.w, 2 * p.scale, colour);
            if (p.kind == Piece::plus) out_.fill(x + 3 * p.scale, y, 2 * p.scale, size.h, colour);
            return;
        case Piece::rect:
            if (onPicture(p, x, y, size)) out_.fill(x, y, size.w, size.h, colour);
            return;
        case Piece::space:
            // Nothing is painted, but a space that leaves the picture is still a fault.
            onPicture(p, x, y, size);
            return;
        case Piece::row:
        case Piece::column:
        case Piece::stack: {
            int along = 0;
            for (const Piece& child : p.children) {
                const Size c = measure(child);
                if (p.kind == Piece::row) {
                    draw(child, x + along, y + offset(p.align, size.h, c.h));
                    along += c.w + p.gap;
                } else if (p.kind == Piece::column) {
                    draw(child, x + offset(p.align, size.w, c.w), y + along);
                    along += c.h + p.gap;
                } else {
                    draw(child, x + (size.w - c.w) / 2, y + (size.h - c.h) / 2);
                }
            }
            return;
        }
    }
}

}  // namespace

bool composeRebus(const std::string& path, const RebusSource& rebus, PictureStore& pictures, Picture& out,
                  std::vector<std::string>& errors) {
    Picture picture(rebus::pictureWidth, rebus::pictureHeight, static_cast<uint8_t>(rebus.background));
    Composer composer(path, pictures, picture, errors);
    // The flowing pieces make one column, centred both ways.
    Piece flow;
    flow.kind = Piece::column;
    flow.gap = rebus.gap;
    for (const Piece& p : rebus.pieces)
        if (!p.placed) flow.children.push_back(p);
    const Size all = composer.measure(flow);
    // A column 200 high in the 294 rows starts at y = 47. One taller than the picture gets a
    // negative start, and onPicture then reports the pieces that stick out.
    composer.draw(flow, (picture.width - all.w) / 2, (picture.height - all.h) / 2);
    // Placed pieces come after the column and so are painted over it.
    for (const Piece& p : rebus.pieces)
        if (p.placed) composer.draw(p, p.atX, p.atY);
    if (composer.failed()) return false;
    out = std::move(picture);
    return true;
}

}  // namespace rebusbuild
