/*
 * Holds a query's cells in one flat list and finds them by row number and field name. Names
 * resolve through a hash table built once in FieldNames, which several results can share. Reads by
 * name, or at the current position, past the last row or under an unknown name end in a
 * DatabaseError.
 */
#include "Platform/Database/Recordset.h"

#include <stdexcept>

#include "Platform/Database/DatabaseError.h"

namespace Db {

Recordset::Recordset(std::vector<std::string> fieldNames, std::vector<Value> cells)
    : Recordset(std::make_shared<const FieldNames>(std::move(fieldNames)), std::move(cells)) {}

Recordset::Recordset(std::shared_ptr<const FieldNames> fieldNames, std::vector<Value> cells)
    : names_(std::move(fieldNames)),
      columns_(names_ ? names_->size() : 0),
      cells_(std::move(cells)),
      rows_(columns_ == 0 ? 0 : cells_.size() / columns_) {}

// Field names are ASCII: a byte-wise compare, without the locale's case tables.
bool FieldNames::sameNameInOtherCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        // Setting bit 0x20 makes "A" and "a" equal. The range check is needed because "@" and "`"
        // also differ in that bit alone, yet are not letters.
        if (x != y && ((x | 0x20) != (y | 0x20) || (x | 0x20) < 'a' || (x | 0x20) > 'z')) return false;
    }
    return true;
}

FieldNames::FieldNames(std::vector<std::string> names) : names_(std::move(names)) {
    // Five names get 32 slots. A power of two lets a mask wrap the index, and with at most a
    // quarter filled each search meets an empty slot and ends.
    size_t size = 8;
    while (size < 4 * names_.size()) size *= 2;
    slots_.assign(size, 0);
    for (size_t i = 0; i < names_.size(); ++i)
        for (size_t slot = hash(names_[i]) & (size - 1);; slot = (slot + 1) & (size - 1)) {
            if (slots_[slot] == 0) {
                // Stored plus one, since 0 marks an empty slot.
                slots_[slot] = static_cast<int32_t>(i + 1);
                break;
            }
            if (sameStoredName(names_[static_cast<size_t>(slots_[slot] - 1)], names_[i])) break;  // the first is found
        }
}

const std::string& Recordset::fieldName(size_t index) const {
    if (!names_ || index >= names_->size())
        throw std::out_of_range("Recordset::fieldName: no field " + std::to_string(index));
    return names_->names()[index];
}

void Recordset::throwUnknownField(std::string_view name) {
    throw DatabaseError(DatabaseError::Kind::Other, 3265,
                        "Item cannot be found in the collection corresponding to the requested name or ordinal: " +
                            std::string(name));
}

void Recordset::throwPastLastRow() {
    throw DatabaseError(DatabaseError::Kind::Other, 3021, "Either BOF or EOF is True, or the current record has been deleted.");
}

const Value& Recordset::field(size_t index) const {
    checkRow(position_);
    return cells_.at(position_ * columns_ + index);
}

const Value& Recordset::at(size_t row, std::string_view name) const {
    checkRow(row);
    return cells_[row * columns_ + checkedColumn(name)];
}

}  // namespace Db
