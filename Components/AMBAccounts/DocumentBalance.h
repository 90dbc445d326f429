#pragma once
// Whether one document's general-ledger lines balance (home debits = home credits), and the
// correction of a rounding leftover. Runs on the caller's connection, inside its transaction; the
// lines are read for update.

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Database/Connection.h"

namespace AMBAccounts {

struct LedgerLineAmounts {
    int64_t id;
    std::string accountNo;
    double debit;
    double credit;
};

struct DocumentSums {
    double debit = 0;
    double credit = 0;
    size_t lines = 0;
    bool hasDebit = false;  // a line with a debit amount
    bool hasCredit = false;
    // Debits less credits, without the binary noise of the sums (0.001, not 0.00099999999999989).
    double difference() const;
    // Sums of doubles that should agree can differ in their last bits; that is no difference.
    bool balanced() const;
    // Amounts on one side and none on the other: no rounding can explain it.
    bool oneSided() const { return hasDebit != hasCredit; }
};

class DocumentBalance {
public:
    DocumentBalance(Db::Connection& db, std::string documentNo);

    const DocumentSums& sums() const { return sums_; }
    // The stored-books repair: the whole difference goes to the first line of the short side that
    // already has an amount there. False with the reason when the ledger refuses it; a document
    // without a line on the short side is left as it is.
    bool correct(std::string& errDesc);
    // The difference goes to the first line (in posting order) on one of the accounts, growing or
    // shrinking its amount; a line it would take below zero is passed over. False with errDesc
    // empty when no line can take it, or with the ledger's reason.
    bool correctOn(const std::vector<std::string>& accounts, std::string& errDesc);

private:
    // Moves the line's amount on the given side so that its account's balance moves by -difference.
    bool move(LedgerLineAmounts& line, bool creditSide, std::string& errDesc);

    Db::Connection& db_;
    std::vector<LedgerLineAmounts> lines_;
    DocumentSums sums_;
};

// The posting check of a document whose amounts the user typed (vouchers, notes, bank
// transactions, receipts, payments): debits must equal credits exactly, and a document with
// amounts on one side only is refused; a refusal names both sums in errDesc. Amount digits of 0 or
// less are read from the company of the document number (its first two letters); they only format
// the sums.
bool SettleDocumentBalance(Db::Connection& db, const std::string& documentNo, int amountDigits, std::string& errDesc);

// The posting check of a document whose lines the program computed (invoices, memos, trading
// documents): a rounding leftover of at most one unit of the last amount digit for the whole
// document is corrected on the first line of one of roundingAccounts (sales, purchase, discount,
// tax or variance accounts: never one with a sub-ledger twin). A larger difference, a leftover with
// no such line, or a one-sided document is refused as above.
bool SettleComputedDocumentBalance(Db::Connection& db, const std::string& documentNo, int amountDigits,
                                   const std::vector<std::string>& roundingAccounts, std::string& errDesc);

}  // namespace AMBAccounts
