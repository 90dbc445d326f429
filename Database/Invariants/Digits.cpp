/*
 * Reads how many decimals the companies keep and compares or prints figures to such digits.
 */
#include "Database/Invariants/Digits.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <limits>
#include <string>

namespace Invariants {
namespace {

// MAX skips nulls and gives null when nothing is stored, which selects the fallback; a stored 9 is
// read as 6.
int largest(Db::Connection& db, const char* column, int fallback) {
    const Db::Value digits = db.scalar(std::string("SELECT MAX(") + column + ") FROM Company_Master");
    return digits.isNull() ? fallback : std::clamp(static_cast<int>(digits.toInt()), 0, 6);
}

}  // namespace

int AmountDigits(Db::Connection& db) { return largest(db, "AmountDigits", 2); }

int QuantityDigits(Db::Connection& db) { return largest(db, "QtyDigits", 3); }

std::string MoneyText(double value) {
    char text[48];
    // Adding 0.0 turns a negative zero into a plain one.
    std::snprintf(text, sizeof text, "%.2f", value + 0.0);
    return text;
}

bool AgreeToDigits(double a, double b, int digits) {
    // With 2 digits this is 0.005: 10.004 agrees with 10.00, 10.006 does not.
    const double halfUnit = 0.5 * std::pow(10.0, -digits);
    return std::fabs(a - b) <= halfUnit + 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

bool RoundedToDigits(double value, int digits) {
    const double scale = std::pow(10.0, digits);
    const double rounded = std::round(value * scale) / scale;
    // A few units in the last place of the figure itself: what a decimal read back as binary carries.
    const double ulps = 8 * std::numeric_limits<double>::epsilon() * std::max(std::fabs(value), 1.0 / scale);
    // The 1 / scale floor keeps the tolerance above zero for a value of 0.
    return std::fabs(value - rounded) <= ulps;
}

}  // namespace Invariants
