#pragma once
// The columns a verb writes to one row, gathered in order and written by one INSERT or UPDATE.
// Column names come from code; every value is a bound parameter.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Database/Connection.h"
#include "Platform/Database/RowInserter.h"

namespace AMBSystem {

class RowWriter;

// Writes made with a row's statement: on PostgreSQL inside it, as data-modifying WITH clauses
// ahead of it, so that all of them cost one round trip; on SQLite each on its own, just before it.
class LeadingWrites {
public:
    LeadingWrites& add(std::string sql, Db::Params params);
    // The row's columns written to the row of the key.
    LeadingWrites& addUpdate(const RowWriter& row, std::string_view table, std::string_view keyColumn,
                             const Db::Value& key);
    bool empty() const { return writes_.empty(); }
    // The statement to run with the writes ahead of it, their parameters put before `params`; on
    // SQLite the writes are run here and the statement is returned as it is.
    std::string lead(Db::Connection& connection, std::string statement, Db::Params& params) const;
    // The writes alone, each on its own.
    void run(Db::Connection& connection) const;

private:
    std::vector<std::pair<std::string, Db::Params>> writes_;
};

class RowWriter {
public:
    // A figure at or beyond the amount bound (AmountBound.h) throws std::runtime_error with the
    // bound's text.
    RowWriter& set(std::string_view column, Db::Value value);
    // A new row leaves a column unwritten when its text is blank.
    RowWriter& setWhenNotBlank(std::string_view column, std::string_view text);
    RowWriter& setTrimmedWhenNotBlank(std::string_view column, std::string_view text);
    // The columns of another writer after these, for one statement.
    RowWriter& append(const RowWriter& more);
    bool empty() const { return values_.empty(); }

    void insert(Db::Connection& connection, std::string_view table, const LeadingWrites& first = {}) const;
    // Rows changed (of this table: not the leading writes').
    int64_t update(Db::Connection& connection, std::string_view table, std::string_view keyColumn,
                   const Db::Value& key, const LeadingWrites& first = {}) const;
    // Rows changed, for a key of several columns.
    int64_t update(Db::Connection& connection, std::string_view table, const std::vector<std::string>& keyColumns,
                   const Db::Params& keys, const LeadingWrites& first = {}) const;
    // Rewrites the row of the key, or adds it with the key columns when there is none; true when
    // added. Under a unique key, a row that another user adds at the same moment makes the insert
    // fail with a Constraint error instead of being overwritten.
    bool save(Db::Connection& connection, std::string_view table, const std::vector<std::string>& keyColumns,
              const Db::Params& keys) const;

private:
    friend class RowBatch;
    friend class LeadingWrites;
    // "UPDATE table SET a = ?, ... WHERE key = ? AND ...", its values then the keys in params.
    std::string updateStatement(std::string_view table, const std::vector<std::string>& keyColumns,
                                const Db::Params& keys, Db::Params& params) const;
    // The column names as the statements list them ("A, B, C"): one text, not a string per column.
    std::string columns_;
    Db::Params values_;
};

// New rows of one table, from their writers, stored a few to a statement: rows that follow one
// another with the same columns share an INSERT, so the rows are stored in the order added. Rows
// held are stored by flush() (a row of other columns stores those before it); not flushed, they
// are dropped.
class RowBatch {
public:
    RowBatch(Db::Connection& connection, std::string table) : connection_(connection), table_(std::move(table)) {}

    void add(const RowWriter& row);
    void flush();

private:
    Db::Connection& connection_;
    std::string table_;
    std::string columns_;  // of the rows held
    std::optional<Db::RowInserter> rows_;
};

// A line's unit text into Unit_Name and Period_Type, split at its first "-"; without one the
// whole text is the unit name and no period type is written.
void SetUnitColumns(RowWriter& row, std::string_view unit);

// Reading a row back: the trimmed column, or `current` when the column is blank.
std::string TrimmedOr(const Db::Value& column, const std::string& current);

// A column the row must hold: Null throws "Invalid use of Null: " + its name.
const Db::Value& Required(const Db::Recordset& row, const char* column);
// A number column read as 0 when Null.
double ZeroWhenNull(const Db::Recordset& row, const char* column);

// An empty text is stored as Null; a text of blanks is not empty.
Db::Value TextOrNull(const std::string& text);
// A load copies a text column only when it holds a text: Null or empty leaves the property.
void CopyText(const Db::Recordset& row, std::string_view column, std::string& property);
// A load copies a value column whenever it is not Null (an empty text included).
void CopyWhenNotNull(const Db::Recordset& row, std::string_view column, std::string& property);
void CopyWhenNotNull(const Db::Recordset& row, std::string_view column, double& property);
void CopyWhenNotNull(const Db::Recordset& row, std::string_view column, bool& property);

}  // namespace AMBSystem
