#pragma once
// The ring of 32 events that the key poll and the mouse routine fill and
// the program empties. Events can be taken from the middle (a dialog waits
// for the mouse release while keys stay queued), so free and used slots can
// alternate, and both putting and taking skip slots of the wrong state.

#include <array>
#include <cstddef>
#include <cstdint>

#include "toolkit/core/Event.h"

namespace toolkit {

class EventQueue {
public:
    static constexpr int capacity = 32;

    void clear();
    // Stamps the copy with `now`; a full queue drops it silently.
    void put(const Event& event, uint32_t now);
    // Puts the copy ahead of every queued event, for an event handed back
    // to the loop it came from: input that arrived meanwhile (a release
    // behind a press) must not overtake it. When the slot ahead of the
    // oldest event is taken (the ring has wrapped round) it goes last.
    void putFirst(const Event& event, uint32_t now);
    // Take the next event, or the first of `kind`. False when there is none;
    // `event` is then untouched.
    bool take(Event& event);
    bool takeOfKind(Event& event, uint16_t kind);

    int count() const { return count_; }
    const Event& slot(int index) const { return slots_[static_cast<std::size_t>(index)]; }

private:
    static int wrap(int index) { return index >= capacity ? 0 : index; }

    std::array<Event, capacity> slots_{};
    int head_ = 0;
    int tail_ = 0;
    int count_ = 0;
};

}  // namespace toolkit
