/*
 * Loads, checks and saves a cash memo as a master row and detail rows, passing values to and from
 * a form through properties and a grid. Three loaders fill a memo from another document through
 * one routine driven by tables of column names. A save validates, has its figures worked out and
 * writes the master before the lines, on the caller's connection. figures_ holds the line amounts
 * and discount shares that the line writing reads, so it must be filled by then. Reading back runs
 * loadMaster first and then fills the grid.
 */
#include "Components/AMBSales/CashMemo.h"

#include <array>
#include <memory>
#include <stdexcept>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccounts/TaxSplit.h"
#include "Components/AMBAccounts/OpeningSet.h"
#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBInventory/Inventory.h"
#include "Components/AMBSales/GridLines.h"
#include "Components/AMBSystem/ClosedYear.h"
#include "Components/AMBSystem/DocumentNumbering.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SMStatus.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Components/AMBSystem/VerbSetup.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/CardNumber.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBSales {
namespace {

using AMBSystem::CopyWhenNotNull;
using AMBSystem::RowWriter;

constexpr const char* kCash = CashMemoPayment::Cash;
constexpr const char* kCheque = CashMemoPayment::Cheque;
constexpr const char* kCreditCard = CashMemoPayment::CreditCard;

// Columns 17 and 18 from the line's project number, when it has one.
void putProject(GridModel::Grid& grid, int r, const Db::Recordset& line) {
    if (line["Proj_No"].isNull()) return;
    const std::string project = line["Proj_No"].toString();
    // Shows the number without its first 7 characters: one of 10 characters shows its last 3, one
    // of 7 or fewer shows nothing. The full number goes into the second column, which is the one
    // saving reads.
    grid.setText(r, CashMemoGrid::Project, project.size() > 7 ? project.substr(7) : std::string());
    grid.setText(r, CashMemoGrid::ProjectNo, project);
}

}  // namespace

// One kind of source document the loaders read: its tables and the columns that differ.
struct CashMemoSource {
    // The three tables below are filled by position, so a new field has to be added at the same
    // place in each of them. The names go straight into SQL or into column look-ups, so a misspelt
    // one shows up at run time and not when compiling.
    const char* master;
    const char* detail;
    const char* key;
    // Used for a blank number as well as for one that isn't found.
    const char* invalidNumber;
    // True keeps the terms already on the memo when the source has none; false overwrites them
    // regardless.
    bool termsOnlyWhenNotNull;
    const char* subTotal;
    const char* fcSubTotal;
    const char* discPercent;  // nullptr: not copied
    const char* discAmount;
    const char* fcDiscAmount;
    const char* totalAmount;
    const char* fcTotalAmount;
    const char* qty;
    const char* fcUnitPrice;
    const char* lineDiscPercent;  // nullptr: column 9 not written
    const char* lineFcDisc;
    const char* lineFcAmount;
    const char* lineAmount;
    const char* lineDisc;
    const char* unitPrice;
};

namespace {

// Master and lines of a sales order, a delivery and a direct delivery, in the loaders' columns.
const CashMemoSource kOrder{"Sales_Order_Master", "Sales_Order_Detail", "Sales_Ord_No",
                                  "Invalid Sales Order No", false, "Sales_Ord_SubTotal", "Sales_Ord_FC_SubTotal",
                                  "Sales_Ord_Disc_Percent", "Sales_Ord_Disc_Amount", "Sales_Ord_FC_Disc_Amount",
                                  "Sales_Ord_Total_Amount", "Sales_Ord_FC_Total_Amount", "Sales_Ord_Ordered_Qty",
                                  "Sales_Ord_FC_Unit_Price", "Sales_Ord_Dtl_Disc_Percent", "Sales_Ord_FC_Disc_Amount",
                                  "Sales_Ord_FC_Item_Amount", "Sales_Ord_Item_Amount", "Sales_Ord_Disc_Amount",
                                  "Sales_Ord_Unit_Price"};
// The two nullptr entries mean that a delivery leaves the memo's discount percent and the lines'
// percent column as they were. It is also the one source that keeps the memo's own terms when its
// terms are Null.
const CashMemoSource kDelivery{"Delivery_Master", "Delivery_Detail", "Delivery_No", "Invalid Delivery No", true,
                                     "Delivery_SubTotal", "Delivery_FC_SubTotal", nullptr, "Delivery_Disc_Amount",
                                     "Delivery_FC_Disc_Amount", "Delivery_Total_Amount", "Delivery_FC_Total_Amount",
                                     "Delivery_Qty", "Delivery_Dtl_FC_Unit_Price", nullptr, "Delivery_FC_Disc_Amount",
                                     "Delivery_FC_Item_Amount", "Delivery_Item_Amount", "Delivery_Disc_Amount",
                                     "Delivery_Dtl_Unit_Price"};
const CashMemoSource kDirectDelivery{
    "Direct_Delivery_Master", "Direct_Delivery_Detail", "Direct_Delivery_No", "Invalid Delivery No", false,
    "Direct_Delivery_SubTotal", "Direct_Delivery_FC_SubTotal", "Direct_Delivery_Disc_Percent",
    "Direct_Delivery_Disc_Amount", "Direct_Delivery_FC_Disc_Amount", "Direct_Delivery_Total_Amount",
    "Direct_Delivery_FC_Total_Amount", "Direct_Delivery_Qty", "Direct_Delivery_Dtl_FC_Unit_Price",
    "Direct_Delivery_Dtl_Disc_Percent", "Direct_Delivery_FC_Disc_Amount", "Direct_Delivery_FC_Item_Amount",
    "Direct_Delivery_Item_Amount", "Direct_Delivery_Disc_Amount", "Direct_Delivery_Dtl_Unit_Price"};

}  // namespace

// For all three, ReferenceNo, ADOConnectionString and CMGridName have to be set beforehand; the
// kind of document is settled by the method called.
bool CashMemo::Get_Order_Details() { return loadSource(kOrder); }
bool CashMemo::Get_Delivery_Details() { return loadSource(kDelivery); }
bool CashMemo::Get_Direct_Delivery_Details() { return loadSource(kDirectDelivery); }

// Copies the master's figures into the properties and its lines into the grid from row 1. The
// header is copied before the lines are read, so a refusal over the lines comes with the
// properties already replaced.
bool CashMemo::loadSource(const CashMemoSource& kind) {
    using namespace CashMemoGrid;
    if (Text::IsBlank(ReferenceNo)) return fail(kind.invalidNumber);
    return AMBSystem::RunVerb(errDesc_, [&] {
        auto own = Db::Connection::open(ADOConnectionString);
        // Only the table and column names are joined into the text, and they come from the
        // constants above; the number the user gave is bound as a parameter.
        const std::string where = std::string(" WHERE ") + kind.key + " = ?";
        const Db::Recordset master = own->query(std::string("SELECT * FROM ") + kind.master + where, {ReferenceNo});
        if (master.empty()) return fail(kind.invalidNumber);
        auto number = [&](const char* column) { return AMBSystem::Required(master, column).toDouble(); };
        ReferencePrefix = AMBSystem::Required(master, "Document_Prefix").toString();
        CustomerCode = AMBSystem::Required(master, "Customer_Code").toString();
        CustomerName = AMBSystem::Required(master, "Customer_Name").toString();
        if (kind.termsOnlyWhenNotNull) CopyWhenNotNull(master, "Payment_Terms", PaymentTerms);
        else PaymentTerms = master["Payment_Terms"].toString();
        PaymentType = AMBSystem::Required(master, "Payment_Type").toString();
        CopyWhenNotNull(master, "Employee_ID", EmployeeID);
        CopyWhenNotNull(master, "Employee_Name", EmployeeName);
        ForeignCurrencyFlag = AMBSystem::Required(master, "Foreign_Currency_Flag").toBool();
        CurrencyCode = AMBSystem::Required(master, "Currency_Code").toString();
        CurrencySymbol = Text::Trim(master["Currency_Symbol"].toString());
        CashMemoSubTotal = number(kind.subTotal);
        CashMemoFCSubTotal = number(kind.fcSubTotal);
        if (kind.discPercent != nullptr) CashMemoDiscPercent = number(kind.discPercent);
        CashMemoDiscAmount = number(kind.discAmount);
        CashMemoFcDiscAmount = number(kind.fcDiscAmount);
        CashMemoFCTotalAmount = number(kind.fcTotalAmount);
        CashMemoTotalAmount = number(kind.totalAmount);
        ExchangeRate = number("Exchange_Rate");

        Db::Recordset line =
            own->query(std::string("SELECT * FROM ") + kind.detail + where + " ORDER BY SL_No", {ReferenceNo});
        if (line.empty()) return fail("Invalid Item Details");
        GridModel::Grid& grid = GridModel::Require(CMGridName, "cash memo lines");
        for (int r = 1; !line.eof(); line.moveNext(), ++r) {
            // Row 0 is the header, so a grid of 5 rows takes 4 lines and the fifth is refused.
            // This loader doesn't grow the grid, unlike Show_CashMemo_Lines.
            if (r >= grid.rows()) return fail("The memo grid has no row for line " + std::to_string(r));
            // Writes the cell for a Null column too, so a number from an earlier load doesn't stay
            // behind.
            auto put = [&](int col, const char* column) {
                grid.setText(r, col, Text::CStr(AMBSystem::ZeroWhenNull(line, column)));
            };
            // The grid shows codes without the company prefix; saving puts CompanyPrefix back in
            // front. The card below is looked up by the full code.
            grid.setText(r, ItemCode,
                         AMBInventory::CodeWithoutCompany(AMBSystem::Required(line, "Item_Code").toString()));
            grid.setText(r, ItemName, line["Item_Name"].toString());
            // Taxable as the item's card says, as a typed or picked item is.
            const Db::Recordset card = own->query("SELECT TaxType FROM Item_Master WHERE Item_Code = ?",
                                                  {AMBSystem::Required(line, "Item_Code").toString()});
            // An item with no card counts as not taxable.
            grid.setText(r, Taxable, !card.empty() && card["TaxType"].toString() == "Taxable" ? "1" : "0");
            grid.setText(r, UnitCode, Text::CStr(AMBSystem::ZeroWhenNull(line, "Unit_Code")));
            std::string unit = line["Unit_Name"].toString();
            if (const std::string period = line["Period_Type"].toString(); !period.empty()) unit += "-" + period;
            grid.setText(r, Unit, unit);
            put(UnitQty, "Unit_Qty");
            put(Qty, kind.qty);
            put(FCUnitPrice, kind.fcUnitPrice);
            if (kind.lineDiscPercent != nullptr) put(DiscPercent, kind.lineDiscPercent);
            put(FCUnitDiscount, kind.lineFcDisc);
            put(FCAmount, kind.lineFcAmount);
            put(HomeAmount, kind.lineAmount);
            put(HomeUnitDiscount, kind.lineDisc);
            put(HomeUnitPrice, kind.unitPrice);
            // The delivered quantity starts equal to the line's quantity; Save_CashMemo_Lines
            // takes it as the starting quantity when it is above 0.
            put(DeliveredQty, kind.qty);
            // Saved later as Reference_SL_No, the memo line's link back to the source line it came
            // from.
            put(SourceLineNo, "SL_No");
            putProject(grid, r, line);
            grid.setText(r, FreeOfCharge, !line["FOC_Flag"].isNull() && line["FOC_Flag"].toBool() ? "1" : "0");
        }
        return true;
    });
}

// Fills the grid with the memo's stored lines. CompanyPrefix must be loaded already, as the item
// look-up builds full codes with it. It opens its own connection, so ADOConnectionString is needed
// even when the master was read through the caller's.
bool CashMemo::Show_CashMemo_Lines() {
    using namespace CashMemoGrid;
    GridModel::Grid& grid = GridModel::Require(CMGridName, "cash memo lines");
    auto own = Db::Connection::open(ADOConnectionString);
    Db::Recordset line =
        own->query("SELECT * FROM Cash_Memo_Detail WHERE Cash_Memo_No = ? ORDER BY SL_No", {CashMemoNo});
    const int count = static_cast<int>(line.recordCount());
    // Three lines need 4 rows with the header: a grid of 4 or fewer is set to 4, a larger one
    // keeps its size and whatever its lower rows hold.
    if (count + 1 >= grid.rows()) grid.setRows(count + 1);
    for (int r = 1; !line.eof(); line.moveNext(), ++r) {
        auto put = [&](int col, const char* column) {
            grid.setText(r, col, Text::CStr(AMBSystem::ZeroWhenNull(line, column)));
        };
        // Leaves the cell alone on Null, where put() writes 0.
        auto putWhenNotNull = [&](int col, const char* column) {
            if (!line[column].isNull()) grid.setText(r, col, line[column].toString());
        };
        if (!line["Item_Code"].isNull())
            grid.setText(r, ItemCode, AMBInventory::CodeWithoutCompany(line["Item_Code"].toString()));
        putWhenNotNull(ItemName, "Item_Name");
        grid.setText(r, Taxable, line["TaxType"].toString() == "Exempted" ? "False" : "True");
        if (!line["Unit_Code"].isNull()) put(UnitCode, "Unit_Code");
        putWhenNotNull(Unit, "Unit_Name");
        for (const auto& [col, column] : std::array<std::pair<int, const char*>, 9>{
                 {{UnitQty, "Unit_Qty"},
                  {Qty, "Cash_Memo_Qty"},
                  {FCUnitPrice, "Cash_Memo_FC_Unit_Price"},
                  {DiscPercent, "Cash_Memo_Dtl_Disc_Percent"},
                  {FCUnitDiscount, "Cash_Memo_FC_Disc_Amount"},
                  {FCAmount, "Cash_Memo_FC_Item_Amount"},
                  {HomeAmount, "Cash_Memo_Item_Amount"},
                  {HomeUnitDiscount, "Cash_Memo_Disc_Amount"},
                  {HomeUnitPrice, "Cash_Memo_Unit_Price"}}})
            put(col, column);
        grid.setText(r, FreeOfCharge, !line["FOC_Flag"].isNull() && line["FOC_Flag"].toBool() ? "1" : "0");
        grid.setText(r, CashMemoGrid::LocationName, Text::Trim(line["Location_Name"].toString()));
        put(CashMemoGrid::LocationCode, "Location_ID");
        // An item that holds no stock has no location: its cell is greyed. A failed look-up
        // leaves the colour as it was.
        AMBInventory::Inventory item;
        item.ADOConnectionString = ADOConnectionString;
        item.ItemCode = CompanyPrefix + Text::Trim(grid.text(r, ItemCode));
        if (item.Get_Item_Type())
            grid.setForeColour(GridModel::CellRange(r, CashMemoGrid::LocationName), item.ItemType() != 0 ? GridModel::GreyText : GridModel::Black);
        grid.setText(r, DeliveredQty, Text::CStr(AMBSystem::CountedIn(line, AMBSystem::CashMemoDeliveries())));
        if (!line["Reference_SL_No"].isNull()) put(SourceLineNo, "Reference_SL_No");
        // The project comes back as the loaders give it, so a re-save keeps it.
        putProject(grid, r, line);
    }
    return true;
}

// Ignores case and surrounding blanks: " cash " becomes the Cash constant. PaymentType is
// rewritten in place, and keeps the typed text when it is refused.
bool CashMemo::canonicalPaymentType() {
    // Saving and posting compare the type exactly: only the canonical spellings reach them. Any
    // other type has no money side, so its memo could not balance.
    const std::string type = Text::UCase(Text::Trim(PaymentType));
    if (type == "CASH") PaymentType = kCash;
    else if (type == "CHEQUE") PaymentType = kCheque;
    else if (type == "CREDIT CARD") PaymentType = kCreditCard;
    else return fail("Invalid Payment Type");
    return true;
}

// Stops at the first fault and leaves its text in errDesc_. It also changes the object, since the
// payment type is brought to its fixed spelling on the way.
bool CashMemo::Validation() {
    AMBSystem::SMStatus gate;
    if (!gate.Status()) return fail(gate.ErrDesc());
    if (CompanyPrefix.empty()) return fail("Invalid Comapny Prefix");
    if (BranchPrefix.empty()) return fail("Invalid Branch Prefix");
    if (DocumentPrefix.empty()) return fail("Invalid Document Prefix");
    if (Text::IsBlank(CustomerCode) || Text::IsBlank(CustomerName)) return fail("Invalid Customer Details");
    // Has to come before the card and cheque checks, which compare the type exactly: a typed
    // "cheque" would otherwise slip past the demand for a number and a bank. The refusal's text is
    // already set.
    if (!canonicalPaymentType()) return false;
    if (PaymentType == kCreditCard &&
        (Text::IsBlank(CreditCardCode) || Text::IsBlank(CreditCardName) || Text::IsBlank(CreditCardNo)))
        return fail("Invalid Credit Card Details");
    if (PaymentType == kCheque && (Text::IsBlank(ChequeNo) || Text::IsBlank(ChequeBank)))
        return fail("Invalid Cheque Details");
    return true;
}

bool CashMemo::Create_CashMemo(bool Save_Detail_Flag) {
    if (!Validation()) return false;
    // Saving has no fallback to the connection string, unlike Get_CashMemo: the caller must supply
    // the connection.
    if (AdoDBConnectionObject == nullptr) return fail("Connection not opened");
    Db::Connection& db = *AdoDBConnectionObject;
    // Saved before its lines (an order's follow-up writes them itself), it has no figures yet:
    // processing works them out from the lines then stored, with the discount given.
    const auto figures = [&](const std::string&) {
        if (Save_Detail_Flag || pointOfSale()) return workOutFigures(db);
        if (!readTaxRate(db)) return false;
        takeFiguresOfNoLines();
        return true;
    };
    return AMBSystem::SaveNewDocument(db, CashMemoKind, {CompanyPrefix, BranchPrefix, DocumentPrefix}, Shown, errDesc_,
                                      figures, [&](const std::string& number, int32_t identity) {
                                          // Number and identity have to be on the object before
                                          // anything is written: the master is saved under both
                                          // and the lines carry the number.
                                          CashMemoNo = number;
                                          CashMemoIdentity = identity;
                                          // Short-circuiting keeps the lines from being written
                                          // after a refused master, and skips them when the caller
                                          // adds them itself.
                                          return Save_CashMemo_Master(db, AMBSystem::MasterSave::New) &&
                                                 (!Save_Detail_Flag || Save_CashMemo_Lines(db));
                                      });
}

// Unlike a new memo, an update has no master-only form: it saves the grid's lines too, so the grid
// must hold the full set.
bool CashMemo::Update_CashMemo() {
    if (!Validation()) return false;
    if (AdoDBConnectionObject == nullptr) return fail("Connection not opened");
    Db::Connection& db = *AdoDBConnectionObject;
    // A processed memo is numbered and posted: rewriting it would part it from its postings, and
    // re-adding one processed meanwhile would issue its goods twice.
    const auto figures = [&](const std::string&) { return workOutFigures(db); };
    return AMBSystem::SaveDocumentUpdate(db, CashMemoKind, CashMemoNo, Shown, errDesc_, figures, [&] {
        return Save_CashMemo_Master(db, AMBSystem::MasterSave::Update) && Save_CashMemo_Lines(db);
    });
}

// Serves new memos and updates alike; kind tells SaveDocumentMaster which it is. Columns that
// depend on the payment type or the location are set in branches, so the row doesn't carry, say,
// cheque columns for a cash memo.
bool CashMemo::Save_CashMemo_Master(Db::Connection& db, AMBSystem::MasterSave kind) {
    AMBAccounts::TakeDocumentCurrency(db, ForeignCurrencyFlag, CurrencyCode, CurrencySymbol);

    RowWriter row;
    setHeaderColumns(row);
    row.set("Cash_Memo_Date", CashMemoDate)
        .set("Cash_Memo_End_Date", CashMemoEndDate)
        .set("Cash_Memo_SubTotal", CashMemoSubTotal)
        .set("Cash_Memo_FC_Sub_Total", CashMemoFCSubTotal)
        .set("cash_memo_Disc_Percent", CashMemoDiscPercent)
        .set("Cash_Memo_Disc_Amount", CashMemoDiscAmount)
        .set("Cash_Memo_FC_Disc_Amount", CashMemoFcDiscAmount)
        .set("Cash_Memo_Total_Amount", CashMemoTotalAmount)
        .set("Cash_Memo_FC_Total_Amount", CashMemoFCTotalAmount);
    // A cheque or card leaves the memo outstanding until the cheque register clears it; cash
    // settles it.
    if (PaymentType != kCash) {
        // A cheque memo of 105 is stored with a balance of 105 and nothing adjusted; the same memo
        // paid in cash gets a balance of 0.
        row.set("Balance_Amount", CashMemoTotalAmount)
            .set("Balance_FCAmount", CashMemoFCTotalAmount)
            .set("Adjusted_Amount", 0.0)
            .set("Adjusted_FCAmount", 0.0);
    } else {
        row.set("Balance_Amount", 0.0).set("Balance_FCAmount", 0.0);
    }
    // The ID decides for both columns: with a blank ID the name is stored as Null too, even if one
    // was given.
    const bool employee = !Text::IsBlank(EmployeeID);
    row.set("Employee_ID", employee ? Db::Value(EmployeeID) : Db::Value())
        .set("Employee_Name", employee ? Db::Value(EmployeeName) : Db::Value())
        .set("Payment_Type", PaymentType)
        .set("Cash_Memo_Comments", CashMemoComments)
        .set("Reference_No", Text::IsBlank(ReferenceNo) ? Db::Value() : Db::Value(ReferenceNo))
        .set("Reference_Document_Prefix", Text::IsBlank(ReferencePrefix) ? Db::Value() : Db::Value(ReferencePrefix))
        .setWhenNotBlank("Reference_Document_Name", ReferenceDocumentName);
    // The card number is masked before it enters the row, so a memo that is loaded carries the
    // masked number and passes it through the same masking when saved again.
    if (PaymentType == kCreditCard) {
        row.setWhenNotBlank("CreditCard_Code", CreditCardCode)
            .setWhenNotBlank("CreditCard_Name", CreditCardName)
            .setWhenNotBlank("CreditCard_No", Text::MaskedCardNumber(CreditCardNo));
    } else if (PaymentType == kCheque) {
        row.setWhenNotBlank("Cheque_No", ChequeNo).setWhenNotBlank("Cheque_Bank", ChequeBank).set("Cheque_Date", ChequeDate);
    }
    if (LocationCode != 0) row.set("Location_ID", int64_t{LocationCode}).set("Location_Name", LocationName);
    row.set("Exchange_Rate", ExchangeRate);
    // A point-of-sale memo saved off line is already settled at the till.
    if (ReferencePrefix == "POS" && !AMBSystem::HeldSetup::Of(db).onLine()) row.set("Process_Flag", int64_t{1});
    row.set("Last_Update", LastUpdate)
        .set("TaxCode", TaxCode)
        .set("TaxDescription", TaxDescription)
        .set("Cash_Memo_TaxRate", CashMemoTaxPercent)
        .set("Cash_Memo_TaxAmount", CashMemoTaxAmount);

    // The row is moved away here and can't be used afterwards. CashMemoNo and CashMemoIdentity
    // name the memo to write, so they must be settled by now.
    AMBSystem::SaveDocumentMaster(db, CashMemoTables, std::move(row), CashMemoNo, CashMemoIdentity, kind);
    return true;
}

// Checks the rows of the grid in one pass and inserts them in a second, so a refused row stops the
// save before a line is written. It adds rows and removes none, so a memo being updated must have
// lost its old lines before this runs.
bool CashMemo::Save_CashMemo_Lines(Db::Connection& db) {
    using namespace CashMemoGrid;
    const GridModel::Grid& grid = GridModel::Require(CMGridName, "cash memo lines");
    const int quantityDigits = AMBAccounts::CompanyQuantityDigits(db, CompanyPrefix);
    // A row with neither code nor name is blank, even if it holds a quantity.
    auto isBlank = [&](int r) { return grid.text(r, ItemCode).empty() && grid.text(r, ItemName).empty(); };
    // Tells a till's memo by its reference prefix; negative quantities are accepted for it below.
    // The local name hides the method pointOfSale(), which is why the later call is written with
    // CashMemo:: in front.
    const bool pointOfSale = ReferencePrefix == "POS";
    // The lines end at the first blank row; a filled row after it would be lost with its share of
    // the memo discount, so it is refused. So is a quantity no sale can have.
    int lineCount = 0;
    for (int r = 1; r < grid.rows(); ++r) {
        if (isBlank(r)) continue;
        // With rows 1 and 2 filled, 3 blank and 4 filled, the count is 2 when row 4 comes up; 4
        // isn't 2 + 1, so it is refused.
        if (r != lineCount + 1) return fail("Row " + std::to_string(r) + " follows a blank row");
        const double qty = grid.value(r, Qty);
        if (qty == 0 || (qty < 0 && !pointOfSale)) return fail("Invalid quantity in row " + std::to_string(r));
        if (const auto refused = AMBAccounts::FinerQuantityRefusal(qty, quantityDigits)) return fail(*refused);
        ++lineCount;
    }
    if (lineCount == 0) return false;

    // A till's memo stores the lines as the till gave them, its discount spread over them.
    if (CashMemo::pointOfSale()) {
        const LineDiscountShares shares = SpreadDiscountOverLines(
            grid, lineCount, {.fcAmount = FCAmount, .homeAmount = HomeAmount, .free = FreeOfCharge},
            CashMemoFcDiscAmount, CashMemoDiscAmount, AMBSystem::SetupDigits(db, CompanyPrefix).amount);
        figures_ = {.discount = CashMemoFcDiscAmount};
        // Grid rows count from 1 and the shares from 0, so row r takes share r - 1.
        for (int r = 1; r <= lineCount; ++r)
            figures_.lines.push_back({.amount = grid.value(r, FCAmount), .discountShare = shares.fc[r - 1]});
    }

    for (int r = 1; r <= lineCount; ++r) {
        auto trimmed = [&](int col) { return Text::Trim(grid.text(r, col)); };
        auto number = [&](int col) { return grid.value(r, col); };
        auto leading = [&](int col) { return Text::Val(grid.text(r, col)); };
        // SL_No runs through the whole detail table, not within a memo: if the highest stored is
        // 40, this memo's lines become 41, 42 and so on, and an empty table starts at 1. It is
        // asked again for each line, since the insert before raised it. Ascending numbers keep the
        // grid's order, which the reading by ORDER BY SL_No depends on.
        const Db::Recordset top = db.query("SELECT MAX(SL_No) AS Top_No FROM Cash_Memo_Detail");
        const int64_t slNo = top["Top_No"].isNull() ? 1 : top["Top_No"].toInt() + 1;
        // A loaded line's tick reads "True"; a ticked one 1 or -1.
        const bool isTaxable = grid.isTicked(r, Taxable);
        const double delivered = number(DeliveredQty);
        // For a quantity of 5, a delivered 3 starts the line at 3 and a delivered 0 starts it at
        // 5. A till's line may also start below zero: -2 counts there, while elsewhere it falls
        // back to the quantity.
        const bool takeDelivered = pointOfSale ? delivered != 0 : delivered > 0;

        RowWriter line;
        // The item amounts come from figures_ and not from the grid, by the index r - 1, so
        // figures_.lines needs an entry for each counted row. The code gets its company prefix
        // back: DC and I001 make DCI001.
        line.set("Cash_Memo_No", CashMemoNo)
            .set("SL_No", slNo)
            .set("Item_Code", CompanyPrefix + trimmed(ItemCode))
            .set("Item_Name", trimmed(ItemName))
            .set("TaxType", isTaxable ? "Taxable" : "Exempted")
            .set("Unit_Code", leading(UnitCode))
            .set("Unit_Name", grid.text(r, Unit))
            .set("Unit_Qty", leading(UnitQty))
            .set("Cash_Memo_Qty", number(Qty))
            .set("Cash_Memo_FC_Unit_Price", number(FCUnitPrice))
            .set("Cash_Memo_Dtl_Disc_Percent", number(DiscPercent))
            .set("Cash_Memo_FC_Disc_Amount", number(FCUnitDiscount))
            .set("Cash_Memo_FC_Item_Amount", figures_.lines[r - 1].amount)
            .set("Cash_Memo_Item_Amount", figures_.lines[r - 1].amount)
            .set("Cash_Memo_Disc_Amount", number(HomeUnitDiscount))
            .set("Cash_Memo_Unit_Price", number(HomeUnitPrice))
            .set("Reference_SL_No", number(SourceLineNo))
            .set("Proj_No", grid.text(r, ProjectNo))
            .set("FOC_Flag", number(FreeOfCharge))
            .set("Location_Name", trimmed(CashMemoGrid::LocationName))
            .set("Location_ID", leading(CashMemoGrid::LocationCode));
        AMBSystem::StartTaken(line, AMBSystem::CashMemoDeliveries(), takeDelivered ? delivered : number(Qty));
        // Without a memo discount the two share columns are left out of the insert.
        if (figures_.discount > 0)
            line.set("Cash_Memo_OverAll_FC_Disc_Amount", figures_.lines[r - 1].discountShare)
                .set("Cash_Memo_OverAll_Disc_Amount", figures_.lines[r - 1].discountShare);
        line.set("Last_Update", LastUpdate).insert(db, "Cash_Memo_Detail");
    }
    return true;
}

// Needs CashMemoNo to be set, and a grid too unless LoadHeaderOnly is true.
bool CashMemo::Get_CashMemo() {
    if (CashMemoNo.empty()) return fail("Invalid Cash Memo No.");
    return AMBSystem::RunVerb(errDesc_, [&] {
        // Declared outside the expression below so that a connection opened here lives as long as
        // the reference to it. It stays empty when the caller supplies one.
        std::unique_ptr<Db::Connection> own;
        Db::Connection& db = AdoDBConnectionObject != nullptr ? *AdoDBConnectionObject
                                                              : *(own = Db::Connection::open(ADOConnectionString));
        if (!loadMaster(db)) return false;
        return LoadHeaderOnly || Show_CashMemo_Lines();
    });
}

// Reads the row into the properties. An optional column that is Null leaves its property as it
// was, so an object used for a second memo keeps the first one's value there; a new object avoids
// the mix.
bool CashMemo::loadMaster(Db::Connection& db) {
    const Db::Recordset row = db.query("SELECT * FROM Cash_Memo_Master WHERE Cash_Memo_No = ?", {CashMemoNo});
    if (row.empty()) return fail("Invlaid Cash Memo No");
    CashMemoNo = AMBSystem::Required(row, "Cash_Memo_No").toString();
    CompanyPrefix = AMBSystem::Required(row, "Company_Prefix").toString();
    BranchPrefix = AMBSystem::Required(row, "Branch_Prefix").toString();
    DocumentPrefix = AMBSystem::Required(row, "Document_Prefix").toString();
    CashMemoIdentity = static_cast<int32_t>(AMBSystem::Required(row, "Cash_Memo_Identity").toInt());
    CopyWhenNotNull(row, "Customer_Code", CustomerCode);
    CopyWhenNotNull(row, "Customer_Name", CustomerName);
    CashMemoDate = AMBSystem::Required(row, "Cash_Memo_Date").toDateTime();
    if (!row["Cash_Memo_End_Date"].isNull()) CashMemoEndDate = row["Cash_Memo_End_Date"].toDateTime();
    CopyWhenNotNull(row, "Cash_Memo_Comments", CashMemoComments);
    CashMemoSubTotal = AMBSystem::Required(row, "Cash_Memo_SubTotal").toDouble();
    CashMemoFCSubTotal = AMBSystem::Required(row, "Cash_Memo_FC_Sub_Total").toDouble();
    CashMemoDiscPercent = AMBSystem::Required(row, "cash_memo_Disc_Percent").toDouble();
    CashMemoDiscAmount = AMBSystem::Required(row, "Cash_Memo_Disc_Amount").toDouble();
    CashMemoFcDiscAmount = AMBSystem::Required(row, "Cash_Memo_FC_Disc_Amount").toDouble();
    CashMemoTotalAmount = AMBSystem::Required(row, "Cash_Memo_Total_Amount").toDouble();
    CashMemoFCTotalAmount = AMBSystem::Required(row, "Cash_Memo_FC_Total_Amount").toDouble();
    ForeignCurrencyFlag = AMBSystem::Required(row, "Foreign_Currency_Flag").toBool();
    CopyWhenNotNull(row, "Currency_Code", CurrencyCode);
    CopyWhenNotNull(row, "Currency_Symbol", CurrencySymbol);
    CopyWhenNotNull(row, "Payment_Terms", PaymentTerms);
    PaymentType = AMBSystem::Required(row, "Payment_Type").toString();
    ProcessFlag = AMBSystem::Required(row, "Process_Flag").toBool();
    CancelFlag = AMBSystem::Required(row, "Cancel_Flag").toBool();
    AllowCancelFlag = AMBSystem::Required(row, "Allow_Cancel_Flag").toBool();
    CopyWhenNotNull(row, "Reference_No", ReferenceNo);
    CopyWhenNotNull(row, "Reference_Document_Prefix", ReferencePrefix);
    CopyWhenNotNull(row, "Reference_Document_Name", ReferenceDocumentName);
    CopyWhenNotNull(row, "Employee_ID", EmployeeID);
    CopyWhenNotNull(row, "Employee_Name", EmployeeName);
    auto copyWhenNotBlank = [&](const char* column, std::string& property) {
        // The property is its own fallback: a blank column gives back what it already held.
        property = AMBSystem::TrimmedOr(row[column], property);
    };
    if (PaymentType == kCreditCard) {
        copyWhenNotBlank("CreditCard_Code", CreditCardCode);
        copyWhenNotBlank("CreditCard_Name", CreditCardName);
        copyWhenNotBlank("CreditCard_No", CreditCardNo);
    } else if (PaymentType == kCheque) {
        copyWhenNotBlank("Cheque_No", ChequeNo);
        copyWhenNotBlank("Cheque_Bank", ChequeBank);
        if (!row["Cheque_Date"].isNull()) ChequeDate = row["Cheque_Date"].toDateTime();
    }
    copyWhenNotBlank("Status", Status);
    // The save leaves this column out for location 0, so Null is an ordinary case and keeps the
    // present value.
    if (!row["Location_ID"].isNull()) LocationCode = static_cast<int32_t>(row["Location_ID"].toInt());
    CopyWhenNotNull(row, "Location_Name", LocationName);
    ExchangeRate = AMBSystem::Required(row, "Exchange_Rate").toDouble();
    CopyWhenNotNull(row, "TaxCode", TaxCode);
    CopyWhenNotNull(row, "TaxDescription", TaxDescription);
    CopyWhenNotNull(row, "Cash_Memo_TaxRate", CashMemoTaxPercent);
    CopyWhenNotNull(row, "Cash_Memo_TaxAmount", CashMemoTaxAmount);
    return true;
}

}  // namespace AMBSales
