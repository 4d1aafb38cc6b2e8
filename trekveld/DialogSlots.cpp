/*
 * Keeps the contents of dialogs in a fixed array of slots and paints them as bevelled boxes with
 * text. Callers fill a slot first and then open it, which pushes its number on a stack, saves the
 * screen beneath if asked, and draws it. Closing works on the top of that stack and still reads
 * the slot's first panel, so a slot has to be freed after it is closed. Slot numbers outside the
 * array are ignored.
 */
#include "trekveld/DialogSlots.h"

#include "platform/input/Keyboard.h"
#include "platform/video/Graphics.h"

namespace trek {

namespace gfx = platform::gfx;

std::array<DialogSlot, SlotCount> dialogSlots;

namespace {

constexpr int screenPage = 0;
constexpr int savePage = 1;
constexpr int glyphWidth = 8;

// Holds slot numbers, not dialogs; the contents stay in dialogSlots, and the last entry is the top
// dialog.
std::vector<int> openStack;

bool validSlot(int slot) { return slot >= 0 && slot < SlotCount; }

void fill(int x1, int y1, int x2, int y2, uint8_t colour) {
    gfx::setColour(colour);
    gfx::fillRect(x1, y1, x2, y2);
}

// Disabled buttons: a checkerboard of face and shadow.
void checker(int x1, int y1, int x2, int y2, uint8_t a, uint8_t b) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            gfx::setColour(((x + y) & 1) != 0 ? b : a);
            gfx::point(x, y);
        }
}

void rings(int x, int y, int w, int h, int bevel, uint8_t topLeft, uint8_t bottomRight) {
    for (int i = 1; i <= bevel; ++i) {
        // Ring 1 starts one pixel inside, because frame draws the black outline on the edge
        // itself. With x = 10 and w = 40 the first ring runs from 11 to 48, between outline
        // columns 10 and 49.
        const int x1 = x + i, y1 = y + i, x2 = x + w - 1 - i, y2 = y + h - 1 - i;
        if (x2 < x1 || y2 < y1) break;
        // The bottom and right lines go first, so the top-left colour drawn afterwards wins the
        // two corners they share.
        gfx::setColour(bottomRight);
        gfx::line(x1, y2, x2, y2);
        gfx::line(x2, y1, x2, y2);
        gfx::setColour(topLeft);
        gfx::line(x1, y1, x2, y1);
        gfx::line(x1, y1, x1, y2);
    }
}

// The justification is whatever the caller set last, so it must be chosen before this call.
void textAt(int x, int y, uint8_t colour, std::string_view s) {
    gfx::setColour(colour);
    gfx::moveTo(x, y);
    gfx::text(s);
}

void frame(int x, int y, int w, int h, int bevel, const Colours& c, bool sunken, bool disabled) {
    if (disabled)
        checker(x, y, x + w - 1, y + h - 1, c.face, c.shadow);
    else
        fill(x, y, x + w - 1, y + h - 1, c.face);
    if (sunken)
        rings(x, y, w, h, bevel, c.shadow, c.highlight);
    else
        rings(x, y, w, h, bevel, c.highlight, c.shadow);
    gfx::setColour(colBlack);
    gfx::box(x, y, x + w - 1, y + h - 1);
}

}  // namespace

void createSlots() {
    for (DialogSlot& slot : dialogSlots) slot = DialogSlot{};
    openStack.clear();
}

void addPanel(int slot, const Panel& panel) {
    if (validSlot(slot)) dialogSlots[static_cast<size_t>(slot)].panels.push_back(panel);
}

void addButton(int slot, const Button& button) {
    if (validSlot(slot)) dialogSlots[static_cast<size_t>(slot)].buttons.push_back(button);
}

void addText(int slot, const Text& text) {
    if (validSlot(slot)) dialogSlots[static_cast<size_t>(slot)].texts.push_back(text);
}

void freeDialog(int slot) {
    if (validSlot(slot)) dialogSlots[static_cast<size_t>(slot)] = DialogSlot{};
}

void openDialog(int slot, bool saveBackground) {
    if (!validSlot(slot)) return;
    platform::flushKeys();
    if (openStack.size() < MaxOpenDialogs) openStack.push_back(slot);
    const DialogSlot& d = dialogSlots[static_cast<size_t>(slot)];
    if (saveBackground && !d.panels.empty()) {
        // Just the first panel's rectangle is saved, so that panel has to cover the whole dialog.
        // Whatever is drawn beyond it stays on the screen after closing.
        const Panel& p = d.panels.front();
        gfx::copyRect(screenPage, p.x, p.y, p.x + p.w - 1, p.y + p.h - 1, savePage, p.x, p.y);
    }
    drawSlot(slot);
}

void closeDialog(bool restoreBackground) {
    if (openStack.empty()) return;
    const DialogSlot& d = dialogSlots[static_cast<size_t>(openStack.back())];
    if (restoreBackground && !d.panels.empty()) {
        const Panel& p = d.panels.front();
        gfx::copyRect(savePage, p.x, p.y, p.x + p.w - 1, p.y + p.h - 1, screenPage, p.x, p.y);
    }
    openStack.pop_back();
}

int topDialog() { return openStack.empty() ? -1 : openStack.back(); }
int openDialogCount() { return static_cast<int>(openStack.size()); }

void drawPanel(const Panel& p) { frame(p.x, p.y, p.w, p.h, p.bevel, p.colours, p.sunken, false); }

void drawButton(const Button& b, bool pressed) {
    frame(b.x, b.y, b.w, b.h, b.bevel, b.colours, pressed, !b.enabled);
    gfx::setColour(colBlack);
    gfx::box(b.x + 2, b.y + 2, b.x + b.w - 3, b.y + b.h - 3);

    const int shift = pressed ? 1 : 0;
    const int cx = b.x + b.w / 2 + shift;
    const int cy = b.y + b.h / 2 + shift;
    gfx::setJustify(0, 0);
    // The highlight copy lies one pixel to the right and the black one covers most of it. Disabled
    // labels get the black copy alone, without hot characters.
    if (b.enabled) textAt(cx + 1, cy, b.colours.highlight, b.label);
    textAt(cx, cy, colBlack, b.label);
    if (!b.enabled) return;
    // Each hot character again in its own colour, its black copy left as a shadow.
    const int left = cx - static_cast<int>(b.label.size()) * glyphWidth / 2;
    // Single characters are placed by their left edge. "Yes" on a 40-wide button at x = 112 has cx
    // = 132 and left = 132 - 12 = 120, so its hot Y is drawn at 119.
    gfx::setJustify(-1, 0);
    for (size_t i = 0; i < b.label.size() && i < 7; ++i)
        if ((b.hotMask >> i) & 1)
            textAt(left + static_cast<int>(i) * glyphWidth - 1, cy, b.hot, std::string_view(b.label).substr(i, 1));
}

void drawText(const Text& t) {
    gfx::setJustify(0, 0);
    switch (t.style) {
        case raisedText:
            textAt(t.x, t.y, t.shadow, t.s);
            textAt(t.x - 1, t.y - 1, t.colour, t.s);
            break;
        case shadedText:
            textAt(t.x, t.y, t.shadow, t.s);
            textAt(t.x - 1, t.y, t.colour, t.s);
            break;
        default:
            textAt(t.x, t.y, t.colour, t.s);
            break;
    }
}

void drawSlot(int slot) {
    if (!validSlot(slot)) return;
    // The caller may be drawing on another page, so its page is put back at the end.
    const int page = gfx::getPage();
    gfx::setPage(screenPage);
    const DialogSlot& d = dialogSlots[static_cast<size_t>(slot)];
    for (const Panel& p : d.panels) drawPanel(p);
    for (const Button& b : d.buttons) drawButton(b, false);
    for (const Text& t : d.texts) drawText(t);
    gfx::setPage(page);
}

// A count of 2 gives 0x03, the mask for "F1"; 3 gives 0x07, the mask for "ALT".
uint8_t leadingHotMask(int count) { return static_cast<uint8_t>((1u << count) - 1u); }

}  // namespace trek
