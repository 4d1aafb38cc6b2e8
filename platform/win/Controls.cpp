/*
 * Paints controls and dialog frames, and works out the rectangles that painting and hit-testing
 * share. paintWindow picks a painter from the window's kind; the painter draws with (0, 0) at the
 * window's top-left, using the font that fontOf finds by climbing the parents. The open list of a
 * drop-down is painted apart, by paintDroppedList. Geometry functions such as droppedListRect and
 * captionRect return screen coordinates, while paintDialog repeats the caption sums in local ones,
 * so a size changed in one place must change in the other.
 */
#include "platform/win/Controls.h"

#include <algorithm>
#include <sstream>

#include "platform/win/DialogFont.h"

namespace win {

namespace {

// One pixel of outline, three of band and one of inner line. The client area and the caption are
// inset by the same amount.
constexpr int frameWidth = 5;  // outline, band, inner line of a modal frame
constexpr uint8_t clCaption = clBlue;
constexpr uint8_t clHighlight = clBlue;

// The last of these rows is the black line under the bar, so the coloured bar is one row shorter.
int captionHeight(const Window& w) { return fontOf(&w).height() + 5; }

// The full mask must match; a style with just some of its bits has no caption.
bool hasCaption(const Window& w) { return (w.style & WS_CAPTION) == WS_CAPTION; }

// A context over a control, (0, 0) at its top-left.
DeviceContext controlDC(const Window* w) { return screenDC(w->rect); }

// One dotted line of pixels, every other one set: the focus mark.
void dottedRect(DeviceContext& dc, const Rect& r) {
    // right and bottom are exclusive, so the far lines lie one pixel inside them.
    for (int x = r.left; x < r.right; x += 2) {
        dc.setPixel(x, r.top, clBlack);
        dc.setPixel(x, r.bottom - 1, clBlack);
    }
    for (int y = r.top; y < r.bottom; y += 2) {
        dc.setPixel(r.left, y, clBlack);
        dc.setPixel(r.right - 1, y, clBlack);
    }
}

// Text with its mnemonic underlined; returns the width drawn.
int drawLabel(DeviceContext& dc, const DialogFont& font, int x, int y, const std::string& text, uint8_t colour) {
    int marked = -1;
    const std::string plain = stripMnemonic(text, &marked);
    font.draw(dc, x, y, plain, colour);
    if (marked >= 0) {
        // The underline spans the gap between two prefix widths, without and with the marked
        // letter. For "E&xit" these are the widths of "E" and "Ex".
        const int from = x + font.textWidth(std::string_view(plain).substr(0, static_cast<size_t>(marked)));
        const int to = x + font.textWidth(std::string_view(plain).substr(0, static_cast<size_t>(marked) + 1));
        const int base = y + font.height() - 2;
        // At least one pixel is drawn, even if the letter adds no width.
        dc.fill({from, base, std::max(to, from + 1), base + 1}, colour);
    }
    return font.textWidth(plain);
}

// A raised bevel draws depth rings, each one pixel further in. A pressed one draws a single dark
// line at the top and left, whatever the depth.
void bevel(DeviceContext& dc, const Rect& r, int depth, bool pressed) {
    for (int i = 0; i < depth; ++i) {
        const Rect q{r.left + i, r.top + i, r.right - i, r.bottom - i};
        if (pressed) {
            if (i > 0) break;
            dc.fill({q.left, q.top, q.right, q.top + 1}, clDarkGrey);
            dc.fill({q.left, q.top, q.left + 1, q.bottom}, clDarkGrey);
            continue;
        }
        // The white strips stop one pixel short and the dark ones run full length, so the
        // top-right and bottom-left corners come out dark.
        dc.fill({q.left, q.top, q.right - 1, q.top + 1}, clWhite);
        dc.fill({q.left, q.top, q.left + 1, q.bottom - 1}, clWhite);
        dc.fill({q.left, q.bottom - 1, q.right, q.bottom}, clDarkGrey);
        dc.fill({q.right - 1, q.top, q.right, q.bottom}, clDarkGrey);
    }
}

// The rounded black outline of a Windows 3.1 button (corner pixels left out).
void buttonOutline(DeviceContext& dc, const Rect& r, int thickness) {
    for (int i = 0; i < thickness; ++i) {
        const Rect q{r.left + i, r.top + i, r.right - i, r.bottom - i};
        // Corners are left out of the outermost ring alone; a second ring is drawn whole.
        const int cut = i == 0 ? 1 : 0;
        dc.fill({q.left + cut, q.top, q.right - cut, q.top + 1}, clBlack);
        dc.fill({q.left + cut, q.bottom - 1, q.right - cut, q.bottom}, clBlack);
        dc.fill({q.left, q.top + cut, q.left + 1, q.bottom - cut}, clBlack);
        dc.fill({q.right - 1, q.top + cut, q.right, q.bottom - cut}, clBlack);
    }
}

void paintButton(Window* w) {
    DeviceContext dc = controlDC(w);
    const DialogFont& font = fontOf(w);
    const Rect r{0, 0, w->rect.width(), w->rect.height()};
    const bool focused = focusWindow() == w;
    // The default button shows its heavier outline only while no other button has the focus.
    const Window* focus = focusWindow();
    // Just the two push button kinds count here, so a focused edit field or check box leaves the
    // default button's heavy outline in place.
    const bool otherButtonFocused = focus != nullptr && focus != w &&
                                    (focus->kind == WindowKind::pushButton || focus->kind == WindowKind::defPushButton);
    const bool heavy = focused || (w->kind == WindowKind::defPushButton && !otherButtonFocused);
    dc.fill(r, clGrey);
    const int outline = heavy ? 2 : 1;
    buttonOutline(dc, r, outline);
    // The face shrinks as the outline thickens, so the bevel never covers the outline.
    const Rect face{outline, outline, r.right - outline, r.bottom - outline};
    bevel(dc, face, 2, w->pressed);
    const std::string plain = stripMnemonic(w->text);
    const int tw = font.textWidth(plain);
    // A pressed label moves one pixel right and down, and its focus mark with it. With a button 80
    // wide and text 30 wide, tx is 25 at rest and 26 when pressed.
    const int shift = w->pressed ? 1 : 0;
    const int tx = (r.width() - tw) / 2 + shift, ty = (r.height() - font.height()) / 2 + shift;
    if (w->enabled()) {
        drawLabel(dc, font, tx, ty, w->text, clBlack);
    } else {
        // Grey text with a white shadow, as the old system greyed a label.
        drawLabel(dc, font, tx + 1, ty + 1, w->text, clWhite);
        // Drawn after the white copy, so the grey letters lie on top of their shadow.
        drawLabel(dc, font, tx, ty, w->text, clDarkGrey);
    }
    if (focused) dottedRect(dc, {tx - 2, ty, tx + tw + 2, ty + font.height()});
}

void paintCheckBox(Window* w) {
    DeviceContext dc = controlDC(w);
    const DialogFont& font = fontOf(w);
    const int h = w->rect.height();
    dc.fill({0, 0, w->rect.width(), h}, w->parent != nullptr ? w->parent->background : uint8_t{clWhite});
    // The box is 13 pixels square, or less when the control is lower than that, and is centred
    // vertically.
    const int box = std::min(13, h);
    const int by = (h - box) / 2;
    const Rect b{0, by, box, by + box};
    dc.fill(b, clWhite);
    dc.frame(b, clBlack);
    if (w->check != 0) {
        // Two diagonals inside the frame make the cross: in a box of 13, i runs from 1 to 11.
        for (int i = 1; i < box - 1; ++i) {
            dc.setPixel(b.left + i, b.top + i, clBlack);
            dc.setPixel(b.right - 1 - i, b.top + i, clBlack);
        }
    }
    const int tx = box + 4, ty = (h - font.height()) / 2;
    const int tw = drawLabel(dc, font, tx, ty, w->text, w->enabled() ? clBlack : clDarkGrey);
    if (focusWindow() == w) dottedRect(dc, {tx - 1, ty, tx + tw + 1, ty + font.height()});
}

void paintGroupBox(Window* w) {
    DeviceContext dc = controlDC(w);
    const DialogFont& font = fontOf(w);
    // The frame's top line starts half a text height down, so it meets the caption at its middle.
    const int top = font.height() / 2;
    dc.frame({0, top, w->rect.width(), w->rect.height()}, clBlack);
    const std::string plain = stripMnemonic(w->text);
    const int tw = font.textWidth(plain);
    // Clears a gap in the line just drawn, two pixels wider than the caption on both sides: text
    // 40 wide covers 8 to 48 and the gap 6 to 50. The order frame, gap, label matters.
    dc.fill({6, 0, 6 + tw + 4, font.height()}, w->parent != nullptr ? w->parent->background : uint8_t{clWhite});
    drawLabel(dc, font, 8, 0, w->text, clBlack);
}

// Greedy wrapping: words join the line while it fits, and runs of blanks shrink to one space. The
// '&' marks stay in the result for drawLabel to handle, but are left out when measuring.
std::vector<std::string> wrapLines(const DialogFont& font, const std::string& text, int width) {
    std::vector<std::string> out;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        std::istringstream words(paragraph);
        std::string word, line;
        bool any = false;
        while (words >> word) {
            const std::string tryLine = line.empty() ? word : line + " " + word;
            // The test for an empty line lets a word wider than the control stand on a line of its
            // own instead of first pushing out an empty one.
            if (!line.empty() && font.textWidth(stripMnemonic(tryLine)) > width) {
                out.push_back(line);
                line = word;
            } else {
                line = tryLine;
            }
            any = true;
        }
        // A blank paragraph still yields an empty line, which keeps vertical gaps in the text.
        // Wholly empty text yields no lines.
        out.push_back(any ? line : std::string());
    }
    return out;
}

void paintText(Window* w) {
    DeviceContext dc = controlDC(w);
    const DialogFont& font = fontOf(w);
    const int width = w->rect.width();
    dc.fill({0, 0, width, w->rect.height()}, w->parent != nullptr ? w->parent->background : uint8_t{clWhite});
    int y = 0;
    for (const std::string& line : wrapLines(font, w->text, width)) {
        // Measured without the mark, as drawLabel draws it; otherwise right-aligned and centred
        // lines would sit too far left.
        const int lw = font.textWidth(stripMnemonic(line));
        int x = 0;
        if (w->kind == WindowKind::textRight) x = width - lw;
        if (w->kind == WindowKind::textCentre) x = (width - lw) / 2;
        drawLabel(dc, font, x, y, line, w->enabled() ? clBlack : clDarkGrey);
        y += font.height();
    }
}

void arrowButton(DeviceContext& dc, const Rect& b) {
    dc.fill(b, clGrey);
    dc.frame(b, clBlack);
    bevel(dc, {b.left + 1, b.top + 1, b.right - 1, b.bottom - 1}, 1, false);
    const int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2 - 2;
    // Rows of 7, 5, 3 and 1 pixels form a down arrow; the bar below follows after one empty row.
    for (int i = 0; i < 4; ++i) dc.fill({cx - 3 + i, cy + i, cx + 4 - i, cy + i + 1}, clBlack);
    dc.fill({cx - 3, cy + 5, cx + 4, cy + 6}, clBlack);
}

void paintDropDown(Window* w) {
    DeviceContext dc = controlDC(w);
    const DialogFont& font = fontOf(w);
    const int fh = dropDownFieldHeight(w);
    const int width = w->rect.width();
    // The rest of the control's rectangle is room for the open list only.
    const Rect field{0, 0, width, fh};
    dc.fill(field, clWhite);
    dc.frame(field, clBlack);
    // The arrow box is square unless the control is narrow, where it takes at most half the width.
    const int bw = std::min(fh, width / 2);
    arrowButton(dc, {width - bw, 0, width, fh});
    if (w->selection >= 0 && w->selection < static_cast<int>(w->items.size())) {
        const Rect textArea{2, 2, width - bw - 1, fh - 2};
        // While the list is open the highlight belongs to the list, so the field shows its text
        // plain.
        const bool focused = focusWindow() == w && !w->dropped;
        if (focused) dc.fill(textArea, clHighlight);
        font.draw(dc, textArea.left + 2, (fh - font.height()) / 2, w->items[static_cast<size_t>(w->selection)],
                  focused ? clWhite : clBlack);
        if (focused) dottedRect(dc, textArea);
    }
}

void paintIcon(Window* w) {
    if (w->image == nullptr) return;
    DeviceContext dc = controlDC(w);
    for (int y = 0; y < w->image->height; ++y) {
        for (int x = 0; x < w->image->width; ++x) {
            // at() gives -1 outside the mask, which also counts as see-through, so a mask smaller
            // than the image hides the pixels beyond it.
            if (w->imageMask != nullptr && w->imageMask->at(x, y) != 0) continue;  // background shows
            dc.setPixel(x, y, static_cast<uint8_t>(w->image->at(x, y)));
        }
    }
}

void paintOwnerDraw(Window* w) {
    if (w->parent == nullptr) return;
    DeviceContext dc = controlDC(w);
    // The item and its context are locals, so the parent's handler must finish with the pointer
    // before it returns. The rectangle is relative to the control.
    DrawItem item{w->id, w, &dc, {0, 0, w->rect.width(), w->rect.height()}, w->pressed, focusWindow() == w};
    sendMessage(w->parent, WM_DRAWITEM, static_cast<WParam>(w->id), reinterpret_cast<LParam>(&item));
}

void paintEdit(Window* w) {
    DeviceContext dc = controlDC(w);
    const DialogFont& font = fontOf(w);
    const Rect r{0, 0, w->rect.width(), w->rect.height()};
    dc.fill(r, clWhite);
    dc.frame(r, clBlack);
    // A secret field shows one star per character of secret and leaves text unread.
    const std::string shown = w->secret ? std::string(w->secret->size(), '*') : w->text;
    const int ty = (r.height() - font.height()) / 2;
    font.draw(dc, 3, ty, shown, w->enabled() ? clBlack : clDarkGrey);
    if (focusWindow() == w) {
        // The caret stands after the last character shown; there is no position within the text.
        const int cx = 3 + font.textWidth(shown);
        dc.fill({cx, ty, cx + 1, ty + font.height()}, clBlack);
    }
}

void paintDialog(Window* w) {
    DeviceContext dc = screenDC(w->rect);
    const Rect r{0, 0, w->rect.width(), w->rect.height()};
    // client is in screen coordinates while the context starts at the dialog's corner, hence the
    // shift.
    const Rect client = offsetRect(w->client, -w->rect.left, -w->rect.top);
    dc.fill(client, w->background);
    // Without a modal frame there is no caption either, even if the style asks for one;
    // clientRectFor and captionRect follow the same rule.
    if ((w->style & DS_MODALFRAME) == 0) return;
    dc.frame(r, clBlack);
    // Three nested one-pixel frames, i from 1 to 3, make up the band.
    for (int i = 1; i < frameWidth - 1; ++i) dc.frame({i, i, r.right - i, r.bottom - i}, clCaption);
    dc.frame({frameWidth - 1, frameWidth - 1, r.right - frameWidth + 1, r.bottom - frameWidth + 1}, clBlack);
    if (!hasCaption(*w)) return;
    const DialogFont& font = fontOf(w);
    const int ch = captionHeight(*w);
    const Rect bar{frameWidth, frameWidth, r.right - frameWidth, frameWidth + ch - 1};
    dc.fill(bar, clCaption);
    dc.fill({bar.left, bar.bottom, bar.right, bar.bottom + 1}, clBlack);
    // The system-menu box at the left end of the caption.
    const Rect menu{bar.left, bar.top, bar.left + ch - 1, bar.bottom};
    dc.fill(menu, clGrey);
    dc.fill({menu.right, menu.top, menu.right + 1, menu.bottom}, clBlack);
    const int my = (menu.top + menu.bottom) / 2;
    // A white bar three rows high, then a black frame one pixel outside it, making five rows in
    // all.
    dc.fill({menu.left + 3, my - 1, menu.right - 3, my + 2}, clWhite);
    dc.frame({menu.left + 2, my - 2, menu.right - 2, my + 3}, clBlack);
    const int tw = font.textWidth(w->text);
    // The title is centred in what the menu box leaves: 200 pixels free and text 60 wide give an
    // offset of 70. Text too wide starts right beside the box.
    const int tx = menu.right + 1 + std::max(0, (bar.right - menu.right - 1 - tw) / 2);
    font.draw(dc, tx, bar.top + (ch - 1 - font.height()) / 2, w->text, clWhite);
}

int itemHeight(const Window* w) { return fontOf(w).height(); }

}  // namespace

// The nearest window up the parent chain with its own font decides, so a font set on a dialog
// reaches its controls.
const DialogFont& fontOf(const Window* window) {
    for (const Window* w = window; w != nullptr; w = w->parent) {
        if (w->font != nullptr) return *w->font;
    }
    return DialogFont::get("System", 10);
}

// A single '&' is dropped and marks the next character, "&&" gives one '&', and a final '&' is
// kept. The first mark wins, and its position counts in the result, not in the input: "Save &&
// E&xit" becomes "Save & Exit" with marked at 8.
std::string stripMnemonic(const std::string& text, int* marked) {
    std::string out;
    if (marked != nullptr) *marked = -1;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&' && marked != nullptr && *marked < 0) *marked = static_cast<int>(out.size());
        }
        out.push_back(text[i]);
    }
    return out;
}

// Gives 0 when no character is marked. Just A to Z are lowered, so a caller comparing keys must
// lower them the same way.
char mnemonicOf(const std::string& text) {
    int marked = -1;
    const std::string plain = stripMnemonic(text, &marked);
    if (marked < 0) return 0;
    char c = plain[static_cast<size_t>(marked)];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return c;
}

Rect clientRectFor(const Window& w) {
    if (w.kind != WindowKind::dialog || (w.style & DS_MODALFRAME) == 0) return w.rect;
    Rect c{w.rect.left + frameWidth, w.rect.top + frameWidth, w.rect.right - frameWidth, w.rect.bottom - frameWidth};
    if (hasCaption(w)) c.top += captionHeight(w);
    return c;
}

int dropDownFieldHeight(const Window* w) { return std::min(w->rect.height(), fontOf(w).height() + 6); }

int droppedRows(const Window* w) {
    // The list overlaps the field by one row and adds two border rows, so one more row than the
    // field is taken off. With a control 100 high, a field of 22 and items of 16, 77 / 16 leaves 4
    // rows.
    const int room = (w->rect.height() - dropDownFieldHeight(w) - 1) / itemHeight(w);
    // One row is the minimum, even with no items or no room, so the list may then reach below the
    // control's rectangle.
    return std::max(1, std::min(room, static_cast<int>(w->items.size())));
}

Rect droppedListRect(const Window* w) {
    const int fh = dropDownFieldHeight(w);
    // Starting one row up makes the field's bottom line and the list's top border the same line;
    // the 2 at the end is for both borders.
    return {w->rect.left, w->rect.top + fh - 1, w->rect.right,
            w->rect.top + fh - 1 + droppedRows(w) * itemHeight(w) + 2};
}

Rect droppedScrollRect(const Window* w) {
    // An empty rectangle means that all items fit and no scroll bar exists.
    if (droppedRows(w) >= static_cast<int>(w->items.size())) return {};
    const Rect r = droppedListRect(w);
    return {r.right - dropDownFieldHeight(w), r.top, r.right, r.bottom};
}

int droppedItemAt(const Window* w, int x, int y) {
    const Rect r = droppedListRect(w);
    if (!r.contains(x, y) || droppedScrollRect(w).contains(x, y)) return -1;
    // The 1 skips the top border. With topIndex 3 and items 16 high, a point 20 below the top
    // gives 19 / 16 = 1, so item 4.
    const int i = w->topIndex + (y - r.top - 1) / itemHeight(w);
    return i >= 0 && i < static_cast<int>(w->items.size()) ? i : -1;
}

void paintDroppedList(Window* w) {
    const Rect r = droppedListRect(w);
    DeviceContext dc = screenDC(r);
    const Rect local{0, 0, r.width(), r.height()};
    const DialogFont& font = fontOf(w);
    dc.fill(local, clWhite);
    dc.frame(local, clBlack);
    const Rect strip = offsetRect(droppedScrollRect(w), -r.left, -r.top);
    // Selection bars stop at the scroll strip, or just inside the border when there is none.
    const int textRight = strip.empty() ? local.right - 1 : strip.left;
    for (int row = 0; row < droppedRows(w); ++row) {
        const int i = w->topIndex + row;
        // Needed because a list without items still has one row.
        if (i >= static_cast<int>(w->items.size())) break;
        const int y = 1 + row * itemHeight(w);
        const bool selected = i == w->selection;
        if (selected) dc.fill({1, y, textRight, y + itemHeight(w)}, clHighlight);
        font.draw(dc, 4, y, w->items[static_cast<size_t>(i)], selected ? clWhite : clBlack);
    }
    if (strip.empty()) return;
    // A scroll bar: arrow boxes at the ends, the thumb where the rows shown lie.
    dc.fill(strip, clGrey);
    dc.frame(strip, clBlack);
    // The arrow boxes are squares as wide as the strip.
    const int side = strip.width();
    const Rect up{strip.left, strip.top, strip.right, strip.top + side};
    const Rect down{strip.left, strip.bottom - side, strip.right, strip.bottom};
    for (const Rect& b : {up, down}) {
        dc.frame(b, clBlack);
        bevel(dc, {b.left + 1, b.top + 1, b.right - 1, b.bottom - 1}, 1, false);
    }
    const int cx = (strip.left + strip.right) / 2;
    // Widths of 1, 3, 5 and 7 pixels, going down for the up arrow and mirrored upwards for the
    // down arrow.
    for (int i = 0; i < 4; ++i) {
        dc.fill({cx - i, up.top + side / 2 - 2 + i, cx + i + 1, up.top + side / 2 - 1 + i}, clBlack);
        dc.fill({cx - i, down.top + side / 2 + 1 - i, cx + i + 1, down.top + side / 2 + 2 - i}, clBlack);
    }
    const int track = down.top - up.bottom;
    const int count = static_cast<int>(w->items.size());
    // The thumb takes the share of the track that the visible rows have of all items, but at least
    // 4 pixels. count cannot be 0 here, since a strip exists just when items outnumber rows.
    const int thumbH = std::max(4, track * droppedRows(w) / count);
    const int range = std::max(1, count - droppedRows(w));
    // Scaling by the last possible topIndex brings the thumb exactly to the track's end. For 20
    // items, 5 rows and a track of 60, the thumb is 15 high and range is 15, so topIndex 15 puts
    // it 45 down.
    const int thumbY = up.bottom + (track - thumbH) * w->topIndex / range;
    const Rect thumb{strip.left, thumbY, strip.right, thumbY + thumbH};
    dc.fill(thumb, clGrey);
    dc.frame(thumb, clBlack);
    bevel(dc, {thumb.left + 1, thumb.top + 1, thumb.right - 1, thumb.bottom - 1}, 1, false);
}

// In screen coordinates, the same bar that paintDialog fills, without the black line below it.
// Empty for a window that shows no caption.
Rect captionRect(const Window& d) {
    if (d.kind != WindowKind::dialog || (d.style & DS_MODALFRAME) == 0 || !hasCaption(d)) return {};
    return {d.rect.left + frameWidth, d.rect.top + frameWidth, d.rect.right - frameWidth,
            d.rect.top + frameWidth + captionHeight(d) - 1};
}

Rect systemMenuBoxRect(const Window& d) {
    const Rect bar = captionRect(d);
    if (bar.empty()) return {};
    // As wide as the bar is high, so the box is square and matches the one paintDialog draws.
    return {bar.left, bar.top, bar.left + captionHeight(d) - 1, bar.bottom};
}

// An open drop-down gets just its field here; its list needs a separate call to paintDroppedList.
void paintWindow(Window* w) {
    switch (w->kind) {
        case WindowKind::dialog:
            paintDialog(w);
            break;
        case WindowKind::pushButton:
        case WindowKind::defPushButton:
            paintButton(w);
            break;
        case WindowKind::checkBox:
            paintCheckBox(w);
            break;
        case WindowKind::groupBox:
            paintGroupBox(w);
            break;
        case WindowKind::textLeft:
        case WindowKind::textRight:
        case WindowKind::textCentre:
            paintText(w);
            break;
        case WindowKind::dropDownList:
            paintDropDown(w);
            break;
        case WindowKind::icon:
            paintIcon(w);
            break;
        case WindowKind::ownerDrawButton:
            paintOwnerDraw(w);
            break;
        case WindowKind::edit:
            paintEdit(w);
            break;
        case WindowKind::plain:
            break;
    }
}

}  // namespace win
