#pragma once
// Putting frames on the screen: the page picture (PageCanvas) scaled into
// the window with letterbox bars, and the way back from window points to
// page pixels for the pointer. Three ways to the screen. Without a GPU the
// window's own pixels, drawn and sent only where the picture changed, are
// by far the cheapest: best an image shared with the X server
// (WindowImage.h), sent without waiting for the server, at most one
// picture on its way (the next one waits, drawn only once the server has
// read the last, and always the newest); a page shown larger than it is
// goes as itself, for the server to scale, where it can do so exactly as
// the scaler would; else SDL's window surface, which
// SAVANNA_PRESENT=sdl also asks for. A renderer (SDL_RENDER_DRIVER names
// one) lets a GPU do the scaling.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/Host.h"
#include "platform/host/sdl/Letterbox.h"
#include "platform/host/sdl/PageCanvas.h"
#include "platform/host/sdl/Scaler.h"
#include "platform/host/sdl/WindowImage.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

namespace host::sdl {

class Presenter {
public:
    Presenter() = default;
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Takes the frame into the page picture (the frame's pixels are not
    // kept) and returns what changed; show() then puts that on the screen.
    // Separate, because the window is made at the first frame's size.
    const std::vector<DirtyRect>& take(const Frame& frame) { return canvas_.update(frame); }
    // The changed rectangles into `window`, or everything when `all` (a new
    // or uncovered window) or when the window or the page changed shape.
    void show(SDL_Window* window, const std::vector<DirtyRect>& changed, bool all);

    // Whether the picture fills the output's height (HostWindow::filling)
    // instead of whole steps with bars.
    void setFilling(bool filling) { filling_ = filling; }

    // Where the shared window image comes from (WindowSetup::windowImage);
    // none: SDL's window surface.
    void setImageMaker(std::unique_ptr<WindowImage> (*maker)()) { imageMaker_ = maker; }
    // Chooses the way to the screen for a new window and reads its refresh
    // rate; false when the renderer cannot be made.
    bool prepare(SDL_Window* window);
    // Whether frames go through the shared image.
    bool sharedImage() const { return image_ != nullptr; }
    // While a picture waits for the server to read the last: the
    // descriptor that says it has (-1 when nothing waits).
    int waitingDescriptor();
    bool pictureWaiting() const { return image_ != nullptr && !waiting_.empty(); }
    // Sends the waiting picture if the server is done with the last: as
    // much of it as the image holds, the rest after the next word.
    void sendWaiting();
    // Lets go of what belongs to the window before it is destroyed.
    void release();

    // The picture's size at one scale step (Letterbox.h), from the page.
    void logicalSize(int& w, int& h) const;
    const PageCanvas& canvas() const { return canvas_; }
    uint64_t refreshIntervalUs() const { return refreshUs_; }

    // The page pixel under a window point (SDL's pointer positions), and
    // the window point in the middle of a page pixel; false while nothing
    // is shown.
    void pageFromWindow(SDL_Window* window, int wx, int wy, int& px, int& py);
    bool windowFromPage(SDL_Window* window, int px, int py, int& wx, int& wy);

    // The window as it is shown now, bars and pointer included, as RGB.
    bool readWindow(SDL_Window* window, std::vector<uint8_t>& rgb, int& w, int& h);

    // What SDL said when the last way to the screen failed; empty while it works.
    const std::string& error() const { return error_; }

private:
    void presentToImage(SDL_Window* window, const std::vector<DirtyRect>& changed, bool all);
    // Makes the image for a window of w x h with the scaler's layout: the
    // page's size where the server scales it, else the window's (a strip
    // of it for a page shown pixel for pixel); false when refused.
    bool shapeImage(int w, int h);
    void sendToServerScaling();
    void addWaiting(ScreenRect r);
    void drawPiece(const ScreenRect& piece, uint8_t* at, int pitchBytes);
    void dropImage();
    void presentToSurface(SDL_Window* window, const std::vector<DirtyRect>& changed, bool all);
    void presentToTexture(const std::vector<DirtyRect>& changed, bool all);
    bool ensureTexture();
    bool uploadToTexture(const DirtyRect& r);
    bool drawFrame();                                     // renderer: the picture into the back buffer, not yet shown
    void outputSize(SDL_Window* window, int& w, int& h);  // the pixels the picture is drawn in
    ScreenRect pictureArea(int outW, int outH, int logicalW, int logicalH) const;
    // Whether the scaler was laid out for another view, page size or filling.
    bool layoutChanged(const ScreenRect& view) const;

    PageCanvas canvas_;
    Scaler scaler_;
    ScreenRect view_;
    bool filling_ = false;
    bool useSurface_ = true;
    std::unique_ptr<WindowImage> (*imageMaker_)() = nullptr;
    std::unique_ptr<WindowImage> image_;
    // The window areas not yet put up, drawn only when they go: always
    // from the newest page.
    std::vector<ScreenRect> waiting_;
    std::vector<ImagePut> sent_;
    std::vector<ScreenRect> pages_;  // the page rectangles sent with them
    int windowW_ = 0;                // the window the image is for
    int windowH_ = 0;
    bool serverScales_ = false;       // the image holds the page, scaled by the server
    SDL_Surface* surface_ = nullptr;  // the window surface last drawn into
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureW_ = 0;
    int textureH_ = 0;
    uint64_t refreshUs_ = 16667;
    std::string error_;
};

}  // namespace host::sdl
