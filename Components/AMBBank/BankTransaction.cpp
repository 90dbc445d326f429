#include "Components/AMBBank/BankTransaction.h"

#include <cmath>
#include <limits>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBBank/Allocation.h"
#include "Components/AMBSystem/CounterFailure.h"
#include "Components/AMBBank/MoneySide.h"
#include "Components/AMBSystem/ClosedYear.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/NumberFormat.h"
#include "Platform/Text/Strings.h"

namespace AMBBank {
namespace {

const char* kNoTemporaryRows = "Error while Processing, Invalid Temporary Transaction No.";

// "DEPOSIT" and "CREDIT NOTE" bring money into the bank account; every other type takes it out.
bool debitsTheBank(const std::string& type) {
    const std::string upper = Text::UCase(type);
    return upper == "DEPOSIT" || upper == "CREDIT NOTE";
}

// A saved transaction's number carries "TMP" where its identity begins.
bool temporaryNumber(const std::string& number) {
    return number.size() >= 10 && Text::UCase(number.substr(7, 3)) == "TMP";
}

}  // namespace

bool BankTransaction::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

bool BankTransaction::BT_Process() {
    if (AdoConnectionObject == nullptr) return fail("Invalid Connection");
    if (BTNo.empty()) return fail("Invalid Bank Transaction No");
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = *AdoConnectionObject;
        if (!loadHeader(db) || !loadLines(db) || !amountsPositive() || !linesAddUp(db)) return false;
        if (!AMBSystem::RefuseClosedYear(db, header_.companyPrefix, header_.branchPrefix, header_.date, errDesc_)) return false;
        AMBSystem::CounterTransaction counter;
        int32_t identity = 0;
        if (!SyncFlag && (!takeIdentity(db, counter, identity) || !rename(db, identity))) return false;
        const bool bankDebit = debitsTheBank(header_.type);
        if (!BT_Bank_Posting(bankDebit ? "Debit" : "Credit")) return false;
        if (!BT_Detail_Posting(bankDebit ? "Credit" : "Debit")) return false;
        return SyncFlag || raiseCounter(db, counter, identity);
    });
}

// The header, read for update so that a second user processing it waits and then finds it gone.
bool BankTransaction::loadHeader(Db::Connection& db) {
    const Db::Recordset row =
        db.queryForUpdate("SELECT * FROM BankTransaction WHERE BANKTRANSExtDocumentNo = ?", {BTNo});
    if (row.empty()) return fail("Invalid Bank Trasaction No");
    if (row["BANKTRANSPostedYN"].toBool() || (!SyncFlag && !temporaryNumber(BTNo)))
        return fail("Bank Transaction " + BTNo + " has already been processed.");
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
    lines_.clear();
    Db::Recordset rows = db.query(
        "SELECT BANKTRANSDGLAcctNo, BANKTRANSDAmount, BANKTRANSDNarration FROM BankTransactionDetail"
        " WHERE BANKTRANSDDocumentNo = ? ORDER BY BANKTRANSD_ID",
        {BTNo});
    for (; !rows.eof(); rows.moveNext())
        lines_.push_back({rows["BANKTRANSDGLAcctNo"].toString(), rows["BANKTRANSDAmount"].toDouble(),
                          rows["BANKTRANSDNarration"].toString()});
    return !lines_.empty() || fail(kNoTemporaryRows);
}

// The type gives the direction: a negative amount would post the bank the wrong way round.
bool BankTransaction::amountsPositive() {
    bool positive = header_.amount >= 0;
    for (const Line& line : lines_) positive = positive && line.amount >= 0;
    return positive || fail("The amounts of Bank Transaction " + BTNo +
                            " must not be negative: its type gives the direction. Nothing was processed.");
}

// Each typed amount is kept at the company's digits, as the books store it; the lines must then
// add up to the transaction amount, or its document's ledger lines would not balance.
bool BankTransaction::linesAddUp(Db::Connection& db) {
    const int digits = AMBAccounts::CompanyAmountDigits(db, header_.companyPrefix);
    header_.amount = SettledPart(header_.amount, digits);
    double total = 0;
    for (Line& line : lines_) {
        line.amount = SettledPart(line.amount, digits);
        total += line.amount;
    }
    if (AMBAccounts::AgreeToDigits(total, header_.amount, digits)) return true;
    const std::string pattern = Text::NumberPattern(digits);
    return fail("The lines of Bank Transaction " + BTNo + " add up to " + Text::Format(total, pattern) +
                ", not the transaction amount " + Text::Format(header_.amount, pattern) + ". Nothing was processed.");
}

bool BankTransaction::takeIdentity(Db::Connection& db, AMBSystem::CounterTransaction& counter, int32_t& identity) {
    if (DocFlag) {
        const double rounded = std::nearbyint(ManualDocIdentity);  // halves to the even neighbour
        if (!(rounded >= 1 && rounded <= std::numeric_limits<int32_t>::max()))
            return fail("Invalid Document No: a typed number must be a whole number from 1 to 2147483647.");
        identity = static_cast<int32_t>(rounded);
        return true;
    }
    counter.CompanyPrefix = header_.companyPrefix;
    counter.BranchPrefix = header_.branchPrefix;
    counter.DocumentPrefix = header_.documentPrefix;
    if (!counter.Get_Last_Counter(db)) return fail(CounterFailure(counter));
    identity = Db::Value(counter.NextDocumentNo()).toInt();
    return true;
}

bool BankTransaction::rename(Db::Connection& db, int32_t identity) {
    const std::string finalNo =
        header_.companyPrefix + header_.branchPrefix + header_.documentPrefix + std::to_string(identity);
    if (!db.query("SELECT BANKTRANSExtDocumentNo FROM BankTransaction WHERE BANKTRANSExtDocumentNo = ?", {finalNo})
             .empty())
        return fail("Bank Transaction No " + finalNo + " already exists.");
    if (db.execute("UPDATE BankTransaction SET BANKTRANSPostedYN = 1, Bank_Trans_Identity = ?,"
                   " BANKTRANSExtDocumentNo = ?, Last_Update = ?, Temporary_No = BANKTRANSExtDocumentNo"
                   " WHERE BANKTRANSExtDocumentNo = ?",
                   {identity, finalNo, LastUpdate, BTNo}) == 0)
        return fail(kNoTemporaryRows);
    db.execute("UPDATE BankTransactionDetail SET BANKTRANSDDocumentNo = ?, Last_Update = ?"
               " WHERE BANKTRANSDDocumentNo = ?",
               {finalNo, LastUpdate, BTNo});
    BTNo = finalNo;
    return true;
}

// A typed number moves the counter past it, never back; a counter read earlier goes up by one.
bool BankTransaction::raiseCounter(Db::Connection& db, AMBSystem::CounterTransaction& counter, int32_t identity) {
    if (DocFlag) {
        db.execute("UPDATE Document_Prefix SET Document_Next_No = ?, Last_Update = ?"
                   " WHERE Document_Prefix = ? AND Company_Prefix = ? AND Branch_Prefix = ? AND Document_Next_No <= ?",
                   {int64_t{identity} + 1, Text::DateTime::now(), header_.documentPrefix, header_.companyPrefix,
                    header_.branchPrefix, identity});
        return true;
    }
    return counter.Increase_Counter() || fail(counter.ErrDesc());
}

AMBAccounts::PostingLine BankTransaction::postingLine(const std::string& side, double amount) const {
    const bool debit = Text::UCase(side) == "DEBIT";
    AMBAccounts::PostingLine line;
    line.date = header_.date;
    line.documentNo = BTNo;
    line.documentPrefix = header_.documentPrefix;
    line.currencyCode = CurrencyCode;
    line.currencySymbol = header_.currencySymbol;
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
        if (!PostMoneyLine(line, AdoConnectionObject, errDesc_)) return false;
    }
    return true;
}

}  // namespace AMBBank
