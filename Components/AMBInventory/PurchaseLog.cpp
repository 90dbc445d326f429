/*
 * Turns the fields of one purchase batch into a numbered Purchase_Log row and lets that row be
 * reshaped while nothing has been sold from it. Creation validates, draws a number from the
 * series, writes the row and then raises the counter, in that order. Updating first confirms the
 * number exists, then reads the row again for update before judging its sold quantity. The shape
 * method supplies the unit, quantity and cost columns to both paths.
 */
#include "Components/AMBInventory/PurchaseLog.h"

#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SMStatus.h"
#include "Components/AMBSystem/VerbBoundary.h"

namespace AMBInventory {


bool PurchaseLog::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

bool PurchaseLog::validate() {
    // The header check hands back a text only when it refuses, and that text becomes ErrDesc
    // unchanged.
    if (const auto refusal =
            AMBSystem::DocumentHeaderRefusal(AdoConnectionObject, CompanyPrefix, DocumentPrefix, BranchPrefix))
        return fail(*refusal);
    if (ItemCode.empty()) return fail("Invalid Item Code.");
    if (ItemName.empty()) return fail("Invalid Item Name.");
    // A batch made by assembly may lack its source document, but its quantities and, unless it is
    // free of charge, its cost are still required.
    if (!Assembly_Flag) {
        if (PurchaseDocumentNo.empty()) return fail("Invalid Purchase Document Number.");
        if (PurchaseDocumentPrefix.empty()) return fail("Invalid Purchase Document Prefix.");
    }
    // Written as a negated comparison so that NaN is refused along with 0 and negative numbers; a
    // plain <= 0 would let NaN through.
    if (!(PurchaseQty > 0)) return fail("Invalid Purchase Quantity.");
    if (!(TotalPurchaseQty > 0)) return fail("Invalid Total Purchase Quantity.");
    if (!FOC_Flag && !(PurchaseUnitPrice > 0)) return fail("Invalid Purchase Unit Price.");
    if (!FOC_Flag && !(PurchaseItemAmount > 0)) return fail("Invalid Purchase Item Amount.");
    return true;
}

// Fills the row it is given and returns the same one, so callers can go on chaining. Any column
// added here also becomes changeable through Update_PurchaseLog.
AMBSystem::RowWriter& PurchaseLog::shape(AMBSystem::RowWriter& row) const {
    return row.set("Unit_Code", UnitCode)
        .set("Unit_Name", UnitName)
        .set("FOC_Flag", FOC_Flag)
        .set("Unit_Qty", UnitQty)
        .set("Purchase_Qty", PurchaseQty)
        .set("Total_Purchase_Qty", TotalPurchaseQty)
        .set("Purchase_Unit_Price", PurchaseUnitPrice)
        .set("Purchase_Item_Amount", PurchaseItemAmount);
}

bool PurchaseLog::Create_PurchaseLog_Decrease() { return validate(); }

// A row that already carries the number is rewritten in all but its number, identity, company and branch.
void PurchaseLog::writeRow(Db::Connection& db) {
    AMBSystem::RowWriter row;
    shape(row)
        .set("Document_Prefix", DocumentPrefix)
        .set("Purchase_Log_Date", PurchaseLogDate)
        .set("Item_Code", ItemCode)
        .set("Item_Name", ItemName)
        .set("Purchase_Document_No", PurchaseDocumentNo)
        .set("Purchase_Document_Prefix", PurchaseDocumentPrefix)
        .set("Purchase_Document_SL_No", PurchaseDocumentSLNo > 0 ? Db::Value(PurchaseDocumentSLNo) : Db::Value())
        .set("Sold_Qty", SoldQty)
        .set("Assembly_Flag", Assembly_Flag)
        .set("Last_Update", LastUpdate);
    // When empty, the column is left out altogether, so rewriting an existing row keeps the
    // project number it already has.
    if (!ProjNo.empty()) row.set("Proj_No", ProjNo);
    // A fresh number is only looked up, which costs less than an update that finds nothing.
    if (!db.scalar("SELECT 1 FROM Purchase_Log WHERE Purchase_Log_No = ?", {PurchaseLogNo}).isNull()) {
        row.update(db, "Purchase_Log", "Purchase_Log_No", PurchaseLogNo);
        return;
    }
    // These four columns are set only on the way to an insert, which is why the rewrite above
    // returns first.
    row.set("Purchase_Log_No", PurchaseLogNo)
        .set("Purchase_Log_Identity", PurchaseLogIdentity)
        .set("Company_Prefix", CompanyPrefix)
        .set("Branch_Prefix", BranchPrefix)
        .insert(db, "Purchase_Log");
}

bool PurchaseLog::Create_PurchaseLog() {
    if (!validate()) return false;
    SkipChecking = true;
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = *AdoConnectionObject;
        SeriesNumber number(CompanyPrefix, BranchPrefix, DocumentPrefix, "Purchase Log");
        // The draw has to come first because the row carries the number. It receives errDesc_ to
        // report its own failure, so no fail call is needed.
        if (!number.draw(db, errDesc_)) return false;
        PurchaseLogIdentity = number.identity();
        PurchaseLogNo = number.number();
        writeRow(db);
        // The counter is raised last, and its result is the result of the whole creation: a false
        // here comes after the row was written, so the caller should roll back.
        return number.raise(errDesc_);
    });
}

bool PurchaseLog::Exist_PurchaseLog() {
    if (PurchaseLogNo.empty()) return fail("Invalid Purchase Log Number. ");
    return AMBSystem::RunVerb(errDesc_, [&] {
        const Db::Value found = AMBSystem::CallerConnection(AdoConnectionObject)
                                    .scalar("SELECT 1 FROM Purchase_Log WHERE Purchase_Log_No = ?", {PurchaseLogNo});
        if (found.isNull()) return fail("Purchase Log Number does not exists");
        return true;
    });
}

bool PurchaseLog::Update_PurchaseLog() {
    if (!Exist_PurchaseLog()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = *AdoConnectionObject;
        // Narrower than the existence check: the source document prefix must match as well, so a
        // known number with another prefix still ends in the refusal below.
        const Db::Recordset batch = db.queryForUpdate(
            "SELECT Purchase_Log_ID, Sold_Qty FROM Purchase_Log WHERE Purchase_Log_No = ? AND Purchase_Document_Prefix = ?",
            {PurchaseLogNo, PurchaseDocumentPrefix});
        if (batch.empty()) return fail("PurchaseLog Does not exist");
        // Quantity already issued left at the batch's old cost, so reshaping is limited to
        // untouched batches: a sold quantity of 2 out of 10 is enough to refuse.
        if (batch["Sold_Qty"].toDouble() > 0) return fail(" Due to Sold Quantity,Updation is not Possible");
        AMBSystem::RowWriter row;
        // Addresses the row by the ID just read, so the row changed is the one whose sold quantity
        // was tested.
        shape(row).set("Last_Update", LastUpdate).update(db, "Purchase_Log", "Purchase_Log_ID", batch["Purchase_Log_ID"]);
        return true;
    });
}

}  // namespace AMBInventory
