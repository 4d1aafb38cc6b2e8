#pragma once
// The vocabulary of the Windows-like services: rectangles, message numbers,
// raster operations and window styles. The numbers are those the old
// module's source used, so its procedures read as they did.

#include <cstdint>

namespace win {

using WParam = uintptr_t;
using LParam = intptr_t;
using LResult = intptr_t;

struct Point {
    int x = 0;
    int y = 0;
};

// right and bottom lie just outside, as in the old API.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

Rect intersect(const Rect& a, const Rect& b);
Rect offsetRect(const Rect& r, int dx, int dy);

enum Message : unsigned {
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_SIZE = 0x0005,  // lParam: the new client width (low) and height (high)
    WM_SETFOCUS = 0x0007,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_ERASEBKGND = 0x0014,
    WM_DRAWITEM = 0x002B,
    WM_KEYDOWN = 0x0100,
    WM_CHAR = 0x0102,
    WM_SYSKEYDOWN = 0x0104,  // a key with Alt held (mnemonics)
    WM_INITDIALOG = 0x0110,
    WM_COMMAND = 0x0111,
    WM_SYSCOMMAND = 0x0112,  // wParam: SC_CLOSE and the other system-menu commands
    WM_TIMER = 0x0113,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_MOUSEWHEEL = 0x020A,  // high word of wParam: the turn, wheelDelta per notch
    // Control messages.
    BM_GETCHECK = 0x0400,
    BM_SETCHECK = 0x0401,
    CB_ADDSTRING = 0x0403,
    CB_GETCURSEL = 0x0407,
    CB_RESETCONTENT = 0x040B,
    CB_SETCURSEL = 0x040E,
    CB_GETCOUNT = 0x0406,
};

// Raster operations of bitBlt on palette indices.
enum RasterOp : uint32_t {
    SRCCOPY = 0x00CC0020,
    SRCPAINT = 0x00EE0086,  // destination OR source
    SRCAND = 0x008800C6,    // destination AND source
};

// Window and control style bits.
enum Style : uint32_t {
    WS_VISIBLE = 0x10000000,
    WS_DISABLED = 0x08000000,
    WS_TABSTOP = 0x00010000,
    WS_GROUP = 0x00020000,
    WS_POPUP = 0x80000000,
    WS_CAPTION = 0x00C00000,
    DS_MODALFRAME = 0x00000080,
    ES_PASSWORD = 0x00000020,
};

// Key words of WM_KEYDOWN/WM_SYSKEYDOWN are the BIOS key words (scan code
// high, character low); these are the ones the dialog manager acts on.
enum KeyWord : uint16_t {
    kbEsc = 0x011B,
    kbEnter = 0x1C0D,
    kbTab = 0x0F09,
    kbShiftTab = 0x0F00,
    kbBackspace = 0x0E08,
    kbSpace = 0x3920,
    kbUp = 0x4800,
    kbDown = 0x5000,
    kbLeft = 0x4B00,
    kbRight = 0x4D00,
    kbHome = 0x4700,
    kbEnd = 0x4F00,
    kbF4 = 0x3E00,
    kbAltF4 = 0x6B00,
    kbAltSpace = 0x3900,
    kbAltDown = 0xA000,
};

// System commands (WM_SYSCOMMAND).
inline constexpr WParam SC_MOVE = 0xF010;
inline constexpr WParam SC_CLOSE = 0xF060;
inline constexpr int wheelDelta = 120;

// Command notification codes carried in the high word of WM_COMMAND's wParam.
inline constexpr unsigned BN_CLICKED = 0;
inline constexpr unsigned CBN_SELCHANGE = 1;

inline constexpr WParam makeWParam(unsigned low, unsigned high) {
    return (WParam(high & 0xFFFF) << 16) | (low & 0xFFFF);
}
inline constexpr unsigned loWord(WParam w) { return static_cast<unsigned>(w & 0xFFFF); }
inline constexpr unsigned hiWord(WParam w) { return static_cast<unsigned>((w >> 16) & 0xFFFF); }

inline constexpr int cbErr = -1;

}  // namespace win
