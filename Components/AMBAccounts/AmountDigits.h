#pragma once
// The company's amount and quantity digits, and the one test of whether two sums of amounts agree.

#include <string>

#include "Platform/Database/Connection.h"

namespace AMBAccounts {

// The decimals a company shows amounts with (Company_Master.AmountDigits), as the program-wide
// state loads them: 2 when the company has none stored, at most 6.
int CompanyAmountDigits(Db::Connection& db, const std::string& companyPrefix);

// The decimals a company keeps quantities with (Company_Master.QtyDigits): 3, those of the shipped
// company, when it has none stored; at most 6.
int CompanyQuantityDigits(Db::Connection& db, const std::string& companyPrefix);

// True when a and b differ by no more than half a unit of the last amount digit: a difference
// the user cannot see.
bool AgreeToDigits(double a, double b, int digits);

}  // namespace AMBAccounts
