#pragma once
// A bank account's opening balance: the signed amount kept on its Bank_List row, then booked once
// and for all under a "BOB" number drawn at the booking: one bank-ledger line on the first day of
// the financial year, marked reconciled (the first statement starts from it), the ledger
// account's own opening balance moved by the amount, and every bank of that ledger account marked
// processed. No general-ledger line is written. Booked through the door, keyed by the ledger
// account; everything on the caller's connection inside its transaction.

#include <string>

#include "Components/AMBSystem/DocumentDoor.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBBank {

inline constexpr AMBSystem::DocumentTables BankOpeningTables = AMBSystem::Kinds::BankOpening.tables;
inline constexpr const char* kBankOpeningProcessed = "Bank Opening Balance Already Processed";
inline const AMBSystem::DocumentKind BankOpeningKind{.tables = BankOpeningTables,
                                                     .numbering = AMBSystem::KindNumbering::Postings,
                                                     .missingText = "Invalid Bank",
                                                     .processedText = kBankOpeningProcessed,
                                                     .updateGoneText = "Invalid Bank"};

struct BankOpening {
    std::string companyPrefix;
    std::string branchPrefix;
    std::string bankAccountNo;  // the bank's own number on its card
    std::string accountNo;      // its ledger account: the opening's key
    std::string accountName;
    Text::DateTime yearStart;   // the day the balance is booked on
    double amount = 0;  // debit positive, credit negative; kept rounded to the company's amount digits
};

// Whether the branch's account opening balances are processed, which closes its banks' too.
bool BranchOpeningProcessed(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix);

// Keeps the signed amount on the bank's row while it is not booked: a booked balance stays the
// figure it was booked with, and a bank not stored keeps nothing.
void SaveBankOpening(Db::Connection& db, const BankOpening& opening);

// Books the opening; `number` receives the "BOB" number of its line. False with errDesc (a bank
// not stored, one booked already or of a branch whose openings are processed, a day in a closed
// year, the counter's and the bank line's refusals); the caller rolls back.
bool ProcessBankOpening(Db::Connection& db, const BankOpening& opening, const Text::DateTime& lastUpdate,
                        std::string& number, std::string& errDesc);

}  // namespace AMBBank
