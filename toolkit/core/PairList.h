#pragma once
// A small owned list of (16-bit key, 16-bit value) pairs, newest first: the
// application's key bindings (key code, command) and its set of disabled
// commands (the command as the value, the key unused).

#include <cstdint>
#include <forward_list>

namespace toolkit {

struct KeyValue {
    uint16_t key = 0;
    uint16_t value = 0;
};

class PairList {
public:
    void addFront(uint16_t key, uint16_t value) { nodes_.push_front(KeyValue{key, value}); }
    // Each removes the first (newest) matching node only; false when none matched.
    bool removeValue(uint16_t value);
    bool removeKey(uint16_t key);
    bool containsValue(uint16_t value) const;

    // Front (newest) to back.
    auto begin() const { return nodes_.begin(); }
    auto end() const { return nodes_.end(); }
    bool empty() const { return nodes_.empty(); }

private:
    std::forward_list<KeyValue> nodes_;
};

}  // namespace toolkit
