#pragma once
// Stores the lines of a document worked out in advance: each on its ledger (bank, money side by
// the bank rule, general, receivable or payable), with the description, date and cheque fields
// its document gives it, then rolled into its account's balance. The cheque register and the
// receipt and payment library post through it. All on the caller's connection and transaction;
// nothing is undone on false: the caller rolls back.

#include <string>
#include <vector>

#include "Components/AMBAccounts/LedgerPosting.h"
#include "Platform/Database/Connection.h"

namespace AMBBank {

enum class LineLedger {
    Bank,        // a bank account by its nature: bank line, its ledger copy, the balance move
    Money,       // the bank rule: a Bank_List account as Bank, any other as General
    General,     // general-ledger line and the balance move
    Receivable,  // customer line, its ledger copy, the balance move
    Payable,     // vendor line, its ledger copy, the balance move
};

struct PlannedLine {
    LineLedger ledger;
    AMBAccounts::PostingLine posting;  // the side is the amount pair that is filled
    std::string party;                 // company prefix + customer or vendor code of a sub-ledger line
};

using LinePlan = std::vector<PlannedLine>;

// Posts one line; false with errDesc from the first step that fails.
bool PostPlannedLine(const PlannedLine& line, Db::Connection* connection, std::string& errDesc);
// Posts the lines in order, stopping at the first failure; as one document, `ahead` when given.
bool PostPlan(const LinePlan& plan, Db::Connection* connection, std::string& errDesc,
              AMBAccounts::DocumentPosting* ahead = nullptr);
// What posting the lines will read of the ledger, read now into `document` (DocumentPosting::readAhead).
void ReadAhead(const LinePlan& plan, Db::Connection& connection, AMBAccounts::DocumentPosting& document);

}  // namespace AMBBank
