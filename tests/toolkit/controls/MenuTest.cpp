#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/video/Graphics.h"
#include "tests/toolkit/app/AppFixture.h"
#include "toolkit/controls/MenuBar.h"
#include "toolkit/controls/MenuBox.h"
#include "toolkit/controls/MenuItem.h"
#include "toolkit/core/ProgramViews.h"

namespace toolkit {
namespace {

constexpr MenuColours menuColours = {15, 11, 15, 6, 7, 5, 14};
constexpr uint16_t barColour = 10;

// The game's menus: the richest set of rules one bar has to follow.
MenuItem* gameMenu() {
    MenuItem* bar = newSubMenu("~F~ile", 0x2100, 1019);
    appendToSubMenu(bar, newItem("~N~ew", 1006, 0x310E, 1020, "Ctrl-N"));
    appendToSubMenu(bar, newItem("~A~gain", 1007, 0x1E01, 1021, "Ctrl-A"));
    appendToSubMenu(bar, newLine());
    appendToSubMenu(bar, newItem("~S~olve", 1009, 0x1F13, 1022, "Ctrl-S"));
    appendToSubMenu(bar, newItem("S~t~ats", 1010, 0x1414, 1023, "Ctrl-T"));
    appendToSubMenu(bar, newLine());
    appendToSubMenu(bar, newItem("E~x~it", cmQuit, kbAltX, 1003, "Alt-X"));
    appendItem(bar, newSubMenu("~S~ound", 0x1F00, 1029));
    appendToSubMenu(bar, new MenuCheckItem("  ~S~ound", 1024, 0, 1030, "", nullptr));
    appendItem(bar, newSubMenu("~C~heat", 0x2E00, 1025));
    appendToSubMenu(bar, newItem("Show ~R~ebus", 1019, 0x1312, 1026, "Ctrl-R"));
    appendToSubMenu(bar, newItem("S~h~ow Solution", 1021, 0x2308, 1027, "Ctrl-H"));
    appendItem(bar, newSubMenu("~H~elp", 0x2300, 1004));
    appendToSubMenu(bar, newItem("~A~bout", 1000, kbF9, 1000, "F9"));
    appendToSubMenu(bar, newLine());
    appendToSubMenu(bar, newItem("~H~elp", 1002, kbF1, 1002, "F1"));
    return bar;
}

// A view that covers the desktop with stripes, so that a box restores
// something worth restoring, and counts the presses that reach it.
class PressCounter : public View {
public:
    PressCounter() : View(Rect(0, 0, 640, 420), 10) {}
    void handleEvent(Event& event) override {
        if (event.kind == evMouse && (event.code & msLeftPressed)) ++presses;
    }
    void draw() override {
        const Point at = owner->makeGlobal(origin);
        for (int y = 0; y <= extent.y; ++y) {
            platform::gfx::setColour(y % 7 == 0 ? 1 : 2 + (y / 7) % 3);
            platform::gfx::line(at.x, at.y + y, at.x + extent.x, at.y + y);
        }
    }
    int presses = 0;
};

class MenuApp : public test::TestApplication {
public:
    explicit MenuApp(MenuItem* items) {
        bar = new MenuBar(Rect(0, 0, 640, 30), items, barColour, menuColours);
        insertMenuBar(bar);
        theMenuBar = bar;
        keyBindings.addFront(kbAltX, cmQuit);
        keyBindings.addFront(kbF10, cmMenu);
        desktop()->insert(counter = new PressCounter);
    }
    void getEvent(Event& event) override {
        Application::getEvent(event);
        if (onFetch) onFetch(event);
    }
    void handleEvent(Event& event) override {
        Application::handleEvent(event);
        if (event.kind == evCommand) {
            commands.push_back(event.code);
            if (onCommand) onCommand(event.code);
        }
    }
    MenuBar* bar = nullptr;
    PressCounter* counter = nullptr;
    std::function<void(Event&)> onFetch;
    std::function<void(uint16_t)> onCommand;
    std::vector<uint16_t> commands;
};

// A title as the user reads it: no tildes, no check mark, no padding.
std::string shown(const MenuItem* item) {
    if (item == nullptr) return "-";
    if (!item->text) return "|";
    std::string out;
    for (char c : *item->text)
        if (c != '~' && static_cast<unsigned char>(c) != MenuCheckItem::checkMark) out += c;
    const size_t first = out.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : out.substr(first);
}

// The open menus from the bar inward, each by its highlighted item:
// "File>New" is the File box open on New; "" no menu running.
std::string describeMenus() {
    std::vector<std::string> parts;
    for (auto* v = dynamic_cast<MenuView*>(theModalView); v != nullptr; v = v->parentMenu)
        parts.insert(parts.begin(), shown(v->current));
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : ">") + p;
    return out;
}

struct Step {
    enum Kind { key, click, tap, drag } kind;
    uint8_t scan;
    uint8_t text;
    uint16_t mods;
    Point at;                        // click, or where a drag ends
    Point from;                      // where a drag starts
    std::string menus;               // open menus afterwards
    std::vector<uint16_t> commands;  // commands the step sent
};

Step key(uint8_t scan, uint8_t text, std::string menus, std::vector<uint16_t> commands = {}, uint16_t mods = 0) {
    return {Step::key, scan, text, mods, {}, {}, std::move(menus), std::move(commands)};
}
Step alt(uint8_t scan, std::string menus) { return key(scan, 0, std::move(menus), {}, host::modLeftAlt); }
Step ctrl(uint8_t scan, std::string menus, std::vector<uint16_t> commands) {
    return key(scan, 0, std::move(menus), std::move(commands), host::modLeftCtrl);
}
Step click(Point at, std::string menus, std::vector<uint16_t> commands = {}) {
    return {Step::click, 0, 0, 0, at, {}, std::move(menus), std::move(commands)};
}
// A click quick enough that the release is queued before the press is read.
Step tap(Point at, std::string menus, std::vector<uint16_t> commands = {}) {
    return {Step::tap, 0, 0, 0, at, {}, std::move(menus), std::move(commands)};
}
Step drag(Point from, Point to, std::string menus, std::vector<uint16_t> commands = {}) {
    return {Step::drag, 0, 0, 0, to, from, std::move(menus), std::move(commands)};
}

constexpr uint8_t sF10 = 0x44, sDown = 0x50, sUp = 0x48, sLeft = 0x4B, sRight = 0x4D, sEnter = 0x1C, sEsc = 0x01,
                  sHome = 0x47, sEnd = 0x4F, sF = 0x21, sC = 0x2E, sH = 0x23, sX = 0x2D, sN = 0x31, sS = 0x1F,
                  sA = 0x1E, sR = 0x13, sQ = 0x10;

// Bar titles: File 16..47, Sound 96..135, Cheat 168..207, Help 240..271.
constexpr Point onFile{24, 15}, onSound{100, 15}, onCheat{176, 15};

class TkMenu : public test::AppScreen {
protected:
    // Plays the steps one every few ticks, ending with Alt-X, and checks
    // the menus and the commands each step left behind.
    // `screens`, when given, receives page 0 as each step left it.
    void play(MenuApp& app, const std::vector<Step>& steps, std::vector<std::vector<uint8_t>>* screens = nullptr) {
        constexpr int spacing = 6;
        std::vector<std::string> menusAt(steps.size());
        std::vector<std::vector<uint16_t>> commandsAt(steps.size());
        // Step i's input comes at tick spacing * i + 2; what follows it
        // until the next input is its outcome.
        auto stepOf = [&] { return static_cast<size_t>(host().nowUs() / test::tickUs) / spacing; };
        if (screens != nullptr) screens->assign(steps.size(), {});
        app.onFetch = [&](Event& e) {
            if (stepOf() >= steps.size() || e.kind != evNothing) return;
            menusAt[stepOf()] = describeMenus();
            if (screens != nullptr) {
                const uint8_t* page = machine().video().page(0);
                (*screens)[stepOf()].assign(page, page + 640 * 480);
            }
        };
        app.onCommand = [&](uint16_t command) {
            if (stepOf() < steps.size()) commandsAt[stepOf()].push_back(command);
        };
        for (size_t i = 0; i < steps.size(); ++i) {
            const Step& s = steps[i];
            const uint64_t t = static_cast<uint64_t>(spacing * i + 2) * test::tickUs;
            switch (s.kind) {
                case Step::key:
                    host().typeKey(s.scan, s.text, s.mods, t);
                    break;
                case Step::click:
                    host().mouseMove(s.at.x, s.at.y, t);
                    host().mouseDown(0, s.at.x, s.at.y, t + 1);
                    host().mouseUp(0, s.at.x, s.at.y, t + test::tickUs / 2);
                    break;
                case Step::tap:
                    host().mouseMove(s.at.x, s.at.y, t);
                    host().mouseDown(0, s.at.x, s.at.y, t + 1);
                    host().mouseUp(0, s.at.x, s.at.y, t + 1);
                    break;
                case Step::drag:
                    host().mouseMove(s.from.x, s.from.y, t);
                    host().mouseDown(0, s.from.x, s.from.y, t + 1);
                    host().mouseMove(s.at.x, s.at.y, t + test::tickUs);
                    host().mouseUp(0, s.at.x, s.at.y, t + test::tickUs * 2);
                    break;
            }
        }
        host().typeKey(sX, 0, host::modLeftAlt, static_cast<uint64_t>(spacing * steps.size() + 2) * test::tickUs);
        app.setState(stVisible, true, false);
        app.drawView();
        app.execute();
        // A step that ended the program leaves no fetch behind to look from.
        if (stepOf() < steps.size()) menusAt[stepOf()] = describeMenus();
        for (size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(menusAt[i], steps[i].menus) << "step " << i;
            EXPECT_EQ(commandsAt[i], steps[i].commands) << "step " << i;
        }
    }
};

TEST_F(TkMenu, KeysOpenMoveAndChoose) {
    MenuApp app(gameMenu());
    play(app, {
                  key(sF10, 0, "File"),  // highlighted, not opened
                  key(sDown, 0, "File>New"),
                  key(sDown, 0, "File>Again"),
                  key(sDown, 0, "File>Solve"),  // over the separator
                  key(sUp, 0, "File>Again"),
                  key(sUp, 0, "File>New"),
                  key(sUp, 0, "File>Exit"),  // wraps to the last
                  key(sHome, 0, "File>New"),
                  key(sEnd, 0, "File>Exit"),
                  key(sRight, 0, "Sound>Sound"),  // the neighbour opens at once
                  key(sLeft, 0, "File>Exit"),     // remembered
                  alt(sF, "File>Exit"),           // already open: nothing
                  alt(sC, "Cheat>Show Rebus"),
                  key(sEsc, 0x1B, ""),  // box and bar
                  key(sF10, 0, "Cheat"),
                  key(sRight, 0, "Help"),  // only moves
                  key(sEnter, 0x0D, "Help>About"),
                  key(sDown, 0, "Help>Help"),
                  key(sEnter, 0x0D, "", {1002}),
                  ctrl(sN, "", {1006}),  // hot key while idle
                  alt(sS, "Sound>Sound"),
                  key(sS, 's', "", {1024}),  // hot letter in the box
                  ctrl(sS, "", {1009}),
                  alt(sF, "File>Exit"),
                  ctrl(sR, "", {1019}),  // a hot key from inside a box
              });
    // The highlighted item's hint reached the status line.
    EXPECT_NE(std::find(app.hints->contexts.begin(), app.hints->contexts.end(), 1020), app.hints->contexts.end());
}

TEST_F(TkMenu, TheLetterXInTheFileBoxEndsTheProgram) {
    MenuApp app(gameMenu());
    play(app, {alt(sF, "File>New"), key(sX, 'x', "")});
    // Exit is command 1, the quit: the run ended there, before Alt-X.
    EXPECT_TRUE(app.commands.empty());
}

TEST_F(TkMenu, DisabledCommandsAreSkippedAndCannotBeChosen) {
    MenuApp app(gameMenu());
    app.disableCommand(1007);
    app.disableCommand(1010);
    app.disableCommand(1024);
    play(app, {
                  alt(sF, "File>New"),
                  key(sDown, 0, "File>Solve"),
                  key(sDown, 0, "File>Exit"),
                  key(sA, 'a', "File>Exit"),  // Again's letter: disabled
                  key(sEsc, 0x1B, ""),
                  ctrl(sA, "", {}),  // Again's hot key
                  alt(sS, "Sound>Sound"),
                  key(sEnter, 0x0D, "Sound>Sound"),  // cannot be chosen
                  key(sEsc, 0x1B, ""),
              });
}

TEST_F(TkMenu, CommandZeroGreysEveryTitle) {
    MenuApp app(gameMenu());
    app.disableCommand(0);
    play(app, {alt(sF, ""), alt(sC, ""), ctrl(sN, "", {1006})});
    // Titles are drawn in the disabled colour only.
    int grey = 0;
    int white = 0;
    for (int x = 8; x < 300; ++x)
        for (int y = 8; y < 24; ++y) {
            grey += pixel(x, y) == menuColours[4];
            white += pixel(x, y) == menuColours[2];
        }
    EXPECT_GT(grey, 100);
    EXPECT_EQ(white, 0);
}

TEST_F(TkMenu, TheMouseOpensChoosesAndClosesWithoutPassingTheClickOn) {
    MenuApp app(gameMenu());
    play(app, {
                  click(onFile, "File>New"),
                  click({40, 30 + 19 + 16 - 8}, "", {1007}),  // Again
                  click(onCheat, "Cheat>Show Rebus"),
                  click({400, 300}, ""),  // outside: all close
                  click(onFile, "File>Again"),
                  tap({400, 300}, ""),                       // so, however quick
                  drag(onFile, {250, 30 + 19 - 8}, "", {}),  // released off every item
                  drag(onFile, onSound, "Sound>Sound"),      // the box follows the drag
                  click({120, 30 + 19 - 8}, "", {1024}),
              });
    // Only the outside click reached the bar; none reached the desktop.
    EXPECT_EQ(app.counter->presses, 0);
}

TEST_F(TkMenu, ClosingTheWindowClosesTheMenusAndEndsTheProgram) {
    MenuApp app(gameMenu());
    host().typeKey(sF10, 0, 0, 2 * test::tickUs);
    host().typeKey(sDown, 0, 0, 4 * test::tickUs);
    host().requestQuit(8 * test::tickUs);
    host().typeKey(sX, 0, host::modLeftAlt, 60 * test::tickUs);  // only if the request was held up
    std::string openWhenClosed;
    app.onFetch = [&](Event&) {
        if (host().nowUs() < 8 * test::tickUs) openWhenClosed = describeMenus();
    };
    app.setState(stVisible, true, false);
    app.drawView();
    EXPECT_EQ(app.execute(), cmQuitEnd);
    EXPECT_EQ(openWhenClosed, "File>New");
    EXPECT_LT(host().nowUs(), 60 * test::tickUs);
    EXPECT_EQ(theModalView, nullptr);
}

TEST_F(TkMenu, TheCheckItemFlipsItsMark) {
    MenuApp app(gameMenu());
    MenuItem* check = app.bar->menu->items->next->subMenu->items;
    play(app, {alt(sS, "Sound>Sound"), key(sEnter, 0x0D, "", {1024})});
    EXPECT_EQ(static_cast<unsigned char>(check->text->front()), MenuCheckItem::checkMark);
    check->itemChosen(check);
    EXPECT_EQ(check->text->front(), ' ');
    // Told of another item's choice, it stays as it is.
    check->itemChosen(app.bar->menu->items);
    EXPECT_EQ(check->text->front(), ' ');
}

// A cascade, a box taller than a third of the screen, and a box that would
// leave the screen on the right.
MenuItem* shapesMenu() {
    MenuItem* bar = newSubMenu("~A~rt", 0, 0);
    appendToSubMenu(bar, newItem("~O~ne", 1100, 0x180F, 0, "Ctrl-O"));
    appendToSubMenu(bar, newSubMenu("~D~eeper", 0, 0));
    appendToSubMenu(bar->subMenu->items, newItem("~X~ 1", 1110, 0, 0, std::nullopt));
    appendToSubMenu(bar->subMenu->items, newItem("~Y~ 2", 1111, 0, 0, std::nullopt));
    appendToSubMenu(bar, newItem("~T~wice", 1101, 0x180F, 0, "Ctrl-O"));
    appendItem(bar, newSubMenu("~T~all", 0, 0));
    for (int i = 0; i < 12; ++i)
        appendToSubMenu(bar, newItem("Item " + std::to_string(i), 1200 + i, 0, 0, std::nullopt));
    appendItem(bar, newSubMenu("~L~ong title that fills the bar", 0, 0));
    appendToSubMenu(bar, newItem("~Z~", 1300, 0, 0, std::nullopt));
    appendItem(bar, newSubMenu("~R~ight", 0, 0));
    appendToSubMenu(bar, newItem("~W~ide item that cannot stay where its title is", 1301, 0, 0, std::nullopt));
    return bar;
}

TEST_F(TkMenu, BoxesPutBackWhatTheyCoveredPixelForPixel) {
    MenuApp app(shapesMenu());
    std::vector<std::vector<uint8_t>> screens;
    constexpr uint8_t sT = 0x14;
    play(app,
         {
             key(sEsc, 0x1B, ""), alt(sA, "Art>One"), key(sDown, 0, "Art>Deeper"), key(sEnter, 0x0D, "Art>Deeper>X 1"),
             key(sEsc, 0x1B, "Art>Deeper"),  // only the inner box closes
             key(sEsc, 0x1B, ""), alt(sT, "Tall>Item 0"), key(sEnd, 0, "Tall>Item 11"), key(sEsc, 0x1B, ""),
             alt(sR, "Right>Wide item that cannot stay where its title is"), key(sEsc, 0x1B, ""),
             ctrl(0x18, "", {1100}),  // the first of two with this key
         },
         &screens);
    auto differs = [&](size_t step) {
        int n = 0;
        for (size_t i = 0; i < screens[0].size(); ++i) n += screens[step][i] != screens[0][i];
        return n;
    };
    for (size_t closed : {5u, 8u, 10u}) EXPECT_EQ(differs(closed), 0) << "after step " << closed;
    for (size_t open : {1u, 3u, 6u, 9u}) EXPECT_GT(differs(open), 1000) << "at step " << open;
    auto at = [&](size_t step, int x, int y) { return screens[step][static_cast<size_t>(y * 640 + x)]; };
    // The cascade starts one pixel right of the first box (8..127), level with its item.
    EXPECT_EQ(at(3, 127, 60), menuColours[1]);
    EXPECT_EQ(at(3, 128, 49), menuColours[0]);
    EXPECT_EQ(at(3, 128, 48), at(0, 128, 48));
    // The tall box reaches 200 pixels down; the wide one ends at the screen's edge.
    EXPECT_EQ(at(7, 64, 229), menuColours[1]);
    EXPECT_EQ(at(9, 639, 40), menuColours[1]);
    EXPECT_EQ(at(9, 639 - MenuBox::sizeFor(app.bar->menu->items->next->next->next->subMenu).x + 1, 40), menuColours[0]);
}

}  // namespace
}  // namespace toolkit
