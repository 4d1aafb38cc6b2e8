/*
 * Runs an Application against a simulated host and checks how keys, close requests and signals
 * become commands and end the program. Input is scheduled at host times; a test then either pulls
 * single events with getEvent or lets execute run the whole loop. Keys turn into commands on
 * leaving the queue, and a pending quit request turns into cmQuit. Waiting is judged by the host's
 * clock, so comparisons with tick counts show whether something ended at once or held on. Several
 * tests schedule a late Alt-X as well, so that a lost request shows as a late finish and not as an
 * endless loop.
 */
#include "toolkit/core/Application.h"

#include <gtest/gtest.h>

#include <csignal>

#include "platform/clock/Timer.h"
#include "tests/toolkit/TestViews.h"
#include "tests/toolkit/app/AppFixture.h"
#include "toolkit/core/Dialog.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/Input.h"
#include "toolkit/core/ProgramViews.h"

namespace toolkit {
namespace {

using test::Log;
using test::RecordingView;
using test::TestApplication;

// Scan code in the high byte, no character in the low one.
constexpr uint16_t kbF5 = 0x3F00;

class TkApplication : public test::AppScreen {};

Event keyEvent(uint16_t code) {
    Event e;
    e.kind = evKeyboard;
    e.code = code;
    return e;
}

// The bindings are searched from the newest, and the first pair with the same key and an enabled
// command wins. With F5 bound to 1001 and then 1002, the result is 1002, or 1001 while 1002 is
// disabled; with both disabled the key comes out unchanged. The whole 16-bit code has to match, so
// 0x2D78 is not Alt-X despite its scan code.
TEST_F(TkApplication, BoundKeysBecomeCommandsOfTheNewestEnabledPair) {
    struct Case {
        const char* what;
        std::vector<std::pair<uint16_t, uint16_t>> bindings;  // oldest first
        std::vector<uint16_t> disabled;
        uint16_t key;
        uint16_t kind;
        uint16_t code;
    };
    const Case cases[] = {
        {"one enabled pair", {{kbAltX, cmQuit}}, {}, kbAltX, evCommand, cmQuit},
        {"newer pair shadows older", {{kbF5, 1001}, {kbF5, 1002}}, {}, kbF5, evCommand, 1002},
        {"disabled newer pair skipped", {{kbF5, 1001}, {kbF5, 1002}}, {1002}, kbF5, evCommand, 1001},
        {"only pair disabled", {{kbF5, 1001}}, {1001}, kbF5, evKeyboard, kbF5},
        {"both pairs disabled", {{kbF5, 1001}, {kbF5, 1002}}, {1001, 1002}, kbF5, evKeyboard, kbF5},
        {"unbound key", {{kbAltX, cmQuit}}, {}, kbF6, evKeyboard, kbF6},
        {"same scan, other character", {{kbAltX, cmQuit}}, {}, 0x2D78, evKeyboard, 0x2D78},
    };
    for (const Case& c : cases) {
        // A fresh application for each row keeps bindings and disabled commands from carrying
        // over.
        TestApplication app;
        // addFront puts each pair ahead of the earlier ones, so the last in the row's list is the
        // newest.
        for (auto [key, command] : c.bindings) app.keyBindings.addFront(key, command);
        for (uint16_t command : c.disabled) app.disableCommand(command);
        Event put = keyEvent(c.key);
        app.putEvent(put);
        Event e;
        app.getEvent(e);
        EXPECT_EQ(e.kind, c.kind) << c.what;
        EXPECT_EQ(e.code, c.code) << c.what;
    }
}

// The command is queued ahead of the key, so asking for evKeyboard has to step over it. The key is
// picked by its kind in the queue and translated afterwards, which is why the caller gets an
// evCommand back.
TEST_F(TkApplication, GetEventOfKindTakesFromTheMiddleAndStillTranslates) {
    TestApplication app;
    app.keyBindings.addFront(kbAltX, cmQuit);
    Event command;
    command.kind = evCommand;
    command.code = 1005;
    app.putEvent(command);
    Event key = keyEvent(kbAltX);
    app.putEvent(key);

    Event e;
    app.getEventOfKind(e, evKeyboard);
    EXPECT_EQ(e.kind, evCommand);
    EXPECT_EQ(e.code, cmQuit);
    // The event that was stepped over is still queued.
    app.getEvent(e);
    EXPECT_EQ(e.kind, evCommand);
    EXPECT_EQ(e.code, 1005);
}

// Each of the four calls is broadcast, even those that change nothing, but a command is held as
// disabled just once, so a single enable is enough after two disables.
TEST_F(TkApplication, DisableAndEnableAlwaysBroadcastAndKeepOneEntry) {
    Log log;
    TestApplication app;
    auto* listener = new RecordingView(log, "listener", Rect(0, 0, 10, 10));
    app.desktop()->insert(listener);

    app.disableCommand(1010);
    app.disableCommand(1010);
    EXPECT_FALSE(app.commandEnabled(1010));
    EXPECT_FALSE(listener->commandEnabled(1010)) << "views ask through their owners";
    app.enableCommand(1010);
    EXPECT_TRUE(app.commandEnabled(1010)) << "one enable undoes a repeated disable";
    app.enableCommand(1010);
    EXPECT_TRUE(app.commandEnabled(1010));

    const std::vector<test::Delivery> expected = {
        {"listener", Group::phFocused, evBroadcast, cmCommandDisabled},
        {"listener", Group::phFocused, evBroadcast, cmCommandDisabled},
        {"listener", Group::phFocused, evBroadcast, cmCommandEnabled},
        {"listener", Group::phFocused, evBroadcast, cmCommandEnabled},
    };
    EXPECT_EQ(log.deliveries, expected);
}

TEST_F(TkApplication, BroadcastCarriesTheCommandNumber) {
    struct Catcher : View {
        Catcher() : View(Rect(0, 0, 5, 5), 0) {}
        void handleEvent(Event& e) override {
            if (e.kind == evBroadcast) infos.push_back(e.infoWord());
        }
        std::vector<uint16_t> infos;
    };
    TestApplication app;
    auto* catcher = new Catcher;
    app.desktop()->insert(catcher);
    app.disableCommand(0);
    // Command 0 is reported like any other number, so a listener cannot take a zero info word to
    // mean that no command was given.
    app.enableCommand(0);
    app.disableCommand(1022);
    EXPECT_EQ(catcher->infos, (std::vector<uint16_t>{0, 0, 1022}));
}

// Context 0 is answered by defaultHint, which TestApplication overrides. Contexts without a text
// give an empty string.
TEST_F(TkApplication, HintTexts) {
    TestApplication app;
    const std::pair<uint16_t, std::string_view> cases[] = {
        {0, "title line"},
        {1, "Accept and continue"},
        {2, "Print this information"},
        {3, "Release the mouse to stop dragging"},
        {4, "Press Enter to Place, ESC to Cancel"},
        {5, "Cancel requested operation and continue"},
        {6, ""},
        {999, ""},
        {1000, ""},
    };
    for (auto [context, text] : cases) EXPECT_EQ(app.hintText(context), text) << context;
}

// When getEvent finds nothing it passes the help context of the focused view to the hint line and
// broadcasts cmIdle down the chain of current views. The second view has no opSelectable, so
// inserting it does not make it current and the broadcast passes it by.
TEST_F(TkApplication, EmptyQueueRunsIdleWorkOnTheFocusedBranch) {
    Log log;
    TestApplication app;
    auto* focused = new RecordingView(log, "focused", Rect(0, 0, 10, 10), opSelectable);
    focused->helpCtx = 5;
    app.desktop()->insert(focused);
    auto* other = new RecordingView(log, "other", Rect(0, 0, 10, 10));
    app.insert(other);  // in front of the desktop, but not current

    Event e;
    app.getEvent(e);
    EXPECT_EQ(e.kind, evNothing);
    EXPECT_EQ(app.hints->contexts, std::vector<uint16_t>{5});
    ASSERT_EQ(log.deliveries.size(), 1u) << "only the current branch hears the idle broadcast";
    EXPECT_EQ(log.deliveries[0], (test::Delivery{"focused", Group::phFocused, evBroadcast, cmIdle}));

    // With an event waiting, getEvent returns it without idle work, so the hint line still has its
    // one entry.
    Event key = keyEvent(kbF6);
    app.putEvent(key);
    app.getEvent(e);
    EXPECT_EQ(app.hints->contexts.size(), 1u) << "no idle work while events arrive";
}

TEST_F(TkApplication, AltXEndsTheProgramLoopUnlessValidRefuses) {
    TestApplication app;
    app.keyBindings.addFront(kbAltX, cmQuit);
    // The first cmQuitEnd uses up the single refusal and the loop carries on; the Alt-X at tick 20
    // then gets through.
    app.refusals = 1;
    altXAt(2);
    altXAt(20);
    EXPECT_EQ(app.execute(), cmQuitEnd);
    EXPECT_EQ(app.refusals, 0);
    EXPECT_GE(host().nowUs(), 20 * test::tickUs) << "the refused first Alt-X kept it running";
}

// No key is bound here, so the quit can only come from the host's request. The first one is
// refused and used up, and the second ends the loop at tick 30 or later.
TEST_F(TkApplication, ClosingTheWindowQuitsTheWayAltXDoes) {
    TestApplication app;
    app.refusals = 1;  // a program that asks first gets asked twice
    host().requestQuit(3 * test::tickUs);
    host().requestQuit(30 * test::tickUs);
    EXPECT_EQ(app.execute(), cmQuitEnd);
    EXPECT_FALSE(machine().quitRequested());
    EXPECT_GE(host().nowUs(), 30 * test::tickUs);
}

// Runs a dialog or moves a window with the keys when told to, as a
// program's command handlers do, and may ask before it quits.
class DialogApplication : public TestApplication {
public:
    static constexpr uint16_t cmAsk = 1500;
    static constexpr uint16_t cmMoveWindow = 1501;
    DialogApplication() {
        keyBindings.addFront(kbAltX, cmQuit);
        // The window already exists here, because member initialisers run before this body, and
        // the base constructor has inserted the desktop.
        window->options = opSelectable;
        desktop()->insert(window);
    }
    void handleEvent(Event& event) override {
        // The question comes before the base class acts on cmQuit. Its answer is recorded but does
        // not hold the quit back.
        if (event.kind == evCommand && event.code == cmQuit && askOnQuit) ask();
        TestApplication::handleEvent(event);
        if (event.kind == evCommand && event.code == cmAsk) {
            // Cleared before the box opens, since ask runs an event loop of its own and returns
            // only when the box is done.
            clearEvent(event);
            ask();
        } else if (event.kind == evCommand && event.code == cmMoveWindow) {
            clearEvent(event);
            Event command;
            command.kind = evCommand;
            // Given a cmMove command instead of a mouse press, dragView moves the window with the
            // keys. It returns when the move has ended, so movedTo is the final position.
            command.code = cmMove;
            window->dragView(command, 0);
            movedTo = window->origin;
        }
    }
    void ask() {
        auto* d = new Dialog(Rect(100, 100, 200, 100), 7, "Ask", {15, 8, 15, 1, 8});
        // execView returns the command that ended the box, so the time read next is the moment of
        // the answer. The dialog is still ours afterwards and has to be destroyed. A second
        // question overwrites the time but adds to the answers.
        answers.push_back(desktop()->execView(d));
        answeredAtUs = platform::machine().host().nowUs();
        destroy(d);
    }
    Group* window = new Group(Rect(100, 50, 200, 150), 0);
    bool askOnQuit = false;
    std::vector<uint16_t> answers;
    uint64_t answeredAtUs = 0;
    Point movedTo;
};

// Called before execute, so that the command is already waiting when the loop starts.
void queueCommand(uint16_t code) {
    Event e;
    e.kind = evCommand;
    e.code = code;
    putEvent(e);
}

// A close while a box is open cancels the box at once; the program's own
// loop then quits as Alt-X does.
TEST_F(TkApplication, CloseRequestCancelsTheOpenBoxAndEndsTheProgram) {
    DialogApplication app;
    queueCommand(DialogApplication::cmAsk);
    // By tick 3 the box is open, so its own loop is the one that meets the request. It has to end
    // the box and still reach the program's loop.
    host().requestClose(3 * test::tickUs);
    altXAt(60);  // only if the request was lost
    EXPECT_EQ(app.execute(), cmQuitEnd);
    EXPECT_EQ(app.answers, std::vector<uint16_t>{cmCancel});
    EXPECT_LT(app.answeredAtUs, 5 * test::tickUs) << "the box waited for an answer";
    EXPECT_LT(host().nowUs(), 60 * test::tickUs) << "the request was lost";
    EXPECT_FALSE(machine().quitRequested());
}

// A program that asks before quitting still asks, and its question is not
// cancelled by the close that raised it.
TEST_F(TkApplication, AfterACloseAProgramThatAsksOnQuitStillAsks) {
    DialogApplication app;
    app.askOnQuit = true;
    queueCommand(DialogApplication::cmAsk);
    host().requestClose(3 * test::tickUs);
    typeAt(30, 0x01, 0x1B);  // answers the question
    altXAt(60);
    EXPECT_EQ(app.execute(), cmQuitEnd);
    // The first answer is the box cancelled by the close, the second the question raised by cmQuit
    // and ended by Esc. Both are cmCancel, so the time of the later one shows that the question
    // really waited until tick 30.
    EXPECT_EQ(app.answers, (std::vector<uint16_t>{cmCancel, cmCancel}));
    EXPECT_GE(app.answeredAtUs, 30 * test::tickUs) << "the question did not wait for its answer";
    EXPECT_LT(host().nowUs(), 60 * test::tickUs);
}

// A move with the keys waits for Enter or Esc only: a close puts the window
// back as Esc does and the program ends.
TEST_F(TkApplication, CloseRequestEndsAKeyboardMoveAndTheProgram) {
    DialogApplication app;
    const Point start = app.window->origin;
    queueCommand(DialogApplication::cmMoveWindow);
    // Shifts the window before the close arrives at tick 4, so that ending at the start point
    // means it was put back.
    typeAt(2, 0x4D, 0, 0, true);  // Right
    host().requestClose(4 * test::tickUs);
    altXAt(60);
    EXPECT_EQ(app.execute(), cmQuitEnd);
    EXPECT_EQ(app.movedTo, start);
    EXPECT_LT(host().nowUs(), 60 * test::tickUs) << "the move held the request";
}

// Told to end while a box waits for an answer: the box is cancelled and the
// program ends through its own loop, within a second, on every signal that
// asks a program to stop.
TEST_F(TkApplication, AStopSignalEndsTheProgramThroughAnOpenBox) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        DialogApplication app;
        queueCommand(DialogApplication::cmAsk);
        // The host's clock runs on from one signal to the next, so every time in this loop is
        // counted from now.
        const uint64_t at = host().nowUs() + 3 * test::tickUs;
        host().raiseAt(signal, at);
        // altXAt takes a tick number, so the clock is divided back into whole ticks: at tick 5
        // this schedules tick 65.
        altXAt(static_cast<int>(host().nowUs() / test::tickUs) + 60);  // only if the signal was lost
        EXPECT_EQ(app.execute(), cmQuitEnd);
        EXPECT_EQ(app.answers, std::vector<uint16_t>{cmCancel});
        EXPECT_LT(host().nowUs(), at + 1'000'000);
        // The next signal must start with no quit request standing, or its result would prove
        // nothing.
        machine().clearQuitRequest();
    }
}

// A request becomes cmQuit only while that command is enabled. Until then getEvent reports nothing
// and the request stays pending in the machine, so enabling the command delivers it on the next
// call.
TEST_F(TkApplication, CloseRequestWaitsWhileQuitIsDisabled) {
    TestApplication app;
    app.disableCommand(cmQuit);
    host().requestQuit(1000);
    Event e;
    for (int i = 0; i < 5; ++i) {
        app.getEvent(e);
        EXPECT_EQ(e.kind, evNothing);
    }
    EXPECT_TRUE(machine().quitRequested());
    app.enableCommand(cmQuit);
    app.getEvent(e);
    EXPECT_EQ(e.kind, evCommand);
    EXPECT_EQ(e.code, cmQuit);
}

TEST_F(TkApplication, BeepIs440HzForThreeTicks) {
    TestApplication app;
    app.beep();
    const auto& tones = host().tones();
    ASSERT_EQ(tones.size(), 1u);
    EXPECT_EQ(tones[0].frequencyHz, 440u);
    // Checked straight after the call: beep returns only once the tone has stopped.
    EXPECT_FALSE(tones[0].sounding);
    // Three ticks counted from partway through the first last between two and three full tick
    // lengths, hence a range and not one value.
    EXPECT_GT(tones[0].lengthUs, 2 * test::tickUs);
    EXPECT_LE(tones[0].lengthUs, 3 * test::tickUs + 1000);
}

TEST_F(TkApplication, OwnsProgramWidePointersAndDestroysItsChildren) {
    // Declared outside the inner scope because the view's destructor writes to it while the
    // application is being torn down.
    Log log;
    {
        TestApplication app;
        EXPECT_EQ(theApplication, &app);
        EXPECT_EQ(theApplicationView, &app);
        EXPECT_EQ(theDesktop, app.desktop());
        EXPECT_EQ(app.current, app.desktop()) << "inserted last, the desktop is current";
        EXPECT_EQ(app.name, "Application");
        // The application starts as the root of the focus chain: visible, selected, focused and
        // modal without any owner to set that.
        EXPECT_EQ(app.state & (stVisible | stSelected | stFocused | stModal),
                  stVisible | stSelected | stFocused | stModal);
        EXPECT_EQ(app.options, 0);
        EXPECT_TRUE(app.valid(0));
        app.desktop()->insert(new RecordingView(log, "window"));
    }
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_EQ(theApplication, nullptr);
    EXPECT_EQ(theDesktop, nullptr);
    EXPECT_EQ(theStatusLine, nullptr);
}

TEST_F(TkApplication, UnownedViewsForwardCommandStateToTheApplication) {
    Log log;
    TestApplication app;
    // This view is never inserted, so with no owner to ask, its calls have to reach app through
    // the program-wide pointer.
    RecordingView loose(log, "loose");
    loose.disableCommand(1020);
    EXPECT_FALSE(app.commandEnabled(1020));
    loose.enableCommand(1020);
    EXPECT_TRUE(loose.commandEnabled(1020));
}

}  // namespace
}  // namespace toolkit
