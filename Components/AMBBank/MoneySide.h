#pragma once
// The money-side rule: how a posting routine puts one line on an account that may be a bank
// account. A bank account (one that stands in Bank_List) gets a Bank_Ledger line as well as its
// General_Ledger line; every other account only the general-ledger line. Either way the balance
// roll-up follows, except for a bank line alone. All on the caller's connection and transaction;
// on false nothing is undone here: the caller rolls back.

#include <string>

#include "Components/AMBAccounts/LedgerPosting.h"
#include "Platform/Database/Connection.h"

namespace AMBBank {

enum class MoneySide {
    // Bank account: BL_Insert, BL_GLPosting, COAPosting. Other: GLInsert, COAPosting.
    BankFirst,
    // GLInsert, COAPosting; then, on a bank account, BL_Insert alone (the ledger holds it once).
    LedgerFirst,
    // BL_Insert alone, no ledger line and no balance move: bank opening and carried-forward balances.
    BankLineOnly,
};

// Whether the account must be looked up in Bank_List, or is a bank account by its nature (the
// bank account of a bank transaction).
enum class AccountKind { LookUp, Bank };

// Posts the line; false with errDesc from the first step that fails.
bool PostMoneyLine(const AMBAccounts::PostingLine& line, Db::Connection* connection, std::string& errDesc,
                   MoneySide form = MoneySide::BankFirst, AccountKind kind = AccountKind::LookUp);

}  // namespace AMBBank
