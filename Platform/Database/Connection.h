#pragma once
// An open connection to the program's database, SQLite or PostgreSQL.
//
// Every value a statement compares or stores is a bound parameter, written "?" in the SQL text;
// table and column names come only from code. Statements are written once in SQL that both
// engines run; code branches on dialect() only where the two must differ.
//
// Transactions: begin() takes SQLite's one write lock at once (BEGIN IMMEDIATE), so rows read
// afterwards cannot change under the caller until commit() or rollback(). On PostgreSQL,
// queryForUpdate() locks the rows it reads. Lock waits end after the connection string's Timeout.
// On SQLite, a write on a second connection while another connection of this process holds an
// open transaction on the same file fails at once (DatabaseError::Kind::WriteConflict).

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Database/DatabaseError.h"
#include "Platform/Database/Dialect.h"
#include "Platform/Database/Recordset.h"
#include "Platform/Database/Value.h"

namespace Db {

using Params = std::vector<Value>;

// The values a statement is given, read where they are: a Params, or a braced list written at the
// call, of which no vector is made. It only lives as a statement's parameter, for that one call.
class ParamsView {
public:
    ParamsView() = default;
    ParamsView(const Params& params) : values_(params) {}
    ParamsView(std::initializer_list<Value> values) : values_(values.begin(), values.size()) {}
    ParamsView(std::span<const Value> values) : values_(values) {}

    size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }
    const Value& operator[](size_t index) const { return values_[index]; }
    auto begin() const { return values_.begin(); }
    auto end() const { return values_.end(); }

private:
    std::span<const Value> values_;
};

// A forward-only read of a query's rows, a batch at a time, for results too large to hold.
// It must end before its connection does. On PostgreSQL it reads inside the transaction open on
// the connection, or else inside one of its own that ends with it (open none meanwhile).
class Cursor {
public:
    virtual ~Cursor() = default;
    // The next rows, at most maxRows; a recordset without rows (but with the field names) at the end.
    virtual Recordset fetch(size_t maxRows) = 0;
};

enum class OpenMode { Existing, CreateIfMissing };

class Connection {
public:
    // Opens the database a connection string names (see ConnectionString.h). Throws DatabaseError.
    // A missing SQLite file is an error unless mode is CreateIfMissing.
    static std::unique_ptr<Connection> open(const std::string& connectionString, OpenMode mode = OpenMode::Existing);

    virtual ~Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Dialect dialect() const { return dialect_; }
    // The connection string this connection was opened with.
    const std::string& connectionString() const { return connectionString_; }

    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;

    // Runs one statement; returns the number of rows it changed.
    virtual int64_t execute(std::string_view sql, ParamsView params = {}) = 0;
    virtual Recordset query(std::string_view sql, ParamsView params = {}) = 0;
    // Reads rows that this transaction is about to change, locking them until it ends.
    virtual Recordset queryForUpdate(std::string_view sql, ParamsView params = {}) = 0;
    // Reads a query's rows as they are fetched rather than all at once. Throws DatabaseError.
    virtual std::unique_ptr<Cursor> openCursor(std::string_view sql, ParamsView params = {}) = 0;
    // The first field of the first row, or Null when there is no row.
    Value scalar(std::string_view sql, ParamsView params = {});
    // The identity that the last insert on this connection gave.
    virtual int64_t lastInsertId() = 0;
    // Runs an INSERT of one row and returns the identity its key column was given.
    virtual int64_t insertReturningKey(std::string_view sql, ParamsView params, std::string_view keyColumn) = 0;
    // Runs statements separated by ";" without parameters: schema scripts only.
    virtual void executeScript(std::string_view sql) = 0;

    // Names of the tables and of one table's columns, as the database reports them.
    virtual std::vector<std::string> tableNames() = 0;
    virtual std::vector<std::string> columnNames(std::string_view table) = 0;

protected:
    Connection(Dialect dialect, std::string connectionString)
        : dialect_(dialect), connectionString_(std::move(connectionString)) {}

private:
    Dialect dialect_;
    std::string connectionString_;
};

// Rolls back on scope exit unless committed, so a failure never half-writes a document.
class Transaction {
public:
    explicit Transaction(Connection& connection) : connection_(connection) { connection_.begin(); }
    ~Transaction() {
        if (!done_) {
            try {
                connection_.rollback();
            } catch (...) {
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit() {
        connection_.commit();
        done_ = true;
    }
    void rollback() {
        done_ = true;
        connection_.rollback();
    }

private:
    Connection& connection_;
    bool done_ = false;
};

// A step that succeeds or changes nothing, inside or outside the caller's transaction: within an
// open transaction a savepoint that a failure rolls back to, leaving the transaction open;
// without one, a transaction of its own. Undone on scope exit unless released.
class Savepoint {
public:
    Savepoint(Connection& connection, std::string name);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;
    void release();

private:
    Connection& connection_;
    std::string name_;  // empty: the step runs in a transaction of its own
    bool done_ = false;
};

}  // namespace Db
