#include "Components/AMBInventory/ItemDetail.h"

#include <algorithm>
#include <stdexcept>

namespace AMBInventory {

std::shared_ptr<ItemDetail> ItemDetails::Add(const std::string& ItemCode, int32_t UnitCode, const std::string& UnitName,
                                             double UnitPrice, double UnitQty, bool DefaultUnitFlag,
                                             double CashSalePrice, double CreditSalePrice, double MinNegotiablePrice,
                                             bool SplPriceFlag, double SplPrice, const std::string& Barcode,
                                             const Text::DateTime& SplPriceStardDate,
                                             const Text::DateTime& SplPriceEndDate, const std::string& sKey) {
    if (!sKey.empty() && std::find(keys_.begin(), keys_.end(), sKey) != keys_.end())
        throw std::invalid_argument("Key is already associated with an element of this collection");
    auto detail = std::make_shared<ItemDetail>();
    detail->ItemCode = ItemCode;
    detail->UnitCode = UnitCode;
    detail->UnitName = UnitName;
    detail->UnitPrice = UnitPrice;
    detail->UnitQty = UnitQty;
    detail->Barcode = Barcode;
    detail->DefaultUnitFlag = DefaultUnitFlag;
    detail->CashSalePrice = CashSalePrice;
    detail->CreditSalePrice = CreditSalePrice;
    detail->MinNegotiablePrice = MinNegotiablePrice;
    detail->SplPriceFlag = SplPriceFlag;
    if (SplPriceFlag) {
        detail->SplPriceStardDate = SplPriceStardDate;
        detail->SplPriceEndDate = SplPriceEndDate;
        detail->SplPrice = SplPrice;
    }
    entries_.push_back(detail);
    keys_.push_back(sKey);
    return detail;
}

size_t ItemDetails::indexOf(int32_t position) const {
    if (position < 1 || position > Count()) throw std::out_of_range("Invalid procedure call or argument");
    return static_cast<size_t>(position - 1);
}

size_t ItemDetails::indexOf(const std::string& key) const {
    const auto found = key.empty() ? keys_.end() : std::find(keys_.begin(), keys_.end(), key);
    if (found == keys_.end()) throw std::out_of_range("Invalid procedure call or argument");
    return static_cast<size_t>(found - keys_.begin());
}

std::shared_ptr<ItemDetail> ItemDetails::Item(int32_t position) const { return entries_[indexOf(position)]; }
std::shared_ptr<ItemDetail> ItemDetails::Item(const std::string& key) const { return entries_[indexOf(key)]; }

void ItemDetails::Remove(int32_t position) {
    const size_t i = indexOf(position);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(i));
}

void ItemDetails::Remove(const std::string& key) { Remove(static_cast<int32_t>(indexOf(key) + 1)); }

}  // namespace AMBInventory
