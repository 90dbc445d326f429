#pragma once
// The lines of an inventory adjustment, in the order they were added, each reachable by its
// position (from 1) or by the text key it was added under.

#include <cstdint>
#include <string>
#include <vector>

namespace AMBInventory {

// Columns of the adjustment form's grid (row 0 is the heading), from which the lines are built.
namespace AdjustmentColumn {
constexpr int Type = 1;  // "Increase" or "Decrease"; an empty type ends the lines
constexpr int ItemId = 2;  // without the company prefix; an empty one ends the lines
constexpr int ItemName = 3;  // the cell's data holds the item's description
constexpr int LocationName = 4;
constexpr int Unit = 5;  // unit name, or unit name "-" period type
constexpr int StockInHand = 6;  // at the line's location, in the line's unit
constexpr int Quantity = 7;
constexpr int Price = 8;
constexpr int Amount = 9;
constexpr int Project = 10;  // the project number from its eighth character
constexpr int UnitCode = 11;
constexpr int UnitQty = 12;
constexpr int LocationCode = 13;
constexpr int ProjectNo = 14;
constexpr int Columns = 15;
}  // namespace AdjustmentColumn

// One line of an adjustment (the name is spelt as the system has always spelt it).
struct InventoryAdjsutmentDetail {
    std::string AdjNo;
    std::string ItemCode;  // company prefix in front
    std::string ItemName;
    std::string ADjustmentType;  // "Increase" or "Decrease"
    int32_t LocationCode = 0;
    std::string LocationName;
    int32_t UnitCode = 0;
    std::string UnitName;  // a unit with a period type: unit name, "-", period type
    double UnitQty = 0;    // base units in one unit of the line
    double StockInHand = 0;  // at the line's location, in the line's unit; display only
    double Quantity = 0;     // in the line's unit
    double Price = 0;
    double Amount = 0;  // as shown; the library stores its own working (AdjustmentLineAmount)
    std::string ProjNo;

    // Lines from the first without an item code or a type on are not part of the document.
    bool endsDocument() const;
};

// A line's amount as it is stored, brought into stock and posted: quantity x price, rounded once to
// the company's amount digits, halves away from zero. The window shows this same figure.
double AdjustmentLineAmount(double quantity, double price, int amountDigits);

class InventoryAdjustmentDetails {
public:
    // Appends a line; a key already present throws and adds nothing.
    InventoryAdjsutmentDetail& Add(const std::string& ADjustmentType, int32_t LocationCode,
                                   const std::string& LocationName, const std::string& ItemCode,
                                   const std::string& ItemName, int32_t UnitCode, const std::string& UnitName,
                                   double UnitQty, double Quantity, double Price, double Amount, double StockInHand,
                                   const std::string& ProjNo = {}, const std::string& AdjNo = {},
                                   const std::string& sKey = {});
    // The line at a position from 1, or under a key; throws std::out_of_range when there is none.
    InventoryAdjsutmentDetail& Item(int32_t position);
    InventoryAdjsutmentDetail& Item(const std::string& key);
    const InventoryAdjsutmentDetail& Item(int32_t position) const;
    int32_t Count() const { return static_cast<int32_t>(lines_.size()); }
    void Remove(int32_t position);
    void Remove(const std::string& key);

    auto begin() { return lines_.begin(); }
    auto end() { return lines_.end(); }
    auto begin() const { return lines_.begin(); }
    auto end() const { return lines_.end(); }

private:
    size_t indexOf(int32_t position) const;
    size_t indexOf(const std::string& key) const;
    void eraseAt(size_t at);

    std::vector<InventoryAdjsutmentDetail> lines_;
    std::vector<std::string> keys_;  // one per line; empty for a line without a key
};

}  // namespace AMBInventory
