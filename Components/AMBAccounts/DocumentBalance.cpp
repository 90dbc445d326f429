/*
 * Reads a document's ledger lines, sums both sides and decides whether they balance.
 * SettleDocumentBalance only accepts or refuses, while SettleComputedDocumentBalance may first
 * move a small leftover onto a line of a named account. correct and correctOn choose the line and
 * leave the change to move, which keeps the account, the stored line and the sums in memory in
 * step. The lines are read once, in the constructor, so a document's lines must be written before
 * its balance is checked.
 */
#include "Components/AMBAccounts/DocumentBalance.h"

#include <algorithm>
#include <cmath>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccounts/GeneralLedger.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace AMBAccounts {

double DocumentSums::difference() const { return Text::RoundHalfAway(debit - credit, 10); }

bool DocumentSums::balanced() const {
    // The tolerance grows with the larger side: 1e-9 for sums up to 1, and 0.001 for sums of
    // 1,000,000.
    const double scale = std::max({1.0, std::fabs(debit), std::fabs(credit)});
    return std::fabs(difference()) <= 1e-9 * scale;
}

DocumentBalance::DocumentBalance(Db::Connection& db, std::string documentNo) : db_(db) {
    Db::Recordset rs = db.queryForUpdate(
        "SELECT GL_ID, Account_No, GL_Debit_Amount, GL_Credit_Amount FROM General_Ledger WHERE Document_No = ? "
        "ORDER BY GL_ID",
        {documentNo});
    for (; !rs.eof(); rs.moveNext()) {
        lines_.push_back({rs["GL_ID"].toInt64(), rs["Account_No"].isNull() ? std::string() : rs["Account_No"].toString(),
                          rs["GL_Debit_Amount"].toDouble(), rs["GL_Credit_Amount"].toDouble()});
        const LedgerLineAmounts& line = lines_.back();
        sums_.debit += line.debit;
        sums_.credit += line.credit;
        // Noted line by line and not from the sums, because debits of 5 and -5 add up to 0 and
        // would hide that there were debits at all.
        sums_.hasDebit = sums_.hasDebit || line.debit != 0;
        sums_.hasCredit = sums_.hasCredit || line.credit != 0;
    }
    sums_.lines = lines_.size();
}

bool DocumentBalance::move(LedgerLineAmounts& line, bool creditSide, std::string& errDesc) {
    // A credit grows by the difference, a debit shrinks by it: either way the account's balance
    // (debits less credits) moves by minus the difference.
    const double difference = sums_.difference();
    GeneralLedger ledger;
    ledger.AdoConnectionObject = &db_;
    ledger.LastUpdate = Text::DateTime::now();
    // The account is posted before the line is changed, so when the ledger refuses, the line and
    // the sums in memory are still as they were.
    if (!ledger.COAPosting(line.accountNo, -difference)) {
        errDesc = ledger.ErrDesc();
        return false;
    }
    const char* sql = creditSide ? "UPDATE General_Ledger SET GL_Credit_Amount = GL_Credit_Amount + ? WHERE GL_ID = ?"
                                 : "UPDATE General_Ledger SET GL_Debit_Amount = GL_Debit_Amount + ? WHERE GL_ID = ?";
    // With debits of 100.00 and credits of 99.99 the difference is 0.01: a credit line changes by
    // 0.01 or a debit line by -0.01, and either way the two sums meet.
    const double change = creditSide ? difference : -difference;
    db_.execute(sql, {change, line.id});
    (creditSide ? line.credit : line.debit) += change;
    (creditSide ? sums_.credit : sums_.debit) += change;
    return true;
}

bool DocumentBalance::correct(std::string& errDesc) {
    if (sums_.balanced()) return true;
    // A positive difference means the credits are short, so a credit line is sought, else a debit
    // line. The chosen amount can only grow, which is why no test against zero is needed here as
    // it is in correctOn.
    const bool creditsShort = sums_.difference() > 0;
    auto line = std::find_if(lines_.begin(), lines_.end(), [creditsShort](const LedgerLineAmounts& l) {
        return creditsShort ? l.credit > 0 : l.debit > 0;
    });
    if (line == lines_.end()) return true;
    return move(*line, creditsShort, errDesc);
}

bool DocumentBalance::correctOn(const std::vector<std::string>& accounts, std::string& errDesc) {
    // Cleared first because SettleComputedDocumentBalance reads false with an empty text as "no
    // line could take it", and false with a text as the ledger's refusal.
    errDesc.clear();
    if (sums_.balanced()) return true;
    const double difference = sums_.difference();
    auto named = [&](const LedgerLineAmounts& l) {
        return std::any_of(accounts.begin(), accounts.end(),
                           [&](const std::string& a) { return !a.empty() && Text::Trim(a) == Text::Trim(l.accountNo); });
    };
    for (LedgerLineAmounts& line : lines_) {
        if (!named(line)) continue;
        // A credit of 0.01 with a difference of -0.02 would end at -0.01, so that line is passed
        // over and the search goes on.
        if (line.credit > 0 && line.credit + difference >= 0) return move(line, true, errDesc);
        if (line.debit > 0 && line.debit - difference >= 0) return move(line, false, errDesc);
    }
    return false;
}

namespace {

int digitsOf(Db::Connection& db, const std::string& documentNo, int amountDigits) {
    return amountDigits > 0 ? amountDigits : CompanyAmountDigits(db, documentNo.substr(0, 2));
}

bool refuse(const std::string& documentNo, const DocumentSums& sums, int digits, std::string& errDesc) {
    errDesc = "Document " + documentNo + " does not balance: debits " + Text::FormatDecimal(sums.debit, digits) +
              ", credits " + Text::FormatDecimal(sums.credit, digits);
    return false;
}

}  // namespace

bool SettleDocumentBalance(Db::Connection& db, const std::string& documentNo, int amountDigits, std::string& errDesc) {
    const DocumentBalance document(db, documentNo);
    const DocumentSums& sums = document.sums();
    // A document without lines passes, since both sums are 0 and neither side has an amount.
    if (sums.balanced() && !sums.oneSided()) return true;
    return refuse(documentNo, sums, digitsOf(db, documentNo, amountDigits), errDesc);
}

bool SettleComputedDocumentBalance(Db::Connection& db, const std::string& documentNo, int amountDigits,
                                   const std::vector<std::string>& roundingAccounts, std::string& errDesc) {
    DocumentBalance document(db, documentNo);
    // A copy, so these figures stay as read from the ledger whatever correctOn changes.
    const DocumentSums sums = document.sums();
    const int digits = digitsOf(db, documentNo, amountDigits);
    if (sums.oneSided()) return refuse(documentNo, sums, digits, errDesc);
    if (sums.balanced()) return true;
    // A whole unit may come out of binary sums as 0.00999...: that is still a whole unit.
    const double unit = std::pow(10.0, -digits);
    // At 2 digits a leftover of 0.01 goes on to be corrected and one of 0.02 is refused.
    if (std::fabs(sums.difference()) > unit * (1 + 1e-6)) return refuse(documentNo, sums, digits, errDesc);
    if (document.correctOn(roundingAccounts, errDesc)) return true;
    return !errDesc.empty() ? false : refuse(documentNo, sums, digits, errDesc);
}

}  // namespace AMBAccounts
