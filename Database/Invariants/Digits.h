#pragma once
// The digits the cross-document checks compare with: the largest any company keeps, so that no
// company's own rounding reads as a fault.

#include "Platform/Database/Connection.h"

namespace Invariants {

// Company_Master.AmountDigits (2 when no company stores any).
int AmountDigits(Db::Connection& db);
// Company_Master.QtyDigits (3 when no company stores any).
int QuantityDigits(Db::Connection& db);

// A sum of money as a finding prints it: to the cent, "0.70" for 0.7000000000000001.
std::string MoneyText(double value);

// a and b differ by no more than half a unit of the last digit (and binary noise).
bool AgreeToDigits(double a, double b, int digits);
// The value as stored carries no more than `digits` decimals: 7.1e-15 does not, 0.1 does.
bool RoundedToDigits(double value, int digits);

}  // namespace Invariants
