/*
 * Fills a grid with the work still open for a branch: undelivered and back orders, documents
 * customers owe, and uncleared cheques issued and received. FillToDoList has readParts run the
 * queries for the chosen kind, and each part brings its rows together with the function that
 * writes one of them through a LineWriter. The combined list joins several parts in a common
 * layout, while the other kinds have one part and their own columns. The type texts written into
 * the combined list are the ones DocumentOfLine later compares to choose the window for a line, so
 * the two must change together. The remaining functions read and store the branch's settings and
 * format counts and amounts.
 */
#include "Main/Utilities/ToDoList.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBBank/OpenItems.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/NumberFormat.h"
#include "Platform/Text/Strings.h"

namespace Utilities {

namespace {

// TextOf uses the numeric value of the kind as the index, so the entries must stay in the order of
// the enumeration.
constexpr std::array<ToDoKindText, 6> kKinds{{
    {"", "To Do List", "Orders"},
    {"Orders", "To Do List Order", "Orders"},
    {"Back Orders", "To Do List BackOrder", "Back Orders"},
    {"Invoices", "To Do List Invoices", "Invoices"},
    {"Issued Cheques", "To Do List Cheque Issues", "Cheque Issues"},
    {"Received Cheques", "To Do List Cheque Received", "ChequeReceives"},
}};

constexpr const char* kShowSetting = "Show To Do List";

// The lines of an order that make it undelivered, or a back order; 0.1 delivered is neither.
const std::string kDelivered = AMBSystem::TakenSql(AMBSystem::SalesOrderLines(), "D", AMBSystem::Holding::Processed);
// Built from kDelivered, which must stay above it: constants at this level are initialised from
// top to bottom within the file.
const std::string kUndeliveredLine = kDelivered + " = 0";
const std::string kBackOrderLine =
    AMBSystem::OpenLineSql(AMBSystem::SalesOrderLines(), "D") + " AND " + kDelivered + " > 0.1";
// Orders are kept by branch alone: a branch prefix names one company's branch.
constexpr const char* kOpenOrder = " AND M.Cancel_Flag <> 1 AND M.Paid_Flag = 0 AND M.Branch_Prefix = ?";
// The text ends in WHERE, so a condition must follow directly. kOpenOrder begins with AND and
// closes the condition with the one placeholder, the branch.
constexpr const char* kOrderTables =
    " FROM Sales_Order_Master M JOIN Sales_Order_Detail D ON D.Sales_Ord_No = M.Sales_Ord_No WHERE ";

// Issued cheques due before the day after the window, so the whole last day counts whatever the
// time stored with the due date. Received ones include those of cash memos.
constexpr const char* kIssuedCheque =
    " FROM PDC_Master WHERE TransactionType IN ('Vendor Payment', 'Customer Payment', 'General Payment',"
    " 'Cash Purchase') AND PDCDueDate < ? AND Cleared = 'No' AND Company_Prefix = ? AND Branch_Prefix = ?";
// Has no due date limit, so it takes two values, company and branch, where the issued cheques take
// three.
constexpr const char* kReceivedCheque =
    " FROM PDC_Master WHERE TransactionType IN ('Customer Receipt', 'General Receipt', 'Vendor Receipt',"
    " 'Cash Memo') AND Cleared = 'No' AND BankID IS NULL AND Company_Prefix = ? AND Branch_Prefix = ?";

// One statement from its pieces.
std::string joined(std::initializer_list<std::string_view> pieces) {
    // The pieces are views of texts owned by the caller; they are copied here, before the
    // temporaries of the call end.
    std::string sql;
    for (std::string_view piece : pieces) sql += piece;
    return sql;
}

// One row per order and part: DISTINCT folds an order with several matching lines into one. The
// lines condition is joined with AND on both sides, so an OR in it would need its own brackets.
// Unlike orderListSql, this also asks for Process_Flag = 1.
std::string orderPart(const char* part, const char* type, const std::string& lines) {
    return joined({"SELECT DISTINCT ", part, " AS Part, '", type,
                   "' AS Document_Type, M.Sales_Ord_No AS Document_No, M.Sales_Ord_Date AS Document_Date,"
                   " M.Customer_Code, M.Customer_Name, M.Sales_Ord_Total_Amount AS Total_Amount",
                   kOrderTables, "M.Process_Flag = 1 AND ", lines, kOpenOrder});
}

// Gives the same columns in the same order as orderPart, so that one writer, writeCombined, serves
// the rows of both.
std::string chequePart(const char* part, const char* type, const char* source) {
    return joined({"SELECT ", part, " AS Part, '", type,
                   "' AS Document_Type, Source_No AS Document_No, PDCDate AS Document_Date,"
                   " CustomerID AS Customer_Code, CustomerName AS Customer_Name, ChequeAmount AS Total_Amount",
                   source});
}

// Two parts of the combined list in one statement for both engines; each part by date.
std::string bothParts(const std::string& first, const std::string& second) {
    // The inner query lets the rows be ordered by Part without returning it. UNION ALL keeps the
    // parts apart, so an order with one line undelivered and another partly delivered is listed
    // once in each part.
    return joined({"SELECT Document_Type, Document_No, Document_Date, Customer_Code, Customer_Name, Total_Amount FROM (",
                   first, " UNION ALL ", second, ") AS Lines ORDER BY Part, Document_Date, Document_No"});
}
const std::string& ordersSql() {
    // Built on the first call and kept from then on. It has two placeholders, the branch for each
    // part.
    static const std::string sql = bothParts(orderPart("1", "Undelivered Sales Orders", kUndeliveredLine),
                                             orderPart("2", "Back Orders", kBackOrderLine));
    return sql;
}
const std::string& chequesSql() {
    // The placeholders follow the parts: due limit, company and branch for the issued cheques,
    // then company and branch for the received ones.
    static const std::string sql = bothParts(chequePart("4", "Cheque Issued", kIssuedCheque),
                                             chequePart("5", "Cheque Received", kReceivedCheque));
    return sql;
}

std::string orderListSql(const std::string& lines) {
    return joined({"SELECT DISTINCT M.Sales_Ord_No, M.Employee_Name, M.Sales_Ord_Date, M.Delivery_Date,"
                   " M.Customer_Code, M.Customer_Name, M.Sales_Ord_Total_Amount",
                   kOrderTables, lines, kOpenOrder, " ORDER BY M.Sales_Ord_Date, M.Sales_Ord_No"});
}

// The source brings its own placeholders, so the caller must bind three values for issued cheques
// and two for received ones.
std::string chequeListSql(const char* source) {
    return joined({"SELECT PDCNo, PDCDate, PDCDueDate, CustomerID, CustomerName, ChequeNo, BankName, ChequeAmount,"
                   " Source_No",
                   source, " ORDER BY PDCDueDate, PDCNo"});
}

// ---- one row's texts ----

class LineWriter {
public:
    // Holds references to the recordset and the grid and reads whatever row the recordset stands
    // on, so it must be used before the recordset moves on.
    LineWriter(const Db::Recordset& rs, GridModel::Grid& grid, int row, int digits)
        : rs_(rs), grid_(grid), row_(row), digits_(digits) {}

    std::string text(const char* field) const { return rs_[field].isNull() ? std::string() : rs_[field].toString(); }
    // The field from its n-th character on, as the window drops prefixes.
    std::string from(const char* field, size_t n) const {
        // n counts from 1: for "DCHOINV101", 5 gives "INV101" and 8 gives "101". The length check
        // gives an empty text for a shorter value, where substr could throw.
        const std::string whole = text(field);
        return whole.size() >= n ? whole.substr(n - 1) : std::string();
    }
    std::string date(const char* field) const {
        return rs_[field].isNull() ? std::string() : Text::Format(rs_[field].toDateTime(), "dd/mm/yyyy");
    }
    // Null counts as zero, so amount() writes a zero amount for it, while text() and date() leave
    // the cell empty.
    double number(const char* field) const { return rs_[field].isNull() ? 0.0 : rs_[field].toDouble(); }
    std::string amount(const char* field) const { return ToDoAmount(number(field), digits_); }

    void put(int col, const std::string& text) { grid_.setText(row_, col, text); }

private:
    const Db::Recordset& rs_;
    GridModel::Grid& grid_;
    int row_;
    int digits_;
};

// A line of the combined list from the fields that hold its number, date and amount.
void writeCombinedLine(LineWriter& w, const std::string& type, const char* number, const char* date, const char* amount) {
    w.put(ToDoCol::Type, type);
    w.put(ToDoCol::DocumentNo, w.from(number, 5));
    w.put(ToDoCol::Date, w.date(date));
    w.put(ToDoCol::Customer, w.from("Customer_Code", 3));
    w.put(ToDoCol::CustomerName, w.text("Customer_Name"));
    w.put(ToDoCol::Amount, w.amount(amount));
    // The whole number is kept beside the shortened one, whose first four characters are gone.
    w.put(ToDoCol::WholeNo, w.text(number));
}

void writeCombined(LineWriter& w) {
    writeCombinedLine(w, w.text("Document_Type"), "Document_No", "Document_Date", "Total_Amount");
}

// Both order lists share this layout and query; only the undelivered list fills the employee
// column.
void writeOrder(LineWriter& w, bool withEmployee) {
    w.put(OrderCol::OrderNo, w.from("Sales_Ord_No", 8));
    w.put(OrderCol::OrderDate, w.date("Sales_Ord_Date"));
    w.put(OrderCol::DeliveryDate, w.date("Delivery_Date"));
    w.put(OrderCol::Customer, w.from("Customer_Code", 3));
    w.put(OrderCol::CustomerName, w.text("Customer_Name"));
    if (withEmployee) w.put(OrderCol::Employee, w.text("Employee_Name"));
    w.put(OrderCol::Amount, w.amount("Sales_Ord_Total_Amount"));
    w.put(OrderCol::WholeNo, w.text("Sales_Ord_No"));
}

// A document a customer owes, as the bank library's answer gives it.
void writeCombinedOwed(LineWriter& w) {
    writeCombinedLine(w, "Pending Invoices", "Sdocument_No", "Sdocument_Date", "Document_Amount");
}

void writeInvoice(LineWriter& w) {
    w.put(InvoiceCol::InvoiceNo, w.from("Sdocument_No", 8));
    w.put(InvoiceCol::Date, w.date("Sdocument_Date"));
    w.put(InvoiceCol::Kind, w.text("Sdocument_Prefix"));
    w.put(InvoiceCol::Customer, w.from("Customer_Code", 3));
    w.put(InvoiceCol::CustomerName, w.text("Customer_Name"));
    w.put(InvoiceCol::Total, w.amount("Document_Amount"));
    // An invoice with nothing paid gets no text in this column, not a zero.
    if (w.number("Paid_Amount") > 0) w.put(InvoiceCol::Paid, w.amount("Paid_Amount"));
    w.put(InvoiceCol::Balance, w.amount("Balance"));
    w.put(InvoiceCol::WholeNo, w.text("Sdocument_No"));
}

void writeCheque(LineWriter& w) {
    w.put(ChequeCol::ChequeNo, w.text("ChequeNo"));
    w.put(ChequeCol::ChequeDate, w.date("PDCDate"));
    w.put(ChequeCol::DueDate, w.date("PDCDueDate"));
    w.put(ChequeCol::Party, w.from("CustomerID", 3));
    w.put(ChequeCol::PartyName, w.text("CustomerName"));
    w.put(ChequeCol::Bank, w.text("BankName"));
    w.put(ChequeCol::Amount, w.amount("ChequeAmount"));
    w.put(ChequeCol::PDCNo, w.text("PDCNo"));
    w.put(ChequeCol::SourceNo, w.text("Source_No"));
}

// One part of a list: its rows and how each is written.
struct ListPart {
    Db::Recordset rows;
    // A plain function pointer, so a writer can be a function or a lambda without captures.
    // writeOrder takes a second argument and is therefore wrapped in a lambda.
    void (*write)(LineWriter&);
};

std::vector<ListPart> single(Db::Recordset rows, void (*write)(LineWriter&)) {
    std::vector<ListPart> parts;
    // push_back moves the recordset in; a vector built from a braced list would copy it.
    parts.push_back({std::move(rows), write});
    return parts;
}

// The kind's parts, in the order they are listed.
std::vector<ListPart> readParts(Db::Connection& db, const ToDoScope& s, ToDoKind kind) {
    const std::string branch = Text::Trim(s.BranchPrefix);
    // The queries compare with "less than", so the limit is one day past the window. With today 10
    // March and 5 days the window ends on 15 March and the limit is 16 March: a cheque due on 15
    // March at 17:30 is listed, one due on 16 March at midnight is not.
    const Db::Value dueLimit = DueWindowDate(s).addDays(1);
    // Open at the amount digits: a balance below half a unit of the last digit is settled.
    const auto owed = [&] {
        // With 2 digits this is 0.5 x 0.01 = 0.005, with 3 digits 0.0005.
        const double least = 0.5 * std::pow(10.0, -AMBAccounts::CompanyAmountDigits(db, s.CompanyPrefix));
        return AMBBank::OwedByCustomers(db, s.CompanyPrefix, branch, least);
    };
    switch (kind) {
        // The order of the parts is the order in the grid: orders, what customers owe, then
        // cheques. The Part numbers sort only within one statement, so the place of the owed
        // documents between them comes from this sequence.
        case ToDoKind::Combined: {
            std::vector<ListPart> parts;
            parts.push_back({db.query(ordersSql(), {branch, branch}), writeCombined});
            parts.push_back({owed(), writeCombinedOwed});
            parts.push_back({db.query(chequesSql(), {dueLimit, s.CompanyPrefix, branch, s.CompanyPrefix, branch}),
                             writeCombined});
            return parts;
        }
        case ToDoKind::Orders:
            return single(db.query(orderListSql(kUndeliveredLine), {branch}), [](LineWriter& w) { writeOrder(w, true); });
        case ToDoKind::BackOrders:
            return single(db.query(orderListSql(kBackOrderLine), {branch}), [](LineWriter& w) { writeOrder(w, false); });
        case ToDoKind::Invoices:
            return single(owed(), writeInvoice);
        case ToDoKind::ChequeIssues:
            return single(db.query(chequeListSql(kIssuedCheque), {dueLimit, s.CompanyPrefix, branch}), writeCheque);
        case ToDoKind::ChequeReceived:
            return single(db.query(chequeListSql(kReceivedCheque), {s.CompanyPrefix, branch}), writeCheque);
    }
    // Reached only for a value outside the enumerators above; no parts means FillToDoList returns
    // 0.
    return {};
}

}  // namespace

// at() throws std::out_of_range for a kind beyond the table instead of reading past it.
const ToDoKindText& TextOf(ToDoKind kind) { return kKinds.at(static_cast<size_t>(kind)); }

ToDoDays ReadToDoDays(Db::Connection& db, const std::string& branchPrefix) {
    ToDoDays days;
    try {
        Db::Recordset rs =
            db.query("SELECT Default_Name, Default_Value FROM Default_Setting WHERE Branch_Prefix = ?", {branchPrefix});
        for (; !rs.eof(); rs.moveNext()) {
            // Trimmed and upper-cased, so a stored " Order_Days " still matches ORDER_DAYS. A null
            // name becomes empty and matches none of the three.
            const std::string name = Text::UCase(Text::Trim(rs["Default_Name"].isNull() ? "" : rs["Default_Name"].toString()));
            int32_t* target = name == "QUOTATION_DAYS"      ? &days.QuotationDays
                              : name == "ORDER_DAYS"        ? &days.OrderDays
                              : name == "CHEQUE_ISSUE_DAYS" ? &days.ChequeIssueDays
                                                            : nullptr;
            if (!target) continue;
            // A null value under one of the three names ends the reading: rows after it are not
            // looked at, and the days set before it stay.
            if (rs["Default_Value"].isNull()) break;
            *target = Text::CLng(Text::Val(rs["Default_Value"].toString()));
        }
    } catch (const std::exception&) {
        // what was read so far stands
    }
    return days;
}

// Drops the time of day first, so the window ends on the same date however late in the day the
// list is opened.
Text::DateTime DueWindowDate(const ToDoScope& scope) { return scope.Today.datePart().addDays(scope.ChequeIssueDays); }

// Returns the number of lines written. The rows are counted over all the parts first, because the
// grid is sized once before writing.
int FillToDoList(Db::Connection& db, const ToDoScope& scope, ToDoKind kind, GridModel::Grid& grid) {
    std::vector<ListPart> parts = readParts(db, scope, kind);
    int count = 0;
    for (const ListPart& part : parts) count += static_cast<int>(part.rows.recordCount());
    // Returns before the grid is touched, so an empty result leaves its earlier rows in place; the
    // caller has to go by the returned 0.
    if (count == 0) return 0;
    // One row more than the lines, because writing starts at row 1 and row 0 is left alone.
    grid.setRows(count + 1);
    int row = 1;
    for (ListPart& part : parts)
        for (; !part.rows.eof(); part.rows.moveNext(), ++row) {
            // Made anew for each line because the row number is fixed when it is constructed; the
            // row counter runs on from one part to the next.
            LineWriter line(part.rows, grid, row, scope.PricingDigits);
            part.write(line);
        }
    return count;
}

// The combined list has wordings of its own, and they differ between no documents and some; the
// other kinds share one pattern with their caption.
std::string ToDoCountText(ToDoKind kind, int count) {
    if (kind == ToDoKind::Combined)
        return count == 0 ? "Total No. of Documents : 0" : "Total No. Documents " + std::to_string(count);
    return std::string("Total No. of ") + TextOf(kind).caption + " : " + std::to_string(count);
}

std::string ToDoAmount(double amount, int digits) {
    const std::string positive = Text::DecimalFormat(digits);
    // The section after the semicolon formats negative amounts, so -12.5 appears in brackets
    // instead of with a minus sign.
    return Text::Format(amount, positive + ";(" + positive + ")");
}

bool DontShowOnStartUp(Db::Connection& db, const std::string& branchPrefix) {
    const Db::Recordset rs = db.query("SELECT Default_Value FROM Default_Setting WHERE Default_Name = ? AND Branch_Prefix = ?",
                                      {kShowSetting, branchPrefix});
    // A branch without the setting counts as "don't show". With a row, only the exact text "No"
    // does; null or any other text means the list is shown.
    if (rs.empty()) return true;
    return !rs["Default_Value"].isNull() && rs["Default_Value"].toString() == "No";
}

// Writes the "Yes" or "No" that DontShowOnStartUp reads. UPDATE adds no row, so for a branch
// without the setting nothing is stored and the answer there stays true.
void StoreShowOnStartUp(Db::Connection& db, const std::string& branchPrefix, bool dontShow) {
    db.execute("UPDATE Default_Setting SET Default_Value = ? WHERE Default_Name = ? AND Branch_Prefix = ?",
               {dontShow ? "No" : "Yes", kShowSetting, branchPrefix});
}

// Needs the whole document number, not the shortened one of the list, because the prefix is read
// from its fifth to seventh characters: "DCHOCHM12" gives "CHM". The length check keeps substr
// from throwing on a short number, which then has an empty prefix.
std::optional<ToDoDocument> DocumentOfLine(std::string_view type, std::string_view documentNo) {
    const std::string number = Text::Trim(documentNo);
    const std::string prefix = number.size() > 4 ? number.substr(4, 3) : std::string();
    if (type == "Undelivered Sales Orders" || type == "Back Orders") return ToDoDocument{"frmSalesOrder", "DisplayOrders"};
    // What a customer owes opens in its own kind's window: a memo, a cash memo, else an invoice.
    if (type == "Pending Invoices" && (prefix == "DRM" || prefix == "CRM"))
        return ToDoDocument{"frmDebitCreditNote", "DisplayVoucher"};
    if (type == "Pending Invoices" && prefix == "CHM") return ToDoDocument{"frmCashMemo", "DisplayCashMemo"};
    // Must come after the tests for memos and cash memos, since it takes any pending document left
    // over.
    if (type == "Pending Invoices") return ToDoDocument{"frmSalesInvoice", "DisplayInvoice"};
    if (type == "Cheque Issued" && prefix == "PAY") return ToDoDocument{"frmPayment", "DisplayPayment"};
    if (type == "Cheque Issued" && prefix == "CAP") return ToDoDocument{"frmCashPurchase", "DisplayCashPurchase"};
    if (type == "Cheque Received" && prefix == "REC") return ToDoDocument{"frmReceipt", "DisplayFromGLPosting"};
    if (type == "Cheque Received" && prefix == "CHM") return ToDoDocument{"frmCashMemo", "DisplayCashMemo"};
    // An unknown type, or a cheque whose prefix is not among those above, has no window to open.
    return std::nullopt;
}

}  // namespace Utilities
