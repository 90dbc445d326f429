/*
 * Checks, writes and reads a single Item_Detail row through the public fields of the object, which
 * serve as both input and output. Create and update share writeFigures for the common columns and
 * defaultUnitFree for the single-default rule, then differ in how they treat the key. Refusals end
 * in fail, which leaves the reason for ErrDesc. Nothing here commits, so a written row lasts only
 * if the caller's transaction does.
 */
#include "Components/AMBInventory/ItemUnit.h"

#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SMStatus.h"
#include "Components/AMBSystem/VerbBoundary.h"

namespace AMBInventory {
namespace {

using AMBSystem::RowWriter;

constexpr const char* kUnitTaken = "This Unit Already Exists for the Item";
constexpr const char* kDefaultTaken = "The Item Already Has a Default Unit";

// The columns a creation and an update write alike.
void writeFigures(const ItemUnit& u, RowWriter& row) {
    row.set("Cash_Sales_Price", u.CashSalesPrice)
        .set("Credit_Sales_Price", u.CreditSalesPrice)
        .set("Prv_Cash_Sales_Price", u.PrvCashSalesPrice)
        .set("Prv_Credit_Sales_Price", u.PrvCreditSalesPrice)
        .set("Discount_Amount", u.DiscountAmount)
        .set("SPL_Price_Flag", u.SplPriceFlag)
        .set("SPL_Price", u.SplPrice)
        .set("SPL_Price_Start_Date", u.SPLPriceStartDate)
        .set("SPL_Price_End_Date", u.SplPriceEndDate)
        .set("Min_Negotiation_Price", u.MinNegotiationPrice)
        .set("Default_Unit_Flag", u.DefaultUnitFlag)
        .set("Unit_Qty", u.UnitQty)
        .set("Inv_Location_Code", u.INVLocationCode);
}

}  // namespace

// Returns false in every case, so a refusal can be written as one return statement, or as the
// right side of an || as in defaultUnitFree.
bool ItemUnit::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

bool ItemUnit::Validation() {
    AMBSystem::SMStatus gate;
    if (!gate.Status()) return fail(gate.ErrDesc());
    if (ItemCode.empty()) return fail("Invalid Item Code.");
    if (UnitName.empty()) return fail("Invalid Unit Name.");
    return true;
}

// The unit's own code is excluded from the search, so saving the present default again passes.
// With unit 1 as default, updating unit 1 with the flag set is accepted, while creating unit 2
// with the flag set is refused. A unit without the flag needs no query.
bool ItemUnit::defaultUnitFree(Db::Connection& db) {
    if (!DefaultUnitFlag) return true;
    const Db::Recordset others = db.query(
        "SELECT 1 FROM Item_Detail WHERE Item_Code = ? AND Default_Unit_Flag <> 0 AND Unit_Code <> ?", {ItemCode, UnitCode});
    return others.empty() || fail(kDefaultTaken);
}

bool ItemUnit::Create_ItemDetail() {
    if (!Validation()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        // This lookup answers the ordinary duplicate before anything is written; RefuseTakenKey
        // below gives the same message when the key is taken between this query and the insert.
        if (!db.query("SELECT 1 FROM Item_Detail WHERE Item_Code = ? AND Unit_Code = ?", {ItemCode, UnitCode}).empty())
            return fail(kUnitTaken);
        if (!defaultUnitFree(db)) return false;
        RowWriter row;
        row.set("Item_Code", ItemCode).set("Unit_Code", UnitCode).set("Unit_Name", UnitName);
        row.setWhenNotBlank("Barcode", Barcode);
        writeFigures(*this, row);
        // An empty name leaves the column out of the insert, whereas Update_ItemDetail writes the
        // name even when it is empty.
        if (!INVLocationName.empty()) row.set("INV_Location_Name", INVLocationName);
        row.set("Last_Update", LastUpdate);
        // A savepoint keeps the caller's transaction usable when another user took the unit meanwhile.
        Db::Savepoint step(db, "item_unit");
        if (!AMBSystem::RefuseTakenKey(errDesc_, kUnitTaken, [&] {
                row.insert(db, "Item_Detail");
                return true;
            }))
            return false;
        // Reached only once the insert has gone through; a refused key returns above with the
        // savepoint unreleased.
        step.release();
        return true;
    });
}

bool ItemUnit::Update_ItemDetail() {
    if (UnitName.empty()) return fail("Invalid Unit Name.");
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        if (!defaultUnitFree(db)) return false;
        RowWriter row;
        row.set("Unit_Name", UnitName);
        row.setWhenNotBlank("Barcode", Barcode);
        writeFigures(*this, row);
        row.set("INV_Location_Name", INVLocationName).set("Last_Update", LastUpdate);
        // The key goes in the condition and not among the written columns, so an update cannot
        // move a row to another item or unit code. A count of 0 means no row has this pair.
        if (row.update(db, "Item_Detail", {"Item_Code", "Unit_Code"}, {ItemCode, UnitCode}) == 0) return fail("Invalid Item");
        return true;
    });
}

bool ItemUnit::Get_ItemDetail() {
    if (ItemCode.empty()) return fail("Invalid Item Code. ");
    return AMBSystem::RunVerb(errDesc_, [&] {
        const Db::Recordset row = AMBSystem::CallerConnection(AdoConnectionObject)
                                      .query("SELECT * FROM Item_Detail WHERE Item_Code = ? AND Unit_Code = ?",
                                             {ItemCode, UnitCode});
        // Tested before the first assignment, so a missing row leaves the fields as the caller set
        // them.
        if (row.empty()) return fail("Invalid Item");
        UnitName = row["Unit_Name"].toString();
        AMBSystem::CopyText(row, "Barcode", Barcode);
        CashSalesPrice = row["Cash_Sales_Price"].toDouble();
        CreditSalesPrice = row["Credit_Sales_Price"].toDouble();
        PrvCashSalesPrice = row["Prv_Cash_Sales_Price"].toDouble();
        PrvCreditSalesPrice = row["Prv_Credit_Sales_Price"].toDouble();
        DiscountAmount = row["Discount_Amount"].toDouble();
        SplPriceFlag = row["SPL_Price_Flag"].toBool();
        SplPrice = row["SPL_Price"].toDouble();
        SPLPriceStartDate = row["SPL_Price_Start_Date"].toDateTime();
        SplPriceEndDate = row["SPL_Price_End_Date"].toDateTime();
        MinNegotiationPrice = row["Min_Negotiation_Price"].toDouble();
        DefaultUnitFlag = row["Default_Unit_Flag"].toBool();
        UnitQty = row["Unit_Qty"].toDouble();
        INVLocationCode = row["Inv_Location_Code"].toInt();
        AMBSystem::CopyWhenNotNull(row, "INV_Location_Name", INVLocationName);
        LastUpdate = row["Last_Update"].toDateTime();
        return true;
    });
}

}  // namespace AMBInventory
