#pragma once
// The toolkit gallery: one of each control in windows and a dialog on a
// desktop, to be tried by mouse and keyboard as a person would.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/core/Application.h"

namespace toolkit {
class TextView;
class Editor;
}  // namespace toolkit

namespace gallery {

enum : uint16_t {
    cmShowMessage = 1100,
    cmAskQuestion = 1101,
    cmOpenReading = 1102,
    cmCopyName = 1103,
};

class GalleryApp : public toolkit::Application {
public:
    GalleryApp();
    ~GalleryApp() override;

    void handleEvent(toolkit::Event& event) override;
    std::string_view hintText(uint16_t context) override;
    std::string_view defaultHint() override;

    // The window with the text scroller; opened again by cmOpenReading.
    void openReading();

    // What the controls dialog shows as the last answer.
    toolkit::TextView* answer = nullptr;
    toolkit::Editor* nameField = nullptr;

private:
    void buildControls();
    void handleCommand(toolkit::Event& event);
    void paintDesktop(uint16_t colour);
    bool beepOnCommands_ = false;
    std::vector<std::string> readingLines_;
};

// The sixteen colours the gallery draws with.
void loadGalleryPalette();

// The whole program: sets the mode and palette, runs the gallery until
// Alt-X and returns the exit code. The machine must exist.
int runGallery();

}  // namespace gallery
