#pragma once
// The company's amount and quantity digits, and the one test of whether two sums of amounts agree.

#include <optional>
#include <string>

#include "Components/AMBSystem/CompanyDigits.h"
#include "Platform/Database/Connection.h"

namespace AMBAccounts {

// The company's digits have one reading, the system library's.
using AMBSystem::CompanyAmountDigits;
using AMBSystem::CompanyAmountDigitsSql;
using AMBSystem::CompanyQuantityDigits;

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
