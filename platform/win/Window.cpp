/*
 * Keeps the windows, their message queue and their timers in one shared State, and drives them
 * from the platform's keyboard, mouse and clock. Driver callbacks only record what happened;
 * peekMessage pumps the machine, turns those records into posted messages, and hands out the queue
 * first, then paints, then looks for a due timer. getMessage repeats this and sleeps in between,
 * and dispatchMessage passes the result to the window's procedure. Windows are freed only through
 * destroyWindow or resetWindows, so a pointer is checked with isWindow before it is used.
 */
#include "platform/win/Window.h"

#include <algorithm>
#include <deque>

#include "platform/Machine.h"
#include "platform/clock/Timer.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/video/Video.h"
#include "platform/win/Controls.h"

namespace win {

namespace {

// Ties a window's timer id to the platform hook behind it; hookId is needed again to unhook the
// routine.
struct TimerEntry {
    Window* window = nullptr;
    int id = 0;
    int hookId = 0;
    // Shared with the clock routine, which may only flag: it runs inside a pump.
    std::shared_ptr<bool> due;
};

// One call of the mouse handler, kept raw until collectInput turns it into messages. Several
// condition bits can be set at once.
struct MouseInput {
    uint16_t conditions = 0;
    int x = 0;
    int y = 0;
    int wheel = 0;  // notches, when the wheel turned
};

// `windows` owns every window; the other pointers here, and those in parent and children, only
// refer to it. destroyWindow must therefore clear them before it frees the window.
struct State {
    std::vector<std::unique_ptr<Window>> windows;
    // Bottom first: a new window goes to the back of the vector and so lies in front.
    std::vector<Window*> topLevel;
    std::deque<Msg> queue;
    std::vector<TimerEntry> timers;
    std::shared_ptr<std::vector<MouseInput>> mouseInput = std::make_shared<std::vector<MouseInput>>();
    const platform::Machine* inputMachine = nullptr;
    uint32_t silentPresses = 0;  // the keyboard's count already turned into messages
    Window* focus = nullptr;
    Window* capture = nullptr;
    bool quit = false;
    int quitCode = 0;
    int desktopColour = -1;
    // Set when something may have uncovered the desktop; updateWindows fills it and clears the
    // flag.
    bool desktopPending = false;
    Rect screenArea;
};

State& state() {
    static State s;
    return s;
}

void eraseFrom(std::vector<Window*>& v, const Window* w) { v.erase(std::remove(v.begin(), v.end(), w), v.end()); }

// Climbs from a control to its top-level window; null stays null.
const Window* topOf(const Window* w) {
    while (w != nullptr && w->parent != nullptr) w = w->parent;
    return w;
}

// The mouse driver's handler feeds a list the loop drains; it runs inside
// the pump, where it may only append.
void ensureInput() {
    State& s = state();
    if (!platform::Machine::exists()) return;
    platform::Machine& m = platform::machine();
    // The handler is installed once per machine; a different machine gets its own, and input left
    // from the old one is dropped.
    if (s.inputMachine == &m) return;
    s.inputMachine = &m;
    // Starting from the present count keeps silent presses made before this point from becoming a
    // message.
    s.silentPresses = m.keyboard().silentPresses();
    // The handler holds its own share of the list, so the list must be emptied in place and never
    // replaced, or the two would part ways.
    auto sink = s.mouseInput;
    sink->clear();
    m.mouse().setHandler(0xFF, [sink, &m](uint16_t conditions, uint16_t, int x, int y) {
        // The notches are read inside the handler, while they still belong to this event.
        const int wheel = (conditions & platform::mouseWheelMoved) != 0 ? m.mouse().lastWheelNotches() : 0;
        sink->push_back({conditions, x, y, wheel});
    });
}

// y goes into the high 16 bits and x into the low ones: (5, 3) gives 0x00030005. The masks keep a
// negative x, such as -1 (0xFFFF), from spilling into y.
LParam packPoint(int x, int y) { return static_cast<LParam>((static_cast<uint32_t>(y & 0xFFFF) << 16) | (x & 0xFFFF)); }

Window* windowAt(int x, int y) {
    Window* top = activeWindow();
    // A point outside the front window still goes to it, so windows behind it get no mouse input.
    // With no visible window the result is null.
    if (top == nullptr || !top->rect.contains(x, y)) return top;
    // A dropped list lies outside its control's rectangle.
    for (Window* c : top->children) {
        if (c->visible() && c->dropped && droppedListRect(c).contains(x, y)) return c;
    }
    for (Window* c : top->children) {
        // Frames, labels and pictures let clicks through to what lies under
        // them; so does a disabled control, which takes no input at all.
        const bool transparent = c->kind == WindowKind::groupBox || c->kind == WindowKind::textLeft ||
                                 c->kind == WindowKind::textRight || c->kind == WindowKind::textCentre ||
                                 c->kind == WindowKind::icon || !c->enabled();
        Rect hit = c->rect;
        // Only the field of a drop-down list takes clicks here: with top 20 and a field 14 high,
        // the hit area ends at 34 however tall the rectangle is.
        if (c->kind == WindowKind::dropDownList) hit.bottom = hit.top + dropDownFieldHeight(c);
        if (c->visible() && !transparent && hit.contains(x, y)) return c;
    }
    return top;
}

void postMouse(unsigned message, int x, int y) {
    // A captured window wins over whatever lies under the pointer.
    Window* target = state().capture != nullptr ? state().capture : windowAt(x, y);
    if (target == nullptr) return;
    // Screen coordinates become client ones: with the client area at (100, 50), a pointer at (130,
    // 60) arrives as (30, 10). Under capture they can be negative.
    postMessage(target, message, 0, packPoint(x - target->client.left, y - target->client.top));
}

// Alt+letter gives the letter's scan code with no character.
bool altChord(uint16_t word) {
    // The scan code is the high byte and the character the low one. 0x1E00 passes, 0x1E61 fails
    // for its character, and 0x3B00 fails because its scan code is in none of the ranges.
    const uint8_t scan = word >> 8, ch = word & 0xFF;
    if (ch != 0) return false;
    return (scan >= 0x10 && scan <= 0x19) || (scan >= 0x1E && scan <= 0x26) || (scan >= 0x2C && scan <= 0x32) ||
           (scan >= 0x78 && scan <= 0x83);
}

void collectInput() {
    if (!platform::Machine::exists()) return;
    State& s = state();
    platform::Keyboard& kb = platform::machine().keyboard();
    // Only a change in the count is noticed, so several silent presses between two calls give one
    // message, with the last scan code in the high byte and no character.
    if (kb.silentPresses() != s.silentPresses) {
        // A key that types nothing (Shift, Caps Lock, ...) is still a key
        // going down, as the old system told its windows.
        s.silentPresses = kb.silentPresses();
        Window* target = s.focus != nullptr && isWindow(s.focus) ? s.focus : activeWindow();
        if (target != nullptr) postMessage(target, WM_KEYDOWN, static_cast<WParam>(kb.lastSilentScan()) << 8, 0);
    }
    while (kb.hasKey()) {
        const uint16_t word = kb.take();
        Window* target = s.focus != nullptr && isWindow(s.focus) ? s.focus : activeWindow();
        // The key has already been taken, so without a window it is dropped rather than kept for a
        // later one.
        if (target == nullptr) continue;
        if (altChord(word)) {
            postMessage(target, WM_SYSKEYDOWN, word, 0);
            continue;
        }
        // The BIOS gives Alt+Space the word of Space; the held Alt tells them apart.
        if (word == kbSpace && (kb.shiftFlags() & platform::kbAltFlag) != 0) {
            postMessage(target, WM_SYSKEYDOWN, kbAltSpace, 0);
            continue;
        }
        postMessage(target, WM_KEYDOWN, word, 0);
        const uint8_t ch = word & 0xFF;
        // WM_CHAR follows WM_KEYDOWN for printable characters only: 0x1E41 gives both, the second
        // with 0x41, while 0x1C0D (Enter) gives WM_KEYDOWN alone.
        if (ch >= 0x20 && ch != 0x7F) postMessage(target, WM_CHAR, ch, 0);
    }
    std::vector<MouseInput> mouse;
    // The swap empties the shared list in place, so the handler can go on appending to it.
    mouse.swap(*s.mouseInput);
    for (const MouseInput& e : mouse) {
        if (e.conditions & platform::mouseWheelMoved) {
            // The wheel goes to the focus, not to the window under the pointer, and keeps screen
            // coordinates, unlike the messages from postMouse.
            Window* target = s.focus != nullptr && isWindow(s.focus) ? s.focus : activeWindow();
            const auto turn = static_cast<uint16_t>(static_cast<int16_t>(e.wheel * wheelDelta));
            if (target != nullptr) postMessage(target, WM_MOUSEWHEEL, makeWParam(0, turn), packPoint(e.x, e.y));
        }
        // One record can yield several messages. The move comes first, so a window knows the new
        // position before the button, and presses come before releases.
        if (e.conditions & platform::mouseMoved) postMouse(WM_MOUSEMOVE, e.x, e.y);
        if (e.conditions & platform::mouseLeftPressed) postMouse(WM_LBUTTONDOWN, e.x, e.y);
        if (e.conditions & platform::mouseRightPressed) postMouse(WM_RBUTTONDOWN, e.x, e.y);
        if (e.conditions & platform::mouseMiddlePressed) postMouse(WM_MBUTTONDOWN, e.x, e.y);
        if (e.conditions & platform::mouseLeftReleased) postMouse(WM_LBUTTONUP, e.x, e.y);
        if (e.conditions & platform::mouseRightReleased) postMouse(WM_RBUTTONUP, e.x, e.y);
        if (e.conditions & platform::mouseMiddleReleased) postMouse(WM_MBUTTONUP, e.x, e.y);
    }
}

bool takeTimer(Msg& msg) {
    for (TimerEntry& t : state().timers) {
        // Windows under a modal dialog go on too: their drawing (getDC)
        // leaves out what lies in front of them.
        if (!*t.due) continue;
        *t.due = false;
        msg = {t.window, WM_TIMER, static_cast<WParam>(t.id), 0};
        return true;
    }
    return false;
}

void paintTree(Window* w) {
    // This covers the whole window, frame included, because WM_ERASEBKGND fills from the corner of
    // `rect`, not of `client`. The context lives only for this call, so a procedure must not keep
    // the pointer.
    DeviceContext dc = screenDC(w->rect);
    if (w->erasePending) sendMessage(w, WM_ERASEBKGND, reinterpret_cast<WParam>(&dc), 0);
    sendMessage(w, WM_PAINT, 0, 0);
    // Cleared after the procedure has run, so an invalidate of the window from its own WM_PAINT
    // does not ask for another round.
    w->erasePending = w->paintPending = false;
    // Children are painted again whenever their parent is, since the parent may have drawn over
    // them. They get no WM_ERASEBKGND: clearing a control's old picture means invalidating its
    // parent with erase.
    for (Window* c : w->children) {
        c->erasePending = c->paintPending = false;
        if (!c->visible()) continue;
        sendMessage(c, WM_PAINT, 0, 0);
    }
    // Lists dropped down lie over everything else in the dialog.
    for (Window* c : w->children) {
        if (c->visible() && c->dropped) paintDroppedList(c);
    }
}

// One waiting child is enough to have the whole window painted; only direct children are looked
// at.
bool needsPaint(const Window* w) {
    if (w->paintPending || w->erasePending) return true;
    return std::any_of(w->children.begin(), w->children.end(),
                       [](const Window* c) { return c->paintPending || c->erasePending; });
}

}  // namespace

Window* createWindow(WindowKind kind, WndProc proc, const std::string& text, uint32_t style, const Rect& rect,
                     Window* parent, Window* owner, int id, LParam createParam) {
    State& s = state();
    ensureInput();
    auto w = std::make_unique<Window>();
    w->kind = kind;
    w->proc = proc;
    w->parent = parent;
    w->owner = owner;
    w->text = text;
    w->style = style;
    w->rect = rect;
    // clientRectFor reads the window itself, so kind, style and rect are set before it.
    w->client = clientRectFor(*w);
    w->id = id;
    Window* raw = w.get();
    // The window is registered and linked before WM_CREATE, because sendMessage ignores a window
    // that isWindow does not know.
    s.windows.push_back(std::move(w));
    if (parent != nullptr) {
        parent->children.push_back(raw);
    } else {
        s.topLevel.push_back(raw);
    }
    // A refused window goes the usual way out, so its procedure also gets WM_DESTROY.
    if (sendMessage(raw, WM_CREATE, 0, createParam) == -1) {
        destroyWindow(raw);
        return nullptr;
    }
    return raw;
}

// Compares addresses only and never reads through the pointer, so it can be asked about a window
// already freed.
bool isWindow(const Window* window) {
    if (window == nullptr) return false;
    const auto& all = state().windows;
    return std::any_of(all.begin(), all.end(), [window](const auto& w) { return w.get() == window; });
}

void destroyWindow(Window* window) {
    if (!isWindow(window)) return;
    State& s = state();
    // The procedure hears of the end while its children still exist. Each child then removes
    // itself from the parent's list, which is what ends the loop below.
    sendMessage(window, WM_DESTROY, 0, 0);
    while (!window->children.empty()) destroyWindow(window->children.back());
    // The hooks go before their entries, which hold the only record of the hook ids.
    for (TimerEntry& t : s.timers) {
        if (t.window == window) platform::unhookTimer(t.hookId);
    }
    s.timers.erase(
        std::remove_if(s.timers.begin(), s.timers.end(), [window](const TimerEntry& t) { return t.window == window; }),
        s.timers.end());
    // Queued messages for this window go too, so none is delivered to a freed pointer.
    s.queue.erase(std::remove_if(s.queue.begin(), s.queue.end(), [window](const Msg& m) { return m.window == window; }),
                  s.queue.end());
    // Owned windows are not destroyed with their owner; they just lose the link.
    for (const auto& w : s.windows) {
        if (w->owner == window) w->owner = nullptr;
    }
    if (s.focus == window) s.focus = nullptr;
    if (s.capture == window) s.capture = nullptr;
    if (window->parent != nullptr) {
        eraseFrom(window->parent->children, window);
        if (window->parent->focus == window) window->parent->focus = nullptr;
        invalidate(window->parent);
    } else {
        eraseFrom(s.topLevel, window);
        // What it covered shows again.
        for (Window* w : s.topLevel) w->erasePending = w->paintPending = true;
        s.desktopPending = true;
    }
    // The memory goes last, since every step above still uses the pointer.
    s.windows.erase(
        std::remove_if(s.windows.begin(), s.windows.end(), [window](const auto& w) { return w.get() == window; }),
        s.windows.end());
}

LResult sendMessage(Window* window, unsigned message, WParam wParam, LParam lParam) {
    // A window may be destroyed between posting and dispatch, or by another procedure; the message
    // then counts as unhandled and gives 0.
    if (!isWindow(window)) return 0;
    WndProc proc = window->proc != nullptr ? window->proc : defWindowProc;
    return proc(window, message, wParam, lParam);
}

bool postMessage(Window* window, unsigned message, WParam wParam, LParam lParam) {
    if (!isWindow(window)) return false;
    state().queue.push_back({window, message, wParam, lParam});
    return true;
}

void postQuitMessage(int code) {
    // The flag overtakes the queue: peekMessage returns false from now on even if messages wait,
    // until resetWindows clears it.
    state().quit = true;
    state().quitCode = code;
}

int quitCode() { return state().quitCode; }

bool peekMessage(Msg& msg) {
    State& s = state();
    if (s.quit) return false;
    if (!platform::Machine::exists()) return false;
    ensureInput();
    // The pump runs the driver and clock callbacks, so it must come before collectInput and
    // takeTimer, which read what they left.
    platform::machine().pump();
    collectInput();
    if (platform::machine().quitRequested()) {
        Window* active = activeWindow();
        // With a forced end, or with no window to ask, the request becomes a plain quit with code
        // 0.
        if (platform::machine().terminateRequested() || active == nullptr) {
            postQuitMessage(0);
            return false;
        }
        // The user's close is a request to the window in front, which may
        // ask first or refuse, as the system menu's Close was.
        platform::machine().clearQuitRequest();
        postMessage(active, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    // While messages wait, nothing is painted and no timer is looked at, so a burst of input costs
    // one repaint at its end.
    if (!s.queue.empty()) {
        msg = s.queue.front();
        s.queue.pop_front();
        return true;
    }
    updateWindows();
    return takeTimer(msg);
}

bool getMessage(Msg& msg) {
    // Messages come from input and the window timers only: an empty queue
    // sleeps until one of those, not until the next tick of the BIOS count.
    // The wait is bounded, so that whatever reads the clock unasked is late
    // by at most a second.
    constexpr uint64_t longestSleepUs = 1'000'000;
    for (;;) {
        if (state().quit || !platform::Machine::exists()) return false;
        if (peekMessage(msg)) return true;
        // peekMessage can itself set the quit flag, so it is tested again before going to sleep.
        if (state().quit) return false;
        platform::Machine& m = platform::machine();
        // The earlier time wins: at 5,000,000 us with a routine due at 5,020,000 it sleeps until
        // then; with the next one due at 9,000,000 it wakes at 6,000,000.
        m.idleUntil(std::min(m.timer().nextRoutineDeadlineUs(), m.nowUs() + longestSleepUs));
    }
}

LResult dispatchMessage(const Msg& msg) { return sendMessage(msg.window, msg.message, msg.wParam, msg.lParam); }

LResult defWindowProc(Window* window, unsigned message, WParam wParam, LParam lParam) {
    (void)lParam;
    switch (message) {
        case WM_ERASEBKGND: {
            // For this message wParam carries a pointer to the context made in paintTree, whose
            // origin is the window's top left corner.
            auto* dc = reinterpret_cast<DeviceContext*>(wParam);
            if (dc != nullptr) dc->fill({0, 0, window->rect.width(), window->rect.height()}, window->background);
            return 1;
        }
        case WM_PAINT:
            paintWindow(window);
            return 0;
        case WM_SYSCOMMAND:
            // The low four bits are masked off, so SC_CLOSE + 2 still counts as a close. WM_CLOSE
            // itself falls to the default case and leaves the window open: closing is up to the
            // window's procedure.
            if ((wParam & 0xFFF0) == SC_CLOSE) sendMessage(window, WM_CLOSE, 0, 0);
            return 0;
        default:
            return 0;
    }
}

bool setTimer(Window* window, int id, unsigned periodMs) {
    if (!isWindow(window) || !platform::Machine::exists()) return false;
    // Removing the old entry first keeps at most one timer for each window and id.
    killTimer(window, id);
    periodMs = std::max(periodMs, 1u);
    // Adding 500 rounds to the nearest count instead of down; a period of 1000 ms gives exactly
    // pitInputHz. The 64-bit product cannot overflow, and the result is capped to 32 bits below.
    const uint64_t divisor = std::max<uint64_t>(1, (uint64_t{platform::pitInputHz} * periodMs + 500) / 1000);
    auto due = std::make_shared<bool>(false);
    // The routine holds a share of the flag rather than a pointer into `timers`, whose entries
    // move when the vector grows or shrinks.
    const int hook =
        platform::hookTimer(static_cast<uint32_t>(std::min<uint64_t>(divisor, UINT32_MAX)), [due] { *due = true; });
    state().timers.push_back({window, id, hook, due});
    return true;
}

bool killTimer(Window* window, int id) {
    auto& timers = state().timers;
    for (auto it = timers.begin(); it != timers.end(); ++it) {
        if (it->window == window && it->id == id) {
            if (platform::Machine::exists()) platform::unhookTimer(it->hookId);
            timers.erase(it);
            return true;
        }
    }
    return false;
}

Rect getClientRect(const Window* window) {
    if (window == nullptr) return {};
    return {0, 0, window->client.width(), window->client.height()};
}

DeviceContext screenDC(const Rect& area) {
    if (!platform::Machine::exists()) return {};
    return DeviceContext::forScreen(platform::machine().video(), area);
}

DeviceContext getDC(const Window* window) {
    DeviceContext dc = screenDC(window != nullptr ? window->client : Rect{});
    // What a window draws stays under the windows in front of it (the
    // saver's flags wave on behind the password prompt).
    const auto& top = state().topLevel;
    auto above = std::find(top.begin(), top.end(), topOf(window));
    // A null window has no place in the list and gets a context over an empty area.
    if (above == top.end()) return dc;
    for (++above; above != top.end(); ++above) {
        if (!(*above)->visible()) continue;
        dc.exclude((*above)->rect);
        // A dropped list reaches outside its window's rectangle, so it has to be left out
        // separately.
        for (const Window* c : (*above)->children) {
            if (c->visible() && c->dropped) dc.exclude(droppedListRect(c));
        }
    }
    return dc;
}

// Only marks the window; the painting waits for updateWindows. Passing false for `erase` does not
// take back an erase already asked for.
void invalidate(Window* window, bool erase) {
    if (!isWindow(window)) return;
    window->paintPending = true;
    if (erase) window->erasePending = true;
}

void showWindow(Window* window, bool show) {
    if (!isWindow(window) || window->visible() == show) return;
    window->style = show ? (window->style | WS_VISIBLE) : (window->style & ~uint32_t{WS_VISIBLE});
    // A hidden control leaves its dialog's background behind.
    invalidate(window->parent != nullptr ? window->parent : window);
    if (!show) {
        // What a hidden window covered may belong to any window below or to the desktop, so all
        // are marked.
        for (Window* w : state().topLevel) w->erasePending = w->paintPending = true;
        state().desktopPending = true;
    }
}

void offsetWindow(Window* window, int dx, int dy) {
    if (!isWindow(window) || (dx == 0 && dy == 0)) return;
    window->rect = offsetRect(window->rect, dx, dy);
    window->client = offsetRect(window->client, dx, dy);
    // Children keep screen coordinates of their own, so each must move by the same amount: with dx
    // 10 a control at 40 goes to 50.
    for (Window* c : window->children) offsetWindow(c, dx, dy);
    for (Window* w : state().topLevel) w->erasePending = w->paintPending = true;
    state().desktopPending = true;
}

void moveWindow(Window* window, const Rect& rect) {
    if (!isWindow(window)) return;
    window->rect = rect;
    window->client = clientRectFor(*window);
    // Sent once both rectangles are new, so the procedure can lay out from them. Children are not
    // moved here.
    sendMessage(window, WM_SIZE, 0, packPoint(window->client.width(), window->client.height()));
    invalidate(window);
    for (Window* w : state().topLevel) w->erasePending = w->paintPending = true;
    state().desktopPending = true;
}

void enableWindow(Window* window, bool enable) {
    if (!isWindow(window) || window->enabled() == enable) return;
    window->style = enable ? (window->style & ~uint32_t{WS_DISABLED}) : (window->style | WS_DISABLED);
    // A disabled window gives the focus to its parent; a top-level one has none, which clears the
    // focus.
    if (!enable && state().focus == window) setFocus(window->parent);
    invalidate(window);
}

void setWindowText(Window* window, const std::string& text) {
    if (!isWindow(window)) return;
    // With a secret the given text is not stored anywhere; the field is only wiped.
    if (window->secret) {
        window->secret->clear();
    } else {
        window->text = text;
    }
    invalidate(window->parent != nullptr ? window->parent : window);
}

const std::vector<Window*>& topLevelWindows() { return state().topLevel; }

Window* activeWindow() {
    const auto& top = state().topLevel;
    // Searches from the front; hidden windows are passed over.
    for (auto it = top.rbegin(); it != top.rend(); ++it) {
        if ((*it)->visible()) return *it;
    }
    return nullptr;
}

Window* focusWindow() { return isWindow(state().focus) ? state().focus : nullptr; }

void setFocus(Window* window) {
    State& s = state();
    Window* old = focusWindow();
    if (old == window) return;
    // The focus is stored before WM_SETFOCUS goes out, so the procedure already finds itself in
    // focusWindow. Null or an unknown window clears it.
    s.focus = isWindow(window) ? window : nullptr;
    if (old != nullptr) invalidate(old, false);
    if (s.focus != nullptr) {
        // The dialog remembers its focused control in its own `focus` field.
        if (s.focus->parent != nullptr) s.focus->parent->focus = s.focus;
        invalidate(s.focus, false);
        sendMessage(s.focus, WM_SETFOCUS, 0, 0);
    }
}

void setCapture(Window* window) { state().capture = isWindow(window) ? window : nullptr; }
Window* getCapture() { return isWindow(state().capture) ? state().capture : nullptr; }

void updateWindows() {
    State& s = state();
    if (!platform::Machine::exists()) return;
    // Once something is painted, every visible window above it is erased and painted too. With A,
    // B and C bottom first and only B waiting, A is left alone while B and C are painted.
    bool below = false;
    if (s.desktopPending && s.desktopColour >= 0) {
        platform::Video& v = platform::machine().video();
        DeviceContext dc = DeviceContext::forScreen(v, {0, 0, v.width(), v.height()});
        dc.fill({0, 0, v.width(), v.height()}, static_cast<uint8_t>(s.desktopColour));
        below = true;
    }
    s.desktopPending = false;
    // A procedure called while painting must not create or destroy top-level windows, as this loop
    // is walking their list.
    for (Window* w : s.topLevel) {
        if (!w->visible()) continue;
        // A window painted anew may have covered the ones above it.
        if (below) w->erasePending = true;
        if (below || needsPaint(w)) {
            paintTree(w);
            below = true;
        }
    }
}

void setScreenArea(const Rect& area) { state().screenArea = area; }

Rect screenArea() {
    if (!state().screenArea.empty()) return state().screenArea;
    if (platform::Machine::exists() && platform::machine().video().width() > 0)
        return {0, 0, platform::machine().video().width(), platform::machine().video().height()};
    // Stands in while there is no machine or its video has no width yet.
    return {0, 0, 640, 480};
}

void setDesktopColour(int colour) {
    state().desktopColour = colour;
    state().desktopPending = true;
}

void resetWindows() {
    State& s = state();
    while (!s.topLevel.empty()) destroyWindow(s.topLevel.back());
    // Destroying the windows took their timers along; this catches entries that are left.
    for (const TimerEntry& t : s.timers) {
        if (platform::Machine::exists()) platform::unhookTimer(t.hookId);
    }
    s.timers.clear();
    s.windows.clear();
    s.queue.clear();
    s.focus = s.capture = nullptr;
    s.quit = false;
    s.quitCode = 0;
    s.desktopColour = -1;
    s.desktopPending = false;
    s.screenArea = {};
    // Makes the next ensureInput install the mouse handler again, even on the same machine.
    s.inputMachine = nullptr;
    s.silentPresses = 0;
    s.mouseInput->clear();
}

}  // namespace win
