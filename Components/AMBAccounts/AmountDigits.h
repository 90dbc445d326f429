#pragma once
// The company's amount and quantity digits, and the one test of whether two sums of amounts agree.

#include <optional>
#include <string>

#include "Platform/Database/Connection.h"

namespace AMBAccounts {

// The decimals a company shows amounts with (Company_Master.AmountDigits), as the program-wide
// state loads them: 2 when the company has none stored, at most 6.
int CompanyAmountDigits(Db::Connection& db, const std::string& companyPrefix);
// The same as SQL, of the company a row names in `companyColumn` (Chart_Of_Accounts.Company_Prefix):
// Null when it has none stored.
std::string CompanyAmountDigitsSql(const std::string& companyColumn);

// The decimals a company keeps quantities with (Company_Master.QtyDigits): 3, those of the shipped
// company, when it has none stored; at most 6.
int CompanyQuantityDigits(Db::Connection& db, const std::string& companyPrefix);

// A document line's quantity as the company keeps it: nothing when it holds no more decimals than
// `digits`, else the refusal every document gives ("Invalid Quantity 0.4: quantities take 0
// decimals"). The grids take a typed quantity to the digits; a finer one reaching a library is refused.
std::optional<std::string> FinerQuantityRefusal(double quantity, int digits);

// A quantity typed into a document line as the line takes it: a number finer than `digits`
// decimals rounded to them (half to even) and written with them; anything else as typed.
std::string TypedQuantityAsTaken(const std::string& typed, int digits);

// True when a and b differ by no more than half a unit of the last amount digit: a difference
// the user cannot see.
bool AgreeToDigits(double a, double b, int digits);

}  // namespace AMBAccounts
