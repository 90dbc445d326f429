#pragma once
// One unit row of an item (Item_Detail), created, rewritten and read on the caller's open
// connection, inside its transaction; the caller commits or rolls back.
//
// An item holds one row per unit code and at most one default unit: a second of either is
// refused, as is a unit without a name.

#include <cstdint>
#include <string>

#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBInventory {

class ItemUnit {
public:
    std::string ConnectionString;                   // kept only
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned

    std::string ItemCode;
    int32_t UnitCode = 0;
    std::string UnitName;
    std::string Barcode;  // an empty barcode is not stored, and a stored one is kept
    double CashSalesPrice = 0;
    double CreditSalesPrice = 0;
    double PrvCashSalesPrice = 0;
    double PrvCreditSalesPrice = 0;
    double DiscountAmount = 0;
    bool SplPriceFlag = false;
    double SplPrice = 0;
    Text::DateTime SPLPriceStartDate;
    Text::DateTime SplPriceEndDate;
    double MinNegotiationPrice = 0;
    bool DefaultUnitFlag = false;
    double UnitQty = 0;
    int32_t INVLocationCode = 0;
    std::string INVLocationName;
    Text::DateTime LastUpdate;

    const std::string& ErrDesc() const { return errDesc_; }

    bool Validation();
    bool Create_ItemDetail();
    // Rewrites the row of ItemCode and UnitCode.
    bool Update_ItemDetail();
    // Loads the row of ItemCode and UnitCode.
    bool Get_ItemDetail();

private:
    bool fail(std::string message);
    // False (with ErrDesc) when another unit row of the item is its default already.
    bool defaultUnitFree(Db::Connection& db);

    std::string errDesc_;
};

}  // namespace AMBInventory
