/*
 * Turns a page picture into window pixels by way of two lookup tables, one for columns and one for
 * rows, which setLayout builds and everything else reads; so it has to run before any drawing.
 * draw maps a changed page rectangle to window pixels and hands them to drawArea, which picks one
 * of three paths: straight conversion at equal size, nearest neighbour, or drawSmooth. The two
 * scaling paths get their page rows through fetch, whose small cache holds for a single drawArea
 * call.
 */
#include "platform/host/sdl/Scaler.h"

#include <algorithm>
#include <cstring>

namespace host::sdl {

// One entry per view pixel, even when the page is empty: those entries then stay zero. Smooth
// example, page 400 in view 1000: step is 2 and inner 800. Pixel 2 gives at = (5 * 800 * 256 /
// 1000 - 256) / 2 = 384, so first is 1 and second 2; halved, they are page pixels 0 and 1, mixed
// with weight 128.
std::vector<Scaler::Tap> Scaler::taps(int viewSize, int pageSize, bool smooth) {
    std::vector<Tap> out(static_cast<size_t>(std::max(viewSize, 0)));
    if (viewSize <= 0 || pageSize <= 0) return out;
    const long long step = std::max(1, viewSize / pageSize);
    const long long inner = pageSize * step;  // the picture after the whole step
    for (int i = 0; i < viewSize; ++i) {
        Tap& t = out[static_cast<size_t>(i)];
        // At an exact whole multiple there are no seams to blend, so smooth scaling gives the same
        // table as nearest neighbour, with every weight 0.
        if (!smooth || inner == viewSize) {
            t.source = t.next = static_cast<int>(static_cast<long long>(i) * pageSize / viewSize);
            continue;
        }
        // The window pixel's centre in the whole-step picture, in 1/256ths,
        // less half a pixel: the pixel there and the next are blended.
        const long long at = ((2LL * i + 1) * inner * 256 / viewSize - 256) / 2;
        const long long first = std::clamp<long long>(at >= 0 ? at / 256 : -1, 0, inner - 1);
        const long long second = std::min(first + 1, inner - 1);
        t.source = static_cast<int>(first / step);
        t.next = static_cast<int>(second / step);
        // Two neighbours inside one page pixel's block need no mixing. A negative `at`, left of
        // the first centre, must not reach the remainder: it would turn into a huge unsigned
        // weight.
        t.weight = t.next == t.source || at < 0 ? 0 : static_cast<uint32_t>(at % 256);
    }
    return out;
}

void Scaler::setLayout(int pageW, int pageH, const ScreenRect& view, bool smooth) {
    pageW_ = std::max(pageW, 0);
    pageH_ = std::max(pageH, 0);
    view_ = view;
    smooth_ = smooth;
    columns_ = taps(view.w, pageW_, smooth);
    rows_ = taps(view.h, pageH_, smooth);
}

ScreenRect Scaler::windowRect(const DirtyRect& r) const {
    if (r.empty() || pageW_ <= 0 || pageH_ <= 0 || view_.w <= 0 || view_.h <= 0) return {};
    // Window column i shows page column floor(i * pageW / w): the columns
    // of x1..x2 are the i from ceil(x1 * w / pageW) below ceil((x2 + 1) * w / pageW).
    const auto first = [](int p, int size, int page) {
        // Rounds up. Page 320 in view 800: page column 1 starts at (800 + 319) / 320 = 3 and
        // column 2 at 5, so column 1 owns window columns 3 and 4.
        return static_cast<int>((static_cast<long long>(p) * size + page - 1) / page);
    };
    // Smooth scaling blends each page pixel into the seams beside it.
    const int margin = smooth_ ? 1 : 0;
    const int x1 = std::clamp(r.x1 - margin, 0, pageW_), x2 = std::clamp(r.x2 + 1 + margin, 0, pageW_);
    const int y1 = std::clamp(r.y1 - margin, 0, pageH_), y2 = std::clamp(r.y2 + 1 + margin, 0, pageH_);
    const int c1 = first(x1, view_.w, pageW_), c2 = first(x2, view_.w, pageW_);
    const int r1 = first(y1, view_.h, pageH_), r2 = first(y2, view_.h, pageH_);
    // A view smaller than the page skips some page pixels; a change only in those touches no
    // window pixel.
    if (c2 <= c1 || r2 <= r1) return {};
    return {view_.x + c1, view_.y + r1, c2 - c1, r2 - r1};
}

ScreenRect Scaler::pageArea(const ScreenRect& area) const {
    const int c1 = area.x - view_.x, r1 = area.y - view_.y;
    if (area.w <= 0 || area.h <= 0 || c1 < 0 || r1 < 0 || c1 + area.w > view_.w || r1 + area.h > view_.h) return {};
    // The tables never decrease, so the two end entries bound all that lies between; `next` takes
    // in the pixel blended at the far edge.
    const int x1 = columns_[static_cast<size_t>(c1)].source, x2 = columns_[static_cast<size_t>(c1 + area.w - 1)].next;
    const int y1 = rows_[static_cast<size_t>(r1)].source, y2 = rows_[static_cast<size_t>(r1 + area.h - 1)].next;
    return {x1, y1, x2 - x1 + 1, y2 - y1 + 1};
}

std::vector<int> Scaler::sources(bool columns) const {
    const std::vector<Tap>& taps = columns ? columns_ : rows_;
    std::vector<int> out(taps.size());
    std::transform(taps.begin(), taps.end(), out.begin(), [](const Tap& t) { return t.source; });
    return out;
}

const uint32_t* Scaler::fetch(const PageRows& page, int y, int keep) {
    for (int k = 0; k < 2; ++k)
        if (pieceRow_[k] == y) return piece_[k].data();
    // The caller still reads the piece holding `keep`, so the other one is overwritten. Going down
    // the page, the lower row of one blend is thus still there as the upper row of the next.
    const int k = pieceRow_[0] == keep ? 1 : 0;
    piece_[k].resize(static_cast<size_t>(last_ - first_ + 1));
    page.convertRow(y, first_, last_, piece_[k].data());
    pieceRow_[k] = y;
    return piece_[k].data();
}

ScreenRect Scaler::draw(const PageRows& page, const DirtyRect& r, uint8_t* window, int pitchBytes) {
    const ScreenRect w = windowRect(r);
    if (w.w > 0 && w.h > 0)
        drawArea(page, w,
                 window + static_cast<size_t>(w.y) * static_cast<size_t>(pitchBytes) + static_cast<size_t>(w.x) * 4,
                 pitchBytes);
    return w;
}

void Scaler::drawArea(const PageRows& page, const ScreenRect& w, uint8_t* out, int pitchBytes) {
    if (w.w <= 0 || w.h <= 0) return;
    const int c1 = w.x - view_.x;
    const int r1 = w.y - view_.y;
    const auto outRow = [&](int j) {
        return reinterpret_cast<uint32_t*>(out + static_cast<size_t>(j) * static_cast<size_t>(pitchBytes));
    };
    if (view_.w == pageW_ && view_.h == pageH_) {
        // A page the size of the window (a full-screen saver) is converted
        // straight into it.
        for (int j = 0; j < w.h; ++j) page.convertRow(r1 + j, c1, c1 + w.w - 1, outRow(j));
        return;
    }
    // The columns are in order: the first window column reads the leftmost
    // page column, the last the rightmost.
    first_ = columns_[static_cast<size_t>(c1)].source;
    last_ = columns_[static_cast<size_t>(c1 + w.w - 1)].next;
    // The pieces from an earlier call may hold other columns or an older picture, so none may be
    // reused.
    pieceRow_[0] = pieceRow_[1] = -1;
    if (smooth_) {
        drawSmooth(page, w, out, pitchBytes);
        return;
    }
    const size_t rowBytes = static_cast<size_t>(w.w) * 4;
    const Tap* columns = columns_.data() + c1;
    for (int j = 0; j < w.h; ++j) {
        uint32_t* row = outRow(j);
        const int source = rows_[static_cast<size_t>(r1 + j)].source;
        if (j > 0 && source == rows_[static_cast<size_t>(r1 + j - 1)].source) {
            // Copies from the output row just written, hence the check for j > 0.
            std::memcpy(row, reinterpret_cast<const uint8_t*>(row) - pitchBytes, rowBytes);
            continue;
        }
        const uint32_t* in = fetch(page, source, -1);
        for (int i = 0; i < w.w; ++i) row[i] = in[columns[i].source - first_];
    }
}

namespace {

// a and b (0x00RRGGBB) mixed, `weight` / 256 of b.
uint32_t mix(uint32_t a, uint32_t b, uint32_t weight) {
    const uint32_t keep = 256 - weight;
    // Red and blue share one multiplication: the weights add up to 256, so blue stays below bit 16
    // and red within 32 bits. The top byte comes out 0.
    const uint32_t rb = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu;
    const uint32_t g = (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * weight) >> 8) & 0x00FF00u;
    return rb | g;
}

}  // namespace

void Scaler::drawSmooth(const PageRows& page, const ScreenRect& w, uint8_t* dest, int pitchBytes) {
    const int c1 = w.x - view_.x;
    const int r1 = w.y - view_.y;
    const size_t rowBytes = static_cast<size_t>(w.w) * 4;
    const Tap* columns = columns_.data() + c1;
    const auto across = [&](const uint32_t* in, int i) {
        const Tap& c = columns[i];
        return c.weight == 0 ? in[c.source - first_] : mix(in[c.source - first_], in[c.next - first_], c.weight);
    };
    for (int j = 0; j < w.h; ++j) {
        uint32_t* out = reinterpret_cast<uint32_t*>(dest + static_cast<size_t>(j) * static_cast<size_t>(pitchBytes));
        const Tap& row = rows_[static_cast<size_t>(r1 + j)];
        if (j > 0) {
            const Tap& above = rows_[static_cast<size_t>(r1 + j - 1)];
            // Blended rows are not copied even from the same pair of page rows, since their
            // weights can differ.
            if (row.weight == 0 && above.weight == 0 && row.source == above.source) {
                std::memcpy(out, reinterpret_cast<const uint8_t*>(out) - pitchBytes, rowBytes);
                continue;
            }
        }
        const uint32_t* in = fetch(page, row.source, -1);
        if (row.weight == 0) {
            for (int i = 0; i < w.w; ++i) out[i] = across(in, i);
            continue;
        }
        // Passing row.source as `keep` leaves `in` valid while the second row is converted.
        const uint32_t* below = fetch(page, row.next, row.source);
        for (int i = 0; i < w.w; ++i) out[i] = mix(across(in, i), across(below, i), row.weight);
    }
}

}  // namespace host::sdl
