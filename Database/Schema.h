#pragma once
// The database schema: one definition per table, from which each engine's DDL is made,
// the views, and the reference-row steps that a new database ships with.
//
// A database records the schema steps it has had in Schema_Steps. Opening an older database
// adds the tables and columns it lacks, re-creates the views and runs the reference steps it has
// not had. A reference step runs once per database: change what a step writes under a new name.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Database/Connection.h"

namespace Schema {

enum class ColumnType { Text, Integer, Double, DateTime, Identity };

struct Column {
    std::string name;
    ColumnType type;
    Db::Value defaultValue;  // Null: no default
};

struct Index {
    std::vector<std::string> columns;
    bool unique = false;
};

class Table {
public:
    explicit Table(std::string name) : name_(std::move(name)) {}

    // The row identifier, assigned by the database; also the primary key.
    Table& identity(std::string column);
    Table& text(std::string column, Db::Value defaultValue = {});
    Table& integer(std::string column, Db::Value defaultValue = {});
    Table& real(std::string column, Db::Value defaultValue = {});
    Table& dateTime(std::string column);
    Table& primaryKey(std::vector<std::string> columns);
    Table& index(std::vector<std::string> columns);
    Table& uniqueIndex(std::vector<std::string> columns);

    const std::string& name() const { return name_; }
    const std::vector<Column>& columns() const { return columns_; }
    const std::vector<std::string>& primaryKeyColumns() const { return primaryKey_; }
    const std::vector<Index>& indexes() const { return indexes_; }

private:
    Table& add(std::string column, ColumnType type, Db::Value defaultValue);

    std::string name_;
    std::vector<Column> columns_;
    std::vector<std::string> primaryKey_;
    std::vector<Index> indexes_;
};

struct View {
    std::string name;
    std::string sqliteSql;    // the SELECT for SQLite
    std::string postgresSql;  // the SELECT for PostgreSQL (the same text where both run it)
};

struct ReferenceStep {
    std::string name;
    std::function<void(Db::Connection&)> apply;
};

class Catalog {
public:
    Table& table(std::string name);
    void view(std::string name, std::string sql) { view(std::move(name), sql, sql); }
    void view(std::string name, std::string sqliteSql, std::string postgresSql);
    void step(std::string name, std::function<void(Db::Connection&)> apply);

    const std::vector<Table>& tables() const { return tables_; }
    const std::vector<View>& views() const { return views_; }
    const std::vector<ReferenceStep>& steps() const { return steps_; }
    const Table* findTable(std::string_view name) const;

    // Changes whenever a table, column, index, view or step name changes.
    uint64_t fingerprint(Db::Dialect dialect) const;

private:
    std::vector<Table> tables_;
    std::vector<View> views_;
    std::vector<ReferenceStep> steps_;
};

// The program's whole schema.
const Catalog& catalog();

// DDL of one table and its indexes for an engine.
std::string createTableSql(const Table& table, Db::Dialect dialect);
std::vector<std::string> createIndexSql(const Table& table, Db::Dialect dialect);
std::string addColumnSql(const Table& table, const Column& column, Db::Dialect dialect);

// Brings a database up to the catalog, in one transaction of its own on the connection.
void upgrade(Db::Connection& connection, const Catalog& schema = catalog());

// Creates a new, complete database for a connection string: the SQLite file, or the PostgreSQL
// database (through the server's "postgres" database). Fails when it exists already.
void createDatabase(const std::string& connectionString, const Catalog& schema = catalog());
bool databaseExists(const std::string& connectionString);

}  // namespace Schema
