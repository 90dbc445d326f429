#pragma once
// The one reading of a company's digits (Company_Master.AmountDigits and QtyDigits): what the
// documents round to, what the balances are kept at and what the windows show.

#include <optional>
#include <string>

#include "Platform/Database/Connection.h"
#include "Platform/Database/Value.h"

namespace AMBSystem {

// A stored AmountDigits as the books take it: 2, those of the shipped company, when none is
// stored; 0 to 6.
int StoredAmountDigits(const Db::Value& stored);
// A stored QtyDigits as the books take it: 3, those of the shipped company, when none is stored;
// 0 to 6.
int StoredQuantityDigits(const Db::Value& stored);

// The amount digits of the company, as StoredAmountDigits takes them (a company not stored: 2).
// Inside a verb holding the company's set-up on `db`, those it holds, with no read.
int CompanyAmountDigits(Db::Connection& db, const std::string& companyPrefix);
// The digits a balance of a row naming the company is kept at: the company's amount digits; none
// for a row naming no stored company, which Db::KeptAtDigits keeps at six, the most any keeps.
// Inside a verb holding the company's set-up on `db`, as it holds them.
std::optional<int> BalanceAmountDigits(Db::Connection& db, const std::string& companyPrefix);
// The same as SQL, of the company a row names in `companyColumn` (Chart_Of_Accounts.Company_Prefix):
// Null for a company not stored.
std::string CompanyAmountDigitsSql(const std::string& companyColumn);
// The quantity digits of the company, as StoredQuantityDigits takes them; inside a verb holding
// the company's set-up on `db`, those it holds.
int CompanyQuantityDigits(Db::Connection& db, const std::string& companyPrefix);

}  // namespace AMBSystem
