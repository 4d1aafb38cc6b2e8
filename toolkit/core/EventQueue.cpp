#include "toolkit/core/EventQueue.h"

namespace toolkit {

void EventQueue::clear() {
    slots_.fill(Event{});
    head_ = tail_ = count_ = 0;
}

void EventQueue::put(const Event& event, uint32_t now) {
    if (count_ >= capacity) return;
    ++count_;
    const int start = tail_;
    while (slots_[static_cast<std::size_t>(tail_)].kind != evNothing) {
        tail_ = wrap(tail_ + 1);
        if (tail_ == start) {
            // The count believed a slot was free; the ring says otherwise.
            count_ = capacity;
            return;
        }
    }
    Event& slot = slots_[static_cast<std::size_t>(tail_)];
    slot = event;
    slot.time = now;
    tail_ = wrap(tail_ + 1);
}

void EventQueue::putFirst(const Event& event, uint32_t now) {
    if (count_ >= capacity) return;
    if (count_ == 0) {
        put(event, now);
        return;
    }
    // The oldest event is at head or after it, across free slots.
    for (int steps = 0; slots_[static_cast<std::size_t>(head_)].kind == evNothing; ++steps) {
        if (steps == capacity) {
            count_ = 0;
            put(event, now);
            return;
        }
        head_ = wrap(head_ + 1);
    }
    const int before = head_ == 0 ? capacity - 1 : head_ - 1;
    Event& slot = slots_[static_cast<std::size_t>(before)];
    if (slot.kind != evNothing) {
        put(event, now);
        return;
    }
    slot = event;
    slot.time = now;
    head_ = before;
    ++count_;
}

bool EventQueue::take(Event& event) {
    if (count_ <= 0) return false;
    // A counted event whose slot cannot be found means the count is stale;
    // giving up after one round keeps a corrupted ring from hanging us.
    for (int steps = 0; slots_[static_cast<std::size_t>(head_)].kind == evNothing; ++steps) {
        if (steps == capacity) {
            count_ = 0;
            return false;
        }
        head_ = wrap(head_ + 1);
    }
    --count_;
    Event& slot = slots_[static_cast<std::size_t>(head_)];
    event = slot;
    slot = Event{};
    // Taking goes on after this slot; left here, head would meet the newest
    // event first once the tail wraps round into the freed slot.
    head_ = wrap(head_ + 1);
    return true;
}

bool EventQueue::takeOfKind(Event& event, uint16_t kind) {
    if (count_ <= 0) return false;
    int index = head_;
    for (int steps = 0; steps < capacity; ++steps, index = wrap(index + 1)) {
        Event& slot = slots_[static_cast<std::size_t>(index)];
        if (slot.kind != evNothing && slot.kind == kind) {
            event = slot;
            slot = Event{};
            --count_;
            return true;
        }
    }
    return false;
}

}  // namespace toolkit
