#pragma once
// The check of the ledger at every start: documents whose debits and credits differ (the view
// qryGLDifference). A difference below one unit of the last amount digit is what rounding left,
// and is put right: the whole difference goes to the first line of the short side that already
// has an amount there, and the line's account balance moves with it, in one transaction per
// document. A larger difference is a real fault that only a person can judge: it is left as it
// stands and listed.

#include <cstdint>
#include <string>
#include <vector>

#include "Components/AMBAccounts/DocumentBalance.h"
#include "Platform/Database/Connection.h"

namespace Shell {

struct LedgerDifference {
    std::string DocumentNo;
    double Debit = 0;
    double Credit = 0;
    double Difference() const { return AMBAccounts::DocumentSums{Debit, Credit}.difference(); }
};

struct LedgerRepairOutcome {
    std::vector<LedgerDifference> Corrected;
    // More than rounding: left unchanged.
    std::vector<LedgerDifference> LeftUnchanged;
    // Rounding differences whose correction failed and was rolled back, with the reason.
    std::vector<std::pair<LedgerDifference, std::string>> Failed;
};

class LedgerDifferenceRepair {
public:
    // Works on the connection, which must not be inside a transaction; amounts have amountDigits
    // decimal places.
    LedgerDifferenceRepair(Db::Connection& db, int32_t amountDigits);

    // Throws Db::DatabaseError when the view cannot be read; a document that fails is rolled back
    // and listed in Failed.
    LedgerRepairOutcome Run();

private:
    bool isRounding(const LedgerDifference& document) const;
    // Corrects one document inside its own transaction, from its lines as they stand now.
    void correct(const std::string& documentNo, LedgerRepairOutcome& outcome);

    Db::Connection& db_;
    double unit_;
};

// The main window's load step: runs the repair on a connection of its own for the program's
// database, writes each document left unchanged or failed to the error log and lists them to the
// administrator in one message. A failure of the repair itself goes to the error form.
void BalanceLedgerDifferences();

}  // namespace Shell
