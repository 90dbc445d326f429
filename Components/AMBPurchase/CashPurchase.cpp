/*
 * Saves and loads cash purchases as one master row plus one detail row for each grid line. Both
 * saves validate first, then hand callbacks to the AMBSystem save routines: one works out the
 * figures from the grid, the other writes the master and then the lines. The figures step leaves
 * its line results in figures_, which SaveDetails reads by row position, so it has to run on the
 * same grid before the writing. Loading takes the master fields first, because filling the grid
 * depends on the purchase type, process flag and company prefix they set. Refused input returns
 * false through fail, while a missing grid throws.
 */
#include "Components/AMBAccounts/OpeningSet.h"
#include "Components/AMBPurchase/CashPurchase.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccounts/TaxSplit.h"
#include "Components/AMBInventory/CardTaxMarks.h"
#include "Components/AMBInventory/Inventory.h"
#include "Components/AMBSystem/ClosedYear.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/CardNumber.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBPurchase {
namespace {

using AMBSystem::RowWriter;
namespace CG = CashPurchaseGrid;

// Compared letter for letter with Purchase_Type. A match skips the card tax marks and puts the
// branch prefix into the stored item code, so another spelling would be handled as an item
// purchase.
constexpr const char* kCostingExpense = "Costing Expense";

// Turns a null GridName into std::runtime_error, so the code after the call can use the grid
// unchecked.
GridModel::Grid& cashPurchaseGrid(GridModel::Grid* grid) {
    if (grid == nullptr) throw std::runtime_error("No grid of cash purchase lines");
    return *grid;
}

// The item code as the grid shows it: without the company prefix, and for a costing expense
// without the branch prefix too.
size_t shownCodeStart(const std::string& purchaseType) { return purchaseType == kCostingExpense ? 4 : 2; }

// Null becomes the empty text, so assigning the result to a field clears what the field held
// before.
std::string storedCashText(const Db::Value& value) { return value.isNull() ? std::string() : value.toString(); }

}  // namespace

// The trimmed text is compared in upper case, so " cheque " gives "Cheque", while "Card" gives the
// empty text, which the validation refuses.
std::string CanonicalPaymentType(const std::string& paymentType) {
    const std::string type = Text::UCase(Text::Trim(paymentType));
    if (type == "CASH") return "Cash";
    if (type == "CHEQUE") return "Cheque";
    if (type == "CREDIT CARD") return "Credit Card";
    return {};
}

void CashPurchase::trimTexts() {
    trimHeader();
    for (std::string* text : {&CashPurInvNo, &VendorRefInvoiceNo, &VendorRefDocumentPrefix, &CashPurInvComments})
        *text = Text::Trim(*text);
}

bool CashPurchase::ValidateCashPurchase() {
    trimTexts();
    if (!headerValid()) return false;
    if (VendorCode.empty()) return fail("Invalid Vendor Code.");
    // These are the amounts the caller set: the check comes before figuresOfGrid works them out
    // from the lines. Zero passes.
    if (CashPurInvAmount < 0) return fail("Invalid Purchase Invoice Amount.");
    if (CashPurInvFCSubTotal < 0) return fail("Invalid Purchase Invoice Sub Total.");
    if (CurrencyCode.empty()) return fail("Invalid Currency Code.");
    // The steps that follow compare the type exactly: one spelling is stored.
    Payment_Type = CanonicalPaymentType(Payment_Type);
    // Payment_Type has been overwritten by now, so after this refusal the caller's own spelling is
    // gone from the field.
    if (Payment_Type.empty()) return fail("Invalid Payment Type");
    return true;
}

// Validation comes before the connection is touched. AdoConnectionObject must be set by the
// caller, as it is dereferenced straight after.
bool CashPurchase::Create_Cash_Purchase_Invoice() {
    if (!ValidateCashPurchase()) return false;
    Db::Connection& db = *AdoConnectionObject;
    const auto figures = [&](const std::string&) { return figuresOfGrid(db); };
    return AMBSystem::SaveNewDocument(db, CashPurchaseKind, {CompanyPrefix, BranchPrefix, DocumentPrefix}, Shown, errDesc_,
                                      figures, [&](const std::string& number, int32_t identity) {
                                          // The new number and identity must be in the fields
                                          // before the writing: SaveMaster stores the master row
                                          // under them and SaveDetails keys each line by the
                                          // number. If the master fails, no line is attempted.
                                          CashPurInvNo = number;
                                          CashPurInvIdentity = identity;
                                          return SaveMaster(db, true) && SaveDetails(db);
                                      });
}

// The rate and the marks both feed the figures, so they come first. When the rate cannot be read,
// the method stops before it changes the grid or the figures.
bool CashPurchase::figuresOfGrid(Db::Connection& db) {
    if (!readTaxRate(db)) return false;
    takeCardTaxMarks(db);
    workOutFigures(cashPurchaseGrid(GridName));
    return true;
}

bool CashPurchase::Update_Cash_Purchase_Invoice() {
    if (!ValidateCashPurchase()) return false;
    // Validation has already trimmed the number, so one made of blanks alone is caught here as
    // empty.
    if (CashPurInvNo.empty()) return fail("Invalid Purchase Invoice No");
    Db::Connection& db = *AdoConnectionObject;
    const auto figures = [&](const std::string&) { return figuresOfGrid(db); };
    return AMBSystem::SaveDocumentUpdate(db, CashPurchaseKind, CashPurInvNo, Shown, errDesc_, figures, [&] {
        // SaveDetails only inserts. The lines stored earlier under this number must be gone before
        // it runs, or the purchase would keep both sets.
        return SaveMaster(db, false) && SaveDetails(db);
    });
}

void CashPurchase::takeCardTaxMarks(Db::Connection& db) {
    // Expense lines name accounts, not items: no card marks them.
    if (Purchase_Type == kCostingExpense) return;
    GridModel::Grid& grid = cashPurchaseGrid(GridName);
    // The marks go into the TaxType column of the grid itself, overwriting the caller's, and
    // SaveDetails later stores that column with each line.
    AMBInventory::MarkLinesByCards(db, CompanyPrefix, grid,
                                   {.itemCode = CG::ItemCode, .mark = CG::TaxType, .taxable = "Taxable", .exempt = "Exempted"},
                                   CashPurchaseLineCount(grid));
}

// Builds the whole master row from the fields and writes it as new or as an update. The company
// and branch prefixes are set for a new document only, so an update leaves the stored ones alone.
// An empty vendor name or reference prefix is likewise left out of the row, whereas an empty
// reference number or comment is written as null.
bool CashPurchase::SaveMaster(Db::Connection& db, bool newDocument) {
    // This has to precede the row, which stores the currency symbol that the call may replace.
    AMBAccounts::TakeDocumentCurrency(db, ForeignCurrencyFlag, CurrencyCode, CurrencySymbol);
    const double rate = ExchangeRate;
    RowWriter row;
    if (newDocument) row.set("Company_Prefix", CompanyPrefix).set("Branch_Prefix", BranchPrefix);
    row.set("Document_Prefix", DocumentPrefix).set("Cash_Pur_Inv_Date", CashPurInvDate).set("Vendor_Code", VendorCode);
    if (!VendorName.empty()) row.set("Vendor_name", VendorName);
    row.set("Vendor_Ref_Invoice_No", AMBSystem::TextOrNull(VendorRefInvoiceNo))
        .set("Vendor_Ref_Invoice_Date", VendorRefInvoiceDate);
    if (!VendorRefDocumentPrefix.empty()) row.set("Vendor_Ref_Document_Prefix", VendorRefDocumentPrefix);
    // The balance is what stays owed: a total of 250 paid by cheque or card stores 250, and the
    // same total in cash stores 0. A home currency purchase stores rate 1 whatever ExchangeRate
    // holds. The card number is masked before it is stored, so a load brings back only the masked
    // text. The cheque date is null unless the purchase is paid by cheque. Each save resets the
    // status and the process and cancel flags, so a processed purchase must not reach this point.
    row.set("Cash_Pur_Inv_Comments", AMBSystem::TextOrNull(CashPurInvComments))
        .set("Foreign_Currency_Flag", ForeignCurrencyFlag)
        .set("Currency_Code", CurrencyCode)
        .set("Currency_Symbol", CurrencySymbol)
        .set("Cash_Pur_Inv_FC_Amount", CashPurInvFCAmount)
        .set("Cash_Pur_Inv_Amount", CashPurInvAmount)
        .set("Cash_Pur_Inv__SubTotal", CashPurInvSubTotal)
        .set("Cash_Pur_Inv_FC_SubTotal", CashPurInvFCSubTotal)
        .set("Cash_Pur_Inv_Disc_Percent", CashPurInvDiscPercent)
        .set("Cash_Pur_Inv_Disc_Amount", CashPurInvDiscAmount)
        .set("Cash_Pur_Inv_FC_Disc_Amount", CashPurInvFCDiscAmount)
        .set("Balance_Amount", openPart(CashPurInvAmount))
        .set("Balance_FCAmount", openPart(CashPurInvFCAmount))
        .set("Purchase_Type", Purchase_Type)
        .set("Exchange_Rate", ForeignCurrencyFlag ? rate : 1.0)
        .set("Last_Update", LastUpdate)
        .set("Payment_Type", Payment_Type)
        .set("CreditCard_No", Text::MaskedCardNumber(CreditCardNo))
        .set("CreditCard_Name", CreditCardName)
        .set("CreditCard_Code", CreditCardCode)
        .set("Cheque_Bank", ChequeBank)
        .set("Cheque_Date", Payment_Type == "Cheque" ? Db::Value(ChequeDate) : Db::Value())
        .set("Cheque_No", ChequeNo)
        .set("Cheque_Bank_AccountNo", Cheque_Bank_AccountNo)
        .set("ChequeToPay", ChequeToPay)
        .set("fulfilled_Flag", false)
        .set("Status", "Saved")
        .set("process_Flag", false)
        .set("Cancel_Flag", false)
        .set("Allow_Cancel_Flag", false)
        .set("Year_End_Flag", false)
        .set("TaxCode", TaxCode)
        .set("TaxDescription", TaxDescription)
        .set("CP_TaxRate", TaxPercent)
        .set("CP_TaxAmount", TaxAmount);
    AMBSystem::SaveDocumentMaster(db, CashPurchaseTables, std::move(row), CashPurInvNo,
                                  static_cast<int32_t>(CashPurInvIdentity),
                                  newDocument ? AMBSystem::MasterSave::New : AMBSystem::MasterSave::Update);
    return true;
}

// Works in two passes: the first counts and checks the lines, the second inserts them, so a bad
// line is refused before any line is written. The master row is already written by then, so the
// surrounding transaction must not be committed when this returns false.
bool CashPurchase::SaveDetails(Db::Connection& db) {
    const GridModel::Grid& grid = cashPurchaseGrid(GridName);
    const int quantityDigits = AMBAccounts::CompanyQuantityDigits(db, CompanyPrefix);
    auto text = [&](int r, int col) { return Text::Trim(grid.text(r, col)); };
    // The lines run to the first row without an item code and name; each needs a quantity.
    int lines = 0;
    // Row 0 is the heading, hence the look at lines + 1. With rows 1 and 2 filled, row 3 blank and
    // row 4 filled, the count stops at 2 and row 4 is not saved. A grid filled to its last row
    // ends at rows().
    while (lines + 1 < grid.rows() && !(text(lines + 1, CG::ItemCode).empty() && text(lines + 1, CG::ItemName).empty())) {
        ++lines;
        if (grid.value(lines, CG::Quantity) == 0) return fail("Invalid quantity in row " + std::to_string(lines));
        if (const auto refused = AMBAccounts::FinerQuantityRefusal(grid.value(lines, CG::Quantity), quantityDigits)) return fail(*refused);
    }
    if (lines == 0) return fail("Invalid Item Details");

    const double rate = ExchangeRate;
    auto free = [&](int r) { return grid.value(r, CG::FreeOfCharge) != 0; };
    for (int r = 1; r <= lines; ++r) {
        // Figures count from 0 and grid rows from 1, so row 1 takes lines[0]. figures_ must have
        // been worked out from these same rows.
        const AMBAccounts::LineFigure& figure = figures_.lines[r - 1];
        // Serial numbers run across the whole table, not within one purchase. The maximum is read
        // again for each line because the insert before it raised it: with 41 as the highest,
        // three lines get 42, 43 and 44. An empty table starts at 1. Loading sorts by this number,
        // which restores the grid order.
        const int64_t slNo = db.scalar("SELECT COALESCE(MAX(SL_No), 0) FROM Cash_Purchase_Detail").toInt64() + 1;
        RowWriter row;
        row.set("Cash_Pur_Inv_No", CashPurInvNo).set("SL_No", slNo);
        // Puts back the prefixes that the grid leaves out. A line with a name but no code stores
        // no item code, rather than a bare prefix.
        if (!text(r, CG::ItemCode).empty())
            row.set("Item_Code", CompanyPrefix + (Purchase_Type == kCostingExpense ? BranchPrefix : std::string()) +
                                     text(r, CG::ItemCode));
        row.setWhenNotBlank("Vendor_Item_Code", grid.text(r, CG::VendorItemCode))
            .setWhenNotBlank("Item_Name", grid.text(r, CG::ItemName))
            .set("Unit_Code", grid.value(r, CG::UnitCode));
        AMBSystem::SetUnitColumns(row, grid.text(r, CG::Unit));
        // The line amounts come from figures_, not from the grid's Amount columns. The figure is
        // in the document currency, and its home value is converted from it with the exchange
        // rate. The unit discounts are stored as the grid holds them.
        row.set("FOC_Flag", free(r))
            .set("Unit_Qty", grid.value(r, CG::UnitQty))
            .set("Cash_Pur_Inv_Qty", grid.value(r, CG::Quantity))
            .set("Cash_Pur_Inv_Unit_Price", AMBAccounts::HomeUnitPrice(CashPurchaseGridPrice(grid, r), rate))
            .set("Cash_Pur_Inv_Item_Disc_Percent", grid.value(r, CG::DiscountPercent))
            .set("Cash_Pur_Inv_Item_Disc_Amount", grid.value(r, CG::UnitDiscount))
            .set("Cash_Pur_Inv_Item_FC_Disc_Amount", grid.value(r, CG::FCUnitDiscount))
            .set("Cash_Pur_Inv_Item_Amount", AMBAccounts::HomeFigure(figure.amount, rate, digits()))
            .set("Cash_Pur_Inv_FC_Item_Amount", figure.amount);
        if (!text(r, CG::ProjectNo).empty() && !text(r, CG::ProjectShown).empty()) row.set("Proj_No", text(r, CG::ProjectNo));
        row.set("Account_No", text(r, CG::AccountNo));
        // The location code decides: a name without a code is not stored.
        if (!text(r, CG::LocationCode).empty())
            row.set("Location_Name", text(r, CG::LocationName)).set("location_ID", text(r, CG::LocationCode));
        row.set("Cash_Pur_Inv_Overall_FC_Disc_Amount", figure.discountShare)
            .set("Cash_Pur_Inv_Overall_Disc_Amount", AMBAccounts::HomeFigure(figure.discountShare, rate, digits()))
            .set("TaxType", text(r, CG::TaxType))
            .set("Last_Update", LastUpdate)
            .insert(db, "Cash_Purchase_Detail");
    }
    return true;
}

bool CashPurchase::Get_Direct_PInvoice() {
    CashPurInvNo = Text::Trim(CashPurInvNo);
    if (CashPurInvNo.empty()) return fail("Invalid Cash Purchase Number");
    return AMBSystem::RunVerb(errDesc_, [&] {
        // Processing reloads the row it holds locked, on its own connection.
        std::unique_ptr<Db::Connection> own;
        // The connection opened for a plain load is held by own, declared outside this statement
        // so that db stays valid until the lines are read.
        Db::Connection& db = ProcessingReloadFlag ? AMBSystem::CallerConnection(AdoConnectionObject)
                                                  : AMBSystem::ReadConnection(ConnectionString, AdoConnectionObject, own);
        if (!loadMaster(db)) return false;
        // A reload during processing ends with the master fields and leaves the grid untouched.
        return ProcessingReloadFlag || FillDetailGrid(db);
    });
}

// Copies the master row into the fields; for many columns a null leaves the field as it was. The
// order matters in places: the exchange rate depends on the foreign currency flag, and the status
// on the process flag.
bool CashPurchase::loadMaster(Db::Connection& db) {
    const Db::Recordset row = db.query("SELECT * FROM Cash_Purchase_Master WHERE Cash_Pur_Inv_No = ?", {CashPurInvNo});
    if (row.empty()) return fail("Cash Purchase Number does Not Exists.");
    using AMBSystem::CopyText;
    using AMBSystem::CopyWhenNotNull;
    auto date = [&](const char* column, Text::DateTime& property) {
        if (!row[column].isNull()) property = row[column].toDateTime();
    };
    CopyWhenNotNull(row, "Cash_Pur_Inv_Identity", CashPurInvIdentity);
    CopyWhenNotNull(row, "Company_Prefix", CompanyPrefix);
    CopyWhenNotNull(row, "Branch_Prefix", BranchPrefix);
    CopyWhenNotNull(row, "Document_Prefix", DocumentPrefix);
    date("Cash_Pur_Inv_Date", CashPurInvDate);
    CopyWhenNotNull(row, "Vendor_Code", VendorCode);
    VendorName = AMBSystem::TrimmedOr(row["Vendor_name"], VendorName);
    VendorRefInvoiceNo = AMBSystem::TrimmedOr(row["Vendor_Ref_Invoice_No"], VendorRefInvoiceNo);
    date("Vendor_Ref_Invoice_Date", VendorRefInvoiceDate);
    VendorRefDocumentPrefix = AMBSystem::TrimmedOr(row["Vendor_Ref_Document_Prefix"], VendorRefDocumentPrefix);
    CashPurInvComments = AMBSystem::TrimmedOr(row["Cash_Pur_Inv_Comments"], CashPurInvComments);
    CopyWhenNotNull(row, "Foreign_Currency_Flag", ForeignCurrencyFlag);
    CopyWhenNotNull(row, "Currency_Code", CurrencyCode);
    CopyWhenNotNull(row, "Currency_Symbol", CurrencySymbol);
    CopyWhenNotNull(row, "Cash_Pur_Inv_FC_Amount", CashPurInvFCAmount);
    CopyWhenNotNull(row, "Cash_Pur_Inv_Amount", CashPurInvAmount);
    CopyWhenNotNull(row, "Cash_Pur_Inv__SubTotal", CashPurInvSubTotal);
    CopyWhenNotNull(row, "Cash_Pur_Inv_FC_SubTotal", CashPurInvFCSubTotal);
    CopyWhenNotNull(row, "Cash_Pur_Inv_Disc_Percent", CashPurInvDiscPercent);
    CopyWhenNotNull(row, "Cash_Pur_Inv_Disc_Amount", CashPurInvDiscAmount);
    CopyWhenNotNull(row, "Cash_Pur_Inv_FC_Disc_Amount", CashPurInvFCDiscAmount);
    // The type is replaced even when the column is null, and then falls back to "Item", so
    // FillDetailGrid strips two characters from the item codes.
    Purchase_Type = storedCashText(row["Purchase_Type"]);
    if (Purchase_Type.empty()) Purchase_Type = "Item";
    // Reset first, so the rate of a foreign purchase loaded earlier into this object does not
    // carry over to a home currency one.
    ExchangeRate = 1;
    if (ForeignCurrencyFlag) CopyWhenNotNull(row, "Exchange_Rate", ExchangeRate);
    CopyWhenNotNull(row, "Payment_Type", Payment_Type);
    // Null clears these payment texts, so the card or cheque of a purchase loaded before does not
    // linger in the fields.
    CreditCardNo = storedCashText(row["CreditCard_No"]);
    CreditCardName = storedCashText(row["CreditCard_Name"]);
    CreditCardCode = storedCashText(row["CreditCard_Code"]);
    ChequeBank = storedCashText(row["Cheque_Bank"]);
    ChequeNo = storedCashText(row["Cheque_No"]);
    Cheque_Bank_AccountNo = storedCashText(row["Cheque_Bank_AccountNo"]);
    ChequeToPay = storedCashText(row["ChequeToPay"]);
    // Purchases not paid by cheque store no cheque date; they show today's date without the time.
    ChequeDate = row["Cheque_Date"].isNull() ? Text::DateTime::now().datePart() : row["Cheque_Date"].toDateTime();
    CopyWhenNotNull(row, "fulfilled_Flag", FulFilledFlag);
    CopyWhenNotNull(row, "process_Flag", ProcessFlag);
    CopyWhenNotNull(row, "Cancel_Flag", CancelFlag);
    CopyWhenNotNull(row, "Allow_Cancel_Flag", AllowCancelFlag);
    CopyWhenNotNull(row, "Year_End_Flag", YearEndFlag);
    Status = row["Status"].isNull() ? (ProcessFlag ? "Processed" : "Saved") : row["Status"].toString();
    CopyWhenNotNull(row, "TaxCode", TaxCode);
    CopyWhenNotNull(row, "TaxDescription", TaxDescription);
    CopyWhenNotNull(row, "CP_TaxRate", TaxPercent);
    CopyWhenNotNull(row, "CP_TaxAmount", TaxAmount);
    return true;
}

bool CashPurchase::FillDetailGrid(Db::Connection& db) {
    GridModel::Grid& grid = cashPurchaseGrid(GridName);
    Db::Recordset line =
        db.query("SELECT * FROM Cash_Purchase_Detail WHERE Cash_Pur_Inv_No = ? ORDER BY SL_No", {CashPurInvNo});
    const int n = static_cast<int>(line.recordCount());
    // A processed document shows exactly its lines and one empty row; an open one keeps a larger grid.
    if (ProcessFlag || grid.rows() < n + 1) grid.setRows(n + 2);
    // The resize above has already happened, so a purchase without lines still changes the grid
    // before it is refused.
    if (n == 0) return fail("Invalid Purchase Invoice No.");
    const size_t codeStart = shownCodeStart(Purchase_Type);
    for (int r = 1; !line.eof(); line.moveNext(), ++r) {
        auto number = [&](const char* column) { return AMBSystem::ZeroWhenNull(line, column); };
        auto put = [&](int col, double value) { grid.setText(r, col, Text::CStr(value)); };
        auto putText = [&](int col, const char* column) {
            if (!storedCashText(line[column]).empty()) grid.setText(r, col, storedCashText(line[column]));
        };
        const std::string code = storedCashText(line["Item_Code"]);
        // Cuts off the prefixes that SaveDetails put in front: "ABCD100" shows as "100" for a
        // costing expense and as "CD100" for an item. A code no longer than its prefix shows
        // blank.
        if (!code.empty()) grid.setText(r, CG::ItemCode, code.size() > codeStart ? code.substr(codeStart) : "");
        putText(CG::VendorItemCode, "Vendor_Item_Code");
        putText(CG::ItemName, "Item_Name");
        if (!line["Unit_Code"].isNull()) put(CG::UnitCode, number("Unit_Code"));
        const std::string unit = storedCashText(line["Unit_Name"]);
        const std::string period = storedCashText(line["Period_Type"]);
        // A unit "Hour" with the period "Day" shows as "Hour-Day"; without a period the unit
        // stands alone.
        if (!unit.empty()) grid.setText(r, CG::Unit, period.empty() ? unit : unit + "-" + period);
        const double quantity = number("Cash_Pur_Inv_Qty");
        put(CG::UnitQty, number("Unit_Qty"));
        put(CG::Quantity, quantity);
        // SaveDetails stores no unit price in the document currency, so it is worked back from the
        // line amount, which is net of the line discount. An amount of 90 for 10 units with a
        // discount of 1 each gives 90 / 10 + 1 = 10. A zero quantity skips the division.
        put(CG::FCUnitPrice, (quantity != 0 ? number("Cash_Pur_Inv_FC_Item_Amount") / quantity : 0) +
                                number("Cash_Pur_Inv_Item_FC_Disc_Amount"));
        put(CG::UnitPrice, number("Cash_Pur_Inv_Unit_Price"));
        put(CG::DiscountPercent, number("Cash_Pur_Inv_Item_Disc_Percent"));
        put(CG::UnitDiscount, number("Cash_Pur_Inv_Item_Disc_Amount"));
        put(CG::FCUnitDiscount, number("Cash_Pur_Inv_Item_FC_Disc_Amount"));
        put(CG::Amount, number("Cash_Pur_Inv_Item_Amount"));
        put(CG::FCAmount, number("Cash_Pur_Inv_FC_Item_Amount"));
        const std::string account = storedCashText(line["Account_No"]);
        // The shown account drops the first six characters, while AccountNo keeps the full number,
        // which is the one SaveDetails stores. A number of six characters or fewer shows blank.
        grid.setText(r, CG::AccountShown, account.size() > 6 ? account.substr(6) : "");
        grid.setText(r, CG::AccountNo, account);
        if (!line["Location_Name"].isNull()) grid.setText(r, CG::LocationName, storedCashText(line["Location_Name"]));
        if (!line["Proj_No"].isNull()) {
            const std::string project = storedCashText(line["Proj_No"]);
            grid.setText(r, CG::ProjectNo, project);
            // Saving needs this shown part as well as the full number: a project number of seven
            // characters or fewer shows blank here, and would not be stored again from this row.
            grid.setText(r, CG::ProjectShown, project.size() > 7 ? project.substr(7) : "");
        }
        if (!line["location_ID"].isNull()) grid.setText(r, CG::LocationCode, storedCashText(line["location_ID"]));
        const bool free = number("FOC_Flag") != 0;
        grid.setText(r, CG::FreeOfCharge, free ? "1" : "0");
        // Sets bold both ways, so a row that showed a free line before returns to normal type.
        grid.setBold(GridModel::CellRange(r, 0, r, CG::FreeOfCharge), free);
        grid.setText(r, CG::Taxable, storedCashText(line["TaxType"]) == "Taxable" ? "1" : "0");
        // Locations matter for stock items only: any other item's location is greyed.
        AMBInventory::Inventory item;
        item.ADOConnectionString = ConnectionString;
        item.ItemCode = CompanyPrefix + Text::Trim(grid.text(r, CG::ItemCode));
        // When the lookup fails, the location cell keeps the colour it had.
        if (item.Get_Item_Type())
            grid.setForeColour(GridModel::CellRange(r, CG::LocationName),
                               item.ItemType() != 0 ? GridModel::GreyText : GridModel::Black);
    }
    return true;
}

}  // namespace AMBPurchase
