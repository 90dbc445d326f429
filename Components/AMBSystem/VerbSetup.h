#pragma once
// The set-up a verb works under. The door reads it once for each verb, on the verb's connection
// inside its transaction, where it is held against another machine's change until the commit
// (BooksSetup::Read); it refuses the verb when the books no longer hold the set-up its caller
// worked under, and its steps take the home currency, digits and flags from it, never from the
// caller. A verb run inside another on the same connection and books (a memo's processing making
// its receipt, a window's save) works under the outer one's read.

#include <optional>
#include <string>

#include "Components/AMBSystem/BooksSetup.h"
#include "Platform/Database/Connection.h"

namespace AMBSystem {

// The set-up a caller worked under while it stands (a window's copy of the program, a walk's
// model of the books): every verb on those books is refused with SetupChangedError once they hold
// another. Without one, a verb checks nothing against its caller: it takes no set-up from it.
class WorkingUnder {
public:
    explicit WorkingUnder(const BooksSetup& setup);
    ~WorkingUnder();
    WorkingUnder(const WorkingUnder&) = delete;
    WorkingUnder& operator=(const WorkingUnder&) = delete;

private:
    const BooksSetup* previous_;
};

// The set-up of a company's branch as the books hold it when made, worked under for as long as it
// lives: a caller without a window (a benchmark's run, an import) types its documents under it.
class WorkingUnderBooks {
public:
    WorkingUnderBooks(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix)
        : read_(BooksSetup::Read(db, companyPrefix, branchPrefix)), under_(read_) {}

private:
    BooksSetup read_;
    WorkingUnder under_;
};

// One verb's hold on the set-up of a company and branch, from its first step to its end.
class HeldSetup {
public:
    // Reads the set-up on `db`, unless a hold on it already has that of the same books; throws
    // SetupChangedError when it is not the one the caller works under, or not `shownUnder` (the
    // set-up a window showed the document under; none: not checked).
    HeldSetup(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix,
              const BooksSetup* shownUnder = nullptr);
    ~HeldSetup();
    HeldSetup(const HeldSetup&) = delete;
    HeldSetup& operator=(const HeldSetup&) = delete;

    const BooksSetup& setup() const { return owner_->read_; }
    // Whether a verb of the door ran under the hold that read this set-up (documents change no
    // set-up: a save that ran none may have).
    bool verbRan() const { return owner_->verbRan_; }

    // The set-up of the verb in progress on `db`, as its steps take it; std::logic_error outside
    // every verb.
    static const BooksSetup& Of(Db::Connection& db);
    // The same, or none outside every verb.
    static const BooksSetup* Find(Db::Connection& db);

    bool on(const Db::Connection& db) const { return db_ == &db; }
    const HeldSetup* previous() const { return previous_; }
    // The preference rows read with the set-up.
    const BooksSetup::PreferenceRows& preferences() const { return owner_->preferences_; }
    // The hold of the verb in progress on `db`; none outside every verb.
    static const HeldSetup* FindHold(Db::Connection& db);

private:
    Db::Connection* db_;
    BooksSetup read_{};
    BooksSetup::PreferenceRows preferences_{};
    HeldSetup* owner_ = this;  // the hold that read the set-up
    HeldSetup* previous_;
    bool verbRan_ = false;
};

// The hold of a verb outside the door that opens a connection of its own (a party card's save, an
// account's openings): on `db`, inside its transaction, the set-up of the books its caller works
// under, refused when changed since; a caller working under none holds nothing.
void HoldCallerSetup(std::optional<HeldSetup>& hold, Db::Connection& db);

// The branch's rows of a preference table (every column, as BooksSetup reads them); inside a verb
// holding that branch's set-up on `db`, those it read, with no read.
Db::Recordset BranchPreferences(Db::Connection& db, const std::string& table, const std::string& companyPrefix,
                                const std::string& branchPrefix);
// The digits of the books the verb in progress on `db` holds; outside every verb (a window's offer
// of a source's lines), those of the company as the books hold them now.
BooksSetup::Digits SetupDigits(Db::Connection& db, const std::string& companyPrefix);
// The home currency of the books the verb in progress on `db` holds; outside every verb (an
// opening or a year's close working on its own), the branch's as the books hold it now.
BooksSetup::HomeCurrency SetupHomeCurrency(Db::Connection& db, const std::string& companyPrefix,
                                           const std::string& branchPrefix);
// A document's digits on the caller's connection; with none (a window working out what it shows),
// the company's as stored, read on a connection of its own opened from `connectionString`.
BooksSetup::Digits DocumentDigits(Db::Connection* caller, const std::string& connectionString,
                                  const std::string& companyPrefix);

}  // namespace AMBSystem
