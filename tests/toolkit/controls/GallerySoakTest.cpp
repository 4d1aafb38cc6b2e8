// The gallery driven by a seeded random script (tests/support/SoakScript.h)
// of keys, chords, held keys, clicks, drags and pauses over its windows,
// dialogs, menus and boxes, under the sanitizers, started again whenever
// the script ends it (Alt-X). It never crashes, never stops drawing, never
// spins the virtual clock, and ends on SIGTERM at the end within a second,
// whatever box is open then.
//   SOAK_EVENTS=200000 ctest -R GallerySoak    for the long run
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <vector>

#include "examples/gallery/Gallery.h"
#include "tests/support/SoakScript.h"
#include "tests/toolkit/HeadlessScreen.h"
#include "tests/toolkit/PrinterNowhere.h"
#include "toolkit/controls/CriticalErrorHandler.h"

namespace toolkit {
namespace {

class GallerySoak : public test::HeadlessScreen {
protected:
    test::PrinterNowhere printer;
};

TEST_F(GallerySoak, randomInputThroughEveryWindowAndBox) {
    CriticalErrorHandler deviceErrors;
    const std::vector<soak::Key> keys{
        {0x0F, 9, false},   {0x01, 0x1B, false}, {0x1C, 13, false},  {0x44, 0, false},   {0x3B, 0, false},
        {0x40, 0, false},   {0x4B, 0, true},     {0x4D, 0, true},    {0x48, 0, true},    {0x50, 0, true},
        {0x49, 0, true},    {0x51, 0, true},     {0x47, 0, true},    {0x4F, 0, true},    {0x39, ' ', false},
        {0x1E, 'a', false}, {0x2E, 'c', false},  {0x20, 'd', false}, {0x31, 'n', false}, {0x18, 'o', false},
        {0x19, 'p', false}, {0x13, 'r', false},  {0x2D, 'x', false}, {0x0E, 8, false},   {0x53, 0, true},
    };
    const int events = soak::eventCount(3000);
    const uint64_t end = soak::inject(host(), keys, {640, 480}, events, soak::seed(11), 300'000);
    host().raiseAt(SIGTERM, end);
    int runs = 0;
    while (host().nowUs() < end && runs < events) {
        ++runs;
        gallery::GalleryApp app;
        gallery::loadGalleryPalette();
        app.setState(stVisible, true, false);
        app.drawView();
        app.execute();
        // A signal from outside (a timeout running the test) ends the soak
        // too, instead of starting the gallery again.
        if (machine().stopSignalled()) break;
        machine().clearQuitRequest();
    }
    soak::expectCleanEnd(host(), end, events, runs);
}

}  // namespace
}  // namespace toolkit
