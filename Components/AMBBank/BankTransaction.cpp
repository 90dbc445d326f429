/*
 * Stores a bank transaction as a header row with detail lines, and later turns the stored rows
 * into ledger lines. Save and BT_Process check the connection, then hand the work to the document
 * door as callbacks. Processing reads the rows back into header_ and lines_, checks them and
 * rounds the amounts there; the posting methods then work from those members and BTNo, so they
 * need a successful load first. A failure leaves its text in errDesc_ and returns false.
 */
#include "Components/AMBBank/BankTransaction.h"

#include <cmath>
#include <limits>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccounts/OpeningSet.h"
#include "Components/AMBBank/Allocation.h"
#include "Components/AMBBank/MoneySide.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/NumberFormat.h"
#include "Platform/Text/Strings.h"

namespace AMBBank {
namespace {

// "DEPOSIT" and "CREDIT NOTE" bring money into the bank account; every other type takes it out.
bool debitsTheBank(const std::string& type) {
    // Case is ignored but blanks are not: "Deposit" matches, while an unknown or empty type counts
    // as money going out.
    const std::string upper = Text::UCase(type);
    return upper == "DEPOSIT" || upper == "CREDIT NOTE";
}

// A saved transaction's number carries "TMP" where its identity begins.
bool temporaryNumber(const std::string& number) {
    // The three letters sit at positions 7 to 9, as in "AABBCC-TMP15". The length test comes first
    // because substr throws when its start lies beyond the end of a short number.
    return number.size() >= 10 && Text::UCase(number.substr(7, 3)) == "TMP";
}

}  // namespace

// Returns false so that a check can end in "return fail(...)" or "condition || fail(...)".
bool BankTransaction::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

bool BankTransaction::Save(const BankTransactionEntry& entry) {
    if (AdoConnectionObject == nullptr) return fail("Invalid Connection");
    Db::Connection& db = *AdoConnectionObject;
    // An empty BTNo means a first save; a filled one must name a stored transaction, whose lines
    // are replaced.
    if (BTNo.empty())
        return AMBSystem::SaveNewDocument(db, BankTransactionKind,
                                          {entry.companyPrefix, entry.branchPrefix, entry.documentPrefix}, Shown, errDesc_,
                                          [&](const std::string& number, int32_t identity) {
                                              // Set before writeEntry, which finds the header and
                                              // keys the lines by BTNo.
                                              BTNo = number;
                                              // Only the number, the identity and the prefixes go
                                              // in here; writeEntry fills the rest by UPDATE, so
                                              // both kinds of save share it. A later save does not
                                              // rewrite the prefixes.
                                              db.execute("INSERT INTO BankTransaction (BANKTRANSExtDocumentNo,"
                                                         " Bank_Trans_Identity, Company_Prefix, Branch_Prefix,"
                                                         " Document_Prefix) VALUES (?, ?, ?, ?, ?)",
                                                         {number, identity, entry.companyPrefix, entry.branchPrefix,
                                                          entry.documentPrefix});
                                              writeEntry(db, entry);
                                              return true;
                                          });
    return AMBSystem::SaveDocumentUpdate(db, BankTransactionKind, BTNo, Shown, errDesc_, [&] {
        // The old lines go first, since writeEntry only inserts: without this a second save would
        // double them. The caller's rollback brings them back if a later step fails.
        db.execute("DELETE FROM BankTransactionDetail WHERE BANKTRANSDDocumentNo = ?", {BTNo});
        writeEntry(db, entry);
        return true;
    });
}

void BankTransaction::writeEntry(Db::Connection& db, const BankTransactionEntry& entry) {
    std::string currencyCode;
    std::string currencySymbol;
    AMBAccounts::TakeHomeCurrency(db, entry.companyPrefix, entry.branchPrefix, currencyCode, currencySymbol);
    // The header row must exist by now, as this UPDATE inserts nothing. The currency is the home
    // currency looked up above, not one taken from the entry.
    db.execute("UPDATE BankTransaction SET Currency_Code = ?, Currency_Symbol = ?, BANKTRANSBankAcct1 = ?,"
               " BANKTRANSBankAcctName1 = ?, BankFlag = 'Bank Transaction', BANKTRANSType = ?, BANKTRANSDate = ?,"
               " BANKTRANSAmount = ?, BANKTRANSReference = ?, BankTransactionYN = 1, BANKTRANSSavedYN = 1,"
               " Clear = 'No', ChequeNo = ?, Last_Update = ? WHERE BANKTRANSExtDocumentNo = ?",
               {currencyCode, currencySymbol, entry.bankAccountNo, entry.bankAccountName, entry.type,
                entry.date, entry.amount, entry.reference, entry.chequeNo, LastUpdate, BTNo});
    // Amounts are stored as typed; rounding waits until linesAddUp. An empty narration is stored
    // as one blank and an empty cheque number as "0".
    for (const BankTransactionEntry::Line& line : entry.lines)
        db.execute("INSERT INTO BankTransactionDetail (BANKTRANSDDocumentNo, BANKTRANSDGLAcctNo, BANKTRANSDGLAcctName,"
                   " BANKTRANSDNarration, BANKTRANSDAmount, ChequeNo, Last_Update) VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {BTNo, line.accountNo, line.accountName, line.narration.empty() ? std::string(" ") : line.narration,
                    line.amount, line.chequeNo.empty() ? std::string("0") : line.chequeNo, LastUpdate});
}

bool BankTransaction::BT_Process() {
    if (AdoConnectionObject == nullptr) return fail("Invalid Connection");
    if (BTNo.empty()) return fail("Invalid Bank Transaction No");
    Db::Connection& db = *AdoConnectionObject;
    AMBSystem::DocumentProcess process{.number = BTNo,
                                       .sync = SyncFlag,
                                       .stepsFor = &AMBSystem::ProcessingSteps::PostingUnlessSynced,
                                       .manual = DocFlag,
                                       .manualIdentity = ManualDocIdentity,
                                       .lastUpdate = LastUpdate,
                                       .shown = Shown};
    const auto load = [&] {
        // A number without "TMP" was numbered already: only the sync path posts it.
        if (!SyncFlag && !temporaryNumber(BTNo)) return fail(BankTransactionKind.processedRefusal(BTNo));
        // The order matters: the checks need the loaded rows, linesAddUp takes the company from
        // the header, and the first failure keeps its own message because the rest are skipped.
        return loadHeader(db) && loadLines(db) && amountsPositive() && linesAddUp(db) && typedIdentityValid();
    };
    const auto work = [&] {
        // The load looked the rows up under the saved number; the postings must carry the number
        // the door settled on, so BTNo changes before the first of them.
        BTNo = process.number;
        // The bank takes one side and the lines the other. A deposit of 100 with lines of 60 and
        // 40 debits the bank 100 and credits the two accounts 60 and 40.
        const bool bankDebit = debitsTheBank(header_.type);
        return BT_Bank_Posting(bankDebit ? "Debit" : "Credit") && BT_Detail_Posting(bankDebit ? "Credit" : "Debit");
    };
    return AMBSystem::ProcessDocument(db, BankTransactionKind, process, errDesc_, {.load = load, .work = work});
}

// The header, read where the door holds it.
bool BankTransaction::loadHeader(Db::Connection& db) {
    const Db::Recordset row = db.query("SELECT * FROM BankTransaction WHERE BANKTRANSExtDocumentNo = ?", {BTNo});
    if (row.empty()) return fail("Invalid Bank Trasaction No");
    header_.type = row["BANKTRANSType"].toString();
    header_.amount = row["BANKTRANSAmount"].toDouble();
    header_.date = row["BANKTRANSDate"].toDateTime();
    header_.documentPrefix = row["Document_Prefix"].toString();
    header_.companyPrefix = row["Company_Prefix"].toString();
    header_.branchPrefix = row["Branch_Prefix"].toString();
    CurrencyCode = row["Currency_Code"].toString();
    header_.currencySymbol = Text::Trim(row["Currency_Symbol"].toString());
    header_.chequeNo = row["ChequeNo"].toString();
    header_.bankAccountName = row["BANKTRANSBankAcctName1"].toString();
    header_.reference = row["BANKTRANSReference"].toString();
    header_.bankAccountNo = row["BANKTRANSBankAcct1"].toString();
    return true;
}

bool BankTransaction::loadLines(Db::Connection& db) {
    // Emptied first, so that processing again with the same object does not add to the lines of an
    // earlier run.
    lines_.clear();
    Db::Recordset rows = db.query(
        "SELECT BANKTRANSDGLAcctNo, BANKTRANSDAmount, BANKTRANSDNarration FROM BankTransactionDetail"
        " WHERE BANKTRANSDDocumentNo = ? ORDER BY BANKTRANSD_ID",
        {BTNo});
    for (; !rows.eof(); rows.moveNext())
        lines_.push_back({rows["BANKTRANSDGLAcctNo"].toString(), rows["BANKTRANSDAmount"].toDouble(),
                          rows["BANKTRANSDNarration"].toString()});
    return !lines_.empty() || fail(BankTransactionKind.numberTexts.noLines);
}

// The type gives the direction: a negative amount would post the bank the wrong way round.
bool BankTransaction::amountsPositive() {
    // Signs are checked one by one because the sum can hide them: lines of 105 and -5 add up to
    // 100 and would pass linesAddUp. Zero is accepted.
    bool positive = header_.amount >= 0;
    for (const Line& line : lines_) positive = positive && line.amount >= 0;
    return positive || fail("The amounts of Bank Transaction " + BTNo +
                            " must not be negative: its type gives the direction. Nothing was processed.");
}

// Each typed amount is kept at the company's digits, as the books store it; the lines must then
// add up to the transaction amount, or its document's ledger lines would not balance.
bool BankTransaction::linesAddUp(Db::Connection& db) {
    const int digits = AMBAccounts::CompanyAmountDigits(db, header_.companyPrefix);
    // The rounded amounts replace the loaded ones in header_ and lines_, so what is posted is
    // exactly what was compared. At two digits, three lines of 33.333 become 33.33 each and total
    // 99.99, which is refused against 100.
    header_.amount = SettledPart(header_.amount, digits);
    double total = 0;
    for (Line& line : lines_) {
        line.amount = SettledPart(line.amount, digits);
        total += line.amount;
    }
    // Compared at the company's digits, not with ==, because a sum of doubles can be off by a tiny
    // fraction.
    if (AMBAccounts::AgreeToDigits(total, header_.amount, digits)) return true;
    const std::string pattern = Text::NumberPattern(digits);
    return fail("The lines of Bank Transaction " + BTNo + " add up to " + Text::Format(total, pattern) +
                ", not the transaction amount " + Text::Format(header_.amount, pattern) + ". Nothing was processed.");
}

bool BankTransaction::typedIdentityValid() {
    const double rounded = std::nearbyint(ManualDocIdentity);  // halves to the even neighbour
    // Without DocFlag the typed value is ignored. The range is tested as a double, before any
    // narrowing to 32 bits: 0.5 rounds to 0 and is refused, as is 2147483648.
    if (!DocFlag || (rounded >= 1 && rounded <= std::numeric_limits<int32_t>::max())) return true;
    return fail("Invalid Document No: a typed number must be a whole number from 1 to 2147483647.");
}

// Fills what the bank line and the detail lines share; the caller adds account, description and
// comments. The cheque number and bank name come from the header for both.
AMBAccounts::PostingLine BankTransaction::postingLine(const std::string& side, double amount) const {
    const bool debit = Text::UCase(side) == "DEBIT";
    AMBAccounts::PostingLine line;
    line.date = header_.date;
    line.documentNo = BTNo;
    line.documentPrefix = header_.documentPrefix;
    line.currencyCode = CurrencyCode;
    line.currencySymbol = header_.currencySymbol;
    // Home and foreign amounts are equal because the transaction is kept in the home currency. Any
    // side other than "DEBIT", in whatever case, is a credit.
    line.debit = line.fcDebit = debit ? amount : 0;
    line.credit = line.fcCredit = debit ? 0 : amount;
    line.lastUpdate = LastUpdate;
    line.chequeNo = header_.chequeNo;
    line.chequeDate = header_.date;
    line.bankName = header_.bankAccountName;
    return line;
}

// The header's account is a bank account by its nature: no Bank_List lookup.
bool BankTransaction::BT_Bank_Posting(const std::string& side) {
    AMBAccounts::PostingLine line = postingLine(side, header_.amount);
    line.accountNo = header_.bankAccountNo;
    line.description = "Bank Account : Transaction Type - " + header_.type;
    line.comments = header_.reference;
    return PostMoneyLine(line, AdoConnectionObject, errDesc_, MoneySide::BankFirst, AccountKind::Bank);
}

// Each line by the money-side rule; the first failure stops the rest.
bool BankTransaction::BT_Detail_Posting(const std::string& side) {
    for (const Line& detail : lines_) {
        AMBAccounts::PostingLine line = postingLine(side, detail.amount);
        line.accountNo = detail.accountNo;
        line.description = "Bank Transaction : " + header_.type;
        line.comments = detail.narration;
        // Lines posted before the failing one, and the bank line, stay on the connection until the
        // caller rolls back.
        if (!PostMoneyLine(line, AdoConnectionObject, errDesc_)) return false;
    }
    return true;
}

}  // namespace AMBBank
