#pragma once
// A failure reported by the database or by this layer, with the number and description that
// the program shows as "number - description".

#include <stdexcept>
#include <string>

namespace Db {

class DatabaseError : public std::runtime_error {
public:
    enum class Kind {
        Other,
        Connection,      // cannot open or lost the connection
        LockTimeout,     // waited for a lock until the timeout ran out
        WriteConflict,   // a second connection of this program tried to write during an open transaction
        Constraint,      // a key or constraint was violated
        Syntax,          // the statement is not valid SQL, or names an unknown table or column
    };

    DatabaseError(Kind kind, int number, std::string description, std::string sqlState = {})
        : std::runtime_error(description), kind_(kind), number_(number), description_(std::move(description)),
          sqlState_(std::move(sqlState)) {}

    Kind kind() const { return kind_; }
    // The engine's error number: SQLite's extended result code; for PostgreSQL the SQLSTATE read
    // as a decimal number where it is one, else 0.
    int number() const { return number_; }
    const std::string& description() const { return description_; }
    // PostgreSQL's five-character SQLSTATE; empty for SQLite.
    const std::string& sqlState() const { return sqlState_; }
    // "number - description".
    std::string numberAndDescription() const { return std::to_string(number_) + " - " + description_; }

private:
    Kind kind_;
    int number_;
    std::string description_;
    std::string sqlState_;
};

}  // namespace Db
