#pragma once
// An ordered collection of Setting entries, each optionally reachable by a key of its own.
// Positions count from 1. Keys are compared without regard to letter case.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Components/AMBSystem/Setting.h"

namespace AMBSystem {

class Settings {
public:
    using Entries = std::vector<std::shared_ptr<Setting>>;

    // Appends a new entry, under sKey when it is not empty. Returns the new entry, or nothing
    // (and adds nothing) when sKey is already in the collection.
    std::shared_ptr<Setting> Add(const std::string& Key, const std::string& DefaultName,
                                 const std::string& DefaultValue, const std::string& BranchPrefix,
                                 const std::string& sKey = {});

    // The entry at a position (1 = first) or under a key; std::out_of_range when there is none.
    Setting& Item(int32_t position) const;
    Setting& Item(std::string_view key) const;

    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }

    // Removes the entry at a position or under a key; std::out_of_range when there is none.
    void Remove(int32_t position);
    void Remove(std::string_view key);

    // The entries in order, for range-for loops.
    Entries::const_iterator begin() const { return entries_.begin(); }
    Entries::const_iterator end() const { return entries_.end(); }

private:
    size_t indexOf(int32_t position) const;
    size_t indexOf(std::string_view key) const;
    void erase(size_t index);

    Entries entries_;
    std::vector<std::string> keys_;  // beside entries_; empty where an entry has no key
};

}  // namespace AMBSystem
