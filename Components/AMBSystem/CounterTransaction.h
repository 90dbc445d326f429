#pragma once
// One numbering operation on a document counter (the final numbers' Document_Prefix row, or the
// temporary numbers' Document_Temp_Counter row of the same series): read the next final or
// temporary identity under a row lock on the caller's connection, then raise it by one once the
// caller has written its rows. The raise belongs to the caller's transaction, so a rollback
// restores the counter.
//
// The row stays locked from Get_Last_Counter to the end of the caller's transaction: on
// PostgreSQL a second numbering of the same row waits for it, up to the connection's lock
// timeout, and then fails with the lock error; on SQLite the caller's transaction already holds
// the database's one write lock.

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBSystem {

class CounterTransaction {
public:
    bool SkipChecking = false;  // kept for callers that set it; numbering does not consult it
    std::string CompanyPrefix;
    std::string DocumentPrefix;
    std::string BranchPrefix;

    // The identity read by the last successful Get_Last_Counter, as decimal text; "0" before.
    const std::string& NextDocumentNo() const { return nextDocumentNo_; }
    const std::string& ErrDesc() const { return errDesc_; }

    // Reads and locks the counter of CompanyPrefix, BranchPrefix and DocumentPrefix on cn: the
    // temporary counter when Temp_Flag is true, else the final one. False with ErrDesc unchanged
    // when there is no such row; False with "number - description" on an error. A counter this
    // object already held is dropped unraised.
    bool Get_Last_Counter(Db::Connection& cn, bool Temp_Flag = false);

    // Get_Last_Counter and Increase_Counter in one statement: the next identity, the counter raised
    // for it in the caller's transaction (a rollback restores it), so that the row is held only
    // from here to the caller's commit. False as the two steps fail (no such row; an overflow).
    bool Take_Counter(Db::Connection& cn, bool Temp_Flag = false);
    // Lowers a counter Take_Counter raised, while it still stands where the take left it: a draw
    // given up leaves the counter as it was even for a caller that does not roll back.
    void Give_Back_Counter();

    // Raises the counter that Get_Last_Counter read (whatever Temp_Flag says) and stamps the row.
    // False when no counter is held (never read, or already raised).
    bool Increase_Counter(bool Temp_Flag = false);
    // Increase_Counter for `count` identities handed out at once, from the one read onwards.
    bool RaiseCounterBy(int32_t count);

private:
    struct HeldCounter {
        Db::Connection* connection;
        int64_t rowId;
        const char* column;  // Document_Next_No or Temp_Next_No, which names the row's table too
        int32_t value;
        Text::DateTime stamp;
    };

    std::optional<HeldCounter> held_;
    std::optional<HeldCounter> taken_;  // raised by Take_Counter, for Give_Back_Counter
    std::string nextDocumentNo_ = "0";
    std::string errDesc_;
};

}  // namespace AMBSystem
