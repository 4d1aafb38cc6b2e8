/*
 * Searches and unlinks pairs in a singly linked list; both removals share one helper and differ
 * only in the field they compare.
 */
#include "toolkit/core/PairList.h"

#include <algorithm>

namespace toolkit {

namespace {

template <class Match>
bool removeFirst(std::forward_list<KeyValue>& nodes, Match match) {
    // A forward_list can only erase the node after a given one, so `before` trails `it` by one
    // node, starting ahead of the head so that the first pair can go too.
    auto before = nodes.before_begin();
    for (auto it = nodes.begin(); it != nodes.end(); before = it++) {
        if (match(*it)) {
            nodes.erase_after(before);
            return true;
        }
    }
    return false;
}

}  // namespace

bool PairList::removeValue(uint16_t value) {
    return removeFirst(nodes_, [value](const KeyValue& n) { return n.value == value; });
}

bool PairList::removeKey(uint16_t key) {
    return removeFirst(nodes_, [key](const KeyValue& n) { return n.key == key; });
}

bool PairList::containsValue(uint16_t value) const {
    return std::any_of(nodes_.begin(), nodes_.end(), [value](const KeyValue& n) { return n.value == value; });
}

}  // namespace toolkit
