/*
 * Runs modal dialogs built from templates, from creating the window and its controls to handing
 * back the result. dialogBox creates the dialog, then feeds each message to dispatchDialogMessage,
 * which drops input meant for other windows and offers the rest to the frame and the dialog keys
 * before normal dispatch. Controls share one window procedure and report to their parent with
 * WM_COMMAND, which the dialog's window procedure passes to the caller's DlgProc. That handler
 * calls endDialog, which merely marks the dialog; the loop sees the mark, reads the result and
 * destroys the window. Focus, capture and the dropped state of a list decide who gets the next key
 * or click.
 */
#include "platform/win/Dialog.h"

#include <algorithm>
#include <cmath>

#include "platform/win/Controls.h"
#include "platform/win/DialogFont.h"
#include "platform/win/DialogFrame.h"

namespace win {

namespace {

bool isButton(const Window* w) {
    return w->kind == WindowKind::pushButton || w->kind == WindowKind::defPushButton ||
           w->kind == WindowKind::checkBox || w->kind == WindowKind::ownerDrawButton;
}

// The kinds createDialog gives a tab stop whatever the template says. An owner-drawn button is
// left out, so it joins the tab order only if its template style has WS_TABSTOP.
bool takesTab(WindowKind kind) {
    return kind == WindowKind::pushButton || kind == WindowKind::defPushButton || kind == WindowKind::checkBox ||
           kind == WindowKind::dropDownList || kind == WindowKind::edit;
}

// Tested afresh at each use, so a control that is hidden or disabled drops out of the tab order at
// once.
bool canFocus(const Window* w) { return w->visible() && w->enabled() && (w->style & WS_TABSTOP) != 0; }

void repaintEverything() {
    for (Window* w : topLevelWindows()) invalidate(w);
}

// The code travels in wParam with the control's id, the control itself in lParam. A control
// without a parent has nobody to tell.
void notify(Window* control, unsigned code) {
    if (control->parent == nullptr) return;
    sendMessage(control->parent, WM_COMMAND, makeWParam(static_cast<unsigned>(control->id), code),
                reinterpret_cast<LParam>(control));
}

// The dropped list's rows start at `top`, kept within the items.
void scrollList(Window* w, int top) {
    // The last top row that still fills the list: 10 items with 4 rows showing give 6. The lower
    // bound of 0 keeps the range valid for the clamp below.
    const int most = std::max(0, static_cast<int>(w->items.size()) - droppedRows(w));
    top = std::clamp(top, 0, most);
    if (top == w->topIndex) return;
    w->topIndex = top;
    if (w->dropped) repaintEverything();
}

// Scrolls no further than needed to show the selected item. With 4 rows from top 2, items 2 to 5
// show; selecting item 7 moves the top to 7 - 4 + 1 = 4.
void showSelection(Window* w) {
    if (w->selection < 0) return;
    if (w->selection < w->topIndex) scrollList(w, w->selection);
    if (w->selection >= w->topIndex + droppedRows(w)) scrollList(w, w->selection - droppedRows(w) + 1);
}

// An index outside the items, or the one already selected, is ignored without a notification, so
// the key handlers can pass selection - 1 or + 1 unchecked. The selection is stored before
// CBN_SELCHANGE goes out, so a handler asking for CB_GETCURSEL gets the new one.
void selectItem(Window* w, int index) {
    if (index < 0 || index >= static_cast<int>(w->items.size()) || index == w->selection) return;
    w->selection = index;
    showSelection(w);
    invalidate(w);
    if (w->dropped) repaintEverything();
    notify(w, CBN_SELCHANGE);
}

// Type-ahead: the next item after the selected one that starts with the
// letter, round to the first.
void selectByLetter(Window* w, char letter) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    const int n = static_cast<int>(w->items.size());
    for (int step = 1; step <= n; ++step) {
        // With item 2 of 5 selected the order is 3, 4, 0, 1, 2; with nothing selected it begins at
        // 0. The last step comes back to the selected item, which selectItem then ignores. An
        // empty list never enters the loop, so there is no remainder by zero.
        const int i = ((w->selection < 0 ? -1 : w->selection) + step) % n;
        const std::string& item = w->items[static_cast<size_t>(i)];
        if (!item.empty() && lower(item.front()) == lower(letter)) {
            selectItem(w, i);
            return;
        }
    }
}

void setDropped(Window* w, bool dropped) {
    if (w->dropped == dropped) return;
    w->dropped = dropped;
    if (dropped) showSelection(w);
    // While the list is open it holds the capture, so a press outside the control still reaches
    // listMouse and can close it.
    setCapture(dropped ? w : nullptr);
    // The list may have covered more than its dialog.
    repaintEverything();
}

Point pointOf(LParam lParam) {
    // The casts keep the sign: 0xFFFF becomes -1. Under capture the pointer can be left of or
    // above the window, and such a point must not turn into a large positive one.
    return {static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF)};
}

// A press takes the capture, the button then looks pressed only while the pointer is over it, and
// the click happens on release inside. Letting go outside cancels it.
LResult buttonMouse(Window* w, unsigned message, Point p) {
    const bool inside = p.x >= 0 && p.y >= 0 && p.x < w->rect.width() && p.y < w->rect.height();
    switch (message) {
        case WM_LBUTTONDOWN:
            if (!w->enabled()) return 0;
            setFocus(w);
            w->pressed = true;
            setCapture(w);
            invalidate(w);
            return 0;
        case WM_MOUSEMOVE:
            // Repaints only when the pointer crosses the button's edge, not on every move.
            if (getCapture() == w && w->pressed != inside) {
                w->pressed = inside;
                invalidate(w);
            }
            return 0;
        case WM_LBUTTONUP:
            if (getCapture() != w) return 0;
            // Capture and pressed state are cleared before the click, because the handler it calls
            // may end this dialog or open another. Nothing touches the button after clickControl.
            setCapture(nullptr);
            w->pressed = false;
            invalidate(w);
            if (inside) clickControl(w);
            return 0;
        default:
            return 0;
    }
}

// Serves both ways of choosing: press, drag and release on an item, or click to open and click
// again on an item. A release that hits no item leaves the list open; a second press that hits
// none closes it with the selection unchanged.
LResult listMouse(Window* w, unsigned message, Point p) {
    // The dropped list's rectangles are in screen coordinates, so the client point is moved there
    // first.
    const int sx = p.x + w->client.left, sy = p.y + w->client.top;
    if (message == WM_LBUTTONDOWN) {
        if (!w->enabled()) return 0;
        if (!w->dropped) {
            setFocus(w);
            setDropped(w, true);
            return 0;
        }
        const Rect strip = droppedScrollRect(w);
        if (strip.contains(sx, sy)) {
            // One row for each press, and the list stays open. For a strip from 100 to 140, a
            // press at 119 scrolls up and one at 120 scrolls down.
            scrollList(w, w->topIndex + (sy < (strip.top + strip.bottom) / 2 ? -1 : 1));
            return 0;
        }
        const int item = droppedItemAt(w, sx, sy);
        // Closing first means that a CBN_SELCHANGE handler finds the list shut and the capture
        // released. The button release that follows then finds no open list and does nothing.
        setDropped(w, false);
        if (item >= 0) selectItem(w, item);
        return 0;
    }
    if (message == WM_LBUTTONUP && w->dropped) {
        const int item = droppedItemAt(w, sx, sy);
        if (item >= 0) {
            setDropped(w, false);
            selectItem(w, item);
        }
    }
    return 0;
}

// One procedure for all control kinds; the messages that suit only some kinds test the kind
// themselves.
LResult controlProc(Window* w, unsigned message, WParam wParam, LParam lParam) {
    switch (message) {
        case BM_GETCHECK:
            return w->check;
        case BM_SETCHECK:
            if (w->check != static_cast<int>(wParam)) {
                w->check = static_cast<int>(wParam);
                invalidate(w);
            }
            return 0;
        case CB_ADDSTRING:
            // lParam is a zero-terminated string, and null adds an empty item. Items stay in the
            // order they were added, and the new one's index is returned.
            w->items.emplace_back(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "");
            invalidate(w);
            return static_cast<LResult>(w->items.size() - 1);
        case CB_RESETCONTENT:
            w->items.clear();
            w->selection = -1;
            invalidate(w);
            return 0;
        case CB_GETCOUNT:
            return static_cast<LResult>(w->items.size());
        case CB_GETCURSEL:
            return w->selection;
        case CB_SETCURSEL: {
            const auto index = static_cast<intptr_t>(wParam);
            // An index outside the items, such as -1, clears the selection and returns cbErr.
            // Unlike selectItem this sends no CBN_SELCHANGE, so a handler can set the selection
            // without calling itself.
            w->selection = index >= 0 && index < static_cast<intptr_t>(w->items.size()) ? static_cast<int>(index) : -1;
            invalidate(w);
            return w->selection >= 0 ? w->selection : cbErr;
        }
        case WM_MOUSEWHEEL:
            if (w->kind == WindowKind::dropDownList) {
                // The high word is signed, positive for a turn that moves up the list. The
                // division drops anything short of a whole notch.
                const int notches = static_cast<int16_t>(hiWord(wParam)) / wheelDelta;
                if (w->dropped) {
                    scrollList(w, w->topIndex - notches);
                } else {
                    // Stops at the first item: from selection 1, three notches up give -2, which
                    // becomes 0.
                    selectItem(w, std::max(0, w->selection - notches));
                }
            }
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_MOUSEMOVE:
            if (isButton(w)) return buttonMouse(w, message, pointOf(lParam));
            if (w->kind == WindowKind::dropDownList) return listMouse(w, message, pointOf(lParam));
            if (w->kind == WindowKind::edit && message == WM_LBUTTONDOWN) setFocus(w);
            return 0;
        case WM_CHAR: {
            // Control codes are refused here; Backspace is dealt with as WM_KEYDOWN below.
            if (w->kind != WindowKind::edit || wParam < 0x20 || wParam >= 0x100) return 0;
            // Characters typed into a password field go to its secret and never into its text, so
            // the length must come from the same place. A maxLength of 0 means no limit.
            const size_t length = w->secret ? w->secret->size() : w->text.size();
            if (w->maxLength != 0 && static_cast<int>(length) >= w->maxLength) return 0;
            if (w->secret) {
                w->secret->push(static_cast<char>(wParam));
            } else {
                w->text.push_back(static_cast<char>(wParam));
            }
            invalidate(w);
            return 0;
        }
        case WM_KEYDOWN:
            if (w->kind == WindowKind::edit && wParam == kbBackspace) {
                if (w->secret) {
                    w->secret->pop();
                } else if (!w->text.empty()) {
                    w->text.pop_back();
                }
                invalidate(w);
            }
            return 0;
        default:
            return defWindowProc(w, message, wParam, lParam);
    }
}

// The caller's DlgProc sees everything but painting first, and a nonzero return ends the matter,
// so a handler that takes WM_CLOSE itself prevents the Cancel below.
LResult dialogProc(Window* d, unsigned message, WParam wParam, LParam lParam) {
    auto proc = reinterpret_cast<DlgProc>(d->dialogProc);
    if (message != WM_PAINT && message != WM_ERASEBKGND && proc != nullptr) {
        const intptr_t handled = proc(d, message, wParam, lParam);
        // For these two messages the answer counts even when it is 0: createDialog leaves the
        // focus alone on a 0 from WM_INITDIALOG.
        if (handled != 0 || message == WM_INITDIALOG || message == WM_DRAWITEM) return handled;
    }
    if (message == WM_ERASEBKGND) return 1;  // the frame paint fills everything
    if (message == WM_CLOSE) {
        // However a dialog is closed, it ends as Cancel does.
        sendMessage(d, WM_COMMAND, makeWParam(IDCANCEL, BN_CLICKED), reinterpret_cast<LParam>(getDlgItem(d, IDCANCEL)));
        return 0;
    }
    return defWindowProc(d, message, wParam, lParam);
}

Window* firstFocusable(Window* d) {
    for (Window* c : d->children) {
        if (canFocus(c)) return c;
    }
    return nullptr;
}

// step is 1 or -1. The search wraps round and tries each child at most once; if none can take the
// focus, it stays where it is.
void moveFocus(Window* d, int step) {
    const auto& kids = d->children;
    if (kids.empty()) return;
    const int n = static_cast<int>(kids.size());
    auto it = std::find(kids.begin(), kids.end(), focusWindow());
    // When no child has the focus, the start is chosen so that the first step lands on the first
    // child going forward and on the last going back.
    int at = it == kids.end() ? (step > 0 ? -1 : 0) : static_cast<int>(it - kids.begin());
    for (int i = 0; i < n; ++i) {
        // Adding n keeps the sum from going negative: from child 0 of 4, a step of -1 gives (0 - 1
        // + 4) % 4 = 3.
        at = (at + step + n) % n;
        if (canFocus(kids[static_cast<size_t>(at)])) {
            setFocus(kids[static_cast<size_t>(at)]);
            return;
        }
    }
}

Window* defaultButton(Window* d) {
    for (Window* c : d->children) {
        if (c->kind == WindowKind::defPushButton) return c;
    }
    return nullptr;
}

// The letter an Alt chord's scan code stands for on the keyboard.
char letterOfScan(uint8_t scan) {
    static constexpr const char* row1 = "qwertyuiop";
    static constexpr const char* row2 = "asdfghjkl";
    static constexpr const char* row3 = "zxcvbnm";
    static constexpr const char* digits = "1234567890";
    // Each range is exactly as long as its row, so the index stays inside the string: scan 0x1F
    // gives row2[1], an 's'. Any other scan gives 0, which mnemonic refuses.
    if (scan >= 0x10 && scan <= 0x19) return row1[scan - 0x10];
    if (scan >= 0x1E && scan <= 0x26) return row2[scan - 0x1E];
    if (scan >= 0x2C && scan <= 0x32) return row3[scan - 0x2C];
    if (scan >= 0x78 && scan <= 0x81) return digits[scan - 0x78];
    return 0;
}

// Where a mnemonic leads: the control itself, or for a label the control
// after it; null when that cannot take the focus.
Window* mnemonicTarget(const std::vector<Window*>& kids, size_t i) {
    Window* c = kids[i];
    // A button needs no tab stop to be pressed by its letter.
    if (isButton(c)) return c->visible() && c->enabled() ? c : nullptr;
    if (c->kind == WindowKind::edit || c->kind == WindowKind::dropDownList) return canFocus(c) ? c : nullptr;
    // The search passes over children that cannot take the focus, so a label leads to the next one
    // that can.
    for (size_t j = i + 1; j < kids.size(); ++j) {
        if (canFocus(kids[j])) return kids[j];
    }
    return nullptr;
}

// Returns whether the letter was used up. Exactly one target is pressed or focused; several are
// only stepped through.
bool mnemonic(Window* d, char letter) {
    if (letter == 0) return false;
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    const auto& kids = d->children;
    std::vector<Window*> targets;
    bool anyMarked = false;
    for (size_t i = 0; i < kids.size(); ++i) {
        if (!kids[i]->visible() || mnemonicOf(kids[i]->text) != letter) continue;
        anyMarked = true;
        Window* t = mnemonicTarget(kids, i);
        // A label and the control after it may carry the same letter and lead to the same place.
        // Counted twice, that control would look like a choice between two.
        if (t != nullptr && std::find(targets.begin(), targets.end(), t) == targets.end()) targets.push_back(t);
    }
    if (targets.empty()) return anyMarked;  // a disabled control keeps its letter
    if (targets.size() > 1) {
        // Several controls share the letter: each press moves on to the next
        // of them, pressing none.
        auto at = std::find(targets.begin(), targets.end(), focusWindow());
        setFocus(at == targets.end() || at + 1 == targets.end() ? targets.front() : *(at + 1));
        return true;
    }
    Window* c = targets.front();
    if (isButton(c)) {
        // An owner-drawn button is clicked without taking the focus from the current control.
        if (c->kind != WindowKind::ownerDrawButton) setFocus(c);
        clickControl(c);
    } else {
        setFocus(c);
    }
    return true;
}

// Returns true when the key is used up. An open list swallows every key except Tab, so Enter or
// Esc closes the list and not the dialog; Tab closes it and returns false so that dialogKey goes
// on to move the focus.
bool listKey(Window* list, uint16_t key) {
    const bool open = key == kbF4 || key == kbAltDown;
    if (list->dropped) {
        if (key == kbUp) selectItem(list, list->selection - 1);
        if (key == kbDown) selectItem(list, list->selection + 1);
        if (key == kbEnter || key == kbEsc || key == kbTab || key == kbShiftTab || open) setDropped(list, false);
        return key != kbTab && key != kbShiftTab;
    }
    if (open) {
        setDropped(list, true);
        return true;
    }
    switch (key) {
        case kbUp:
        case kbLeft:
            selectItem(list, list->selection - 1);
            return true;
        case kbDown:
        case kbRight:
            selectItem(list, list->selection + 1);
            return true;
        case kbHome:
            selectItem(list, 0);
            return true;
        case kbEnd:
            selectItem(list, static_cast<int>(list->items.size()) - 1);
            return true;
        default:
            return false;
    }
}

// Returns true when the message is used up; otherwise it goes on to the window it was sent to.
// Mouse messages pass through here as well and come out false.
bool dialogKey(Window* d, const Msg& msg) {
    Window* focus = focusWindow();
    // A focus outside this dialog's children counts as none.
    if (focus != nullptr && focus->parent != d) focus = nullptr;
    const auto key = static_cast<uint16_t>(msg.wParam);
    if (msg.message == WM_SYSKEYDOWN || (msg.message == WM_KEYDOWN && key == kbAltDown)) {
        if (key == kbAltDown) return focus != nullptr && focus->kind == WindowKind::dropDownList && listKey(focus, key);
        if (key == kbAltSpace) {
            runSystemMenu(d);
            return true;
        }
        // The key word carries the scan code in its high byte: 0x1F00 gives 0x1F, the letter 's'.
        return mnemonic(d, letterOfScan(static_cast<uint8_t>(key >> 8)));
    }
    if (msg.message == WM_CHAR) {
        // An edit field must get its characters as text, so plain letters act as mnemonics only
        // while the focus is elsewhere.
        if (focus != nullptr && focus->kind == WindowKind::edit) return false;
        const char c = static_cast<char>(msg.wParam);
        // A list with the focus keeps the letters typed to it.
        if (focus != nullptr && focus->kind == WindowKind::dropDownList) {
            if (c != ' ') selectByLetter(focus, c);
            return true;
        }
        // Space is left out because it presses the focused button through WM_KEYDOWN.
        return c != ' ' && mnemonic(d, c);
    }
    if (msg.message != WM_KEYDOWN) return false;
    // The list comes before the dialog's own keys, or Enter on an open list would press the
    // default button.
    if (focus != nullptr && focus->kind == WindowKind::dropDownList && listKey(focus, key)) return true;
    switch (key) {
        case kbAltF4:
            // Without a window manager to catch it, the chord reaches here.
            sendMessage(d, WM_SYSCOMMAND, SC_CLOSE, 0);
            return true;
        case kbTab:
            moveFocus(d, 1);
            return true;
        case kbShiftTab:
            moveFocus(d, -1);
            return true;
        case kbEnter:
            // A focused push button wins over the default one. From a check box, Enter goes to the
            // default button.
            if (focus != nullptr &&
                (focus->kind == WindowKind::pushButton || focus->kind == WindowKind::defPushButton)) {
                clickControl(focus);
            } else if (Window* def = defaultButton(d)) {
                clickControl(def);
            } else {
                sendMessage(d, WM_COMMAND, makeWParam(IDOK, BN_CLICKED), 0);
            }
            return true;
        case kbEsc: {
            Window* cancel = getDlgItem(d, IDCANCEL);
            // Sent directly and not through clickControl, so Esc works even when the dialog has no
            // Cancel button or it is disabled; without one, lParam is null.
            sendMessage(d, WM_COMMAND, makeWParam(IDCANCEL, BN_CLICKED), reinterpret_cast<LParam>(cancel));
            return true;
        }
        case kbSpace:
            if (focus != nullptr && isButton(focus)) {
                clickControl(focus);
                return true;
            }
            return false;
        default:
            return false;
    }
}

bool belongsTo(const Window* w, const Window* d) { return w == d || (w != nullptr && w->parent == d); }

// Both tests rely on the numbering of the messages, in which, as in Windows, WM_CHAR lies between
// the two key messages and the button messages lie between the two mouse ones.
bool isInput(unsigned message) {
    return (message >= WM_KEYDOWN && message <= WM_SYSKEYDOWN) || (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL);
}

}  // namespace

Rect mapDialogRect(const Window* d, int x, int y, int cx, int cy) {
    const auto px = [&](int v) { return static_cast<int>(std::lround(v * d->unitX)); };
    const auto py = [&](int v) { return static_cast<int>(std::lround(v * d->unitY)); };
    // The far edges are rounded from x + cx and y + cy, not from a rounded size, so neighbours
    // meet exactly. At 1.75 pixels a unit, x 3 and cx 3 give 5 to 11, and a control at x 6 starts
    // at 11 too.
    return {d->client.left + px(x), d->client.top + py(y), d->client.left + px(x + cx), d->client.top + py(y + cy)};
}

// Returns null when the window cannot be made. The units and client area must be known before the
// controls are placed, and all controls must exist before WM_INITDIALOG, whose handler fills them
// in.
Window* createDialog(const DialogTemplate& t, Window* owner, DlgProc proc, LParam param) {
    const DialogFont& font = DialogFont::get(t.faceName, t.pointSize);
    // A horizontal unit is a quarter of the font's average width, a vertical one an eighth of its
    // height. A width of 7 gives 1.75 pixels, so a template 200 units wide has a client area of
    // 350.
    const float unitX = font.averageWidth() / 4.0F, unitY = static_cast<float>(font.height()) / 8.0F;
    // The frame's size, found on a window of no client area.
    Window probe;
    probe.kind = WindowKind::dialog;
    probe.style = t.style;
    probe.font = &font;
    const Rect inset = clientRectFor(probe);
    const int clientW = static_cast<int>(std::lround(t.cx * unitX));
    const int clientH = static_cast<int>(std::lround(t.cy * unitY));
    // With insets of 4 and -4, a client width of 350 gives 350 + 4 + 4 = 358.
    const int outerW = clientW + inset.left - inset.right;  // inset.right is negative
    const int outerH = clientH + inset.top - inset.bottom;
    const Rect area = screenArea();
    int left = 0, top = 0;
    // With an owner, the template's position counts from the owner's client corner, measured in
    // this dialog's units; without one, the dialog is centred on the screen area.
    if (owner != nullptr) {
        left = owner->client.left + static_cast<int>(std::lround(t.x * unitX));
        top = owner->client.top + static_cast<int>(std::lround(t.y * unitY));
    } else {
        left = area.left + (area.width() - outerW) / 2;
        top = area.top + (area.height() - outerH) / 2;
    }
    // The lower bound is applied last, so a dialog too large for the screen keeps its top left
    // corner in view: 700 wide on 640 gives -60, then 0.
    left = std::max(area.left, std::min(left, area.right - outerW));
    top = std::max(area.top, std::min(top, area.bottom - outerH));
    Window* d = createWindow(WindowKind::dialog, dialogProc, t.caption, t.style,
                             {left, top, left + outerW, top + outerH}, nullptr, owner, 0);
    if (d == nullptr) return nullptr;
    d->font = &font;
    // mapDialogRect reads client, unitX and unitY, so all three are set before the first control
    // is created.
    d->client = clientRectFor(*d);
    d->unitX = unitX;
    d->unitY = unitY;
    d->dialogProc = reinterpret_cast<void*>(proc);
    for (const ControlTemplate& c : t.controls) {
        uint32_t style = c.style;
        if (takesTab(c.kind)) style |= WS_TABSTOP;
        Window* control =
            createWindow(c.kind, controlProc, c.text, style, mapDialogRect(d, c.x, c.y, c.cx, c.cy), d, nullptr, c.id);
        // A control that cannot be made is left out and the dialog still opens; getDlgItem then
        // returns null for its id.
        if (control == nullptr) continue;
        control->background = d->background;
        if (c.kind == WindowKind::edit && (c.style & ES_PASSWORD) != 0)
            control->secret = std::make_unique<SecretText>();
    }
    // A nonzero answer asks for the focus to go to the first control that can take it; a handler
    // that has set the focus itself returns 0.
    if (sendMessage(d, WM_INITDIALOG, 0, param) != 0) setFocus(firstFocusable(d));
    invalidate(d);
    return d;
}

// Returns the value given to endDialog, or -1 if the dialog could not be created, the messages ran
// out or the window was destroyed some other way. A handler that ends with -1 looks the same to
// the caller.
intptr_t dialogBox(const DialogTemplate& t, Window* owner, DlgProc proc, LParam param) {
    Window* d = createDialog(t, owner, proc, param);
    if (d == nullptr) return -1;
    Window* focusBefore = focusWindow();
    Msg msg;
    // isWindow comes first because a handler may have destroyed the dialog, and its fields must
    // not be read then. If WM_INITDIALOG already ended it, the loop never runs.
    while (isWindow(d) && !d->ended) {
        if (!getMessage(msg)) {
            destroyWindow(d);
            return -1;
        }
        dispatchDialogMessage(d, msg);
    }
    if (!isWindow(d)) return -1;
    // Copied out now, since the window is gone after destroyWindow.
    const intptr_t result = d->result;
    destroyWindow(d);
    if (isWindow(focusBefore) && focusBefore->parent != d) setFocus(focusBefore);
    return result;
}

void dispatchDialogMessage(Window* d, const Msg& msg) {
    // Only input is held back. Other messages for other windows, such as painting, still go
    // through, so the owner keeps redrawing behind the dialog.
    if (isInput(msg.message) && !belongsTo(msg.window, d)) return;  // the owner waits for the dialog
    if (msg.window == d && frameMouse(d, msg)) return;
    if (belongsTo(msg.window, d) && dialogKey(d, msg)) return;
    dispatchMessage(msg);
}

// Destroys nothing, so a handler can still read the controls after calling it. A second call
// before the loop notices replaces the result.
bool endDialog(Window* d, intptr_t result) {
    if (!isWindow(d) || d->kind != WindowKind::dialog) return false;
    d->ended = true;
    d->result = result;
    return true;
}

// Looks at direct children only; if two share an id, the one created first is found.
Window* getDlgItem(const Window* d, int id) {
    if (d == nullptr) return nullptr;
    for (Window* c : d->children) {
        if (c->id == id) return c;
    }
    return nullptr;
}

LResult sendDlgItemMessage(Window* d, int id, unsigned message, WParam wParam, LParam lParam) {
    return sendMessage(getDlgItem(d, id), message, wParam, lParam);
}

void checkDlgButton(Window* d, int id, int check) {
    sendDlgItemMessage(d, id, BM_SETCHECK, static_cast<WParam>(check));
}

int isDlgButtonChecked(Window* d, int id) { return static_cast<int>(sendDlgItemMessage(d, id, BM_GETCHECK)); }

// The control keeps ownership, so the pointer is good only while the control exists: read it in
// the handler, before dialogBox destroys the dialog. Null for a missing control or one without
// ES_PASSWORD.
const SecretText* getDlgItemSecret(Window* d, int id) {
    Window* c = getDlgItem(d, id);
    return c != nullptr ? c->secret.get() : nullptr;
}

// An empty result can mean a missing control as well as an empty text. What was typed into a
// password field is not in it; getDlgItemSecret gives that.
std::string getDlgItemText(Window* d, int id) {
    Window* c = getDlgItem(d, id);
    return c != nullptr ? c->text : std::string();
}

void setDlgItemText(Window* d, int id, const std::string& text) { setWindowText(getDlgItem(d, id), text); }

// Mouse, keys and mnemonics all meet here, so a hidden or disabled control cannot be clicked by
// any of them. It only notifies the parent: a check box keeps its state until it is sent
// BM_SETCHECK.
void clickControl(Window* control) {
    if (!isWindow(control) || !control->visible() || !control->enabled()) return;
    notify(control, BN_CLICKED);
}

}  // namespace win
