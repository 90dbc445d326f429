/*
 * Keeps the entries and their keys in two parallel vectors, where one index means the same entry
 * in both. Adding pushes to both and removing erases from both, and lookups by position or key go
 * through the indexOf overloads, which throw when nothing matches.
 */
#include "Components/AMBSystem/Settings.h"

#include <stdexcept>

#include "Platform/Text/Strings.h"

namespace AMBSystem {

std::shared_ptr<Setting> Settings::Add(const std::string& Key, const std::string& DefaultName,
                                       const std::string& DefaultValue, const std::string& BranchPrefix,
                                       const std::string& sKey) {
    // An empty sKey skips the duplicate test, so several entries may go without a key.
    if (!sKey.empty()) {
        for (const auto& existing : keys_)
            if (!existing.empty() && Text::EqualsNoCase(existing, sKey)) return nullptr;
    }
    auto entry = std::make_shared<Setting>();
    entry->BranchPrefix = BranchPrefix;
    entry->Key = Key;
    entry->DefaultName = DefaultName;
    entry->DefaultValue = DefaultValue;
    entries_.push_back(entry);
    keys_.push_back(sKey);
    return entry;
}

Setting& Settings::Item(int32_t position) const { return *entries_[indexOf(position)]; }

Setting& Settings::Item(std::string_view key) const { return *entries_[indexOf(key)]; }

void Settings::Remove(int32_t position) { erase(indexOf(position)); }

void Settings::Remove(std::string_view key) { erase(indexOf(key)); }

size_t Settings::indexOf(int32_t position) const {
    // With three entries, position 1 gives index 0 and 3 gives index 2, while 0 and 4 throw.
    if (position < 1 || position > Count()) throw std::out_of_range("Subscript out of range");
    return static_cast<size_t>(position - 1);
}

size_t Settings::indexOf(std::string_view key) const {
    // An empty key throws even when keyless entries exist; those are reached by position.
    if (!key.empty()) {
        for (size_t i = 0; i < keys_.size(); ++i)
            if (!keys_[i].empty() && Text::EqualsNoCase(keys_[i], key)) return i;
    }
    throw std::out_of_range("Invalid procedure call or argument");
}

void Settings::erase(size_t index) {
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace AMBSystem
