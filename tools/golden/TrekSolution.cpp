// treksolution LEVEL: the recording of a run that plays LEVEL from the
// about box to the level-complete box and ends the program, held key by key
// at the game's own step times, as the level checker solved it. Written to
// standard output; the golden pictures replay it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/clock/Timer.h"
#include "platform/host/record/InputRecording.h"
#include "tools/trekmap/LevelChecker.h"
#include "trekveld/LevelFile.h"
#include "trekveld/LevelMap.h"

namespace {

constexpr uint8_t scEnter = 0x1C, scSpace = 0x39, scLeft = 0x4B, scRight = 0x4D, scAlt = 0x38, scX = 0x2D;
constexpr uint64_t ms = 1000;

// Host time of the step clock's tick n (the clock starts with the program).
uint64_t tickUs(uint64_t n) { return n * 6554 * 1'000'000 / platform::pitInputHz + 1; }

host::HostEvent key(host::HostEventType type, uint8_t scan, uint16_t mods, uint64_t at, bool extended = false) {
    host::HostEvent e;
    e.type = type;
    e.scan = scan;
    e.mods = mods;
    e.timeUs = at;
    e.extended = extended;
    return e;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: treksolution LEVEL > RECORDING\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    trek::LevelMap map;
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "treksolution: %s cannot be read\n", argv[1]);
        return 1;
    }
    if (trek::parseLevel({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, map) !=
        trek::LevelError::none) {
        std::fprintf(stderr, "treksolution: %s is no level\n", argv[1]);
        return 1;
    }
    const trekmap::CheckReport report = trekmap::checkLevel(map);
    if (!report.finishable) {
        std::fprintf(stderr, "treksolution: %s cannot be finished\n", argv[1]);
        return 1;
    }
    const std::vector<trekmap::Keys>& solution = report.solution;

    // Enter closes the about box at 1 s; the first step follows at once,
    // then one every seventh tick. Keys change half-way between steps.
    using host::HostEventType;
    std::vector<host::HostEvent> events;
    const uint64_t closeAt = 1'000'000;
    const uint64_t firstTick = closeAt * platform::pitInputHz / (6554 * 1'000'000ULL);
    events.push_back(key(HostEventType::keyDown, scEnter, 0, closeAt));
    events.push_back(key(HostEventType::keyUp, scEnter, 0, closeAt));
    auto stepAt = [&](size_t k) { return k == 0 ? closeAt : tickUs(firstTick + 7 * k); };
    auto between = [&](size_t k) { return k == 0 ? closeAt - 20 * ms : (stepAt(k - 1) + stepAt(k)) / 2; };
    for (size_t k = 0; k < solution.size();) {
        size_t end = k;
        while (end < solution.size() && solution[end] == solution[k]) ++end;
        const uint8_t scan = solution[k] == trekmap::Keys::left    ? scLeft
                             : solution[k] == trekmap::Keys::right ? scRight
                             : solution[k] == trekmap::Keys::space ? scSpace
                                                                   : 0;
        if (scan != 0) {
            events.push_back(key(HostEventType::keyDown, scan, 0, between(k), true));
            events.push_back(key(HostEventType::keyUp, scan, 0, between(end), true));
        }
        k = end;
    }
    // The level-complete box answers Alt+X.
    const uint64_t altX = stepAt(solution.size()) + 500 * ms;
    events.push_back(key(HostEventType::keyDown, scAlt, host::modLeftAlt, altX));
    events.push_back(key(HostEventType::keyDown, scX, host::modLeftAlt, altX + 1));
    events.push_back(key(HostEventType::keyUp, scX, host::modLeftAlt, altX + 1));
    events.push_back(key(HostEventType::keyUp, scAlt, 0, altX + 2));
    std::stable_sort(events.begin(), events.end(),
                     [](const host::HostEvent& a, const host::HostEvent& b) { return a.timeUs < b.timeUs; });

    std::string out = host::recordingHeaderLines("trekveld", {});
    out += "# The shipped level solved by the level checker (tools/golden/TrekSolution.cpp).\n";
    out += "display 1\nrefresh 16667\nwall 0\n";
    for (const host::HostEvent& e : events) out += host::recordingEventLine(e);
    std::fputs(out.c_str(), stdout);
    return 0;
}
