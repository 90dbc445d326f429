#pragma once
// The server engine: PostgreSQL through libpq.

#include "Platform/Database/Connection.h"
#include "Platform/Database/ConnectionString.h"
#include "Platform/Database/StatementText.h"

struct pg_conn;
struct pg_result;

namespace Db {

class PostgresConnection final : public Connection {
public:
    PostgresConnection(const std::string& connectionString, const ConnectionString& parsed);
    ~PostgresConnection() override;

    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override { return inTransaction_; }

    int64_t execute(std::string_view sql, ParamsView params = {}) override;
    Recordset query(std::string_view sql, ParamsView params = {}) override;
    Recordset queryForUpdate(std::string_view sql, ParamsView params = {}) override;
    std::unique_ptr<Cursor> openCursor(std::string_view sql, ParamsView params = {}) override;
    int64_t lastInsertId() override;
    int64_t insertReturningKey(std::string_view sql, ParamsView params, std::string_view keyColumn) override;
    void executeScript(std::string_view sql) override;
    std::vector<std::string> tableNames() override;
    std::vector<std::string> columnNames(std::string_view table) override;

    // libpq's keyword/value pairs for a connection string (Driver and Timeout left out).
    static std::vector<std::pair<std::string, std::string>> libpqParameters(const ConnectionString& parsed);

private:
    class Result;
    class RowCursor;
    void connect(const ConnectionString& parsed);
    Result run(std::string_view sql, ParamsView params);
    const std::string& numbered(std::string_view sql);
    // The name the statement of these parameter types is prepared under on this session; none
    // once the session holds as many as it keeps. Throws the server's refusal of the statement.
    const std::string* prepared(std::string_view sql, const std::vector<unsigned int>& types);
    static bool planOutdated(const Result& result);
    // Forgets every prepared statement, here and on the server.
    void forgetPrepared();
    [[noreturn]] void fail(const Result& result);

    pg_conn* conn_ = nullptr;
    bool inTransaction_ = false;
    int cursors_ = 0;  // names each cursor apart
    ByStatementText<std::string> numberedSql_;
    ByStatementText<std::string> preparedNames_;  // by the statement and its parameters' types
    int64_t preparedCount_ = 0;                   // names each prepared statement apart, forgotten ones too
};

// "?" placeholders as PostgreSQL's "$1", "$2", ...; quoted texts, quoted names and comments are left alone.
std::string numberPlaceholders(std::string_view sql);

}  // namespace Db
