#pragma once
// What a document takes from the set-up of its company and branch: the company's name and digits,
// the home currency, the financial years, the account, sales, purchase and inventory preferences,
// the tax codes and the branch's on-line flag. A copy of the program reads it when it loads its
// state; each verb reads it again inside its transaction and stores nothing when the two differ,
// for another machine changed the set-up since and what the copy would store is no longer the
// books'.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Database/Connection.h"

namespace AMBSystem {

inline constexpr const char* kSetupChanged =
    "The company set-up (home currency, digits, financial year, preferences or tax codes) was changed on "
    "another machine. Nothing was saved. The new set-up has been read: check the document and save it again.";

class SetupChangedError : public std::runtime_error {
public:
    SetupChangedError() : std::runtime_error(kSetupChanged) {}
};

// A stored "ON_LINE_FLAG" value as the books take it: True or False in any case, or a number (0 is
// off); a value that is neither, or none, leaves `fallback`.
bool OnLineSetting(const Db::Value& stored, bool fallback);

class BooksSetup {
public:
    // The company's digits: amounts and prices 2 and quantities 3 (the shipped company's) where it
    // stores none, at most 6.
    struct Digits {
        int amount = 2;
        int pricing = 2;
        int quantity = 3;
        bool operator==(const Digits&) const = default;
        // Of a company row holding AmountDigits, PricingDigits and QtyDigits; none: the defaults.
        static Digits Of(const Db::Recordset& company);
        static int Stored(const Db::Value& digits, int fallback);
    };
    // The branch's home currency.
    struct HomeCurrency {
        std::string code;
        std::string symbol;
        int decimals = 2;
        bool operator==(const HomeCurrency&) const = default;
        // The branch's as the books hold it now, read without a hold; none: empty.
        static HomeCurrency Of(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix);
        static HomeCurrency Of(const Db::Recordset& currency);
    };

    // Read on the caller's connection: inside a transaction, every row read (company, branch, home
    // currency, years, tax codes and their authorities, preferences) is held against a change until
    // it ends (on PostgreSQL; SQLite's write lock holds everything).
    // The rows of the preference tables as read, by table: what a verb's steps take of them.
    using PreferenceRows = std::vector<std::pair<std::string, Db::Recordset>>;
    static BooksSetup Read(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix,
                           PreferenceRows* preferences = nullptr);

    // Throws SetupChangedError when the books' set-up is no longer this one.
    void requireCurrent(Db::Connection& db) const;

    const std::string& companyPrefix() const { return companyPrefix_; }
    const std::string& branchPrefix() const { return branchPrefix_; }

    const Digits& digits() const { return digits_; }
    // Whether the books hold the company's row (without one, digits() are the defaults).
    bool companyStored() const { return companyStored_; }
    const HomeCurrency& homeCurrency() const { return homeCurrency_; }
    // The branch's "ON_LINE_FLAG": off, processing numbers documents and posts nothing.
    bool onLine() const { return onLine_; }
    // The rate the books hold for a tax code (its full code, letter case aside); none: no such code.
    std::optional<double> taxRate(const std::string& taxCode) const;

    bool operator==(const BooksSetup&) const = default;

private:
    Digits digits_;
    bool companyStored_ = false;
    HomeCurrency homeCurrency_;
    bool onLine_ = false;
    std::map<std::string, double> taxRates_;  // by code in capitals
    std::string companyPrefix_;
    std::string branchPrefix_;
    std::vector<Db::Value> values_;  // every value read, in the order read
};

}  // namespace AMBSystem
