#include "platform/host/sdl/Scaler.h"

#include <algorithm>
#include <cstring>

namespace host::sdl {

void Scaler::setLayout(int pageW, int pageH, const ScreenRect& view) {
    pageW_ = std::max(pageW, 0);
    pageH_ = std::max(pageH, 0);
    view_ = view;
    sourceColumn_.resize(static_cast<size_t>(std::max(view.w, 0)));
    sourceRow_.resize(static_cast<size_t>(std::max(view.h, 0)));
    for (int i = 0; i < view.w; ++i)
        sourceColumn_[static_cast<size_t>(i)] = static_cast<int>(static_cast<long long>(i) * pageW_ / view.w);
    for (int j = 0; j < view.h; ++j)
        sourceRow_[static_cast<size_t>(j)] = static_cast<int>(static_cast<long long>(j) * pageH_ / view.h);
}

ScreenRect Scaler::windowRect(const DirtyRect& r) const {
    if (r.empty() || pageW_ <= 0 || pageH_ <= 0 || view_.w <= 0 || view_.h <= 0) return {};
    // Window column i shows page column floor(i * pageW / w): the columns
    // of x1..x2 are the i from ceil(x1 * w / pageW) below ceil((x2 + 1) * w / pageW).
    const auto first = [](int p, int size, int page) {
        return static_cast<int>((static_cast<long long>(p) * size + page - 1) / page);
    };
    const int x1 = std::clamp(r.x1, 0, pageW_), x2 = std::clamp(r.x2 + 1, 0, pageW_);
    const int y1 = std::clamp(r.y1, 0, pageH_), y2 = std::clamp(r.y2 + 1, 0, pageH_);
    const int c1 = first(x1, view_.w, pageW_), c2 = first(x2, view_.w, pageW_);
    const int r1 = first(y1, view_.h, pageH_), r2 = first(y2, view_.h, pageH_);
    if (c2 <= c1 || r2 <= r1) return {};
    return {view_.x + c1, view_.y + r1, c2 - c1, r2 - r1};
}

ScreenRect Scaler::draw(const uint32_t* page, const DirtyRect& r, uint8_t* window, int pitchBytes) const {
    const ScreenRect w = windowRect(r);
    if (w.w <= 0 || w.h <= 0) return w;
    const int c1 = w.x - view_.x;
    const int r1 = w.y - view_.y;
    const size_t rowBytes = static_cast<size_t>(w.w) * 4;
    if (view_.w == pageW_ && view_.h == pageH_) {
        // A page the size of the window (a full-screen saver) is copied row by row.
        for (int j = 0; j < w.h; ++j) {
            const uint32_t* in = page + static_cast<size_t>(r1 + j) * static_cast<size_t>(pageW_) + c1;
            std::memcpy(window + static_cast<size_t>(w.y + j) * static_cast<size_t>(pitchBytes) + static_cast<size_t>(w.x) * 4,
                        in, rowBytes);
        }
        return w;
    }
    const int* columns = sourceColumn_.data() + c1;
    for (int j = 0; j < w.h; ++j) {
        uint32_t* out = reinterpret_cast<uint32_t*>(window + static_cast<size_t>(w.y + j) * static_cast<size_t>(pitchBytes)) + w.x;
        const int source = sourceRow_[static_cast<size_t>(r1 + j)];
        if (j > 0 && source == sourceRow_[static_cast<size_t>(r1 + j - 1)]) {
            std::memcpy(out, reinterpret_cast<const uint8_t*>(out) - pitchBytes, rowBytes);
            continue;
        }
        const uint32_t* in = page + static_cast<size_t>(source) * static_cast<size_t>(pageW_);
        for (int i = 0; i < w.w; ++i) out[i] = in[columns[i]];
    }
    return w;
}

}  // namespace host::sdl
