#pragma once
// A received cheque or card slip taken to the bank: it moves to "In Transit" with its bank and
// the day it was paid in, without postings (the register clears it). Runs on the caller's
// connection, inside its transaction.

#include <string>

#include "Components/AMBSystem/ShownDocument.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBBank {

struct ChequeDeposit {
    std::string pdcNo;
    std::string bankAccountNo;
    Text::DateTime day;  // the deposit day the user gave
    Text::DateTime lastUpdate;
    const AMBSystem::ShownDocument* shown = nullptr;  // the row as the window showed it; none: not checked
};

// Deposits the item on its day: its row held first; refused when it is missing, no longer waiting
// for deposit, changed since it was shown, on a day in a closed year, in no year, before it was
// received or before its cheque date.
bool DepositCheque(Db::Connection& db, const ChequeDeposit& deposit, std::string& errDesc);

}  // namespace AMBBank
