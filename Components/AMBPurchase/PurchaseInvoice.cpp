/*
 * Saves a purchase invoice's master row and lines, and reads the master row back. Create and
 * update both validate first, then hand the shared save routines two callbacks, one that works out
 * the figures and one that writes the master and then the lines. The callbacks share state through
 * the object: SaveLines reads billedRows_ and figures_, so the figures must be worked out from the
 * current grid before it runs. Loading goes the other way, from the master row into the fields and
 * then, if the row was found, on to the lines.
 */
#include "Components/AMBAccounts/OpeningSet.h"
#include "Components/AMBPurchase/PurchaseInvoice.h"

#include <memory>
#include <optional>
#include <stdexcept>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBSystem/ClosedYear.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/Strings.h"

namespace AMBPurchase {
namespace {

using AMBSystem::RowWriter;
namespace G = PurchaseInvoiceGrid;

constexpr const char* kInvalidNumber = "Invalid Purchase Invoice No";

// A date cell: empty is Null; text that is no date refuses the save, naming its row.
Db::Value dateCell(const GridModel::Grid& grid, int row, int col) {
    // Trimmed first, so a cell holding only spaces counts as empty and gives Null. Bad text throws
    // instead of returning false, because the calls sit inside chains of column settings that have
    // no way to pass a refusal on.
    const std::string text = Text::Trim(grid.text(row, col));
    if (text.empty()) return {};
    const std::optional<Text::DateTime> date = Text::ParseDate(text);
    if (!date) throw std::runtime_error("Invalid date " + Text::QuotedHead(text) + " in row " + std::to_string(row));
    return *date;
}

}  // namespace

void PurchaseInvoice::trimTexts() {
    trimHeader();
    for (std::string* text : {&PurchaseInvNo, &VendorRefInvoiceNo, &VendorRefDocumentPrefix, &PurchaseInvComments})
        *text = Text::Trim(*text);
}

bool PurchaseInvoice::ValidateMaster() {
    // Trimming comes before the checks so that a vendor or currency code made of spaces is refused
    // as empty. The checks stop at the first failure, so ErrDesc holds one message at a time.
    trimTexts();
    if (!headerValid()) return false;
    if (VendorCode.empty()) return fail("Invalid Vendor Code.");
    // Only negative amounts are refused; an invoice of 0 passes. The value tested is the one the
    // caller set, as the figures are worked out later in the save.
    if (PurchaseInvAmount < 0) return fail("Invalid Purchase Invoice Amount.");
    if (PurchaseInvSubTotal < 0) return fail("Invalid LPO Sub Total.");
    if (CurrencyCode.empty()) return fail("Invalid Currency Code.");
    return true;
}

bool PurchaseInvoice::Create_Purchase_Invoice() {
    if (!ValidateMaster()) return false;
    // The pointer may be dereferenced only after ValidateMaster, whose header check includes the
    // connection.
    Db::Connection& db = *AdoConnectionObject;
    const auto figures = [&](const std::string& number) {
        // The number is put in place before the figures are worked. workOutFigures returns
        // nothing, so the comma expression supplies the true that the callback has to give back.
        PurchaseInvNo = number;
        return workOutFigures(db), true;
    };
    return AMBSystem::SaveNewDocument(db, PurchaseInvoiceKind, {CompanyPrefix, BranchPrefix, DocumentPrefix}, Shown, errDesc_,
                                      figures, [&](const std::string& number, int32_t identity) {
                                          PurchaseInvNo = number;
                                          // The identity has to be set before SaveMaster, which
                                          // passes this field on with the master row. The lines
                                          // are written only if the master was saved.
                                          PurchaseInvIdentity = identity;
                                          return SaveMaster(db, true) && SaveLines(db);
                                      });
}

bool PurchaseInvoice::Update_Purchase_Invoice() {
    if (!ValidateMaster()) return false;
    // An update needs the number of a stored invoice, whereas a new one gets its number during the
    // save.
    if (PurchaseInvNo.empty()) return fail(kInvalidNumber);
    Db::Connection& db = *AdoConnectionObject;
    // A processed invoice is posted and its sources marked: saving it again would part it from both.
    const auto figures = [&](const std::string&) { return workOutFigures(db), true; };
    return AMBSystem::SaveDocumentUpdate(db, PurchaseInvoiceKind, PurchaseInvNo, Shown, errDesc_, figures, [&] {
        return SaveMaster(db, false) && SaveLines(db);
    });
}

bool PurchaseInvoice::SaveMaster(Db::Connection& db, bool newInvoice) {
    const bool hasOrder = !PONo.empty();
    AMBAccounts::TakeDocumentCurrency(db, ForeignCurrencyFlag, CurrencyCode, CurrencySymbol);
    RowWriter row;
    // Company and branch are set for a new invoice only; an update leaves both columns out of the
    // row.
    if (newInvoice) row.set("Company_Prefix", CompanyPrefix).set("Branch_Prefix", BranchPrefix);
    // The balance columns are filled from the invoice's amounts, not from BalanceAmount and
    // BalanceFCAmount, so each save makes the whole invoice outstanding. The rate comes from
    // homeRate(), which gives 1 for a home currency invoice whatever ExchangeRate holds. PO_Date
    // is Null without an order number.
    row.set("Document_Prefix", DocumentPrefix)
        .set("Purchase_Inv_Date", PurchaseInvDate)
        .set("Vendor_Code", VendorCode)
        .setWhenNotBlank("Vendor_name", VendorName)
        .set("Vendor_Ref_Invoice_No", AMBSystem::TextOrNull(VendorRefInvoiceNo))
        .set("Vendor_Ref_Invoice_Date", VendorRefInvoiceDate)
        .set("Vendor_Ref_Document_Prefix", AMBSystem::TextOrNull(VendorRefDocumentPrefix))
        .set("Purchase_Inv_Amount", PurchaseInvAmount)
        .set("Processed_Flag", ProcessedFlag)
        .set("Cancel_Flag", CancelFlag)
        .set("Allow_Cancel_Flag", AllowCancelFlag)
        .set("fulfilled_Flag", FulFilledFlag)
        .setWhenNotBlank("Purchase_Inv_Comments", PurchaseInvComments)
        .set("Foreign_Currency_Flag", ForeignCurrencyFlag)
        .set("Currency_Code", CurrencyCode)
        .set("Currency_Symbol", CurrencySymbol)
        .set("Purchase_Inv_FC_Amount", PurchaseInvFCAmount)
        .set("Purchase_Inv_SubTotal", PurchaseInvSubTotal)
        .set("Purchase_Inv_FC_SubTotal", PurchaseInvFCSubTotal)
        .set("Purchase_Inv_Disc_Percent", PurchaseInvDiscPercent)
        .set("Purchase_Inv_Disc_Amount", PurchaseInvDiscAmount)
        .set("Purchase_Inv_FC_Disc_Amount", PurchaseInvFCDiscAmount)
        .set("Purchase_Variance", PurchaseVariance)
        .set("FC_Purchase_Variance", FCPurchaseVariance)
        .set("Year_End_Flag", YearEndFlag)
        .set("Balance_Amount", PurchaseInvAmount)
        .set("Balance_FCAmount", PurchaseInvFCAmount)
        .set("Exchange_Rate", homeRate())
        .set("Invoice_Type", InvoiceType)
        .set("PO_No", AMBSystem::TextOrNull(PONo))
        .set("PO_Date", hasOrder ? Db::Value(PODate) : Db::Value())
        .set("Purchase_Type", Purchase_Type)
        .set("Last_Update", LastUpdate);
    // The row is moved away here and must not be used afterwards. The identity is held as a double
    // and is cut to a 32-bit integer for the call.
    AMBSystem::SaveDocumentMaster(db, PurchaseInvoiceTables, std::move(row), PurchaseInvNo,
                                  static_cast<int32_t>(PurchaseInvIdentity),
                                  newInvoice ? AMBSystem::MasterSave::New : AMBSystem::MasterSave::Update);
    return true;
}

bool PurchaseInvoice::SaveLines(Db::Connection& db) {
    if (PInvoiceGridName == nullptr) throw std::runtime_error("No grid of invoice lines");
    const GridModel::Grid& grid = *PInvoiceGridName;
    const int quantityDigits = AMBAccounts::CompanyQuantityDigits(db, CompanyPrefix);

    // Two separate fields steer the lines: InvoiceType decides whether receipt columns are
    // written, RefInvoiceType which grid column supplies the order number. The discount is split
    // only if its amount in the document currency is above 0.
    const bool receipts = InvoiceType == "GRN";
    const bool fromOrder = RefInvoiceType == "LPO" || RefInvoiceType == "OPO";
    const bool splitDiscount = PurchaseInvFCDiscAmount > 0;
    // Numbers the stored lines from 1 without gaps, whatever their grid rows: ticked rows 2 and 5
    // become SL_No 1 and 2. It also indexes figures_.lines at stored - 1, so billedRows_ and
    // figures_.lines must hold the same lines in the same order.
    int64_t stored = 0;
    for (const BilledRow& billed : billedRows_) {
        const int r = billed.row;
        const std::optional<ReceiptPart>& part = billed.part;
        auto text = [&](int col) { return Text::Trim(grid.text(r, col)); };
        auto number = [&](int col) { return grid.value(r, col); };
        const double taxRate = number(G::TaxRate);
        // A quantity with more decimals than the company keeps stops the save here. Lines earlier
        // in the loop are already inserted by then, so the transaction must not be committed after
        // a false return.
        if (const auto refused = AMBAccounts::FinerQuantityRefusal(number(G::Quantity), quantityDigits)) return fail(*refused);

        RowWriter row;
        row.set("Purchase_Inv_No", PurchaseInvNo)
            .set("Vendor_Code", VendorCode)
            .set("Vendor_name", VendorName)
            .set("SL_No", ++stored)
            .setWhenNotBlank("Order_No", text(fromOrder ? G::OrderNo : G::FullOrderNo))
            .set("Order_Date", dateCell(grid, r, G::OrderDate))
            .setWhenNotBlank("Vendor_Ref_Document_No", text(G::VendorRefNo))
            .set("Vendor_Ref_Document_Date", dateCell(grid, r, G::VendorRefDate));
        // The grid shows item codes without the company prefix, so it is put back: prefix "01" and
        // cell "A5" store "01A5". An empty cell leaves the column out, as the bare prefix would
        // look like a code.
        if (!text(G::ItemCode).empty()) row.set("Item_Code", CompanyPrefix + text(G::ItemCode));
        row.setWhenNotBlank("Vendor_Item_Code", text(G::VendorItemCode))
            .setWhenNotBlank("Item_Name", text(G::ItemName))
            .set("Unit_Code", Text::Val(grid.text(r, G::UnitCode)));
        AMBSystem::SetUnitColumns(row, grid.text(r, G::Unit));
        // The net amounts come from billedRows_, not from the grid's amount columns, while
        // quantity, price and unit discount are the grid's own. A tax rate other than 0 makes the
        // line "Taxable", and the invoiced quantity is also stored as grn_qty.
        row.set("FOC_Flag", number(G::FreeOfCharge))
            .set("Unit_Qty", number(G::UnitQty))
            .set("Purchase_Inv_Qty", number(G::Quantity))
            .set("Purchase_Inv_Unit_Price", number(G::UnitPrice))
            .set("Purchase_Inv_Item_Disc_Amount", number(G::UnitDiscount))
            .set("Purchase_Inv_Item_Amount", billed.net)
            .set("Purchase_Inv_FC_Item_Amount", billed.fcNet)
            .set("Purchase_Inv_Item_FC_Disc_Amount", number(G::FCUnitDiscount))
            .set("TaxType", taxRate != 0 ? "Taxable" : "Exempted")
            .set("TaxPercent", taxRate)
            .set("Proj_No", text(G::ProjectNo))
            .set("grn_qty", number(G::Quantity));
        // The line it bills: the receipt's, or the order's.
        if (!text(G::SourceLine).empty()) row.set("GRN_SL_NO", static_cast<int64_t>(Text::Val(text(G::SourceLine))));
        // Where the line has a part worked from its source line, that part's discount share wins
        // over the grid's; the grid cells serve lines without one.
        row.set("PO_Disc_Amount", part ? part->orderShare : number(G::OrderDiscountShare))
            .set("PO_FC_Disc_Amount", part ? part->fcOrderShare : number(G::FCOrderDiscountShare));
        if (receipts) {
            row.set("GRN_No", text(G::GRNNo))
                .set("GRN_Date", dateCell(grid, r, G::GRNDate))
                .set("GRN_Flag", AMBSystem::TextOrNull(grid.text(r, G::ReceiptKind)));
        }
        if (splitDiscount) {
            // The share is in the document currency, and the home figure is derived from it at the
            // invoice's rate, so the two columns describe the same discount.
            const double share = figures_.lines[static_cast<size_t>(stored - 1)].discountShare;
            row.set("Purchase_Inv_Overall_FC_Disc_Amount", share)
                .set("Purchase_Inv_Overall_Disc_Amount", AMBAccounts::HomeFigure(share, homeRate(), digits()));
        }
        // The amounts follow the same choice between part and grid, but the tax has no grid column
        // to fall back on and is Null without a part.
        row.set("GRN_Item_Amount", part ? part->amount : number(G::SourceAmount))
            .set("GRN_FC_Item_Amount", part ? part->fcAmount : number(G::SourceFCAmount))
            .set("GRN_Tax_Amount", part ? Db::Value(part->tax) : Db::Value())
            .set("GRN_Unit_Price", number(G::SourceUnitPrice))
            .set("Last_Update", LastUpdate);
        // Lines are only inserted here; nothing in this method removes lines stored earlier under
        // the same number.
        row.insert(db, PurchaseInvoiceTables.detail);
    }
    return true;
}

bool PurchaseInvoice::Get_Purchase_Invoice() {
    PurchaseInvNo = Text::Trim(PurchaseInvNo);
    if (PurchaseInvNo.empty()) return fail("Invalid Purchase Invoice Number");
    return AMBSystem::RunVerb(errDesc_, [&] {
        // Declared outside the call because a connection opened for this read is owned here and
        // must live as long as `db` is used.
        std::unique_ptr<Db::Connection> own;
        Db::Connection& db = AMBSystem::ReadConnection(ConnectionString, AdoConnectionObject, own);
        return readStoredMaster(db) && LoadLines(db);
    });
}

bool PurchaseInvoice::readStoredMaster(Db::Connection& db) {
    const Db::Recordset row = db.query("SELECT * FROM Purchase_Invoice_Master WHERE Purchase_Inv_No = ?", {PurchaseInvNo});
    if (row.empty()) return fail("Purchase Invoice Number  Does Not Exists.");
    loadMaster(row);
    return true;
}

// A Null column mostly leaves its field as it was, so values already in the object survive the
// load. The exchange rate and the invoice and purchase types get a default instead.
void PurchaseInvoice::loadMaster(const Db::Recordset& row) {
    using AMBSystem::CopyText;
    using AMBSystem::CopyWhenNotNull;
    auto copyDate = [&](const char* column, Text::DateTime& property) {
        if (!row[column].isNull()) property = row[column].toDateTime();
    };
    CopyWhenNotNull(row, "Purchase_Inv_Identity", PurchaseInvIdentity);
    CopyWhenNotNull(row, "Company_Prefix", CompanyPrefix);
    CopyWhenNotNull(row, "Branch_Prefix", BranchPrefix);
    CopyWhenNotNull(row, "Document_Prefix", DocumentPrefix);
    copyDate("Purchase_Inv_Date", PurchaseInvDate);
    CopyWhenNotNull(row, "Vendor_Code", VendorCode);
    VendorName = AMBSystem::TrimmedOr(row["Vendor_name"], VendorName);
    VendorRefInvoiceNo = AMBSystem::TrimmedOr(row["Vendor_Ref_Invoice_No"], VendorRefInvoiceNo);
    copyDate("Vendor_Ref_Invoice_Date", VendorRefInvoiceDate);
    VendorRefDocumentPrefix = AMBSystem::TrimmedOr(row["Vendor_Ref_Document_Prefix"], VendorRefDocumentPrefix);
    CopyWhenNotNull(row, "Purchase_Inv_Amount", PurchaseInvAmount);
    CopyWhenNotNull(row, "Processed_Flag", ProcessedFlag);
    CopyWhenNotNull(row, "Cancel_Flag", CancelFlag);
    CopyWhenNotNull(row, "Allow_Cancel_Flag", AllowCancelFlag);
    CopyWhenNotNull(row, "fulfilled_Flag", FulFilledFlag);
    CopyWhenNotNull(row, "Purchase_Inv_Comments", PurchaseInvComments);
    CopyWhenNotNull(row, "Foreign_Currency_Flag", ForeignCurrencyFlag);
    CopyWhenNotNull(row, "Currency_Code", CurrencyCode);
    CopyWhenNotNull(row, "Currency_Symbol", CurrencySymbol);
    CopyWhenNotNull(row, "Purchase_Inv_FC_Amount", PurchaseInvFCAmount);
    CopyWhenNotNull(row, "Purchase_Inv_SubTotal", PurchaseInvSubTotal);
    CopyWhenNotNull(row, "Purchase_Inv_FC_SubTotal", PurchaseInvFCSubTotal);
    CopyWhenNotNull(row, "Purchase_Inv_Disc_Percent", PurchaseInvDiscPercent);
    CopyWhenNotNull(row, "Purchase_Inv_Disc_Amount", PurchaseInvDiscAmount);
    CopyWhenNotNull(row, "Purchase_Inv_FC_Disc_Amount", PurchaseInvFCDiscAmount);
    CopyWhenNotNull(row, "Purchase_Variance", PurchaseVariance);
    CopyWhenNotNull(row, "FC_Purchase_Variance", FCPurchaseVariance);
    CopyWhenNotNull(row, "Year_End_Flag", YearEndFlag);
    CopyWhenNotNull(row, "Balance_Amount", BalanceAmount);
    CopyWhenNotNull(row, "Balance_FCAmount", BalanceFCAmount);
    // Reads ForeignCurrencyFlag, so it must come after that flag is loaded. With the flag off the
    // rate is 1 even if the row holds another, which matches homeRate().
    ExchangeRate = ForeignCurrencyFlag && !row["Exchange_Rate"].isNull() ? row["Exchange_Rate"].toDouble() : 1.0;
    // A Null type counts as an invoice of received goods, the same reading CoverReceiptByOrder
    // gives it in its SQL.
    InvoiceType = row["Invoice_Type"].isNull() ? "GRN" : row["Invoice_Type"].toString();
    // The order's date is read only together with its number, just as SaveMaster stores the date
    // only when there is an order.
    if (!row["PO_No"].isNull() && !row["PO_No"].toString().empty()) {
        PONo = row["PO_No"].toString();
        copyDate("PO_Date", PODate);
    }
    // Set before the copy so that "Item" stands when the row supplies no type.
    Purchase_Type = "Item";
    CopyText(row, "Purchase_Type", Purchase_Type);
}

std::string PurchaseInvoice::StringValidation(const std::string& mString, bool mValidate) {
    // Converting there and back returns the same text only if it held no "~" of its own, since
    // each "~" turns into an apostrophe on the way back.
    return Text::ReplaceQuotes(mString, mValidate);
}

}  // namespace AMBPurchase
