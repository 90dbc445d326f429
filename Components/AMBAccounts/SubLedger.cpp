/*
 * Keeps each party's running balance in step with its sub-ledger lines: whatever a line adds to
 * the balances on insert is taken back when the line is rewritten or deleted. Table and column
 * names come from the SubLedgerKind, so the same code serves each ledger. New movements are worked
 * from the caller's line and old ones from the stored row, both through the kind's movement
 * function. All balance changes pass through partyMove, which pairs the cached UPDATE text with
 * its parameters. The free functions at the end serve the surrounding postings: a document lookup,
 * a general-ledger copy of a line and a substring counted from 1.
 */
#include "Components/AMBAccounts/SubLedger.h"

#include <map>
#include <mutex>
#include <tuple>
#include <utility>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBSystem/General.h"

namespace AMBAccounts {

std::string SubLedgerKind::column(std::string_view stem) const { return line + "_" + std::string(stem); }

AMBSystem::RowWriter SubLedger::columns(const SubLedgerLine& line, OptionalTexts texts) const {
    AMBSystem::RowWriter row;
    // With WhenNotBlank a blank text leaves its column out of the row, so in an update the stored
    // text stays; with AsGiven a blank overwrites it.
    auto optional = [&](std::string column, const std::string& text) {
        if (texts == OptionalTexts::AsGiven)
            row.set(std::move(column), text);
        else
            row.setWhenNotBlank(std::move(column), text);
    };
    // For the stem ARL these are ARL_Debit_Amount and FC_ARL_Debit_Amount. storedMovement reads
    // the amounts back under the same names, so the two must change together.
    row.set(kind_.column("Date"), line.date)
        .set("Account_No", line.accountNo)
        .set(kind_.column("Description"), line.description)
        .set(kind_.column("Debit_Amount"), line.debit)
        .set(kind_.column("Credit_Amount"), line.credit)
        .set("FC_" + kind_.column("Debit_Amount"), line.fcDebit)
        .set("FC_" + kind_.column("Credit_Amount"), line.fcCredit);
    optional(kind_.column("Comments"), line.comments);
    row.set("Document_No", line.documentNo)
        .set("Document_Prefix", line.documentPrefix)
        .set("Foreign_Currency_Flag", line.foreignCurrency)
        .set("Currency_Code", line.currencyCode)
        .set("Currency_Symbol", line.currencySymbol)
        .set(kind_.partyColumn, line.partyCode)
        .set("Last_Update", line.lastUpdate);
    optional("Cheque_No", line.chequeNo);
    row.set("Cheque_Date", line.chequeDate.isZero() ? Db::Value() : Db::Value(line.chequeDate));
    optional("Bank_Name", line.bankName);
    return row;
}

// The party moves in the line's own statement: one round trip while the counter is held.
void SubLedger::insert(const AMBSystem::RowWriter& row, const SubLedgerLine& line) {
    // The movement is worked from the line, not from the row, so both must carry the same amounts,
    // prefix and party or the balance drifts from the stored lines.
    AMBSystem::LeadingWrites move;
    partyMove(move, line.partyCode,
              kind_.movement(line.documentPrefix, line.debit, line.credit, line.fcDebit, line.fcCredit),
              line.lastUpdate);
    row.insert(connection_, kind_.table, move);
}

Db::Recordset SubLedger::firstLine(const std::string& documentNo, Purpose purpose) {
    // Table and column names cannot be bound as parameters and are joined into the text; the
    // document number is bound. The first line is the one with the lowest id.
    const std::string sql =
        "SELECT * FROM " + kind_.table + " WHERE Document_No = ? ORDER BY " + kind_.idColumn + " LIMIT 1";
    if (purpose == Purpose::Read) return connection_.query(sql, {documentNo});
    return connection_.queryForUpdate(sql, {documentNo});
}

bool SubLedger::updateFirst(const AMBSystem::RowWriter& row, const SubLedgerLine& line) {
    // The default purpose locks the row, so its amounts cannot change between this read and the
    // moves below.
    Db::Recordset old = firstLine(line.documentNo);
    if (old.empty()) return false;
    // The line's old amounts leave its old party; the new ones reach the party it now names.
    const PartyMovement before = storedMovement(old);
    // Addressed by id, so the document's other lines stay as they are.
    row.update(connection_, kind_.table, kind_.idColumn, old[kind_.idColumn]);
    // Two moves instead of one difference, because the line may now name another party. If the old
    // line moved 100 and the new one moves 130, the same party ends 30 up; a changed party loses
    // 100 and the new one gains 130.
    moveParty(old[kind_.partyColumn].toString(), {-before.home, -before.foreign}, line.lastUpdate);
    moveParty(line.partyCode,
              kind_.movement(line.documentPrefix, line.debit, line.credit, line.fcDebit, line.fcCredit),
              line.lastUpdate);
    return true;
}

void SubLedger::deleteDocument(const std::string& documentNo, const Text::DateTime& stamp) {
    // One statement both removes the lines and hands back what they had moved.
    Db::Recordset deleted = connection_.query("DELETE FROM " + kind_.table + " WHERE Document_No = ? RETURNING *",
                                              {documentNo});
    // Taken back row by row, since each row names its own party; a document without lines moves
    // nothing.
    for (; !deleted.eof(); deleted.moveNext()) {
        const PartyMovement moved = storedMovement(deleted);
        moveParty(deleted[kind_.partyColumn].toString(), {-moved.home, -moved.foreign}, stamp);
    }
}

// Uses the stored prefix and amounts with the same rule that insert applies, so the negated result
// cancels the original move. A changed movement rule would also apply to rows stored under the
// earlier one.
PartyMovement SubLedger::storedMovement(const Db::Recordset& row) const {
    return kind_.movement(row["Document_Prefix"].toString(), row[kind_.column("Debit_Amount")].toDouble(),
                          row[kind_.column("Credit_Amount")].toDouble(),
                          row["FC_" + kind_.column("Debit_Amount")].toDouble(),
                          row["FC_" + kind_.column("Credit_Amount")].toDouble());
}

namespace {

// The statement that moves a party's balances, both kept at the company's amount digits, which its
// documents' amounts are rounded to; written once for each kind, as every posting moves a party.
const std::string& moveStatement(const SubLedgerKind& kind, bool stamped) {
    static std::mutex guard;
    // The key leaves out the party column and the foreign balance column, so kinds sharing a table
    // and balance column must share those too.
    static std::map<std::tuple<std::string, std::string, bool>, std::string> written;
    const std::lock_guard lock(guard);
    const auto [at, added] = written.try_emplace({kind.partyTable, kind.balanceColumn, stamped});
    if (added) {
        const std::string digits = CompanyAmountDigitsSql(kind.partyTable + ".Company_Prefix");
        // The placeholders stand in the order home, foreign, stamp if any, party code; partyMove
        // fills them by position.
        at->second = "UPDATE " + kind.partyTable + " SET " + kind.balanceColumn + " = " +
                     Db::KeptAtDigits(kind.balanceColumn + " + ?", digits) + ", " + kind.fcBalanceColumn + " = " +
                     Db::KeptAtDigits(kind.fcBalanceColumn + " + ?", digits) + (stamped ? ", Last_Update = ?" : "") +
                     " WHERE " + kind.partyColumn + " = ?";
    }
    // The reference outlives the lock: map entries do not move when others are added, and a
    // finished text is not written again.
    return at->second;
}

}  // namespace

// One statement, so two users moving the same balance never lose each other's amounts. A Null
// balance stays Null; Last_Update is stamped even when nothing moves. A zero stamp (a delete
// or update without one) leaves Last_Update as it was.
void SubLedger::moveParty(const std::string& partyCode, PartyMovement by, const Text::DateTime& stamp) {
    AMBSystem::LeadingWrites move;
    partyMove(move, partyCode, by, stamp);
    move.run(connection_);
}

void SubLedger::partyMove(AMBSystem::LeadingWrites& writes, const std::string& partyCode, PartyMovement by,
                          const Text::DateTime& stamp) const {
    Db::Params params{by.home, by.foreign};
    if (!stamp.isZero()) params.emplace_back(stamp);
    params.emplace_back(partyCode);
    // The stamped flag must follow the same test as the parameter above, or the count of values
    // and placeholders would differ.
    writes.add(moveStatement(kind_, !stamp.isZero()), std::move(params));
}

AMBSystem::PartyCards PartyCardsOf(const SubLedgerKind& kind, std::vector<std::string> partyCodes) {
    return {kind.partyTable, kind.partyColumn, std::move(partyCodes)};
}

bool DocumentHasLine(const SubLedgerKind& kind, const std::string& documentNo, Db::Connection* connection,
                     const std::string& connectionString, std::string& errDesc) {
    AMBSystem::General lookup;
    lookup.AdoConnectionObject = connection;
    lookup.ADOConnectionString = connectionString;
    // A found line returns before errDesc is touched, so a text already in it stays.
    if (lookup.ExistDocument(kind.table, "Document_No", documentNo, false)) return true;
    errDesc = lookup.ErrDesc();
    return false;
}

// Only fills the object and posts nothing. The party code is the one value of the line that has no
// place in the copy.
GeneralLedger LedgerCopy(const SubLedgerLine& line, Db::Connection* connection, const std::string& connectionString) {
    GeneralLedger gl;
    gl.ADOConnectionString = connectionString;
    gl.AdoConnectionObject = connection;
    gl.GLDate = line.date;
    gl.AccountNo = line.accountNo;
    gl.GLDescription = line.description;
    gl.GLDebitAmount = line.debit;
    gl.GLCreditAmount = line.credit;
    gl.FCGLDebitAmount = line.fcDebit;
    gl.FCGLCreditAmount = line.fcCredit;
    gl.GLComments = line.comments;
    gl.DocumentNo = line.documentNo;
    gl.DocumentPrefix = line.documentPrefix;
    gl.ForeignCurrencyFlag = line.foreignCurrency;
    gl.CurrencyCode = line.currencyCode;
    gl.CurrencySymbol = line.currencySymbol;
    gl.LastUpdate = line.lastUpdate;
    gl.ChequeNo = line.chequeNo;
    gl.ChequeDate = line.chequeDate;
    gl.BankName = line.bankName;
    return gl;
}

std::string Mid(const std::string& text, size_t from, size_t count) {
    // Position 0 would wrap round in from - 1, and a start past the end could make substr throw;
    // both give an empty text. Mid("ABCDINV000123", 5, 3) is "INV".
    if (from == 0 || from > text.size()) return {};
    return text.substr(from - 1, count);
}

}  // namespace AMBAccounts
