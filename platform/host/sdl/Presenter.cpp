/*
 * Takes a page held by canvas_ to the window by one of three ways that prepare() picks for a new
 * window: a shared image, SDL's window surface, or a renderer with a streaming texture. show()
 * passes the changed page rectangles to that way. The first two scale through scaler_, whose
 * stored layout also tells them when everything must be redrawn; the renderer scales the texture
 * itself. With the shared image, areas gather in waiting_ and are drawn only when sendWaiting()
 * finds the image free, so repeated calls drain them in batches. Each way records its picture area
 * in view_, which the pointer conversions read.
 */
#include "platform/host/sdl/Presenter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

namespace host::sdl {

namespace {

constexpr uint64_t kDefaultRefreshUs = 16667;
// Beyond this many waiting rectangles the one around them is drawn instead.
constexpr size_t kMaxWaiting = 64;
// A page shown pixel for pixel (a full-screen saver) goes through a shared
// image of at most this many pixels (1 MB), a strip of the window's width,
// in batches where more changed. A scaled page's window image is the
// window's size: its steps change most of the picture, which would
// otherwise take several batches, and a wake for each.
constexpr int kStripPixels = 1 << 18;

// Edges are half open, so areas that only touch do not count: x 0 with width 10 and x 10 share no
// pixel and stay two pieces.
bool intersects(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

ScreenRect around(const ScreenRect& a, const ScreenRect& b) {
    const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

bool forcedToSdl() {
    const char* way = SDL_getenv("SAVANNA_PRESENT");
    return way != nullptr && SDL_strcmp(way, "sdl") == 0;
}

}  // namespace

Presenter::~Presenter() { release(); }

// Zeroing the window size makes the next presentToImage() see a mismatch, and so set the layout,
// shape the image and queue the whole window again.
void Presenter::dropImage() {
    if (image_ != nullptr) image_->detach();
    image_.reset();
    waiting_.clear();
    windowW_ = windowH_ = 0;
    serverScales_ = false;
}

// The texture goes before the renderer, because destroying a renderer also frees its textures and
// the pointer would then be stale. The surface belongs to the window, so it is only forgotten, not
// freed.
void Presenter::release() {
    dropImage();
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    texture_ = nullptr;
    renderer_ = nullptr;
    textureW_ = textureH_ = 0;
    surface_ = nullptr;
}

void Presenter::logicalSize(int& w, int& h) const {
    sdl::logicalSize(canvas_.width(), canvas_.height(), canvas_.aspectW(), canvas_.aspectH(), w, h);
}

// The ways are tried in order: shared image, surface, renderer. A renderer left from an earlier
// window is not destroyed here, so release() has to come first.
bool Presenter::prepare(SDL_Window* window) {
    const char* driver = SDL_getenv("SDL_RENDER_DRIVER");
    const Uint32 format = SDL_GetWindowPixelFormat(window);
    // Both formats keep red, green and blue where 0x00RRGGBB has them, so converted rows can be
    // written into the surface as they are.
    useSurface_ = (driver == nullptr || SDL_strcmp(driver, "software") == 0) &&
                  (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888);
    dropImage();
    if ((driver == nullptr || SDL_strcmp(driver, "software") == 0) && imageMaker_ != nullptr && !forcedToSdl()) {
        image_ = imageMaker_();
        if (image_ != nullptr && image_->attach(window)) {
            // The image takes precedence over the surface; if it cannot be had, useSurface_ keeps
            // the answer the window's format gave.
            useSurface_ = false;
        } else {
            image_.reset();
        }
    }
    if (!useSurface_ && image_ == nullptr) {
        renderer_ = SDL_CreateRenderer(window, -1, 0);
        if (renderer_ == nullptr) {
            error_ = SDL_GetError();
            return false;
        }
    }
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0) {
        // Whole microseconds, rounded down: 60 Hz gives 16666, 144 Hz gives 6944. A rate of 0
        // means SDL does not know it, and would divide by zero here.
        refreshUs_ = 1000000ULL / static_cast<uint64_t>(mode.refresh_rate);
    } else {
        refreshUs_ = kDefaultRefreshUs;
    }
    return true;
}

void Presenter::show(SDL_Window* window, const std::vector<DirtyRect>& changed, bool all) {
    // Before the first take() the page has no width, and the layout needs a real page size.
    if (window == nullptr || canvas_.width() <= 0) return;
    if (image_ != nullptr) {
        presentToImage(window, changed, all);
    } else if (useSurface_) {
        presentToSurface(window, changed, all);
    } else {
        presentToTexture(changed, all);
    }
}

// Keeps the waiting areas inside the window and free of overlap, so that no pixel is converted or
// sent twice in a batch.
void Presenter::addWaiting(ScreenRect r) {
    r = common(r, {0, 0, windowW_, windowH_});
    if (r.w <= 0) return;
    // Overlapping pieces are drawn once, as the one around them.
    for (size_t i = 0; i < waiting_.size();) {
        if (intersects(waiting_[i], r)) {
            r = around(r, waiting_[i]);
            waiting_.erase(waiting_.begin() + static_cast<long>(i));
            // The grown area may now meet pieces already passed, so the search starts over. With
            // (0,0,10,10) and (5,20,20,10) waiting, (20,0,5,25) misses the first, merges with the
            // second into (5,0,20,30), and only then meets the first, leaving (0,0,25,30).
            i = 0;
        } else {
            ++i;
        }
    }
    waiting_.push_back(r);
    if (waiting_.size() <= kMaxWaiting) return;
    // The 65th piece brings the list down to a single one, which may also cover pixels that did
    // not change; they are redrawn with the same content.
    ScreenRect all = waiting_.front();
    for (const ScreenRect& w : waiting_) all = around(all, w);
    waiting_.assign(1, all);
}

// Turns page changes into waiting window areas and tries to send them. While the image is busy
// they simply stay queued, and are later drawn from whatever the page holds by then.
void Presenter::presentToImage(SDL_Window* window, const std::vector<DirtyRect>& changed, bool all) {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    if (w <= 0 || h <= 0) return;
    int logicalW = 0, logicalH = 0;
    logicalSize(logicalW, logicalH);
    const ScreenRect view = pictureArea(w, h, logicalW, logicalH);
    if (w != windowW_ || h != windowH_ || layoutChanged(view)) {
        view_ = view;
        // The layout has to be set before shapeImage(), which reads the view and the source tables
        // from the scaler.
        scaler_.setLayout(canvas_.width(), canvas_.height(), view, filling_);
        if (!shapeImage(w, h)) {
            // Refused (the server is on another machine): SDL's way from now on.
            dropImage();
            useSurface_ = true;
            presentToSurface(window, {}, true);
            return;
        }
        windowW_ = w;
        windowH_ = h;
        all = true;
    }
    if (all) {
        // The whole window takes the place of all smaller pieces, bars included.
        waiting_.assign(1, {0, 0, w, h});
    } else {
        for (const DirtyRect& r : changed) addWaiting(scaler_.windowRect(r));
    }
    sendWaiting();
}

bool Presenter::shapeImage(int w, int h) {
    const ScreenRect& view = scaler_.view();
    // One page pixel for each window pixel: nothing to scale, so the window-sized path with a
    // strip is used.
    const bool oneToOne = view.w == canvas_.width() && view.h == canvas_.height();
    // A page shown larger is scaled by the server where it can, exactly as
    // the scaler would; the smooth step of a filled screen is ours.
    serverScales_ = !oneToOne && !filling_ && image_->resize(canvas_.width(), canvas_.height()) &&
                    image_->scaleInto(view, scaler_.sources(true), scaler_.sources(false));
    if (serverScales_) return true;
    // This also resizes again when the page-sized image was made but the scaling was refused. At a
    // width of 1920 the strip is 262144 / 1920 = 136 rows; the clamp keeps at least one row and no
    // more than the window has, and relies on h being at least 1.
    return image_->resize(w, oneToOne ? std::clamp(kStripPixels / w, 1, h) : h);
}

int Presenter::waitingDescriptor() { return pictureWaiting() ? image_->descriptor() : -1; }

// Draws one window area with its top left pixel at `at`, bars included. It serves both the batches
// and readWindow().
void Presenter::drawPiece(const ScreenRect& piece, uint8_t* at, int pitchBytes) {
    const ScreenRect inside = common(piece, scaler_.view());
    // A piece that reaches into the bars is blacked out first, as the scaler writes only the part
    // inside the view and the memory may still hold an earlier batch.
    if (inside.w != piece.w || inside.h != piece.h) {
        for (int j = 0; j < piece.h; ++j)
            std::memset(at + static_cast<size_t>(j) * static_cast<size_t>(pitchBytes), 0,
                        static_cast<size_t>(piece.w) * 4);
    }
    if (inside.w <= 0) return;
    scaler_.drawArea(canvas_, inside,
                     at + static_cast<size_t>(inside.y - piece.y) * static_cast<size_t>(pitchBytes) +
                         static_cast<size_t>(inside.x - piece.x) * 4,
                     pitchBytes);
}

// Safe to call at any moment: it does nothing when no area waits or the last batch is still being
// read. Drawing while busy would change pixels under the reader.
void Presenter::sendWaiting() {
    if (!pictureWaiting() || image_->busy()) return;
    if (serverScales_) {
        sendToServerScaling();
        return;
    }
    uint8_t* pixels = image_->pixels();
    const size_t room = static_cast<size_t>(image_->pitchBytes()) * static_cast<size_t>(image_->height());
    // The pieces go into the image one after another, each packed at its
    // own width; one taller than the room left goes in part, the rest in
    // the next batch.
    sent_.clear();
    size_t offset = 0;
    size_t taken = 0;
    while (taken < waiting_.size()) {
        ScreenRect& r = waiting_[taken];
        const size_t rowBytes = static_cast<size_t>(r.w) * 4;
        // Only whole rows are taken. The image is as wide as the window and pieces are clipped to
        // it, so the first piece always gets at least one row and each batch makes progress.
        const int rows = static_cast<int>(std::min((room - offset) / rowBytes, static_cast<size_t>(r.h)));
        if (rows <= 0) break;
        ScreenRect piece = r;
        piece.h = rows;
        drawPiece(piece, pixels + offset, r.w * 4);
        sent_.push_back({offset, piece});
        offset += rowBytes * static_cast<size_t>(rows);
        if (rows < r.h) {
            // The unsent rest stays at the front of the list. With a tight strip of 1920 x 136 and
            // a full area 1080 rows high, the first batch leaves y 136 and height 944, and the
            // eighth finishes it.
            r.y += rows;
            r.h -= rows;
            break;
        }
        ++taken;
    }
    // Only pieces sent in full are removed; one cut above is not counted in `taken`.
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<long>(taken));
    image_->send(sent_);
}

void Presenter::sendToServerScaling() {
    // The image is the page: every waiting area goes at once, as the page
    // pixels it shows.
    uint8_t* pixels = image_->pixels();
    const size_t pitch = static_cast<size_t>(image_->pitchBytes());
    pages_.clear();
    for (const ScreenRect& area : waiting_) {
        const ScreenRect p = scaler_.pageArea(common(area, scaler_.view()));
        // An area lying wholly in the bars shows no page pixels, so nothing is converted for it,
        // yet it still goes to sendScaled() in waiting_.
        if (p.w <= 0) continue;
        for (int y = p.y; y < p.y + p.h; ++y)
            canvas_.convertRow(y, p.x, p.x + p.w - 1,
                               reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(y) * pitch) + p.x);
        pages_.push_back(p);
    }
    image_->sendScaled(pages_, waiting_);
    waiting_.clear();
}

// Draws straight into the window's surface and then pushes either all of it or just the rewritten
// rectangles.
void Presenter::presentToSurface(SDL_Window* window, const std::vector<DirtyRect>& changed, bool all) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr || surface->format->BytesPerPixel != 4) {
        error_ = SDL_GetError();
        return;
    }
    int logicalW = 0, logicalH = 0;
    logicalSize(logicalW, logicalH);
    const ScreenRect view = pictureArea(surface->w, surface->h, logicalW, logicalH);
    // A new surface (the window was resized) or a new page shape starts
    // from black bars and the whole picture.
    all = all || surface != surface_ || layoutChanged(view);
    if (!all && changed.empty()) return;
    // The surface and layout are recorded only after the lock, so if it fails, a new surface still
    // counts as new at the next frame.
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    std::vector<SDL_Rect> rects;
    if (all) {
        surface_ = surface;
        view_ = view;
        scaler_.setLayout(canvas_.width(), canvas_.height(), view, filling_);
        // Partial updates never touch the bars, so they are blacked here, once for each full
        // redraw.
        SDL_FillRect(surface, nullptr, 0);
        scaler_.draw(canvas_, {0, 0, canvas_.width() - 1, canvas_.height() - 1}, pixels, surface->pitch);
    } else {
        for (const DirtyRect& r : changed) {
            const ScreenRect w = scaler_.draw(canvas_, r, pixels, surface->pitch);
            if (w.w > 0 && w.h > 0) rects.push_back({w.x, w.y, w.w, w.h});
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (all) {
        SDL_UpdateWindowSurface(window);
    } else if (!rects.empty()) {
        SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
    }
}

// Keeps a texture of exactly the page's size. A new one has undefined content, so the whole page
// is uploaded before it is used.
bool Presenter::ensureTexture() {
    if (texture_ != nullptr && textureW_ == canvas_.width() && textureH_ == canvas_.height()) return true;
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, canvas_.width(),
                                 canvas_.height());
    if (texture_ == nullptr) {
        error_ = SDL_GetError();
        textureW_ = textureH_ = 0;
        return false;
    }
    textureW_ = canvas_.width();
    textureH_ = canvas_.height();
    return uploadToTexture({0, 0, canvas_.width() - 1, canvas_.height() - 1});
}

bool Presenter::uploadToTexture(const DirtyRect& r) {
    // Dirty rectangles include their last column and row, hence the + 1: columns 8 to 39 are 32
    // wide.
    const SDL_Rect rect{r.x1, r.y1, r.x2 - r.x1 + 1, r.y2 - r.y1 + 1};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, &rect, &pixels, &pitch) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    // The locked memory starts at the rectangle's corner, not the page's, so rows count from r.y1.
    // SDL gives it write-only, with old content not guaranteed, so every pixel of the rectangle is
    // written.
    for (int y = r.y1; y <= r.y2; ++y) {
        canvas_.convertRow(y, r.x1, r.x2,
                           reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) +
                                                       static_cast<size_t>(y - r.y1) * static_cast<size_t>(pitch)));
    }
    SDL_UnlockTexture(texture_);
    return true;
}

void Presenter::presentToTexture(const std::vector<DirtyRect>& changed, bool all) {
    // Has to be read before ensureTexture(), which updates the sizes. A fresh texture already
    // holds the whole page, so the single rectangles are skipped.
    const bool fresh = texture_ == nullptr || textureW_ != canvas_.width() || textureH_ != canvas_.height();
    if (!ensureTexture()) return;
    if (!fresh) {
        for (const DirtyRect& r : changed) uploadToTexture(r);
    }
    if (fresh || all || !changed.empty()) {
        if (drawFrame()) SDL_RenderPresent(renderer_);
    }
}

// Compares with what the scaler was last given, so it turns false again once setLayout() has run.
// The texture way does not need it, since drawFrame() works out the area each time.
bool Presenter::layoutChanged(const ScreenRect& view) const {
    return view != scaler_.view() || filling_ != scaler_.smooth() || scaler_.pageW() != canvas_.width() ||
           scaler_.pageH() != canvas_.height();
}

ScreenRect Presenter::pictureArea(int outW, int outH, int logicalW, int logicalH) const {
    return filling_ ? fillHeight(outW, outH, logicalW, logicalH) : letterbox(outW, outH, logicalW, logicalH);
}

bool Presenter::drawFrame() {
    if (renderer_ == nullptr || texture_ == nullptr) return false;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    int logicalW = 0, logicalH = 0;
    logicalSize(logicalW, logicalH);
    view_ = pictureArea(outW, outH, logicalW, logicalH);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // The back buffer's content is undefined after a present, so bars and picture are both drawn
    // anew for every frame.
    SDL_RenderClear(renderer_);
    const SDL_Rect dst{view_.x, view_.y, view_.w, view_.h};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    return true;
}

// Must give the size that view_ was computed for, or the pointer would be off. Window points are
// the last resort, before anything was drawn.
void Presenter::outputSize(SDL_Window* window, int& w, int& h) {
    if (renderer_ != nullptr) {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    } else if (image_ != nullptr && windowW_ > 0) {
        w = windowW_;
        h = windowH_;
    } else if (surface_ != nullptr) {
        w = surface_->w;
        h = surface_->h;
    } else {
        SDL_GetWindowSize(window, &w, &h);
    }
}

void Presenter::pageFromWindow(SDL_Window* window, int wx, int wy, int& px, int& py) {
    // Mouse positions come in window points, the letterbox is in output
    // pixels; they differ on high-density screens.
    int winW = 1, winH = 1, outW = 1, outH = 1;
    SDL_GetWindowSize(window, &winW, &winH);
    outputSize(window, outW, outH);
    // With 800 window points over 1600 output pixels, point 100 becomes pixel 200. The product is
    // taken in 64 bits so that it cannot overflow an int.
    const int ox = winW > 0 ? static_cast<int>(static_cast<long long>(wx) * outW / winW) : wx;
    const int oy = winH > 0 ? static_cast<int>(static_cast<long long>(wy) * outH / winH) : wy;
    outputToPage(view_, canvas_.width(), canvas_.height(), ox, oy, px, py);
}

bool Presenter::windowFromPage(SDL_Window* window, int px, int py, int& wx, int& wy) {
    if (canvas_.width() <= 0 || view_.w <= 0) return false;
    int winW = 1, winH = 1, outW = 1, outH = 1;
    SDL_GetWindowSize(window, &winW, &winH);
    outputSize(window, outW, outH);
    // The middle of the page pixel, so that the move SDL reports back maps
    // to the same pixel.
    const long long ox = view_.x + (2LL * px + 1) * view_.w / (2LL * canvas_.width());
    const long long oy = view_.y + (2LL * py + 1) * view_.h / (2LL * canvas_.height());
    wx = static_cast<int>(outW > 0 ? ox * winW / outW : ox);
    wy = static_cast<int>(outH > 0 ? oy * winH / outH : oy);
    return true;
}

// The surface and the renderer are read back. The shared image cannot be, as it may hold just a
// strip, loose pieces or the unscaled page, so there the window is drawn again into a buffer of
// its own.
bool Presenter::readWindow(SDL_Window* window, std::vector<uint8_t>& rgb, int& w, int& h) {
    if (image_ != nullptr) {
        // What waits goes up first, every batch of it: the window then
        // shows the page as it is now, drawn here once more.
        do {
            // Without this a busy image would make sendWaiting() return at once, and the loop
            // would spin without sending.
            image_->finish();
            presentToImage(window, {}, false);
        } while (image_ != nullptr && pictureWaiting());
        // The image was refused and dropped while presenting, which set useSurface_, so this
        // second call takes the surface branch and goes no deeper.
        if (image_ == nullptr) return readWindow(window, rgb, w, h);
        w = windowW_;
        h = windowH_;
        if (w <= 0 || h <= 0) return false;
        std::vector<uint32_t> shown(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
        drawPiece({0, 0, w, h}, reinterpret_cast<uint8_t*>(shown.data()), w * 4);
        rgb.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
        return SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, shown.data(), w * 4, SDL_PIXELFORMAT_RGB24, rgb.data(),
                                 w * 3) == 0;
    }
    if (useSurface_) {
        // A window resized since the last frame has a new surface that
        // holds nothing yet: draw the picture into it first.
        if (SDL_GetWindowSurface(window) != surface_) presentToSurface(window, {}, true);
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        // Still different when drawing into the new surface failed; its pixels would not be the
        // picture.
        if (surface == nullptr || surface != surface_) return false;
        w = surface->w;
        h = surface->h;
        rgb.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
        return SDL_ConvertPixels(w, h, surface->format->format, surface->pixels, surface->pitch, SDL_PIXELFORMAT_RGB24,
                                 rgb.data(), w * 3) == 0;
    }
    // Read the back buffer before it is shown: after a present its content
    // is undefined with some renderers.
    if (!drawFrame()) return false;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    bool ok = false;
    if (w > 0 && h > 0) {
        rgb.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
        ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), w * 3) == 0;
    }
    // Presented even if reading failed, so the frame just drawn still reaches the window.
    SDL_RenderPresent(renderer_);
    return ok;
}

}  // namespace host::sdl
