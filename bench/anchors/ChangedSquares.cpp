// The floor the flag saver is measured against: a minimal X program that
// covers the screen with one window and, every PERIOD milliseconds, moves
// COUNT squares of 64 pixels by up to STEP pixels, sending to the server
// only the square each one covers old and new place together, as the saver
// draws them. No toolkit, no page of indices, no conversion: pixels are
// written straight into one shared image and the squares put from it.
//   changed_squares [COUNT [STEP [PERIOD_MS]]]
// The floor of a scrolling game, whose whole view changes every step:
// every PERIOD milliseconds one area of W x H pixels in the middle of the
// screen is put from the shared image. Its pixels are drawn once at the
// start and the source slides 16 pixels a step, so the picture moves and
// little is left but the server's copying.
//   changed_squares area W H [PERIOD_MS]
// It ends on a key press, a button press or SIGTERM.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int side = 64;
volatile std::sig_atomic_t stopped = 0;

struct Square {
    int x, y, dx, dy, colour;
};

uint64_t nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<uint64_t>(t.tv_sec) * 1000 + static_cast<uint64_t>(t.tv_nsec) / 1'000'000;
}

}  // namespace

int main(int argc, char** argv) {
    const bool area = argc > 1 && std::strcmp(argv[1], "area") == 0;
    if (area) {
        // The area's size takes the place of COUNT and STEP.
        ++argv;
        --argc;
    }
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const int step = argc > 2 ? std::max(1, std::atoi(argv[2])) : 11;
    const int period = argc > 3 ? std::max(1, std::atoi(argv[3])) : 80;
    std::signal(SIGTERM, [](int) { stopped = 1; });

    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fprintf(stderr, "changed_squares: no display\n");
        return 2;
    }
    const int screen = DefaultScreen(d);
    const int w = DisplayWidth(d, screen), h = DisplayHeight(d, screen);
    if (DefaultDepth(d, screen) != 24 || !XShmQueryExtension(d)) {
        std::fprintf(stderr, "changed_squares: needs a 24-bit screen with MIT-SHM\n");
        return 2;
    }
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(d, screen);
    attributes.event_mask = KeyPressMask | ButtonPressMask | ExposureMask;
    const Window win = XCreateWindow(d, RootWindow(d, screen), 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h),
                                     0, CopyFromParent, InputOutput, CopyFromParent,
                                     CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
    XStoreName(d, win, "changed_squares");
    const long pid = getpid();
    XChangeProperty(d, win, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    XShmSegmentInfo segment{};
    XImage* image = XShmCreateImage(d, DefaultVisual(d, screen), 24, ZPixmap, nullptr, &segment,
                                    static_cast<unsigned>(w), static_cast<unsigned>(h));
    segment.shmid =
        shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(h), IPC_CREAT | 0600);
    segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    segment.readOnly = False;
    XShmAttach(d, &segment);
    XSync(d, False);
    shmctl(segment.shmid, IPC_RMID, nullptr);
    const GC gc = XCreateGC(d, win, 0, nullptr);
    XMapRaised(d, win);
    XSetInputFocus(d, win, RevertToParent, CurrentTime);

    // Area mode: W x H put from a source that slides over the image.
    const int areaW = std::min(count, w), areaH = std::min(step, h);
    const int areaX = (w - areaW) / 2, areaY = (h - areaH) / 2;
    int slide = 0;

    std::srand(1);
    std::vector<Square> squares;
    for (int i = 0; !area && i < count; ++i)
        squares.push_back({std::rand() % (w - side), std::rand() % (h - side), std::rand() % (2 * step + 1) - step,
                           std::rand() % (2 * step + 1) - step, 0x204080 + i * 0x0a0503});
    const auto pixels = [&](int y) {
        return reinterpret_cast<uint32_t*>(image->data + static_cast<long>(y) * image->bytes_per_line);
    };
    const auto fill = [&](int x, int y, int sw, int sh, uint32_t colour) {
        for (int row = y; row < y + sh; ++row) std::fill_n(pixels(row) + x, sw, colour);
    };
    if (area) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels(y)[x] = static_cast<uint32_t>(((x / 16 + y / 19) % 7) * 0x203040);
    }

    uint64_t next = nowMs();
    const int fd = ConnectionNumber(d);
    while (!stopped) {
        while (XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == KeyPress || e.type == ButtonPress) stopped = 1;
            if (e.type == Expose)
                XShmPutImage(d, win, gc, image, e.xexpose.x, e.xexpose.y, e.xexpose.x, e.xexpose.y,
                             static_cast<unsigned>(e.xexpose.width), static_cast<unsigned>(e.xexpose.height), False);
        }
        const uint64_t now = nowMs();
        if (now < next) {
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, static_cast<int>(next - now));
            continue;
        }
        next += static_cast<uint64_t>(period);
        if (next < now) next = now + static_cast<uint64_t>(period);
        // The server reads the shared image when it handles the put; the
        // last tick's puts are done before this one writes into it.
        XSync(d, False);
        if (area) {
            slide = (slide + 16) % (w - areaW + 1);
            XShmPutImage(d, win, gc, image, slide, areaY, areaX, areaY, static_cast<unsigned>(areaW),
                         static_cast<unsigned>(areaH), False);
        }
        for (Square& s : squares) {
            const int ox = s.x, oy = s.y;
            fill(ox, oy, side, side, 0);
            s.x += s.dx;
            s.y += s.dy;
            if (s.x < 0 || s.x > w - side) s.x = std::clamp(s.x, 0, w - side), s.dx = -s.dx;
            if (s.y < 0 || s.y > h - side) s.y = std::clamp(s.y, 0, h - side), s.dy = -s.dy;
            fill(s.x, s.y, side, side, static_cast<uint32_t>(s.colour));
            const int x = std::min(ox, s.x), y = std::min(oy, s.y);
            const int sw = std::abs(s.x - ox) + side, sh = std::abs(s.y - oy) + side;
            XShmPutImage(d, win, gc, image, x, y, x, y, static_cast<unsigned>(sw), static_cast<unsigned>(sh), False);
        }
        XFlush(d);
    }
    XShmDetach(d, &segment);
    XCloseDisplay(d);
    shmdt(segment.shmaddr);
    return 0;
}
