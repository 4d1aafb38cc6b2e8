#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstring>

#include "platform/host/sdl/NearestMapping.h"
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

// Runs `requests` with X errors caught; false when one failed.
template <typename Requests>
bool withoutRefusal(Display* display, Requests requests) {
    g_refused = false;
    XSync(display, False);
    const XErrorHandler previous = XSetErrorHandler(noteRefusal);
    const bool sent = requests();
    XSync(display, False);
    XSetErrorHandler(previous);
    return sent && !g_refused;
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
        foreign_ = (SDL_GetWindowFlags(window) & SDL_WINDOW_FOREIGN) != 0;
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
        values.foreground = 0;  // the bars
        gc_ = XCreateGC(display_, window_, GCGraphicsExposures | GCForeground, &values);
        return true;
    }

    void detach() override {
        if (display_ == nullptr) return;
        finish();
        dropScaling();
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
        dropScaling();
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
        attached_ = withoutRefusal(display_, [&] { return XShmAttach(display_, &segment_) == True; });
        // Gone once both sides have let go of it, also if the process dies.
        shmctl(segment_.shmid, IPC_RMID, nullptr);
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
        // Each piece goes as an image of its own size that starts at its
        // offset in the segment (the request names the offset).
        XImage piece = *image_;
        for (size_t i = 0; i < puts.size(); ++i) {
            const ScreenRect& r = puts[i].to;
            piece.data = image_->data + puts[i].offset;
            piece.width = r.w;
            piece.height = r.h;
            piece.bytes_per_line = r.w * 4;
            XShmPutImage(display_, window_, gc_, &piece, 0, 0, r.x, r.y, static_cast<unsigned>(r.w),
                         static_cast<unsigned>(r.h), i + 1 == puts.size() ? True : False);
        }
        XFlush(display_);
        busy_ = true;
    }

    bool scaleInto(const ScreenRect& view, const std::vector<int>& columns, const std::vector<int>& rows) override {
        dropScaling();
        int events = 0, errors = 0;
        NearestMapping across, down;
        // The image's pixels go into a pixmap of its depth, which the
        // page picture (24-bit RGB) reads. A window another program owns
        // can go at any time, and its picture with it; the errors that
        // follow name the picture, which the foreign window's guard does
        // not know: such a window keeps the client's scaling.
        if (image_ == nullptr || depth_ != 24 || foreign_ || static_cast<int>(columns.size()) != view.w ||
            static_cast<int>(rows.size()) != view.h || XRenderQueryExtension(display_, &events, &errors) == False ||
            !nearestMapping(columns, image_->width, across) || !nearestMapping(rows, image_->height, down))
            return false;
        XRenderPictFormat* pageFormat = XRenderFindStandardFormat(display_, PictStandardRGB24);
        XRenderPictFormat* windowFormat = XRenderFindVisualFormat(display_, visual_);
        if (pageFormat == nullptr || windowFormat == nullptr) return false;
        const bool made = withoutRefusal(display_, [&] {
            pixmap_ = XCreatePixmap(display_, window_, static_cast<unsigned>(image_->width),
                                    static_cast<unsigned>(image_->height), 24);
            pagePicture_ = XRenderCreatePicture(display_, pixmap_, pageFormat, 0, nullptr);
            windowPicture_ = XRenderCreatePicture(display_, window_, windowFormat, 0, nullptr);
            // Window pixel u of the view shows page pixel nearestSource(u).
            XTransform transform{};
            transform.matrix[0][0] = across.scale;
            transform.matrix[0][2] = across.offset;
            transform.matrix[1][1] = down.scale;
            transform.matrix[1][2] = down.offset;
            transform.matrix[2][2] = 1 << 16;
            XRenderSetPictureTransform(display_, pagePicture_, &transform);
            XRenderSetPictureFilter(display_, pagePicture_, FilterNearest, nullptr, 0);
            return true;
        });
        if (!made) {
            dropScaling();
            return false;
        }
        view_ = view;
        return true;
    }

    void sendScaled(const std::vector<ScreenRect>& pages, const std::vector<ScreenRect>& areas) override {
        if (image_ == nullptr || pagePicture_ == 0) return;
        // The server handles requests in order: once it is done with the
        // last put, the scaling that follows reads only the pixmap.
        for (size_t i = 0; i < pages.size(); ++i) {
            const ScreenRect& p = pages[i];
            XShmPutImage(display_, pixmap_, gc_, image_, p.x, p.y, p.x, p.y, static_cast<unsigned>(p.w),
                         static_cast<unsigned>(p.h), i + 1 == pages.size() ? True : False);
        }
        for (const ScreenRect& area : areas) {
            const ScreenRect inside = common(area, view_);
            fillOutside(area, inside);
            if (inside.w <= 0) continue;
            XRenderComposite(display_, PictOpSrc, pagePicture_, 0, windowPicture_, inside.x - view_.x,
                             inside.y - view_.y, 0, 0, inside.x, inside.y, static_cast<unsigned>(inside.w),
                             static_cast<unsigned>(inside.h));
        }
        XFlush(display_);
        busy_ = busy_ || !pages.empty();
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

    // The parts of `area` outside `inside` (its part in the view, or
    // empty) black: the bars.
    void fillOutside(const ScreenRect& area, const ScreenRect& inside) {
        if (inside.w <= 0) {
            XFillRectangle(display_, window_, gc_, area.x, area.y, static_cast<unsigned>(area.w),
                           static_cast<unsigned>(area.h));
            return;
        }
        const ScreenRect bands[4] = {
            {area.x, area.y, area.w, inside.y - area.y},
            {area.x, inside.y + inside.h, area.w, area.y + area.h - inside.y - inside.h},
            {area.x, inside.y, inside.x - area.x, inside.h},
            {inside.x + inside.w, inside.y, area.x + area.w - inside.x - inside.w, inside.h},
        };
        for (const ScreenRect& b : bands)
            if (b.w > 0 && b.h > 0)
                XFillRectangle(display_, window_, gc_, b.x, b.y, static_cast<unsigned>(b.w),
                               static_cast<unsigned>(b.h));
    }

    void dropScaling() {
        if (display_ == nullptr) return;
        if (windowPicture_ != 0) XRenderFreePicture(display_, windowPicture_);
        if (pagePicture_ != 0) XRenderFreePicture(display_, pagePicture_);
        if (pixmap_ != 0) XFreePixmap(display_, pixmap_);
        windowPicture_ = pagePicture_ = 0;
        pixmap_ = 0;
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
    bool foreign_ = false;  // a window another program made
    // Scaling by the server: the pixmap the page is put into, the
    // pictures it is scaled through, and where it goes.
    Pixmap pixmap_ = 0;
    Picture pagePicture_ = 0;
    Picture windowPicture_ = 0;
    ScreenRect view_;
};

}  // namespace

std::unique_ptr<WindowImage> makeX11WindowImage() { return std::make_unique<X11WindowImage>(); }

}  // namespace host::sdl
