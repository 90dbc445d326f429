#include "Components/AMBAccounts/AmountDigits.h"

#include <algorithm>
#include <cmath>

#include "Components/AMBSystem/BooksSetup.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"

namespace AMBAccounts {
namespace {

// Digits of a company that has none stored: those the shipped company uses.
constexpr int kDefaultAmountDigits = AMBSystem::BooksSetup::Digits{}.amount;
constexpr int kDefaultQuantityDigits = AMBSystem::BooksSetup::Digits{}.quantity;

int storedDigits(const Db::Value& digits, int fallback) { return AMBSystem::BooksSetup::Digits::Stored(digits, fallback); }

}  // namespace

int CompanyAmountDigits(Db::Connection& db, const std::string& companyPrefix) {
    return storedDigits(db.scalar("SELECT AmountDigits FROM Company_Master WHERE Company_Prefix = ?", {companyPrefix}),
                        kDefaultAmountDigits);
}

std::string CompanyAmountDigitsSql(const std::string& companyColumn) {
    return "(SELECT d.AmountDigits FROM Company_Master d WHERE d.Company_Prefix = " + companyColumn + ")";
}

int CompanyQuantityDigits(Db::Connection& db, const std::string& companyPrefix) {
    return storedDigits(db.scalar("SELECT QtyDigits FROM Company_Master WHERE Company_Prefix = ?", {companyPrefix}),
                        kDefaultQuantityDigits);
}

std::optional<std::string> FinerQuantityRefusal(double quantity, int digits) {
    // A typed quantity read back may carry binary noise far below any digit.
    const double rounded = Text::RoundHalfEven(quantity, digits);
    if (std::fabs(rounded - quantity) <= 1e-9 * std::max(1.0, std::fabs(quantity))) return std::nullopt;
    return "Invalid Quantity " + Text::CStr(quantity) + ": quantities take " + std::to_string(digits) + " decimals";
}

std::string TypedQuantityAsTaken(const std::string& typed, int digits) {
    const std::optional<double> number = Text::ParseNumber(typed);
    if (!number || Text::RoundHalfEven(*number, digits) == *number) return typed;
    return Text::FormatDecimal(Text::RoundHalfEven(*number, digits), digits);
}

bool AgreeToDigits(double a, double b, int digits) {
    const double halfUnit = 0.5 * std::pow(10.0, -digits);
    const double roundingNoise = 1e-12 * std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) <= halfUnit + roundingNoise;
}

}  // namespace AMBAccounts
