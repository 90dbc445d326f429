#pragma once
// Stock per location: an item's quantity at each location of a branch (LocationStock), raised or
// lowered by every stock movement and never taken below 0, and a bill of materials' quantity and
// value per location (Bill_Of_Materials_Stock). Quantities are base units. The updates work on the
// caller's connection inside its transaction; GetLocationStock reads on a connection of its own.

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBInventory {

enum class Stock_Mode { Increase = 0, Decrease = 1 };

// The refusal of a decrease that the stock does not cover, naming the item by its code without
// the company prefix.
std::string ItemShortageText(const std::string& itemCodeWithoutCompany);

class LocationStock {
public:
    std::string ADOConnectionString;  // GetLocationStock's own connection
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned
    std::string UnitName;      // kept only
    std::string BOMNo;
    double BOMValue = 0;       // in: the value an Increase adds; out: what a Decrease took away
    std::string ItemCode;      // company prefix in front
    std::string BranchPrefix;
    std::string CompanyPrefix;
    std::string ItemName;
    std::string LocationCode;  // a whole number as text: INV_Location_Code of Inventory_Location
    std::string LocationName;
    Text::DateTime LastUpdate;
    std::optional<int> QuantityDigits;  // the company's, when the caller read them already

    // The quantity as text; a text that is not a number throws Text::ConversionError.
    std::string LocationQty() const;
    void setLocationQty(std::string_view quantity);
    void setLocationQty(double quantity) { locationQty_ = quantity; }
    const std::string& ErrDesc() const { return errDesc_; }

    // Adds LocationQty to, or takes it from, the item's row at the location in the branch.
    bool UpdateLocationStock(Stock_Mode mode);
    // Reads the item's row at the location in the branch.
    bool GetLocationStock();
    // Adds to or takes from the bill of materials' quantity and value at the location.
    bool Update_BOM_Location_Stock(Stock_Mode mode);

private:
    bool fail(std::string message);
    // Completes the location: location 1 when both are empty, the stored name for a bare code.
    bool resolveLocation(Db::Connection& db);

    double locationQty_ = 0;
    std::string errDesc_;
};

}  // namespace AMBInventory
