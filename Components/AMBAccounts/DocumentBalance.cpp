#include "Components/AMBAccounts/DocumentBalance.h"

#include <algorithm>
#include <cmath>

#include "Components/AMBAccounts/GeneralLedger.h"
#include "Platform/Text/DecimalText.h"

namespace AMBAccounts {

bool DocumentSums::balanced() const {
    const double scale = std::max({1.0, std::fabs(debit), std::fabs(credit)});
    return std::fabs(difference()) <= 1e-9 * scale;
}

DocumentBalance::DocumentBalance(Db::Connection& db, std::string documentNo) : db_(db) {
    Db::Recordset rs = db.queryForUpdate(
        "SELECT GL_ID, Account_No, GL_Debit_Amount, GL_Credit_Amount FROM General_Ledger WHERE Document_No = ? "
        "ORDER BY GL_ID",
        {documentNo});
    for (; !rs.eof(); rs.moveNext()) {
        lines_.push_back({rs["GL_ID"].toInt64(), rs["Account_No"].toString(), rs["GL_Debit_Amount"].toDouble(),
                          rs["GL_Credit_Amount"].toDouble()});
        sums_.debit += lines_.back().debit;
        sums_.credit += lines_.back().credit;
    }
    sums_.lines = lines_.size();
}

bool DocumentBalance::correct(std::string& errDesc) {
    if (sums_.balanced()) return true;
    const double difference = sums_.difference();
    // The first line that already has an amount on the short side: credits when debits are more.
    auto line = std::find_if(lines_.begin(), lines_.end(), [difference](const LedgerLineAmounts& l) {
        return difference > 0 ? l.credit > 0 : l.debit > 0;
    });
    if (line == lines_.end()) return true;

    // The short side grows by the difference, so the account's balance (debits less credits)
    // moves by minus the difference on either side.
    GeneralLedger ledger;
    ledger.AdoConnectionObject = &db_;
    ledger.LastUpdate = Text::DateTime::now();
    if (!ledger.COAPosting(line->accountNo, -difference)) {
        errDesc = ledger.ErrDesc();
        return false;
    }
    const char* sql = difference > 0 ? "UPDATE General_Ledger SET GL_Credit_Amount = GL_Credit_Amount + ? WHERE GL_ID = ?"
                                     : "UPDATE General_Ledger SET GL_Debit_Amount = GL_Debit_Amount + ? WHERE GL_ID = ?";
    db_.execute(sql, {std::fabs(difference), line->id});
    (difference > 0 ? line->credit : line->debit) += std::fabs(difference);
    (difference > 0 ? sums_.credit : sums_.debit) += std::fabs(difference);
    return true;
}

bool SettleDocumentBalance(Db::Connection& db, const std::string& documentNo, int amountDigits, std::string& errDesc) {
    DocumentBalance document(db, documentNo);
    const DocumentSums& sums = document.sums();
    if (sums.balanced()) return true;
    // A whole unit may come out of binary sums as 0.00999...: that is still a whole unit.
    const double unit = std::pow(10.0, -std::max(0, amountDigits));
    if (std::fabs(sums.difference()) <= unit * static_cast<double>(sums.lines) * (1 + 1e-6))
        return document.correct(errDesc);
    errDesc = "Document " + documentNo + " does not balance: debits " + Text::FormatDecimal(sums.debit, amountDigits) +
              ", credits " + Text::FormatDecimal(sums.credit, amountDigits);
    return false;
}

}  // namespace AMBAccounts
