/*
 * Keeps a list of text entries sorted, whether they are added singly or loaded in bulk.
 */
#include "toolkit/dialogs/DirEntry.h"

#include <algorithm>

namespace toolkit {

void DirEntryList::insert(std::string_view text) {
    DirEntry entry{std::string(text)};
    // Goes in after its equals, matching the stable sort in assign.
    entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), entry), std::move(entry));
}

void DirEntryList::assign(std::vector<std::string> texts) {
    entries_.clear();
    entries_.reserve(texts.size());
    for (std::string& t : texts) entries_.push_back(DirEntry{std::move(t)});
    std::stable_sort(entries_.begin(), entries_.end());
}

// Gives null outside the list; a later insert or assign may invalidate the pointer.
const DirEntry* DirEntryList::at(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= entries_.size()) return nullptr;
    return &entries_[static_cast<size_t>(i)];
}

}  // namespace toolkit
