#include "rebus/ProgramEntry.h"

#include <memory>

#include "platform/Display.h"
#include "platform/Machine.h"
#include "platform/Process.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/video/Video.h"
#include "rebus/CommandLine.h"
#include "rebus/ExitPrinter.h"
#include "rebus/ProgramSettings.h"
#include "rebus/StandInApplication.h"
#include "rebus/StartupChecks.h"
#include "rebus/StartupPalette.h"
#include "toolkit/core/Application.h"
#include "toolkit/core/Input.h"
#include "toolkit/core/Pointer.h"
#include "toolkit/core/Screen.h"

namespace rebus {

namespace {

// The game's own application object takes the stand-in's place here.
std::unique_ptr<toolkit::Application> makeApplication() { return std::make_unique<StandInApplication>(); }

int entry(const std::vector<std::string>& args, toolkit::Screen& screen) {
    ProgramSettings& settings = programSettings();
    // Both checks come before the switches, so a refusal wins over "/VER".
    if (!dosVersionAccepted(platform::machine().dos().version())) {
        settings.exitMessageType = exitDosTooOld;
        return exitCodeFor(exitDosTooOld);
    }
    if (!settings.forceVga && !vgaAvailable()) {
        settings.exitMessageType = exitNoVga;
        return exitCodeFor(exitNoVga);
    }
    if (readSwitches(args, settings)) return exitCodeFor(settings.exitMessageType);
    if (!platform::requireDisplay("rebus")) return 1;

    toolkit::setNoMouse(settings.noMouse);
    screen.setMode(platform::modeVga16, 0);
    loadStartupPalette();

    std::unique_ptr<toolkit::Application> app = makeApplication();
    if (!settings.noMouse) toolkit::showPointer();
    app->setState(toolkit::stVisible, true, false);

    // Command 0 is disabled while the opening box is up, which every view
    // hears of through the broadcasts.
    app->disableCommand(0);
    app->drawView();
    // The about box runs here, modally on the desktop, and is destroyed when it ends.
    app->enableCommand(0);
    if (toolkit::View* bar = app->menuBarView()) bar->drawView();
    // The game's start-up command (1022, which loads the default tile set)
    // is queued here with putEvent once the game's application handles it.

    app->execute();
    app.reset();
    return exitCodeFor(exitNormal);
}

}  // namespace

int runRebus(const std::vector<std::string>& args, std::string& exitMessage) {
    programSettings() = ProgramSettings{};
    toolkit::setNoMouse(false);
    toolkit::resetPointerState();
    int code = 0;
    {
        toolkit::Screen screen;
        code = platform::runProgram([&] { return entry(args, screen); });
        while (toolkit::pointerShowCount() > 0) toolkit::hidePointer();
    }
    exitMessage = exitText(programSettings().exitMessageType);
    return code;
}

}  // namespace rebus
