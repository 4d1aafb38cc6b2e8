#pragma once
// The input of a soak: a seeded random script of key strokes, chords, held
// keys, clicks, drags, wheel turns and pauses, injected into a headless
// host ahead of time, for a program to be driven through on the virtual
// clock. SOAK_EVENTS and SOAK_SEED in the environment set the length and
// the seed, so that the short run ./check makes and a long run are the
// same test.

#include <cstdint>
#include <vector>

#include "platform/host/headless/HeadlessHost.h"

namespace soak {

struct Key {
    uint8_t scan;
    uint8_t text;
    bool extended;
};

struct Area {
    int width;
    int height;
};

// How many events, and which seed: the environment's, or these.
int eventCount(int byDefault);
uint32_t seed(uint32_t byDefault);

// Injects `events` events among `keys` (Alt and Ctrl chords of them too)
// and the mouse over `area`, starting at `startUs`; returns when the last
// one falls. Every key and button pressed is let go again.
uint64_t inject(host::HeadlessHost& host, const std::vector<Key>& keys, Area area, int events, uint32_t seed,
                uint64_t startUs);

// How every soak ends: the last run went on to the script's end `endUs`
// and the SIGTERM raised there ended it within a second; the virtual clock
// never spun and no picture waited 30 s. Prints the run's figures.
void expectCleanEnd(host::HeadlessHost& host, uint64_t endUs, int events, int runs);

}  // namespace soak
