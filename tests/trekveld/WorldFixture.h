/*
 * Lets a test step the game world on a small level and then check what was drawn, scrolled and
 * asked of the shell. The fixture builds an empty 24 by 12 map, resets the global play state, hero
 * and world, and registers its own renderer and shell. A test then shapes the map, places the
 * hero, scripts keys and clocks on the shell, calls steps and reads the recorded lists. Map, hero
 * and camera are globals, so the helpers change shared state directly.
 */
#pragma once
// Small hand-built maps and recording stand-ins for the renderer and the
// shell, so the world can be stepped without pages or dialogs.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "trekveld/Camera.h"
#include "trekveld/GameShell.h"
#include "trekveld/Hero.h"
#include "trekveld/LevelMap.h"
#include "trekveld/PlayLoop.h"
#include "trekveld/WorldRenderer.h"

namespace trek::test {

// Equality over all three fields lets a test compare a whole recorded list with an expected one in
// a single check.
struct DrawnCell {
    int t;
    int pc;
    int pr;
    bool operator==(const DrawnCell&) const = default;
};

// Calls keep their order within cells and within scrolls, but nothing records how the two lists
// interleave.
class RecordingRenderer : public WorldRenderer {
public:
    void drawCell(int t, int pc, int pr) override { cells.push_back({t, pc, pr}); }
    void scrollBackground(ScrollDirection d) override { scrolls.push_back(d); }
    void drawInitialBackground() override { ++initialBackgrounds; }
    void composeAndShow() override { ++composed; }
    void restoreArt() override { ++artRestored; }

    std::vector<DrawnCell> cells;
    std::vector<ScrollDirection> scrolls;
    int initialBackgrounds = 0;
    int composed = 0;
    int artRestored = 0;
};

class ScriptedShell : public GameShell {
public:
    bool isKeyHeld(int scanCode) override { return held.count(scanCode) != 0; }
    uint32_t biosTicks() override { return bios; }
    uint32_t stepClock() override { return clock; }
    // Hands out one queued command per call, oldest first, and cmNone once the queue is empty.
    int readCommand() override {
        if (commands.empty()) return cmNone;
        int c = commands.front();
        commands.erase(commands.begin());
        return c;
    }
    // The count goes up before the hook runs, so onIdle can tell from idles which pass it is in.
    // The clocks stand still unless a test moves them; the hook is the place to do that, or to
    // queue a command, while a loop is waiting.
    void idle() override {
        ++idles;
        if (onIdle) onIdle();
    }
    void beginDialog() override { ++dialogDepth; }
    void endDialog() override { --dialogDepth; }
    void showAbout() override { log.push_back("about"); }
    void showHelp() override { log.push_back("help"); }
    bool askExit() override {
        log.push_back("exit?");
        return answerYes;
    }
    bool askRestart() override {
        log.push_back("restart?");
        return answerYes;
    }
    // The log entry shows whether exactly one dialog was open at the call; at depth 0 or 2 it
    // reads plain "eureka".
    LevelCompleteAnswer levelComplete() override {
        log.push_back(dialogDepth == 1 ? "eureka in dialog" : "eureka");
        return completeAnswer;
    }
    void levelLoadFailed(int result) override { loadFailures.push_back(result); }

    std::set<int> held;
    uint32_t bios = 0;
    uint32_t clock = 0;
    std::vector<int> commands;
    int idles = 0;
    std::function<void()> onIdle;
    int dialogDepth = 0;
    std::vector<std::string> log;
    bool answerYes = false;
    LevelCompleteAnswer completeAnswer = LevelCompleteAnswer::playOn;
    std::vector<int> loadFailures;
};

// An empty map of w x h cells with the camera limits a load would set.
inline void makeMap(int w, int h) {
    levelMap = LevelMap{};
    levelMap.W = static_cast<int16_t>(w);
    levelMap.H = static_cast<int16_t>(h);
    size_t cells = static_cast<size_t>(w * h);
    levelMap.tile.assign(cells, 0);
    levelMap.kind.assign(cells, Empty);
    levelMap.trigger.assign(cells, NoTrigger);
    levelMap.link.assign(cells, 0);
    // Both limits derive from W and H, so they are computed after the size is set.
    levelMap.limitX = computeLimitX(levelMap.W);
    levelMap.limitY = computeLimitY(levelMap.H);
}

inline size_t at(int c, int r) { return static_cast<size_t>(levelMap.index(c, r)); }
inline void setKind(int c, int r, uint8_t k) { levelMap.kind[at(c, r)] = k; }
inline void fillRow(int r, uint8_t k) {
    for (int c = 0; c < levelMap.W; ++c) setKind(c, r, k);
}

// Puts the hero at (x, y) with the camera at the map's corner, so that
// the view invariant holds.
inline void placeHero(int x, int y) {
    hero.X = hero.Sx = static_cast<int16_t>(x);
    hero.Y = hero.Sy = static_cast<int16_t>(y);
    camera = Camera{};
}

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        makeMap(24, 12);
        play = PlayState{};
        hero = Hero{};
        resetWorld();
        setShell(&shell);
        setRenderer(&render);
    }
    // shell and render are destroyed with the fixture, so the registered pointers to them have to
    // be cleared first.
    void TearDown() override {
        setShell(nullptr);
        setRenderer(nullptr);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    // Replaces the whole set: a key held before and not named again counts as released.
    void hold(std::initializer_list<int> keys) { shell.held = keys; }

    ScriptedShell shell;
    RecordingRenderer render;
};

}  // namespace trek::test
