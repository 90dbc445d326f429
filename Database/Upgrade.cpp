#include <strings.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "Database/Schema.h"
#include "Platform/Database/ConnectionString.h"

namespace Schema {
namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::set<std::string> lowerSet(const std::vector<std::string>& names) {
    std::set<std::string> out;
    for (const auto& n : names) out.insert(lower(n));
    return out;
}

class StepRecord {
public:
    explicit StepRecord(Db::Connection& c) : c_(c) {
        c_.executeScript("CREATE TABLE IF NOT EXISTS Schema_Steps (Step_Name " +
                         std::string(c.dialect() == Db::Dialect::SQLite ? "TEXT COLLATE NOCASE" : "text") +
                         " PRIMARY KEY, Applied_On " + (c.dialect() == Db::Dialect::SQLite ? "DATETIME" : "timestamp") +
                         ")");
    }
    bool has(const std::string& name) {
        return !c_.query("SELECT Step_Name FROM Schema_Steps WHERE Step_Name = ?", {name}).empty();
    }
    void add(const std::string& name) {
        c_.execute("INSERT INTO Schema_Steps (Step_Name, Applied_On) VALUES (?, ?)", {name, Db::DateTime::now()});
    }

private:
    Db::Connection& c_;
};

std::string fingerprintStep(const Catalog& schema, Db::Dialect dialect) {
    return "schema " + std::to_string(schema.fingerprint(dialect));
}

void upgradeTables(Db::Connection& c, const Catalog& schema, StepRecord& record) {
    const auto existing = lowerSet(c.tableNames());
    for (const Table& table : schema.tables()) {
        if (!existing.count(lower(table.name()))) {
            c.executeScript(createTableSql(table, c.dialect()));
            record.add("table " + table.name());
        } else {
            const auto columns = lowerSet(c.columnNames(table.name()));
            for (const Column& column : table.columns()) {
                if (columns.count(lower(column.name))) continue;
                c.executeScript(addColumnSql(table, column, c.dialect()));
                record.add("column " + table.name() + "." + column.name);
            }
        }
        for (const auto& sql : createIndexSql(table, c.dialect())) c.executeScript(sql);
    }
}

void recreateViews(Db::Connection& c, const Catalog& schema) {
    const auto& views = schema.views();
    for (auto it = views.rbegin(); it != views.rend(); ++it) c.executeScript("DROP VIEW IF EXISTS " + it->name);
    for (const View& view : views)
        c.executeScript("CREATE VIEW " + view.name + " AS " +
                        (c.dialect() == Db::Dialect::SQLite ? view.sqliteSql : view.postgresSql));
}

bool isIdentifier(const std::string& name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// The server's maintenance database, reached with the same credentials.
std::string maintenanceConnectionString(Db::ConnectionString parsed) {
    parsed.set("Database", "postgres");
    parsed.remove("dbname");
    return parsed.toString();
}

std::string postgresDatabaseName(const Db::ConnectionString& parsed) {
    std::string name = parsed.value("Database", parsed.value("dbname"));
    if (!isIdentifier(name))
        throw Db::DatabaseError(Db::DatabaseError::Kind::Connection, 0,
                                "The database name must be letters, digits and \"_\" only: \"" + name + "\"");
    return name;
}

}  // namespace

void upgrade(Db::Connection& c, const Catalog& schema) {
    if (c.dialect() == Db::Dialect::PostgreSQL) c.executeScript("CREATE EXTENSION IF NOT EXISTS citext");
    Db::Transaction transaction(c);
    StepRecord record(c);
    const std::string current = fingerprintStep(schema, c.dialect());
    if (record.has(current)) return;  // rolls back the empty transaction

    upgradeTables(c, schema, record);
    recreateViews(c, schema);
    for (const ReferenceStep& step : schema.steps()) {
        if (record.has(step.name)) continue;
        step.apply(c);
        record.add(step.name);
    }
    c.execute("DELETE FROM Schema_Steps WHERE Step_Name LIKE 'schema %'");
    record.add(current);
    transaction.commit();
}

bool databaseExists(const std::string& connectionString) {
    const auto parsed = Db::ConnectionString::parse(connectionString);
    const auto dialect = Db::dialectOfKind(parsed.value("Driver"));
    if (dialect == Db::Dialect::SQLite) {
        std::error_code ec;
        return std::filesystem::file_size(parsed.value("Database"), ec) > 0 && !ec;
    }
    auto server = Db::Connection::open(maintenanceConnectionString(parsed));
    return !server->query("SELECT 1 FROM pg_database WHERE datname = ?", {postgresDatabaseName(parsed)}).empty();
}

void createDatabase(const std::string& connectionString, const Catalog& schema) {
    const auto parsed = Db::ConnectionString::parse(connectionString);
    if (databaseExists(connectionString))
        throw Db::DatabaseError(Db::DatabaseError::Kind::Other, 0, "The database exists already.");
    if (Db::dialectOfKind(parsed.value("Driver")) == Db::Dialect::PostgreSQL) {
        auto server = Db::Connection::open(maintenanceConnectionString(parsed));
        // A database name cannot be a bound parameter; it was checked to be a plain identifier.
        server->executeScript("CREATE DATABASE " + postgresDatabaseName(parsed));
    } else {
        const std::filesystem::path file = parsed.value("Database");
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    }
    auto connection = Db::Connection::open(connectionString, Db::OpenMode::CreateIfMissing);
    upgrade(*connection, schema);
}

}  // namespace Schema
