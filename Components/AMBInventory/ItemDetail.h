#pragma once
// One unit of an item as the item object lists it (ItemDetail), and the ordered collection of them
// (ItemDetails), read by position from 1 or by key.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Text/DateTime.h"

namespace AMBInventory {

struct ItemDetail {
    bool SplPriceFlag = false;
    double SplPrice = 0;
    Text::DateTime SplPriceEndDate;
    Text::DateTime SplPriceStardDate;
    double MinNegotiablePrice = 0;
    double CreditSalePrice = 0;
    double CashSalePrice = 0;
    bool DefaultUnitFlag = false;
    std::string Barcode;
    double UnitQty = 0;
    double UnitPrice = 0;
    std::string UnitName;
    int32_t UnitCode = 0;
    std::string ItemCode;
};

class ItemDetails {
public:
    // Appends an entry (under sKey when it is not empty); the special price and its window are
    // kept only when SplPriceFlag is set. A key already in use throws std::invalid_argument.
    std::shared_ptr<ItemDetail> Add(const std::string& ItemCode, int32_t UnitCode, const std::string& UnitName,
                                    double UnitPrice, double UnitQty, bool DefaultUnitFlag, double CashSalePrice,
                                    double CreditSalePrice, double MinNegotiablePrice, bool SplPriceFlag,
                                    double SplPrice, const std::string& Barcode = {},
                                    const Text::DateTime& SplPriceStardDate = {},
                                    const Text::DateTime& SplPriceEndDate = {}, const std::string& sKey = {});

    // By position (1 to Count) or by key; std::out_of_range when there is none.
    std::shared_ptr<ItemDetail> Item(int32_t position) const;
    std::shared_ptr<ItemDetail> Item(const std::string& key) const;
    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    void Remove(int32_t position);
    void Remove(const std::string& key);

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    size_t indexOf(int32_t position) const;
    size_t indexOf(const std::string& key) const;

    std::vector<std::shared_ptr<ItemDetail>> entries_;  // shared: a caller may keep an entry alive
    std::vector<std::string> keys_;                     // beside each entry; empty when it has none
};

}  // namespace AMBInventory
