#pragma once
// What a master row held when a card showed it. An update made over it first checks, inside its own
// transaction and with the row locked, that the row still holds exactly that: otherwise another user
// changed it meanwhile, and writing what the card shows would silently undo their change. Values are
// compared, not a stamp, so a change made twice in one second (or one day) still tells. A row that
// postings also move (balances, stock, Last_Update) compares only the columns the card writes.

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Database/Connection.h"

namespace AMBSystem {

inline constexpr const char* kRowChangedByAnotherUser =
    "This record was changed by another user after you opened it. Show it again to see the change.";

class RowChangedError : public std::runtime_error {
public:
    RowChangedError() : std::runtime_error(kRowChangedByAnotherUser) {}
};

class ShownRow {
public:
    ShownRow() = default;  // nothing shown: an update over it is not checked

    using Key = std::vector<std::pair<std::string, Db::Value>>;  // column and value, all of them matched

    // The row of that key as it stands now (none: the row is gone). Table and key column are
    // program names, checked as identifiers.
    static ShownRow Read(Db::Connection& db, const std::string& table, const std::string& keyColumn,
                         const Db::Value& key);
    // The same for a key of several columns, comparing only the columns named (none: all). A row
    // whose other columns move with the business (a number counter) compares what the card shows.
    // A key that several rows share (the lines of a record) compares them all.
    static ShownRow Read(Db::Connection& db, const std::string& table, const Key& key,
                         const std::vector<std::string>& columns = {});

    bool shown() const { return shown_; }

    // Within the writer's transaction: locks the row and throws RowChangedError unless it still
    // holds what was read. Nothing when nothing was shown.
    void requireUnchanged(Db::Connection& db) const;

private:
    std::vector<Db::Value> readValues(Db::Connection& db, bool lock) const;

    std::string select_;  // the compared columns of the keyed row, with the key's values
    std::vector<Db::Value> keyValues_;
    std::vector<Db::Value> values_;
    bool shown_ = false;
};

}  // namespace AMBSystem
