/*
 * Keeps, for each thread, the set-up the caller works under and a chain of the holds in progress.
 * A new hold either reads the set-up from the books or shares the read of an outer hold on the
 * same connection and books, and is refused when the caller's set-up differs. The lookup functions
 * walk that chain from the innermost hold and go to the database only when it gives no answer.
 */
#include "Components/AMBSystem/VerbSetup.h"

#include <stdexcept>

#include "Components/AMBSystem/VerbBoundary.h"

namespace AMBSystem {
namespace {

// A verb runs on one thread from its first step to its end; so do the holds inside it.
thread_local const BooksSetup* callerSetup = nullptr;
// Head of a list linked through previous_; the holds live in their callers' scopes and the list
// owns none of them.
thread_local HeldSetup* innermostHold = nullptr;

bool sameSetupBooks(const BooksSetup& a, const std::string& companyPrefix, const std::string& branchPrefix) {
    return a.companyPrefix() == companyPrefix && a.branchPrefix() == branchPrefix;
}

}  // namespace

// Keeps the address and not a copy, so the set-up must outlive this object. Nested objects restore
// the one before them and must end in reverse order.
WorkingUnder::WorkingUnder(const BooksSetup& setup) : previous_(callerSetup) { callerSetup = &setup; }

WorkingUnder::~WorkingUnder() { callerSetup = previous_; }

HeldSetup::HeldSetup(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix,
                     const BooksSetup* shownUnder)
    : db_(&db), previous_(innermostHold) {
    for (HeldSetup* hold = innermostHold; hold != nullptr; hold = hold->previous_)
        if (hold->db_ == &db && sameSetupBooks(hold->setup(), companyPrefix, branchPrefix)) {
            // Takes the owner of the hold found, not the hold itself, so at any depth owner_ leads
            // straight to the one that did the read.
            owner_ = hold->owner_;
            break;
        }
    if (owner_ == this) {
        read_ = BooksSetup::Read(db, companyPrefix, branchPrefix, &preferences_);
        // A caller working under another company or branch is not compared, since its set-up says
        // nothing about these books.
        if (callerSetup != nullptr && sameSetupBooks(*callerSetup, companyPrefix, branchPrefix) &&
            *callerSetup != read_)
            throw SetupChangedError();
    } else {
        owner_->verbRan_ = true;
    }
    if (shownUnder != nullptr && *shownUnder != setup()) throw SetupChangedError();
    // Linked in last: a constructor that throws gets no destructor call, so an earlier link would
    // leave the list pointing at a dead hold.
    innermostHold = this;
}

HeldSetup::~HeldSetup() { innermostHold = previous_; }

const HeldSetup* HeldSetup::FindHold(Db::Connection& db) {
    for (const HeldSetup* hold = innermostHold; hold != nullptr; hold = hold->previous())
        if (hold->on(db)) return hold;
    return nullptr;
}

const BooksSetup* HeldSetup::Find(Db::Connection& db) {
    const HeldSetup* hold = FindHold(db);
    return hold != nullptr ? &hold->setup() : nullptr;
}

const BooksSetup& HeldSetup::Of(Db::Connection& db) {
    if (const BooksSetup* setup = Find(db)) return *setup;
    throw std::logic_error("The set-up is read by the verb in progress on this connection, and none is.");
}

void HoldCallerSetup(std::optional<HeldSetup>& hold, Db::Connection& db) {
    if (callerSetup != nullptr) hold.emplace(db, callerSetup->companyPrefix(), callerSetup->branchPrefix());
}

Db::Recordset BranchPreferences(Db::Connection& db, const std::string& table, const std::string& companyPrefix,
                                const std::string& branchPrefix) {
    // The innermost hold on this connection must be of the same books. A table that is not among
    // its rows falls through to the query.
    if (const HeldSetup* hold = HeldSetup::FindHold(db);
        hold != nullptr && sameSetupBooks(hold->setup(), companyPrefix, branchPrefix))
        for (const auto& [held, rows] : hold->preferences())
            if (held == table) return rows;
    return db.query("SELECT * FROM " + table + " WHERE Company_Prefix = ? AND Branch_Prefix = ?",
                    {companyPrefix, branchPrefix});
}

BooksSetup::Digits SetupDigits(Db::Connection& db, const std::string& companyPrefix) {
    if (const BooksSetup* setup = HeldSetup::Find(db)) return setup->digits();
    return BooksSetup::Digits::Of(db.query(
        "SELECT AmountDigits, PricingDigits, QtyDigits FROM Company_Master WHERE Company_Prefix = ?", {companyPrefix}));
}

BooksSetup::HomeCurrency SetupHomeCurrency(Db::Connection& db, const std::string& companyPrefix,
                                           const std::string& branchPrefix) {
    if (const BooksSetup* setup = HeldSetup::Find(db)) return setup->homeCurrency();
    return BooksSetup::HomeCurrency::Of(db, companyPrefix, branchPrefix);
}

BooksSetup::Digits DocumentDigits(Db::Connection* caller, const std::string& connectionString,
                                  const std::string& companyPrefix) {
    // With neither a connection nor a connection string, CallerConnection throws.
    if (caller != nullptr || connectionString.empty()) return SetupDigits(CallerConnection(caller), companyPrefix);
    // No hold can be on a connection opened just now, so the digits come from Company_Master. The
    // connection lasts until the end of this statement, after the digits have been returned by
    // value.
    return SetupDigits(*Db::Connection::open(connectionString), companyPrefix);
}

}  // namespace AMBSystem
