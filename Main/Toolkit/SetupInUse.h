#pragma once
// The set-up this copy of the program works under, held against the books' at every save: another
// machine may change the company, its digits, the home currency, the year or the preferences
// while a window is open here, and nothing is stored on what this copy read before that.

#include <memory>

#include "Platform/Database/Connection.h"

namespace AMBSystem {
class HeldSetup;
class WorkingUnder;
}  // namespace AMBSystem

namespace Toolkit {

// One save's hold on the set-up, from before its steps to its commit: read once, on the save's
// connection inside its transaction, and refused with AMBSystem::SetupChangedError when it is no
// longer the one the program read (a state never read from the books takes it here). Every verb of
// the door the steps run works under this read.
class SetupInUse {
public:
    explicit SetupInUse(Db::Connection& db);
    ~SetupInUse();
    SetupInUse(const SetupInUse&) = delete;
    SetupInUse& operator=(const SetupInUse&) = delete;

    // After the steps, still inside the transaction: whether they changed the set-up themselves (a
    // set-up form's save), so that the program reads it again once they are committed. A document's
    // verbs change none: a save that ran one reads nothing again.
    bool changedBySave(Db::Connection& db) const;

private:
    std::unique_ptr<AMBSystem::WorkingUnder> under_;
    std::unique_ptr<AMBSystem::HeldSetup> held_;
};

// While it lives, a verb that opens a connection of its own (a party card's save, the account
// openings) works under the set-up this copy read, and is refused once the books hold another.
class WorkingUnderCopy {
public:
    WorkingUnderCopy();
    ~WorkingUnderCopy();
    WorkingUnderCopy(const WorkingUnderCopy&) = delete;
    WorkingUnderCopy& operator=(const WorkingUnderCopy&) = delete;

private:
    std::unique_ptr<AMBSystem::WorkingUnder> under_;
};

// After a refusal, or a save of the set-up: the program's state and the main window's caption
// read again from the books.
void ReadSetupAgain();
// As a window opens: the program's state read again when the books' set-up is no longer the one it
// read, so that the window is built on the books as they stand; true when it was read again.
// Nothing when the state was never read from the books, or they cannot be reached (every save
// still holds the set-up against them).
bool FollowBooksSetup();

}  // namespace Toolkit
