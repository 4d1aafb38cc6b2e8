#include "toolkit/core/Application.h"

#include <array>

#include "platform/Session.h"
#include "platform/clock/Timer.h"
#include "platform/sound/Speaker.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/HintLine.h"
#include "toolkit/core/Input.h"
#include "toolkit/core/ProgramViews.h"
#include "toolkit/core/Screen.h"

namespace toolkit {

namespace {

constexpr std::array<std::string_view, 5> toolkitHints = {
    "Accept and continue",
    "Print this information",
    "Release the mouse to stop dragging",
    "Press Enter to Place, ESC to Cancel",
    "Cancel requested operation and continue",
};

constexpr uint32_t beepHz = 440;
constexpr int beepTicks = 3;

// Counts the events being handled for as long as it lives.
class Handling {
public:
    explicit Handling(int& depth) : depth_(depth) { ++depth_; }
    ~Handling() { --depth_; }
    Handling(const Handling&) = delete;
    Handling& operator=(const Handling&) = delete;

private:
    int& depth_;
};

}  // namespace

std::string_view toolkitHint(uint16_t context) {
    if (context >= 1 && context <= toolkitHints.size()) return toolkitHints[context - 1];
    return {};
}

Application::Application() : Group(Rect(0, 0, Screen::lastColumn() + 1, Screen::lastRow() + 1), 0) {
    setName("Application");
    theMenuBar = nullptr;
    theStatusLine = nullptr;
    theDesktop = nullptr;
    theApplication = this;
    theApplicationView = this;
    state |= stVisible | stSelected | stFocused | stModal;
}

Application::~Application() {
    destroy(menuBar_);
    destroy(statusLine_);
    destroy(desktop_);
    menuBar_ = nullptr;
    statusLine_ = nullptr;
    desktop_ = nullptr;
    theMenuBar = nullptr;
    theStatusLine = nullptr;
    theDesktop = nullptr;
    if (theApplication == this) {
        theApplication = nullptr;
        theApplicationView = nullptr;
    }
}

void Application::insertMenuBar(View* bar) {
    menuBar_ = bar;
    insert(bar);
}

void Application::insertStatusLine(HintLine* line) {
    statusLine_ = line;
    insert(line);
}

void Application::insertDesktop(Desktop* desktopView) {
    desktop_ = desktopView;
    theDesktop = desktopView;
    insert(desktopView);
}

void Application::getEvent(Event& event) {
    toolkit::getEvent(event);
    translate(event);
}

void Application::getEventOfKind(Event& event, uint16_t kind) {
    toolkit::getEventOfKind(event, kind);
    translate(event);
}

void Application::translate(Event& event) {
    if (event.kind == evNothing && (terminating() || closing(event))) return;
    if (event.kind == evNothing) {
        idle();
        message(current, evBroadcast, cmIdle, this);
        return;
    }
    if (event.kind != evKeyboard) return;
    for (const KeyValue& binding : keyBindings) {
        if (binding.key == event.code && commandEnabled(binding.value)) {
            event.kind = evCommand;
            event.code = binding.value;
            return;
        }
    }
}

bool Application::valid(uint16_t command) {
    if (!Group::valid(command)) return false;
    // The creation check also asks the prepared device-error dialog, which
    // must be ready before anything can fail; the lists here cannot.
    if (command == 0 && theCriticalErrorDialog != nullptr) return theCriticalErrorDialog->valid(0);
    return true;
}

void Application::putEvent(Event& event) { toolkit::putEvent(event); }

// The process was told to end (SIGTERM, SIGINT, SIGHUP): no box may hold
// it. An inner modal loop is cancelled, so that its caller goes on and
// returns; the program's own loop gets the quit command Alt-X gives, once,
// and if the program goes on after it (it asked, and the question was
// cancelled too) its loop ends all the same.
bool Application::terminating() {
    if (!stopRequested()) return false;
    if (!inOwnLoop()) {
        cancelModalView();
        // Whatever loop fetches must see the signal at once, not after a sleep.
        answerNextFetchAtOnce();
        return true;
    }
    Event quit;
    quit.kind = evCommand;
    quit.code = cmQuit;
    if (!terminateQuitSent_) {
        terminateQuitSent_ = true;
        putEvent(quit);
    } else {
        endState = cmQuitEnd;
    }
    return true;
}

// The user closed the window: the program ends the way Alt-X ends it, from
// its own loop, so a program that asks before quitting asks here too. An
// inner loop would take the quit command for one of its own and drop it, so
// until the program's loop fetches, the request only cancels the box that
// is open (its caller goes on and returns; a drag or a track ends as the
// button comes up). While quitting is disabled the request waits.
bool Application::closing(Event& event) {
    if (!quitPending()) return false;
    if (!inOwnLoop()) return cancelModalView();
    platform::clearQuitRequest();
    event.kind = evCommand;
    event.code = cmQuit;
    event.info = nullptr;
    return true;
}

bool Application::cancelModalView() {
    auto* modal = dynamic_cast<Group*>(theModalView);
    if (modal == nullptr || modal == this) return false;
    modal->endState = cmCancel;
    // Its caller's loop must see the request at once, not after a sleep.
    answerNextFetchAtOnce();
    return true;
}

bool Application::inOwnLoop() const { return handling_ == 0 && (theModalView == nullptr || theModalView == this); }

// The program's loop, as a group runs it, but every event counts as being
// handled until the derived application's handler has returned: what it
// does after the toolkit's part (a keyboard move, a track) is an inner loop
// too.
uint16_t Application::execute() {
    Event event;
    for (;;) {
        endState = 0;
        do {
            getEvent(event);
            const Handling handling(handling_);
            handleEvent(event);
        } while (endState == 0);
        if (valid(endState)) return endState;
    }
}

void Application::handleEvent(Event& event) {
    const Handling handling(handling_);
    Group::handleEvent(event);
    if (event.kind == evCommand && event.code == cmQuit) {
        clearEvent(event);
        endState = cmQuitEnd;
    }
}

// The children cover the screen: there is no background of our own to paint.
void Application::draw() { drawSubViews(first, nullptr); }

void Application::disableCommand(uint16_t command) {
    if (!disabledCommands.containsValue(command)) disabledCommands.addFront(0, command);
    message(this, evBroadcast, cmCommandDisabled, infoNumber(command));
}

void Application::enableCommand(uint16_t command) {
    disabledCommands.removeValue(command);
    message(this, evBroadcast, cmCommandEnabled, infoNumber(command));
}

bool Application::commandEnabled(uint16_t command) { return !disabledCommands.containsValue(command); }

void Application::idle() {
    if (statusLine_ != nullptr) statusLine_->setContext(helpContext());
}

std::string_view Application::hintText(uint16_t context) {
    if (context == 0) return defaultHint();
    return toolkitHint(context);
}

void Application::beep() {
    platform::sound(beepHz);
    platform::waitTicks(beepTicks);
    platform::noSound();
}

}  // namespace toolkit
