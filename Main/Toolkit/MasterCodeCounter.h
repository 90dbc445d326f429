#pragma once
// The next code of a new master record (item, customer, vendor, tax code, tax authority), drawn
// from the branch's counter in Default_General_Preferences inside the caller's transaction: the
// counter row stays locked until that transaction ends, so two users never draw one number, and
// a rollback leaves the counter where it was.

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Database/Connection.h"

namespace Toolkit {

class MasterCodeCounter {
public:
    // counterColumn is one of the table's counters ("ItemNextNo", ...); the connection must be
    // in a transaction.
    MasterCodeCounter(Db::Connection& db, std::string counterColumn, std::string branchPrefix);

    // Reads and locks the counter; nullopt when the branch has no counter row or it is empty.
    std::optional<int32_t> Draw();
    // Sets the counter to the drawn code plus one.
    void Raise(int32_t drawnCode);

private:
    Db::Connection& db_;
    std::string column_;
    std::string branchPrefix_;
};

}  // namespace Toolkit
