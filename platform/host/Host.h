#pragma once
// The one interface through which the platform reaches the outside world.
// Two implementations: the SDL host (a real window, real time, real sound)
// and the headless host (virtual clock, injected input, captured output).
// A host knows nothing of BIOS words, pages or DOS: it deals in physical
// keys, pointer positions in page pixels, finished frames and tone pitches.

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace host {

// Host modifier bits, as the host sees the keyboard (not the BIOS flags).
enum HostMod : uint16_t {
    modLeftShift = 0x0001,
    modRightShift = 0x0002,
    modLeftCtrl = 0x0004,
    modRightCtrl = 0x0008,
    modLeftAlt = 0x0010,
    modAltGr = 0x0020,  // right Alt; on layouts with AltGr it types characters
    modCapsLock = 0x0100,
    modNumLock = 0x0200,
    modScrollLock = 0x0400,
};

enum class HostEventType : uint8_t {
    keyDown,
    keyUp,
    mouseMove,
    mouseDown,
    mouseUp,
    // The user asked to close the window (the window manager's close, its
    // Alt+F4): the program is asked to end its own way, and may ask first.
    close,
    // The process is told to end (SIGTERM), or the window it drew into is
    // gone: nothing may stand in the way.
    quit,
    wheel,  // the mouse wheel turned; `y` is the notches, away from the user positive
};

struct HostEvent {
    HostEventType type = HostEventType::keyDown;
    uint64_t timeUs = 0;  // host time at which it happened

    // Keys: the physical key as a PC scan code (set 1, make code 0x01..0x58,
    // and 0x5B..0x5D for the Windows and menu keys);
    // `extended` marks the grey keys that the AT keyboard sends with 0xE0
    // (cursor pad, right Ctrl, right Alt, keypad Enter and /).
    // A key press of scan code 0 is a character typed by no key of the PC's
    // (one the layout lacks, sent by an on-screen keyboard or a remote
    // desktop): it carries only `text` and has no release.
    uint8_t scan = 0;
    bool extended = false;
    bool repeat = false;  // auto-repeat of a held key
    uint16_t mods = 0;    // HostMod bits in force at the event
    // The character the key typed under the user's layout, in code page 437
    // (0 when it typed none: a function key, a Ctrl or Alt chord, a dead key
    // waiting for its second stroke). AltGr and dead keys deliver their
    // character here.
    uint8_t text = 0;

    // Mouse: position in page pixels (already unscaled and clamped to the
    // mode's size); button 0 left, 1 right, 2 middle. A wheel event carries
    // its notches in `y` and no position.
    int x = 0;
    int y = 0;
    int button = 0;
};

// The mouse pointer as the driver shapes it: 16 screen-mask words and 16
// cursor-mask words (top row first, most significant bit leftmost). A pixel
// under the pointer becomes (pixel AND screen) XOR cursor, where a set
// screen bit keeps the pixel and a set cursor bit flips it with xorColour.
struct PointerImage {
    bool visible = false;
    int x = 0;  // pointer position, page pixels
    int y = 0;
    int hotX = 0;
    int hotY = 0;
    uint16_t screenMask[16] = {};
    uint16_t cursorMask[16] = {};
    uint8_t xorColour = 15;
};

struct DirtyRect {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;  // inclusive; empty when x2 < x1
    bool empty() const { return x2 < x1 || y2 < y1; }
};

// One frame to show: the visible page as palette indices, the palette in
// 6-bit components, what changed since the last frame handed over.
struct Frame {
    int width = 0;
    int height = 0;
    const uint8_t* pixels = nullptr;  // width * height indices, row-major
    // Set when `pixels` are the page itself, kept alive by this for as long
    // as a host holds it (a mode change makes a new page): a host may then
    // draw from the page later instead of keeping a copy. Between frames the
    // page holds what was drawn last; the next frame names what that changed.
    std::shared_ptr<const std::vector<uint8_t>> page;
    const uint8_t* palette = nullptr;  // 256 * 3 components, 0..63
    DirtyRect dirty;                   // pixels changed in here
    // The rectangles drawn, when the drawing kept them apart (inside
    // `dirty`, possibly overlapping); empty means all of `dirty` may differ.
    std::vector<DirtyRect> areas;
    bool paletteChanged = false;  // every pixel may look different
    bool modeChanged = false;     // size or aspect changed
    PointerImage pointer;
    // Shape of the picture on the monitor: 320x200 was shown at 4:3.
    int aspectW = 4;
    int aspectH = 3;
};

class Host {
public:
    virtual ~Host() = default;

    // Monotonic microseconds since the host started.
    virtual uint64_t nowUs() = 0;
    // Move every input that has arrived into `out`, in the order it
    // arrived; never blocks. A run of pointer moves with nothing between
    // them may come as its last move only (the mouse driver needs only
    // where the pointer is now); presses, releases and keys are never merged
    // or dropped.
    virtual void poll(std::vector<HostEvent>& out) = 0;
    // Sleep until `deadlineUs` or until input arrives, whichever is first.
    // The headless host moves its virtual clock instead of sleeping.
    virtual void waitUntil(uint64_t deadlineUs) = 0;
    // Sleep until `deadlineUs` whatever input arrives meanwhile: it waits,
    // in order, for the next poll. Only the wake descriptor ends it early.
    // A host that cannot keep input waiting may end it at the first input.
    virtual void sleepUntil(uint64_t deadlineUs) { waitUntil(deadlineUs); }
    // A descriptor whose becoming readable also ends a wait (the machine's
    // stop-signal pipe); the host reads what it finds there and drops it.
    virtual void wakeOnReadable(int fd) { (void)fd; }
    // Show a frame. The platform calls this at most once per refresh. The
    // frame's pixels and palette are the platform's video memory and valid
    // only during the call, unless the frame hands over the page itself
    // (Frame::page): a host that needs them later (to redraw an uncovered
    // window, for a screenshot) keeps that or its own copy.
    virtual void present(const Frame& frame) = 0;
    // Shortest time between two presents (the display refresh).
    virtual uint64_t refreshIntervalUs() = 0;
    // The speaker: a square wave of this pitch, or silence for 0.
    virtual void setTone(uint32_t frequencyHz) = 0;
    virtual void setTitle(const std::string& title) = 0;
    // Whether the program's pages are being shown anywhere (false once the
    // program has left graphics for its text exit).
    virtual void setVisible(bool visible) = 0;
    // Whether there is a display to show graphics on at all. The SDL host
    // answers by trying to open one (lazily: a program that only prints its
    // version never opens a window).
    virtual bool displayAvailable() = 0;
    // Move the host's pointer to a page position (the program placed the
    // mouse). Hosts without a pointer of their own ignore it.
    virtual void warpPointer(int x, int y) {
        (void)x;
        (void)y;
    }
    // The size of the user's desktop in pixels, for a program that covers it
    // whole (the screen saver); after adoptWindow, the adopted window's size.
    // False when the host has none to tell.
    virtual bool desktopSize(int& width, int& height) {
        (void)width;
        (void)height;
        return false;
    }
    // The monitors the desktop spans, in desktop pixels from its top-left
    // corner, the primary first; empty when the host cannot tell (or has
    // only the one desktopSize gives).
    struct Monitor {
        int x = 0, y = 0, width = 0, height = 0;
    };
    virtual std::vector<Monitor> monitors() { return {}; }
    // Show frames full screen at desktop size (every monitor covered), or
    // in a window again.
    virtual void setFullscreen(bool fullscreen) { (void)fullscreen; }
    // Draw into a window another program made and owns (an X window id, as
    // a screen-saver framework hands one over; 0 names the root window),
    // at that window's size, instead of opening one. False when the host
    // cannot.
    virtual bool adoptWindow(uint64_t windowId) {
        (void)windowId;
        return false;
    }
    // The calendar time in seconds (what seeds a game's shuffle). Asked of
    // the host, not of the system, so that a replayed run shuffles alike.
    virtual int64_t wallClockSeconds() { return static_cast<int64_t>(std::time(nullptr)); }
};

}  // namespace host
