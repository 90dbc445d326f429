/*
 * Turns the allocation grids into stored rows: one master row for the allocating document and
 * detail rows for the documents it settles, with the totals and checks that read the same grids.
 * StoreAllocation picks the side's tables, writes the master, clears earlier detail rows unless
 * the owner is new, then sends each kept grid row through amountsOf and detailValues to one
 * inserter. Values meet their columns by position alone, so detailColumns and detailValues must
 * change together. Passes over the documents all end at DocumentRowCount, which keeps totals and
 * stored rows on the same set.
 */
#include "Components/AMBAccountsExt/AllocationStore.h"

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Platform/Database/RowInserter.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/KeyFilter.h"
#include "Platform/Text/Strings.h"

namespace AMBAccountsExt {

namespace Col = AllocationGrid;

namespace {

// What tells a receipt's allocation tables from a payment's.
struct AllocationTableNames {
    const char* master;
    const char* detail;
    const char* partyCode;
    const char* partyName;
    bool writeOff;    // receipts settle with a write-off too
    bool references;  // a payment keeps the vendor's invoice number and date of each row
    // A payment stores every row with an amount or a discount, ticked or not, so that an invoice
    // settled by its discount alone keeps it; a receipt its ticked rows.
    bool storesByAmount;
};

// Any side other than Receipt gets the payment rules, both the vendor references and the storing
// by amount. The names are held as pointers into the side's table description and are not copied.
AllocationTableNames tablesFor(AMBBank::AllocationSide side) {
    const AMBSystem::AllocationTables& t = AMBSystem::AllocationTablesOf(side);
    const bool receipt = side == AMBBank::AllocationSide::Receipt;
    return {t.master, t.detail, t.partyCode, t.partyName, t.writeOff, !receipt, !receipt};
}

// The size test keeps substr from throwing on a number shorter than the part asked for; a part
// that runs past the end is cut short instead. With "ABC", from 2 and count 2 gives "C", and from
// 4 gives an empty text.
std::string slice(const std::string& text, size_t from, size_t count) {
    return text.size() > from ? text.substr(from, count) : std::string();
}

// A layout without the column passes -1, which counts as an amount of zero and never reaches the
// grid.
double cellAmount(const GridModel::Grid& g, int row, int col) { return col < 0 ? 0 : g.value(row, col); }

// Spaces around the code and its case do not matter, so "usd " matches "USD". A row with a blank
// currency is foreign unless the home currency is blank too.
bool isHome(const GridModel::Grid& g, int row, std::string_view homeCurrency) {
    return Text::EqualsNoCase(Text::TrimView(g.text(row, Col::Currency)), Text::TrimView(homeCurrency));
}

// A home amount passes through unrounded and its rate is ignored. A foreign 100 at 1.23456 with 2
// digits becomes 123.46.
double atRate(double amount, bool home, double rate, int digits) {
    return home ? amount : AMBAccounts::MoneyRounded(amount * rate, digits);
}

// A symbol the owner already holds is used even if it is empty; just a missing one costs a query.
// An unknown currency or a Null symbol gives an empty text, not a failure.
std::string currencySymbol(Db::Connection& db, const AllocationOwner& o) {
    if (o.currencySymbol) return Text::Trim(*o.currencySymbol);
    const Db::Recordset currency =
        db.query("SELECT Currency_Symbol FROM Currency_Master WHERE Currency_Code = ?", {o.currencyCode});
    return currency.empty() || currency["Currency_Symbol"].isNull() ? std::string() : Text::Trim(currency["Currency_Symbol"].toString());
}

void writeMaster(Db::Connection& db, const AllocationOwner& o) {
    const std::string symbol = currencySymbol(db, o);
    AMBSystem::RowWriter row;
    row.set("Adj_Document_Type", o.documentType)
        .set("Company_Prefix", o.companyPrefix)
        .set("Branch_Prefix", o.branchPrefix)
        .set("Adj_Document_Identity", AllocationIdentity(o.documentNo))
        .set("Adj_Document_Prefix", o.documentPrefix)
        .set("Adj_Document_Date", o.date)
        .set("Adj_Document_Amount", o.amount)
        .set("Adj_Document_Adjusted_Amount", o.amount)
        .set("Adj_Document_Bal_Amount", o.fullyAdjusted ? 0.0 : o.amount)
        .set("Adj_Document_FC_Amount", o.fcAmount)
        .set("Adj_Document_Adjusted_FC_Amount", o.fcAmount)
        .set("Adj_Document_Bal_FC_Amount", o.fullyAdjusted ? 0.0 : o.fcAmount)
        .set("Foreign_Currency_Flag", o.foreignCurrency)
        .set("Exchange_Rate", o.exchangeRate)
        .set("Currency_Code", Text::Trim(o.currencyCode))
        .set("Currency_Symbol", symbol)
        .set(tablesFor(o.side).partyCode, o.partyCode)
        .set(tablesFor(o.side).partyName, o.partyName)
        .set("Last_Update", Text::DateTime::now());
    // A new number goes in as an ordinary column of a plain insert. On later saves it is the key
    // that finds the row, so it is not among the columns set above.
    if (o.first) {
        row.set("Adj_Document_No", o.documentNo).insert(db, tablesFor(o.side).master);
        return;
    }
    row.save(db, tablesFor(o.side).master, {"Adj_Document_No"}, {o.documentNo});
}

// An allocation row's columns, the same for every row of the side, so that the rows share
// statements; a column a row leaves empty is stored Null, as none of them has a default.
std::vector<const char*> detailColumns(const AllocationTableNames& t) {
    // These 22 columns are common to both sides. The optional pairs follow in a fixed order,
    // write-off before references, and detailValues appends its values under the same two flags.
    std::vector<const char*> columns{"Adj_Document_No", "Document_Type", "Company_Prefix", "Branch_Prefix",
                                     "Document_Prefix", "Branch_Name", "Document_No", "Document_Identity",
                                     "Document_Date", "Currency_Code", "Document_Amount", "Document_FC_Amount",
                                     "Adjustment_Amount", "Adjustment_FC_Amount", "Discount_Amount",
                                     "Discount_FCAmount", t.partyCode, t.partyName, "Exchange_Rate", "Last_Update",
                                     "VendorCust", "Document_Comments"};
    if (t.writeOff) columns.insert(columns.end(), {"WriteOff_Amount", "WriteOff_FCAmount"});
    if (t.references) columns.insert(columns.end(), {"Ref_Doc_No", "Ref_Doc_Date"});
    return columns;
}

Db::Value textOrNull(const std::string& text) { return text.empty() ? Db::Value() : Db::Value(text); }

Db::Value dateOrNull(const std::optional<Text::DateTime>& date) { return date ? Db::Value(*date) : Db::Value(); }

// The amounts of row r that decide whether it is stored, each cell parsed once.
struct RowAmounts {
    double allocated;
    double discount;
};

// A grid without a discount column yields a zero discount, so its rows are then judged by the
// allocated amount alone.
RowAmounts amountsOf(const AllocationGridKind& kind, int r) {
    return {cellAmount(*kind.grid, r, kind.columns.allocated), cellAmount(*kind.grid, r, kind.columns.discount)};
}

// Row r of the grid in the order of detailColumns(), each cell read once.
Db::Params detailValues(const AllocationOwner& o, const AllocationTableNames& t, size_t columns,
                        const AllocationGridKind& kind, int r, const RowAmounts& amounts) {
    const GridModel::Grid& g = *kind.grid;
    const AllocationColumns& c = kind.columns;
    const std::string& number = g.text(r, Col::DocumentNo);
    const bool home = isHome(g, r, o.homeCurrency);
    const double rate = g.value(r, c.rate);
    // A zero stays +0 whichever the sign.
    const auto sign = [negated = kind.reducing || kind.signedChange](double amount) {
        // A credit memo's 50 is stored as -50, and a voucher change of -30 as 30. Without the zero
        // test, negating 0.0 would give -0.0.
        return negated && amount != 0 ? -amount : amount;
    };
    const auto atHome = [&](double fc) { return atRate(fc, home, rate, o.pricingDigits); };
    const double documentFC = g.value(r, Col::DocumentAmount);
    const std::string& comments = g.text(r, Col::Comments);
    Db::Params values;
    values.reserve(columns);
    values.emplace_back(o.documentNo);
    values.emplace_back(RowDocumentType(kind, r));
    // The number is cut by position into company (2), branch (2) and document prefix (3):
    // "AABBCCC00012" gives "AA", "BB" and "CCC". A shorter number leaves the later parts short or
    // empty.
    values.emplace_back(slice(number, 0, 2));
    values.emplace_back(slice(number, 2, 2));
    values.emplace_back(slice(number, 4, 3));
    values.emplace_back(g.text(r, Col::BranchName));
    values.emplace_back(number);
    values.emplace_back(g.text(r, Col::Identity));
    // A date cell that does not parse is stored as Null and does not stop the save.
    values.push_back(dateOrNull(Text::ParseDate(g.text(r, Col::Date))));
    values.emplace_back(g.text(r, Col::Currency));
    // The document's own amount keeps its sign even in a reducing grid: a credit memo of 200 with
    // 50 allocated is stored as 200 and -50.
    values.emplace_back(atHome(documentFC));
    values.emplace_back(documentFC);
    // Rounding comes before the sign, so a negated amount is the exact mirror of the positive one.
    values.emplace_back(sign(atHome(amounts.allocated)));
    values.emplace_back(sign(amounts.allocated));
    values.emplace_back(sign(atHome(amounts.discount)));
    values.emplace_back(sign(amounts.discount));
    values.emplace_back(o.partyCode);
    values.emplace_back(o.partyName);
    // A home row is stored with rate 1 whatever its rate cell holds, in keeping with atRate, which
    // left its amounts unconverted.
    values.emplace_back(home ? 1.0 : rate);
    values.emplace_back(o.lastUpdate);
    values.push_back(textOrNull(kind.vendorCust));
    values.push_back(textOrNull(comments));
    if (t.writeOff) {
        const double writeOff = cellAmount(g, r, c.writeOff);
        values.emplace_back(sign(atHome(writeOff)));
        values.emplace_back(sign(writeOff));
    }
    if (t.references) {
        // The comments cell of a payment row also supplies the vendor's invoice number. Here a
        // cell of spaces becomes Null too, while textOrNull above does that for an empty text
        // only.
        values.push_back(Text::IsBlank(comments) ? Db::Value() : Db::Value(comments));
        values.push_back(dateOrNull(Text::ParseDate(Text::TrimView(g.text(r, Col::RefDate)))));
    }
    return values;
}

}  // namespace

// With names in rows 1 to 3 and none in row 4 the loop stops at 4 and the result is 3; a grid with
// headings alone gives 0. The name is not trimmed, so a cell of spaces still counts as a document.
int DocumentRowCount(const GridModel::Grid& grid) {
    int row = 1;
    while (row < grid.rows() && !grid.text(row, Col::BranchName).empty()) ++row;
    return row - 1;
}

std::string RowDocumentType(const AllocationGridKind& kind, int row) {
    const std::string& own = kind.grid->rowData(row);
    return own.empty() ? kind.documentType : own;
}

// Ticked invoices of 300 and a ticked credit memo of 50 give 250. Only reducing turns the sign
// here; the negation for signedChange belongs to storing.
double SignedAllocatedTotal(const std::vector<AllocationGridKind>& grids) {
    double total = 0;
    for (const AllocationGridKind& kind : grids)
        total += (kind.reducing ? -1 : 1) * TickedColumnTotal(kind, kind.columns.allocated);
    return total;
}

// Reads the listed column without a test for -1, so every layout passed in must have one.
double SignedListedTotal(const std::vector<AllocationGridKind>& grids) {
    double total = 0;
    for (const AllocationGridKind& kind : grids)
        for (int r = 1, rows = DocumentRowCount(*kind.grid); r <= rows; ++r)
            total += (kind.reducing ? -1 : 1) * kind.grid->value(r, kind.columns.listed);
    return total;
}

// Empty cells and columns the layout lacks pass. Rows that are not ticked are checked as well,
// since a payment may store them.
bool AmountsAsTyped(const std::vector<AllocationGridKind>& grids) {
    for (const AllocationGridKind& kind : grids)
        for (int r = 1, rows = DocumentRowCount(*kind.grid); r <= rows; ++r)
            for (const int column : {kind.columns.allocated, kind.columns.discount, kind.columns.writeOff}) {
                const std::string_view text = Text::TrimView(column < 0 ? std::string_view() : kind.grid->text(r, column));
                if (!text.empty() && !Text::IsAmountText(text)) return false;
            }
    return true;
}

// The guard lets callers pass a layout's column unchecked: one that is -1 totals zero.
double TickedColumnTotal(const AllocationGridKind& kind, int column) {
    if (column < 0) return 0;
    double total = 0;
    const GridModel::Grid& g = *kind.grid;
    for (int r = 1, rows = DocumentRowCount(g); r <= rows; ++r)
        if (g.isTicked(r, Col::Selected)) total += g.value(r, column);
    return total;
}

double AtHome(const GridModel::Grid& grid, int row, const AllocationColumns& columns, double amount,
              const std::string& homeCurrency, int digits) {
    return atRate(amount, isHome(grid, row, homeCurrency), grid.value(row, columns.rate), digits);
}

// Rows without an allocation simply add zero. The last rounding removes the binary residue of
// adding many doubles, and it is the first rounding that home-currency rows get, as atRate leaves
// them alone.
double AllocatedAtHome(const std::vector<AllocationGridKind>& grids, const std::string& homeCurrency, int digits) {
    double total = 0;
    for (const AllocationGridKind& kind : grids)
        for (int r = 1, rows = DocumentRowCount(*kind.grid); r <= rows; ++r)
            total += AtHome(*kind.grid, r, kind.columns, kind.grid->value(r, kind.columns.allocated), homeCurrency, digits);
    return Text::RoundHalfAway(total, digits);
}

bool AnyTicked(const std::vector<AllocationGridKind>& grids) {
    for (const AllocationGridKind& kind : grids)
        for (int r = 1, rows = DocumentRowCount(*kind.grid); r <= rows; ++r)
            if (kind.grid->isTicked(r, Col::Selected)) return true;
    return false;
}

// "AABBCCCTMP12" gives "12" and "AABBCCC00012" gives "00012". A number of seven characters or
// fewer gives an empty identity.
std::string AllocationIdentity(const std::string& documentNo) {
    return slice(documentNo, 7, 3) == "TMP" ? slice(documentNo, 10, std::string::npos)
                                            : slice(documentNo, 7, std::string::npos);
}

// The detail entry names no identity column, because the Document_Identity stored there is that of
// the settled document, not of the allocating one.
std::vector<AMBSystem::KeptRows> AllocationRows(AMBBank::AllocationSide side, bool rewrittenBySave) {
    const AllocationTableNames t = tablesFor(side);
    return {{t.master, "Adj_Document_No", "Adj_Document_Identity", rewrittenBySave},
            {t.detail, "Adj_Document_No", nullptr, rewrittenBySave}};
}

void StoreAllocation(Db::Connection& db, const AllocationOwner& owner, const std::vector<AllocationGridKind>& grids) {
    writeMaster(db, owner);
    const AllocationTableNames t = tablesFor(owner.side);
    // The old rows must go before the new ones are added, or a second save would hold each settled
    // document twice. An owner marked first skips this, so the mark must be true only while
    // nothing is stored under its number.
    if (!owner.first)
        db.execute(std::string("DELETE FROM ") + t.detail + " WHERE Adj_Document_No = ?", {owner.documentNo});
    const std::vector<const char*> columns = detailColumns(t);
    Db::RowInserter insert(db, t.detail, std::vector<std::string_view>(columns.begin(), columns.end()));
    for (const AllocationGridKind& kind : grids) {
        // Storing by amount is a property of the payment side or of a single grid, so a voucher's
        // signed grid follows it even on the receipt side.
        const bool byAmount = kind.signedChange || t.storesByAmount;
        for (int r = 1, rows = DocumentRowCount(*kind.grid); r <= rows; ++r) {
            // A ticked receipt row is stored even if its amounts are zero; the zero test below
            // applies to grids stored by amount.
            if (!byAmount && !kind.grid->isTicked(r, Col::Selected)) continue;
            const RowAmounts amounts = amountsOf(kind, r);
            // A negative amount counts as an amount. A payment row with 0 allocated and a discount
            // of 5 is kept.
            if (byAmount && amounts.allocated == 0 && amounts.discount == 0) continue;
            insert.add(detailValues(owner, t, columns.size(), kind, r, amounts));
        }
    }
    // Sends the rows the inserter still holds; it has to follow the last grid.
    insert.flush();
}

// Finding no rows is not an error here, so it can be called for a document that never had an
// allocation.
void DeleteAllocation(Db::Connection& db, AMBBank::AllocationSide side, const std::string& documentNo) {
    const AllocationTableNames t = tablesFor(side);
    db.execute(std::string("DELETE FROM ") + t.master + " WHERE Adj_Document_No = ?", {documentNo});
    db.execute(std::string("DELETE FROM ") + t.detail + " WHERE Adj_Document_No = ?", {documentNo});
}

}  // namespace AMBAccountsExt
