#include "rebus/ProgramEntry.h"

#include <memory>

#include "platform/Display.h"
#include "platform/Machine.h"
#include "platform/Process.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/video/Video.h"
#include "rebus/CommandLine.h"
#include "rebus/ExitPrinter.h"
#include "rebus/GameCommands.h"
#include "rebus/GameDialogs.h"
#include "rebus/ProgramSettings.h"
#include "rebus/Rebuser.h"
#include "rebus/StartupChecks.h"
#include "rebus/StartupPalette.h"
#include "toolkit/controls/CriticalErrorHandler.h"
#include "toolkit/core/Application.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/Input.h"
#include "toolkit/core/Pointer.h"
#include "toolkit/core/Screen.h"

namespace rebus {

namespace {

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

    // Before anything can fail: the device-error dialog for the whole run.
    toolkit::CriticalErrorHandler errorHandler;
    auto app = std::make_unique<Rebuser>();
    if (!settings.noMouse) toolkit::showPointer();
    app->setState(toolkit::stVisible, true, false);

    // Command 0 is disabled while the opening box is up, which every view
    // hears of through the broadcasts.
    app->disableCommand(0);
    app->drawView();
    showAboutBox();
    app->enableCommand(0);
    if (toolkit::View* bar = app->menuBarView()) bar->drawView();
    // The game's start-up: the tile set, then a game. A window closed while
    // the opening box was up ends the program before a game is begun; the
    // loop takes the request at once.
    if (!platform::machine().quitRequested()) {
        toolkit::Event startUp;
        startUp.kind = toolkit::evCommand;
        startUp.code = cmStartUp;
        toolkit::putEvent(startUp);
    }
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
