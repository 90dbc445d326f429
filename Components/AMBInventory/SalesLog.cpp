/*
 * Stores one sold or returned line as a Sales_Log row. Create_SalesLog checks the line, takes its
 * number, then rewrites the row that already carries that number or adds a new one. The number
 * comes from the document's shared SalesLogNumbers, whose counter is raised for all lines at the
 * first take, or from a series drawn here, whose counter is raised after the row is written.
 * Nothing commits, so after a false return the counter and rows stand as far as the work got until
 * the caller rolls back.
 */
#include "Components/AMBInventory/SalesLog.h"

#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SMStatus.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Strings.h"

namespace AMBInventory {

// Reserves count_ numbers in a row: with a first identity of 120 and a count of 3 the lines get
// 120, 121 and 122, and the counter is raised by 3. take calls it only with a count above 0, so
// the IN list below is not empty.
bool SalesLogNumbers::draw(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix,
                           const std::string& seriesPrefix, std::string& errDesc) {
    SeriesNumber first(companyPrefix, branchPrefix, seriesPrefix, "Sales Log");
    if (!first.draw(db, errDesc) || !first.raise(errDesc, count_)) return false;
    std::string marks;
    Db::Params texts;
    for (int32_t i = 0; i < count_; ++i) {
        numbers_.push_back({.identity = first.identity() + i, .text = first.numberOf(first.identity() + i)});
        marks += i == 0 ? "?" : ", ?";
        texts.emplace_back(numbers_.back().text);
    }
    std::unordered_set<std::string> stored;
    // One query looks up all the numbers. The stored text is trimmed because padding from the
    // column would hide a match and send a rewrite down the insert path.
    for (Db::Recordset row = db.query("SELECT Sales_Log_No FROM Sales_Log WHERE Sales_Log_No IN (" + marks + ")", texts);
         !row.eof(); row.moveNext())
        stored.insert(Text::Trim(row["Sales_Log_No"].toString()));
    for (Number& number : numbers_) number.stored = stored.contains(number.text);
    return true;
}

bool SalesLogNumbers::take(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix,
                           const std::string& seriesPrefix, Number& number, std::string& errDesc) {
    // Drawn once: later calls find numbers_ filled and ignore the prefixes they pass, so one
    // object serves one series. A count of 0 draws nothing and ends in the error below.
    if (numbers_.empty() && count_ > 0 && !draw(db, companyPrefix, branchPrefix, seriesPrefix, errDesc)) return false;
    if (next_ == numbers_.size()) {
        errDesc = "No sales log number was drawn for this line.";
        return false;
    }
    number = numbers_[next_++];
    return true;
}

bool SalesLog::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

std::string SalesLog::brokenRule() const {
    // A point-of-sale memo logs returned lines with negative quantities and amounts.
    const bool pos = RefDocumentPrefix == "POS";
    if (CompanyPrefix.empty()) return "Invalid Company Prefix.";
    if (DocumentPrefix.empty()) return "Invalid Document Prefix.";
    if (BranchPrefix.empty()) return "Invalid Branch Prefix.";
    // On a POS memo -2 passes and only 0 is refused; elsewhere the quantity must be above 0.
    if (pos ? SalesQty == 0 : !(SalesQty > 0)) return "Invalid Sales Quantity.";
    // The unit price stays positive on a returned line too; the minus sign belongs to quantity and
    // amount.
    if (!FOC_Flag && !(SalesUnitPrice > 0)) return "Invalid Sales Unit Price.";
    // A priced line's part may bill nothing when the parts before it took its cents.
    if (!FOC_Flag && (pos ? SalesItemAmount == 0 : SalesItemAmount < 0)) return "Invalid Sales Item Amount.";
    if (SalesDocumentNo.empty()) return "Invalid Sales Document Number.";
    if (SalesDocumentPrefix.empty()) return "Invalid Sales Document Prefix.";
    return {};
}

// A row held in Rows is not in the table until the batch is flushed, so a query on Sales_Log
// before that misses it. Rewrites do not pass through here and reach the table at once.
void SalesLog::addRow(Db::Connection& db, const AMBSystem::RowWriter& row) const {
    if (Rows != nullptr)
        Rows->add(row);
    else
        row.insert(db, "Sales_Log");
}

bool SalesLog::Create_SalesLog() {
    AMBSystem::SMStatus gate;
    if (!gate.Status()) return fail(gate.ErrDesc());
    if (AdoConnectionObject == nullptr) return fail("Invalid Connection.");
    if (const std::string rule = brokenRule(); !rule.empty())
        return fail("Sales Log Validation \r\nItem No. : " + CodeWithoutCompany(ItemCode) + "\r\n" + rule);
    errDesc_.clear();
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = *AdoConnectionObject;
        // Stays empty when the document supplies the number; the last line of the verb relies on
        // that to know whose counter it has to raise.
        std::optional<SeriesNumber> own;
        bool stored = false;
        if (Numbers != nullptr) {
            SalesLogNumbers::Number drawn;
            if (!Numbers->take(db, CompanyPrefix, BranchPrefix, DocumentPrefix, drawn, errDesc_)) return false;
            SalesLogIdentity = drawn.identity;
            SalesLogNo = drawn.text;
            stored = drawn.stored;
        } else {
            own.emplace(CompanyPrefix, BranchPrefix, DocumentPrefix, "Sales Log");
            if (!own->draw(db, errDesc_)) return false;
            SalesLogIdentity = own->identity();
            SalesLogNo = own->number();
            // A fresh number is only looked up, which costs less than an update that finds nothing.
            stored = !db.scalar("SELECT 1 FROM Sales_Log WHERE Sales_Log_No = ?", {SalesLogNo}).isNull();
        }
        AMBSystem::RowWriter row;
        // These columns are written on both paths. Number, identity, company and branch are added
        // only for a new row, so a rewrite leaves them as stored.
        row.set("Document_Prefix", DocumentPrefix)
            .set("Sales_Log_Date", SalesLogDate)
            .set("Item_Code", ItemCode)
            .set("Item_Name", ItemName)
            .set("Unit_Code", UnitCode)
            .set("Unit_Name", UnitName)
            .set("FOC_Flag", FOC_Flag)
            .set("Unit_Qty", UnitQty)
            .set("Sales_Qty", SalesQty)
            .set("Sales_Unit_Price", SalesUnitPrice)
            .set("Sales_Item_Amount", SalesItemAmount)
            .set("Sales_Document_No", SalesDocumentNo)
            .set("Sales_Document_Prefix", SalesDocumentPrefix)
            .set("Last_Update", LastUpdate);
        // Without a project the column is left out, so a rewrite keeps the project the row already
        // had.
        if (!ProjNo.empty()) row.set("Proj_No", ProjNo);
        row.set("Inventory_Value", InventoryValue);
        // A row that already carries the number is rewritten.
        if (stored)
            row.update(db, "Sales_Log", "Sales_Log_No", SalesLogNo);
        else
            addRow(db, row.set("Sales_Log_No", SalesLogNo)
                           .set("Sales_Log_Identity", SalesLogIdentity)
                           .set("Company_Prefix", CompanyPrefix)
                           .set("Branch_Prefix", BranchPrefix));
        // A shared draw has raised its counter already. A number drawn here is raised last, and a
        // failure makes the verb return false although the row is written or held.
        return !own || own->raise(errDesc_);
    });
}

}  // namespace AMBInventory
