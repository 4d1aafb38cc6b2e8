#include "platform/input/Keyboard.h"

#include <utility>

#include "platform/Machine.h"
#include "platform/input/KeyTable.h"

namespace platform {

using host::HostEvent;
using host::HostEventType;

Keyboard::Keyboard() = default;

uint16_t Keyboard::peek() const { return count_ > 0 ? buffer_[static_cast<size_t>(head_)] : 0; }

uint16_t Keyboard::take() {
    if (count_ == 0) return 0;
    const uint16_t w = std::exchange(buffer_[static_cast<size_t>(head_)], 0);  // a password's key leaves no trace
    head_ = (head_ + 1) % keyBufferSize;
    --count_;
    return w;
}

void Keyboard::flush() {
    buffer_.fill(0);
    head_ = 0;
    count_ = 0;
}

void Keyboard::put(uint16_t word) {
    putTried_ = true;
    // A full buffer drops the key (the BIOS would beep).
    if (count_ == keyBufferSize) return;
    buffer_[static_cast<size_t>((head_ + count_) % keyBufferSize)] = word;
    ++count_;
}

uint8_t Keyboard::shiftFlags() const {
    uint8_t f = 0;
    if (mods_ & host::modRightShift) f |= kbRightShiftFlag;
    if (mods_ & host::modLeftShift) f |= kbLeftShiftFlag;
    if (mods_ & (host::modLeftCtrl | host::modRightCtrl)) f |= kbCtrlFlag;
    // AltGr types characters; reporting it as Alt would turn them into chords.
    if (mods_ & host::modLeftAlt) f |= kbAltFlag;
    if (mods_ & host::modScrollLock) f |= kbScrollLockFlag;
    if (mods_ & host::modNumLock) f |= kbNumLockFlag;
    if (mods_ & host::modCapsLock) f |= kbCapsLockFlag;
    if (insert_) f |= kbInsertFlag;
    return f;
}

uint16_t Keyboard::extendedShiftFlags() const {
    uint16_t f = shiftFlags();
    if (down_[scanCtrl]) f |= kbLeftCtrlDown;
    if (down_[scanAlt]) f |= kbLeftAltDown;
    if (down_[scanCtrl | 0x80]) f |= kbRightCtrlDown;
    if (down_[scanAlt | 0x80]) f |= kbRightAltDown;
    if (physicallyDown(scanScrollLock)) f |= kbScrollLockDown;
    if (physicallyDown(scanNumLock)) f |= kbNumLockDown;
    if (physicallyDown(scanCapsLock)) f |= kbCapsLockDown;
    if (physicallyDown(scanSysReq)) f |= kbSysReqDown;
    return f;
}

bool Keyboard::isKeyHeld(uint8_t scan) {
    scan &= 0x7F;
    const bool held = physicallyDown(scan) || pressedSinceAsked_[scan];
    pressedSinceAsked_[scan] = false;
    return held;
}

void Keyboard::updateMods(const HostEvent& e, bool down) {
    // Hosts disagree on whether a modifier's own event already carries its
    // bit, so the key's own bit is set from the event itself.
    mods_ = e.mods;
    uint16_t own = 0;
    switch (e.scan) {
        case scanLeftShift:
            own = host::modLeftShift;
            break;
        case scanRightShift:
            own = host::modRightShift;
            break;
        case scanCtrl:
            own = e.extended ? host::modRightCtrl : host::modLeftCtrl;
            break;
        case scanAlt:
            own = e.extended ? host::modAltGr : host::modLeftAlt;
            break;
        default:
            break;
    }
    if (down)
        mods_ |= own;
    else
        mods_ &= static_cast<uint16_t>(~own);
}

void Keyboard::onHostEvent(const HostEvent& e) {
    if (e.type != HostEventType::keyDown && e.type != HostEventType::keyUp) return;
    const uint8_t scan = e.scan & 0x7F;
    if (scan == 0) {
        // A character typed by no key of the PC's comes as Alt and the
        // keypad gave one: the character with no scan code.
        if (e.type == HostEventType::keyDown && e.text != 0) put(e.text);
        return;
    }
    const bool down = e.type == HostEventType::keyDown;
    const size_t phys = scan | (e.extended ? 0x80 : 0);
    down_[phys] = down;
    if (down && !e.repeat) pressedSinceAsked_[scan] = true;
    updateMods(e, down);

    if (down) {
        putTried_ = false;
        keyDown(e);
        if (!putTried_ && !e.repeat) {
            ++silentPresses_;
            lastSilentScan_ = scan;
        }
    } else if (scan == scanAlt && !e.extended) {
        // Releasing Alt delivers a character code typed on the keypad.
        if (altCode_ > 0) put(static_cast<uint16_t>(altCode_ & 0xFF));
        altCode_ = -1;
    }
}

void Keyboard::keyDown(const HostEvent& e) {
    const uint8_t scan = e.scan & 0x7F;
    KeyStroke k;
    k.scan = scan;
    k.extended = e.extended;
    k.text = e.text;
    k.shift = (mods_ & (host::modLeftShift | host::modRightShift)) != 0;
    k.ctrl = (mods_ & (host::modLeftCtrl | host::modRightCtrl)) != 0;
    k.alt = (mods_ & host::modLeftAlt) != 0;
    k.numLock = (mods_ & host::modNumLock) != 0;

    // AltGr is never a chord: with it a key delivers what it typed.
    if ((mods_ & host::modAltGr) && e.text != 0 && !k.alt) {
        put(static_cast<uint16_t>(scan << 8 | e.text));
        return;
    }
    if (k.alt && !k.ctrl) {
        const int digit = keypadDigit(scan, e.extended);
        if (digit >= 0) {
            // Byte arithmetic, as the BIOS kept the code: 256 wraps to 0.
            if (!e.repeat) altCode_ = ((altCode_ < 0 ? 0 : altCode_ * 10) + digit) % 256;
            return;
        }
    }
    const bool insertRole = scan == scanInsert && !k.alt && (e.extended || k.numLock == k.shift);
    if (insertRole && !e.repeat) insert_ = !insert_;

    const uint16_t w = translateKey(k);
    if (w != 0) put(w);
}

namespace {
Keyboard& pumped() {
    Machine& m = machine();
    m.pump();
    return m.keyboard();
}
}  // namespace

bool keyAvailable() {
    Keyboard& kb = pumped();
    if (kb.hasKey()) return true;
    machine().idle();
    return kb.hasKey();
}

uint16_t peekKey() { return pumped().peek(); }

uint16_t readKey() {
    Machine& m = machine();
    Keyboard& kb = pumped();
    while (!kb.hasKey()) {
        if (m.quitRequested() || m.insidePump()) return 0;
        m.idle();
    }
    return kb.take();
}

uint8_t shiftFlags() { return pumped().shiftFlags(); }
uint16_t extendedShiftFlags() { return pumped().extendedShiftFlags(); }
void flushKeys() { pumped().flush(); }
bool isKeyHeld(uint8_t scan) { return pumped().isKeyHeld(scan); }

}  // namespace platform
