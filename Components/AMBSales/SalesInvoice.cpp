/*
 * Offers a customer's open delivery lines in the invoice grid, saves an invoice from that grid and
 * reads a stored one back into it. A save runs through callbacks given to the shared save
 * routines: the tax rate is read, the figures are worked out, then the master is written and after
 * it the lines. The lines are written from figureRows_, figureLines_ and figures_, so these must
 * match the grid as it stands when Save_Invoice_Details runs. The public verbs that return bool
 * leave their reason in errDesc_ when they refuse.
 */
#include "Components/AMBSales/SalesInvoice.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccounts/TaxSplit.h"
#include "Components/AMBAccounts/OpeningSet.h"
#include "Components/AMBSales/LibraryTitle.h"
#include "Components/AMBSales/LineParts.h"
#include "Components/AMBSystem/ClosedYear.h"
#include "Components/AMBSystem/DocumentNumbering.h"
#include "Components/AMBSystem/General.h"
#include "Components/AMBSystem/QuantityShare.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SMStatus.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Components/AMBSystem/VerbSetup.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/Strings.h"

namespace AMBSales {
namespace {

using AMBSystem::RowWriter;

constexpr const char* kInvalidInvoice = "Invalid Invoice No";

// For columns that may be Null without harm. Columns that must hold a value are read through
// AMBSystem::Required, where a Null throws.
std::string emptyWhenNull(const Db::Recordset& row, const char* column) {
    return row[column].isNull() ? std::string() : row[column].toString();
}

std::string numberText(double value) { return Text::CStr(value); }

// Unit name, or unit name "-" period type.
std::string unitText(const Db::Recordset& row) {
    // A unit "Set" with the period "Month" gives "Set-Month", and "Set" alone when the period is
    // Null or empty. A save hands this cell text to SetUnitColumns, so a change of its form
    // reaches the stored unit columns too.
    std::string unit = row["Unit_Name"].toString();
    if (const std::string period = emptyWhenNull(row, "Period_Type"); !period.empty()) unit += "-" + period;
    return unit;
}

}  // namespace

// Called by the creating and updating verbs before they touch the database. The reading verbs do
// without it, as they can open a connection of their own.
bool SalesInvoice::validate() {
    AMBSystem::SMStatus gate;
    if (!gate.Status()) return fail(gate.ErrDesc());
    if (AdoDBConnectionObject == nullptr) return fail("Connection not opened");
    return true;
}

// Reads on a connection of its own, opened from ADOConnectionString, and not on
// AdoDBConnectionObject. The query filters by customer and company but not by branch, and the flag
// does not change that.
bool SalesInvoice::Get_Delivery_Details(bool /*PAll_Branch_Flag*/) {
    if (Text::Trim(CustomerCode).empty()) return fail("Invalid Customer Code");
    return AMBSystem::RunVerb(errDesc_, [&] {
        GridModel::Grid& grid = GridModel::Require(InvoiceGridName, "invoice lines");
        auto own = Db::Connection::open(ADOConnectionString);
        // What other invoices saved and not yet processed hold of a line is not offered again:
        // processing counts only what processed invoices took. The view's lines of both kinds
        // name their counters as a delivery's lines do.
        const std::string taken = AMBSystem::TakenSql(AMBSystem::DeliveryLines(), "b", AMBSystem::Holding::Saved, "?");
        // SalesInvNo comes first because the placeholder inside the taken-quantity expression
        // stands ahead of the two in the WHERE clause. The small threshold keeps rounding remains
        // from being offered: with 10 delivered and 4 taken the line is offered for 6, but with a
        // difference of 0.00000001 it is left out.
        Db::Recordset line = own->query(
            "SELECT * FROM (SELECT b.*, " + taken + " AS Taken_Qty FROM DeliveriesForInvoicingBasic b WHERE "
            "b.Customer_Code = ? AND b.Company_Prefix = ?) x WHERE x.Delivery_Qty - x.Taken_Qty > 0.0000001 ORDER BY "
            "x.Delivery_Identity, x.Dtl_ID",
            {SalesInvNo, CustomerCode, CompanyPrefix});
        const int digits = AMBSystem::SetupDigits(*own, CompanyPrefix).amount;
        for (int r = 1; !line.eof(); line.moveNext(), ++r) {
            // Row 0 is left alone and lines start at row 1, so row r exists once the grid has r +
            // 1 rows. The grid grows by one row just when the next line would fall past its end;
            // rows it already has are written over.
            if (grid.rows() == r) grid.setRows(r + 1);
            offerLine(grid, r, line, digits);
        }
        return true;
    });
}

// Writes one row of the view into grid row r, unticked, with the quantity still open as the
// quantity to bill. Amounts and discount shares are those of the open quantity, not of the whole
// delivery line. A Null in a column read through Required throws and ends the whole offer.
void SalesInvoice::offerLine(GridModel::Grid& grid, int r, const Db::Recordset& line, int amountDigits) {
    using namespace InvoiceGrid;
    auto value = [&](const char* column) { return AMBSystem::Required(line, column).toDouble(); };
    auto put = [&](int col, const char* column) { grid.setText(r, col, AMBSystem::Required(line, column).toString()); };
    auto putNumber = [&](int col, double number) { grid.setText(r, col, numberText(number)); };
    // A Null or blank column leaves the cell as it was instead of clearing it. Only the test is
    // trimmed; the text is written with its spaces.
    auto putWhenText = [&](int col, const char* column) {
        if (const std::string text = Text::Trim(emptyWhenNull(line, column)); !text.empty())
            grid.setText(r, col, emptyWhenNull(line, column));
    };
    const double open = value("Delivery_Qty") - value("Taken_Qty");
    const double price = value("Delivery_Dtl_Unit_Price");
    const double discount = value("Delivery_Disc_Amount");
    // What is left of the line for the open quantity, its amount and its part of its document's
    // discount (the order's, or a direct delivery's own), by the running total.
    const LinePart left = DeliveryLinePart(line, open, amountDigits);
    const std::string itemCode = AMBSystem::Required(line, "Item_Code").toString();
    // A failing look-up fails the offer: an empty text here would offer a taxed item untaxed.
    auto lookup = [&](const char* table, const char* column, const char* key, const std::string& keyValue) {
        // General reports a failed look-up through ErrDesc and not by throwing, so the text has to
        // be checked after the call and turned into an exception by hand.
        AMBSystem::General general;
        general.ADOConnectionString = ADOConnectionString;
        std::string found = general.GetFldValue(table, column, key, keyValue);
        if (!general.ErrDesc().empty()) throw std::runtime_error(general.ErrDesc());
        return found;
    };

    grid.setText(r, Selected, "0");
    grid.setText(
        r, BranchName,
        lookup("Branch_Master", "Branch_Name", "Branch_Prefix", AMBSystem::Required(line, "Branch_Prefix").toString()));
    put(DeliveryIdentity, "Delivery_Identity");
    grid.setText(r, DeliveryDate, Text::Format(AMBSystem::Required(line, "Delivery_Date").toDateTime(), "dd/mm/yyyy"));
    // Drops the two leading characters, which Save_Invoice_Details puts back as CompanyPrefix:
    // with the prefix "AB", "AB100" is shown as "100" and stored as "AB100" again. The two steps
    // agree only for a prefix of two characters. The min keeps substr from throwing on a code
    // shorter than that.
    grid.setText(r, ItemCode, itemCode.substr(std::min<size_t>(2, itemCode.size())));
    put(ItemName, "Item_Name");
    grid.setText(r, Taxable, lookup("Item_Master", "TaxType", "Item_Code", itemCode) == "Taxable" ? "1" : "0");
    put(UnitCode, "Unit_Code");
    grid.setText(r, Unit, unitText(line));
    put(UnitQty, "Unit_Qty");
    // Both quantity cells start at the open quantity, so DeliveryQty in the grid is what can still
    // be billed and not what was delivered: 10 delivered with 4 taken shows 6 in both.
    // Load_Invoice_Details relies on the same meaning when it scales the discount shares.
    putNumber(InvoiceQty, open < 0 ? 0 : open);
    putNumber(DeliveryQty, open < 0 ? 0 : open);
    // A Null flag counts as home currency, the same test as in DeliveryLinePart, so price and
    // amount of a row are in one currency. On a home delivery the foreign price cell repeats the
    // home price.
    const bool foreign = !line["Foreign_Currency_Flag"].isNull() && line["Foreign_Currency_Flag"].toBool();
    putNumber(FCUnitPrice, foreign ? value("Delivery_Dtl_FC_Unit_Price") : price);
    putNumber(FCUnitDiscount, value("Delivery_FC_Disc_Amount"));
    putNumber(FCOrderDiscountShare, left.fcDiscount);
    putNumber(HomeAmount, left.amount);
    putNumber(FCAmount, left.fcAmount);
    putNumber(HomeUnitDiscount, discount);
    putWhenText(ProjectNo, "Proj_No");
    put(DeliveryLineNo, "SL_No");
    putNumber(HomeUnitPrice, price);
    put(DeliveryKind, "Delivery_Flag");
    put(DeliveryNo, "Delivery_No");
    putNumber(HomeOrderDiscountShare, left.discount);
    // This cell and HomeOrderDiscount hold the discount of the open quantity, while the two share
    // cells hold that of the quantity billed. The quantities are equal at this point, so the
    // figures are too.
    putNumber(FCOrderDiscount, left.fcDiscount);
    putNumber(HomeOrderDiscount, left.discount);
    putWhenText(AddressCode, "Address_Code");
    putWhenText(Address, "Address_Desc");
    putWhenText(DeliveryRef, "Delivery_Ref_No");
    grid.setText(r, FreeOfCharge, !line["FOC_Flag"].isNull() && line["FOC_Flag"].toBool() ? "1" : "0");
    put(DeliveryFCUnitPrice, "Delivery_Dtl_FC_Unit_Price");
}

// With Save_Detail_Flag false only the master is written and the grid is not read for lines. With
// it true, figures, master and lines all come from this one call.
bool SalesInvoice::Create_Sales_Invoice(bool Save_Detail_Flag) {
    if (!validate()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = *AdoDBConnectionObject;
        // Saved before its lines (an order's follow-up writes them itself), it has no figures yet:
        // processing works them out from the lines then stored, with the discount given.
        const auto figures = [&](const std::string&) {
            if (!readTaxRate(db)) return false;
            // The comma expression makes the callback report success once workOutFigures returns;
            // a failure inside it can stop the save only by throwing.
            if (Save_Detail_Flag) return workOutFigures(db), true;
            return takeFiguresOfNoLines(), true;
        };
        return AMBSystem::SaveNewDocument(db, SalesInvoiceKind, {CompanyPrefix, BranchPrefix, DocumentPrefix}, Shown, errDesc_,
                                          figures, [&](const std::string& number, int32_t identity) {
                                              // The number and identity are known only when the
                                              // save routine calls back. They have to be stored in
                                              // the members before the two writers run, since both
                                              // the master and each detail row take SalesInvNo
                                              // from there.
                                              SalesInvNo = number;
                                              SalesInvIdentity = identity;
                                              // The master goes first and the lines follow only if
                                              // it succeeded. A false from either is passed back
                                              // to SaveNewDocument as the result of the callback.
                                              return Save_Invoice_Master(db, AMBSystem::MasterSave::New) &&
                                                     (!Save_Detail_Flag || Save_Invoice_Details(db));
                                          });
    });
}

// Works out the figures again from the grid, then rewrites the master and writes the lines under
// the existing number. Save_Invoice_Details only inserts, so it counts on finding no detail rows
// of this invoice when it is reached.
bool SalesInvoice::Update_Sales_Invoice() {
    if (!validate()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = *AdoDBConnectionObject;
        // A processed invoice is posted: rewriting it would reset its settled balance and part
        // from its postings; re-adding one processed meanwhile would post it twice.
        const auto figures = [&](const std::string&) {
            return readTaxRate(db) && (workOutFigures(db), true);
        };
        return AMBSystem::SaveDocumentUpdate(db, SalesInvoiceKind, SalesInvNo, Shown, errDesc_, figures, [&] {
            return Save_Invoice_Master(db, AMBSystem::MasterSave::Update) && Save_Invoice_Details(db);
        });
    });
}

bool SalesInvoice::Save_Invoice_Master(Db::Connection& db, AMBSystem::MasterSave kind) {
    // Must come before setHeaderColumns, which copies the currency code and symbol into the row;
    // the other way round the row would hold what the members had before this call.
    AMBAccounts::TakeDocumentCurrency(db, ForeignCurrencyFlag, CurrencyCode, CurrencySymbol);

    RowWriter row;
    setHeaderColumns(row);
    // The rate is written as 1 whatever ExchangeRate holds, and Get_Invoice sets the member to 1
    // likewise. Both balances are set to the full totals at each save, so saving again forgets
    // anything settled in between. Comments that are blank after trimming are stored as Null,
    // others with their spaces kept.
    row.set("Payment_Terms", PaymentTerms)
        .set("Payment_Type", PaymentType)
        .set("Exchange_Rate", 1.0)
        .set("Sales_Inv_Date", SalesInvDate)
        .set("Sales_Inv_End_Date", SalesInvEndDate)
        .set("Sales_Inv_SubTotal", SalesInvSubtotal)
        .set("Sales_Inv_FC_SubTotal", SalesInvFCsubtotal)
        .set("Sales_Inv_Disc_Percent", SalesInvDiscPercent)
        .set("Sales_Inv_Disc_Amount", SalesInvDiscAmount)
        .set("Sales_Inv_FC_Disc_Amount", SalesInvFCDiscAmount)
        .set("Sales_Inv_Tax_Percent", SalesInvTaxPercent)
        .set("Sales_Inv_Tax_Amount", SalesInvTaxAmount)
        .set("Sales_Inv_FC_Tax_Amount", SalesInvFCTaxAmount)
        .set("Sales_Inv_Total_Amount", SalesInvTotalAmount)
        .set("Sales_Inv_FC_Total_Amount", SalesInvFCTotalAmount)
        .set("Employee_ID", EmployeeID)
        .set("Employee_Name", EmployeeName)
        .set("Sales_Inv_Comments", Text::Trim(SalesInvComments).empty() ? Db::Value() : Db::Value(SalesInvComments))
        .set("Balance_Amount", SalesInvTotalAmount)
        .set("Balance_FCAmount", SalesInvFCTotalAmount)
        .set("Invoice_Ref_no", InvoiceRefNo)
        .set("TaxCode", TaxCode)
        .set("TaxDescription", TaxDescription);
    AMBSystem::SaveDocumentMaster(db, SalesInvoiceTables, std::move(row), SalesInvNo, SalesInvIdentity, kind);
    return true;
}

// Index i ties three lists together: the grid row in figureRows_, what was read from it in
// figureLines_ and what was worked out in figures_.lines. They must have the same length and
// order, or a row would be stored with another line's amount.
bool SalesInvoice::Save_Invoice_Details(Db::Connection& db) {
    using namespace InvoiceGrid;
    const GridModel::Grid& grid = GridModel::Require(InvoiceGridName, "invoice lines");
    const int quantityDigits = AMBAccounts::CompanyQuantityDigits(db, CompanyPrefix);
    for (size_t i = 0; i < figureRows_.size(); ++i) {
        const int r = figureRows_[i];
        const AMBAccounts::FigureLine& taken = figureLines_[i];
        const double amount = figures_.lines[i].amount;
        auto trimmed = [&](int col) { return Text::Trim(grid.text(r, col)); };
        auto number = [&](int col) { return grid.value(r, col); };
        // A quantity with more decimals than the company's setting is refused, not rounded,
        // because the amount was already worked out from the quantity as typed. The check runs
        // line by line, so earlier lines may have been inserted by then; the false goes back
        // through the save callback.
        if (const auto refused = AMBAccounts::FinerQuantityRefusal(number(InvoiceQty), quantityDigits)) return fail(*refused);
        RowWriter line;
        // SL_No is the grid row and not a running count: if rows 1 and 3 are taken, the numbers
        // stored are 1 and 3. Loading sorts by it but fills the grid without gaps, so the second
        // line then stands in row 2.
        line.set("Sales_Inv_No", SalesInvNo).set("SL_No", int64_t{r});
        line.setWhenNotBlank("Delivery_Identity", trimmed(DeliveryIdentity));
        if (!trimmed(DeliveryDate).empty()) line.set("Delivery_Date", Text::CDate(trimmed(DeliveryDate)));
        if (!trimmed(ItemCode).empty()) line.set("Item_Code", CompanyPrefix + trimmed(ItemCode));
        line.setWhenNotBlank("Item_Name", trimmed(ItemName));
        // A loaded line's tick reads "True", a ticked one 1 or -1.
        line.set("TaxType", taken.taxable ? "Taxable" : "Exempted")
            .set("Unit_Code", number(UnitCode));
        if (const std::string unit = trimmed(Unit); !unit.empty()) AMBSystem::SetUnitColumns(line, unit);
        // Quantities, prices and line discounts are taken from the cells as they stand, but the
        // item amount and the carried order discount come from the worked-out figures. Each of
        // those two is written to both its home and its foreign column.
        line.set("Unit_Qty", number(UnitQty))
            .set("Sales_Inv_Qty", number(InvoiceQty))
            .set("Delivery_Qty", number(DeliveryQty))
            .set("Sales_Inv_FC_Unit_Price", number(FCUnitPrice))
            .set("Sales_Inv_Dtl_FC_Disc_Amount", number(FCUnitDiscount))
            .set("Sales_Ord_Overall_FC_Disc", taken.carriedDiscount)
            .set("Sales_Inv_Item_Amount", amount)
            .set("Sales_Inv_FC_Item_Amount", amount)
            .set("Sales_Inv_Dtl_Disc_Amount", number(HomeUnitDiscount))
            .set("Delivery_Dtl_SL_No", number(DeliveryLineNo))
            .set("Sales_Inv_Unit_Price", number(HomeUnitPrice))
            .set("Delivery_Flag", grid.text(r, DeliveryKind))
            .set("Sales_Ord_Overall_Disc", taken.carriedDiscount)
            .set("FOC_Flag", number(FreeOfCharge));
        // The delivery number is written only for a row that has a delivery kind. The blank and
        // zero tests below likewise leave a column out of the insert instead of storing an empty
        // text or a zero.
        if (!trimmed(DeliveryKind).empty()) line.set("Delivery_No", grid.text(r, DeliveryNo));
        if (!grid.text(r, AddressCode).empty()) line.set("Address_Code", grid.text(r, AddressCode));
        if (!grid.text(r, DeliveryRef).empty()) line.set("Delivery_Ref_No", grid.text(r, DeliveryRef));
        if (number(DeliveryFCUnitPrice) != 0) line.set("Delivery_Dtl_FC_Unit_Price", number(DeliveryFCUnitPrice));
        // The line's part of the invoice's own discount, kept apart from the discount carried over
        // from the order. Without an invoice discount the column is left out of the insert.
        if (figures_.discount > 0) line.set("Sales_Inv_Overall_Disc_Amount", figures_.lines[i].discountShare);
        line.set("Last_Update", LastUpdate).insert(db, "Sales_Invoice_Detail");
    }
    return true;
}

// Uses the caller's connection for the master when there is one. The master has to be loaded
// before the lines, because the line query filters by the CustomerCode it fills in.
bool SalesInvoice::Get_Invoice() {
    if (Text::Trim(SalesInvNo).empty()) return fail(kInvalidInvoice);
    return AMBSystem::RunVerb(errDesc_, [&] {
        // Declared outside the conditional so that a connection opened here lives as long as the
        // reference db to it; a temporary would be closed before the first query.
        std::unique_ptr<Db::Connection> own;
        Db::Connection& db = AdoDBConnectionObject != nullptr ? *AdoDBConnectionObject
                                                              : *(own = Db::Connection::open(ADOConnectionString));
        if (!loadMaster(db)) return false;
        ExchangeRate = 1;
        // With masterOnly_ set the grid is not touched, so no grid needs to exist and an invoice
        // that has no lines yet can still be read.
        if (masterOnly_) return true;
        return Load_Invoice_Details();
    });
}

bool SalesInvoice::loadMaster(Db::Connection& db) {
    const Db::Recordset row = db.query("SELECT * FROM Sales_Invoice_Master WHERE Sales_Inv_No = ?", {SalesInvNo});
    if (row.empty()) return fail(kInvalidInvoice);
    using AMBSystem::CopyWhenNotNull;
    // The number is taken back from the row, so that the later line query uses it as stored and
    // not as typed.
    SalesInvNo = AMBSystem::Required(row, "Sales_Inv_No").toString();
    CompanyPrefix = AMBSystem::Required(row, "Company_Prefix").toString();
    BranchPrefix = AMBSystem::Required(row, "Branch_Prefix").toString();
    DocumentPrefix = AMBSystem::Required(row, "Document_Prefix").toString();
    SalesInvIdentity = static_cast<int32_t>(AMBSystem::Required(row, "Sales_Inv_Identity").toInt());
    CustomerCode = AMBSystem::Required(row, "Customer_Code").toString();
    CustomerName = AMBSystem::Required(row, "Customer_Name").toString();
    ForeignCurrencyFlag = AMBSystem::Required(row, "Foreign_Currency_Flag").toBool();
    CurrencyCode = AMBSystem::Required(row, "Currency_Code").toString();
    CurrencySymbol = AMBSystem::Required(row, "Currency_Symbol").toString();
    CancelFlag = AMBSystem::Required(row, "Cancel_Flag").toBool();
    AllowCancelFlag = AMBSystem::Required(row, "Allow_Cancel_Flag").toBool();
    CopyWhenNotNull(row, "Employee_ID", EmployeeID);
    CopyWhenNotNull(row, "Employee_Name", EmployeeName);
    ProcessFlag = AMBSystem::Required(row, "Processed_Flag").toBool();
    SalesInvDate = AMBSystem::Required(row, "Sales_Inv_Date").toDateTime();
    CopyWhenNotNull(row, "Payment_Terms", PaymentTerms);
    PaymentType = AMBSystem::Required(row, "Payment_Type").toString();
    SalesInvSubtotal = AMBSystem::Required(row, "Sales_Inv_SubTotal").toDouble();
    SalesInvFCsubtotal = AMBSystem::Required(row, "Sales_Inv_FC_SubTotal").toDouble();
    SalesInvDiscAmount = AMBSystem::Required(row, "Sales_Inv_Disc_Amount").toDouble();
    SalesInvFCDiscAmount = AMBSystem::Required(row, "Sales_Inv_FC_Disc_Amount").toDouble();
    SalesInvTotalAmount = AMBSystem::Required(row, "Sales_Inv_Total_Amount").toDouble();
    SalesInvFCTotalAmount = AMBSystem::Required(row, "Sales_Inv_FC_Total_Amount").toDouble();
    // The percentages and tax amounts fall to zero on a Null, and the tax code and description
    // below to empty text. CopyWhenNotNull differs: it leaves the member with the value it had
    // before the load.
    SalesInvTaxPercent = AMBSystem::ZeroWhenNull(row, "Sales_Inv_Tax_Percent");
    SalesInvDiscPercent = AMBSystem::ZeroWhenNull(row, "Sales_Inv_Disc_Percent");
    SalesInvTaxAmount = AMBSystem::ZeroWhenNull(row, "Sales_Inv_Tax_Amount");
    SalesInvFCTaxAmount = AMBSystem::ZeroWhenNull(row, "Sales_Inv_FC_Tax_Amount");
    CopyWhenNotNull(row, "Sales_Inv_Comments", SalesInvComments);
    CopyWhenNotNull(row, "Invoice_Ref_no", InvoiceRefNo);
    TaxCode = emptyWhenNull(row, "TaxCode");
    TaxDescription = emptyWhenNull(row, "TaxDescription");
    return true;
}

// Fills the grid from row 1 with the stored lines, in the cells that a save reads again. It opens
// its own connection from ADOConnectionString even when the master was read on
// AdoDBConnectionObject.
bool SalesInvoice::Load_Invoice_Details() {
    using namespace InvoiceGrid;
    GridModel::Grid& grid = GridModel::Require(InvoiceGridName, "invoice lines");
    auto own = Db::Connection::open(ADOConnectionString);
    Db::Recordset line = own->query(
        "SELECT * FROM qrySalesInvoiceDeatails WHERE Customer_Code = ? AND Sales_Inv_No = ? ORDER BY SL_No",
        {CustomerCode, SalesInvNo});
    const int lines = static_cast<int>(line.recordCount());
    // A grid too short for row 0 and the lines is given one spare row as well: 3 lines need 4
    // rows, and a shorter grid is set to 5. A grid that is long enough keeps its size.
    if (grid.rows() < lines + 1) grid.setRows(lines + 2);
    // A master without lines gives the same message as an unknown number, although the master's
    // members have been filled by then.
    if (lines == 0) return fail(kInvalidInvoice);
    for (int r = 1; !line.eof(); line.moveNext(), ++r) {
        auto put = [&](int col, const char* column) {
            grid.setText(r, col, AMBSystem::Required(line, column).toString());
        };
        auto putNumber = [&](int col, const char* column) {
            grid.setText(r, col, numberText(AMBSystem::Required(line, column).toDouble()));
        };
        auto putWhenText = [&](int col, const char* column) {
            if (const std::string text = emptyWhenNull(line, column); !text.empty()) grid.setText(r, col, text);
        };
        // Stored lines belong to the invoice, so they come back ticked, whereas offerLine starts
        // its rows at "0".
        grid.setText(r, Selected, "1");
        put(BranchName, "Branch_Name");
        put(DeliveryIdentity, "Delivery_Identity");
        grid.setText(r, DeliveryDate,
                     Text::Format(AMBSystem::Required(line, "Delivery_Date").toDateTime(), "dd/mm/yyyy"));
        if (const std::string code = emptyWhenNull(line, "Item_Code"); !code.empty())
            grid.setText(r, ItemCode, code.substr(std::min<size_t>(2, code.size())));
        putWhenText(ItemName, "Item_Name");
        grid.setText(r, Taxable, emptyWhenNull(line, "TaxType") == "Taxable" ? "True" : "False");
        if (!line["Unit_Code"].isNull()) grid.setText(r, UnitCode, numberText(line["Unit_Code"].toDouble()));
        if (!emptyWhenNull(line, "Unit_Name").empty()) grid.setText(r, Unit, unitText(line));
        putNumber(UnitQty, "Unit_Qty");
        putNumber(InvoiceQty, "Sales_Inv_Qty");
        putNumber(DeliveryQty, "Delivery_Qty");
        putNumber(FCUnitPrice, "Sales_Inv_FC_Unit_Price");
        putNumber(FCUnitDiscount, "Sales_Inv_Dtl_FC_Disc_Amount");
        putNumber(FCOrderDiscountShare, "Sales_Ord_Overall_FC_Disc");
        putNumber(HomeAmount, "Sales_Inv_Item_Amount");
        putNumber(FCAmount, "Sales_Inv_FC_Item_Amount");
        putNumber(HomeUnitDiscount, "Sales_Inv_Dtl_Disc_Amount");
        putWhenText(ProjectNo, "Proj_No");
        putNumber(DeliveryLineNo, "Delivery_Dtl_SL_No");
        putNumber(HomeUnitPrice, "Sales_Inv_Unit_Price");
        put(DeliveryKind, "Delivery_Flag");
        put(DeliveryNo, "Delivery_No");
        putNumber(HomeOrderDiscountShare, "Sales_Ord_Overall_Disc");
        // The stored share is that of the stored quantity: as the share of the open quantity it
        // gives the same figure back when the line is worked out again.
        const double billed = AMBSystem::Required(line, "Sales_Inv_Qty").toDouble();
        const double open = AMBSystem::Required(line, "Delivery_Qty").toDouble();
        auto openShare = [&](const char* column) {
            const double share = AMBSystem::Required(line, column).toDouble();
            // With a share of 4 for 2 billed out of 5 open, the cell gets 4 * 5 / 2 = 10, and
            // billing 2 of 5 again gives 10 * 2 / 5 = 4. A billed quantity of zero would divide by
            // zero, so the share is then shown unchanged.
            return numberText(billed > 0 ? share * open / billed : share);
        };
        grid.setText(r, FCOrderDiscount, openShare("Sales_Ord_Overall_FC_Disc"));
        grid.setText(r, HomeOrderDiscount, openShare("Sales_Ord_Overall_Disc"));
        putWhenText(AddressCode, "Address_Code");
        putWhenText(Address, "Address_Desc");
        putWhenText(DeliveryRef, "Delivery_Ref_No");
        grid.setText(r, FreeOfCharge, !line["FOC_Flag"].isNull() && line["FOC_Flag"].toBool() ? "1" : "0");
        put(DeliveryFCUnitPrice, "Delivery_Dtl_FC_Unit_Price");
    }
    return true;
}

// Looks up a single field through General, handing over both the connection string and the
// caller's connection. A failure is shown to the user in a message box and does not go into
// errDesc_, so a caller that must stop on a failed look-up cannot tell it from the returned text
// alone; offerLine throws instead for that reason.
std::string SalesInvoice::GetFldValue(const std::string& TblName, const std::string& fldName,
                                      const std::string& WhereFldName, const std::string& WhereFldValue,
                                      bool WhereFldNumYN, const std::string& SecondWhereFldName,
                                      const std::string& SecondWhereFldValue, bool SecdWhereFldNumYN) {
    AMBSystem::General general;
    general.ADOConnectionString = ADOConnectionString;
    general.AdoConnectionObject = AdoDBConnectionObject;
    std::string value = general.GetFldValue(TblName, fldName, WhereFldName, WhereFldValue, WhereFldNumYN,
                                            SecondWhereFldName, SecondWhereFldValue, SecdWhereFldNumYN);
    if (!general.ErrDesc().empty())
        Prompt::message(general.ErrDesc(), kLibraryTitle, Prompt::Buttons::OK, Prompt::Icon::Information);
    return value;
}

}  // namespace AMBSales
