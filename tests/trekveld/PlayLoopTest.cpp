/*
 * Drives the play loop pass by pass against a fake shell and renderer and checks when steps run,
 * what each command does and how the hero's frames advance. The shell supplies the clock, the
 * queued commands, the held keys and the answers, and logs the boxes opened; the renderer's count
 * of composed pictures tells that a step ran. Time moves only when a test moves it. The restart
 * tests add an in-memory level file, and the animation tests call the step directly with the BIOS
 * clock.
 */
#include <gtest/gtest.h>

#include "tests/trekveld/LevelFileFixture.h"
#include "tests/trekveld/WorldFixture.h"
#include "trekveld/Commands.h"
#include "trekveld/LevelFile.h"

namespace trek::test {
namespace {

class PlayLoopTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Row 2 begins at pixel 32, so a hero at Y 31 stands on it and does not fall.
        fillRow(2, Solid);
        // Set before startPlay, so that the first step falls due at 101.
        shell.clock = 100;
        startPlay();
    }
    // Passes at one tick each until the clock shows `tick`; returns the
    // ticks at which a step ran.
    std::vector<uint32_t> runUntil(uint32_t tick) {
        std::vector<uint32_t> at;
        while (shell.clock < tick) {
            ++shell.clock;
            int before = render.composed;
            playPass();
            if (render.composed != before) at.push_back(shell.clock);
        }
        return at;
    }
};

TEST_F(PlayLoopTest, theAboutBoxOpensFirstWithoutReadingACommand) {
    shell.commands = {cmHelp};
    playPass();
    EXPECT_EQ(shell.log, std::vector<std::string>{"about"});
    // The queued help command must outlast the pass that shows the about box; the next pass takes
    // it.
    EXPECT_EQ(shell.commands.size(), 1u);
    playPass();
    EXPECT_EQ(shell.log, (std::vector<std::string>{"about", "help"}));
    EXPECT_EQ(shell.dialogDepth, 0);
}

TEST_F(PlayLoopTest, aStepFallsDueEverySeventhTick) {
    // Otherwise the first pass would go to the about box.
    play.firstPass = false;
    EXPECT_EQ(runUntil(130), (std::vector<uint32_t>{101, 108, 115, 122, 129}));
    // With nothing due and no command the loop gives the time away.
    EXPECT_EQ(shell.idles, 30 - 5);
}

TEST_F(PlayLoopTest, pauseHoldsTheStepsUntilEscapeOrEnter) {
    for (int key : {kbEsc, kbEnter}) {
        play.firstPass = false;
        shell.held.clear();
        shell.idles = 0;
        shell.commands = {cmPause};
        // The pause waits inside playPass, so the key that ends it has to come from the idle call;
        // nothing else runs meanwhile.
        shell.onIdle = [&] {
            if (shell.idles == 3) shell.held = {key};
        };
        int composed = render.composed;
        ++shell.clock;
        ++shell.clock;
        playPass();
        EXPECT_EQ(shell.idles, 3);
        // The step that fell due meanwhile runs right after.
        EXPECT_EQ(render.composed, composed + 1);
        // The step just run put the next one seven ticks off, and the second round moves the clock
        // by only two. Setting the deadline back makes a step due there again.
        play.deadline = shell.clock;
    }
}

TEST_F(PlayLoopTest, exitEndsTheLoopOnlyOnYes) {
    play.firstPass = false;
    shell.commands = {cmExit};
    playPass();
    EXPECT_FALSE(play.exitFlag);
    shell.commands = {cmExit};
    shell.answerYes = true;
    // The whole loop this time: it has to come back by itself once the Yes has set exitFlag.
    runGame();
    EXPECT_TRUE(play.exitFlag);
    EXPECT_EQ(shell.log, (std::vector<std::string>{"exit?", "exit?"}));
    EXPECT_EQ(shell.dialogDepth, 0);
}

class RestartTest : public PlayLoopTest {
protected:
    void SetUp() override {
        PlayLoopTest::SetUp();
        setLevelFileAccess(&file);
        levelMap.regions[2] = SwitchRegion{1, 1, 5, 1, 2, 2};
        // A level in progress: moved, frozen, the map changed.
        hero.X = 200;
        hero.Y = 95;
        hero.Sx = 40;
        hero.facing = FacingLeft;
        hero.state = MishapSkeleton;
        hero.controls = false;
        hero.fallCheck = false;
        camera = Camera{16, 32, 12, 8};
        play.firstPass = false;
    }
    void TearDown() override {
        setLevelFileAccess(nullptr);
        PlayLoopTest::TearDown();
    }
    MemoryLevelFile file{levelBytes(30, 14)};
};

TEST_F(RestartTest, yesReloadsTheLevelAndPutsTheHeroBackAtTheStart) {
    shell.commands = {cmRestart};
    shell.answerYes = true;
    playPass();
    EXPECT_EQ(shell.log, std::vector<std::string>{"restart?"});
    EXPECT_EQ(file.opened, std::vector<std::string>{mapFileName});
    EXPECT_EQ(levelMap.W, 30);
    EXPECT_EQ(levelMap.regions[2], (SwitchRegion{1, 1, 5, 1, 2, 2}));
    EXPECT_EQ(render.artRestored, 1);
    EXPECT_EQ(render.initialBackgrounds, 1);
    EXPECT_EQ(hero.X, 0);
    EXPECT_EQ(hero.Y, 31);
    EXPECT_EQ(hero.Sx, 0);
    EXPECT_EQ(hero.Sy, 31);
    EXPECT_EQ(hero.state, Stand);
    EXPECT_TRUE(hero.controls);
    EXPECT_TRUE(hero.fallCheck);
    // Restart resets his place, state and controls but not the way he faces, so the left from
    // SetUp stays.
    EXPECT_EQ(hero.facing, FacingLeft);
    EXPECT_EQ(camera.Ox + camera.Oy + camera.Fx + camera.Fy, 0);
    // The next pass opens the about box again, as at the start of play.
    EXPECT_TRUE(play.firstPass);
    EXPECT_EQ(play.command, cmNone);
    EXPECT_TRUE(shell.loadFailures.empty());
}

TEST_F(RestartTest, noKeepsTheFrozenHero) {
    shell.commands = {cmRestart};
    playPass();
    EXPECT_TRUE(file.opened.empty());
    EXPECT_EQ(hero.state, MishapSkeleton);
    EXPECT_FALSE(hero.controls);
}

TEST_F(RestartTest, aFailedReloadIsHandedToTheShell) {
    setLevelFileAccess(nullptr);
    EXPECT_FALSE(restartLevel());
    EXPECT_EQ(shell.loadFailures, std::vector<int>{loadFailed});
    // Still where he was: a failed load must not put him back at the start.
    EXPECT_EQ(hero.X, 200);
}

TEST_F(RestartTest, startAgainInTheLevelCompleteDialogRestarts) {
    // SetUp left him frozen as a skeleton; he needs his controls back to walk to the exit.
    hero = Hero{};
    placeHero(0, 31);
    levelMap.trigger[at(2, 1)] = ExitCell;
    shell.completeAnswer = LevelCompleteAnswer::startAgain;
    hold({kbRight});
    // Stops at the reload, because Right is still held and one more step would take him off X 0
    // again.
    for (int i = 0; i < 10 && file.opened.empty(); ++i) step();
    EXPECT_EQ(file.opened.size(), 1u);
    EXPECT_EQ(hero.X, 0);
    EXPECT_FALSE(play.exitFlag);
}

class AnimationTest : public WorldTest {
protected:
    // The clock moves after each step, so entry i is the frame of a step run i * ticksPerStep
    // ticks after the first.
    std::vector<int> frames(int count, uint32_t ticksPerStep) {
        std::vector<int> seen;
        for (int i = 0; i < count; ++i) {
            step();
            shell.bios += ticksPerStep;
            seen.push_back(hero.frame);
        }
        return seen;
    }
};

TEST_F(AnimationTest, standingHoldsFrameZeroForNinetyOneTicksThenFidgets) {
    fillRow(2, Solid);
    // Eleven steps hold frame 0, the twelfth shows frame 1, and from then on each step moves one
    // frame, with 5 going back to 0.
    EXPECT_EQ(frames(18, 10), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 0, 1}));
}

TEST_F(AnimationTest, walkingAdvancesEveryStepAndRestartsTheStandingClock) {
    fillRow(2, Solid);
    // One more standing step would start the fidget. The two zeros at the end show that walking
    // threw this waiting time away.
    frames(11, 10);  // still frame 0
    hold({kbRight});
    EXPECT_EQ(frames(7, 10), (std::vector<int>{1, 2, 3, 4, 5, 0, 1}));
    shell.held.clear();
    EXPECT_EQ(frames(2, 10), (std::vector<int>{0, 0}));
}

TEST_F(AnimationTest, flamesAdvanceEveryFiveTicks) {
    hero.state = MishapFlames;
    hero.controls = false;
    hero.frame = 4;
    // At two ticks a step, 2 and 4 ticks are too few and 6 are enough, so each frame lasts three
    // steps.
    EXPECT_EQ(frames(10, 2), (std::vector<int>{4, 4, 4, 5, 5, 5, 0, 0, 0, 1}));
}

}  // namespace
}  // namespace trek::test
