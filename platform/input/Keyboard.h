#pragma once
// The BIOS keyboard: the key buffer of 16-bit key words (scan code high,
// character low), the shift flags, and a table of which keys are held down
// now, by scan code, for programs that read the keyboard's state.
//
// The host delivers physical keys; the pump hands each one here, as the
// keyboard interrupt did. Alt+Enter never reaches a program: the host keeps
// it for switching full screen, and this keyboard drops it should a host
// pass it on.

#include <array>
#include <cstdint>

#include "platform/host/Host.h"

namespace platform {

// Shift-flag byte.
enum ShiftFlag : uint8_t {
    kbRightShiftFlag = 0x01,
    kbLeftShiftFlag = 0x02,
    kbCtrlFlag = 0x04,
    kbAltFlag = 0x08,
    kbScrollLockFlag = 0x10,
    kbNumLockFlag = 0x20,
    kbCapsLockFlag = 0x40,
    kbInsertFlag = 0x80,
};

// High byte of the extended shift-flags word: which of the keys are down.
enum ExtendedShiftFlag : uint16_t {
    kbLeftCtrlDown = 0x0100,
    kbLeftAltDown = 0x0200,
    kbRightCtrlDown = 0x0400,
    kbRightAltDown = 0x0800,
    kbScrollLockDown = 0x1000,
    kbNumLockDown = 0x2000,
    kbCapsLockDown = 0x4000,
    kbSysReqDown = 0x8000,
};

inline constexpr int keyBufferSize = 16;

class Keyboard {
public:
    Keyboard();

    // One physical key going down, repeating or coming up, or a character
    // typed by no key (scan code 0).
    void onHostEvent(const host::HostEvent& e);

    // The buffer, without pumping.
    bool hasKey() const { return count_ > 0; }
    uint16_t peek() const;  // 0 when empty
    uint16_t take();        // 0 when empty
    void flush();
    int count() const { return count_; }

    uint8_t shiftFlags() const;
    uint16_t extendedShiftFlags() const;

    // Whether the key of this scan code is down. A key pressed since the
    // last ask counts as held once even if it is already up again, so a tap
    // shorter than the reader's poll is never lost. The grey keys count as
    // their keypad twins (every Up arrow is 0x48) and both Ctrl keys as 0x1D,
    // both Alt keys as 0x38.
    bool isKeyHeld(uint8_t scan);

    // Presses that made no key word (Shift, Ctrl, Alt, the Windows keys,
    // Caps Lock, Num Lock, an Alt+keypad digit), counted from the start, and
    // the scan code of the latest: the BIOS kept no trace of them, a program
    // that wakes on any key needs them.
    uint32_t silentPresses() const { return silentPresses_; }
    uint8_t lastSilentScan() const { return lastSilentScan_; }

private:
    void put(uint16_t word);
    void updateMods(const host::HostEvent& e, bool down);
    void keyDown(const host::HostEvent& e);
    bool physicallyDown(uint8_t scan) const { return down_[scan] || down_[scan | 0x80]; }

    std::array<uint16_t, keyBufferSize> buffer_{};
    int head_ = 0;
    int count_ = 0;
    // Indexed by scan code, +0x80 for the grey (extended) key of that code.
    std::array<bool, 256> down_{};
    std::array<bool, 128> pressedSinceAsked_{};
    uint16_t mods_ = 0;
    bool insert_ = false;
    int altCode_ = -1;  // character code typed on the keypad with Alt held
    bool putTried_ = false;
    uint32_t silentPresses_ = 0;
    uint8_t lastSilentScan_ = 0;
};

// Shorthands on the current machine; they pump first.
// Whether a key is waiting (it stays in the buffer). When none is, the call
// idles, so a program that polls in a loop sleeps rather than spins.
bool keyAvailable();
uint16_t peekKey();
// Waits for a key and takes it. Returns 0 if the user asks to close the
// window meanwhile, so the program can reach its own exit.
uint16_t readKey();
uint8_t shiftFlags();
uint16_t extendedShiftFlags();
void flushKeys();
bool isKeyHeld(uint8_t scan);

}  // namespace platform
