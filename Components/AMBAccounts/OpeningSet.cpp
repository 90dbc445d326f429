/*
 * Keeps a party's opening lines in step between the form's grid, the party kind's table and the
 * documents made of them. A saved set replaces the stored one; processing then locks the set, has
 * a callback make a document for each open line, and writes that document's number into OB_Inv_No.
 * That column is the shared state: filled, it marks the line as done for loading, checking and
 * processing. The free functions supply what the documents need, such as their number, currency
 * and accounts.
 */
#include "Components/AMBAccounts/OpeningSet.h"

#include "Components/AMBAccounts/SubLedger.h"

#include <stdexcept>

#include "Components/AMBSystem/CounterFailure.h"
#include "Components/AMBSystem/General.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/VerbSetup.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/Strings.h"

namespace AMBAccounts {

using namespace OpeningGrid;

int OpeningLinesEnd(const GridModel::Grid& grid) {
    // Row 0 is never read as a line. The first gap ends the set, so with rows 1, 2 and 4 filled
    // the result is 3 and row 4 is ignored.
    int row = 1;
    while (row < grid.rows() && !grid.text(row, Reference).empty() && !grid.text(row, ReferenceDate).empty()) ++row;
    return row;
}

OpeningSet::OpeningSet(Kind kind, std::string party, std::string type, std::string branch)
    : kind_(kind), party_(std::move(party)), type_(std::move(type)), branch_(std::move(branch)) {}

// The three placeholders are bound in the order party, type, branch, and each query built on this
// text must pass its values that way. Table and column names cannot be bound, so they are joined
// in from the kind and must not come from user input.
std::string OpeningSet::where() const {
    return std::string(" FROM ") + kind_.table + " WHERE " + kind_.partyColumn + " = ? AND OBType = ? AND Branch_Prefix = ?";
}

// A NULL OB_Inv_No fails the comparison just as an empty one does, so both count as not processed.
bool OpeningSet::isProcessed(Db::Connection& db) const {
    return !db.query("SELECT 1" + where() + " AND OB_Inv_No <> '' LIMIT 1", {party_, type_, branch_}).empty();
}

// The delete takes the whole set, including lines that already hold a document number, and does
// not check for them; isProcessed answers that beforehand. Delete and inserts belong in one
// transaction, or a failure between them would lose the old lines.
void OpeningSet::replace(Db::Connection& db, const GridModel::Grid& grid, const OpeningLineStamp& stamp) const {
    db.execute("DELETE" + where(), {party_, type_, branch_});
    int stored = 0;
    for (int row = 1; row < OpeningLinesEnd(grid); ++row) {
        const double amount = grid.value(row, Amount);
        if (amount == 0) continue;
        // An empty rate cell falls back to 1 even when rates come from the grid, rather than being
        // stored as 0.
        const bool gridRate = stamp.rateFromGrid && !grid.text(row, ExchangeRate).empty();
        AMBSystem::RowWriter line;
        line.set("OBType", type_)
            .set("SL_No", ++stored)
            .set(kind_.partyColumn, party_)
            .set("Ref_No", Text::Trim(grid.text(row, Reference)))
            .set("Ref_Date", Text::CDate(Text::Trim(grid.text(row, ReferenceDate))))
            .set("Foreign_Currency_Flag", stamp.foreignCurrency)
            .set("Currency_Code", stamp.currencyCode)
            .set("Currency_Symbol", stamp.currencySymbol)
            .set("Exchange_Rate", gridRate ? grid.value(row, ExchangeRate) : 1.0)
            .set("Balance_FCAmount", amount)
            .set("Balance_Amount", amount)
            .setTrimmedWhenNotBlank("OB_Comments", grid.text(row, Comment))
            .set("Company_Prefix", stamp.companyPrefix)
            .set("Branch_Prefix", branch_)
            .set("Last_Update", stamp.lastUpdate)
            .insert(db, kind_.table);
    }
}

// Sets processed to true but never to false, so the caller must start it at false. Grid rows below
// the last loaded line are left as they were.
int OpeningSet::load(const std::string& connectionString, GridModel::Grid& grid, bool& processed) const {
    Db::Recordset lines =
        Db::Connection::open(connectionString)->query("SELECT *" + where() + " ORDER BY SL_No", {party_, type_, branch_});
    int row = 0;
    for (; !lines.eof(); lines.moveNext()) {
        // Raised before use, so the first line lands in row 1 and the final value is also the
        // number of lines.
        ++row;
        while (grid.rows() <= row) grid.appendRow();
        grid.setText(row, Reference, Text::Trim(lines["Ref_No"].toString()));
        grid.setText(row, ReferenceDate, Text::Format(lines["Ref_Date"].toDateTime(), "dd/mm/yyyy"));
        grid.setText(row, Amount, lines["Balance_FCAmount"].toString());
        grid.setText(row, ExchangeRate, lines["Exchange_Rate"].toString());
        const std::string comment = lines["OB_Comments"].toString();
        if (!comment.empty()) grid.setText(row, Comment, comment);
        const std::string documentNo = lines["OB_Inv_No"].toString();
        if (!documentNo.empty()) {
            // The prefixes in front of the identity are taken to fill seven characters: 0102INV57
            // shows as 57.
            grid.setText(row, DocumentIdentity, Mid(documentNo, 8, std::string::npos));
            grid.setText(row, OpeningGrid::DocumentNo, documentNo);
            processed = true;
        }
    }
    return row;
}

std::vector<OpeningLine> OpeningSet::unprocessed(Db::Connection& db, int& processedBefore) const {
    // The rows are read for update, so they stay locked until the caller's transaction ends, and a
    // second run cannot pick up the same open lines meanwhile.
    Db::Recordset rows = db.queryForUpdate("SELECT *" + where() + " ORDER BY SL_No", {party_, type_, branch_});
    std::vector<OpeningLine> lines;
    processedBefore = 0;
    for (; !rows.eof(); rows.moveNext()) {
        if (!rows["OB_Inv_No"].toString().empty()) {
            // Counted rather than returned, which lets process tell a finished set from one that
            // has no lines at all.
            ++processedBefore;
            continue;
        }
        const std::string comments = rows["OB_Comments"].toString();
        OpeningLine line;
        line.id = rows[kind_.idColumn].toInt64();
        line.reference = rows["Ref_No"].toString();
        line.date = rows["Ref_Date"].toDateTime();
        line.amount = rows["Balance_Amount"].toDouble();
        line.fcAmount = rows["Balance_FCAmount"].toDouble();
        line.foreignCurrency = rows["Foreign_Currency_Flag"].toBool();
        line.currencyCode = rows["Currency_Code"].toString();
        line.currencySymbol = rows["Currency_Symbol"].toString();
        line.exchangeRate = rows["Exchange_Rate"].toDouble();
        // Reference A12 with the comment late gives "A12 : late"; without a comment it is just
        // A12.
        line.comment = line.reference + (comments.empty() ? "" : " : " + comments);
        lines.push_back(std::move(line));
    }
    return lines;
}

// Addresses the row by its own id, so other lines of the set with the same reference stay open.
void OpeningSet::markProcessed(Db::Connection& db, const OpeningLine& line, const std::string& documentNo,
                               const Text::DateTime& lastUpdate) const {
    db.execute(std::string("UPDATE ") + kind_.table + " SET OB_Inv_No = ?, Last_Update = ? WHERE " + kind_.idColumn +
                   " = ?",
               {documentNo, lastUpdate, line.id});
}

// Does not advance the counter; the caller does that with Increase_Counter once the number is
// used. On failure identity and documentNo keep the values they came with.
bool DrawDocumentNumber(Db::Connection& db, AMBSystem::CounterTransaction& counter, int32_t& identity,
                        std::string& documentNo, std::string& error) {
    counter.SkipChecking = true;
    if (!counter.Get_Last_Counter(db)) {
        error = AMBSystem::CounterFailure(counter);
        return false;
    }
    identity = Text::CLng(counter.NextDocumentNo());
    // Prefixes 01, 02 and INV with identity 57 give 0102INV57.
    documentNo = counter.CompanyPrefix + counter.BranchPrefix + counter.DocumentPrefix + std::to_string(identity);
    return true;
}

// Each line is marked straight after its document is made. A refusal part way leaves the earlier
// documents and marks in the transaction, so the caller has to roll back. A set without any lines
// succeeds with a total of 0, and a partly processed one goes on with its open lines only.
bool OpeningSet::process(Db::Connection& db, const Text::DateTime& lastUpdate,
                         const std::function<bool(const OpeningLine&, std::string& documentNo)>& make, double& total,
                         std::string& error) const {
    int processedBefore = 0;
    const std::vector<OpeningLine> lines = unprocessed(db, processedBefore);
    // A line that already has its document is never made again.
    if (lines.empty() && processedBefore > 0) {
        error = kOpeningAlreadyProcessed;
        return false;
    }
    total = 0;
    for (const OpeningLine& line : lines) {
        // Added before make runs, so after a refusal the total includes the refused line and is
        // meaningful only when true is returned.
        total += line.amount;
        std::string documentNo;
        if (!make(line, documentNo)) return false;
        markProcessed(db, line, documentNo, lastUpdate);
    }
    return true;
}

// The fallback serves a missing row only; a row whose symbol is blank gives an empty text.
std::string CurrencySymbolOr(Db::Connection& db, const std::string& currencyCode, const std::string& fallback) {
    const Db::Recordset currency =
        db.query("SELECT Currency_Symbol FROM Currency_Master WHERE Currency_Code = ?", {currencyCode});
    return currency.empty() ? fallback : Text::Trim(currency["Currency_Symbol"].toString());
}

std::string NoHomeCurrency(const std::string& branchPrefix) {
    return "The books name no home currency for branch " + branchPrefix +
           ". Choose it in the company set-up first; nothing was saved.";
}

// The home currency is checked before the foreign case, so a foreign document is refused too when
// the books name none.
void TakeDocumentCurrency(Db::Connection& db, bool foreign, std::string& currencyCode, std::string& currencySymbol) {
    const AMBSystem::BooksSetup& setup = AMBSystem::HeldSetup::Of(db);
    const AMBSystem::BooksSetup::HomeCurrency& home = setup.homeCurrency();
    // Its home figures are in the books' currency: without one there is nothing to store them in.
    if (Text::Trim(home.code).empty()) throw std::runtime_error(NoHomeCurrency(setup.branchPrefix()));
    if (foreign) {
        // The symbol handed in serves as the fallback, so a code without a currency row keeps it.
        currencySymbol = CurrencySymbolOr(db, currencyCode, currencySymbol);
        return;
    }
    currencyCode = Text::Trim(home.code);
    currencySymbol = Text::Trim(home.symbol);
}

// Looks the currency up by the prefixes given, not by the setup's own branch, and does not throw
// when none is named.
void TakeHomeCurrency(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix,
                      std::string& currencyCode, std::string& currencySymbol) {
    const AMBSystem::BooksSetup::HomeCurrency home =
        AMBSystem::SetupHomeCurrency(db, Text::Trim(companyPrefix), Text::Trim(branchPrefix));
    currencyCode = Text::Trim(home.code);
    currencySymbol = Text::Trim(home.symbol);
}

std::string BranchAccountPreference(Db::Connection& db, const std::string& companyPrefix,
                                    const std::string& branchPrefix, const char* column) {
    // One column on the caller's connection: the whole preference object would open a connection
    // of its own and read every account of the row.
    AMBSystem::General lookup;
    lookup.AdoConnectionObject = &db;
    return Text::Trim(lookup.GetFldValue("Default_Account_Preferences", column, "Company_Prefix", companyPrefix, false,
                                         "Branch_Prefix", branchPrefix, false));
}

// Compares the number as given, without trimming it first.
bool AccountExists(Db::Connection& db, const std::string& accountNo) {
    return !db.query("SELECT 1 FROM Chart_Of_Accounts WHERE Account_No = ?", {accountNo}).empty();
}

}  // namespace AMBAccounts
