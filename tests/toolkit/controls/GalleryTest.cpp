// The gallery on the headless host: how it looks at start, and a long
// random run of keys and mouse actions over its windows, dialog and boxes.
// Whatever arrives, nothing may crash, leak or corrupt a text (the test
// build runs with sanitizers).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "examples/gallery/Gallery.h"
#include "tests/toolkit/HeadlessScreen.h"
#include "tests/toolkit/PrinterNowhere.h"
#include "toolkit/controls/CriticalErrorHandler.h"
#include "toolkit/controls/Editor.h"
#include "toolkit/controls/TextView.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/Input.h"
#include "toolkit/core/Pointer.h"
#include "toolkit/core/ProgramViews.h"

namespace toolkit {
namespace {

using test::tickUs;

// Once the injected input is used up, winds the run down: Esc for any box
// or keyboard move still open, then the quit command.
class TimedGallery : public gallery::GalleryApp {
public:
    void getEvent(Event& event) override {
        GalleryApp::getEvent(event);
        if (event.kind != evNothing || machineHost == nullptr) return;
        if (machineHost->inputPending() || machineHost->nowUs() < windDownUs) return;
        if (++windDown % 2) {
            event.kind = evKeyboard;
            event.code = kbEsc;
        } else {
            event.kind = evCommand;
            event.code = cmQuit;
        }
    }
    host::HeadlessHost* machineHost = nullptr;
    uint64_t windDownUs = 0;
    int windDown = 0;
};

class TkGallery : public test::HeadlessScreen {
protected:
    std::string shotPath(const char* name) {
        const char* dir = std::getenv("PROJECT_BINARY_DIR");
        return std::string(dir != nullptr ? dir : ".") + "/" + name + ".png";
    }
    void show(Application& app) {
        gallery::loadGalleryPalette();
        app.setState(stVisible, true, false);
        app.drawView();
        host().advance(host().refreshIntervalUs());
        machine().present();
    }
    test::PrinterNowhere printer;
};

TEST_F(TkGallery, StartsWithEveryControlShown) {
    TimedGallery app;
    show(app);
    EXPECT_TRUE(host().writePng(shotPath("tkwin_gallery")));
    Desktop* desk = app.desktop();
    ASSERT_NE(desk, nullptr);
    int windows = 0;
    desk->forEach([&](View*) { ++windows; });
    // The reading window, the standard dialogs panel and the Controls dialog.
    EXPECT_EQ(windows, 3);
    EXPECT_TRUE(app.nameField->state & stFocused);
    // Alt-M opens the information box; Enter presses its Ok button.
    host().typeKey(0x32, 0, host::modLeftAlt, host().nowUs() + tickUs);
    host().typeKey(0x1C, '\r', 0, host().nowUs() + 8 * tickUs);
    host().typeKey(0x2E, 0, host::modLeftAlt, host().nowUs() + 16 * tickUs);
    app.machineHost = &host();
    app.windDownUs = host().nowUs() + 20 * tickUs;
    app.execute();
    EXPECT_EQ(app.answer->text, "\x03(no name typed)") << "Alt-C reached the dialog after the box closed";
}

TEST_F(TkGallery, MenusChoicesAndDeviceErrorsAnswerThroughTheAnswerLine) {
    CriticalErrorHandler deviceErrors;
    TimedGallery app;
    show(app);
    struct Press {
        uint8_t scan;
        uint8_t text;
        uint16_t mods;
    };
    const Press presses[] = {
        {0x20, 0, host::modLeftCtrl},  // Ctrl-D: a listing with the drive not ready twice
        {0x13, 0, host::modLeftAlt},   // Retry: not ready again
        {0x13, 0, host::modLeftAlt},   // Retry: listed
        {0x44, 0, 0},                  // F10 Right Down: the Dialogs box
        {0x4D, 0, 0},
        {0x50, 0, 0},
        {0x2E, 'c', 0},  // its hot letter: Choices
        {0x39, ' ', 0},  // Anna, preset on, off again
        {0x50, 0, 0},    // Down, Space: Bert
        {0x39, ' ', 0},
        {0x17, 0, host::modLeftAlt},  // Alt-I: Impossible is disabled
        {0x23, 0, host::modLeftAlt},  // Alt-H: Hard
        {0x1C, '\r', 0},              // Enter: OK, the default button
    };
    uint64_t t = host().nowUs();
    // The grey arrow keys are the extended ones.
    for (const Press& p : presses)
        host().typeKey(p.scan, p.text, p.mods, t += 6 * tickUs, p.scan == 0x4D || p.scan == 0x50);
    app.machineHost = &host();
    app.windDownUs = t + 6 * tickUs;
    app.execute();
    EXPECT_EQ(app.answer->text,
              "\x03"
              "Choices: Bert; Hard");

    // The printer never answers: Esc gives up, and the answer says so.
    t = host().nowUs();
    host().typeKey(0x19, 0, host::modLeftCtrl, t += 2 * tickUs);
    host().typeKey(0x01, 0x1B, 0, t += 6 * tickUs);
    app.windDownUs = t + 6 * tickUs;
    app.execute();
    EXPECT_EQ(app.answer->text,
              "\x03"
              "Nothing printed: error 21, device 2");
}

TEST_F(TkGallery, LongRandomRunKeepsEverythingWhole) {
    TimedGallery app;
    show(app);
    std::mt19937 rng(20240611);
    struct Key {
        uint8_t scan;
        uint8_t text;
        uint16_t mods;
        bool extended;
    };
    // Alt-X and the Exit button's letter are left out so the run goes on.
    const Key keys[] = {
        {0x0F, 9, 0, false},
        {0x0F, 0, host::modLeftShift, false},
        {0x01, 0x1B, 0, false},
        {0x1C, 13, 0, false},
        {0x40, 0, 0, false},
        {0x4B, 0, 0, true},
        {0x4D, 0, 0, true},
        {0x48, 0, 0, true},
        {0x50, 0, 0, true},
        {0x49, 0, 0, true},
        {0x51, 0, 0, true},
        {0x47, 0, 0, true},
        {0x4F, 0, 0, true},
        {0x0E, 8, 0, false},
        {0x53, 0, 0, true},
        {0x52, 0, 0, true},
        {0x15, 0x19, host::modLeftCtrl, false},
        {0x4B, 0, host::modLeftCtrl, true},
        {0x4D, 0, host::modLeftCtrl, true},
        {0x1E, 'a', 0, false},
        {0x30, 'b', 0, false},
        {0x39, ' ', 0, false},
        {0x13, 'r', 0, false},
        {0x32, 0, host::modLeftAlt, false},
        {0x10, 0, host::modLeftAlt, false},
        {0x2E, 0, host::modLeftAlt, false},
        {0x31, 'n', 0, false},
        {0x15, 'y', 0, false},
        {0x4D, 0, host::modLeftShift, true},
    };
    uint64_t t = host().nowUs() + 1000;
    bool down = false;
    int x = 320, y = 240;
    for (int i = 0; i < 4000; ++i) {
        t += 1 + rng() % (tickUs / 2);
        switch (rng() % 7) {
            case 0:
            case 1:
            case 2: {
                const Key& k = keys[rng() % std::size(keys)];
                host().typeKey(k.scan, k.text, k.mods, t, k.extended);
                break;
            }
            case 3:
            case 4:
                x = std::clamp(x + static_cast<int>(rng() % 121) - 60, -10, 650);
                y = std::clamp(y + static_cast<int>(rng() % 91) - 45, -10, 490);
                host().mouseMove(x, y, t);
                break;
            default:
                if (down)
                    host().mouseUp(0, x, y, t);
                else
                    host().mouseDown(0, x, y, t);
                down = !down;
                break;
        }
    }
    if (down) host().mouseUp(0, x, y, t + 1);
    app.machineHost = &host();
    app.windDownUs = t + 2 * tickUs;
    // A click on Exit ends the loop early; the rest of the input runs on.
    int runs = 0;
    do {
        app.execute();
        ++runs;
    } while (host().inputPending() && runs < 1000);
    EXPECT_FALSE(host().inputPending());
    EXPECT_EQ(theModalView, nullptr) << "no box left open";

    std::function<void(Group*)> check = [&](Group* g) {
        View* prev = nullptr;
        for (View* v = g->first; v != nullptr; v = v->next) {
            EXPECT_EQ(v->owner, g);
            EXPECT_EQ(v->prev, prev);
            if (auto* e = dynamic_cast<Editor*>(v)) {
                EXPECT_LE(static_cast<int>(e->text().size()), e->maxLength);
                EXPECT_TRUE(e->formatLines()) << "the text still fits its lines";
                EXPECT_LE(e->cursorOffset, static_cast<int>(e->text().size()));
            }
            if (auto* child = dynamic_cast<Group*>(v)) check(child);
            prev = v;
        }
        EXPECT_EQ(g->last, prev);
    };
    check(&app);
    host().advance(host().refreshIntervalUs());
    machine().present();
    EXPECT_TRUE(host().writePng(shotPath("tkwin_gallery_after_random")));
}

}  // namespace
}  // namespace toolkit
