/*
 * Answers how many digits a company's amounts and quantities take. A look-up first tries the
 * set-up held on the connection and otherwise reads the company's row, passing the stored value
 * through one rule for default and range. The SQL form repeats that rule, so the two must be
 * changed together.
 */
#include "Components/AMBSystem/CompanyDigits.h"

#include <algorithm>

#include "Components/AMBSystem/VerbSetup.h"

namespace AMBSystem {
namespace {

constexpr int kDefaultAmountDigits = 2;
constexpr int kDefaultQuantityDigits = 3;
constexpr int kMaxDigits = 6;

// Null takes the fallback and other values are forced into range: 9 gives 6, -1 gives 0, and a
// stored 0 stays 0.
int storedDigits(const Db::Value& digits, int fallback) {
    if (digits.isNull()) return fallback;
    return std::clamp(static_cast<int>(digits.toInt()), 0, kMaxDigits);
}

}  // namespace

int StoredAmountDigits(const Db::Value& stored) { return storedDigits(stored, kDefaultAmountDigits); }

int StoredQuantityDigits(const Db::Value& stored) { return storedDigits(stored, kDefaultQuantityDigits); }

namespace {

constexpr const char* kCompanyAmountDigits = "SELECT AmountDigits FROM Company_Master WHERE Company_Prefix = ?";

// Inside a verb on the company's books, the set-up the door read for it once, under lock.
const BooksSetup* heldSetup(Db::Connection& db, const std::string& companyPrefix) {
    const BooksSetup* setup = HeldSetup::Find(db);
    // A set-up held for another company does not count, and the caller then reads the table.
    return setup != nullptr && setup->companyPrefix() == companyPrefix ? setup : nullptr;
}

const BooksSetup::Digits* heldDigits(Db::Connection& db, const std::string& companyPrefix) {
    const BooksSetup* setup = heldSetup(db, companyPrefix);
    return setup != nullptr ? &setup->digits() : nullptr;
}

}  // namespace

int CompanyAmountDigits(Db::Connection& db, const std::string& companyPrefix) {
    if (const BooksSetup::Digits* held = heldDigits(db, companyPrefix)) return held->amount;
    return StoredAmountDigits(db.scalar(kCompanyAmountDigits, {companyPrefix}));
}

std::optional<int> BalanceAmountDigits(Db::Connection& db, const std::string& companyPrefix) {
    if (const BooksSetup* held = heldSetup(db, companyPrefix))
        return held->companyStored() ? std::optional<int>(held->digits().amount) : std::nullopt;
    // A whole row is queried so that a missing company (no value) can be told from a null column
    // (2).
    const Db::Recordset company = db.query(kCompanyAmountDigits, {companyPrefix});
    if (company.empty()) return std::nullopt;
    return StoredAmountDigits(company["AmountDigits"]);
}

std::string CompanyAmountDigitsSql(const std::string& companyColumn) {
    // StoredAmountDigits in SQL.
    const std::string max = std::to_string(kMaxDigits);
    // A null passes both comparisons, reaches ELSE and becomes 2 in COALESCE. Qualify
    // companyColumn with its table: a bare Company_Prefix would bind to d itself and match every
    // company.
    return "(SELECT COALESCE(CASE WHEN d.AmountDigits > " + max + " THEN " + max +
           " WHEN d.AmountDigits < 0 THEN 0 ELSE d.AmountDigits END, " + std::to_string(kDefaultAmountDigits) +
           ") FROM Company_Master d WHERE d.Company_Prefix = " + companyColumn + ")";
}

int CompanyQuantityDigits(Db::Connection& db, const std::string& companyPrefix) {
    if (const BooksSetup::Digits* held = heldDigits(db, companyPrefix)) return held->quantity;
    return StoredQuantityDigits(
        db.scalar("SELECT QtyDigits FROM Company_Master WHERE Company_Prefix = ?", {companyPrefix}));
}

}  // namespace AMBSystem
