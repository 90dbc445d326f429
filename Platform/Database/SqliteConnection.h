#pragma once
// The embedded engine: a SQLite database file in WAL mode.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <unordered_map>
#include <vector>

#include "Platform/Database/Connection.h"
#include "Platform/Database/ConnectionString.h"
#include "Platform/Database/StatementText.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Db {

class SqliteConnection final : public Connection {
public:
    SqliteConnection(const std::string& connectionString, const ConnectionString& parsed, OpenMode mode);
    ~SqliteConnection() override;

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

    // The canonical path of the database file.
    const std::string& path() const { return path_; }

private:
    class Statement;
    class RowCursor;
    Statement prepare(std::string_view sql, ParamsView params);
    void bind(sqlite3_stmt* stmt, ParamsView params, std::string_view sql, bool keepCopies);
    void refuseWriteDuringOtherTransaction() const;
    void run(const char* sql);
    void openHandle(const std::string& target, int flags, int timeoutSeconds, bool readOnly);
    [[noreturn]] void fail(int rc, std::string_view what) const;
    void releaseWriteLock();

    sqlite3* db_ = nullptr;
    std::string path_;
    // How the handle was opened (target, flags, time-out): a kept handle serves only a connection
    // that would open it alike.
    std::string opener_;
    // The file the handle has open, as the system names it (device, inode).
    std::pair<uint64_t, uint64_t> file_{};
    bool inTransaction_ = false;
    // A statement's result columns: their names, shared by every result it gives, and which of
    // them are declared as dates.
    struct ResultColumns {
        std::shared_ptr<const FieldNames> names;
        std::vector<bool> isDate;
        int preparedAs = -1;  // how often SQLite had prepared the statement again when they were read
    };
    // The columns as the statement is prepared now, read into `columns` when they are not there.
    static const ResultColumns& columnsOf(sqlite3_stmt* stmt, ResultColumns& columns);
    // Steps the statement and collects up to maxRows rows; done when it has no more.
    static int readRows(sqlite3_stmt* stmt, ResultColumns& columns, size_t maxRows, Recordset& out, bool& done,
                        size_t expectedRows);
    // A prepared statement kept for reuse, with the number of rows its last query gave: the next
    // query reserves that many at once rather than growing its cells row by row; and its result
    // columns, read once rather than on every query.
    struct CachedStatement {
        sqlite3_stmt* stmt;
        size_t lastRows = 0;
        ResultColumns columns = {};
    };
    ByStatementText<CachedStatement> statements_;
    // The engine's handle and what was prepared on it, which outlive the connection while another
    // connection of the process has the file open.
    struct Handle {
        sqlite3* db = nullptr;
        ByStatementText<CachedStatement> statements;
        std::pair<uint64_t, uint64_t> file{};
    };
    class KeptHandles;
    // Whether the handle may serve another connection: no transaction and no statement under way.
    bool idle() const;
    // The stored text of the dates bound last: a posting binds its day and its stamp to statement
    // after statement. The statement is bound to these texts themselves, without a copy. An empty
    // text: none yet.
    struct BoundDate {
        Text::DateTime at;
        std::string iso;
    };
    std::array<BoundDate, 4> boundDates_{};
    size_t nextBoundDate_ = 0;
    // The slot's text of a date, marked in `held` (the slots the statement being bound is bound to,
    // which no other date of it takes); null when each slot is held.
    const std::string* isoOf(const Text::DateTime& at, unsigned& held);
};

}  // namespace Db
