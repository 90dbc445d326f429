/*
 * Saves and loads vouchers as one Voucher_Master row plus a Voucher_Detail row for each used grid
 * line. Create and update validate first, then a document helper calls back into save, which
 * settles the currency and writes the header, the lines and the allocation in that order. Loading
 * reads the header on the caller's connection and the lines on a separate one. The branch balance
 * check reads stored lines, so it has to run after they are written, while the totals are worked
 * out from the grid alone. Failures leave their message in errDesc_ and return false.
 */
#include "Components/AMBAccountsExt/Voucher.h"

#include <stdexcept>

#include "Components/AMBAccountsExt/AllocationStore.h"
#include "Components/AMBAccountsExt/LineKind.h"
#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccounts/DocumentBalance.h"
#include "Components/AMBAccounts/OpeningSet.h"
#include "Components/AMBSystem/ClosedYear.h"
#include "Components/AMBSystem/DocumentNumbering.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SMStatus.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace AMBAccountsExt {
namespace {

using AMBSystem::RowWriter;
using namespace VoucherGrid;

// Used both for an empty number and for a number that has no row.
constexpr const char* kInvalidNo = "Invalid Voucher No";

// Turns a missing grid into an exception, so callers can work with a reference and need no null
// test of their own.
GridModel::Grid& gridOf(GridModel::Grid* grid) {
    if (grid == nullptr) throw std::runtime_error("No grid of voucher lines");
    return *grid;
}

std::string textOf(const Db::Value& value) { return value.isNull() ? std::string() : value.toString(); }

// Returns false in each case, so a caller can set the message and leave in one statement. Inside
// Voucher's methods the member of the same name hides this one.
bool fail(std::string& errDesc, std::string message) {
    errDesc = std::move(message);
    return false;
}

// From the n-th character on (counted from 1).
std::string from(const std::string& text, size_t n) { return text.size() < n ? std::string() : text.substr(n - 1); }

}  // namespace

// Groups the voucher's lines by the branch whose books they fall in and reports the first group
// that does not balance. With a debit of 100 on an account of branch B and a credit of 100 on one
// of branch A, the voucher balances as a whole, yet B shows 100 against 0 and is refused.
bool VoucherBalancedInEachBranch(Db::Connection& db, const std::string& number, std::string& errDesc) {
    // A general line belongs to the branch of its ledger account; other kinds, and accounts not
    // found in the chart, fall back to the voucher's own branch. Sorting by the lowest Sl_No makes
    // the branch reported the one that appears first on the voucher.
    const Db::Recordset branches = db.query(
        "SELECT l.Branch_Prefix, MAX(b.Branch_Name) AS Branch_Name, MAX(l.Company_Prefix) AS Company_Prefix,"
        " SUM(l.Debit_Amount) AS Debits, SUM(l.Credit_Amount) AS Credits FROM (SELECT COALESCE(c.Branch_Prefix,"
        " m.Branch_Prefix) AS Branch_Prefix, m.Company_Prefix, d.Sl_No, COALESCE(d.Debit_Amount, 0) AS Debit_Amount,"
        " COALESCE(d.Credit_Amount, 0) AS Credit_Amount FROM Voucher_Detail d JOIN Voucher_Master m ON m.Voucher_No ="
        " d.Voucher_No LEFT JOIN Chart_Of_Accounts c ON c.Account_No = d.Account_No AND LOWER(TRIM(d.Voucher_type)) ="
        " 'general' WHERE d.Voucher_No = ?) l LEFT JOIN Branch_Master b ON b.Company_Prefix = l.Company_Prefix AND"
        " b.Branch_Prefix = l.Branch_Prefix GROUP BY l.Branch_Prefix ORDER BY MIN(l.Sl_No)",
        {number});
    // With fewer than two branches there are no separate books to compare, and true is returned
    // without looking at the totals.
    if (branches.recordCount() < 2) return true;
    for (size_t r = 0; r < branches.recordCount(); ++r) {
        AMBAccounts::DocumentSums sums;
        sums.debit = branches.at(r, "Debits").toDouble();
        sums.credit = branches.at(r, "Credits").toDouble();
        if (sums.balanced()) continue;
        // The message shows the name with the prefix in brackets, or the prefix alone when the
        // branch has no name.
        const std::string prefix = Text::Trim(textOf(branches.at(r, "Branch_Prefix")));
        const std::string name = Text::Trim(textOf(branches.at(r, "Branch_Name")));
        // The company's number of decimals is needed only for the message, so it is looked up only
        // after a failure.
        const int digits = AMBAccounts::CompanyAmountDigits(db, Text::Trim(textOf(branches.at(r, "Company_Prefix"))));
        return fail(errDesc, "The lines in the books of branch " + (name.empty() ? prefix : name + " (" + prefix + ")") +
                                 " do not balance: debits " + Text::FormatDecimal(sums.debit, digits) + ", credits " +
                                 Text::FormatDecimal(sums.credit, digits) +
                                 ". Each branch's lines of a voucher must balance on their own.");
    }
    return true;
}

bool Voucher::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

// Checks the header and merely that a first line exists; the lines themselves are checked one by
// one in saveLines.
bool Voucher::validate() {
    AMBSystem::SMStatus gate;
    if (!gate.Status()) return fail(gate.ErrDesc());
    if (ADOConnectionString.empty()) return fail("Invalid Connection string Property.");
    if (CompanyPrefix.empty()) return fail("Invalid Company Prefix.");
    if (BranchPrefix.empty()) return fail("Invalid Branch Prefix.");
    if (DocumentPrefix.empty()) return fail("Invalid Document Prefix.");
    if (ForeignCurrencyFlag && CurrencyCode.empty()) return fail("Invalid Currency.");
    // A grid without a line row has no first line kind either.
    const GridModel::Grid& grid = gridOf(VoucherGridName);
    // The size tests come first because cell (1, Kind) may be read only if it exists. Row 0 is not
    // a line, so one line needs at least two rows.
    if (grid.rows() < 2 || grid.columns() <= Kind || grid.text(1, Kind).empty()) return fail("Invalid Voucher details.");
    return true;
}

bool Voucher::Create_Voucher() {
    if (!validate()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        // The number and identity arrive through the callback and must be stored in the object
        // before save, which keys the header, the lines and the allocation by VoucherNo.
        return AMBSystem::SaveNewDocument(db, VoucherKind, {CompanyPrefix, BranchPrefix, DocumentPrefix}, Shown, errDesc_,
                                          [&](const std::string& number, int32_t identity) {
                                              VoucherNo = number;
                                              VoucherIdentity = identity;
                                              return save(db);
                                          });
    });
}

bool Voucher::Update_Voucher() {
    if (!validate()) return false;
    const bool saved = AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        // The cancelled test runs ahead of save, so a void voucher's header and lines are not
        // touched.
        return AMBSystem::SaveDocumentUpdate(db, VoucherKind, VoucherNo, Shown, errDesc_,
                                             [&] { return refuseCancelled(db, VoucherNo) && save(db); });
    });
    // A failed save drops the caller's connection, so it must be assigned again before the next
    // update. A voucher refused by validate returns earlier and keeps it.
    if (!saved) AdoConnectionObject = nullptr;
    return saved;
}

// A cancelled document is void: it is neither rewritten nor posted.
bool Voucher::refuseCancelled(Db::Connection& db, const std::string& documentNo) {
    // Asks the database instead of CanceledFlag, which tells only what was last loaded or set in
    // this object.
    if (db.scalar("SELECT Cancel_Flag FROM Voucher_Master WHERE Voucher_No = ?", {documentNo}).toBool())
        return fail("Voucher " + documentNo + " is cancelled");
    return true;
}

bool Voucher::save(Db::Connection& db) {
    // The currency comes first because both the header and the lines write its code and symbol.
    AMBAccounts::TakeDocumentCurrency(db, ForeignCurrencyFlag, CurrencyCode, CurrencySymbol);
    // The header goes ahead of the lines because, for an existing voucher, it also deletes the old
    // ones; run later, it would delete the new lines.
    saveMaster(db);
    return saveLines(db) && saveAllocation(db);
}

// The allocation checks the stored lines: it is written after them.
bool Voucher::saveAllocation(Db::Connection& db) {
    // An unset Allocation leaves the stored one alone, while one that is set but has no grids
    // removes it. Both sides are deleted before storing, so nothing of the former allocation
    // remains on the side no longer used.
    if (!Allocation) return true;
    for (const AMBBank::AllocationSide side : {AMBBank::AllocationSide::Receipt, AMBBank::AllocationSide::Payment})
        DeleteAllocation(db, side, VoucherNo);
    if (Allocation->grids.empty()) return true;
    // Filled in here because a new voucher has its number only once saving has begun.
    Allocation->voucherNo = VoucherNo;
    return StoreVoucherAllocation(db, *Allocation, errDesc_);
}

void Voucher::saveMaster(Db::Connection& db) {
    RowWriter row;
    row.set("Voucher_Ref_No", VoucherRefNo)
        .set("Company_Prefix", CompanyPrefix)
        .set("Branch_Prefix", BranchPrefix)
        .set("Document_Prefix", DocumentPrefix)
        .set("Voucher_Date", VoucherDate)
        .set("Voucher_Comments", AMBSystem::TextOrNull(VoucherComments))
        .set("Foreign_Currency_Flag", ForeignCurrencyFlag)
        .set("Currency_code", CurrencyCode);
    if (!CurrencySymbol.empty()) row.set("Currency_Symbol", CurrencySymbol);
    // The balances are written as the full amounts on each save: a voucher of 500 gets a
    // Balance_Amount of 500, whatever was stored before.
    row.set("process_Flag", ProcessedFlag)
        .set("Voucher_Amount", VoucherAmount)
        .set("Balance_Amount", VoucherAmount)
        .set("Voucher_FCAmount", VoucherFCAmount)
        .set("Balance_FCAmount", VoucherFCAmount)
        .set("Cheque_No", ChequeNo)
        .set("Cheque_Date", ChequeDate.isZero() ? Db::Value() : Db::Value(ChequeDate))
        .set("Bank_Name", BankName)
        .set("Voucher_For", Text::Trim(VoucherFor).empty() ? Db::Value() : Db::Value(VoucherFor))
        .set("Exchange_Rate", ExchangeRate);
    // The party columns join the same row, so they must be added before the insert or update
    // below.
    writePartyHeader(row);
    // The header keeps only the date, whereas the lines store LastUpdate in full.
    row.set("Last_Update", LastUpdate.datePart());
    // The stored row, not the verb called, decides between insert and update. Number and identity
    // are written only on insert, so an update never changes the identity.
    if (db.query("SELECT 1 FROM Voucher_Master WHERE Voucher_No = ?", {VoucherNo}).empty()) {
        row.set("Voucher_No", VoucherNo).set("Voucher_Identity", int64_t{VoucherIdentity});
        row.insert(db, "Voucher_Master");
    } else {
        // Lines are replaced as a whole instead of matched one by one, so a line removed from the
        // grid disappears from the table too.
        db.execute("DELETE FROM Voucher_Detail WHERE Voucher_No = ?", {VoucherNo});
        row.update(db, "Voucher_Master", "Voucher_No", VoucherNo);
    }
}

// Each line repeats the header's currency; an empty code or symbol is left out of the insert.
void Voucher::writeLineCurrency(RowWriter& line) const {
    line.set("Foreign_Currency_Flag", ForeignCurrencyFlag);
    if (!CurrencyCode.empty()) line.set("Currency_code", CurrencyCode);
    if (!CurrencySymbol.empty()) line.set("Currency_Symbol", CurrencySymbol);
    line.set("Last_Update", LastUpdate);
}

// Adds up the grid without touching the database. Rows with a blank kind do not count, and row 0
// is skipped.
VoucherTotals WorkOutVoucherTotals(const GridModel::Grid& lines, int digits) {
    VoucherTotals sums;
    for (int r = 1; r < lines.rows(); ++r) {
        if (Text::Trim(lines.text(r, Kind)).empty()) continue;
        sums.debit += lines.value(r, Debit);
        sums.credit += lines.value(r, Credit);
        sums.fcDebit += lines.value(r, FCDebit);
        sums.fcCredit += lines.value(r, FCCredit);
    }
    // Rounding comes after the adding, so that small parts are not lost line by line: three lines
    // of 1.004 at two digits give 3.01, where rounding each first would give 3.00. Foreign sums
    // use the same number of digits.
    for (double* sum : {&sums.debit, &sums.credit, &sums.fcDebit, &sums.fcCredit})
        *sum = Text::RoundHalfAway(*sum, digits);
    return sums;
}

// Writes the used grid rows and returns false at the first invalid one. Rows before it have been
// inserted by then, so the caller has to treat false as a failure of the whole save.
bool Voucher::saveLines(Db::Connection& db) {
    const GridModel::Grid& grid = gridOf(VoucherGridName);
    int stored = 0;
    for (int r = 1; r < grid.rows(); ++r) {
        // A row without kind or code counts as unused and is passed over, unlike an unknown kind,
        // which fails the save.
        if (grid.text(r, Kind).empty() || grid.text(r, Code).empty()) continue;
        const std::string kind = Text::Trim(grid.text(r, Kind));
        const std::string row = "row " + std::to_string(r);
        if (KindOf(kind) == LineKind::Unknown) return fail("Invalid line kind \"" + kind + "\" in " + row);
        // Negative amounts are refused in all four columns, before the test below can skip the row
        // as empty.
        for (int col : {Debit, Credit, FCDebit, FCCredit})
            if (grid.value(r, col) < 0) return fail("Negative amount in " + row);
        // A row with neither debit nor credit is skipped, even if it holds a foreign amount.
        if (!(grid.value(r, Debit) > 0) && !(grid.value(r, Credit) > 0)) continue;
        // Only a general line may carry both sides.
        if (KindOf(kind) != LineKind::General && grid.value(r, Debit) > 0 && grid.value(r, Credit) > 0)
            return fail("Row " + std::to_string(r) + " has both a debit and a credit.");
        RowWriter line;
        // Sl_No is the grid row, so skipped rows leave gaps: with row 3 empty, the lines are
        // stored as 1, 2 and 4. The account comes from the AccountNo column, not from Code, so
        // that column must be filled before saving.
        line.set("Voucher_No", VoucherNo)
            .set("Sl_No", r)
            .set("Voucher_type", kind)
            .set("Account_No", Text::Trim(grid.text(r, AccountNo)))
            .set("Account_Name", Text::Trim(grid.text(r, Name)));
        if (!grid.text(r, Description).empty()) line.set("Voucher_Description", Text::Trim(grid.text(r, Description)));
        line.set("Debit_Amount", grid.value(r, Debit))
            .set("Credit_Amount", grid.value(r, Credit))
            .set("FC_Debit_Amount", grid.value(r, FCDebit))
            .set("FC_Credit_Amount", grid.value(r, FCCredit));
        if (!grid.text(r, ProjectNo).empty()) line.set("Proj_No", grid.text(r, ProjectNo));
        writeLineCurrency(line);
        line.insert(db, "Voucher_Detail");
        ++stored;
    }
    if (isNote()) {
        // grid.rows() is one more than the last row number, so it cannot clash with the Sl_No of a
        // line stored above. A note is not required to have grid lines of its own.
        savePartyLine(db, grid.rows());
        return true;
    }
    // Any other voucher needs at least one stored line; a grid of skipped rows ends here as an
    // error.
    return stored > 0 || fail("Invalid Details.");
}

bool Voucher::Get_Voucher() {
    if (VoucherNo.empty()) return fail(kInvalidNo);
    const bool loaded = AMBSystem::RunVerb(errDesc_, [&] {
        return loadMaster(AMBSystem::CallerConnection(AdoConnectionObject));
    });
    if (!loaded) return false;
    // Lines are read only after the header, whose processed and cancelled flags decide the grid's
    // size. The result stays true even if reading them fails.
    if (!masterOnly_) loadLines();
    return true;
}

bool Voucher::loadMaster(Db::Connection& db) {
    const Db::Recordset m = db.query("SELECT * FROM Voucher_Master WHERE Voucher_No = ?", {VoucherNo});
    if (m.empty()) return fail(kInvalidNo);
    VoucherIdentity = static_cast<int32_t>(m["Voucher_Identity"].toInt64());
    CompanyPrefix = textOf(m["Company_Prefix"]);
    BranchPrefix = textOf(m["Branch_Prefix"]);
    DocumentPrefix = textOf(m["Document_Prefix"]);
    VoucherDate = m["Voucher_Date"].toDateTime();
    ForeignCurrencyFlag = m["Foreign_Currency_Flag"].toBool();
    // From here on, a null column mostly leaves its property unchanged, so values already in the
    // object can survive the load.
    AMBSystem::CopyWhenNotNull(m, "Voucher_Ref_No", VoucherRefNo);
    AMBSystem::CopyText(m, "Voucher_Comments", VoucherComments);
    AMBSystem::CopyText(m, "Currency_code", CurrencyCode);
    AMBSystem::CopyText(m, "Currency_Symbol", CurrencySymbol);
    AMBSystem::CopyWhenNotNull(m, "process_Flag", ProcessedFlag);
    AMBSystem::CopyWhenNotNull(m, "Cancel_Flag", CanceledFlag);
    AMBSystem::CopyWhenNotNull(m, "Exchange_Rate", ExchangeRate);
    AMBSystem::CopyWhenNotNull(m, "Cheque_No", ChequeNo);
    if (!m["Cheque_Date"].isNull()) ChequeDate = m["Cheque_Date"].toDateTime();
    AMBSystem::CopyWhenNotNull(m, "Bank_Name", BankName);
    if (!Text::Trim(textOf(m["Voucher_For"])).empty()) VoucherFor = textOf(m["Voucher_For"]);
    loadPartyHeader(m);
    return true;
}

// Errors end the load quietly: the lines filled so far stay, and the header is loaded.
void Voucher::loadLines() {
    try {
        GridModel::Grid& grid = gridOf(VoucherGridName);
        // Opened from ADOConnectionString, not from the caller's connection; a failure to open
        // ends in the catch below, with the header still loaded.
        auto own = Db::Connection::open(ADOConnectionString);
        // A note's party line is not a general one, so it is kept out of the grid.
        const std::string onlyGeneral = isNote() ? " AND LOWER(Voucher_type) = 'general'" : "";
        Db::Recordset line = own->query(
            "SELECT * FROM Voucher_Detail WHERE Voucher_No = ?" + onlyGeneral + " ORDER BY Sl_No", {VoucherNo});
        const int n = static_cast<int>(line.recordCount());
        // Row 0 and n lines need n + 1 rows, and n + 2 leaves one blank at the end. With 3 lines,
        // a grid of 3 rows grows to 5, while one of 4 is kept unless the voucher is processed or
        // cancelled.
        if (ProcessedFlag || CanceledFlag || grid.rows() <= n) grid.setRows(n + 2);
        // Rows are filled without gaps in Sl_No order, so lines stored as 1, 2 and 4 come back in
        // rows 1, 2 and 3.
        for (int r = 1; !line.eof(); line.moveNext(), ++r) {
            const std::string kind = textOf(line["Voucher_type"]);
            const std::string account = textOf(line["Account_No"]);
            grid.setText(r, Kind, kind);
            // The code is the account without its leading prefix, six characters for a general
            // line and two for other kinds: "ABCDEF1001" gives "1001", and "ABV001" gives "V001".
            // A shorter account gives an empty code.
            grid.setText(r, Code, from(account, Text::EqualsNoCase(kind, "General") ? 7 : 3));
            grid.setText(r, Name, textOf(line["Account_Name"]));
            if (const std::string d = textOf(line["Voucher_Description"]); !d.empty()) grid.setText(r, Description, d);
            grid.setText(r, Debit, Text::CStr(line["Debit_Amount"].toDouble()));
            grid.setText(r, Credit, Text::CStr(line["Credit_Amount"].toDouble()));
            grid.setText(r, FCDebit, Text::CStr(line["FC_Debit_Amount"].toDouble()));
            grid.setText(r, FCCredit, Text::CStr(line["FC_Credit_Amount"].toDouble()));
            grid.setText(r, AccountNo, account);
            // The visible project drops the first seven characters, so "1234567P01" shows "P01",
            // while ProjectNo keeps the full number that saveLines writes back.
            if (const std::string project = textOf(line["Proj_No"]); !Text::Trim(project).empty()) {
                grid.setText(r, Project, from(project, 8));
                grid.setText(r, ProjectNo, project);
            }
        }
    } catch (const std::exception&) {
    }
}

}  // namespace AMBAccountsExt
