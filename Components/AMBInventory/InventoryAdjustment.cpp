/*
 * Saves an inventory adjustment as one master row with numbered detail rows, and reads it back.
 * Creating and updating share one path: validate, then let the common save routine call back to
 * write the master first and the lines after it, all keyed by AdjNo. Reading fills the same fields
 * and replaces the line collection. A line for which endsDocument() holds closes the list, and
 * whatever follows it is neither checked nor saved. Only the document's own two tables are written
 * here; LocationStock is read to show what is in hand.
 */
#include "Components/AMBInventory/InventoryAdjustment.h"
#include "Components/AMBAccounts/AmountDigits.h"

#include <stdexcept>

#include "Components/AMBSystem/ClosedYear.h"
#include "Components/AMBSystem/DocumentNumbering.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SMStatus.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBInventory {
namespace {

// The number from its eighth character on: "TMP" and the identity while saved.
std::string IdentityPart(const std::string& number) { return number.size() > 7 ? number.substr(7) : std::string(); }

}  // namespace

// Callers share the document's own collection and never receive null. The empty one handed out
// before there are lines is not kept, so lines added to it do not become part of the document.
std::shared_ptr<InventoryAdjustmentDetails> InventoryAdjustment::AdjustmentDetails() const {
    return lines_ ? lines_ : std::make_shared<InventoryAdjustmentDetails>();
}

bool InventoryAdjustment::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

// Checks what can be told from the fields alone. A negative quantity passes here, where only 0 is
// refused, and is stopped later by SaveAdjustmentDetails.
bool InventoryAdjustment::ValidateAdjustment() {
    if (const auto refusal =
            AMBSystem::DocumentHeaderRefusal(AdoConnectionObject, CompanyPrefix, DocumentPrefix, BranchPrefix))
        return fail(*refusal);
    if (AdjDate.isZero()) return fail("Invalid Adjustment Date.");
    // Item counts from 1. A closing line in first place means a document without lines, even
    // though Count is above 0.
    if (!lines_ || lines_->Count() == 0 || lines_->Item(1).endsDocument()) return fail("Invalid Item Details");
    for (const InventoryAdjsutmentDetail& line : *lines_) {
        if (line.endsDocument()) break;
        if (line.UnitName.empty()) return fail("Invalid Unit");
        if (line.Quantity == 0) return fail("Invalid Qty");
        if (line.UnitCode == 0) return fail("Invalid Unit");
        if (line.LocationCode == 0) return fail("Invalid Location");
    }
    return true;
}

bool InventoryAdjustment::Create_Adjustment() {
    if (!ValidateAdjustment()) return false;
    Db::Connection& db = *AdoConnectionObject;
    // The number and identity exist only once SaveNewDocument calls back, and they must be in the
    // fields before either save method runs, since both write AdjNo into their rows. When the
    // master fails, the lines are not attempted.
    return AMBSystem::SaveNewDocument(db, AdjustmentKind, {CompanyPrefix, BranchPrefix, DocumentPrefix}, Shown, errDesc_,
                                      [&](const std::string& number, int32_t identity) {
                                          AdjNo = number;
                                          AdjIdentity = std::to_string(identity);
                                          return SaveAdjustmentMaster(db, AMBSystem::MasterSave::New) &&
                                                 SaveAdjustmentDetails(db);
                                      });
}

bool InventoryAdjustment::Update_Adjustment() {
    if (!ValidateAdjustment()) return false;
    Db::Connection& db = *AdoConnectionObject;
    // Its stock was moved from the stored lines; rewriting them would leave the two apart.
    return AMBSystem::SaveDocumentUpdate(db, AdjustmentKind, AdjNo, Shown, errDesc_, [&] {
        // Asked here and not in ValidateAdjustment, which also serves new documents that have no
        // stored row yet.
        if (db.scalar("SELECT Cancel_Flag FROM Inventory_Adjustment_Master WHERE INV_Adj_No = ?", {AdjNo}).toInt() != 0)
            return fail("The adjustment " + AdjNo + " is cancelled.");
        return SaveAdjustmentMaster(db, AMBSystem::MasterSave::Update) && SaveAdjustmentDetails(db);
    });
}

// The columns set first are the ones an update may change; the number, identity, prefixes and
// Last_Update of the master are written only on insert. An update also removes the stored lines,
// so SaveAdjustmentDetails must follow in the same save or the document is left without any.
bool InventoryAdjustment::SaveAdjustmentMaster(Db::Connection& db, AMBSystem::MasterSave kind) {
    AMBSystem::RowWriter row;
    row.set("Inv_Adj_Date", AdjDate).set("Inv_Adj_Comments", AMBSystem::TextOrNull(Comments));
    if (kind == AMBSystem::MasterSave::Update) {
        // Adding it again would move the stock of one processed meanwhile a second time.
        if (row.update(db, "Inventory_Adjustment_Master", "INV_Adj_No", AdjNo) == 0)
            throw std::runtime_error(AMBSystem::DocumentGoneText(AdjNo));
        // Deleting after the master update means lines are removed only for a document known to
        // exist.
        db.execute("DELETE FROM Inventory_Adjustment_Detail WHERE INV_Adj_No = ?", {AdjNo});
        return true;
    }
    row.set("INV_Adj_No", AdjNo)
        .set("Inv_Adj_Identity", AdjIdentity)
        .set("Company_Prefix", CompanyPrefix)
        .set("Branch_Prefix", BranchPrefix)
        .set("Document_Prefix", DocumentPrefix)
        .set("Last_Update", LastUpdate)
        .insert(db, "Inventory_Adjustment_Master");
    return true;
}

bool InventoryAdjustment::SaveAdjustmentDetails(Db::Connection& db) {
    // Every table the adjustment moves stores its quantities to the company's digits.
    const int digits = AMBAccounts::CompanyQuantityDigits(db, CompanyPrefix);
    // Quantities and amounts each have their own number of digits; this one is for the line
    // amount.
    const int amountDigits = AMBAccounts::CompanyAmountDigits(db, CompanyPrefix);
    // Numbers the lines from 1 in SL_No, the order they are read back in, and tells at the end
    // whether any line was written.
    int32_t position = 0;
    for (const InventoryAdjsutmentDetail& line : *lines_) {
        if (line.endsDocument()) break;
        // Written as a negated comparison so that NaN is refused together with zero and negative
        // quantities.
        if (!(line.Quantity > 0)) return fail("Invalid Quantity");
        // Refused instead of rounded here, so the stored line cannot differ from what was entered:
        // with 2 digits, 1.255 is too fine.
        if (const auto refused = AMBAccounts::FinerQuantityRefusal(line.Quantity, digits)) return fail(*refused);
        AMBSystem::RowWriter row;
        // A Unit_Qty of 0 is stored as 1, so the quantity then counts base units. The amount is
        // worked out again from quantity and price; an amount carried by the line is not used.
        row.set("INV_Adj_No", AdjNo)
            .set("SL_No", ++position)
            .set("INV_ADJ_Type", Text::Trim(line.ADjustmentType))
            .set("Location_Code", line.LocationCode)
            .set("Location_Name", Text::Trim(line.LocationName))
            .set("Item_Code", Text::Trim(line.ItemCode))
            .setTrimmedWhenNotBlank("Item_Name", line.ItemName)
            .set("Unit_Code", line.UnitCode)
            .set("Unit_Qty", line.UnitQty == 0 ? 1.0 : line.UnitQty)
            .set("Inv_Adj_Qty", line.Quantity)
            .set("INV_Adj_Price", line.Price)
            .set("Inv_Adj_Amount", AdjustmentLineAmount(line.Quantity, line.Price, amountDigits))
            .setTrimmedWhenNotBlank("Proj_No", line.ProjNo)
            .set("Last_Update", LastUpdate);
        // The unit name may carry a period type after its first dash: "Box-M" is stored as "Box"
        // and "M", and "A-B-C" as "A" and "B-C". Without a dash the whole text is the unit name
        // and Period_Type is not set.
        if (!Text::TrimView(line.UnitName).empty()) {
            const size_t dash = line.UnitName.find('-');
            row.set("Unit_Name", line.UnitName.substr(0, dash));
            if (dash != std::string::npos) row.set("Period_Type", line.UnitName.substr(dash + 1));
        }
        row.insert(db, "Inventory_Adjustment_Detail");
    }
    return position > 0;
}

bool InventoryAdjustment::Get_Adjustment() { return readAdjustment(nullptr); }

// Given a connection, reads through it; given null, opens one that `own` keeps alive until the
// lines are loaded. ADOConnectionString is required in both cases.
bool InventoryAdjustment::readAdjustment(Db::Connection* connection) {
    if (ADOConnectionString.empty()) return fail("Invalid Connection string Property.");
    if (AdjNo.empty()) return fail("Invalid Adjustment Number");
    return AMBSystem::RunVerb(errDesc_, [&] {
        std::unique_ptr<Db::Connection> own;
        if (connection == nullptr) connection = (own = Db::Connection::open(ADOConnectionString)).get();
        Db::Connection& db = *connection;
        const Db::Recordset row = db.query("SELECT * FROM Inventory_Adjustment_Master WHERE INV_Adj_No = ?", {AdjNo});
        if (row.empty()) return fail("Invalid Adjustment Number");
        // The master's fields come before the lines because LoadAdjustmentDetails uses
        // BranchPrefix to find the stock and ProcessedFlag to decide whether to show it. A Null
        // column leaves the field as it was.
        AMBSystem::CopyWhenNotNull(row, "Company_Prefix", CompanyPrefix);
        AMBSystem::CopyWhenNotNull(row, "Branch_Prefix", BranchPrefix);
        AMBSystem::CopyWhenNotNull(row, "Document_Prefix", DocumentPrefix);
        // Cut from the number, not read from the identity column: a number of ten characters gives
        // its last three, and one of seven or fewer gives an empty text.
        AdjIdentity = IdentityPart(row["INV_Adj_No"].toString());
        if (!row["Inv_Adj_Date"].isNull()) AdjDate = row["Inv_Adj_Date"].toDateTime();
        AMBSystem::CopyText(row, "Inv_Adj_Comments", Comments);
        AMBSystem::CopyWhenNotNull(row, "Cancel_Flag", CancelFlag);
        AMBSystem::CopyWhenNotNull(row, "Processed_Flag", ProcessedFlag);
        LoadAdjustmentDetails(db);
        return true;
    });
}

void InventoryAdjustment::LoadAdjustmentDetails(Db::Connection& db) {
    // A fresh collection: the lines a caller saved from would otherwise be posted a second time.
    lines_ = std::make_shared<InventoryAdjustmentDetails>();
    // A loading error keeps the lines read so far and leaves its text; the document still loads.
    AMBSystem::RunVerb(errDesc_, [&] {
        // The outer join keeps a line whose item has no stock row at that location in this branch.
        Db::Recordset rows = db.query(
            "SELECT d.*, s.Location_Qty FROM Inventory_Adjustment_Detail d"
            " LEFT JOIN LocationStock s ON s.Item_Code = d.Item_Code AND s.Inv_Location_Code = d.Location_Code"
            " AND s.Branch_Prefix = ? WHERE d.INV_Adj_No = ? ORDER BY d.SL_No",
            {BranchPrefix, AdjNo});
        // Positions are counted afresh from 1 in SL_No order, so they stay continuous even if the
        // stored numbers have gaps.
        for (int32_t position = 1; !rows.eof(); rows.moveNext(), ++position) {
            const double unitQty = rows["Unit_Qty"].toDouble();
            // Turns the location's stock into the line's unit: 24 at the location with a Unit_Qty
            // of 12 shows 2. A processed adjustment shows 0, and so does a line with a Unit_Qty of
            // 0, which could not be divided by.
            const double inHand = ProcessedFlag || unitQty == 0 ? 0 : rows["Location_Qty"].toDouble() / unitQty;
            lines_->Add(rows["INV_ADJ_Type"].toString(), rows["Location_Code"].toInt(),
                        rows["Location_Name"].toString(), rows["Item_Code"].toString(), rows["Item_Name"].toString(),
                        rows["Unit_Code"].toInt(), rows["Unit_Name"].toString(), unitQty,
                        rows["Inv_Adj_Qty"].toDouble(), rows["INV_Adj_Price"].toDouble(),
                        rows["Inv_Adj_Amount"].toDouble(), inHand, rows["Proj_No"].toString(), AdjNo,
                        std::to_string(position));
        }
        return true;
    });
}

}  // namespace AMBInventory
