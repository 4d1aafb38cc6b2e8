#pragma once
// The answer to a device error (a drive not ready, a write-protected disk,
// a printer out of paper): a small modal dialog that names the error and
// offers one or two buttons, each standing for an answer to DOS. It is
// built once, before anything can fail, and kept ready, because it is shown
// from inside the failing call; one exists for the whole program.

#include <array>
#include <cstdint>
#include <string_view>

namespace platform {
class DosFileSystem;
struct CriticalError;
}  // namespace platform

namespace toolkit {

class BevelTextView;
class Button;
class Dialog;

// The answers DOS takes.
enum : uint16_t {
    deviceIgnore = 0,
    deviceRetry = 1,
    deviceAbort = 2,
    deviceFail = 3,
};

// The buttons the dialog can show.
enum : uint16_t {
    errorButtonOk = 0,
    errorButtonCancel = 1,
    errorButtonRetry = 2,
};

// [0] light, [1] dark, [2] frame title text, [3] message paper, [4] unused
// by the dialog, [5] text, [6] hot letters: the status line's scheme.
using ErrorDialogColours = std::array<uint16_t, 7>;

struct ErrorDialogConfiguration {
    uint16_t mode = 2;  // 0 no dialog, 1 one button, 2 two buttons
    uint16_t buttonA = errorButtonRetry;
    uint16_t actionA = deviceRetry;
    uint16_t buttonB = errorButtonCancel;
    uint16_t actionB = deviceFail;
};

class CriticalErrorHandler {
public:
    // Builds the dialog and registers with the current machine's DOS view;
    // without a machine nothing is registered.
    CriticalErrorHandler();
    ~CriticalErrorHandler();
    CriticalErrorHandler(const CriticalErrorHandler&) = delete;
    CriticalErrorHandler& operator=(const CriticalErrorHandler&) = delete;

    void setColours(uint16_t background, const ErrorDialogColours& colours);
    // Each returns 0, or 1 with nothing changed when a button index is
    // outside 0..2 or an action outside 0..3.
    int setTwoButtons(uint16_t buttonA, uint16_t actionA, uint16_t buttonB, uint16_t actionB);
    int setOneButton(uint16_t buttonA, uint16_t actionA);
    int setNoDialog(uint16_t action);
    void setDefault();
    ErrorDialogConfiguration getConfiguration() const { return config_; }
    void restoreConfiguration(const ErrorDialogConfiguration& config) { config_ = config; }
    // The critical-error code of the last error, 0 when none since the last
    // question or after a retry; asking clears it.
    uint16_t takeLastError();
    // Shows the dialog with `text` and returns the answer for DOS.
    int showError(std::string_view text);
    // What the platform calls inside the failing call.
    int handle(const platform::CriticalError& error);

    Dialog* dialog() const { return dialog_; }
    BevelTextView* textView() const { return text_; }
    const ErrorDialogColours& colours() const { return colours_; }
    bool showing() const { return showing_; }

private:
    void placeButtons();
    void removeButtons();

    ErrorDialogColours colours_{12, 8, 0, 15, 0, 1, 15};
    ErrorDialogConfiguration config_;
    uint16_t lastError_ = 0;
    Dialog* dialog_ = nullptr;
    std::array<Button*, 3> buttons_{};
    BevelTextView* text_ = nullptr;
    platform::DosFileSystem* dos_ = nullptr;  // the DOS view it is registered with
    bool showing_ = false;
};

// The program's handler while one exists, else null.
CriticalErrorHandler* criticalErrorHandler();

}  // namespace toolkit
