#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>

#include "platform/host/sdl/WindowImage.h"

namespace host::sdl {

namespace {

// Attaching shared memory the server cannot reach (it runs on another
// machine) fails with an X error; Xlib's default handler would end the
// process. Caught only around the attach, the handler found put back.
bool g_refused = false;

int noteRefusal(Display*, XErrorEvent*) {
    g_refused = true;
    return 0;
}

class X11WindowImage final : public WindowImage {
public:
    ~X11WindowImage() override { detach(); }

    bool attach(SDL_Window* window) override {
        detach();
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
        // A connection of its own: the server's word that a put is done
        // then never passes through SDL's event queue, and is read only
        // when a picture waits for it.
        display_ = XOpenDisplay(DisplayString(info.info.x11.display));
        if (display_ == nullptr) return false;
        window_ = info.info.x11.window;
        XWindowAttributes attributes{};
        const bool rgb = XShmQueryExtension(display_) == True &&
                         XGetWindowAttributes(display_, window_, &attributes) != 0 &&
                         (attributes.depth == 24 || attributes.depth == 32) && attributes.visual != nullptr &&
                         attributes.visual->red_mask == 0xFF0000 && attributes.visual->green_mask == 0x00FF00 &&
                         attributes.visual->blue_mask == 0x0000FF;
        if (!rgb) {
            detach();
            return false;
        }
        visual_ = attributes.visual;
        depth_ = attributes.depth;
        completion_ = XShmGetEventBase(display_) + ShmCompletion;
        XGCValues values{};
        values.graphics_exposures = False;
        gc_ = XCreateGC(display_, window_, GCGraphicsExposures, &values);
        return true;
    }

    void detach() override {
        if (display_ == nullptr) return;
        finish();
        dropImage();
        if (gc_ != nullptr) XFreeGC(display_, gc_);
        gc_ = nullptr;
        XCloseDisplay(display_);
        display_ = nullptr;
        window_ = 0;
    }

    bool resize(int w, int h) override {
        if (display_ == nullptr || w <= 0 || h <= 0) return false;
        // The put still being read is of the old segment, which the server
        // keeps until it has read it: no need to wait for it.
        dropImage();
        image_ = XShmCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr, &segment_,
                                 static_cast<unsigned>(w), static_cast<unsigned>(h));
        if (image_ == nullptr) return false;
        if (image_->bits_per_pixel != 32 || image_->byte_order != LSBFirst) {
            dropImage();
            return false;
        }
        const size_t bytes = static_cast<size_t>(image_->bytes_per_line) * static_cast<size_t>(h);
        segment_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (segment_.shmid < 0) {
            dropImage();
            return false;
        }
        void* at = shmat(segment_.shmid, nullptr, 0);
        if (at == reinterpret_cast<void*>(-1)) {
            shmctl(segment_.shmid, IPC_RMID, nullptr);
            segment_.shmid = -1;
            dropImage();
            return false;
        }
        segment_.shmaddr = image_->data = static_cast<char*>(at);
        segment_.readOnly = False;
        g_refused = false;
        XSync(display_, False);
        const XErrorHandler previous = XSetErrorHandler(noteRefusal);
        const bool attached = XShmAttach(display_, &segment_) == True;
        XSync(display_, False);
        XSetErrorHandler(previous);
        // Gone once both sides have let go of it, also if the process dies.
        shmctl(segment_.shmid, IPC_RMID, nullptr);
        attached_ = attached && !g_refused;
        if (!attached_) {
            dropImage();
            return false;
        }
        std::memset(image_->data, 0, bytes);
        return true;
    }

    int width() const override { return image_ != nullptr ? image_->width : 0; }
    int height() const override { return image_ != nullptr ? image_->height : 0; }
    uint8_t* pixels() override { return image_ != nullptr ? reinterpret_cast<uint8_t*>(image_->data) : nullptr; }
    int pitchBytes() const override { return image_ != nullptr ? image_->bytes_per_line : 0; }

    void send(const std::vector<ImagePut>& puts) override {
        if (image_ == nullptr || puts.empty()) return;
        // The server handles requests in order: the word that the last put
        // is done covers those before it.
        for (size_t i = 0; i < puts.size(); ++i) {
            const ScreenRect& r = puts[i].to;
            XShmPutImage(display_, window_, gc_, image_, puts[i].fromX, puts[i].fromY, r.x, r.y,
                         static_cast<unsigned>(r.w), static_cast<unsigned>(r.h), i + 1 == puts.size() ? True : False);
        }
        XFlush(display_);
        busy_ = true;
    }

    bool busy() override {
        if (!busy_) return false;
        while (busy_ && XEventsQueued(display_, QueuedAfterReading) > 0) take();
        return busy_;
    }

    void finish() override {
        if (!busy_) return;
        // Every request handled, so the word is in (or the put failed and
        // none will come).
        XSync(display_, False);
        while (XPending(display_) > 0) take();
        busy_ = false;
    }

    int descriptor() const override { return display_ != nullptr ? ConnectionNumber(display_) : -1; }

private:
    void take() {
        XEvent e;
        XNextEvent(display_, &e);
        // A word about an image since remade changes nothing.
        if (e.type == completion_ && reinterpret_cast<const XShmCompletionEvent&>(e).shmseg == segment_.shmseg)
            busy_ = false;
    }

    void dropImage() {
        if (attached_) XShmDetach(display_, &segment_);
        attached_ = false;
        busy_ = false;
        if (image_ != nullptr) XDestroyImage(image_);
        image_ = nullptr;
        if (segment_.shmaddr != nullptr) shmdt(segment_.shmaddr);
        segment_ = {};
        segment_.shmid = -1;
    }

    Display* display_ = nullptr;
    Window window_ = 0;
    Visual* visual_ = nullptr;
    int depth_ = 0;
    GC gc_ = nullptr;
    int completion_ = 0;
    XImage* image_ = nullptr;
    XShmSegmentInfo segment_{0, -1, nullptr, False};
    bool attached_ = false;
    bool busy_ = false;
};

}  // namespace

std::unique_ptr<WindowImage> makeX11WindowImage() { return std::make_unique<X11WindowImage>(); }

}  // namespace host::sdl
