/*
 * Checks the mapping between characters and Alt key words in both directions, then the delivery of
 * a message to a view. The message tests put a recording view into a group and compare the
 * returned pointer with it, since that pointer tells the sender whether anyone consumed the event.
 */
#include "toolkit/core/Event.h"

#include <gtest/gtest.h>

#include "toolkit/core/Group.h"

namespace toolkit {
namespace {

TEST(TkAltCode, MapsHotLettersToAltKeyWords) {
    // Both cases of a letter share one word, and a character without an Alt word gives 0.
    const struct {
        char ch;
        uint16_t code;
    } cases[] = {
        {'x', 0x2D00}, {'X', 0x2D00}, {'m', 0x3200}, {'q', 0x1000}, {'p', 0x1900}, {'a', 0x1E00},
        {'l', 0x2600}, {'z', 0x2C00}, {'1', 0x7800}, {'0', 0x8100}, {'-', 0x8200}, {'=', 0x8300},
        {' ', 0},      {0, 0},        {'[', 0},      {'~', 0},      {';', 0},      {'\t', 0},
    };
    for (const auto& c : cases) EXPECT_EQ(altCode(c.ch), c.code) << "char " << int(c.ch);
}

TEST(TkAltChar, MapsAltKeyWordsBackToLetters) {
    // The low byte must be zero, so 0x2D78 gives 0. Most of the other zero cases lie just outside
    // a valid run, such as 0x1A00 after P at 0x1900.
    const struct {
        uint16_t code;
        char ch;
    } cases[] = {
        {0x3200, 'M'}, {0x1000, 'Q'}, {0x1900, 'P'}, {0x1E00, 'A'}, {0x2600, 'L'}, {0x2C00, 'Z'},
        {0x7800, '1'}, {0x8300, '='}, {0x1A00, 0},   {0x1D00, 0},   {0x2700, 0},   {0x2B00, 0},
        {0x3300, 0},   {0x0F00, 0},   {0x7700, 0},   {0x8400, 0},   {0x2D78, 0},   {0x0000, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(altChar(c.code), c.ch) << std::hex << c.code;
}

TEST(TkAltCode, RoundTripsEveryLetterAndDigit) {
    // Capitals only, because altChar returns capitals and a small letter would not come back as
    // itself.
    for (char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890-=")) {
        const uint16_t code = altCode(c);
        ASSERT_NE(code, 0) << c;
        EXPECT_EQ(altChar(code), c);
    }
}

// Consumes one command and remembers what it was given.
class CommandTaker : public View {
public:
    // Selectable, so that inserting it makes it the group's current child, the one commands are
    // routed to.
    CommandTaker(uint16_t wanted) : View(Rect(0, 0, 10, 10), 0), wanted_(wanted) { options = opSelectable; }
    void handleEvent(Event& event) override {
        View::handleEvent(event);
        // Copied before clearEvent runs, so that seen keeps the event as it was delivered.
        seen = event;
        ++calls;
        if (event.kind == evCommand && event.code == wanted_) clearEvent(event);
    }
    Event seen;
    int calls = 0;

private:
    uint16_t wanted_;
};

TEST(TkMessage, NullReceiverReturnsNull) { EXPECT_EQ(message(nullptr, evCommand, cmOk, nullptr), nullptr); }

TEST(TkMessage, DeliversAtOnceAndReportsTheConsumer) {
    Group group(Rect(0, 0, 100, 100), 0);
    auto* taker = new CommandTaker(1001);
    group.insert(taker);
    int argument = 0;

    EXPECT_EQ(message(&group, evCommand, 1002, &argument), nullptr) << "not consumed gives null";
    EXPECT_EQ(taker->calls, 1);
    EXPECT_EQ(taker->seen.kind, evCommand);
    EXPECT_EQ(taker->seen.code, 1002);
    EXPECT_EQ(taker->seen.info, &argument);

    EXPECT_EQ(message(&group, evCommand, 1001, &argument), taker) << "consumed gives the consumer";
    EXPECT_EQ(taker->calls, 2);
}

}  // namespace
}  // namespace toolkit
