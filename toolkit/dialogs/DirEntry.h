#pragma once
// One directory or file name of the file dialog, and the sorted list of
// them that a pick list shows. Names are ordered byte by byte (so upper
// case before lower case, a prefix before the longer name); equal names
// may stand side by side.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

struct DirEntry {
    std::string text;

    friend bool operator<(const DirEntry& a, const DirEntry& b) { return a.text < b.text; }
    friend bool operator==(const DirEntry& a, const DirEntry& b) { return a.text == b.text; }
};

class DirEntryList {
public:
    // Keeps the order; a name equal to others goes after them.
    void insert(std::string_view text);
    // Replaces the whole list by these names, sorted: one sort instead of
    // an insertion each, for directories of thousands of files.
    void assign(std::vector<std::string> texts);
    void clear() { entries_.clear(); }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const DirEntry& operator[](size_t i) const { return entries_[i]; }
    const DirEntry* at(int i) const;  // null outside the list

private:
    std::vector<DirEntry> entries_;
};

}  // namespace toolkit
