/*
 * Checks, stores, overwrites, loads and deletes lines of General_Ledger and carries amounts up the
 * account tree. The database work runs inside RunVerb, and a refusal comes back as false with the
 * reason in errDesc_. Storing a line moves no balance: GLInsert and COAPosting are separate calls.
 * With Document set, those two only add to its lines_ and moves_, and DocumentPosting::store later
 * judges the days, writes the lines and then moves the tree. The SQL is positional, so
 * kLineColumns and lineValues() must keep the same order.
 */
#include "Components/AMBAccounts/GeneralLedger.h"

#include <array>

#include "Components/AMBAccounts/AccountTree.h"
#include "Components/AMBSystem/AmountBound.h"
#include "Components/AMBSystem/ClosedYear.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Database/Dialect.h"
#include "Platform/Text/Strings.h"

namespace AMBAccounts {
namespace {

// The columns GLInsert and GLUpdate write, in the order of lineValues().
constexpr std::array<const char*, 17> kLineColumns = {
    "GL_Date",          "GL_Description",      "GL_Comments",     "GL_Debit_Amount",
    "GL_Credit_Amount", "FC_GL_Debit_Amount",  "FC_GL_Credit_Amount", "Account_No",
    "Foreign_Currency_Flag", "Currency_Code",  "Currency_Symbol", "Document_No",
    "Document_Prefix",  "Last_Update",         "Cheque_No",       "Cheque_Date",
    "Bank_Name"};

// Built on the first call and kept, with one placeholder for each entry of kLineColumns. A column
// added to the array reaches this text by itself, but lineValues() must gain its value at the same
// place.
const std::string& insertSql() {
    static const std::string sql = [] {
        std::string columns, marks;
        for (const char* c : kLineColumns) {
            columns += (columns.empty() ? "" : ", ") + std::string(c);
            marks += marks.empty() ? "?" : ", ?";
        }
        return "INSERT INTO General_Ledger (" + columns + ") VALUES (" + marks + ")";
    }();
    return sql;
}

// Takes the 17 values of lineValues() and then one more, the key for the WHERE clause, which
// GLUpdate appends.
const std::string& updateSql() {
    static const std::string sql = [] {
        std::string assignments;
        for (const char* c : kLineColumns) assignments += (assignments.empty() ? "" : ", ") + std::string(c) + " = ?";
        return "UPDATE General_Ledger SET " + assignments + " WHERE GL_ID = ?";
    }();
    return sql;
}

// Ordering by the key makes the first row the document's lowest GL_ID, which is the line
// GetGLTransaction loads.
const char* kDocumentLines = "SELECT * FROM General_Ledger WHERE Document_No = ? ORDER BY GL_ID";

}  // namespace

bool GeneralLedger::fail(const std::string& message) {
    errDesc_ = message;
    return false;
}

// Line checks head their message with the line's description.
bool GeneralLedger::failLine(const std::string& message) { return fail(GLDescription + "\r\n" + message); }

bool GeneralLedger::Validation() {
    if (AccountNo.empty()) return failLine("Invalid General Ledger Account No");
    if (CurrencyCode.empty()) return failLine("Invalid Currency Code");
    if (CurrencySymbol.empty()) return failLine("Invalid Currency Symbol");
    if (DocumentNo.empty()) return failLine("Invalid General Ledger Document No");
    if (DocumentPrefix.empty()) return failLine("Invalid General Ledger Document Prefix");
    // An amount beyond the bound is reported without the description heading, hence fail and not
    // failLine.
    for (const double figure : {GLDebitAmount, GLCreditAmount, FCGLDebitAmount, FCGLCreditAmount})
        if (AMBSystem::BeyondAmountBound(figure)) return fail(AMBSystem::BeyondAmountBoundText());
    return true;
}

Db::Value GeneralLedger::storedChequeDate() const {
    if (ChequeDate.isZero()) return {};
    return ChequeDate;
}

// Position decides which column a value lands in, and nothing at compile time ties this list to
// kLineColumns: two amounts swapped here would still run and be stored in each other's column. The
// cheque date is passed in so that a zero date can arrive as Null.
Db::Params GeneralLedger::lineValues(const Db::Value& chequeDate) const {
    return {GLDate,          GLDescription,   GLComments,   GLDebitAmount,
            GLCreditAmount,  FCGLDebitAmount, FCGLCreditAmount, AccountNo,
            ForeignCurrencyFlag, CurrencyCode, CurrencySymbol, DocumentNo,
            DocumentPrefix,  LastUpdate,      ChequeNo,     chequeDate,
            BankName};
}

// True means the line may be stored, although both callees are named for refusing; on false the
// reason is in errDesc_.
bool GeneralLedger::mayStore(Db::Connection& connection) {
    return ClosedDays ? ClosedDays->refuse(connection, AccountNo, GLDate, errDesc_)
                      : AMBSystem::RefuseClosedLedgerDay(connection, AccountNo, GLDate, errDesc_);
}

bool GeneralLedger::GLInsert() {
    if (!Validation()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& connection = AMBSystem::CallerConnection(AdoConnectionObject);
        // A held line has passed Validation but not the check of its day, which store() makes for
        // the whole document. It has no key yet, so GLID is cleared and one left from an earlier
        // line cannot be taken for this one's.
        if (Document) {
            Document->lines_.push_back({AccountNo, GLDate, lineValues(storedChequeDate())});
            GLID = 0;
            return true;
        }
        if (!mayStore(connection)) return false;
        GLID = Db::Value(connection.insertReturningKey(insertSql(), lineValues(storedChequeDate()), "GL_ID")).toInt();
        return true;
    });
}

// Unlike GLInsert this does not look at Document and judges the day at once, before the row is
// added, so a refused line never joins the caller's batch.
bool GeneralLedger::GLInsertInto(Db::RowInserter& rows) {
    if (!Validation()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        if (!mayStore(AMBSystem::CallerConnection(AdoConnectionObject))) return false;
        rows.add(lineValues(storedChequeDate()));
        return true;
    });
}

Db::RowInserter LedgerRows(Db::Connection& connection) {
    return Db::RowInserter(connection, "General_Ledger", std::vector<std::string_view>(kLineColumns.begin(), kLineColumns.end()));
}

// The line GLUpdate overwrites, or 0 with ErrDesc set.
int32_t GeneralLedger::lineToUpdate(Db::Connection& connection) {
    Db::Recordset lines = connection.query("SELECT GL_ID FROM General_Ledger WHERE Document_No = ? ORDER BY GL_ID",
                                           {DocumentNo});
    if (lines.empty()) return fail("Invalid Document No"), 0;
    if (GLID == 0) {
        if (lines.recordCount() == 1) return lines.at(0, 0).toInt();
        fail("Document " + DocumentNo + " has " + std::to_string(lines.recordCount()) +
             " General Ledger lines: set GLID to the line to update");
        return 0;
    }
    for (size_t row = 0; row < lines.recordCount(); ++row)
        if (lines.at(row, 0).toInt() == GLID) return GLID;
    fail("General Ledger line " + std::to_string(GLID) + " is not a line of document " + DocumentNo);
    return 0;
}

// Overwrites all 17 columns with the object's present properties, so one left unset replaces what
// was stored. No balance moves here; that takes a COAPosting.
bool GeneralLedger::GLUpdate() {
    if (!Validation()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& connection = AMBSystem::CallerConnection(AdoConnectionObject);
        if (!AMBSystem::RefuseClosedLedgerDay(connection, AccountNo, GLDate, errDesc_)) return false;
        const int32_t line = lineToUpdate(connection);
        if (line == 0) return false;
        Db::Params values = lineValues(storedChequeDate());
        values.emplace_back(line);
        connection.execute(updateSql(), values);
        GLID = line;
        return true;
    });
}

bool GeneralLedger::COAPosting(const std::string& AccNo, double Amount) {
    if (AccNo.empty()) return fail("Invalid Account No");
    if (AMBSystem::BeyondAmountBound(Amount)) return fail(AMBSystem::BeyondAmountBoundText());
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& connection = AMBSystem::CallerConnection(AdoConnectionObject);
        // Held moves reach the tree together in store(), by their sums; without a document the
        // accounts from AccNo upwards are updated now.
        if (Document) Document->moves_.add(AccNo, Amount, LastUpdate);
        else AccountTree(connection).rollUp(BalanceColumn::AccountBalance, AccNo, Amount, LastUpdate);
        return true;
    });
}

// Writes at once even when Document is set, and refuses zero, which COAPosting lets through.
bool GeneralLedger::Save_OpeningBalance(const std::string& AccNo, double Amount) {
    if (AccNo.empty()) return fail("Invalid Account No");
    if (Amount == 0) return fail("Invalid Amount");
    if (AMBSystem::BeyondAmountBound(Amount)) return fail(AMBSystem::BeyondAmountBoundText());
    return AMBSystem::RunVerb(errDesc_, [&] {
        AccountTree(AMBSystem::CallerConnection(AdoConnectionObject))
            .rollUp(BalanceColumn::OpeningBalance, AccNo, Amount, LastUpdate);
        return true;
    });
}

// An empty stored description or comment leaves the property as it was, while the amounts,
// account, currency and document fields are replaced whatever the row holds.
void GeneralLedger::loadLine(const Db::Recordset& line) {
    GLID = line["GL_ID"].toInt();
    GLDate = line["GL_Date"].toDateTime();
    if (!line["GL_Description"].toString().empty()) GLDescription = line["GL_Description"].toString();
    if (!line["GL_Comments"].toString().empty()) GLComments = line["GL_Comments"].toString();
    GLDebitAmount = line["GL_Debit_Amount"].toDouble();
    GLCreditAmount = line["GL_Credit_Amount"].toDouble();
    FCGLDebitAmount = line["FC_GL_Debit_Amount"].toDouble();
    FCGLCreditAmount = line["FC_GL_Credit_Amount"].toDouble();
    AccountNo = line["Account_No"].toString();
    ForeignCurrencyFlag = line["Foreign_Currency_Flag"].toBool();
    CurrencyCode = line["Currency_Code"].toString();
    CurrencySymbol = line["Currency_Symbol"].toString();
    DocumentNo = line["Document_No"].toString();
    DocumentPrefix = line["Document_Prefix"].toString();
    LastUpdate = line["Last_Update"].toDateTime();
}

bool GeneralLedger::GetGLTransaction() {
    if (DocumentNo.empty()) return fail("Invlaid Document No");
    if (ADOConnectionString.empty()) return fail("Invalid Connection String");
    return AMBSystem::RunVerb(errDesc_, [&] {
        // The connection is opened for this call alone and stands apart from the caller's
        // transaction, so lines not yet committed there are not seen.
        auto connection = Db::Connection::open(ADOConnectionString);
        Db::Recordset lines = connection->query(kDocumentLines, {DocumentNo});
        if (lines.empty()) return fail("Invalid Document No");
        loadLine(lines);
        return true;
    });
}

// The days of all lines are checked before the first balance moves, because a refusal at the third
// line would otherwise leave the first two already reversed in the caller's transaction. The lines
// are deleted last.
bool GeneralLedger::GLDelete() {
    if (AdoConnectionObject == nullptr) return fail("Invalid Connection Object");
    if (Text::TrimView(DocumentNo).empty()) return fail("Invalid Document NO");
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& connection = *AdoConnectionObject;
        Db::Recordset lines = connection.query(kDocumentLines, {DocumentNo});
        if (lines.empty()) return fail("Invalid Document No");
        // A closed year's lines are carried forward in its openings: none leaves it.
        for (size_t row = 0; row < lines.recordCount(); ++row)
            if (!AMBSystem::RefuseClosedLedgerDay(connection, lines.at(row, "Account_No").toString(),
                                                  lines.at(row, "GL_Date").toDateTime(), errDesc_))
                return false;
        AccountTree tree(connection);
        for (; !lines.eof(); lines.moveNext()) {
            // Both sides of a line were posted, so both are taken back.
            const double posted = lines["GL_Debit_Amount"].toDouble() - lines["GL_Credit_Amount"].toDouble();
            // A debit of 500 was posted as 500 and is rolled up as -500; a credit of 300 gives
            // posted -300 and is rolled up as 300. Equal sides leave nothing to move.
            if (posted != 0)
                tree.rollUp(BalanceColumn::AccountBalance, lines["Account_No"].toString(), -posted, LastUpdate);
        }
        connection.execute("DELETE FROM General_Ledger WHERE Document_No = ?", {DocumentNo});
        return true;
    });
}

void DocumentPosting::readAhead(Db::Connection& connection, const std::vector<std::string>& accountNos) {
    ahead_.emplace(connection, accountNos);
    for (const std::string& accountNo : accountNos)
        if (const TreeAccounts::Stored* account = ahead_->find(accountNo))
            closedDays_.know(connection, account->company, account->branch);
}

// A refusal returns before anything is cleared, so lines_ and moves_ stay held; after a success
// both are empty.
bool DocumentPosting::store(Db::Connection& connection, std::string& errDesc) {
    std::vector<std::string> named;
    for (const HeldLine& line : lines_) named.push_back(line.accountNo);
    for (const auto& [accountNo, amount] : moves_.sums()) named.push_back(accountNo);
    // Moves are named too, since an account may be moved without having a line. The earlier read
    // serves only if it holds the chains of all these names; otherwise a fresh one replaces it.
    if (!ahead_ || !ahead_->holdsChainsOf(named)) ahead_.emplace(connection, named);
    const TreeAccounts& accounts = *ahead_;
    // A line on an account the chart does not hold has no branch, as RefuseClosedLedgerDay finds.
    for (const HeldLine& line : lines_)
        if (const TreeAccounts::Stored* account = accounts.find(line.accountNo);
            account && !closedDays_.refuse(connection, account->company, account->branch, line.day, errDesc))
            return false;
    // The chains are worked out before the lines are written, because a broken chain throws and
    // must do so while nothing of the document is stored.
    const AccountTree::Moves moves = AccountTree::chainsOf(accounts, moves_.sums());
    writeLines(connection);
    if (!moves.empty()) AccountTree(connection).move(BalanceColumn::AccountBalance, moves, moves_.stamp());
    moves_ = {};
    ahead_.reset();
    return true;
}

// SQLite keeps a journal of its own for a statement that writes several rows, dearer than a
// statement a line; on PostgreSQL each statement is a round trip.
void DocumentPosting::writeLines(Db::Connection& connection) {
    if (connection.dialect() == Db::Dialect::SQLite) {
        for (const HeldLine& line : lines_) connection.execute(insertSql(), line.values);
    } else if (!lines_.empty()) {
        Db::RowInserter rows = LedgerRows(connection);
        for (HeldLine& line : lines_) rows.add(std::move(line.values));
        rows.flush();
    }
    // Emptied so that a second store() does not write the same lines again.
    lines_.clear();
}

}  // namespace AMBAccounts
