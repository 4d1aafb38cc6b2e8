#include "platform/host/sdl/PageCanvas.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace host::sdl {

namespace {

uint32_t expand6(uint8_t v) {
    v &= 63;
    // Replicate the top bits so that 63 becomes 255, not 252.
    return static_cast<uint32_t>((v << 2) | (v >> 4));
}

bool intersects(const DirtyRect& a, const DirtyRect& b) {
    return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

DirtyRect clipped(DirtyRect r, int width, int height) {
    r.x1 = std::max(r.x1, 0);
    r.y1 = std::max(r.y1, 0);
    r.x2 = std::min(r.x2, width - 1);
    r.y2 = std::min(r.y2, height - 1);
    return r;
}

// One row of one tile: a whole one as four words (a call to memcmp for 32
// bytes would cost more than the comparison), a cut one as it comes.
bool same(const uint8_t* a, const uint8_t* b, size_t n) {
    static_assert(PageCanvas::kTileW == 32);
    if (n != 32) return std::memcmp(a, b, n) == 0;
    uint64_t wa[4], wb[4];
    std::memcpy(wa, a, 32);
    std::memcpy(wb, b, 32);
    return ((wa[0] ^ wb[0]) | (wa[1] ^ wb[1]) | (wa[2] ^ wb[2]) | (wa[3] ^ wb[3])) == 0;
}

// n indices through the table. The pixels mostly go to memory that is no
// longer in this core's cache (the shared image, written a tick ago and
// read by the X server since): each store waits for its line, and one
// that holds four pixels lets four times as many lines be on their way as
// one that holds a pixel. The indices are read eight at a time.
void convertIndices(const uint32_t* lut, const uint8_t* src, uint32_t* out, int n) {
    int i = 0;
#if defined(__SSE2__)
    const auto pixel = [lut](uint64_t w, int shift) { return static_cast<int>(lut[(w >> shift) & 0xFF]); };
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, src + i, 8);  // x86: the first index in the low byte
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_setr_epi32(pixel(w, 0), pixel(w, 8), pixel(w, 16), pixel(w, 24)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4),
                         _mm_setr_epi32(pixel(w, 32), pixel(w, 40), pixel(w, 48), pixel(w, 56)));
    }
#endif
    for (; i < n; ++i) out[i] = lut[src[i]];
}

// Rectangles of at most this many pixels are taken as they are.
constexpr long long kCompareAbove = 64 * 64;
// Beyond this many pieces, sending them one by one costs more than
// sending the one rectangle around them.
constexpr size_t kMaxPieces = 64;

}  // namespace

DirtyRect PageCanvas::pointerRect(const PointerImage& p) const {
    if (!p.visible) return {};
    return clipped({p.x - p.hotX, p.y - p.hotY, p.x - p.hotX + 15, p.y - p.hotY + 15}, width_, height_);
}

void PageCanvas::addRect(DirtyRect r) {
    if (r.empty()) return;
    // Overlapping pieces (the pointer's old and new place, mostly) go up as
    // one, so no pixel is converted and uploaded twice.
    for (size_t i = 0; i < changed_.size();) {
        if (intersects(changed_[i], r)) {
            r.x1 = std::min(r.x1, changed_[i].x1);
            r.y1 = std::min(r.y1, changed_[i].y1);
            r.x2 = std::max(r.x2, changed_[i].x2);
            r.y2 = std::max(r.y2, changed_[i].y2);
            changed_.erase(changed_.begin() + static_cast<long>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    changed_.push_back(r);
}

const std::vector<DirtyRect>& PageCanvas::update(const Frame& frame) {
    changed_.clear();
    if (frame.width <= 0 || frame.height <= 0 || frame.pixels == nullptr) return changed_;

    const size_t n = static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height);
    const bool handedOver = frame.page != nullptr && frame.page->data() == frame.pixels && frame.page->size() >= n;
    bool all = false;
    if (frame.width != width_ || frame.height != height_ || frame.modeChanged || handedOver != (shared_ != nullptr)) {
        width_ = frame.width;
        height_ = frame.height;
        copy_.clear();
        copy_.shrink_to_fit();
        shared_.reset();
        if (!handedOver) copy_.assign(n, 0);
        page_ = copy_.data();
        lastPointer_ = {};
        pointerArea_ = {};
        all = true;
    }
    if (handedOver) {
        shared_ = frame.page;
        page_ = shared_->data();
    }
    aspectW_ = frame.aspectW;
    aspectH_ = frame.aspectH;
    if (frame.palette != nullptr && (frame.paletteChanged || all)) {
        std::memcpy(palette6_.data(), frame.palette, palette6_.size());
        for (size_t i = 0; i < 256; ++i) {
            lut_[i] = (expand6(palette6_[i * 3]) << 16) | (expand6(palette6_[i * 3 + 1]) << 8) |
                      expand6(palette6_[i * 3 + 2]);
        }
        all = true;
    }

    DirtyRect dirty = frame.dirty;
    if (all) {
        dirty = {0, 0, width_ - 1, height_ - 1};
    } else if (!dirty.empty()) {
        dirty = clipped(dirty, width_, height_);
    }
    found_.clear();
    // Comparing costs far less than converting and sending, but it is not
    // worth it for a rectangle that is about one small thing anyway, nor
    // where the drawing said which rectangles it touched. A page handed
    // over leaves no last page to compare with.
    const long long area =
        dirty.empty() ? 0 : static_cast<long long>(dirty.x2 - dirty.x1 + 1) * (dirty.y2 - dirty.y1 + 1);
    if (!all && !frame.areas.empty()) {
        for (const DirtyRect& named : frame.areas) {
            const DirtyRect r = clipped(named, width_, height_);
            if (!r.empty()) found_.push_back(r);
        }
    } else if (!all && area > kCompareAbove && shared_ == nullptr) {
        findChanges(frame.pixels, dirty, found_);
    } else if (!dirty.empty()) {
        found_.push_back(dirty);
    }
    for (const DirtyRect& r : found_) {
        takePixels(frame.pixels, r);
        addRect(r);
    }
    addRect(pointerRect(lastPointer_));
    addRect(pointerRect(frame.pointer));
    lastPointer_ = frame.pointer;
    pointerArea_ = pointerRect(frame.pointer);
    return changed_;
}

void PageCanvas::takePixels(const uint8_t* pixels, const DirtyRect& r) {
    if (shared_ != nullptr) return;
    const size_t span = static_cast<size_t>(r.x2 - r.x1 + 1);
    for (int y = r.y1; y <= r.y2; ++y) {
        const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(r.x1);
        std::memcpy(&copy_[at], pixels + at, span);
    }
}

void PageCanvas::findChanges(const uint8_t* pixels, const DirtyRect& d, std::vector<DirtyRect>& found) {
    const size_t first = found.size();
    const int firstCol = d.x1 / kTileW;
    const size_t cols = static_cast<size_t>(d.x2 / kTileW - firstCol + 1);
    const auto tileLeft = [&](size_t c) { return std::max(d.x1, (firstCol + static_cast<int>(c)) * kTileW); };
    const auto tileRight = [&](size_t c) {
        return std::min(d.x2, (firstCol + static_cast<int>(c)) * kTileW + kTileW - 1);
    };
    open_.clear();
    for (int top = d.y1; top <= d.y2;) {
        const int bottom = std::min(d.y2, top / kTileH * kTileH + kTileH - 1);
        tileChanged_.assign(cols, 0);
        size_t unchanged = cols;
        for (int y = top; y <= bottom && unchanged > 0; ++y) {
            const size_t row = static_cast<size_t>(y) * static_cast<size_t>(width_);
            for (size_t c = 0; c < cols; ++c) {
                if (tileChanged_[c] != 0) continue;
                const size_t at = row + static_cast<size_t>(tileLeft(c));
                if (!same(pixels + at, &copy_[at], static_cast<size_t>(tileRight(c) - tileLeft(c) + 1))) {
                    tileChanged_[c] = 1;
                    --unchanged;
                }
            }
        }
        // Runs of changed tiles; a run exactly under one of the band above
        // makes that piece taller instead of starting another.
        nextOpen_.clear();
        for (size_t c = 0; c < cols;) {
            if (tileChanged_[c] == 0) {
                ++c;
                continue;
            }
            size_t end = c;
            while (end + 1 < cols && tileChanged_[end + 1] != 0) ++end;
            const DirtyRect run{tileLeft(c), top, tileRight(end), bottom};
            size_t piece = found.size();
            for (size_t i : open_) {
                if (found[i].x1 == run.x1 && found[i].x2 == run.x2) piece = i;
            }
            if (piece == found.size()) {
                found.push_back(run);
            } else {
                found[piece].y2 = bottom;
            }
            nextOpen_.push_back(piece);
            c = end + 1;
        }
        open_.swap(nextOpen_);
        top = bottom + 1;
    }
    if (found.size() - first <= kMaxPieces) return;
    DirtyRect around = found[first];
    for (size_t i = first + 1; i < found.size(); ++i) {
        around.x1 = std::min(around.x1, found[i].x1);
        around.y1 = std::min(around.y1, found[i].y1);
        around.x2 = std::max(around.x2, found[i].x2);
        around.y2 = std::max(around.y2, found[i].y2);
    }
    found.resize(first);
    found.push_back(around);
}

void PageCanvas::convertRow(int y, int x1, int x2, uint32_t* out) const {
    // Locals: the stores could otherwise change the members' pointers, as
    // far as the compiler knows, and it would reload them for every pixel.
    // (A copy of the table would cost more than a short row.)
    const uint32_t* lut = lut_.data();
    const uint8_t* src = page_ + static_cast<size_t>(y) * static_cast<size_t>(width_);
    convertIndices(lut, src + x1, out, x2 - x1 + 1);
    const DirtyRect& p = pointerArea_;
    if (p.empty() || y < p.y1 || y > p.y2 || x2 < p.x1 || x1 > p.x2) return;
    const int left = lastPointer_.x - lastPointer_.hotX;
    const int row = y - (lastPointer_.y - lastPointer_.hotY);
    const uint16_t screen = lastPointer_.screenMask[row];
    const uint16_t cursor = lastPointer_.cursorMask[row];
    for (int x = std::max(x1, p.x1); x <= std::min(x2, p.x2); ++x) {
        const int bit = 15 - (x - left);
        const uint8_t kept = ((screen >> bit) & 1) ? src[x] : 0;
        const uint8_t flip = ((cursor >> bit) & 1) ? lastPointer_.xorColour : 0;
        out[x - x1] = lut[static_cast<uint8_t>(kept ^ flip)];
    }
}

}  // namespace host::sdl
