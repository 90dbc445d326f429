/*
 * Saves, changes, deletes and reloads purchase returns, held as one Purchase_Return_Master row and
 * its Purchase_Return_Detail lines, with the lines edited in a grid found by name. Create and
 * Update validate first, then hand two callbacks to the shared save routines: one takes the tax
 * and works out the figures, the other writes the master and then the lines. What a return takes
 * from its source document reaches the lines through parts_ and sourceNo_. Update and Delete give
 * back what the saved return took from that source, and Get reads the master before the grid
 * because the lines need its company prefix and exchange rate.
 */
#include "Components/AMBPurchase/PurchaseReturn.h"

#include <memory>
#include <stdexcept>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccounts/OpeningSet.h"
#include "Components/AMBInventory/Inventory.h"
#include "Components/AMBSystem/ClosedYear.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SavedDocumentDeletion.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBPurchase {
namespace {

namespace RG = PurchaseReturnGrid;

// Given both for a blank number and for a number that has no master row.
constexpr const char* kInvalidReturnNumber = "Invalid Purchase Return Number";

}  // namespace

// The loop goes over pointers to the members, so the texts are trimmed in place and stay trimmed
// for the save.
void PurchaseReturn::trimTexts() {
    trimHeader();
    for (std::string* text : {&PurchaseRtnNo, &PurchaseRtnRefNo, &PurchaseRtnComments})
        *text = Text::Trim(*text);
}

// Trims before it checks, so the members change even when the answer is false. The first failing
// check gives the message. Zero passes for the amount and the sub total, while -0.01 is refused.
bool PurchaseReturn::ValidatePurchaseReturn() {
    trimTexts();
    if (!headerValid()) return false;
    if (VendorCode.empty()) return fail("Invalid Vendor Code.");
    if (PurchaseRtnAmount < 0) return fail("Invalid Purchase Return Amount.");
    if (PurchaseRtnSubTotal < 0) return fail("Invalid Purchase Return Sub Total.");
    if (CurrencyCode.empty()) return fail("Invalid Currency Code.");
    return true;
}

bool PurchaseReturn::Create_Purchase_Rtn() {
    if (!ValidatePurchaseReturn()) return false;
    Db::Connection& db = *AdoConnectionObject;
    // The number is stored before the tax and figures are taken, so that whatever they read from
    // the member is this document's. workOutFigures runs only when takeTax succeeds, and the comma
    // expression then makes the answer true.
    const auto figures = [&](const std::string& number) {
        PurchaseRtnNo = number;
        return takeTax(db, savedSourceNumber(db)) && (workOutFigures(db), true);
    };
    return AMBSystem::SaveNewDocument(db, PurchaseReturnKind, {CompanyPrefix, BranchPrefix, DocumentPrefix}, Shown, errDesc_,
                                      figures, [&](const std::string& number, int32_t identity) {
                                          // Number and identity must be in the members before
                                          // SaveMaster, which passes both on, and SaveDetails,
                                          // which writes the number on its lines. A master that is
                                          // written still gives false when the lines are refused.
                                          PurchaseRtnNo = number;
                                          PurchaseRtnIdentity = identity;
                                          return SaveMaster(db, true) && SaveDetails(db);
                                      });
}

// Unlike Create, this does not set PurchaseRtnIdentity: SaveMaster passes on the value the object
// already holds, such as the one loaded by Get_Purchase_Rtn.
bool PurchaseReturn::Update_Purchase_Rtn() {
    if (!ValidatePurchaseReturn()) return false;
    if (PurchaseRtnNo.empty()) return fail(kInvalidReturnNumber);
    Db::Connection& db = *AdoConnectionObject;
    // The form counts the new lines on the source after this save; the old ones go off first.
    // What it took before goes back first, and its lines with it, so that its lines take their parts
    // afresh and no saved line is left that its source's counter does not hold.
    const auto figures = [&](const std::string&) {
        if (!releaseSource(db)) return false;
        // SaveDetails only inserts. Were the old lines left here, a return of three lines saved
        // again would end with six.
        db.execute("DELETE FROM Purchase_Return_Detail WHERE Purchase_Rtn_No = ?", {PurchaseRtnNo});
        return takeTax(db, savedSourceNumber(db)) && (workOutFigures(db), true);
    };
    return AMBSystem::SaveDocumentUpdate(db, PurchaseReturnKind, PurchaseRtnNo, Shown, errDesc_, figures, [&] {
        return SaveMaster(db, false) && SaveDetails(db);
    });
}

// Needs just the number; the header checks of ValidatePurchaseReturn are not run, so a return can
// be deleted without being loaded first.
bool PurchaseReturn::Delete_Purchase_Rtn() {
    PurchaseRtnNo = Text::Trim(PurchaseRtnNo);
    if (PurchaseRtnNo.empty()) return fail(kInvalidReturnNumber);
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = *AdoConnectionObject;
        return AMBSystem::DeleteSavedDocument(db, PurchaseReturnTables, PurchaseRtnNo, "Already Processed", errDesc_,
                                              [&] {
                                                  // Its source is found in the return's own branch.
                                                  const Db::Recordset stored = db.query(
                                                      "SELECT Company_Prefix, Branch_Prefix FROM"
                                                      " Purchase_Return_Master WHERE Purchase_Rtn_No = ?",
                                                      {PurchaseRtnNo});
                                                  // The stored prefixes replace whatever the object
                                                  // held, and must do so before releaseSource runs.
                                                  // They stay in the members after the call.
                                                  CompanyPrefix = stored["Company_Prefix"].toString();
                                                  BranchPrefix = stored["Branch_Prefix"].toString();
                                                  return releaseSource(db);
                                              });
    });
}

// Fills one row for both a new return and an update. It answers true whenever it returns, so in
// the callbacks of Create and Update a false comes from SaveDetails.
bool PurchaseReturn::SaveMaster(Db::Connection& db, bool newReturn) {
    // Comes before the row is filled, because it works on the currency flag, code and symbol that
    // the row stores and that decide the exchange rate: a return in home currency is stored with
    // rate 1 whatever ExchangeRate holds.
    AMBAccounts::TakeDocumentCurrency(db, ForeignCurrencyFlag, CurrencyCode, CurrencySymbol);
    AMBSystem::RowWriter row;
    // Company and branch are written once, when the return is new; an update leaves them out of
    // the row.
    if (newReturn) row.set("Company_Prefix", CompanyPrefix).set("Branch_Prefix", BranchPrefix);
    row.set("Document_Prefix", DocumentPrefix).set("Purchase_Rtn_Date", PurchaseRtnDate).set("Vendor_Code", VendorCode);
    // An empty vendor name is left out of the write, so an update does not blank a stored one. The
    // reference and comments below are always in the row, so clearing them does reach the table.
    if (!VendorName.empty()) row.set("Vendor_name", VendorName);
    row.set("Purchase_Rtn_Ref_No", AMBSystem::TextOrNull(PurchaseRtnRefNo))
        .set("Purchase_Rtn_Comments", AMBSystem::TextOrNull(PurchaseRtnComments))
        .set("Purchase_ref_Doc", Ref_Doc_Type)
        .set("Foreign_Currency_Flag", ForeignCurrencyFlag)
        .set("Currency_Code", CurrencyCode)
        .set("Currency_Symbol", CurrencySymbol)
        .set("Purchase_Rtn_Amount", PurchaseRtnAmount)
        .set("Purchase_Rtn_FC_Amount", PurchaseRtnFCAmount)
        .set("Purchase_Rtn_SubTotal", PurchaseRtnSubTotal)
        .set("Purchase_Rtn_FC_SubTotal", PurchaseRtnFCSubTotal)
        .set("Purchase_Rtn_Disc_Amount", PurchaseRtnDiscAmount)
        .set("Purchase_Rtn_FC_Disc_Amount", PurchaseRtnFCDiscAmount)
        .set("Year_End_Flag", YearEndFlag)
        .set("TaxCode", TaxCode)
        .set("TaxDescription", TaxDescription)
        .set("PR_TaxRate", TaxPercent)
        .set("PR_TaxAmount", TaxAmount)
        .set("Exchange_Rate", ForeignCurrencyFlag ? ExchangeRate : 1.0)
        .set("Last_Update", LastUpdate);
    AMBSystem::SaveDocumentMaster(db, PurchaseReturnTables, std::move(row), PurchaseRtnNo,
                                  static_cast<int32_t>(PurchaseRtnIdentity),
                                  newReturn ? AMBSystem::MasterSave::New : AMBSystem::MasterSave::Update);
    return true;
}

// Inserts a detail line for each grid row that PurchaseReturnRows picks. Figures of a line tied to
// a source line come from its part in parts_, those of other lines from the grid. A refusal can
// come after earlier lines have been inserted, so the save as a whole must be given up on false.
bool PurchaseReturn::SaveDetails(Db::Connection& db) {
    const GridModel::Grid& grid = GridModel::Require(PurRetGridName, "purchase return lines");
    const int quantityDigits = AMBAccounts::CompanyQuantityDigits(db, CompanyPrefix);
    const int amountDigits = AMBAccounts::CompanyAmountDigits(db, CompanyPrefix);
    // parts_ is matched by position in this list, not by grid row: with rows 1 and 3 picked,
    // parts_[1] belongs to grid row 3. The parts must therefore be worked out over the same rows
    // in the same order.
    const std::vector<int> rows = PurchaseReturnRows(grid, !Ref_Doc_Type.empty());
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = rows[i];
        auto text = [&](int col) { return Text::Trim(grid.text(r, col)); };
        // Val reads the number a text starts with, so "12 BOX" gives 12 and a blank cell gives 0.
        auto leading = [&](int col) { return Text::Val(grid.text(r, col)); };
        // A quantity with more decimals than the company keeps is refused rather than rounded, for
        // example 1.255 where it keeps 2.
        if (const auto refused = AMBAccounts::FinerQuantityRefusal(grid.value(r, RG::Quantity), quantityDigits)) return fail(*refused);
        // SL_No counts over the whole table, not per return. With 57 as the highest, two lines get
        // 58 and 59, because the second query sees the first insert; an empty table starts at 1.
        // The rising numbers let FillDetailGrid bring the lines back in grid order.
        const int64_t slNo = db.scalar("SELECT COALESCE(MAX(SL_No), 0) FROM Purchase_Return_Detail").toInt64() + 1;
        // A line of a source line stores the part of it worked out for it.
        const ReturnPart part = i < parts_.size() ? parts_[i] : ReturnPart{};
        const bool sourced = part.sourceLine != 0;
        // Home amounts of a sourced line are derived from its document currency part, so the two
        // cannot drift apart through what the grid shows.
        const auto home = [&](double fc) { return AMBAccounts::HomeFigure(fc, ExchangeRate, amountDigits); };
        const double fcAmount = sourced ? part.amount : grid.value(r, RG::FCAmount);
        const double orderShare = sourced ? part.orderShare : grid.value(r, RG::FCOverallDiscount);
        AMBSystem::RowWriter row;
        row.set("Purchase_Rtn_No", PurchaseRtnNo);
        // The grid shows the code without the company prefix and the table stores it with it:
        // under prefix "01", "A100" is saved as "01A100". FillDetailGrid takes the two characters
        // off again.
        if (!grid.text(r, RG::ItemCode).empty()) row.set("Item_Code", CompanyPrefix + text(RG::ItemCode));
        if (!grid.text(r, RG::VendorItemCode).empty()) row.set("Vendor_Item_Code", text(RG::VendorItemCode));
        row.set("Item_Name", text(RG::ItemName)).set("Unit_Code", leading(RG::UnitCode));
        // The grid holds the unit as one text, built by FillDetailGrid as name, hyphen and period
        // type, while the table has separate columns for them.
        AMBSystem::SetUnitColumns(row, grid.text(r, RG::Unit));
        // The unit price stored is the document currency one. The home share of the order discount
        // is worked out from the document currency share for both kinds of line, whereas the home
        // amount and home invoice discount of an unsourced line are taken from the grid.
        row.set("Unit_Qty", leading(RG::UnitQty))
            .set("pur_rtn_qty", grid.value(r, RG::Quantity))
            .set("Purchase_Rtn_Unit_Price", grid.value(r, RG::FCUnitPrice))
            .set("Purchase_Rtn_Item_Discount_Amount", grid.value(r, RG::UnitDiscount))
            .set("purchase_rtn_item_amount", sourced ? home(part.amount) : leading(RG::Amount))
            .set("purchase_rtn_FC_item_amount", fcAmount)
            .set("Purchase_Rtn_FC_Item_Discount_Amount", grid.value(r, RG::FCUnitDiscount))
            .set("Purchase_Rtn_Overall_FC_Disc_Amount", orderShare)
            .set("Purchase_Rtn_Overall_Disc_Amount", home(orderShare))
            .setWhenNotBlank("Proj_No", grid.text(r, RG::ProjectNo))
            .set("Location_Name", grid.text(r, RG::LocationName))
            .set("location_ID", grid.text(r, RG::LocationCode))
            .set("SL_No", slNo)
            .set("Last_Update", LastUpdate)
            .set("Purchase_Rtn_Overall_Inv_FC_Disc_Amt", sourced ? part.invoiceShare : leading(RG::FCInvoiceDiscount))
            .set("Purchase_Rtn_Overall_Inv_Disc_Amt", sourced ? home(part.invoiceShare) : leading(RG::InvoiceDiscount))
            .setWhenNotBlank("TaxType", grid.text(r, RG::TaxType))
            .set("FOC_Flag", (sourced ? part.free : grid.value(r, RG::FreeOfCharge) != 0) ? 1 : 0);
        // The two references are written together or not at all, so a line that names a source
        // line also names its document.
        if (sourced) row.set("Ref_Doc_No", sourceNo_).set("Ref_SL_No", part.sourceLine);
        row.insert(db, "Purchase_Return_Detail");
    }
    // With no rows picked the loop inserts nothing and the return is refused, although its master
    // has been written by then.
    return !rows.empty() || fail("Invalid Item Details");
}

// Loads the return whose number is in PurchaseRtnNo into the members and, unless processing asked
// for the reload, into the grid.
bool PurchaseReturn::Get_Purchase_Rtn() {
    PurchaseRtnNo = Text::Trim(PurchaseRtnNo);
    if (PurchaseRtnNo.empty()) return fail(kInvalidReturnNumber);
    return AMBSystem::RunVerb(errDesc_, [&] {
        // Processing reloads the row it holds locked, on its own connection.
        std::unique_ptr<Db::Connection> own;
        // db may refer to a connection that own holds, so own is declared outside this choice and
        // lives until the load is done.
        Db::Connection& db = ProcessingReloadFlag ? AMBSystem::CallerConnection(AdoConnectionObject)
                                                  : AMBSystem::ReadConnection(ConnectionString, AdoConnectionObject, own);
        if (!loadMaster(db)) return false;
        // A processing reload stops at the master and succeeds without touching the grid.
        return ProcessingReloadFlag || FillDetailGrid(db);
    });
}

bool PurchaseReturn::loadMaster(Db::Connection& db) {
    const Db::Recordset row =
        db.query("SELECT * FROM Purchase_Return_Master WHERE Purchase_Rtn_No = ?", {PurchaseRtnNo});
    // Checked before anything is copied, so an unknown number leaves the other members as they
    // were.
    if (row.empty()) return fail(kInvalidReturnNumber);
    using AMBSystem::CopyText;
    using AMBSystem::CopyWhenNotNull;
    // Here and in the CopyWhenNotNull calls, a null column leaves the member with the value it had
    // before the load.
    if (!row["Purchase_Rtn_Date"].isNull()) PurchaseRtnDate = row["Purchase_Rtn_Date"].toDateTime();
    CopyWhenNotNull(row, "Company_Prefix", CompanyPrefix);
    CopyWhenNotNull(row, "Branch_Prefix", BranchPrefix);
    CopyWhenNotNull(row, "Document_Prefix", DocumentPrefix);
    CopyWhenNotNull(row, "Purchase_Rtn_Identity", PurchaseRtnIdentity);
    CopyWhenNotNull(row, "Vendor_Code", VendorCode);
    CopyWhenNotNull(row, "Vendor_name", VendorName);
    CopyWhenNotNull(row, "Purchase_Rtn_Ref_No", PurchaseRtnRefNo);
    CopyText(row, "Purchase_Rtn_Comments", PurchaseRtnComments);
    CopyWhenNotNull(row, "Processed_Flag", ProcessedFlag);
    CopyWhenNotNull(row, "Cancel_Flag", CancelFlag);
    CopyWhenNotNull(row, "Allow_Cancel_Flag", AllowCancelFlag);
    CopyWhenNotNull(row, "Foreign_Currency_Flag", ForeignCurrencyFlag);
    CopyWhenNotNull(row, "Currency_Code", CurrencyCode);
    CopyWhenNotNull(row, "Currency_Symbol", CurrencySymbol);
    CopyWhenNotNull(row, "Purchase_Rtn_Amount", PurchaseRtnAmount);
    CopyWhenNotNull(row, "Purchase_Rtn_FC_Amount", PurchaseRtnFCAmount);
    CopyWhenNotNull(row, "Purchase_Rtn_SubTotal", PurchaseRtnSubTotal);
    CopyWhenNotNull(row, "Purchase_Rtn_FC_SubTotal", PurchaseRtnFCSubTotal);
    CopyWhenNotNull(row, "Purchase_Rtn_Disc_Amount", PurchaseRtnDiscAmount);
    CopyWhenNotNull(row, "Purchase_Rtn_FC_Disc_Amount", PurchaseRtnFCDiscAmount);
    CopyWhenNotNull(row, "Year_End_Flag", YearEndFlag);
    CopyWhenNotNull(row, "Purchase_ref_Doc", Ref_Doc_Type);
    // The tax the return was saved with, so that saving it again keeps it; processing takes its
    // rate again from the source or the books.
    CopyWhenNotNull(row, "TaxCode", TaxCode);
    CopyWhenNotNull(row, "TaxDescription", TaxDescription);
    CopyWhenNotNull(row, "PR_TaxRate", TaxPercent);
    CopyWhenNotNull(row, "PR_TaxAmount", TaxAmount);
    // Reset first, so that a home currency return, or a foreign one with a null rate, gets 1
    // instead of the rate of a return loaded earlier. The currency flag must have been copied
    // above by then.
    ExchangeRate = 1;
    if (ForeignCurrencyFlag) CopyWhenNotNull(row, "Exchange_Rate", ExchangeRate);
    return true;
}

// Fills the grid from the saved lines, one grid row for each. It relies on CompanyPrefix and
// ExchangeRate as loadMaster left them.
bool PurchaseReturn::FillDetailGrid(Db::Connection& db) {
    GridModel::Grid& grid = GridModel::Require(PurRetGridName, "purchase return lines");
    Db::Recordset line =
        db.query("SELECT * FROM Purchase_Return_Detail WHERE Purchase_Rtn_No = ? ORDER BY SL_No", {PurchaseRtnNo});
    // A return without lines counts as loaded, and the grid keeps the rows it had.
    if (line.empty()) return true;
    // Row 0 is kept for the headings, so three lines need four rows and the first goes into row 1.
    grid.setRows(static_cast<int>(line.recordCount()) + 1);
    for (int r = 1; !line.eof(); line.moveNext(), ++r) {
        auto number = [&](const char* column) { return AMBSystem::ZeroWhenNull(line, column); };
        auto put = [&](int col, double value) { grid.setText(r, col, Text::CStr(value)); };
        // A null column leaves the cell untouched; putOptional, by contrast, blanks it.
        auto putText = [&](int col, const char* column) {
            if (!line[column].isNull()) grid.setText(r, col, Text::Trim(line[column].toString()));
        };
        // Blank for a null column or a zero divisor, so no division by zero takes place. A
        // discount of 12 over a quantity of 4 shows 3.
        auto putOptional = [&](int col, const char* column, double divisor) {
            grid.setText(r, col, line[column].isNull() || divisor == 0 ? "" : Text::CStr(number(column) / divisor));
        };
        const double quantity = number("pur_rtn_qty");
        grid.setText(r, RG::Tick, "-1");
        if (!line["Item_Code"].isNull()) {
            const std::string code = Text::Trim(line["Item_Code"].toString());
            // Takes off the two-character company prefix; a code of two characters or fewer has
            // nothing behind it and shows blank.
            grid.setText(r, RG::ItemCode, code.size() > 2 ? code.substr(2) : "");
        }
        putText(RG::VendorItemCode, "Vendor_Item_Code");
        putText(RG::ItemName, "Item_Name");
        if (!line["Unit_Code"].isNull()) put(RG::UnitCode, number("Unit_Code"));
        if (!line["Unit_Name"].isNull()) {
            const std::string period = line["Period_Type"].isNull() ? "" : line["Period_Type"].toString();
            // The hyphen is added just when there is a period type, so a plain unit shows its name
            // alone.
            grid.setText(r, RG::Unit, line["Unit_Name"].toString() + (period.empty() ? "" : "-" + period));
        }
        put(RG::UnitQty, number("Unit_Qty"));
        put(RG::Quantity, quantity);
        // The ceiling is set to the quantity saved on this line, not to what its source still has
        // open.
        put(RG::MaxQuantity, quantity);
        // One column fills both price cells, since SaveDetails stores the document currency price
        // in it.
        put(RG::UnitPrice, number("Purchase_Rtn_Unit_Price"));
        put(RG::FCUnitPrice, number("Purchase_Rtn_Unit_Price"));
        put(RG::UnitDiscount, number("Purchase_Rtn_Item_Discount_Amount"));
        put(RG::Amount, number("purchase_rtn_item_amount"));
        put(RG::FCAmount, number("purchase_rtn_FC_item_amount"));
        put(RG::FCUnitDiscount, number("Purchase_Rtn_FC_Item_Discount_Amount"));
        put(RG::FCSourceOverallDiscount, number("Purchase_Rtn_Overall_FC_Disc_Amount"));
        // The share spread over the quantity: 12 over 4 gives 3 a unit, and a zero quantity gives
        // 0.
        put(RG::FCOverallDiscountPerUnit, quantity != 0 ? number("Purchase_Rtn_Overall_FC_Disc_Amount") / quantity : 0);
        put(RG::FCOverallDiscount,
            ExchangeRate != 0 ? number("Purchase_Rtn_Overall_FC_Disc_Amount") / ExchangeRate : 0);
        putText(RG::LocationName, "Location_Name");
        putText(RG::LocationCode, "location_ID");
        // Divisor 1 shows the stored amount as it is; the per-unit cell below divides the same
        // amount by the quantity.
        putOptional(RG::FCInvoiceDiscount, "Purchase_Rtn_Overall_Inv_FC_Disc_Amt", 1);
        putOptional(RG::InvoiceDiscount, "Purchase_Rtn_Overall_Inv_Disc_Amt", 1);
        putOptional(RG::FCInvoiceDiscountPerUnit, "Purchase_Rtn_Overall_Inv_FC_Disc_Amt", quantity);
        // The project comes back too, so that saving the return again keeps it.
        putText(RG::ProjectNo, "Proj_No");
        putText(RG::TaxType, "TaxType");
        // Saved again, a line keeps the source line it took and whether that came free.
        putText(RG::SourceLine, "Ref_SL_No");
        grid.setText(r, RG::FreeOfCharge, number("FOC_Flag") != 0 ? "1" : "0");
        // Read back from the TaxType cell, so that cell must be filled first. Just the exact text
        // "Taxable" sets the mark.
        grid.setText(r, RG::Taxable, grid.text(r, RG::TaxType) == "Taxable" ? "1" : "0");
        // A location applies to stock items only: any other item's location is greyed.
        AMBInventory::Inventory item;
        item.ADOConnectionString = ConnectionString;
        // The grid's code has lost its company prefix, so it is put back for the item look-up.
        item.ItemCode = CompanyPrefix + Text::Trim(grid.text(r, RG::ItemCode));
        // When the item type cannot be read the location keeps its colour and the load goes on.
        if (item.Get_Item_Type() && item.ItemType() != 0)
            grid.setForeColour(GridModel::CellRange(r, RG::LocationName), GridModel::GreyText);
    }
    return true;
}

}  // namespace AMBPurchase
