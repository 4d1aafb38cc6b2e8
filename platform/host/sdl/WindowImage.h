#pragma once
// The window's pixels as an image shared with the X server (MIT-SHM): the
// presenter converts the page straight into it and the server reads only
// the rectangles named, with no round trip: the put is sent, and the
// server's word that it has read the image arrives later on a connection
// of its own, which the host's wait watches while a picture waits for it.
// SDL's own window surface, which the presenter falls back to, ends every
// update by waiting for the server.
//
// A page shown larger than it is can instead be scaled by the server: only
// the page's changed rectangles are converted and sent, not the window
// pixels that show them (scaleInto).
//
// It is optional: the SDL host uses it only when the program's WindowSetup
// names makeX11WindowImage, and only such a program links platform_sdl_x11
// and with it libX11, libXext and libXrender.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/host/sdl/Letterbox.h"

struct SDL_Window;

namespace host::sdl {

// A piece of the image put into the window at `to`: its rows lie one
// after another from byte `offset` of the image, to.w pixels each (not at
// the image's pitch), so that a small piece spans a few memory pages
// rather than a page a row.
struct ImagePut {
    size_t offset = 0;
    ScreenRect to;
};

class WindowImage {
public:
    virtual ~WindowImage() = default;

    // Starts drawing into `window`; false, leaving nothing open, where this
    // way cannot be used: no X11 window, a visual other than 24-bit RGB, a
    // server without shared memory.
    virtual bool attach(SDL_Window* window) = 0;
    // Waits until the server is done with the image, then lets go of it and
    // of the connection; call before the window is destroyed.
    virtual void detach() = 0;

    // Makes the image `w` x `h` pixels (or fewer rows), all black; false
    // when the server refuses the shared memory (a display on another
    // machine).
    virtual bool resize(int w, int h) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual uint8_t* pixels() = 0;  // 0x00RRGGBB words, pitchBytes() a row
    virtual int pitchBytes() const = 0;  // send()'s pieces hold height() x pitchBytes() bytes in all

    // Puts the pieces of the image into the window. The server reads them
    // after this returns: until busy() says false, the image must not be
    // written.
    virtual void send(const std::vector<ImagePut>& puts) = 0;
    // Scaling by the server (X RENDER), for a page shown larger than it
    // is: the image, made the page's size, holds the page, and the server
    // scales it into `view` of the window, window column (row) i of the
    // view showing page column columns[i] (row rows[i]). Holds until the
    // next resize(). False where the server cannot scale, or not exactly
    // so; nothing has changed then.
    virtual bool scaleInto(const ScreenRect& view, const std::vector<int>& columns, const std::vector<int>& rows) {
        (void)view;
        (void)columns;
        (void)rows;
        return false;
    }
    // After scaleInto(): the server takes the page rectangles `pages` of
    // the image and draws the window areas `areas` from what it holds, the
    // parts inside the view scaled, those outside black. As with send(),
    // the image is not written again until busy() says false.
    virtual void sendScaled(const std::vector<ScreenRect>& pages, const std::vector<ScreenRect>& areas) {
        (void)pages;
        (void)areas;
    }
    // Whether the server may still be reading the image; takes what it has
    // sent so far, never waits.
    virtual bool busy() = 0;
    // Waits until the server is done with the image.
    virtual void finish() = 0;
    // The connection the server's word arrives on.
    virtual int descriptor() const = 0;
};

// The X11 implementation (platform_sdl_x11).
std::unique_ptr<WindowImage> makeX11WindowImage();

}  // namespace host::sdl
