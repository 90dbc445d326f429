#include "Components/AMBAccounts/AmountDigits.h"

#include <algorithm>
#include <cmath>

namespace AMBAccounts {
namespace {

// Amount digits of a company that has none stored: those the shipped company uses.
constexpr int kDefaultAmountDigits = 2;
constexpr int kMaxAmountDigits = 6;

}  // namespace

int CompanyAmountDigits(Db::Connection& db, const std::string& companyPrefix) {
    const Db::Value digits =
        db.scalar("SELECT AmountDigits FROM Company_Master WHERE Company_Prefix = ?", {companyPrefix});
    if (digits.isNull()) return kDefaultAmountDigits;
    return std::clamp(static_cast<int>(digits.toInt()), 0, kMaxAmountDigits);
}

bool AgreeToDigits(double a, double b, int digits) {
    const double halfUnit = 0.5 * std::pow(10.0, -digits);
    const double roundingNoise = 1e-12 * std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) <= halfUnit + roundingNoise;
}

}  // namespace AMBAccounts
