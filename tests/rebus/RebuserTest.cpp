// The whole game under its own application object, on a headless screen in
// a scratch directory: the start-up paths, New and Again, the abort
// question, the sound switch and the failure messages, driven by keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "rebus/GameCommands.h"
#include "rebus/GameWindow.h"
#include "rebus/ImageGrid.h"
#include "rebus/ProgramSettings.h"
#include "rebus/RebusChunk.h"
#include "rebus/Rebuser.h"
#include "rebus/SoundEffects.h"
#include "tests/platform/dos/TempTree.h"
#include "tests/rebus/GameFileBytes.h"
#include "tests/toolkit/HeadlessScreen.h"
#include "toolkit/controls/Editor.h"
#include "toolkit/core/Client.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/ProgramViews.h"
#include "toolkit/core/Window.h"

namespace rebus {
namespace {

using namespace toolkit;
using toolkit::test::tickUs;

enum : uint8_t {
    scanEsc = 0x01,
    scanEnter = 0x1C,
    scanN = 0x31,
    scanA = 0x1E,
    scanY = 0x15,
    scanX = 0x2D,
    scanF1 = 0x3B,
    scanS = 0x1F,
    scanC = 0x2E,
    scanO = 0x18,
    scanH = 0x23,
    scanSpace = 0x39,
    scanEnd = 0x4F
};

// Every box the game opened: its title and, for message boxes, the text
// (the first editor of any box but the three that take input).
class WatchedRebuser : public Rebuser {
public:
    static bool takesInput(const std::string& title) {
        return title == "Select Players" || title == "Select a Vuror" || title == "Enter solution text";
    }
    void getEvent(Event& event) override {
        Rebuser::getEvent(event);
        auto* box = dynamic_cast<Window*>(theModalView);
        if (box != last && box != nullptr) {
            std::string seen = box->title;
            for (View* v = box->client->first; v != nullptr; v = v->next)
                if (auto* text = dynamic_cast<Editor*>(v);
                    text != nullptr && seen == box->title && !takesInput(box->title))
                    seen += ": " + text->text();
            boxes.push_back(seen);
        }
        last = box;
        if (onEvent) onEvent(event);
    }
    std::vector<std::string> boxes;
    Window* last = nullptr;
    std::function<void(Event&)> onEvent;
};

struct InScratchDirectory {
    dostest::TempTree tree;
};

class Application : public InScratchDirectory, public toolkit::test::HeadlessScreen {
protected:
    Application() { programSettings() = ProgramSettings{}; }

    void key(uint8_t scan, char text, int tick, uint16_t mods = 0) {
        host().typeKey(scan, static_cast<uint8_t>(text), mods, static_cast<uint64_t>(tick) * tickUs);
    }
    void ctrl(uint8_t scan, char letter, int tick) {
        key(scan, static_cast<char>(letter & 0x1F), tick, host::modLeftCtrl);
    }
    void alt(uint8_t scan, int tick) { key(scan, 0, tick, host::modLeftAlt); }
    void altX(int tick) { alt(scanX, tick); }
    // The program's loop from the start-up command until Alt-X ends it.
    void run() {
        if (app == nullptr) app = new WatchedRebuser;
        app->setState(stVisible, true, false);
        app->drawView();
        Event startUp;
        startUp.kind = evCommand;
        startUp.code = cmStartUp;
        putEvent(startUp);
        app->execute();
    }
    ~Application() override { delete app; }
    bool seen(const std::string& box) const {
        return std::find(app->boxes.begin(), app->boxes.end(), box) != app->boxes.end();
    }

    WatchedRebuser* app = nullptr;
};

TEST_F(Application, WithoutTheTileSetOnlyHelpAboutSoundAndExitWork) {
    tree.file("ONE.RBS", rebustest::rebusFile({"Never here"}));
    key(scanEsc, 0x1B, 3);  // "Unable to open tile file."
    ctrl(scanN, 'n', 8);    // New: disabled, nothing happens
    key(scanF1, 0, 12);     // Help
    key(scanEsc, 0x1B, 20);
    key(0x43, 0, 24);  // F9: About
    key(scanEsc, 0x1B, 32);
    key(scanS, 0, 36, host::modLeftAlt);  // the Sound menu, and its one item
    key(scanEnter, '\r', 40);
    altX(60);
    run();
    EXPECT_FALSE(app->ready);
    EXPECT_EQ(app->boxes,
              (std::vector<std::string>{"Error: Unable to open tile file.", "Tessellarix Help", "About Tessellarix"}));
    EXPECT_FALSE(app->commandEnabled(cmNew));
    EXPECT_FALSE(app->commandEnabled(cmAgain));
    EXPECT_EQ(app->gameWindow, nullptr);
    EXPECT_FALSE(programSettings().sound);
}

TEST_F(Application, OneCollectionGoesStraightToAGameThatAnEarlySolveWinsWithTheWord) {
    tree.file("VUROR.TLS", rebustest::tileFile(53));
    tree.file("ONLY.RBS", rebustest::rebusFile({"Just one"}));
    key(scanEnter, '\r', 3);  // Select Players: Okay for player 1
    ctrl(scanS, 's', 10);     // Solve
    int tick = 12;
    for (char c : std::string("just one")) key(c == ' ' ? 0x39 : scanA, c, tick++);
    key(scanEnter, '\r', tick + 1);
    key(scanEnter, '\r', tick + 5);  // the winner
    key(scanEnter, '\r', tick + 9);  // the secret word
    key(scanEsc, 0x1B, tick + 13);   // the statistics
    altX(tick + 20);                 // the game is over: no question
    run();
    EXPECT_EQ(app->boxes, (std::vector<std::string>{"Select Players", "Enter solution text",
                                                    "A Winner!: Player 1 has solved the rebus!  All hail Player 1!",
                                                    "The Secret Word: GOBLETFIN", "Player Statistics"}));
    ASSERT_NE(app->gameWindow, nullptr);
    EXPECT_EQ(app->gameWindow->title, "ONLY");
    EXPECT_EQ(app->gameWindow->gameState, GameWindow::gameOver);
    EXPECT_TRUE(app->commandEnabled(cmAgain));
    EXPECT_FALSE(app->commandEnabled(cmSolve));
}

TEST_F(Application, SeveralCollectionsGoThroughNewAndTheFileDialog) {
    tree.file("VUROR.TLS", rebustest::tileFile(53));
    tree.file("ONE.RBS", rebustest::rebusFile({"First"}));
    tree.file("TWO.RBS", rebustest::rebusFile({"Second"}));
    key(scanEnter, '\r', 3);  // Select Players
    key(scanEsc, 0x1B, 10);   // Select a Vuror: cancel
    altX(20);
    run();
    EXPECT_EQ(app->boxes, (std::vector<std::string>{"Select Players", "Select a Vuror"}));
    EXPECT_EQ(app->gameWindow, nullptr);
    EXPECT_TRUE(app->commandEnabled(cmNew));
    EXPECT_FALSE(app->commandEnabled(cmAgain));
}

TEST_F(Application, AbortIsAskedOnlyForAGameInPlay) {
    tree.file("VUROR.TLS", rebustest::tileFile(53));
    tree.file("ONLY.RBS", rebustest::rebusFile({"Ask me"}));
    key(scanEnter, '\r', 3);
    // Two tiles flipped by keyboard: the game is in play.
    key(0x39, ' ', 12);
    key(0x39, ' ', 14);
    altX(40);  // asks: Cancel keeps the game
    key(scanEsc, 0x1B, 44);
    altX(50);  // asks again: Yes ends it
    key(scanY, 'y', 54);
    run();
    ASSERT_NE(app->gameWindow, nullptr);
    EXPECT_EQ(app->gameWindow->gameState, GameWindow::gameInPlay);
    const std::string question = "Confirmation: Are you sure you want to abort this puzzle?";
    EXPECT_EQ(app->boxes, (std::vector<std::string>{"Select Players", question, question}));
}

TEST_F(Application, ExitBeforeTheFirstMoveAsksNothing) {
    tree.file("VUROR.TLS", rebustest::tileFile(53));
    tree.file("ONLY.RBS", rebustest::rebusFile({"Not yet"}));
    key(scanEnter, '\r', 3);
    altX(10);
    key(scanY, 'y', 30);  // would answer a question, were one asked
    run();
    EXPECT_EQ(app->boxes, (std::vector<std::string>{"Select Players"}));
    ASSERT_NE(app->gameWindow, nullptr);
    EXPECT_EQ(app->gameWindow->gameState, GameWindow::gameNew);
}

TEST_F(Application, NewAfterAnAgreedAbortThenCancelledLeavesNoGame) {
    tree.file("VUROR.TLS", rebustest::tileFile(53));
    tree.file("ONLY.RBS", rebustest::rebusFile({"Gone soon"}));
    key(scanEnter, '\r', 3);
    key(0x39, ' ', 12);
    key(0x39, ' ', 14);
    ctrl(scanN, 'n', 40);  // New asks first: Yes throws the game away
    key(scanY, 'y', 44);
    key(scanEsc, 0x1B, 50);  // Select Players: cancelled
    altX(60);                // nothing left to lose: no question
    run();
    const std::string question = "Confirmation: Are you sure you want to abort this puzzle?";
    EXPECT_EQ(app->boxes, (std::vector<std::string>{"Select Players", question, "Select Players"}));
    EXPECT_EQ(app->gameWindow, nullptr);
    EXPECT_FALSE(app->commandEnabled(cmAgain));
    EXPECT_FALSE(app->commandEnabled(cmSolve));
    EXPECT_TRUE(app->commandEnabled(cmNew));
    EXPECT_EQ(app->players[0].attemptedMatches, 0);
}

TEST_F(Application, TheFileDialogAsksAgainForAMissingNameOrFileAndOffersHelp) {
    tree.file("VUROR.TLS", rebustest::tileFile(53));
    tree.file("SUB/ONE.RBS", rebustest::rebusFile({"One"}));
    tree.file("SUB/TWO.RBS", rebustest::rebusFile({"Two"}));
    key(scanEnter, '\r', 3);   // Select Players
    alt(scanO, 8);             // Open with no file here
    key(scanEnter, '\r', 12);  // "No file name was entered."
    key(scanEnd, 0, 16);       // the directory list's last entry, SUB
    key(scanEnter, '\r', 18);
    alt(scanO, 28);            // ONE, which is gone by now
    key(scanEnter, '\r', 32);  // "Unable to find that file."
    alt(scanH, 36);            // Help, and back
    key(scanEsc, 0x1B, 40);
    key(scanEsc, 0x1B, 44);  // Cancel: no game
    altX(50);
    app = new WatchedRebuser;
    app->onEvent = [&](Event&) {
        if (host().nowUs() > 24 * tickUs) std::filesystem::remove(tree.root() / "SUB" / "ONE.RBS");
    };
    run();
    const std::string dialog = "Select a Vuror";
    EXPECT_EQ(app->boxes,
              (std::vector<std::string>{"Select Players", dialog, "Information: No file name was entered.", dialog,
                                        "Information: Unable to find that file.", dialog, "Tessellarix Help", dialog}));
    EXPECT_EQ(app->gameWindow, nullptr);
    EXPECT_EQ(app->library.baseName, "");
}

TEST_F(Application, ACorruptCollectionOrAWindowThatCannotBeBuiltEndsWithoutAGame) {
    struct Case {
        const char* name;
        std::string collection;
        bool dropThePlayers;  // before Again, so that the window has nobody to show
        const char* message;
    };
    const Case cases[] = {
        {"corrupt", rebustest::rebusFile({"Cut short"}).substr(0, 40), false,
         "Error: Unable to open rebus file \"ONLY.\""},
        {"no players", rebustest::rebusFile({"Nobody", "Home"}), true, "Error: Error creating main window."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tree.file("VUROR.TLS", rebustest::tileFile(53));
        tree.file("ONLY.RBS", c.collection);
        const int start = static_cast<int>(host().nowUs() / tickUs);
        key(scanEnter, '\r', start + 3);
        ctrl(scanA, 'a', start + 10);
        key(scanEsc, 0x1B, start + 14);
        key(scanEsc, 0x1B, start + 18);
        altX(start + 24);
        delete app;
        app = new WatchedRebuser;
        app->onEvent = [&](Event&) {
            if (c.dropThePlayers && app->gameWindow != nullptr)
                for (Player& p : app->players) p.active = false;
        };
        run();
        ASSERT_FALSE(app->boxes.empty());
        EXPECT_EQ(app->boxes.back(), c.message);
        EXPECT_EQ(app->gameWindow, nullptr);
        EXPECT_FALSE(app->commandEnabled(cmAgain));
        EXPECT_FALSE(app->commandEnabled(cmSolve));
    }
}

TEST_F(Application, SoundOffSilencesTheEffectThatIsPlaying) {
    tree.file("VUROR.TLS", rebustest::tileFile(53));
    tree.file("ONLY.RBS", rebustest::rebusFile({"Hush"}));
    key(scanEnter, '\r', 3);
    key(scanSpace, ' ', 12);  // a tile turns over with its sound
    alt(scanS, 13);           // Sound, Sound: off
    key(scanEnter, '\r', 14);
    altX(30);
    run();
    EXPECT_FALSE(programSettings().sound);
    const auto& tones = host().tones();
    ASSERT_FALSE(tones.empty()) << "the flip was heard";
    uint64_t heard = 0;
    for (const auto& t : tones) heard += t.lengthUs;
    const uint64_t whole = (effectTones(Effect::flip).size() / 2) * 1000000 / 73;
    EXPECT_LT(heard, whole * 3 / 4) << "cut short when the sound went off";
    EXPECT_FALSE(tones.back().sounding);
}

TEST_F(Application, AgainPlaysEachRebusOnceWithFreshCountsAndReportsAChangedFile) {
    tree.file("VUROR.TLS", rebustest::tileFile(53));
    tree.file("ONLY.RBS", rebustest::rebusFile({"Alpha", "Beta", "Gamma"}));
    key(scanEnter, '\r', 3);
    // A miss in the first game, so its counts are not zero when Again comes.
    key(0x39, ' ', 10);
    key(0x39, ' ', 12);
    key(scanY, 'y', 33);  // Again asks: the game is in play
    std::vector<std::string> solutions;
    bool rewritten = false;
    ctrl(scanA, 'a', 30);
    ctrl(scanA, 'a', 40);
    ctrl(scanA, 'a', 50);    // the file has lost a rebus by now
    key(scanEsc, 0x1B, 56);  // "Unable to open rebus file ..."
    altX(64);
    // A new game window means a new rebus: note its solution.
    auto watch = [&](Event&) {
        if (app->gameWindow != nullptr &&
            (solutions.empty() || solutions.back() != std::string(app->library.solutionText)))
            solutions.push_back(app->library.solutionText);
        if (!rewritten && host().nowUs() > 45 * tickUs) {
            tree.file("ONLY.RBS", rebustest::rebusFile({"Alpha", "Beta"}));
            rewritten = true;
        }
    };
    app = new WatchedRebuser;
    app->onEvent = watch;
    run();
    EXPECT_EQ(solutions.size(), 3u);
    std::set<std::string> distinct(solutions.begin(), solutions.end());
    EXPECT_EQ(distinct.size(), 3u) << "three games, three different rebuses";
    EXPECT_EQ(app->players[0].attemptedMatches, 0) << "the counts were reset";
    EXPECT_EQ(app->gameWindow, nullptr);
    ASSERT_FALSE(app->boxes.empty());
    EXPECT_EQ(app->boxes.back(), "Error: Unable to open rebus file \"ONLY.\"");
    EXPECT_TRUE(seen("Confirmation: Are you sure you want to abort this puzzle?"));
}

}  // namespace
}  // namespace rebus
