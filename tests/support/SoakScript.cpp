/*
 * A seeded random script of keyboard and mouse input is handed to a headless host, each event with
 * its own virtual time. inject returns the time by which the script is over, and expectCleanEnd
 * takes that time after the runs to check when the host's clock stopped. The event count and the
 * seed can be set from the environment, so a run can be lengthened or repeated.
 */
#include "tests/support/SoakScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace soak {

namespace {

constexpr uint8_t scanAlt = 0x38, scanCtrl = 0x1D;

// Unset, empty, non-numeric, zero and negative values all give the default, so SOAK_SEED=0 does
// not select seed 0.
int envNumber(const char* name, int byDefault) {
    const char* v = std::getenv(name);
    if (v == nullptr || *v == '\0') return byDefault;
    const long n = std::strtol(v, nullptr, 10);
    return n > 0 ? static_cast<int>(n) : byDefault;
}

}  // namespace

int eventCount(int byDefault) { return envNumber("SOAK_EVENTS", byDefault); }
uint32_t seed(uint32_t byDefault) { return static_cast<uint32_t>(envNumber("SOAK_SEED", static_cast<int>(byDefault))); }

// keys must not be empty and both sides of area must be above zero, since below takes a remainder
// by these numbers.
uint64_t inject(host::HeadlessHost& host, const std::vector<Key>& keys, Area area, int events, uint32_t seedValue,
                uint64_t startUs) {
    std::mt19937 random(seedValue);
    // The plain remainder gives the same numbers with every standard library, which
    // std::uniform_int_distribution does not promise. Adding, removing or reordering a draw
    // changes the rest of the script for a given seed.
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
    auto anyKey = [&]() -> const Key& { return keys[static_cast<size_t>(below(static_cast<int>(keys.size())))]; };
    uint64_t t = startUs;
    int x = area.width / 2, y = area.height / 2;
    for (int i = 0; i < events; ++i) {
        t += 1000 + static_cast<uint64_t>(below(120'000));  // up to a tenth of a second apart
        switch (below(20)) {
            case 0:
            case 1:
            case 2:
            case 3:
            case 4:
            case 5: {  // a stroke
                const Key& k = anyKey();
                host.typeKey(k.scan, k.text, 0, t, k.extended);
                break;
            }
            case 6:
            case 7: {  // a held key, with strokes of others meanwhile
                const Key& k = anyKey();
                host.keyDown(k.scan, k.text, 0, t, k.extended);
                // t itself does not move on to the release, so the next events can fall while the
                // key is down. The host therefore receives this keyUp before calls that may carry
                // earlier times.
                const uint64_t upAt = t + 100'000 + static_cast<uint64_t>(below(1'500'000));
                host.keyUp(k.scan, 0, upAt, k.extended);
                break;
            }
            case 8: {  // an Alt or Ctrl chord
                const bool alt = below(2) == 0;
                const uint16_t mod = alt ? host::modLeftAlt : host::modLeftCtrl;
                const Key& k = anyKey();
                host.keyDown(alt ? scanAlt : scanCtrl, 0, mod, t);
                host.typeKey(k.scan, 0, mod, t + 1000, k.extended);
                host.keyUp(alt ? scanAlt : scanCtrl, 0, t + 2000);
                break;
            }
            case 9:
            case 10:
            case 11: {  // a click
                x = below(area.width);
                y = below(area.height);
                const int button = below(6) == 0 ? 1 : 0;
                host.mouseMove(x, y, t);
                host.mouseDown(button, x, y, t + 1000);
                host.mouseUp(button, x, y, t + 1000 + static_cast<uint64_t>(below(300'000)));
                break;
            }
            case 12:
            case 13: {  // a drag
                // The drag starts where the last click, drag or move left the pointer, which is
                // why x and y live outside the loop.
                host.mouseMove(x, y, t);
                host.mouseDown(0, x, y, t + 1000);
                uint64_t at = t + 1000;
                // A draw of 0 to 11 gives 1 to 12 moves, each shifting x and y by -20 to 20 and
                // kept inside the area.
                for (int step = below(12); step >= 0; --step) {
                    at += 20'000;
                    x = std::clamp(x + below(41) - 20, 0, area.width - 1);
                    y = std::clamp(y + below(41) - 20, 0, area.height - 1);
                    host.mouseMove(x, y, at);
                }
                host.mouseUp(0, x, y, at + 10'000);
                break;
            }
            case 14:
                host.wheel(below(2) ? 1 : -1, t);
                break;
            case 15:
            case 16: {  // a move
                x = below(area.width);
                y = below(area.height);
                host.mouseMove(x, y, t);
                break;
            }
            default:  // a pause
                t += static_cast<uint64_t>(below(2'000'000));
                break;
        }
    }
    // The two seconds outlast whatever the final event left pending: a held key is released less
    // than 1.6 s after t, and the longest drag ends 0.251 s after it.
    return t + 2'000'000;
}

// The last run has to stop within the second that starts at endUs. The checks are EXPECTs, so one
// failure hides neither the others nor the printed summary.
void expectCleanEnd(host::HeadlessHost& host, uint64_t endUs, int events, int runs) {
    EXPECT_GE(host.nowUs(), endUs) << "the last run ended before the script did";
    EXPECT_LT(host.nowUs(), endUs + 1'000'000) << "SIGTERM did not end the last run within a second";
    EXPECT_EQ(host.spins(), 0);
    EXPECT_LT(host.longestPresentGapUs(), 30'000'000u);
    std::printf("soak: %d events, %d runs, %d frames, %.0f s of virtual time\n", events, runs, host.presents(),
                static_cast<double>(host.nowUs()) / 1e6);
}

}  // namespace soak
