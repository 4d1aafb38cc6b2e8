/*
 * Checks that the status line shows the hint for the focused view and redraws only when the hint
 * context changes. The path is select, then idle: idle hands the focused view's help context to
 * the bar, so a test calls it before looking. The result is read as the list of contexts drawn and
 * as text pixels on the screen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/toolkit/HeadlessScreen.h"
#include "toolkit/controls/StatusLine.h"
#include "toolkit/core/Application.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/ProgramViews.h"
#include "toolkit/core/Window.h"

namespace toolkit {
namespace {

constexpr StatusColours barColours = {15, 11, 14, 6};

class CountingStatusLine : public StatusLine {
public:
    using StatusLine::StatusLine;
    // Notes the context at each draw, so the list shows the number of redraws as well as their
    // order.
    void draw() override {
        shownContexts.push_back(helpCtx);
        StatusLine::draw();
    }
    std::vector<uint16_t> shownContexts;
};

class HintApp : public Application {
public:
    HintApp() {
        bar = new CountingStatusLine(Rect(0, 450, 640, 30), 10, barColours);
        insertStatusLine(bar);
        theStatusLine = bar;
        insertDesktop(new Desktop(Rect(0, 30, 640, 420), 10));
    }
    // The hint for context 0, which is what a view without a help context leads to.
    std::string_view defaultHint() override { return "Savanna Collection"; }
    CountingStatusLine* bar = nullptr;
};

class TkStatusLine : public test::HeadlessScreen {
protected:
    TkStatusLine() {
        window->winFlags = wfMove;
        a->options = opSelectable;
        a->helpCtx = 1;
        // No help context is set for this one, so it falls back to the default hint. Context 7
        // below has no text at all, which leaves the bar empty.
        b->options = opSelectable;
        quiet->options = opSelectable;
        quiet->helpCtx = 7;
        window->insert(a);
        window->insert(b);
        window->insert(quiet);
        app.desktop()->insert(window);
    }
    // Counts pixels in the hint colour, staying 2 pixels inside the edges of the bar. Zero means
    // that no hint is drawn.
    int textPixels() {
        int n = 0;
        for (int y = 452; y < 478; ++y)
            for (int x = 2; x < 638; ++x) n += pixel(x, y) == barColours[2];
        return n;
    }

    HintApp app;
    Window* window = new Window(Rect(50, 50, 300, 200), 3, "Hints", {15, 8, 14, 1, 7});
    View* a = new View(Rect(10, 10, 40, 20), 4);
    View* b = new View(Rect(10, 40, 40, 20), 5);
    View* quiet = new View(Rect(10, 70, 40, 20), 6);
};

TEST_F(TkStatusLine, HintFollowsTheFocusedView) {
    struct Step {
        View* focus;
        uint16_t context;
        bool text;
    };
    // Going back to the first view proves that a hint returns after the empty one.
    const Step steps[] = {{a, 1, true}, {b, 0, true}, {quiet, 7, false}, {a, 1, true}};
    for (const Step& s : steps) {
        s.focus->select();
        app.idle();
        EXPECT_EQ(app.bar->helpCtx, s.context);
        EXPECT_EQ(textPixels() > 0, s.text);
    }
    EXPECT_EQ(app.hintText(1), "Accept and continue");
    EXPECT_EQ(app.hintText(0), "Savanna Collection");
}

TEST_F(TkStatusLine, DrawsOnlyOnAChange) {
    app.bar->shownContexts.clear();
    app.bar->setContext(2);
    app.bar->setContext(2);
    app.bar->setContext(5);
    EXPECT_EQ(app.bar->shownContexts, (std::vector<uint16_t>{2, 5}));
}

TEST_F(TkStatusLine, KeyboardMoveShowsThePlacingHint) {
    a->select();
    app.idle();
    app.bar->shownContexts.clear();
    // Both keys are queued before the command, since the move runs until Enter ends it. The right
    // arrow shifts the window by one pixel, from 50 to 51. Context 4 is drawn during the move, and
    // the focused view's 1 comes back afterwards.
    typeAt(2, 0x4D, 0, 0, true);
    typeAt(4, 0x1C, '\r');
    message(window, evCommand, cmMove, nullptr);
    app.idle();
    EXPECT_EQ(app.bar->shownContexts, (std::vector<uint16_t>{4, 1}));
    EXPECT_EQ(window->origin, Point(51, 50));
}

}  // namespace
}  // namespace toolkit
