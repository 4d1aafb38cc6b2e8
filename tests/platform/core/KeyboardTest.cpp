/*
 * Hands made-up host events straight to a Keyboard, with no machine or clock involved, and checks
 * the three views it keeps of them. One is the buffer of BIOS key words, with the scan code in the
 * high byte and the character in the low byte. Another is the held state of keys, which remembers
 * a quick tap until it is read. The third is the pair of shift flag values. Two tables cover
 * translation and flags case by case on a fresh keyboard, and the single tests cover sequences in
 * which earlier events matter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/Keyboard.h"

namespace {

using host::HostEvent;
using host::HostEventType;
using namespace host;
using platform::Keyboard;

// Builds an event from the fields the keyboard tests vary and leaves the others at their defaults.
// The extended mark tells grey keys from keypad keys with the same scan code.
HostEvent key(HostEventType type, uint8_t scan, uint8_t text, uint16_t mods, bool extended = false,
              bool repeat = false) {
    HostEvent e;
    e.type = type;
    e.scan = scan;
    e.text = text;
    e.mods = mods;
    e.extended = extended;
    e.repeat = repeat;
    return e;
}

// A full tap, down then up with the same modifiers. Only the down event carries text, so a tap
// adds at most one word, and the key is already up again when the test looks.
void press(Keyboard& kb, uint8_t scan, uint8_t text = 0, uint16_t mods = 0, bool extended = false) {
    kb.onHostEvent(key(HostEventType::keyDown, scan, text, mods, extended));
    kb.onHostEvent(key(HostEventType::keyUp, scan, 0, mods, extended));
}

// One row of the translation table: the key and modifiers as the host reports them, and the word
// expected. The text is what the host's keyboard layout made of the key, so it can differ from
// what the scan code suggests, or be 0.
struct KeyCase {
    const char* name;
    uint8_t scan;
    bool extended;
    uint8_t text;
    uint16_t mods;
    uint16_t word;  // 0: nothing reaches the buffer
};

// Names the case in test listings (the default would print its bytes).
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyWords : public ::testing::TestWithParam<KeyCase> {};

// Sends just the down event, so exactly one word or none may appear. The check after take would
// catch a key that was entered twice.
TEST_P(KeyWords, GiveTheBiosKeyWord) {
    const KeyCase& c = GetParam();
    Keyboard kb;
    kb.onHostEvent(key(HostEventType::keyDown, c.scan, c.text, c.mods, c.extended));
    if (c.word == 0) {
        EXPECT_FALSE(kb.hasKey()) << std::hex << kb.peek();
    } else {
        ASSERT_TRUE(kb.hasKey());
        EXPECT_EQ(kb.take(), c.word) << std::hex << "got the wrong word";
        EXPECT_FALSE(kb.hasKey());
    }
}

// Short names that keep the rows of the table narrow; later tests use some of them too.
constexpr uint16_t lShift = modLeftShift, lCtrl = modLeftCtrl, rCtrl = modRightCtrl, alt = modLeftAlt, num = modNumLock;

// Plain keys keep the host's character: scan 0x15 with 'z' gives 0x157A. Ctrl with a letter gives
// its control code, so Ctrl+N is 14 and the word 0x310E. Alt clears the character, and for digits
// and function keys the scan byte changes as well: F1 is 0x3B alone, 0x54 with Shift, 0x5E with
// Ctrl and 0x68 with Alt. NumLock turns keypad keys into digits unless Shift is down, and has no
// effect on grey keys. A character without a key gets scan 0.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyWords,
    ::testing::Values(
        KeyCase{"letter", 0x1E, false, 'a', 0, 0x1E61}, KeyCase{"shiftedLetter", 0x1E, false, 'A', lShift, 0x1E41},
        KeyCase{"layoutDecidesCharacter", 0x15, false, 'z', 0, 0x157A},
        KeyCase{"deadKeyTypesNothing", 0x1A, false, 0, 0, 0}, KeyCase{"ctrlN", 0x31, false, 0, lCtrl, 0x310E},
        KeyCase{"rightCtrlA", 0x1E, false, 0, rCtrl, 0x1E01}, KeyCase{"ctrlBracket", 0x1A, false, 0, lCtrl, 0x1A1B},
        KeyCase{"ctrlDigitHasNoCode", 0x02, false, 0, lCtrl, 0}, KeyCase{"altX", 0x2D, false, 0, alt, 0x2D00},
        KeyCase{"alt1", 0x02, false, 0, alt, 0x7800}, KeyCase{"altEquals", 0x0D, false, 0, alt, 0x8300},
        KeyCase{"altGrTypesItsCharacter", 0x10, false, '@', modAltGr, 0x1040},
        KeyCase{"altGrWithoutTextIsNoChord", 0x2D, false, 0, modAltGr, 0}, KeyCase{"tab", 0x0F, false, '\t', 0, 0x0F09},
        KeyCase{"shiftTab", 0x0F, false, 0, lShift, 0x0F00}, KeyCase{"enter", 0x1C, false, 0, 0, 0x1C0D},
        KeyCase{"ctrlEnter", 0x1C, false, 0, lCtrl, 0x1C0A}, KeyCase{"keypadEnter", 0x1C, true, 0, 0, 0x1C0D},
        KeyCase{"altEnterNeverReachesProgram", 0x1C, false, 0, alt, 0}, KeyCase{"esc", 0x01, false, 0, 0, 0x011B},
        KeyCase{"backspace", 0x0E, false, 0, 0, 0x0E08}, KeyCase{"spaceWithoutText", 0x39, false, 0, 0, 0x3920},
        KeyCase{"f1", 0x3B, false, 0, 0, 0x3B00}, KeyCase{"f10", 0x44, false, 0, 0, 0x4400},
        KeyCase{"shiftF1", 0x3B, false, 0, lShift, 0x5400}, KeyCase{"ctrlF1", 0x3B, false, 0, lCtrl, 0x5E00},
        KeyCase{"altF1", 0x3B, false, 0, alt, 0x6800}, KeyCase{"altF10", 0x44, false, 0, alt, 0x7100},
        KeyCase{"f11", 0x57, false, 0, 0, 0x8500}, KeyCase{"f12", 0x58, false, 0, 0, 0x8600},
        KeyCase{"shiftF12", 0x58, false, 0, lShift, 0x8800}, KeyCase{"greyHome", 0x47, true, 0, 0, 0x4700},
        KeyCase{"greyUp", 0x48, true, 0, 0, 0x4800}, KeyCase{"greyPgUp", 0x49, true, 0, 0, 0x4900},
        KeyCase{"greyLeft", 0x4B, true, 0, 0, 0x4B00}, KeyCase{"greyRight", 0x4D, true, 0, 0, 0x4D00},
        KeyCase{"greyEnd", 0x4F, true, 0, 0, 0x4F00}, KeyCase{"greyDown", 0x50, true, 0, 0, 0x5000},
        KeyCase{"greyPgDn", 0x51, true, 0, 0, 0x5100}, KeyCase{"greyIns", 0x52, true, 0, 0, 0x5200},
        KeyCase{"greyDel", 0x53, true, 0, 0, 0x5300}, KeyCase{"greyKeysIgnoreNumLock", 0x47, true, 0, num, 0x4700},
        KeyCase{"ctrlLeft", 0x4B, true, 0, lCtrl, 0x7300}, KeyCase{"ctrlRight", 0x4D, true, 0, lCtrl, 0x7400},
        KeyCase{"ctrlHome", 0x47, true, 0, lCtrl, 0x7700}, KeyCase{"ctrlEnd", 0x4F, true, 0, lCtrl, 0x7500},
        KeyCase{"ctrlPgUp", 0x49, true, 0, lCtrl, 0x8400}, KeyCase{"ctrlPgDn", 0x51, true, 0, lCtrl, 0x7600},
        KeyCase{"keypadCtrlLeft", 0x4B, false, 0, lCtrl, 0x7300},
        KeyCase{"keypadHomeWithoutNumLock", 0x47, false, 0, 0, 0x4700},
        KeyCase{"keypadDigitWithNumLock", 0x47, false, '7', num, 0x4737},
        KeyCase{"shiftUndoesNumLock", 0x47, false, 0, num | lShift, 0x4700},
        KeyCase{"keypadPointWithNumLock", 0x53, false, '.', num, 0x532E},
        KeyCase{"keypadSlash", 0x35, true, '/', 0, 0x352F}, KeyCase{"keypadMinus", 0x4A, false, '-', 0, 0x4A2D},
        KeyCase{"leftShiftAlone", 0x2A, false, 0, lShift, 0}, KeyCase{"capsLockAlone", 0x3A, false, 0, modCapsLock, 0},
        KeyCase{"characterOfNoKey", 0x00, false, 0x89, 0, 0x0089}, KeyCase{"noKeyNoCharacter", 0x00, false, 0, 0, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& p) { return std::string(p.param.name); });

// A repeat is a down event without a release before it, and it still adds a word, so one press and
// two repeats make three.
TEST(Keyboard, RepeatsOfAHeldKeyAddWords) {
    Keyboard kb;
    kb.onHostEvent(key(HostEventType::keyDown, 0x1E, 'a', 0));
    kb.onHostEvent(key(HostEventType::keyDown, 0x1E, 'a', 0, false, true));
    kb.onHostEvent(key(HostEventType::keyDown, 0x1E, 'a', 0, false, true));
    EXPECT_EQ(kb.count(), 3);
}

// Eighteen different scan codes are typed, and the count ends at keyBufferSize. The scan codes
// read back must be the first ones in order, which shows that a full buffer refuses the new key
// and does not overwrite the oldest.
TEST(Keyboard, FullBufferDropsTheNewKeyAndKeepsOrder) {
    Keyboard kb;
    const uint8_t letters[] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18,
                               0x19, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25};
    for (uint8_t scan : letters) press(kb, scan, 'x');
    ASSERT_EQ(kb.count(), platform::keyBufferSize);
    // The shift by 8 leaves the scan byte. The character is the same 'x' for all of them and could
    // not show the order.
    for (int i = 0; i < platform::keyBufferSize; ++i) EXPECT_EQ(kb.take() >> 8, letters[i]);
    // Taking from an empty buffer gives 0 and does not wait.
    EXPECT_EQ(kb.take(), 0);
    // Room again: the ring wraps and takes keys in order.
    press(kb, 0x2C, 'z');
    press(kb, 0x2D, 'x');
    // Looking at the next word leaves it in the buffer, so the take after it returns the same one.
    EXPECT_EQ(kb.peek(), 0x2C7A);
    EXPECT_EQ(kb.take(), 0x2C7A);
    EXPECT_EQ(kb.take(), 0x2D78);
    press(kb, 0x2C, 'z');
    kb.flush();
    EXPECT_FALSE(kb.hasKey());
}

// A tap may start and end before the program asks about the key. The press is therefore remembered
// until one read of that key has seen it; without this a game that reads held keys would miss
// short taps.
TEST(Keyboard, QuickTapShowsHeldToTheFirstReadOnly) {
    Keyboard kb;
    press(kb, 0x39, ' ');
    EXPECT_TRUE(kb.isKeyHeld(0x39));
    EXPECT_FALSE(kb.isKeyHeld(0x39));
    // Another key's read does not consume it.
    press(kb, 0x39, ' ');
    EXPECT_FALSE(kb.isKeyHeld(0x1E));
    EXPECT_TRUE(kb.isKeyHeld(0x39));
}

// Reading does not release a key that is still down. Once a read has seen the press, no tap is
// left to report, so the first read after the release is already false.
TEST(Keyboard, HeldKeyStaysHeldUntilReleased) {
    Keyboard kb;
    kb.onHostEvent(key(HostEventType::keyDown, 0x4D, 0, 0, true));
    EXPECT_TRUE(kb.isKeyHeld(0x4D));
    kb.onHostEvent(key(HostEventType::keyDown, 0x4D, 0, 0, true, true));
    EXPECT_TRUE(kb.isKeyHeld(0x4D));
    EXPECT_TRUE(kb.isKeyHeld(0x4D));
    kb.onHostEvent(key(HostEventType::keyUp, 0x4D, 0, 0, true));
    EXPECT_FALSE(kb.isKeyHeld(0x4D));
}

// Both keys have scan code 0x48 and are asked about by that code alone, yet their states are kept
// apart. Releasing the grey key must not hide that the keypad key is still down.
TEST(Keyboard, GreyAndKeypadTwinsShareTheHeldEntry) {
    Keyboard kb;
    kb.onHostEvent(key(HostEventType::keyDown, 0x48, 0, 0, true));   // grey Up
    kb.onHostEvent(key(HostEventType::keyDown, 0x48, 0, 0, false));  // keypad 8
    kb.onHostEvent(key(HostEventType::keyUp, 0x48, 0, 0, true));
    EXPECT_TRUE(kb.isKeyHeld(0x48)) << "keypad Up is still down";
    kb.onHostEvent(key(HostEventType::keyUp, 0x48, 0, 0, false));
    EXPECT_FALSE(kb.isKeyHeld(0x48));
}

// One row of the flag table: a modifier or lock key, and both flag values expected while it is
// down.
struct FlagCase {
    const char* name;
    uint8_t scan;
    bool extended;
    uint16_t mods;  // as the host reports them with the key's own event
    uint8_t flags;
    uint16_t extendedFlags;
};

void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }

class ShiftFlags : public ::testing::TestWithParam<FlagCase> {};

// The release event carries lock bits only, as a host would send once the modifier is up. Shift,
// Ctrl and Alt must then vanish from the flags, while ScrollLock 0x10, NumLock 0x20 and CapsLock
// 0x40 stay, because they show a toggled state and not a key being down.
TEST_P(ShiftFlags, FollowTheKeyDown) {
    const FlagCase& c = GetParam();
    Keyboard kb;
    kb.onHostEvent(key(HostEventType::keyDown, c.scan, 0, c.mods, c.extended));
    EXPECT_EQ(kb.shiftFlags(), c.flags);
    EXPECT_EQ(kb.extendedShiftFlags(), c.extendedFlags);
    kb.onHostEvent(
        key(HostEventType::keyUp, c.scan, 0, c.mods & (modCapsLock | modNumLock | modScrollLock), c.extended));
    EXPECT_EQ(kb.shiftFlags(), c.flags & (0x10 | 0x20 | 0x40));
}

// The low byte of the extended value repeats the plain flags, and the high byte tells which key it
// is: left Ctrl gives 0x0104 and right Ctrl 0x0404, though both are 0x04 in the plain flags. AltGr
// appears in the high byte only, so programs that test for Alt do not take it for one.
INSTANTIATE_TEST_SUITE_P(Table, ShiftFlags,
                         ::testing::Values(
                             // Hosts that do not yet carry the modifier's own bit still set it.
                             FlagCase{"leftShift", 0x2A, false, 0, 0x02, 0x0002},
                             FlagCase{"rightShift", 0x36, false, modRightShift, 0x01, 0x0001},
                             FlagCase{"leftCtrl", 0x1D, false, 0, 0x04, 0x0104},
                             FlagCase{"rightCtrl", 0x1D, true, 0, 0x04, 0x0404},
                             FlagCase{"leftAlt", 0x38, false, 0, 0x08, 0x0208},
                             FlagCase{"altGrIsNotAlt", 0x38, true, 0, 0x00, 0x0800},
                             FlagCase{"capsLock", 0x3A, false, modCapsLock, 0x40, 0x4040},
                             FlagCase{"numLock", 0x45, false, modNumLock, 0x20, 0x2020},
                             FlagCase{"scrollLock", 0x46, false, modScrollLock, 0x10, 0x1010}),
                         [](const ::testing::TestParamInfo<FlagCase>& p) { return std::string(p.param.name); });

// Bit 0x80 flips when the key acts as Insert: the grey key turns it on, the keypad key without
// NumLock turns it off. In between, the same scan code types '0' and must leave the bit alone. All
// three presses still add their words.
TEST(Keyboard, InsertTogglesOnlyInItsInsertRole) {
    Keyboard kb;
    press(kb, 0x52, 0, 0, true);
    EXPECT_EQ(kb.shiftFlags() & 0x80, 0x80);
    press(kb, 0x52, '0', modNumLock, false);  // types a 0
    EXPECT_EQ(kb.shiftFlags() & 0x80, 0x80);
    press(kb, 0x52, 0, 0, false);
    EXPECT_EQ(kb.shiftFlags() & 0x80, 0);
    EXPECT_EQ(kb.take(), 0x5200);
    EXPECT_EQ(kb.take(), 0x5230);
    EXPECT_EQ(kb.take(), 0x5200);
}

// A character typed by no key (one the layout lacks) is no silent press and
// holds no key.
TEST(Keyboard, ACharacterOfNoKeyIsTypedAndHoldsNothing) {
    Keyboard kb;
    kb.onHostEvent(key(HostEventType::keyDown, 0x2A, 0, lShift));
    // Read after the Shift press, so the comparison below covers just the events that have no key.
    const uint32_t silent = kb.silentPresses();
    kb.onHostEvent(key(HostEventType::keyDown, 0x00, 0x89, lShift));
    kb.onHostEvent(key(HostEventType::keyDown, 0x00, 0x89, lShift, false, true));
    kb.onHostEvent(key(HostEventType::keyUp, 0x00, 0, lShift));
    EXPECT_EQ(kb.silentPresses(), silent);
    EXPECT_EQ(kb.take(), 0x0089);
    EXPECT_EQ(kb.take(), 0x0089);
    EXPECT_FALSE(kb.hasKey());
    EXPECT_FALSE(kb.isKeyHeld(0x00));
    EXPECT_EQ(kb.shiftFlags(), platform::kbLeftShiftFlag);
}

// The digits typed on the keypad while Alt is down build a decimal number: 1, 3, 0 makes 130,
// which is 0x82. The word appears when Alt goes up, with scan code 0 because no single key stands
// for it.
TEST(Keyboard, AltWithKeypadDigitsTypesACharacterCode) {
    Keyboard kb;
    kb.onHostEvent(key(HostEventType::keyDown, 0x38, 0, alt));
    press(kb, 0x4F, 0, alt);  // 1
    press(kb, 0x51, 0, alt);  // 3
    press(kb, 0x52, 0, alt);  // 0
    // The digits must not leave words of their own behind, or the program would see them as well
    // as the character.
    EXPECT_FALSE(kb.hasKey());
    kb.onHostEvent(key(HostEventType::keyUp, 0x38, 0, 0));
    EXPECT_EQ(kb.take(), 0x0082);
    // Alt alone types nothing.
    kb.onHostEvent(key(HostEventType::keyDown, 0x38, 0, alt));
    kb.onHostEvent(key(HostEventType::keyUp, 0x38, 0, 0));
    EXPECT_FALSE(kb.hasKey());
}

}  // namespace
