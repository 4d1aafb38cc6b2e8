// Filled polygons.
//
// Scan rule: each row is the union of (a) the interior spans of the
// even-odd rule, sampled at the row with edges taken over the half-open
// range [top, bottom) of their rows, from the first column at or right of
// the left crossing to the last column at or left of the right crossing,
// and (b) the pixels of every edge as line() draws it. So the outline is
// always part of the fill, and every pixel is written once (exclusive-or
// fills toggle each pixel exactly once).
#include <algorithm>
#include <climits>
#include <vector>

#include "platform/video/Canvas.h"
#include "platform/video/Graphics.h"
#include "platform/video/LineRaster.h"

namespace platform::gfx {

namespace {

struct Run {
    int x1;
    int x2;
};

// floor(n / d) and ceil(n / d) for d > 0, exact for any signs.
long long floorDiv(long long n, long long d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }
long long ceilDiv(long long n, long long d) { return -floorDiv(-n, d); }

}  // namespace

void fillPolygon(const Vertex* input, int count) {
    if (!input || count <= 0) return;
    Canvas canvas(currentVideo());
    if (!canvas.usable()) return;
    // The programs' coordinates are 16-bit; holding them there keeps every
    // product below exact in 64 bits.
    std::vector<Vertex> vertices(input, input + count);
    for (Vertex& v : vertices) {
        v.x = std::clamp(v.x, -32768, 32767);
        v.y = std::clamp(v.y, -32768, 32767);
    }

    int top = INT_MAX, bottom = INT_MIN;
    for (int i = 0; i < count; ++i) {
        top = std::min(top, vertices[i].y);
        bottom = std::max(bottom, vertices[i].y);
    }
    // Rows outside the clip are never drawn, so they are never gathered.
    const int first = std::max(top, canvas.clipY1());
    const int last = std::min(bottom, canvas.clipY2());
    if (last < first) return;
    std::vector<std::vector<Run>> rows(static_cast<size_t>(last - first + 1));
    auto addRun = [&](int y, int x1, int x2) {
        if (y < first || y > last || x2 < x1) return;
        rows[static_cast<size_t>(y - first)].push_back({x1, x2});
    };

    // (b) the edges, one run per edge and row.
    for (int i = 0; i < count; ++i) {
        const Vertex& a = vertices[i];
        const Vertex& b = vertices[(i + 1) % count];
        int runY = INT_MIN, runX1 = 0, runX2 = 0;
        forEachLinePixel(a.x, a.y, b.x, b.y, [&](int x, int y) {
            if (y != runY) {
                if (runY != INT_MIN) addRun(runY, runX1, runX2);
                runY = y;
                runX1 = runX2 = x;
            } else {
                runX1 = std::min(runX1, x);
                runX2 = std::max(runX2, x);
            }
        });
        addRun(runY, runX1, runX2);
    }

    // (a) the interior.
    std::vector<std::pair<long long, long long>> crossings;
    for (int y = first; y <= last; ++y) {
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            const Vertex& a = vertices[i];
            const Vertex& b = vertices[(i + 1) % count];
            if (a.y == b.y) continue;
            const Vertex& lo = a.y < b.y ? a : b;
            const Vertex& hi = a.y < b.y ? b : a;
            if (y < lo.y || y >= hi.y) continue;
            // x = lo.x + (y - lo.y) * (hi.x - lo.x) / (hi.y - lo.y), kept as a fraction.
            const long long den = static_cast<long long>(hi.y) - lo.y;
            const long long num = static_cast<long long>(lo.x) * den +
                                  (static_cast<long long>(y) - lo.y) * (static_cast<long long>(hi.x) - lo.x);
            crossings.emplace_back(num, den);
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const auto& p, const auto& q) { return p.first * q.second < q.first * p.second; });
        for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
            const long long x1 = ceilDiv(crossings[k].first, crossings[k].second);
            const long long x2 = floorDiv(crossings[k + 1].first, crossings[k + 1].second);
            if (x2 < x1) continue;
            addRun(y, static_cast<int>(x1), static_cast<int>(x2));
        }
    }

    // Union of the runs of each row, then one write per pixel.
    for (size_t r = 0; r < rows.size(); ++r) {
        std::vector<Run>& runs = rows[r];
        if (runs.empty()) continue;
        std::sort(runs.begin(), runs.end(), [](const Run& p, const Run& q) { return p.x1 < q.x1; });
        const int y = first + static_cast<int>(r);
        Run current = runs[0];
        for (size_t k = 1; k < runs.size(); ++k) {
            if (runs[k].x1 <= current.x2 + 1) {
                current.x2 = std::max(current.x2, runs[k].x2);
            } else {
                canvas.span(y, current.x1, current.x2);
                current = runs[k];
            }
        }
        canvas.span(y, current.x1, current.x2);
    }
}

}  // namespace platform::gfx
