#pragma once
// Rows of a query, read into memory, walked with a cursor; fields are found by name
// without regard to letter case (PostgreSQL hands back lower-case names).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Database/Value.h"

namespace Db {

// A result's field names and their index by name in any letter case: made once for a statement
// and shared by every result it gives, so that a field is found without walking the names.
class FieldNames {
public:
    explicit FieldNames(std::vector<std::string> names);

    const std::vector<std::string>& names() const { return names_; }
    size_t size() const { return names_.size(); }
    // The first field of that name, or -1. Inline: a document's verbs look fields up by name
    // thousands of times, most often by a literal of the caller's own spelling.
    int find(std::string_view name) const {
        const size_t mask = slots_.size() - 1;
        for (size_t slot = hash(name) & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
            const int index = slots_[slot] - 1;
            if (sameStoredName(names_[static_cast<size_t>(index)], name)) return index;
        }
        return -1;
    }

private:
    static unsigned char folded(char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 'A' && byte <= 'Z' ? byte | 0x20 : byte;
    }
    // A hash of the name's length and of three of its letters folded to lower case, as
    // sameStoredName compares them: cheap to take, and names of one result seldom share all four.
    static uint32_t hash(std::string_view name) {
        if (name.empty()) return 0;
        const size_t n = name.size();
        return static_cast<uint32_t>(n) * 2654435761u ^ (folded(name[0]) * 40503u) ^ (folded(name[n / 2]) * 97u) ^
               (folded(name[n - 1]) * 65599u);
    }
    // The name as stored, most often spelled as the caller spells it; else in another letter case.
    static bool sameStoredName(const std::string& stored, std::string_view name) {
        return stored.size() == name.size() &&
               (std::char_traits<char>::compare(stored.data(), name.data(), name.size()) == 0 ||
                sameNameInOtherCase(stored, name));
    }
    static bool sameNameInOtherCase(std::string_view a, std::string_view b);

    std::vector<std::string> names_;
    std::vector<int32_t> slots_;  // open addressing by the name's hash: a field's index + 1, 0 empty
};

class Recordset {
public:
    Recordset() = default;
    Recordset(std::vector<std::string> fieldNames, std::vector<Value> cells);
    // Field names shared with every other result of the same statement.
    Recordset(std::shared_ptr<const FieldNames> fieldNames, std::vector<Value> cells);

    size_t recordCount() const { return rows_; }
    size_t fieldCount() const { return columns_; }
    const std::string& fieldName(size_t index) const;
    // Index of a field by name in any letter case, or -1.
    int fieldIndex(std::string_view name) const { return names_ ? names_->find(name) : -1; }

    bool empty() const { return rows_ == 0; }
    bool eof() const { return position_ >= rows_; }
    void moveNext() { if (position_ < rows_) ++position_; }
    void moveFirst() { position_ = 0; }
    size_t position() const { return position_; }

    // Fields of the current row; an unknown name or a read past the last row throws DatabaseError.
    const Value& operator[](std::string_view name) const { return field(name); }
    const Value& field(std::string_view name) const {
        if (position_ >= rows_) throwPastLastRow();
        return cells_[position_ * columns_ + checkedColumn(name)];
    }
    const Value& field(size_t index) const;
    // Any row, any column.
    const Value& at(size_t row, size_t column) const { return cells_.at(row * columns_ + column); }
    const Value& at(size_t row, std::string_view name) const;

private:
    size_t checkedColumn(std::string_view name) const {
        const int index = fieldIndex(name);
        if (index < 0) throwUnknownField(name);
        return static_cast<size_t>(index);
    }
    void checkRow(size_t row) const {
        if (row >= rows_) throwPastLastRow();
    }
    [[noreturn]] static void throwUnknownField(std::string_view name);
    [[noreturn]] static void throwPastLastRow();

    std::shared_ptr<const FieldNames> names_;  // null: no fields
    size_t columns_ = 0;
    std::vector<Value> cells_;
    size_t rows_ = 0;
    size_t position_ = 0;
};

}  // namespace Db
