/*
 * Keeps an adjustment's lines in one vector and their keys in a second, index for index, so a line
 * and its key share the same place. Add and eraseAt are where the two change, and both change them
 * together. Lookups by position or key first pass through indexOf, which turns either into a
 * vector index or throws.
 */
#include "Components/AMBInventory/InventoryAdjustmentDetails.h"

#include <algorithm>
#include <stdexcept>

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Platform/Text/Strings.h"

namespace AMBInventory {

double AdjustmentLineAmount(double quantity, double price, int amountDigits) {
    return AMBAccounts::LineAmount({.quantity = quantity, .unitPrice = price}, amountDigits);
}

// Trimming makes a code or type of blanks alone count as missing, so such a line ends the document
// too.
bool InventoryAdjsutmentDetail::endsDocument() const {
    return Text::TrimView(ItemCode).empty() || Text::TrimView(ADjustmentType).empty();
}

InventoryAdjsutmentDetail& InventoryAdjustmentDetails::Add(
    const std::string& ADjustmentType, int32_t LocationCode, const std::string& LocationName,
    const std::string& ItemCode, const std::string& ItemName, int32_t UnitCode, const std::string& UnitName,
    double UnitQty, double Quantity, double Price, double Amount, double StockInHand, const std::string& ProjNo,
    const std::string& AdjNo, const std::string& sKey) {
    // The check runs before either vector grows, so a refused key leaves the collection unchanged.
    // Lines without a key skip it and may repeat.
    if (!sKey.empty() && std::find(keys_.begin(), keys_.end(), sKey) != keys_.end())
        throw std::invalid_argument("An adjustment line with the key " + sKey + " is already in the collection");
    InventoryAdjsutmentDetail line;
    line.ADjustmentType = ADjustmentType;
    line.LocationCode = LocationCode;
    line.LocationName = LocationName;
    line.ItemCode = ItemCode;
    line.ItemName = ItemName;
    line.UnitCode = UnitCode;
    line.UnitName = UnitName;
    line.UnitQty = UnitQty;
    line.Quantity = Quantity;
    line.Price = Price;
    line.Amount = Amount;
    line.StockInHand = StockInHand;
    line.ProjNo = ProjNo;
    line.AdjNo = AdjNo;
    lines_.push_back(std::move(line));
    keys_.push_back(sKey);
    // The reference points into the vector; a later Add or Remove can invalidate it.
    return lines_.back();
}

size_t InventoryAdjustmentDetails::indexOf(int32_t position) const {
    // With three lines, position 3 gives index 2, while 0 and 4 throw.
    if (position < 1 || position > Count())
        throw std::out_of_range("No adjustment line at position " + std::to_string(position));
    return static_cast<size_t>(position - 1);
}

size_t InventoryAdjustmentDetails::indexOf(const std::string& key) const {
    // An empty key finds nothing, as it would otherwise match the first line added without one.
    const auto found = key.empty() ? keys_.end() : std::find(keys_.begin(), keys_.end(), key);
    if (found == keys_.end()) throw std::out_of_range("No adjustment line under the key " + key);
    return static_cast<size_t>(found - keys_.begin());
}

InventoryAdjsutmentDetail& InventoryAdjustmentDetails::Item(int32_t position) { return lines_[indexOf(position)]; }
const InventoryAdjsutmentDetail& InventoryAdjustmentDetails::Item(int32_t position) const {
    return lines_[indexOf(position)];
}
InventoryAdjsutmentDetail& InventoryAdjustmentDetails::Item(const std::string& key) { return lines_[indexOf(key)]; }

void InventoryAdjustmentDetails::Remove(int32_t position) { eraseAt(indexOf(position)); }
void InventoryAdjustmentDetails::Remove(const std::string& key) { eraseAt(indexOf(key)); }

void InventoryAdjustmentDetails::eraseAt(size_t at) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(at));
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace AMBInventory
