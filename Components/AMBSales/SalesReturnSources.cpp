// The returnable lines of a processed source document: its lines not yet returned in full, with
// the open quantity, the amounts and the cost of that quantity, and the location the goods left.
// One algorithm for the four kinds of source; a table says where they differ.

#include <memory>
#include <string>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBSales/SalesReturn.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBSales {

// How one kind of source document is read and offered.
struct SalesReturnSourceKind {
    // Also the value handed on to ReturnedSourceLines and WorkOutReturnFigures, so it has to be a
    // kind both of those know.
    const char* kind;  // as a return names it
    const char* master;
    const char* detail;
    // Names a column that both the header and the detail table must have: the query joins the two
    // on it and also filters the header by it.
    const char* number;
    const char* date;
    // A header flag column; only documents where it is not zero give any lines.
    const char* processed;
    // The line's full quantity. For kinds other than the invoice it is also the quantity that the
    // line's Inventory_Value covers.
    const char* qty;
    const char* fcPrice;
    const char* price;
    const char* fcDisc;
    const char* disc;
    const char* lineDiscPercent;  // nullptr: worked out from the unit discount
    bool discPercentOfHomePrice;  // a worked-out percent of the home price (else of the foreign one)
    // True when the detail table has a Period_Type column. A line with a period shows it after the
    // unit name.
    bool periodType;
    const char* taxHeader = nullptr;   // the header's tax rate column; nullptr: no tax header
    // Read by loadSource only when taxHeader is set as well, so a kind that names this column has
    // to name taxHeader too.
    const char* discHeader = nullptr;  // the header's discount percent column
    const char* taxType = nullptr;     // nullptr: not offered; else the text offered when the line has none
    // Joined as it stands to the end of the WHERE conditions, so a text here must begin with a
    // space and AND.
    const char* extraCondition = "";
    bool greyNonStock = false;         // locations of items that hold no stock are greyed
    const char* noLines = nullptr;     // a refusal when nothing can be returned; nullptr: true, nothing changed
    const char* billedQty = nullptr;   // the line's count of what invoices billed since; nullptr: nothing bills it later
};

namespace {

using namespace SalesReturnGrid;

// Each invoice line's cost and location come from the delivery or direct delivery line it billed.
constexpr const char* kInvoicedFrom =
    " INNER JOIN (SELECT Delivery_No AS Source_No, SL_No AS Source_SL_No, Location_ID, Location_Name, "
    "Inventory_Value, Delivery_Qty AS Source_Qty FROM Delivery_Detail UNION ALL SELECT Direct_Delivery_No, SL_No, "
    "Location_ID, Location_Name, Inventory_Value, Direct_Delivery_Qty FROM Direct_Delivery_Detail) s ON "
    "s.Source_No = d.Delivery_No AND s.Source_SL_No = d.Delivery_Dtl_SL_No";

// The only kind whose cost and location come from another document's line, through kInvoicedFrom.
// It names no billedQty, so only earlier returns reduce what is open.
const SalesReturnSourceKind kInvoice{.kind = "INV",
                                     .master = "Sales_Invoice_Master",
                                     .detail = "Sales_Invoice_Detail",
                                     .number = "Sales_Inv_No",
                                     .date = "Sales_Inv_Date",
                                     .processed = "Processed_Flag",
                                     .qty = "Sales_Inv_Qty",
                                     .fcPrice = "Sales_Inv_FC_Unit_Price",
                                     .price = "Sales_Inv_Unit_Price",
                                     .fcDisc = "Sales_Inv_Dtl_FC_Disc_Amount",
                                     .disc = "Sales_Inv_Dtl_Disc_Amount",
                                     .lineDiscPercent = nullptr,
                                     .discPercentOfHomePrice = false,
                                     .periodType = true,
                                     .taxHeader = "Sales_Inv_Tax_Percent",
                                     .discHeader = "Sales_Inv_Disc_Percent",
                                     .taxType = "",
                                     .greyNonStock = true};
// Limited to deliveries whose Paid_Flag is 0, and what was already invoiced comes off the open
// quantity. With no tax header here, loading a delivery does not touch the header's tax and
// discount fields.
const SalesReturnSourceKind kReturnOfDelivery{.kind = "DEL",
                                              .master = "Delivery_Master",
                                              .detail = "Delivery_Detail",
                                              .number = "Delivery_No",
                                              .date = "Delivery_Date",
                                              .processed = "Processed_Flag",
                                              .qty = "Delivery_Qty",
                                              .fcPrice = "Delivery_Dtl_FC_Unit_Price",
                                              .price = "Delivery_Dtl_Unit_Price",
                                              .fcDisc = "Delivery_FC_Disc_Amount",
                                              .disc = "Delivery_Disc_Amount",
                                              .lineDiscPercent = nullptr,
                                              .discPercentOfHomePrice = true,
                                              .periodType = true,
                                              .extraCondition = " AND m.Paid_Flag = 0",
                                              .greyNonStock = true,
                                              .billedQty = AMBSystem::kInvoiced};
// The only kind that refuses when the query finds no line; the others report success. Its line
// discount percent is stored, so none is worked out.
const SalesReturnSourceKind kReturnOfCashMemo{.kind = "CHM",
                                              .master = "Cash_Memo_Master",
                                              .detail = "Cash_Memo_Detail",
                                              .number = "Cash_Memo_No",
                                              .date = "Cash_Memo_Date",
                                              .processed = "Process_Flag",
                                              .qty = "Cash_Memo_Qty",
                                              .fcPrice = "Cash_Memo_FC_Unit_Price",
                                              .price = "Cash_Memo_Unit_Price",
                                              .fcDisc = "Cash_Memo_FC_Disc_Amount",
                                              .disc = "Cash_Memo_Disc_Amount",
                                              .lineDiscPercent = "Cash_Memo_Dtl_Disc_Percent",
                                              .discPercentOfHomePrice = false,
                                              .periodType = true,
                                              .taxHeader = "Cash_Memo_TaxRate",
                                              .discHeader = "Cash_Memo_Disc_Percent",
                                              .taxType = "Exempted",
                                              .noLines = " Delivery not created for this Cash Memo.."};
// Has neither period nor tax type, so the unit is shown by its name alone and the tax type cell is
// not written. As with a delivery, the invoiced quantity comes off what is open.
const SalesReturnSourceKind kReturnOfDirectDelivery{.kind = "DDL",
                                                    .master = "Direct_Delivery_Master",
                                                    .detail = "Direct_Delivery_Detail",
                                                    .number = "Direct_Delivery_No",
                                                    .date = "Direct_Delivery_Date",
                                                    .processed = "Processed_Flag",
                                                    .qty = "Direct_Delivery_Qty",
                                                    .fcPrice = "Direct_Delivery_Dtl_FC_Unit_Price",
                                                    .price = "Direct_Delivery_Dtl_Unit_Price",
                                                    .fcDisc = "Direct_Delivery_FC_Disc_Amount",
                                                    .disc = "Direct_Delivery_Disc_Amount",
                                                    .lineDiscPercent = "Direct_Delivery_Dtl_Disc_Percent",
                                                    .discPercentOfHomePrice = false,
                                                    .periodType = false,
                                                    .billedQty = AMBSystem::kInvoiced};

// A source kind's lines as the record of takes knows them.
const AMBSystem::SourceLines& takesOf(const SalesReturnSourceKind& k) { return *ReturnedSourceLines(k.kind); }

// Gives every kind the same column names: a column the kind lacks becomes NULL under its alias, so
// loadSource can read by alias without asking which kind it has. The name is copied into the
// result at once, which is why callers may pass the c_str() of a temporary string.
std::string column(const char* name, const char* alias) {
    return std::string(name != nullptr ? name : "NULL") + " AS " + alias;
}

// The source's header and open lines in columns of one naming, lines in SL_No order.
std::string sourceQuery(const SalesReturnSourceKind& k) {
    const std::string d = "d.";
    // Compares the pointers, not the table names. This holds as long as the invoice is recognised
    // through the kInvoice constant itself or a copy of it.
    const bool invoice = k.master == kInvoice.master;
    // Only the document number is a bound parameter; table and column names come from the
    // constants above and must never come from input. The header columns repeat on each line's
    // row. Item_Master is a LEFT JOIN so that a line whose item has no master row is still
    // offered, with a null Item_Type. The invoice's join to its delivery lines is an INNER JOIN,
    // so an invoice line matching none of them is not offered.
    std::string sql =
        "SELECT m." + std::string(k.number) + " AS Doc_No, m." + k.date +
        " AS Doc_Date, m.Customer_Code, m.Customer_Name, m.Currency_Code, m.Payment_Type, m.Exchange_Rate, "
        "m.Foreign_Currency_Flag, " +
        column(k.taxHeader ? "m.TaxCode" : nullptr, "Tax_Code") + ", " +
        column(k.taxHeader ? "m.TaxDescription" : nullptr, "Tax_Description") + ", " +
        column(k.taxHeader ? (std::string("m.") + k.taxHeader).c_str() : nullptr, "Tax_Rate") + ", " +
        column(k.discHeader ? (std::string("m.") + k.discHeader).c_str() : nullptr, "Disc_Percent") +
        ", d.SL_No, d.Item_Code, d.Item_Name, d.Unit_Code, d.Unit_Name, d.Unit_Qty, d.Proj_No, " +
        column(k.periodType ? "d.Period_Type" : nullptr, "Period_Type") + ", " +
        column(k.taxType ? "d.TaxType" : nullptr, "Tax_Type") + ", d." + k.qty + " AS Q, COALESCE(d." + AMBSystem::kReturned + ", 0) AS R, " +
        column(k.billedQty ? (d + k.billedQty).c_str() : nullptr, "B") + ", d." +
        k.fcPrice + " AS PF, d." + k.price + " AS P, d." + k.fcDisc + " AS DF, d." + k.disc + " AS D, " +
        column(k.lineDiscPercent ? (d + k.lineDiscPercent).c_str() : nullptr, "Line_Disc_Percent") + ", " +
        (invoice ? "s.Location_ID, s.Location_Name, s.Inventory_Value AS V, s.Source_Qty AS VQ"
                 : "d.Location_ID, d.Location_Name, d.Inventory_Value AS V, d." + std::string(k.qty) + " AS VQ") +
        ", i.Item_Type FROM " + k.master + " m INNER JOIN " + k.detail + " d ON d." + k.number + " = m." + k.number +
        (invoice ? kInvoicedFrom : "") + " LEFT JOIN Item_Master i ON i.Item_Code = d.Item_Code WHERE m." +
        k.processed + " <> 0 AND m." + k.number + " = ? AND " + AMBSystem::OpenLineSql(takesOf(k), "d") +
        (k.extraCondition ? k.extraCondition : "") + " ORDER BY d.SL_No";
    return sql;
}

// For columns that may be null: null and empty text both come back as an empty string, so a caller
// that must tell them apart tests isNull itself.
std::string text(const Db::Recordset& row, const char* column) {
    return row[column].isNull() ? std::string() : row[column].toString();
}
// For columns a line has to have; those that may be null are read with ZeroWhenNull instead.
double number(const Db::Recordset& row, const char* column) { return AMBSystem::Required(row, column).toDouble(); }

}  // namespace

// Each offered line's amount and share of its source's discount, its open quantity returned whole,
// as the return works them.
void SalesReturn::offerFigures(Db::Connection& db, const SalesReturnSourceKind& k, GridModel::Grid& grid) {
    std::vector<int> rows;
    // Row 0 is the heading row that loadSource keeps, so the lines begin at row 1.
    for (int r = 1; r < grid.rows(); ++r) rows.push_back(r);
    // Works from the grid and from RefNo, so both must already hold the new source when this runs.
    const ReturnFigures worked =
        WorkOutReturnFigures(db, {.kind = k.kind,
                                  .sourceNo = Text::Trim(RefNo),
                                  .lines = ReturnFigureLines(grid, rows, CompanyPrefix),
                                  .amountDigits = AMBAccounts::CompanyAmountDigits(db, CompanyPrefix)});
    // Results are matched by position: entry i of the lines and of the shares belongs to grid row
    // rows[i], so the order of rows must not change between the call and this loop.
    for (size_t i = 0; i < rows.size(); ++i) {
        for (int col : {FCAmount, HomeAmount}) grid.setText(rows[i], col, Text::CStr(worked.figures.lines[i].amount));
        for (int col : {FCOverallShare, HomeOverallShare}) grid.setText(rows[i], col, Text::CStr(worked.sourceShares[i]));
    }
}

// The four public loaders differ only in the kind they pass on; the last bool parameter is unnamed
// and has no effect.
bool SalesReturn::Get_Sales_Invoice(const std::string& pInvNo, GridModel::Grid& grid, bool) {
    return loadSource(kInvoice, pInvNo, grid);
}
bool SalesReturn::Get_Delivery(const std::string& pInvNo, GridModel::Grid& grid, bool) {
    return loadSource(kReturnOfDelivery, pInvNo, grid);
}
bool SalesReturn::Get_CashMemo(const std::string& pInvNo, GridModel::Grid& grid, bool) {
    return loadSource(kReturnOfCashMemo, pInvNo, grid);
}
bool SalesReturn::Get_Direct_Delivery(const std::string& pInvNo, GridModel::Grid& grid, bool) {
    return loadSource(kReturnOfDirectDelivery, pInvNo, grid);
}

// Reads header and lines with one query, fills the header fields from the first row, rebuilds the
// grid one line at a time, then has offerFigures add the amounts that need the whole document.
bool SalesReturn::loadSource(const SalesReturnSourceKind& k, const std::string& documentNo, GridModel::Grid& grid) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        const auto own = Db::Connection::open(ConnectionString);
        Db::Recordset row = own->query(sourceQuery(k), {documentNo});
        // An unknown number, an unprocessed document and one with nothing left to return all end
        // here alike. It leaves before any field or grid row is touched, so the previously loaded
        // source stays in place.
        if (row.empty()) return k.noLines == nullptr || fail(k.noLines);

        // The header values are the same on every row, so they are taken from the first one,
        // before the loop below moves on.
        RefNo = AMBSystem::Required(row, "Doc_No").toString();
        RefDate = AMBSystem::Required(row, "Doc_Date").toDateTime();
        CurrencyCode = text(row, "Currency_Code");
        ForeignCurrencyFlag = AMBSystem::Required(row, "Foreign_Currency_Flag").toBool();
        CustomerCode = text(row, "Customer_Code");
        CustomerName = text(row, "Customer_Name");
        ExchangeRate = AMBSystem::ZeroWhenNull(row, "Exchange_Rate");
        PaymentType = text(row, "Payment_Type");
        // For kinds without a tax header the query yields NULL in these columns; skipping the
        // block keeps the fields' present values instead of overwriting them with zeros and
        // blanks.
        if (k.taxHeader != nullptr) {
            DiscPercent = AMBSystem::ZeroWhenNull(row, "Disc_Percent");
            TaxRate = AMBSystem::ZeroWhenNull(row, "Tax_Rate");
            const std::string code = text(row, "Tax_Code");
            // Drops the first four characters, so "ABCDVAT" becomes "VAT". A code of four
            // characters or fewer gives an empty text; the size test also keeps substr from
            // throwing on a shorter one.
            TaxCode = code.size() > 4 ? code.substr(4) : std::string();
            TaxDescription = text(row, "Tax_Description");
        }

        // Removes the lines of an earlier load but keeps the heading row, so the first appended
        // line lands in row 1, where offerFigures starts.
        grid.setRows(1);
        for (; !row.eof(); row.moveNext()) {
            const int r = grid.appendRow();
            auto put = [&](int col, double value) { grid.setText(r, col, Text::CStr(value)); };
            // A line of 10 with 3 returned and 2 billed has 5 open. The rounding matters for
            // fractions: 0.3 - 0.1 - 0.1 in doubles comes out slightly below 0.1, and rounding to
            // 6 places restores 0.1. B is NULL for kinds that nothing bills later, and counts as
            // 0.
            const double q = number(row, "Q"), returned = number(row, "R");
            // Open to the quantity digits: what billed and returned took off leaves no binary trace.
            const double billed = AMBSystem::ZeroWhenNull(row, "B"), open = Text::RoundHalfEven(q - returned - billed, 6);
            const double pf = number(row, "PF"), p = number(row, "P"), df = number(row, "DF"), d = number(row, "D");
            const std::string code = AMBSystem::Required(row, "Item_Code").toString();
            const std::string unitName = AMBSystem::Required(row, "Unit_Name").toString();
            const std::string period = text(row, "Period_Type");

            grid.setText(r, Selected, "0");
            // Shows the code without its first two characters, "01A55" as "A55". The min keeps
            // substr within a code shorter than two characters, which then shows as empty.
            grid.setText(r, ItemCode, code.substr(std::min<size_t>(2, code.size())));
            grid.setText(r, ItemName, text(row, "Item_Name"));
            put(UnitCode, number(row, "Unit_Code"));
            // Unit "Box" with period "Month" shows as "Box-Month". The bare unit name is kept in
            // its own column further down.
            grid.setText(r, Unit, period.empty() ? unitName : unitName + "-" + period);
            put(UnitQty, number(row, "Unit_Qty"));
            // Both start at the open quantity: the whole of it is offered for return, and the
            // second column records how much could be returned.
            put(ReturnQty, open);
            put(ReturnableQty, open);
            put(FCUnitPrice, pf);
            put(HomeUnitPrice, p);
            // A stored percent is used where the kind has one. Otherwise it is worked out from the
            // unit discount: 5 off a price of 200 gives 2.5. With a price of zero the cell is not
            // written, which avoids dividing by zero. The grid column needs its namespace here
            // because the class has a DiscPercent member of its own, the header's percent set
            // above.
            if (k.lineDiscPercent != nullptr)
                put(SalesReturnGrid::DiscPercent, AMBSystem::ZeroWhenNull(row, "Line_Disc_Percent"));
            else if (const double base = k.discPercentOfHomePrice ? p : pf; base != 0)
                put(SalesReturnGrid::DiscPercent, df * 100 / base);
            put(FCUnitDiscount, df);
            put(HomeUnitDiscount, d);
            // Holds the discounts as read from the source, next to the pair above that starts out
            // equal to them.
            put(SourceFCUnitDiscount, df);
            put(SourceHomeUnitDiscount, d);
            // The shown project leaves out the first seven characters, while ProjectNo keeps the
            // full text. A number of exactly seven shows as empty, a shorter one leaves the shown
            // cell unwritten, and a null one leaves both unwritten.
            if (const std::string project = text(row, "Proj_No"); !row["Proj_No"].isNull()) {
                if (project.size() >= 7) grid.setText(r, ProjectShown, project.substr(7));
                grid.setText(r, ProjectNo, project);
            }
            grid.setText(r, UnitName, unitName);
            // The cost of the open quantity, at what the goods cost when they left.
            const double value = AMBSystem::ZeroWhenNull(row, "V"), valueQty = AMBSystem::ZeroWhenNull(row, "VQ");
            // When nothing was returned or billed and the value covers exactly this line's
            // quantity, the stored value is used untouched, without rounding from a division.
            // Otherwise it is shared out by quantity: 250 for a delivery of 10, with 4 open on the
            // invoice line, gives 100. A source quantity of zero gives a value of 0.
            const bool whole = returned == 0 && billed == 0 && valueQty == q;
            put(InventoryValue, whole ? value : valueQty != 0 ? value / valueQty * open : 0);
            // Copies the cell's text instead of formatting the number again, so the two cells hold
            // the same text.
            grid.setText(r, ReturnableValue, grid.text(r, InventoryValue));
            grid.setText(r, LocationCode, text(row, "Location_ID"));
            grid.setText(r, SalesReturnGrid::LocationName, text(row, "Location_Name"));
            // An item without a master row has a null Item_Type and is not greyed; only a type
            // known to be other than 0 is.
            if (k.greyNonStock && !row["Item_Type"].isNull() && row["Item_Type"].toInt() != 0)
                grid.setForeColour(GridModel::CellRange(r, SalesReturnGrid::LocationName, r, LocationCode), GridModel::GreyText);
            // Ties the grid row to its line in the source document; the row number cannot serve,
            // since lines returned in full are left out.
            put(SourceLineNo, number(row, "SL_No"));
            // Only a null takes the kind's default, such as "Exempted" for a cash memo; a stored
            // empty text stays empty.
            if (k.taxType != nullptr)
                grid.setText(r, TaxType, row["Tax_Type"].isNull() ? std::string(k.taxType) : text(row, "Tax_Type"));
        }
        // Has to come after the loop, because a line's share of the source's discount is worked
        // out with all the offered lines in the grid.
        offerFigures(*own, k, grid);
        return true;
    });
}

}  // namespace AMBSales
