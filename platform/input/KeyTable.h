#pragma once
// Translation of one physical key stroke into the 16-bit key word the
// enhanced keyboard BIOS puts in its buffer: scan code in the high byte,
// character in the low byte (0 for keys that type none).
//
// The grey cursor keys and the keypad's Enter and slash give the same words
// as their main-block or keypad twins, as the old BIOS read functions
// deliver them; the programs of that era read keys with those.

#include <cstdint>

namespace platform {

// Scan codes (set 1) the keyboard logic itself needs to know.
enum KeyScan : uint8_t {
    scanEsc = 0x01,
    scanBackspace = 0x0E,
    scanTab = 0x0F,
    scanEnter = 0x1C,
    scanCtrl = 0x1D,
    scanLeftShift = 0x2A,
    scanRightShift = 0x36,
    scanAlt = 0x38,
    scanSpace = 0x39,
    scanCapsLock = 0x3A,
    scanNumLock = 0x45,
    scanScrollLock = 0x46,
    scanInsert = 0x52,
    scanSysReq = 0x54,
};

struct KeyStroke {
    uint8_t scan = 0;
    bool extended = false;  // grey key, sent with the 0xE0 prefix
    uint8_t text = 0;       // character the host's layout typed, code page 437
    bool shift = false;
    bool ctrl = false;
    bool alt = false;  // an Alt chord (never AltGr)
    bool numLock = false;
};

// The key word for a stroke, or 0 when the BIOS would put nothing in the
// buffer (modifiers, lock keys, chords that have no code).
uint16_t translateKey(const KeyStroke& k);

// Value 0..9 of a keypad digit key (not extended), or -1: for typing a
// character code with Alt held.
int keypadDigit(uint8_t scan, bool extended);

}  // namespace platform
