#pragma once
// The root group of the program: covers the screen, owns the menu bar, the
// desktop and the status line, fetches every event (turning bound keys
// into commands and doing the idle work when nothing happens), keeps the
// set of disabled commands and ends the program loop on cmQuit.
// Abstract: the program derives its own application and builds the three
// children in its constructor.

#include <cstdint>
#include <string_view>

#include "toolkit/core/Group.h"
#include "toolkit/core/PairList.h"

namespace toolkit {

class Desktop;
class HintLine;

class Application : public Group {
public:
    Application();
    ~Application() override;

    void getEvent(Event& event) override;
    void getEventOfKind(Event& event, uint16_t kind) override;
    bool valid(uint16_t command) override;
    void putEvent(Event& event) override;
    uint16_t execute() override;
    void handleEvent(Event& event) override;
    void draw() override;
    void disableCommand(uint16_t command) override;
    void enableCommand(uint16_t command) override;
    bool commandEnabled(uint16_t command) override;

    // Points the status line at the focused view's help context.
    virtual void idle();
    // Context 0 is the program's own line, 1..5 the toolkit's hints, the
    // rest empty; a derived application answers its own contexts first.
    virtual std::string_view hintText(uint16_t context);
    // 440 Hz for three clock ticks.
    virtual void beep();
    virtual std::string_view defaultHint() = 0;

    // The children as views, null until handed over.
    View* menuBarView() const { return menuBar_; }
    HintLine* statusLineView() const { return statusLine_; }
    Desktop* desktop() const { return desktop_; }

    // (key code, command), newest first: a newer pair shadows an older one
    // of the same key while its command is enabled.
    PairList keyBindings;
    // Commands as values; a command is enabled exactly when it is absent.
    PairList disabledCommands;

protected:
    // The menu bar and the status line are controls, which build on the
    // core: the derived application hands them over as views here (and
    // records them in theMenuBar and theStatusLine itself). Each inserts
    // the view into the application; insert the status line, the menu bar
    // and the desktop in that order, so the desktop ends up in front and
    // current. insertDesktop also sets theDesktop.
    void insertMenuBar(View* bar);
    void insertStatusLine(HintLine* line);
    void insertDesktop(Desktop* desktopView);

private:
    // Idle work, the window's close button and key bindings, applied to a
    // freshly fetched event.
    void translate(Event& event);
    // Whether a fetch now comes from the program's own loop: no event is
    // being handled (every inner loop, a message box, a drag, a button's
    // track, runs inside the handling of one) and no view runs modally.
    bool inOwnLoop() const;
    bool terminating();
    bool closing(Event& event);
    // Ends the run of the view that runs modally inside the program, if
    // any, with cmCancel; false when there is none.
    bool cancelModalView();

    int handling_ = 0;
    bool terminateQuitSent_ = false;

    View* menuBar_ = nullptr;
    HintLine* statusLine_ = nullptr;
    Desktop* desktop_ = nullptr;
};

// The toolkit's hints for help contexts 1..5; empty for any other.
std::string_view toolkitHint(uint16_t context);

}  // namespace toolkit
