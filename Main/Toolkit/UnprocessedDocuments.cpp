/*
 * Lists the unprocessed sales documents of one kind, for one company and branch within a range of
 * dates, as rows added to a grid. SourceType picks an entry of kSources, and frame() builds the
 * query from its table and column names. display() runs the query, has writeRow() fill a row for
 * each record and ends with closeRows(). SourceType, dates, prefixes and GridName must be set
 * before a report is displayed.
 */
#include "Main/Toolkit/UnprocessedDocuments.h"

#include <array>
#include <string_view>

#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/NumberFormat.h"

namespace Toolkit {

// One kind of document. The names become part of the SQL text, since tables and columns cannot be
// bound as parameters, so they must come from the fixed list below and never from input.
struct UnprocessedDocuments::Source {
    const char* kind;  // the SourceType of the plain report
    const char* table;
    const char* stem;  // of the number, identity, date and total columns
    const char* processedFlag;
};

namespace {

using Source = UnprocessedDocuments::Source;

// Flag and stem are spelt out because they do not follow from the table's name: two tables use
// Process_Flag, the rest Processed_Flag. A table added here needs the stem's _No, _Identity, _Date
// and _Total_Amount columns, besides Customer_Name, Payment_Terms, Payment_Type and both prefixes.
constexpr std::array<Source, 7> kSources{{
    {"Sales Orders", "Sales_Order_Master", "Sales_Ord", "Process_Flag"},
    {"Delivery Notes", "Delivery_Master", "Delivery", "Processed_Flag"},
    {"Direct Delivery Notes", "Direct_Delivery_Master", "Direct_Delivery", "Processed_Flag"},
    {"Sales Invoices", "Sales_Invoice_Master", "Sales_Inv", "Processed_Flag"},
    {"Direct Sales Invoices", "Direct_Sales_Invoice_Master", "Dir_Sales_Inv", "Processed_Flag"},
    {"Cash Memos", "Cash_Memo_Master", "Cash_Memo", "Process_Flag"},
    {"Sales Returns", "Sales_Return_Master", "Sales_Rtn", "Processed_Flag"},
}};

// The blank at the end belongs to it: taking it off "Consolidated Unprocessed Cash Memos" leaves
// "Cash Memos", which matches a kind exactly.
constexpr std::string_view kConsolidated = "Consolidated Unprocessed ";

// Null for an unknown kind, and for a consolidated report whose SourceType lacks the prefix. Upper
// and lower case count. The pointer leads into the constant list and stays valid.
const Source* FindSource(const std::string& sourceType, bool consolidated) {
    std::string_view kind = sourceType;
    if (consolidated) {
        if (!kind.starts_with(kConsolidated)) return nullptr;
        kind.remove_prefix(kConsolidated.size());
    }
    for (const Source& source : kSources)
        if (kind == source.kind) return &source;
    return nullptr;
}

// A cell that shows nothing still holds one blank.
std::string BlankWhenEmpty(const Db::Value& value) {
    std::string text = value.toString();
    return text.empty() ? " " : text;
}

std::string Amount(const Db::Value& value) {
    // Two decimals give "#,##0.00"; with 0 or fewer the point goes too, leaving "#,##0".
    const int digits = Program().Globals.HomeCurrencyDecimal;
    return Text::Format(value.toDouble(), digits > 0 ? "#,##0." + std::string(digits, '0') : "#,##0");
}

}  // namespace

// One text for both engines: the identity part is SUBSTR from the 8th character, and the range
// runs from the first day at midnight to before the day after the last, bound as dates.
std::string UnprocessedDocuments::frame(Kind kind) const {
    const Source* source = FindSource(SourceType, kind == Kind::Consolidated);
    // A single blank stands for an unknown kind. display() compares with exactly this text, so
    // both must change together.
    if (!source) return " ";
    const std::string t = source->table;
    // For sales orders this gives "Sales_Order_Master.Sales_Ord", and so the column
    // "Sales_Order_Master.Sales_Ord_No".
    const std::string stem = t + "." + source->stem;
    const std::string number = stem + "_No", date = stem + "_Date", total = stem + "_Total_Amount";
    std::string select;
    std::string from = " FROM " + t;
    if (kind == Kind::Plain) {
        // writeRow() reads the fields by these aliases, so a renamed alias must be renamed there
        // too.
        select = number + " AS \"Document Number\", " + date + " AS \"Document Date\", " + t +
                 ".Customer_Name AS \"Customer Name\", SUBSTR(" + number + ", 8) AS \"Document Identity\", " + total +
                 " AS \"Total Amount\", " + t + ".Payment_Terms AS \"Pay Terms\", " + t +
                 ".Payment_Type AS \"Pay Type\", " + t + ".Branch_Prefix, " + t + ".Company_Prefix";
    } else {
        // Here the identity has its own column and "Document Number" is the cut number; in the
        // plain report the number is whole and the cut part is the identity. The join below is an
        // inner one, so a document whose branch is not in Branch_Master is not listed.
        select = stem + "_Identity AS \"Document Identity\", " + date + " AS \"Document Date\", SUBSTR(" + number +
                 ", 8) AS \"Document Number\", " + t + ".Customer_Name AS \"Customer Name\", " + t +
                 ".Payment_Terms AS \"Pay Terms\", " + t + ".Payment_Type AS \"Pay Type\", " + total +
                 " AS \"Total Amount\", Branch_Master.Branch_Name AS \"Branch Office\", " + t + ".Company_Prefix, " +
                 t + ".Branch_Prefix";
        // A branch belongs to its company: the same prefix in another company is another office.
        from += " JOIN Branch_Master ON Branch_Master.Company_Prefix = " + t +
                ".Company_Prefix AND Branch_Master.Branch_Prefix = " + t + ".Branch_Prefix";
    }
    // The four placeholders are first day, day after the last, company and branch, in the order
    // display() binds them.
    return "SELECT " + select + from + " WHERE " + t + "." + source->processedFlag + " = 0 AND " + date +
           " >= ? AND " + date + " < ? AND " + t + ".Company_Prefix = ? AND " + t + ".Branch_Prefix = ? ORDER BY " +
           number;
}

std::string UnprocessedDocuments::FrameQuery() const { return frame(Kind::Plain); }
std::string UnprocessedDocuments::FrameConsolidatedQuery() const { return frame(Kind::Consolidated); }

bool UnprocessedDocuments::DisplayReport(int32_t) { return display(Kind::Plain); }
bool UnprocessedDocuments::DisplayConsolidatedReport(int32_t) { return display(Kind::Consolidated); }

// True only when documents were listed. An unknown kind and a caught failure are told to the user;
// an empty result gives false without a message.
bool UnprocessedDocuments::display(Kind kind) {
    try {
        const std::string sql = frame(kind);
        if (sql == " ") {
            ShowInformation("\"" + SourceType + "\" is not a kind of document this report lists.");
            return false;
        }
        // Thrown so that it reaches the user by the same handler as a database failure.
        if (!GridName) throw std::invalid_argument("The report has no grid to fill.");
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        // For 1 to 31 March this binds 1 March and 1 April; with "<" on the upper end, a document
        // of 31 March at 23:59 is still listed.
        Db::Recordset records = db->query(sql, {fromDate_, toDate_.addDays(1), CompanyPrefix, BranchPrefix});
        // Returning before a row is added leaves the grid as it was, without a closing line.
        if (records.empty()) return false;
        for (; !records.eof(); records.moveNext()) {
            // The count before growing is the new row's index: a grid with only its heading has 1
            // row, grows to 2 and is written at row 1. Rows already there are kept.
            const int row = GridName->rows();
            GridName->setRows(row + 1);
            writeRow(kind, records, row);
        }
        closeRows();
        return true;
    } catch (const std::exception& failure) {
        ShowInformation(FailureText(failure));
        return false;
    }
}

// Fixes the column order: the plain report fills columns 0 to 6, the consolidated one 0 to 7 with
// the branch office as column 1. The grid's headings must follow the same order.
void UnprocessedDocuments::writeRow(Kind kind, const Db::Recordset& record, int row) const {
    GridModel::Grid& grid = *GridName;
    if (kind == Kind::Plain) {
        grid.setText(row, 0, record["Document Number"].toString());
        grid.setText(row, 1, Text::Format(record["Document Date"].toDateTime(), "dd/mm/yyyy"));
        grid.setText(row, 2, record["Document Identity"].toString());
        grid.setText(row, 3, BlankWhenEmpty(record["Pay Terms"]));
        grid.setText(row, 4, BlankWhenEmpty(record["Pay Type"]));
        grid.setText(row, 5, record["Customer Name"].toString());
        grid.setText(row, 6, Amount(record["Total Amount"]));
        return;
    }
    grid.setText(row, 0, record["Document Identity"].toString());
    grid.setText(row, 1, record["Branch Office"].toString());
    grid.setText(row, 2, record["Document Number"].toString());
    grid.setText(row, 3, Db::Value(record["Document Date"].toDateTime()).toString());  // time shown when not midnight
    grid.setText(row, 4, BlankWhenEmpty(record["Pay Terms"]));
    grid.setText(row, 5, BlankWhenEmpty(record["Pay Type"]));
    grid.setText(row, 6, record["Customer Name"].toString());
    grid.setText(row, 7, Amount(record["Total Amount"]));
}

// A thin row closed by a one-pixel black line, made current.
void UnprocessedDocuments::closeRows() const {
    GridModel::Grid& grid = *GridName;
    // Taken before the grid grows, so the closing row comes right after the last document.
    const int row = grid.rows();
    grid.setRows(row + 1);
    grid.setCurrentCell(row, 0);
    grid.setRowHeight(row, 100);
    GridModel::BorderStyle line;
    line.colour = 0;
    line.bottom = 1;
    line.vertical = 0;
    line.horizontal = 0;
    // Columns count from 0, so columns() - 1 is the last and the line runs across the whole row.
    grid.setBorders(GridModel::CellRange(row, 0, row, grid.columns() - 1), line);
}

}  // namespace Toolkit
