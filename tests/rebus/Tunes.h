#pragma once
// The notes of the game's effects as the speaker's log records them.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/host/headless/HeadlessHost.h"
#include "rebus/SoundEffects.h"

namespace rebus::test {

inline std::vector<uint32_t> notesOf(Effect effect) {
    std::vector<uint32_t> out;
    const auto tones = effectTones(effect);
    for (size_t k = 0; tones[k] != 0; k += 2) out.push_back(tones[k]);
    return out;
}

inline std::vector<uint32_t> frequenciesPlayed(host::HeadlessHost& host) {
    std::vector<uint32_t> out;
    for (const auto& t : host.tones()) out.push_back(t.frequencyHz);
    return out;
}

// Whether the log closes with the whole of this effect.
inline bool endsWithTune(const std::vector<uint32_t>& heard, Effect effect) {
    const auto tune = notesOf(effect);
    return heard.size() >= tune.size() && std::equal(tune.begin(), tune.end(), heard.end() - tune.size());
}

}  // namespace rebus::test
