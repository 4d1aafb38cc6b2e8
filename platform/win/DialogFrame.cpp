/*
 * Gives a dialog its system menu and moves it by arrow keys or caption drag. frameMouse receives
 * the dialog's own mouse messages and either runs the menu or keeps a drag going in g_drag from
 * one call to the next. The menu and the keyboard move are nested loops that read messages
 * themselves, keep the input and dispatch the rest, so windows go on working meanwhile. Both ways
 * of moving go through moveBy, which applies the screen limits.
 */
#include "platform/win/DialogFrame.h"

#include <algorithm>

#include "platform/win/Controls.h"
#include "platform/win/DialogFont.h"

namespace win {

namespace {

constexpr int moveStep = 8;  // pixels per arrow key while moving

struct Drag {
    Window* dialog = nullptr;
    Point grab;  // screen point last seen
};
Drag g_drag;

// Mouse messages carry client coordinates in two 16-bit halves. The int16_t cast keeps the sign:
// with the mouse captured, 0xFFFB is 5 pixels left of the client area, not 65531 to its right.
Point screenPoint(const Window* w, LParam lParam) {
    return {w->client.left + static_cast<int16_t>(lParam & 0xFFFF),
            w->client.top + static_cast<int16_t>((lParam >> 16) & 0xFFFF)};
}

bool isInputMessage(unsigned m) {
    return m == WM_KEYDOWN || m == WM_CHAR || m == WM_SYSKEYDOWN || (m >= WM_MOUSEMOVE && m <= WM_MOUSEWHEEL);
}

// Moves the dialog, keeping its caption on the screen.
void moveBy(Window* d, int dx, int dy) {
    const Rect screen = screenArea();
    // The whole width stays on the screen, but downwards only the part to the caption's bottom
    // must: with a 20-pixel caption on a 480-line screen the top may go down to 460. Without a
    // caption the full height counts.
    const int height = std::max(1, captionRect(*d).empty() ? d->rect.height() : captionRect(*d).bottom - d->rect.top);
    dx = std::clamp(dx, screen.left - d->rect.left, screen.right - d->rect.right);
    dy = std::clamp(dy, screen.top - d->rect.top, screen.bottom - d->rect.top - height);
    offsetWindow(d, dx, dy);
}

// chooseFromMenu sizes the window with the same font height plus 4; the two must change together.
int itemHeightOf(const Window* menu) { return fontOf(menu).height() + 4; }

LResult menuProc(Window* w, unsigned message, WParam wParam, LParam lParam) {
    if (message != WM_PAINT) return defWindowProc(w, message, wParam, lParam);
    DeviceContext dc = screenDC(w->rect);
    const Rect r{0, 0, w->rect.width(), w->rect.height()};
    dc.fill(r, clWhite);
    dc.frame(r, clBlack);
    const DialogFont& font = fontOf(w);
    for (size_t i = 0; i < w->items.size(); ++i) {
        const int y = 1 + static_cast<int>(i) * itemHeightOf(w);
        const bool selected = static_cast<int>(i) == w->selection;
        if (selected) dc.fill({1, y, r.right - 1, y + itemHeightOf(w)}, clBlue);
        int marked = -1;
        const std::string text = stripMnemonic(w->items[i], &marked);
        const uint8_t colour = selected ? clWhite : clBlack;
        font.draw(dc, 12, y + 2, text, colour);
        if (marked >= 0) {
            const int ux = 12 + font.textWidth(std::string_view(text).substr(0, static_cast<size_t>(marked)));
            const int uw = font.textWidth(std::string_view(text).substr(static_cast<size_t>(marked), 1));
            dc.fill({ux, y + 2 + font.height() - 1, ux + uw, y + 2 + font.height()}, colour);
        }
    }
    return 0;
}

// The menu's own loop: the index chosen, or -1.
int chooseFromMenu(Window* d) {
    const DialogFont& font = fontOf(d);
    const Rect box = systemMenuBoxRect(*d);
    int width = 0;
    for (const char* item : systemMenuItems) width = std::max(width, font.textWidth(stripMnemonic(item)));
    const int left = box.empty() ? d->rect.left : box.left;
    const int top = box.empty() ? d->rect.top : box.bottom + 1;
    // Two rows plus a one-pixel border above and below: a 16-pixel font gives 2 + 2 * 20 = 42. The
    // factor 2 is the length of systemMenuItems, so a third entry needs a taller box.
    Window* menu = createWindow(WindowKind::plain, menuProc, "", WS_POPUP | WS_VISIBLE,
                                {left, top, left + width + 36, top + 2 + 2 * (font.height() + 4)}, nullptr, d, 0);
    if (menu == nullptr) return -1;
    menu->font = &font;
    menu->items.assign(std::begin(systemMenuItems), std::end(systemMenuItems));
    menu->selection = 0;
    Window* focusBefore = focusWindow();
    setCapture(menu);
    const int count = static_cast<int>(menu->items.size());
    int chosen = -1;
    bool done = false;
    Msg msg;
    // A dispatched message may destroy the menu, hence the test on each turn. When getMessage
    // answers false, chosen is still -1.
    while (!done && isWindow(menu)) {
        if (!getMessage(msg)) break;
        if (!isInputMessage(msg.message)) {
            // A close request while the menu is open is the menu's Close.
            if (msg.message == WM_SYSCOMMAND && (msg.wParam & 0xFFF0) == SC_CLOSE) {
                // Index of Close in systemMenuItems; runSystemMenu sends SC_CLOSE again once the
                // menu is gone.
                chosen = 1;
                done = true;
                continue;
            }
            dispatchMessage(msg);
            continue;
        }
        const auto key = static_cast<uint16_t>(msg.wParam);
        switch (msg.message) {
            case WM_KEYDOWN:
                if (key == kbUp || key == kbDown) {
                    // Up adds count - 1 instead of subtracting 1, so the remainder never goes
                    // negative: from 0 of 2 it gives 1.
                    menu->selection = (menu->selection + (key == kbUp ? count - 1 : 1)) % count;
                    invalidate(menu);
                } else if (key == kbEnter) {
                    chosen = menu->selection;
                    done = true;
                } else if (key == kbEsc) {
                    done = true;
                }
                break;
            case WM_CHAR:
                for (int i = 0; i < count; ++i) {
                    // Setting bit 0x20 turns a capital into its small letter, so M and m both
                    // choose Move.
                    if (mnemonicOf(menu->items[static_cast<size_t>(i)]) == (static_cast<char>(msg.wParam) | 0x20)) {
                        chosen = i;
                        done = true;
                    }
                }
                break;
            case WM_MOUSEMOVE:
            case WM_LBUTTONUP:
            case WM_LBUTTONDOWN: {
                const Point p = screenPoint(msg.window, msg.lParam);
                // With 20-pixel rows, 25 pixels below the top gives 24 / 20 = row 1. The bottom
                // border gives 40 / 20 = 2, which onItem rejects.
                const int row = menu->rect.contains(p.x, p.y) ? (p.y - menu->rect.top - 1) / itemHeightOf(menu) : -1;
                const bool onItem = row >= 0 && row < count;
                if (onItem && row != menu->selection) {
                    menu->selection = row;
                    invalidate(menu);
                }
                // The choice falls on release, so a press on the box can be dragged onto an entry.
                // A release off the entries leaves the menu open, as after a plain click on the
                // box.
                if (msg.message == WM_LBUTTONUP && onItem) {
                    chosen = row;
                    done = true;
                } else if (msg.message == WM_LBUTTONDOWN && !onItem && !box.contains(p.x, p.y)) {
                    done = true;
                }
                break;
            }
            default:
                break;
        }
    }
    setCapture(nullptr);
    destroyWindow(menu);
    // The window that had the focus may have been destroyed by a message dispatched in the loop.
    if (isWindow(focusBefore)) setFocus(focusBefore);
    return chosen;
}

// Move chosen: the arrow keys move the dialog, Enter (or a click) keeps
// the place, Esc puts it back.
void moveByKeyboard(Window* d) {
    const Point start{d->rect.left, d->rect.top};
    Msg msg;
    while (isWindow(d)) {
        if (!getMessage(msg)) return;
        if (!isInputMessage(msg.message)) {
            dispatchMessage(msg);
            continue;
        }
        const auto key = static_cast<uint16_t>(msg.wParam);
        if (msg.message == WM_LBUTTONDOWN || (msg.message == WM_KEYDOWN && key == kbEnter)) return;
        if (msg.message != WM_KEYDOWN) continue;
        if (key == kbEsc) {
            offsetWindow(d, start.x - d->rect.left, start.y - d->rect.top);
            return;
        }
        if (key == kbLeft) moveBy(d, -moveStep, 0);
        if (key == kbRight) moveBy(d, moveStep, 0);
        if (key == kbUp) moveBy(d, 0, -moveStep);
        if (key == kbDown) moveBy(d, 0, moveStep);
    }
}

}  // namespace

void runSystemMenu(Window* d) {
    switch (chooseFromMenu(d)) {
        case 0:
            moveByKeyboard(d);
            break;
        case 1:
            sendMessage(d, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        default:
            break;
    }
}

bool frameMouse(Window* d, const Msg& msg) {
    const Point p = screenPoint(d, msg.lParam);
    switch (msg.message) {
        case WM_LBUTTONDOWN:
            // Tested before the caption, because the box lies at its end and a press there must
            // not start a drag.
            if (systemMenuBoxRect(*d).contains(p.x, p.y)) {
                runSystemMenu(d);
                return true;
            }
            if (!captionRect(*d).contains(p.x, p.y)) return false;
            g_drag = {d, p};
            setCapture(d);
            return true;
        case WM_MOUSEMOVE:
            if (g_drag.dialog != d) return false;
            {
                // Where the dialog could not follow, the grab stays where it is on it.
                const Point before{d->rect.left, d->rect.top};
                moveBy(d, p.x - g_drag.grab.x, p.y - g_drag.grab.y);
                // The grab advances only as far as the dialog really moved. If the pointer goes 30
                // pixels and the screen edge allows 10, it must come back 20 before the dialog
                // follows again.
                g_drag.grab.x += d->rect.left - before.x;
                g_drag.grab.y += d->rect.top - before.y;
                return true;
            }
        case WM_LBUTTONUP:
            if (g_drag.dialog != d) return false;
            g_drag = {};
            setCapture(nullptr);
            return true;
        default:
            return false;
    }
}

}  // namespace win
