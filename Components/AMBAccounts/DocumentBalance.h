#pragma once
// Whether one document's general-ledger lines balance (home debits = home credits), and the
// correction of a rounding residue: the whole difference goes to the first line of the short side
// that already has an amount there, and that line's account balance moves with it. Runs on the
// caller's connection, inside its transaction; the lines are read for update.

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
    double difference() const { return debit - credit; }
    // Sums of doubles that should agree can differ in their last bits; that is no difference.
    bool balanced() const;
};

class DocumentBalance {
public:
    DocumentBalance(Db::Connection& db, std::string documentNo);

    const DocumentSums& sums() const { return sums_; }
    // Puts a residue of the lines right; false with the reason when the ledger refuses it. A
    // document without a line on the short side is left as it is.
    bool correct(std::string& errDesc);

private:
    Db::Connection& db_;
    std::vector<LedgerLineAmounts> lines_;
    DocumentSums sums_;
};

// The posting check at the end of processing: a residue of at most one unit of the last amount
// digit per line is corrected; a larger difference is refused with both sums in errDesc.
bool SettleDocumentBalance(Db::Connection& db, const std::string& documentNo, int amountDigits, std::string& errDesc);

}  // namespace AMBAccounts
