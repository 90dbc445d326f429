// Item search and unit prices of the lookup service. Text columns compare without regard to
// letter case on both engines, so a key upper-cased here finds what it would find as typed.
#include "Components/AMBInventory/Inventory.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Strings.h"

namespace AMBInventory {
namespace {

// Ends in a blank because unitQuery appends the condition, WHERE included, straight after it. Code
// that reads a unit row by column name depends on this list.
constexpr const char* kUnitColumns =
    "SELECT Item_Code, Unit_Code, Unit_Name, Unit_Qty, Barcode, Cash_Sales_Price, Credit_Sales_Price, SPL_Price_Flag,"
    " SPL_Price, SPL_Price_Start_Date, SPL_Price_End_Date, Min_Negotiation_Price, FOC_Flag FROM Item_Detail ";

// The units' query with its condition.
std::string unitQuery(std::string_view condition) {
    std::string sql(kUnitColumns);
    sql += condition;
    return sql;
}

// A special price applies from its first to its last day, both whole days included.
bool specialPriceApplies(const Db::Recordset& units, size_t row, const Text::DateTime& date) {
    // Comparing date parts drops the time of day: with an end date of 10 March, a sale on 10 March
    // at 18:30 still gets the special price, and one on 11 March at 00:05 does not.
    if (!units.at(row, "SPL_Price_Flag").toBool()) return false;
    const Text::DateTime day = date.datePart();
    return units.at(row, "SPL_Price_Start_Date").toDateTime().datePart() <= day &&
           day <= units.at(row, "SPL_Price_End_Date").toDateTime().datePart();
}

// Copies a text column into a property when the stored text is not empty.
void takeText(const Db::Value& value, std::string& property) {
    if (!value.toString().empty()) property = value.toString();
}

}  // namespace

// Chooses the unit row to sell by, fills the unit and price properties from it and returns its
// index, so that the caller can read further columns of the same row. The recordset must hold at
// least one row, because row 0 is read when no special price applies.
size_t Inventory::takePricedUnit(const Db::Recordset& units, const std::string& transactionType,
                                 const Text::DateTime& date) {
    size_t row = 0;
    bool special = false;
    // Stops at the first row whose special price applies on the date, so the query's ORDER BY
    // decides between several. If rows 1 and 2 both qualify, row 1 is taken; if none does, row 0
    // stays chosen at its normal price.
    for (size_t r = 0; r < units.recordCount() && !special; ++r)
        if (specialPriceApplies(units, r, date)) row = r, special = true;
    ItemDefaultUnitCode = units.at(row, "Unit_Code").toString();
    ItemDefaultUnitName = units.at(row, "Unit_Name").toString();
    UnitQty = units.at(row, "Unit_Qty").toDouble();
    // A running special price goes before the transaction type. Otherwise "cash" in any letter
    // case takes the cash price, and every other text, an empty one included, takes the credit
    // price.
    const char* price = special ? "SPL_Price"
                        : Text::UCase(transactionType) == "CASH" ? "Cash_Sales_Price"
                                                                 : "Credit_Sales_Price";
    ItemDefaultUnitPrice = units.at(row, price).toDouble();
    negotiablePrice_ = units.at(row, "Min_Negotiation_Price").toDouble();
    takeText(units.at(row, "Barcode"), Barcode);
    return row;
}

// Looks an item up by code, barcode or alias on the caller's connection and fills in what it
// finds. A key that matches nothing is no failure here: the verb still returns true, so the caller
// has to judge by the properties.
bool Inventory::GetItemDetails(const std::string& strID, CodeType codeType, const std::string& TransactionType) {
    const char* priceColumn = TransactionType == "Cash" ? "Cash_Sales_Price" : "Credit_Sales_Price";
    const std::string key = Text::UCase(strID);
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        // Reads by the ItemCode property, so the barcode and alias cases call it only after they
        // have put the found code there.
        auto readName = [&] {
            const Db::Recordset item = db.query("SELECT Item_Name FROM Item_Master WHERE Item_Code = ?", {ItemCode});
            if (!item.empty()) ItemName = item["Item_Name"].toString();
        };
        auto readAlias = [&] {
            const Db::Recordset alias =
                db.query("SELECT Item_Alias_Name FROM Item_Alias WHERE Item_Code = ? ORDER BY Item_Alias_ID", {ItemCode});
            if (!alias.empty()) takeText(alias["Item_Alias_Name"], ItemAliasName);
        };
        // When several units carry the default flag, the lowest unit code comes first, and that
        // first row is the one used below.
        auto defaultUnit = [&](const std::string& code) {
            return db.query(unitQuery("WHERE Item_Code = ? AND Default_Unit_Flag = 1 ORDER BY Unit_Code"),
                            {code});
        };
        Db::Recordset unit;
        switch (codeType) {
        case CodeType::ItemID: {
            const Db::Recordset item = db.query("SELECT Item_Code, Item_Name FROM Item_Master WHERE Item_Code = ?", {key});
            if (!item.empty()) {
                ItemCode = item["Item_Code"].toString();
                ItemName = item["Item_Name"].toString();
            }
            unit = defaultUnit(strID);
            readAlias();
            break;
        }
        case CodeType::Barcode1:
            // A barcode stored for several items or units resolves to the lowest item code, then
            // the lowest unit code. The unit is the one that carries the barcode, not the item's
            // default unit.
            unit = db.query(unitQuery("WHERE Barcode = ? ORDER BY Item_Code, Unit_Code"), {key});
            if (!unit.empty()) ItemCode = unit["Item_Code"].toString();
            readName();
            readAlias();
            break;
        case CodeType::AliasName: {
            const Db::Recordset alias =
                db.query("SELECT Item_Code, Item_Alias_Name FROM Item_Alias WHERE Item_Alias_Name = ?", {key});
            if (!alias.empty()) {
                ItemCode = alias["Item_Code"].toString();
                takeText(alias["Item_Alias_Name"], ItemAliasName);
            }
            readName();
            unit = defaultUnit(ItemCode);
            break;
        }
        }
        // This path takes the plain cash or credit price and does not look at special prices.
        // Empty texts and a Null price leave the properties as they were.
        if (!unit.empty()) {
            takeText(unit["Unit_Name"], ItemDefaultUnitName);
            if (!unit[priceColumn].isNull()) ItemDefaultUnitPrice = unit[priceColumn].toDouble();
            takeText(unit["Barcode"], Barcode);
            FOCFlag = unit["FOC_Flag"].toBool();
        }
        return true;
    });
}

// Prices one named unit of an item, through a connection of its own. The item code and unit name
// are stored in the properties first, since the query takes its parameters from there.
bool Inventory::Get_Unit_Details(const std::string& PItemCode, const std::string& PUnitName,
                                 const std::string& PTransactionType, const Text::DateTime& PSpecialDate) {
    ItemCode = PItemCode;
    ItemDefaultUnitName = PUnitName;
    return AMBSystem::RunVerb(errDesc_, [&] {
        const Db::Recordset units =
            Db::Connection::open(ADOConnectionString)
                ->query(unitQuery("WHERE Item_Code = ? AND Unit_Name = ? ORDER BY Unit_Code"),
                        {ItemCode, ItemDefaultUnitName});
        // Has to come before takePricedUnit, which reads row 0 without checking.
        if (units.empty()) return fail("Invalid Unit");
        // The flag comes from the row that gave the price, which need not be the first when
        // several rows share the unit name.
        FOCFlag = units.at(takePricedUnit(units, PTransactionType, PSpecialDate), "FOC_Flag").toBool();
        return true;
    });
}

// Resolves one typed text by trying it as an item code, then a barcode, an item name and an alias;
// the first match wins. The code is compared with the whole text, the other three with the text
// less its first two characters: "01ABC" is sought as code "01ABC", then as "ABC".
bool Inventory::Get_Item_Details(const std::string& PItemString, const std::string& PTransactionType,
                                 const Text::DateTime& PSpecialDate) {
    barCodeFlag_ = false;
    aliasFlag_ = false;
    const std::string whole = Text::UCase(PItemString);
    // A text of two characters or fewer leaves nothing to search by, so it can only match as an
    // item code.
    const std::string text = whole.size() > 2 ? whole.substr(2) : std::string();
    return AMBSystem::RunVerb(errDesc_, [&] {
        auto db = Db::Connection::open(ADOConnectionString);
        Db::Recordset units;
        Db::Recordset hit = db->query("SELECT Item_Code, Item_Name FROM Item_Master WHERE Item_Code = ?", {whole});
        if (hit.empty() && !text.empty()) {
            units = db->query(unitQuery("WHERE Barcode = ? ORDER BY Item_Code, Unit_Code"), {text});
            if (!units.empty()) {
                // The barcode's own rows stay in units and are priced at the end, so the scanned
                // unit is sold and not the item's default one.
                ItemCode = units["Item_Code"].toString();
                ItemDefaultUnitCode = units["Unit_Code"].toString();
                barCodeFlag_ = true;
            } else {
                hit = db->query("SELECT Item_Code, Item_Name FROM Item_Master WHERE Item_Name = ? ORDER BY Item_Code",
                                {text});
                if (hit.empty()) {
                    const Db::Recordset alias =
                        db->query("SELECT Item_Code, Item_Alias_Name FROM Item_Alias WHERE Item_Alias_Name = ?", {text});
                    if (alias.empty()) return fail("Invalid Item");
                    ItemCode = alias["Item_Code"].toString();
                    ItemAliasName = alias["Item_Alias_Name"].toString();
                    aliasFlag_ = true;
                }
            }
        }
        // Without a flag, the match was by code or name and hit holds the item. It is still empty
        // here when the text was too short for the later searches, which were then skipped.
        if (!barCodeFlag_ && !aliasFlag_) {
            if (hit.empty()) return fail("Invalid Item");
            ItemCode = hit["Item_Code"].toString();
            ItemName = hit["Item_Name"].toString();
        } else {
            // A barcode or alias row carries no item name, so it is read by the code just found.
            const Db::Recordset item = db->query("SELECT Item_Name FROM Item_Master WHERE Item_Code = ?", {ItemCode});
            if (!item.empty()) ItemName = item["Item_Name"].toString();
        }
        if (!barCodeFlag_)
            units = db->query(
                unitQuery("WHERE Item_Code = ? AND Default_Unit_Flag = 1 ORDER BY Unit_Code"), {ItemCode});
        // An item without a default unit is still found: the verb succeeds and leaves the unit and
        // price properties untouched.
        if (!units.empty()) takePricedUnit(units, PTransactionType, PSpecialDate);
        return true;
    });
}

// Loads what one vendor calls and last charged for one item. The joins are inner ones, so the item
// and the vendor must both exist in their master tables for a row to come back.
bool Inventory::Get_Vendor_Item() {
    if (ADOConnectionString.empty()) return fail("Invalid Connection string Property.");
    if (VendorCode.empty()) return fail("Invalid Vendor ID.");
    if (ItemCode.empty()) return fail("Invalid Item Code.");
    return AMBSystem::RunVerb(errDesc_, [&] {
        const Db::Recordset row = Db::Connection::open(ADOConnectionString)
                                      ->query("SELECT vi.Vendor_Item_Code, vi.Vendor_Item_Description, im.Item_Name,"
                                              " vm.Vendor_Name, vi.Last_Purchase_Price FROM Vendor_Items vi"
                                              " JOIN Item_Master im ON im.Item_Code = vi.Item_Code"
                                              " JOIN Vendor_Master vm ON vm.Vendor_Code = vi.Vendor_Code"
                                              " WHERE vi.Item_Code = ? AND vi.Vendor_Code = ?",
                                              {ItemCode, VendorCode});
        // Only a single match counts; with none or several, no property is changed.
        if (row.recordCount() != 1) return false;
        VendorName = Text::Trim(row["Vendor_Name"].toString());
        // A blank column keeps the property's present value, whereas the vendor's name above is
        // overwritten even by a blank.
        auto trimmed = [&](const char* column, std::string& property) {
            const std::string value = Text::Trim(row[column].toString());
            if (!value.empty()) property = value;
        };
        trimmed("Item_Name", ItemName);
        trimmed("Vendor_Item_Code", VendorItemCode);
        trimmed("Vendor_Item_Description", VendorItemName);
        LastPurchasePrice = row["Last_Purchase_Price"].toDouble();
        return true;
    });
}

}  // namespace AMBInventory

