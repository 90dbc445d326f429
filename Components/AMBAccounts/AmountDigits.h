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

// SQL that moves a stored balance by a bound amount and stores it at six places, the most digits
// a company keeps: sums of binary amounts leave no residue (3 x 122.40 - 367.20 is 5.7e-14), and
// no true amount changes. A Null balance stays Null.
std::string MovedBalanceSql(const std::string& balance);

}  // namespace AMBAccounts
