/*
 * Shows device errors in a modal dialog and turns the button chosen into an answer for DOS. The
 * constructor builds the dialog, its text and three buttons and registers handle() as the
 * callback; handle() records the code, composes the message and calls showError, unless the
 * configuration asks for no dialog. The buttons stay outside the dialog between errors: showError
 * inserts the one or two configured, runs the dialog and takes them out again. The page and
 * pointer count are saved around it, since an error can strike in the middle of drawing.
 */
#include "toolkit/controls/CriticalErrorHandler.h"

#include <string>

#include "platform/Session.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/video/Graphics.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/DeviceErrorText.h"
#include "toolkit/controls/TextView.h"
#include "toolkit/core/Client.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/Dialog.h"
#include "toolkit/core/Drawing.h"
#include "toolkit/core/Frame.h"
#include "toolkit/core/Pointer.h"
#include "toolkit/core/ProgramViews.h"

namespace gfx = platform::gfx;

namespace toolkit {

namespace {

CriticalErrorHandler* theHandler = nullptr;

constexpr uint16_t dialogColour = 4;
constexpr FrameColours dialogFrame = {12, 8, 15, 7, 0};
constexpr ButtonColours buttonColours = {12, 8, 7, 15, 8, 0, 5};
// Titles, commands and buttons_ share one index, the errorButton values, so the order of the three
// must agree. Retry ends the dialog with cmYes.
constexpr const char* buttonTitles[] = {"~O~K", "~C~ancel", "~R~etry"};
constexpr uint16_t buttonCommands[] = {cmOk, cmCancel, cmYes};
// The message is at most 47 characters; the text starts as a placeholder.
constexpr int placeholderLength = 37;

bool validButton(uint16_t b) { return b <= errorButtonRetry; }
bool validAction(uint16_t a) { return a <= deviceFail; }

}  // namespace

CriticalErrorHandler* criticalErrorHandler() { return theHandler; }

CriticalErrorHandler::CriticalErrorHandler() {
    dialog_ = new Dialog(Rect(1, 1, 400, 150), dialogColour, "Error", dialogFrame);
    dialog_->options |= opCentreX | opCentreY;
    dialog_->winFlags = 0;
    text_ =
        new BevelTextView(Rect(1, 16, 384, 32), 1, 7, 12, 8, std::string(placeholderLength, ' '), bevelSunken, 2, 0);
    text_->options |= opCentreX;
    dialog_->insert(text_);
    // Built now but not inserted, so the handler, not the dialog, owns them until placeButtons.
    for (size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i] =
            new Button(Rect(1, 70, 65, 32), dialogColour, buttonTitles[i], buttonCommands[i], buttonColours, false, 0);
    theHandler = this;
    theCriticalErrorDialog = dialog_;
    if (platform::machineRunning()) {
        dos_ = &platform::currentDos();
        dos_->setCriticalErrorHandler([this](const platform::CriticalError& e) { return handle(e); });
    }
}

CriticalErrorHandler::~CriticalErrorHandler() {
    // The callback captures this, so it must be withdrawn before the object goes. That is done
    // only while the same DOS view is still current; otherwise dos_ may no longer point to a live
    // object.
    if (dos_ != nullptr && platform::machineRunning() && &platform::currentDos() == dos_)
        dos_->setCriticalErrorHandler({});
    // Buttons leave the dialog before it is destroyed, so that they are not destroyed a second
    // time with it. The text view was inserted for good and is left to the dialog.
    removeButtons();
    for (Button*& b : buttons_) {
        destroy(b);
        b = nullptr;
    }
    destroy(dialog_);
    if (theCriticalErrorDialog == dialog_) theCriticalErrorDialog = nullptr;
    if (theHandler == this) theHandler = nullptr;
}

void CriticalErrorHandler::setColours(uint16_t background, const ErrorDialogColours& c) {
    colours_ = c;
    dialog_->colour = background;
    if (dialog_->frame != nullptr) dialog_->frame->colours = {c[0], c[1], c[5], c[3], c[2]};
    if (dialog_->client != nullptr) dialog_->client->colour = background;
    for (Button* b : buttons_) {
        // Maps the status line's scheme onto the button's order: title c[5], hot letter c[6],
        // disabled title c[1], frame c[2]. The last entry is kept as it was.
        b->colours = {c[0], c[1], c[5], c[6], c[1], c[2], b->colours[6]};
        b->colour = background;
    }
    text_->colour = c[3];
    text_->textColour = c[5];
    text_->bevelLight = c[0];
    text_->bevelDark = c[1];
}

int CriticalErrorHandler::setTwoButtons(uint16_t buttonA, uint16_t actionA, uint16_t buttonB, uint16_t actionB) {
    // Checked before anything is stored, because the button numbers later index three-entry arrays
    // directly.
    if (!validButton(buttonA) || !validButton(buttonB) || !validAction(actionA) || !validAction(actionB)) return 1;
    config_ = {2, buttonA, actionA, buttonB, actionB};
    return 0;
}

int CriticalErrorHandler::setOneButton(uint16_t buttonA, uint16_t actionA) {
    if (!validButton(buttonA) || !validAction(actionA)) return 1;
    // Only mode and the first pair change; buttonB and actionB keep their old values, which mode 1
    // does not use.
    config_.mode = 1;
    config_.buttonA = buttonA;
    config_.actionA = actionA;
    return 0;
}

int CriticalErrorHandler::setNoDialog(uint16_t action) {
    if (!validAction(action)) return 1;
    config_.mode = 0;
    config_.actionA = action;
    return 0;
}

void CriticalErrorHandler::setDefault() { config_ = ErrorDialogConfiguration{}; }

uint16_t CriticalErrorHandler::takeLastError() {
    const uint16_t e = lastError_;
    lastError_ = 0;
    return e;
}

void CriticalErrorHandler::placeButtons() {
    Button* a = buttons_[config_.buttonA];
    // One button given twice is shown once: a view can stand in a group only once.
    Button* b = config_.mode == 2 && config_.buttonB != config_.buttonA ? buttons_[config_.buttonB] : nullptr;
    if (b == nullptr) {
        a->options |= opCentreX;
        dialog_->insert(a);
        return;
    }
    const int width = dialog_->extent.x;
    for (Button* button : {a, b}) {
        // A button may still carry opCentreX from an earlier showing on its own, which would
        // conflict with the places set below.
        button->options &= static_cast<uint16_t>(~(opCentreX | opCentreY));
        dialog_->insert(button);
    }
    // Puts the button centres at one and two thirds of the width. In a dialog 400 wide, buttons 65
    // wide go to 133 - 32 = 101 and 266 - 32 = 234.
    a->moveTo(width / 3 - a->extent.x / 2, 70);
    b->moveTo(2 * width / 3 - b->extent.x / 2, 70);
}

void CriticalErrorHandler::removeButtons() {
    for (size_t i = buttons_.size(); i-- > 0;) {
        Button* b = buttons_[i];
        if (b != nullptr && b->owner != nullptr) b->owner->remove(b);
    }
}

int CriticalErrorHandler::showError(std::string_view message) {
    // Anything that fails while the dialog is up is failed at once: the
    // dialog cannot stand in for itself.
    if (showing_ || theDesktop == nullptr) return deviceFail;
    showing_ = true;
    const int savedCount = forcePointerShown();
    text_->setText(message);
    placeButtons();
    const int savedPage = gfx::getPage();
    // The failing call may have been made while page 1 was being drawn on; the dialog has to
    // appear on page 0, and the old page is set again afterwards.
    gfx::setPage(0);
    const uint16_t end = theDesktop->execView(dialog_);
    gfx::setPage(savedPage);
    const uint16_t a = buttonCommands[config_.buttonA];
    const uint16_t b = buttonCommands[config_.buttonB];
    removeButtons();
    int answer = deviceFail;
    // cmCancel is tested before the configured actions and gives deviceFail. An end command that
    // matches no configured button also leaves the answer at deviceFail.
    if (end == cmCancel)
        answer = deviceFail;
    else if (end == a)
        answer = config_.actionA;
    else if (config_.mode == 2 && end == b)
        answer = config_.actionB;
    restorePointerCount(savedCount);
    // After a retry the error counts as dealt with, so takeLastError reports 0 unless the new
    // attempt fails too.
    if (answer == deviceRetry) lastError_ = 0;
    showing_ = false;
    return answer;
}

int CriticalErrorHandler::handle(const platform::CriticalError& error) {
    // Stored before the mode is looked at, so takeLastError also works when no dialog is shown.
    lastError_ = error.code;
    const platform::ExtendedError info = dos_ != nullptr ? dos_->extendedError() : platform::ExtendedError{};
    const int errorClass = deviceErrorClass(info.code, info.locus);
    if (config_.mode == 0) return config_.actionA;
    // Drive numbers count from 0, so 0 becomes 'A' and 2 becomes 'C'.
    return showError(deviceErrorMessage(errorClass, info.code, static_cast<char>('A' + error.drive)));
}

}  // namespace toolkit
