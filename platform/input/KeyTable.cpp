/*
 * Turns one key stroke into a key word without keeping any state. translateKey sorts the stroke by
 * scan code and hands it to the helper for that group of keys, and the helper picks the word by
 * Alt, Ctrl and Shift. The helpers lean on the order of those tests: several are right only for
 * scan codes that earlier tests let through. A result of 0 means no word at all, whatever the
 * reason.
 */
#include "platform/input/KeyTable.h"

#include <array>

namespace platform {

namespace {

constexpr uint16_t word(uint8_t scan, uint8_t ch = 0) { return static_cast<uint16_t>(scan << 8 | ch); }

// The US letter on each key of the main block: Ctrl chords arrive without
// typed text, so the letter is taken from the key's position.
constexpr std::array<char, 0x40> letterTable() {
    // Zero marks a scan code with no letter, which the chord functions test for. Rows fill upward
    // from their first key, so 'a' lands at 0x1E and 's' at 0x1F; the last letter, 'm', is at
    // 0x32, inside the table.
    std::array<char, 0x40> t{};
    const char* rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    const uint8_t starts[] = {0x10, 0x1E, 0x2C};
    for (int r = 0; r < 3; ++r)
        for (int i = 0; rows[r][i] != 0; ++i) t[starts[r] + i] = rows[r][i];
    return t;
}
constexpr std::array<char, 0x40> letters = letterTable();

bool isModifierOrLock(uint8_t scan) {
    switch (scan) {
        case scanCtrl:
        case scanLeftShift:
        case scanRightShift:
        case scanAlt:
        case scanCapsLock:
        case scanNumLock:
        case scanScrollLock:
        case scanSysReq:
            return true;
        default:
            return false;
    }
}

// The two codes left out are the keypad's minus and plus, which sit among the cursor keys but move
// nothing.
bool isCursorPad(uint8_t scan) { return scan >= 0x47 && scan <= 0x53 && scan != 0x4A && scan != 0x4E; }

// These codes follow no common offset from the scan code, so each is listed.
uint16_t ctrlCursor(uint8_t scan) {
    switch (scan) {
        case 0x47:
            return word(0x77);  // Home
        case 0x48:
            return word(0x8D);  // Up
        case 0x49:
            return word(0x84);  // PgUp
        case 0x4B:
            return word(0x73);  // Left
        case 0x4C:
            return word(0x8F);  // keypad 5
        case 0x4D:
            return word(0x74);  // Right
        case 0x4F:
            return word(0x75);  // End
        case 0x50:
            return word(0x91);  // Down
        case 0x51:
            return word(0x76);  // PgDn
        case 0x52:
            return word(0x92);  // Ins
        case 0x53:
            return word(0x93);  // Del
        default:
            return 0;
    }
}

uint16_t greyKey(const KeyStroke& k) {
    const uint8_t s = k.scan;
    if (isCursorPad(s)) {
        // Home, 0x47, becomes 0x97 and Del, 0x53, becomes 0xA3. Alt is tested first, so it wins
        // when Ctrl is down too.
        if (k.alt) return word(static_cast<uint8_t>(s + 0x50));
        if (k.ctrl) return ctrlCursor(s);
        return word(s);
    }
    if (s == scanEnter) {
        // Alt with Enter toggles full screen in the host; no program sees it.
        if (k.alt) return 0;
        return k.ctrl ? word(s, 0x0A) : word(s, 0x0D);
    }
    if (s == 0x35) {  // keypad slash
        if (k.alt) return word(0xA4);
        if (k.ctrl) return word(0x95);
        return word(s, '/');
    }
    return 0;  // right Ctrl and Alt, Print Screen, Break, system keys
}

// The host's typed text is not used here, so these keys give the same words under any layout.
// Space gives one word whatever modifiers are held.
uint16_t fixedKey(const KeyStroke& k) {
    switch (k.scan) {
        case scanEsc:
            return k.alt ? word(scanEsc) : word(scanEsc, 0x1B);
        case scanBackspace:
            if (k.alt) return word(scanBackspace);
            return k.ctrl ? word(scanBackspace, 0x7F) : word(scanBackspace, 0x08);
        case scanTab:
            if (k.alt) return word(0xA5);
            if (k.ctrl) return word(0x94);
            return k.shift ? word(scanTab) : word(scanTab, 0x09);
        case scanEnter:
            if (k.alt) return 0;
            return k.ctrl ? word(scanEnter, 0x0A) : word(scanEnter, 0x0D);
        case scanSpace:
            return word(scanSpace, ' ');
        default:
            return 0;
    }
}

bool isFixedKey(uint8_t scan) {
    return scan == scanEsc || scan == scanBackspace || scan == scanTab || scan == scanEnter || scan == scanSpace;
}

// Call only when isFunctionKey holds: past the F1 to F10 range, every code but 0x57 is taken for
// F12.
uint16_t functionKey(const KeyStroke& k) {
    const uint8_t s = k.scan;
    // F1, 0x3B, gives 0x3B plain, 0x54 with Shift, 0x5E with Ctrl and 0x68 with Alt, all in the
    // high byte.
    if (s >= 0x3B && s <= 0x44) {
        if (k.alt) return word(static_cast<uint8_t>(s + 0x2D));
        if (k.ctrl) return word(static_cast<uint8_t>(s + 0x23));
        if (k.shift) return word(static_cast<uint8_t>(s + 0x19));
        return word(s);
    }
    // F11 and F12 came late and have codes of their own.
    const uint8_t base = s == 0x57 ? 0x85 : 0x86;
    // F11 runs 0x85, 0x87, 0x89, 0x8B for plain, Shift, Ctrl and Alt; F12 is one higher each time.
    if (k.alt) return word(static_cast<uint8_t>(base + 6));
    if (k.ctrl) return word(static_cast<uint8_t>(base + 4));
    if (k.shift) return word(static_cast<uint8_t>(base + 2));
    return word(base);
}

bool isFunctionKey(uint8_t scan) { return (scan >= 0x3B && scan <= 0x44) || scan == 0x57 || scan == 0x58; }

uint16_t keypadKey(const KeyStroke& k) {
    const uint8_t s = k.scan;
    if (s == 0x37) return k.alt ? word(0x37) : k.ctrl ? word(0x96) : word(s, '*');
    if (s == 0x4A) return k.alt ? word(0x4A) : k.ctrl ? word(0x8E) : word(s, '-');
    if (s == 0x4E) return k.alt ? word(0x4E) : k.ctrl ? word(0x90) : word(s, '+');
    // Alt with a keypad digit types a character code; the keyboard collects it.
    if (k.alt) return 0;
    if (k.ctrl) return ctrlCursor(s);
    // Shift reverses Num Lock. Key 0x48 with Num Lock alone takes index 1, '8', and gives 0x4838;
    // with both it gives 0x4800. The signs in the string only keep the indexes aligned, as those
    // keys have returned above.
    if (k.numLock != k.shift) return word(s, static_cast<uint8_t>("789-456+1230."[s - 0x47]));
    return word(s);
}

uint16_t ctrlChord(uint8_t s) {
    // Letters map to 1 through 26: 'a' is 0x61, so Ctrl-A gives 0x1E01. The size test is needed
    // because scan codes up to 0x58 can arrive.
    if (s < letters.size() && letters[s] != 0) return word(s, static_cast<uint8_t>(letters[s] - 0x60));
    switch (s) {
        case 0x03:
            // The scan code keeps this word at 0x0300, so it is not mistaken for "no key".
            return word(s, 0x00);  // Ctrl-2 types NUL
        case 0x07:
            return word(s, 0x1E);  // Ctrl-6
        case 0x0C:
            return word(s, 0x1F);  // Ctrl-minus
        case 0x1A:
            return word(s, 0x1B);  // Ctrl-[
        case 0x1B:
            return word(s, 0x1D);  // Ctrl-]
        case 0x2B:
            return word(s, 0x1C);  // Ctrl-backslash
        default:
            return 0;
    }
}

uint16_t altChord(uint8_t s) {
    // Alt-1, scan 0x02, becomes 0x78 and Alt-=, scan 0x0D, becomes 0x83.
    if (s >= 0x02 && s <= 0x0D) return word(static_cast<uint8_t>(s + 0x76));  // Alt-1 .. Alt-=
    if (s < letters.size() && letters[s] != 0) return word(s);
    switch (s) {
        case 0x1A:
        case 0x1B:
        case 0x27:
        case 0x28:
        case 0x29:
        case 0x2B:
        case 0x33:
        case 0x34:
        case 0x35:
            return word(s);
        default:
            return 0;
    }
}

}  // namespace

uint16_t translateKey(const KeyStroke& k) {
    const uint8_t s = k.scan;
    if (s == 0 || s > 0x58) return 0;
    // This must come before the keypad test: a grey Up with Num Lock on would otherwise type '8'.
    if (k.extended) return greyKey(k);
    if (isModifierOrLock(s)) return 0;
    if (isFixedKey(s)) return fixedKey(k);
    if (isFunctionKey(s)) return functionKey(k);
    if (s == 0x37 || (s >= 0x47 && s <= 0x53)) return keypadKey(k);
    // With Ctrl and Alt both down the stroke counts as an Alt chord.
    if (k.alt) return altChord(s);
    if (k.ctrl) return ctrlChord(s);
    // A key that typed nothing (a dead key waiting, a key the layout leaves
    // empty) gives no key word.
    return k.text != 0 ? word(s, k.text) : 0;
}

int keypadDigit(uint8_t scan, bool extended) {
    if (extended || scan < 0x47 || scan > 0x52) return -1;
    // One entry for each code from 0x47 to 0x52; the -1 entries are minus and plus. The decimal
    // point, 0x53, is stopped by the range test.
    const int digits[] = {7, 8, 9, -1, 4, 5, 6, -1, 1, 2, 3, 0};
    return digits[scan - 0x47];
}

}  // namespace platform
