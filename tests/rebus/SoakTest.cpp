// The whole game driven by a seeded random script (tests/support/SoakScript.h)
// of keys, chords, held keys, clicks, drags and pauses through its menus,
// boxes, file dialog, board and solve dialog, under the sanitizers: it
// never crashes, never stops drawing, never spins the virtual clock, and
// ends on SIGTERM at the end within a second, whatever box is open then.
// Whenever the script has ended the game on its own (Alt-X, Yes), it is
// started again.
//   SOAK_EVENTS=200000 ctest -R RebusSoak    for the long run
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/clock/Timer.h"
#include "rebus/GameWindow.h"
#include "tests/rebus/WholeGame.h"
#include "tests/support/SoakScript.h"
#include "toolkit/core/Application.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/ProgramViews.h"
#include "toolkit/core/Window.h"

namespace rebus::test {
namespace {

class RebusSoak : public WholeGame {};

// Where the script took the game, looked at once a tick: the boxes by title,
// and the board.
struct Visited {
    std::map<std::string, int> boxes;
    int boardTicks = 0;
    void look() {
        if (auto* box = dynamic_cast<toolkit::Window*>(toolkit::theModalView); box != nullptr) ++boxes[box->title];
        if (toolkit::theApplication == nullptr || toolkit::theApplication->desktop() == nullptr) return;
        for (toolkit::View* v = toolkit::theApplication->desktop()->first; v != nullptr; v = v->next)
            if (dynamic_cast<GameWindow*>(v) != nullptr) ++boardTicks;
    }
    std::string text() const {
        std::string out = "board " + std::to_string(boardTicks) + " ticks";
        for (const auto& [title, ticks] : boxes)
            out += "; " + (title.empty() ? "(untitled)" : title) + " " + std::to_string(ticks);
        return out;
    }
};

TEST_F(RebusSoak, randomInputThroughTheWholeGame) {
    // Enter weighs double: most boxes want it to go on to the board.
    const std::vector<soak::Key> keys{
        {0x1C, 13, false},  {0x1C, 13, false},  {0x01, 0x1B, false}, {0x0F, 9, false},   {0x39, ' ', false},
        {0x4B, 0, true},    {0x4D, 0, true},    {0x48, 0, true},     {0x50, 0, true},    {0x47, 0, true},
        {0x4F, 0, true},    {0x3B, 0, false},   {0x43, 0, false},    {0x44, 0, false},   {0x0E, 8, false},
        {0x1F, 's', false}, {0x14, 't', false}, {0x31, 'n', false},  {0x1E, 'a', false}, {0x13, 'r', false},
        {0x23, 'h', false}, {0x15, 'y', false}, {0x2D, 'x', false},  {0x02, '1', false}, {0x03, '2', false},
        {0x12, 'e', false},
    };
    const int events = soak::eventCount(3000);
    const uint64_t end = soak::inject(host(), keys, {640, 480}, events, soak::seed(15), 300 * ms);
    host().raiseAt(SIGTERM, end);
    Visited visited;
    const int look = platform::hookTimer(65536, [&] { visited.look(); });
    int runs = 0;
    while (host().nowUs() < end && runs < events) {
        ++runs;
        ASSERT_EQ(run(), 0) << "run " << runs << " at " << host().nowUs();
        machine_.machine().clearQuitRequest();
    }
    platform::unhookTimer(look);
    soak::expectCleanEnd(host(), end, events, runs);
    EXPECT_FALSE(host().inputPending());
    std::printf("soak: visited %s\n", visited.text().c_str());
}

}  // namespace
}  // namespace rebus::test
