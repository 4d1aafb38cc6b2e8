/*
 * Checks the mouse driver's position, limits, buttons, visibility, handler and pointer image by
 * sending it host events directly, then once through a whole machine. Most tests share a fixture
 * that resets the driver first, since a reset sets the centre, the limits and the hidden state
 * they start from. The driver asks for the screen size through a callback, which lets a test
 * change the mode and reset again. The last test queues input on the host and reads it back
 * through the platform's free functions.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/headless/HeadlessMachine.h"
#include "platform/input/Mouse.h"
#include "platform/video/Video.h"

namespace {

using host::HostEvent;
using host::HostEventType;
using platform::Mouse;

// The driver alone, in the 640x480 mode.
class MouseTest : public ::testing::Test {
protected:
    // A reset of a present mouse returns its number of buttons, 3. Each test thus starts centred
    // at 320, 240 and hidden.
    MouseTest() { EXPECT_EQ(mouse().reset(), 3); }
    Mouse& mouse() { return mouse_; }
    // The position travels with button events too, so a press can also move the pointer; the
    // handler test relies on this.
    void send(HostEventType type, int x, int y, int button = 0) {
        HostEvent e;
        e.type = type;
        e.x = x;
        e.y = y;
        e.button = button;
        mouse().onHostEvent(e);
    }
    void moveTo(int x, int y) { send(HostEventType::mouseMove, x, y); }

    // Declared before the driver, whose callback reads it on demand. Changing it has no effect on
    // the limits until the next reset.
    platform::ModeSize mode_{640, 480};
    Mouse mouse_{[this] { return mode_; }};
};

TEST_F(MouseTest, ResetCentresHidesAndLimitsToTheMode) {
    // The values start at -1, which is none of the expected results, so status has to write all
    // three.
    int b = -1, x = -1, y = -1;
    mouse().status(b, x, y);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 240);
    EXPECT_FALSE(mouse().visible());
    moveTo(5000, -20);
    EXPECT_EQ(mouse().x(), 639);
    EXPECT_EQ(mouse().y(), 0);
}

// The limits run from 0 to one less than the size, and the centre is half the size: 320x200 gives
// 160, 100 and at most 319, 199. A mode of size 0 stands for text and counts as 640x200.
TEST_F(MouseTest, ResetLimitsToTheModeOfTheMomentAndTextModeIsVirtual640x200) {
    const struct {
        platform::ModeSize mode;
        int maxX, maxY;
    } cases[] = {{{320, 200}, 319, 199}, {{1920, 1080}, 1919, 1079}, {{0, 0}, 639, 199}};
    for (const auto& c : cases) {
        mode_ = c.mode;
        mouse().reset();
        EXPECT_EQ(mouse().x(), (c.maxX + 1) / 2) << c.mode.width;
        EXPECT_EQ(mouse().y(), (c.maxY + 1) / 2) << c.mode.width;
        moveTo(5000, 5000);
        EXPECT_EQ(mouse().x(), c.maxX) << c.mode.width;
        EXPECT_EQ(mouse().y(), c.maxY) << c.mode.width;
    }
    // Without a callback to ask for the mode, the driver falls back to the same 640x200 as in text
    // mode.
    Mouse withoutMode;
    withoutMode.reset();
    EXPECT_EQ(withoutMode.x(), 320);
    EXPECT_EQ(withoutMode.y(), 100);
}

// An absent mouse answers a reset with 0 buttons. Showing it has no effect, and events that still
// arrive are not counted.
TEST_F(MouseTest, AbsentMouseReportsNoButtonsAndNeverShows) {
    mouse().setPresent(false);
    EXPECT_EQ(mouse().reset(), 0);
    mouse().show();
    EXPECT_FALSE(mouse().visible());
    send(HostEventType::mouseDown, 10, 10);
    int x = 0, y = 0;
    EXPECT_EQ(mouse().pressCount(0, x, y), 0);
}

// Visibility follows a counter that is -1 after a reset and shows the pointer at 0. The calls take
// it to 0, 0 again, -1, -2, -1 and 0, and the last reset hides the pointer once more.
TEST_F(MouseTest, ShowAndHideNestWithTheDriverCounter) {
    mouse().show();
    EXPECT_TRUE(mouse().visible());
    mouse().show();  // never above 0: one hide hides again
    mouse().hide();
    EXPECT_FALSE(mouse().visible());
    mouse().hide();
    mouse().show();
    EXPECT_FALSE(mouse().visible()) << "two hides need two shows";
    mouse().show();
    EXPECT_TRUE(mouse().visible());
    mouse().reset();
    EXPECT_FALSE(mouse().visible());
}

// The two limits of X are given larger first and still mean 100 to 300. Setting them pulls the
// pointer in at once, from 10 to 100 and from 470 to 199, and later moves and setPosition are
// clamped the same way.
TEST_F(MouseTest, LimitsClampNowAndLaterInEitherOrder) {
    moveTo(10, 470);
    mouse().setLimitsX(300, 100);
    mouse().setLimitsY(144, 199);
    EXPECT_EQ(mouse().x(), 100);
    EXPECT_EQ(mouse().y(), 199);
    moveTo(639, 0);
    EXPECT_EQ(mouse().x(), 300);
    EXPECT_EQ(mouse().y(), 144);
    mouse().setPosition(160, 155);
    EXPECT_EQ(mouse().x(), 160);
    EXPECT_EQ(mouse().y(), 155);
    mouse().setPosition(0, 0);
    EXPECT_EQ(mouse().x(), 100);
    EXPECT_EQ(mouse().y(), 144);
}

// Reading a count returns the presses since the last read, with the place of the latest one, and
// sets the count back to 0. The repeated down event at 31, 41 changes neither. Presses, releases
// and buttons are counted separately, and a button number that does not exist gives 0.
TEST_F(MouseTest, PressAndReleaseCountsResetWhenAsked) {
    send(HostEventType::mouseDown, 10, 20, 0);
    send(HostEventType::mouseUp, 11, 21, 0);
    send(HostEventType::mouseDown, 30, 40, 0);
    send(HostEventType::mouseDown, 31, 41, 0);  // already down: no new press
    send(HostEventType::mouseDown, 50, 60, 1);
    int x = 0, y = 0;
    EXPECT_EQ(mouse().pressCount(0, x, y), 2);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
    EXPECT_EQ(mouse().pressCount(0, x, y), 0);
    EXPECT_EQ(mouse().releaseCount(0, x, y), 1);
    EXPECT_EQ(x, 11);
    EXPECT_EQ(y, 21);
    EXPECT_EQ(mouse().pressCount(1, x, y), 1);
    EXPECT_EQ(mouse().pressCount(2, x, y), 0);
    EXPECT_EQ(mouse().pressCount(7, x, y), 0);
    int b = 0;
    mouse().status(b, x, y);
    // The left button went down again after its only release, so it is still held together with
    // the right one.
    EXPECT_EQ(b, platform::mouseLeftBit | platform::mouseRightBit);
}

TEST_F(MouseTest, HandlerGetsOnlyTheMaskedConditions) {
    struct Call {
        uint16_t conditions, buttons;
        int x, y;
    };
    std::vector<Call> calls;
    // Mask 0x7E has all six button conditions but not bit 0x01, the move.
    mouse().setHandler(0x7E, [&](uint16_t c, uint16_t b, int x, int y) { calls.push_back({c, b, x, y}); });
    moveTo(100, 100);
    send(HostEventType::mouseDown, 110, 105, 0);
    send(HostEventType::mouseDown, 110, 105, 2);
    send(HostEventType::mouseUp, 110, 105, 0);
    send(HostEventType::mouseDown, 110, 105, 1);
    send(HostEventType::mouseUp, 110, 105, 1);
    send(HostEventType::mouseUp, 110, 105, 2);
    ASSERT_EQ(calls.size(), 6u) << "a move alone is not in the mask";
    const uint16_t expected[] = {0x02, 0x20, 0x04, 0x08, 0x10, 0x40};
    // The buttons are those held after the event: left 1, then left and middle 5, middle 4, right
    // and middle 6, middle 4, none 0.
    const uint16_t buttons[] = {1, 5, 4, 6, 4, 0};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(calls[i].conditions, expected[i]) << i;
        EXPECT_EQ(calls[i].buttons, buttons[i]) << i;
    }
    EXPECT_EQ(calls[0].x, 110);
    EXPECT_EQ(calls[0].y, 105);

    calls.clear();
    // With only moves in the mask, an event that moves and presses still makes one call, and the
    // press is left out of its conditions.
    mouse().setHandler(platform::mouseMoved, [&](uint16_t c, uint16_t b, int x, int y) {
        calls.push_back({c, b, x, y});
    });
    send(HostEventType::mouseDown, 120, 105, 0);  // moves and presses
    moveTo(120, 105);                             // no change: no call
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].conditions, platform::mouseMoved);

    mouse().reset();
    moveTo(1, 1);
    EXPECT_EQ(calls.size(), 1u) << "reset drops the handler";
}

// The speeds are the counts needed for 8 pixels, so 16 across halves a move: 10 counts make 5
// pixels, and 20 counts at 32 down make 10. Back at 8 and 16 the pointer takes the host's place
// again. Adding the move to the old position instead would end at 194, 189, away from the host's
// pointer.
TEST_F(MouseTest, ReducedSpeedMovesRelativelyThenRejoinsTheHost) {
    moveTo(100, 100);
    mouse().setSpeed(16, 32);
    moveTo(110, 120);
    EXPECT_EQ(mouse().x(), 105);
    EXPECT_EQ(mouse().y(), 110);
    moveTo(111, 121);  // half a pixel is kept, not lost
    moveTo(112, 122);
    EXPECT_EQ(mouse().x(), 106);
    EXPECT_EQ(mouse().y(), 111);
    mouse().setSpeed(8, 16);
    moveTo(200, 200);
    EXPECT_EQ(mouse().x(), 200);
    EXPECT_EQ(mouse().y(), 200);
}

TEST_F(MouseTest, PointerImageReportsShapeVisibilityAndPlace) {
    // Taking the image clears the changed mark, so what the reset in the fixture left behind does
    // not count below.
    mouse().takePointerImage();
    moveTo(50, 60);
    EXPECT_FALSE(mouse().pointerChanged()) << "a hidden pointer's moves show nothing";
    mouse().show();
    EXPECT_TRUE(mouse().pointerChanged());
    uint16_t shape[32] = {};
    // The first 16 words are the screen mask and the next 16 the cursor mask, one word for each
    // row.
    for (int i = 0; i < 16; ++i) shape[i] = 0xFF00, shape[16 + i] = 0x00F0;
    mouse().setPointerShape(shape, 2, 3);
    host::PointerImage p = mouse().takePointerImage();
    EXPECT_FALSE(mouse().pointerChanged());
    EXPECT_TRUE(p.visible);
    EXPECT_EQ(p.x, 50);
    EXPECT_EQ(p.y, 60);
    EXPECT_EQ(p.hotX, 2);
    EXPECT_EQ(p.hotY, 3);
    EXPECT_EQ(p.screenMask[15], 0xFF00);
    EXPECT_EQ(p.cursorMask[0], 0x00F0);
    moveTo(51, 60);
    EXPECT_TRUE(mouse().pointerChanged());
}

// The machine's part: the pump feeds the driver, the driver's reset sees
// the machine's mode, and frames carry the pointer.
TEST(MouseInTheMachine, PumpDeliversHostPointerAndFramesCarryIt) {
    platform::testing::HeadlessMachine m;
    m.machine().video().setMode(platform::modeVga16);
    Mouse& mouse = m.machine().mouse();
    EXPECT_EQ(mouse.reset(), 3);
    EXPECT_EQ(mouse.y(), 240);
    m.host().mouseMove(200, 300, 0);
    m.host().mouseDown(0, 201, 301, 0);
    mouse.show();
    int b = 0, x = 0, y = 0;
    platform::mouseStatus(b, x, y);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(x, 201);
    EXPECT_EQ(y, 301);
    EXPECT_EQ(platform::mousePressCount(0, x, y), 1);
    EXPECT_TRUE(m.host().pointer().visible);
    EXPECT_EQ(m.host().pointer().x, 201);
}

}  // namespace
