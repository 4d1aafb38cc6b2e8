/*
 * Runs the program from its switches to its exit. trekveldMain installs the clock and the
 * device-error hook, notes the video mode, reads the switches and checks the display before it
 * hands over to runGameSession. That function sets up graphics, mouse, level and renderer in turn
 * and then plays. Failures and the normal end alike go through fatal, which takes the hooks out
 * again and sets the exit status.
 */
#include "trekveld/Entry.h"

#include <cstdio>

#include "platform/DataFiles.h"
#include "platform/Display.h"
#include "platform/Machine.h"
#include "platform/Process.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/input/Mouse.h"
#include "platform/video/Graphics.h"
#include "platform/video/Video.h"
#include "trekveld/CommandReader.h"
#include "trekveld/DeviceErrorHook.h"
#include "trekveld/Dialogs.h"
#include "trekveld/DosLevelFile.h"
#include "trekveld/GameShell.h"
#include "trekveld/LevelFile.h"
#include "trekveld/PageRenderer.h"
#include "trekveld/PlayLoop.h"
#include "trekveld/ProgramShell.h"
#include "trekveld/StepClock.h"
#include "trekveld/Switches.h"

namespace trek {

namespace gfx = platform::gfx;

namespace {

constexpr const char* title = "                 Trekveld";
constexpr const char* version = "1.00";
constexpr const char* revision = "5";

// Text mode is a fallback until trekveldMain stores the mode found at the start.
int savedMode = platform::modeText;

void print(const std::string& s) {
    std::fputs(s.c_str(), stdout);
    std::fflush(stdout);
}

std::string format(const char* pattern, const char* a, const char* b, const char* c = "") {
    std::string out;
    // The first call just measures. The buffer then gets one byte more for the terminating zero,
    // which the last resize cuts off again. Patterns with two fields leave the third argument
    // unused, which snprintf permits.
    int size = std::snprintf(nullptr, 0, pattern, a, b, c);
    if (size <= 0) return out;
    out.resize(static_cast<size_t>(size) + 1);
    std::snprintf(out.data(), out.size(), pattern, a, b, c);
    out.resize(static_cast<size_t>(size));
    return out;
}

void restoreScreen() {
    if (!platform::Machine::exists()) return;
    gfx::setMode(savedMode);
    platform::Mouse& mouse = platform::machine().mouse();
    mouse.setLimitsX(0, 319);
    mouse.setLimitsY(0, 199);
}

// A player who starts the program from elsewhere than the level's folder (a
// desktop menu, the repository root) still gets the shipped level when the
// current directory has none.
std::string defaultMapName() {
    platform::FindData found;
    if (platform::machine().dos().findFirst(DefaultMapName, 0, found) == platform::DosError::none)
        return DefaultMapName;
    const std::string shipped = platform::findDataFile("trekveld", DefaultMapName);
    // If neither place has the file, the plain name is kept, so that the load fails with a name
    // the player can recognise in the message.
    return shipped.empty() ? DefaultMapName : shipped;
}

bool retryLoad(std::span<const std::string_view> lines, std::string_view message) { return askRetry(lines, message); }

void loadFirstLevel() {
    openLoadingNotice(true);
    int result = loadLevel(mapFileName);
    // The notice is closed before the result is looked at, so it is gone on failure too. Regions
    // are computed after that, once a level is known to be loaded.
    closeLoadingNotice(true);
    if (result == loadFailed) fatal(fatalLevelFile);
    if (result == loadNoMemory) fatal(fatalNoMemory);
    computeRegions();
}

// The world's hooks point into this session's objects; whichever way the
// session ends (fatal unwinds through here), they are taken back.
struct SessionHooks {
    // Stores the addresses of both objects, so they must outlive this one.
    SessionHooks(LevelFileAccess& file, GameShell& gameShell) {
        setLevelFileAccess(&file);
        setRetryQuestion(retryLoad);
        setShell(&gameShell);
    }
    ~SessionHooks() {
        // The renderer is set later, in runGameSession, but is cleared here with the rest. If the
        // level failed to load, it was not set yet and clearing it changes nothing.
        setRenderer(nullptr);
        setShell(nullptr);
        setLevelFileAccess(nullptr);
        setRetryQuestion({});
    }
    SessionHooks(const SessionHooks&) = delete;
    SessionHooks& operator=(const SessionHooks&) = delete;
};

void runGameSession(bool mouseWanted) {
    gfx::setMode(platform::modeVga256);
    platform::Mouse& mouse = platform::machine().mouse();
    // With /NOMOUSE the driver is not even reset. Otherwise a result above 0 counts as a mouse,
    // and the other pointer code goes by this flag.
    mouseInUse = mouseWanted && mouse.reset() > 0;

    PageRenderer pages;
    if (!pages.loadArt()) fatal(fatalNoMemory);
    gfx::setPage(ScreenPage);
    createSlots();

    DosLevelFile levelFile(platform::machine().dos());
    ProgramShell programShell;
    // Declared after the renderer, the file and the shell, so it is destroyed before them and no
    // hook is left pointing at a dead object.
    SessionHooks hooks(levelFile, programShell);
    loadFirstLevel();

    // The renderer is connected before the world is reset and the first view is composed.
    setRenderer(&pages);
    resetWorld();
    pages.showFrame();
    pages.drawInitialBackground();
    pages.composeAndShow();

    openButtonBar();
    startPlay();
    if (mouseInUse) {
        // Row 155 already lies within rows 144 to 199, to which the next call confines the
        // pointer.
        mouse.setPosition(160, 155);
        confinePointer();
        mouse.show();
    }
    runGame();
    if (mouseInUse) {
        mouse.hide();
        freePointer();
    }
}

}  // namespace

// Switches are compared exactly, so /V and /VER do not get mixed up; just the L of /L may be in
// either case. "/LTEST.LVL" gives the name "TEST.LVL". Arguments that match nothing are skipped,
// and of several /L the last one counts.
Switches readSwitches(std::span<const std::string> args) {
    Switches s;
    for (const std::string& a : args) {
        if (a == "/?" || a == "--help") {
            s.action = SwitchAction::usage;
            return s;
        }
        if (a == "/VER" || a == "--version") {
            s.action = SwitchAction::version;
            return s;
        }
        if (a == "/NOSOUND") continue;  // there is no sound to turn off
        if (a == "/NOMOUSE") {
            s.mouseWanted = false;
        } else if (a == "/V") {
            s.forceGraphics = true;
        } else if (a.size() >= 2 && a[0] == '/' && (a[1] == 'L' || a[1] == 'l')) {
            s.mapName = a.substr(2);
            s.mapNameGiven = true;
        }
    }
    return s;
}

std::string usageText() {
    return format("\n%s  -  version %s\n", title, version) +
           "     Written by Quarnel's game workshop for the savanna collection.\n"
           "     Pictures of the savanna and of Wumpo drawn for this edition.\n"
           "     Copyright (c) 1994 Quarnel.  All rights reserved.\n"
           "\n"
           "     /NOMOUSE     Turn mouse detection off.\n"
           "     /VER         Display version and compatibility info.\n"
           "     /?           Display parameter info.\n"
           "     /V           Force VGA graphics.\n"
           "     /Lfilename   Force loading of map other than default.\n";
}

std::string versionText() {
    return format("\n%s version %s  (Rev %s)\n", title, version, revision) +
           "developed for use with 100% IBM compatibles\n"
           "that have 640K memory, DOS version 3.3 or later,\n"
           "and VGA display adapters.\n"
           "Copyright (c) 1994 Quarnel.  All rights reserved.\n";
}

void fatal(int kind) {
    // The clock and the error hook come out first, for every kind of end, before a message is
    // printed or the process ends.
    removeStepClock();
    if (platform::Machine::exists()) removeDeviceErrorHook(platform::machine().dos());
    switch (kind) {
        case fatalNoGraphics:
            // The text mode has to be back before printing, or the message would go to a graphics
            // screen.
            restoreScreen();
            print("VGA graphics mode could not be initialized.\n");
            print("Try the /V option to force VGA graphics.\n");
            break;
        case fatalNoMemory:
            restoreScreen();
            print("Program could not allocate necessary memory.\n");
            print("Try removing any TSRs you may be running.\n");
            print("If you are running from a shell or windows,\n");
            print("exit and run the program from the DOS command line.\n");
            break;
        case fatalLevelFile:
            restoreScreen();
            print("Program could not properly load the map ");
            print(mapFileName + ".\n");
            print("Please make sure this file is in the same directory\n");
            print("that you are running the program from.\n");
            break;
        // The normal end and fatalNoDisplay print nothing and leave the mode alone; trekveldMain
        // resets it itself before its normal end.
        default:
            break;
    }
    // A normal end reports success; only the failures end with 1.
    platform::exitProgram(kind == fatalNormalEnd ? 0 : 1);
}

int trekveldMain(std::span<const std::string> args) {
    // Both are installed before the switches are read, and fatal removes them again, even when the
    // program just prints its usage.
    installStepClock();
    installDeviceErrorHook(platform::machine().dos());
    savedMode = gfx::getMode();

    const Switches switches = readSwitches(args);
    if (switches.action == SwitchAction::usage) {
        // fatal does not return, so the code below is not reached after the usage or the version
        // text.
        print(usageText());
        fatal(fatalNormalEnd);
    }
    if (switches.action == SwitchAction::version) {
        print(versionText());
        fatal(fatalNormalEnd);
    }
    // The search for a default is skipped when /L named a map. The name is kept in mapFileName,
    // which fatal also prints if the load fails.
    mapFileName = switches.mapNameGiven ? switches.mapName : defaultMapName();
    // Forcing the mode cannot conjure a desktop, so this comes before "/V"
    // and names no switch.
    if (!platform::requireDisplay("trekveld")) fatal(fatalNoDisplay);
    // /V skips the mode test altogether and goes straight on to the session.
    if (!switches.forceGraphics && !gfx::testMode(platform::modeVga256)) fatal(fatalNoGraphics);

    runGameSession(switches.mouseWanted);
    // The session has returned by now, so its hooks are already cleared when the old mode comes
    // back.
    gfx::setMode(savedMode);
    fatal(fatalNormalEnd);
}

}  // namespace trek
