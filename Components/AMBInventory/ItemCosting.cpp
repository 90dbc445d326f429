#include <stdexcept>

#include "Components/AMBInventory/Item.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBInventory {
namespace {

// The cost of one base unit of the item's first open batch, oldest first or newest first.
std::optional<double> batchCost(Db::Connection& db, const std::string& itemCode, bool newestFirst) {
    const Db::Recordset batch = db.query(
        std::string("SELECT Purchase_Item_Amount, Total_Purchase_Qty FROM Purchase_Log"
                    " WHERE Item_Code = ? AND Total_Purchase_Qty - COALESCE(Sold_Qty, 0) > 0"
                    " ORDER BY Purchase_Log_Date ") +
            (newestFirst ? "DESC" : "ASC") + " LIMIT 1",
        {itemCode});
    if (batch.empty()) return std::nullopt;
    const double quantity = batch["Total_Purchase_Qty"].toDouble();
    if (quantity == 0) throw std::runtime_error("Division by zero");
    return batch["Purchase_Item_Amount"].toDouble() / quantity;
}

}  // namespace

bool Item::Get_Unit_Price() {
    if (Text::Trim(CostingType).empty()) return fail("Invalid Costing TYpe");
    return AMBSystem::RunVerb(errDesc_, [&] {
        // An empty type counts as a stock item; a type that is not a number is an error.
        const double type = ItemType.empty() ? 0 : Text::CDbl(ItemType);
        if (type != 0 && type != 3) return true;
        std::optional<double> cost;
        if (CostingType == "FIFO" || CostingType == "LIFO") {
            cost = batchCost(*Db::Connection::open(ADOConnectionString), ItemCode(), CostingType == "LIFO");
        } else if (CostingType == "AVEG") {
            const Db::Recordset row = Db::Connection::open(ADOConnectionString)
                                          ->query("SELECT Average_Cost FROM Item_Master WHERE Item_Code = ?", {ItemCode()});
            if (!row.empty()) cost = row["Average_Cost"].toDouble();
        }
        if (cost) UnitPrice = *cost;
        return true;
    });
}

bool Item::Get_Unit_Details(bool PDefaultUnitFlag) {
    if (!Get_Item(false)) return false;
    ItemDetails& details = itemDetails();
    return AMBSystem::RunVerb(errDesc_, [&] {
        const Db::Recordset units = Db::Connection::open(ADOConnectionString)->query(
            std::string("SELECT * FROM Item_Detail WHERE Item_Code = ?") +
                (PDefaultUnitFlag ? " AND Default_Unit_Flag = 1" : "") + " ORDER BY Unit_Code",
            {ItemCode()});
        if (units.empty()) return fail("Invalid Item Code !");
        if (!Get_Unit_Price()) return false;
        for (size_t r = 0; r < units.recordCount(); ++r) {
            const double unitQty = units.at(r, "Unit_Qty").toDouble();
            details.Add(ItemCode(), units.at(r, "Unit_Code").toInt(), units.at(r, "Unit_Name").toString(),
                        unitQty * UnitPrice, unitQty, units.at(r, "Default_Unit_Flag").toBool(),
                        units.at(r, "Cash_Sales_Price").toDouble(), units.at(r, "Credit_Sales_Price").toDouble(),
                        units.at(r, "Min_Negotiation_Price").toDouble(), units.at(r, "SPL_Price_Flag").toBool(),
                        units.at(r, "SPL_Price").toDouble(), Text::Trim(units.at(r, "Barcode").toString()));
        }
        return true;
    });
}

}  // namespace AMBInventory
