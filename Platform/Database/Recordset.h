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
    // The first field of that name, or -1.
    int find(std::string_view name) const;

private:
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
    int fieldIndex(std::string_view name) const;

    bool empty() const { return rows_ == 0; }
    bool eof() const { return position_ >= rows_; }
    void moveNext() { if (position_ < rows_) ++position_; }
    void moveFirst() { position_ = 0; }
    size_t position() const { return position_; }

    // Fields of the current row; an unknown name or a read past the last row throws DatabaseError.
    const Value& operator[](std::string_view name) const { return field(name); }
    const Value& field(std::string_view name) const;
    const Value& field(size_t index) const;
    // Any row, any column.
    const Value& at(size_t row, size_t column) const { return cells_.at(row * columns_ + column); }
    const Value& at(size_t row, std::string_view name) const;

private:
    size_t checkedColumn(std::string_view name) const;
    void checkRow(size_t row) const;

    std::shared_ptr<const FieldNames> names_;  // null: no fields
    size_t columns_ = 0;
    std::vector<Value> cells_;
    size_t rows_ = 0;
    size_t position_ = 0;
};

}  // namespace Db
