#include "Platform/Database/SqliteConnection.h"
#include "Platform/Database/BooksAdvice.h"

#include <sqlite3.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <utility>

namespace Db {
namespace {

// The books are for their owner only: a new database file is made 0600, and SQLite gives its
// journal files the rights of the database file.
void createOwnerOnly(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

// The URI that opens a file for reading only. In a folder that cannot be written SQLite cannot
// make the journal's shared-memory file, so the file is opened as one nobody changes.
std::string readOnlyUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += hex[static_cast<unsigned char>(c) >> 4];
            uri += hex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return uri + (::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0 ? "?mode=ro" : "?immutable=1");
}

// Which connection of this process holds the write lock of each database file.
class WriteLockRegistry {
public:
    static WriteLockRegistry& instance() {
        static WriteLockRegistry registry;
        return registry;
    }
    const void* holder(const std::string& path) {
        std::lock_guard lock(mutex_);
        auto it = holders_.find(path);
        return it == holders_.end() ? nullptr : it->second;
    }
    void take(const std::string& path, const void* owner) {
        std::lock_guard lock(mutex_);
        holders_[path] = owner;
    }
    void release(const std::string& path, const void* owner) {
        std::lock_guard lock(mutex_);
        auto it = holders_.find(path);
        if (it != holders_.end() && it->second == owner) holders_.erase(it);
    }

private:
    std::mutex mutex_;
    std::unordered_map<std::string, const void*> holders_;
};

DatabaseError::Kind kindOf(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return DatabaseError::Kind::LockTimeout;
        case SQLITE_CONSTRAINT: return DatabaseError::Kind::Constraint;
        case SQLITE_CANTOPEN:
        case SQLITE_NOTADB: return DatabaseError::Kind::Connection;
        default: return DatabaseError::Kind::Other;
    }
}

bool isDateDeclaration(const char* declared) {
    return declared && (strcasecmp(declared, "DATETIME") == 0 || strcasecmp(declared, "DATE") == 0 ||
                        strcasecmp(declared, "TIMESTAMP") == 0);
}

// The column's value is looked up once and read through, rather than once for each question of it.
void appendColumn(std::vector<Value>& cells, sqlite3_stmt* stmt, int column, bool isDate) {
    sqlite3_value* value = sqlite3_column_value(stmt, column);
    switch (sqlite3_value_type(value)) {
        case SQLITE_NULL: cells.emplace_back(); return;
        case SQLITE_INTEGER: cells.emplace_back(static_cast<long long>(sqlite3_value_int64(value))); return;
        case SQLITE_FLOAT: cells.emplace_back(sqlite3_value_double(value)); return;
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            const std::string_view view(text ? text : "", static_cast<size_t>(sqlite3_value_bytes(value)));
            if (isDate) {
                if (auto date = DateTime::fromIso(view)) {
                    cells.emplace_back(*date);
                    return;
                }
            }
            cells.emplace_back(view);
        }
    }
}

// The statements the libraries and the shared checks run over one set of books number some
// hundreds: a cache of fewer is emptied again and again, and each of them is prepared anew.
constexpr size_t kStatementCacheSize = 2000;

// What a path names now (device, inode); none when nothing is there.
std::optional<std::pair<uint64_t, uint64_t>> fileAt(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return std::pair<uint64_t, uint64_t>{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

}  // namespace

// Opening a handle reads the whole schema, and the libraries open a connection for many a single
// lookup: a closed connection's handle is kept for the next connection of its file while another
// connection of the process has the file open. When the file's last connection closes, its kept
// handles are closed first, so that last close folds the journal into the file as it always did.
// A kept handle is taken again only while the path still names the file it has open.
class SqliteConnection::KeptHandles {
public:
    // Never destroyed: a connection may close after the program's statics are gone.
    static KeptHandles& instance() {
        static KeptHandles* store = new KeptHandles;
        return *store;
    }

    std::optional<Handle> take(const std::string& path, const std::string& opener) {
        std::lock_guard lock(mutex_);
        forgetInherited();
        const auto found = files_.find(path);
        if (found == files_.end()) return std::nullopt;
        std::deque<std::pair<std::string, Handle>>& idle = found->second.idle;
        for (auto it = idle.rbegin(); it != idle.rend(); ++it) {
            if (it->first != opener) continue;
            Handle handle = std::move(it->second);
            idle.erase(std::next(it).base());
            if (fileAt(path) == handle.file) return handle;
            close(handle);  // of a file no longer there: the others go at the last close
            return std::nullopt;
        }
        return std::nullopt;
    }

    void opened(const std::string& path) {
        std::lock_guard lock(mutex_);
        forgetInherited();
        ++files_[path].open;
    }

    // A connection closes: its handle is kept when it may serve another and others stay open.
    void closed(const std::string& path, const std::string& opener, Handle handle, bool reusable) {
        std::lock_guard lock(mutex_);
        forgetInherited();
        Kept& kept = files_[path];
        if (kept.open > 0) --kept.open;
        if (kept.open == 0) {
            for (auto& [unused, idle] : kept.idle) close(idle);
            files_.erase(path);
            close(handle);
            return;
        }
        if (!reusable) {
            close(handle);
            return;
        }
        kept.idle.emplace_back(opener, std::move(handle));
        if (kept.idle.size() > kPerFile) {
            close(kept.idle.front().second);
            kept.idle.pop_front();
        }
    }

    static void close(Handle& handle) {
        for (auto& [sql, cached] : handle.statements) sqlite3_finalize(cached.stmt);
        handle.statements.clear();
        sqlite3_close(handle.db);
        handle.db = nullptr;
    }

private:
    // A handful covers the connections the libraries open one inside another.
    static constexpr size_t kPerFile = 4;

    struct Kept {
        size_t open = 0;
        std::deque<std::pair<std::string, Handle>> idle;  // oldest first
    };

    // A forked child must not touch its parent's handles: it forgets them unclosed.
    void forgetInherited() {
        if (owner_ == ::getpid()) return;
        for (auto& [path, kept] : files_)
            for (auto& [opener, idle] : kept.idle) idle.statements.clear();
        files_.clear();
        owner_ = ::getpid();
    }

    std::mutex mutex_;
    std::unordered_map<std::string, Kept> files_;
    pid_t owner_ = ::getpid();
};

// A cached prepared statement with its parameters bound; reset for reuse when it goes out of scope.
class SqliteConnection::Statement {
public:
    explicit Statement(CachedStatement& cached)
        : stmt_(cached.stmt), lastRows_(&cached.lastRows), columns_(&cached.columns) {}
    Statement(Statement&& other) noexcept
        : stmt_(std::exchange(other.stmt_, nullptr)),
          lastRows_(std::exchange(other.lastRows_, nullptr)),
          columns_(std::exchange(other.columns_, nullptr)) {}
    ~Statement() {
        if (!stmt_) return;
        // Its bindings stay: the next use binds every parameter again before it steps.
        sqlite3_reset(stmt_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    size_t& lastRows() const { return *lastRows_; }
    ResultColumns& columns() const { return *columns_; }

private:
    sqlite3_stmt* stmt_;
    size_t* lastRows_;
    ResultColumns* columns_;
};

// The columns as the statement is prepared now: read again only once SQLite has prepared it anew
// (after a change of the schema), when they may have changed.
const SqliteConnection::ResultColumns& SqliteConnection::columnsOf(sqlite3_stmt* stmt, ResultColumns& columns) {
    const int prepared = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
    const int count = sqlite3_column_count(stmt);
    if (columns.names && columns.preparedAs == prepared && columns.names->size() == static_cast<size_t>(count))
        return columns;
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(count));
    columns.isDate.clear();
    for (int c = 0; c < count; ++c) {
        names.emplace_back(sqlite3_column_name(stmt, c));
        columns.isDate.push_back(isDateDeclaration(sqlite3_column_decltype(stmt, c)));
    }
    columns.names = std::make_shared<const FieldNames>(std::move(names));
    columns.preparedAs = prepared;
    return columns;
}

SqliteConnection::SqliteConnection(const std::string& connectionString, const ConnectionString& parsed, OpenMode mode)
    : Connection(Dialect::SQLite, connectionString) {
    const std::string file = parsed.value("Database");
    if (file.empty())
        throw DatabaseError(DatabaseError::Kind::Connection, 0, "The connection string names no database file (Database=...)");
    std::error_code ec;
    path_ = std::filesystem::weakly_canonical(file, ec).string();
    if (ec) path_ = file;
    if (mode == OpenMode::Existing && !std::filesystem::exists(path_))
        throw DatabaseError(DatabaseError::Kind::Connection, SQLITE_CANTOPEN, "The database file does not exist: " + path_);
    const bool readOnly = parsed.value("ReadOnly") == "1";
    if (mode == OpenMode::CreateIfMissing && !readOnly) createOwnerOnly(path_);

    const int flags = readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX
                               : SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX |
                                     (mode == OpenMode::CreateIfMissing ? SQLITE_OPEN_CREATE : 0);
    const std::string target = readOnly ? readOnlyUri(path_) : path_;
    opener_ = target + '\n' + std::to_string(flags) + '\n' + std::to_string(parsed.timeoutSeconds());
    if (std::optional<Handle> kept = KeptHandles::instance().take(path_, opener_)) {
        db_ = kept->db;
        statements_ = std::move(kept->statements);
        file_ = kept->file;
    } else {
        openHandle(target, flags, parsed.timeoutSeconds(), readOnly);
    }
    KeptHandles::instance().opened(path_);
}

void SqliteConnection::openHandle(const std::string& target, int flags, int timeoutSeconds, bool readOnly) {
    const int rc = sqlite3_open_v2(target.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError(DatabaseError::Kind::Connection, rc, "Cannot open the database file " + path_ + ": " + message);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, timeoutSeconds * 1000);
    try {
        if (!readOnly) {
            run("PRAGMA journal_mode=WAL");
            run("PRAGMA synchronous=FULL");
        }
    } catch (...) {
        sqlite3_close(db_);
        throw;
    }
    file_ = fileAt(path_).value_or(std::pair<uint64_t, uint64_t>{});
}

SqliteConnection::~SqliteConnection() {
    if (inTransaction_) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        releaseWriteLock();
    }
    KeptHandles::instance().closed(path_, opener_, Handle{db_, std::move(statements_), file_}, idle());
}

bool SqliteConnection::idle() const {
    if (!sqlite3_get_autocommit(db_)) return false;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db_, nullptr); s != nullptr; s = sqlite3_next_stmt(db_, s))
        if (sqlite3_stmt_busy(s)) return false;
    return true;
}

void SqliteConnection::fail(int rc, std::string_view what) const {
    std::string message = sqlite3_errmsg(db_);
    DatabaseError::Kind kind = kindOf(rc);
    if (kind == DatabaseError::Kind::Other && (message.find("syntax error") != std::string::npos ||
                                              message.find("no such") != std::string::npos))
        kind = DatabaseError::Kind::Syntax;
    if (kind == DatabaseError::Kind::LockTimeout)
        message = "The database is locked by another user; try again. (" + message + ")";
    if ((rc & 0xff) == SQLITE_READONLY)
        message = "The books are read-only: nothing can be saved. (" + message + ")";
    if ((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB) message = DamagedBooksText(message);
    if ((rc & 0xff) == SQLITE_FULL) message = FullDiskText(message);
    (void)what;
    throw DatabaseError(kind, rc, message);
}

void SqliteConnection::run(const char* sql) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(rc, sql);
}

void SqliteConnection::refuseWriteDuringOtherTransaction() const {
    const void* holder = WriteLockRegistry::instance().holder(path_);
    if (holder && holder != this)
        throw DatabaseError(DatabaseError::Kind::WriteConflict, SQLITE_BUSY,
                            "This write cannot run on a second connection while another connection of the program "
                            "holds an open transaction on the same database; it must go through that transaction's "
                            "connection.");
}

void SqliteConnection::begin() {
    if (inTransaction_)
        throw DatabaseError(DatabaseError::Kind::Other, 0, "A transaction is already open on this connection.");
    refuseWriteDuringOtherTransaction();
    run("BEGIN IMMEDIATE");
    inTransaction_ = true;
    WriteLockRegistry::instance().take(path_, this);
}

void SqliteConnection::releaseWriteLock() {
    inTransaction_ = false;
    WriteLockRegistry::instance().release(path_, this);
}

void SqliteConnection::commit() {
    if (!inTransaction_) throw DatabaseError(DatabaseError::Kind::Other, 0, "There is no open transaction to commit.");
    run("COMMIT");
    releaseWriteLock();
}

void SqliteConnection::rollback() {
    if (!inTransaction_) return;
    if (!sqlite3_get_autocommit(db_)) {
        const int rc = sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) fail(rc, "ROLLBACK");
    }
    releaseWriteLock();
}

SqliteConnection::Statement SqliteConnection::prepare(std::string_view sql, ParamsView params) {
    auto it = statements_.find(sql);
    if (it == statements_.end()) {
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                                          nullptr);
        if (rc != SQLITE_OK) fail(rc, sql);
        if (!stmt) throw DatabaseError(DatabaseError::Kind::Syntax, 0, "The statement is empty.");
        if (statements_.size() >= kStatementCacheSize) {
            for (auto& [s, cached] : statements_) sqlite3_finalize(cached.stmt);
            statements_.clear();
        }
        it = statements_.emplace(std::string(sql), CachedStatement{stmt, 0}).first;
    }
    Statement statement(it->second);
    bind(statement.get(), params, sql, false);
    return statement;
}

void SqliteConnection::bind(sqlite3_stmt* stmt, ParamsView params, std::string_view sql, bool keepCopies) {
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != static_cast<int>(params.size()))
        throw DatabaseError(DatabaseError::Kind::Other, SQLITE_RANGE,
                            "The statement takes " + std::to_string(expected) + " parameters but was given " +
                                std::to_string(params.size()) + ".");
    unsigned heldDates = 0;
    for (int i = 0; i < expected; ++i) {
        const Value& v = params[static_cast<size_t>(i)];
        int rc = SQLITE_OK;
        switch (v.type()) {
            case Value::Type::Null: rc = sqlite3_bind_null(stmt, i + 1); break;
            case Value::Type::Integer: rc = sqlite3_bind_int64(stmt, i + 1, v.integer()); break;
            case Value::Type::Double: rc = sqlite3_bind_double(stmt, i + 1, v.real()); break;
            case Value::Type::Text:
                rc = sqlite3_bind_text(stmt, i + 1, v.text().data(), static_cast<int>(v.text().size()),
                                       keepCopies ? SQLITE_TRANSIENT : SQLITE_STATIC);
                break;
            case Value::Type::DateTime: {
                if (const std::string* iso = keepCopies ? nullptr : isoOf(v.dateTime(), heldDates)) {
                    rc = sqlite3_bind_text(stmt, i + 1, iso->data(), static_cast<int>(iso->size()), SQLITE_STATIC);
                } else {
                    const std::string copied = v.dateTime().toIso();
                    rc = sqlite3_bind_text(stmt, i + 1, copied.data(), static_cast<int>(copied.size()), SQLITE_TRANSIENT);
                }
                break;
            }
        }
        if (rc != SQLITE_OK) fail(rc, sql);
    }
}

// A slot that this statement is bound to keeps its text until the next statement is bound.
const std::string* SqliteConnection::isoOf(const Text::DateTime& at, unsigned& held) {
    for (size_t s = 0; s < boundDates_.size(); ++s)
        if (!boundDates_[s].iso.empty() && boundDates_[s].at == at) {
            held |= 1u << s;
            return &boundDates_[s].iso;
        }
    for (size_t tries = 0; tries < boundDates_.size(); ++tries) {
        const size_t s = nextBoundDate_++ % boundDates_.size();
        if (held & (1u << s)) continue;
        boundDates_[s] = {at, at.toIso()};
        held |= 1u << s;
        return &boundDates_[s].iso;
    }
    return nullptr;
}

int64_t SqliteConnection::execute(std::string_view sql, ParamsView params) {
    Statement statement = prepare(sql, params);
    if (!inTransaction_ && !sqlite3_stmt_readonly(statement.get())) refuseWriteDuringOtherTransaction();
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) fail(rc, sql);
    return sqlite3_changes64(db_);
}

// The cells are reserved for expectedRows at once: grown cell by cell, a large result would be
// moved to ever larger fresh memory, which the allocator hands back to the system and takes
// again on every run, each page of it a fault. The columns are taken after the first step, which
// prepares the statement again when the schema changed since it was last run.
int SqliteConnection::readRows(sqlite3_stmt* stmt, ResultColumns& columns, size_t maxRows, Recordset& out, bool& done,
                               size_t expectedRows) {
    int rc = maxRows > 0 ? sqlite3_step(stmt) : SQLITE_ROW;
    const ResultColumns& current = columnsOf(stmt, columns);
    const int count = static_cast<int>(current.names->size());
    std::vector<Value> cells;
    cells.reserve(std::min(expectedRows, maxRows) * static_cast<size_t>(count));
    for (size_t rows = 0; rows < maxRows && rc == SQLITE_ROW; ++rows) {
        for (int c = 0; c < count; ++c) appendColumn(cells, stmt, c, current.isDate[static_cast<size_t>(c)]);
        if (rows + 1 < maxRows) rc = sqlite3_step(stmt);
    }
    done = rc != SQLITE_ROW;
    out = Recordset(current.names, std::move(cells));
    return rc;
}

Recordset SqliteConnection::query(std::string_view sql, ParamsView params) {
    Statement statement = prepare(sql, params);
    sqlite3_stmt* stmt = statement.get();
    if (!inTransaction_ && !sqlite3_stmt_readonly(stmt)) refuseWriteDuringOtherTransaction();
    Recordset rows;
    bool done = false;
    const int rc = readRows(stmt, statement.columns(), static_cast<size_t>(-1), rows, done, statement.lastRows());
    if (rc != SQLITE_DONE) fail(rc, sql);
    statement.lastRows() = rows.recordCount();
    return rows;
}

// Owns a statement of its own, outside the cache, stepped as rows are fetched.
class SqliteConnection::RowCursor final : public Cursor {
public:
    RowCursor(SqliteConnection& connection, sqlite3_stmt* stmt, std::string sql)
        : connection_(connection), stmt_(stmt), sql_(std::move(sql)) {}
    ~RowCursor() override { sqlite3_finalize(stmt_); }

    // Each batch reserves as many rows as the one before gave.
    Recordset fetch(size_t maxRows) override {
        Recordset rows;
        if (done_) maxRows = 0;
        const int rc = readRows(stmt_, columns_, maxRows, rows, done_, lastRows_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) connection_.fail(rc, sql_);
        lastRows_ = rows.recordCount();
        return rows;
    }

private:
    SqliteConnection& connection_;
    sqlite3_stmt* stmt_;
    std::string sql_;
    bool done_ = false;
    ResultColumns columns_;
    size_t lastRows_ = 0;
};

std::unique_ptr<Cursor> SqliteConnection::openCursor(std::string_view sql, ParamsView params) {
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), 0, &stmt, nullptr);
    if (rc != SQLITE_OK) fail(rc, sql);
    if (!stmt) throw DatabaseError(DatabaseError::Kind::Syntax, 0, "The statement is empty.");
    auto cursor = std::make_unique<RowCursor>(*this, stmt, std::string(sql));
    if (!sqlite3_stmt_readonly(stmt)) throw DatabaseError(DatabaseError::Kind::Other, 0, "A cursor only reads.");
    bind(stmt, params, sql, true);  // the parameters end before the cursor does
    return cursor;
}

Recordset SqliteConnection::queryForUpdate(std::string_view sql, ParamsView params) {
    // BEGIN IMMEDIATE already holds the one write lock of the file.
    return query(sql, params);
}

int64_t SqliteConnection::lastInsertId() { return sqlite3_last_insert_rowid(db_); }

// The key is the row's id, which the engine hands back without a RETURNING clause's extra pass.
int64_t SqliteConnection::insertReturningKey(std::string_view sql, ParamsView params, std::string_view) {
    execute(sql, params);
    return lastInsertId();
}

void SqliteConnection::executeScript(std::string_view sql) {
    if (!inTransaction_) refuseWriteDuringOtherTransaction();
    run(std::string(sql).c_str());
}

std::vector<std::string> SqliteConnection::tableNames() {
    Recordset rs = query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
    std::vector<std::string> names;
    for (; !rs.eof(); rs.moveNext()) names.push_back(rs.field(size_t{0}).toString());
    return names;
}

std::vector<std::string> SqliteConnection::columnNames(std::string_view table) {
    Recordset rs = query("SELECT name FROM pragma_table_info(?) ORDER BY cid", {Value(table)});
    std::vector<std::string> names;
    for (; !rs.eof(); rs.moveNext()) names.push_back(rs.field(size_t{0}).toString());
    return names;
}

}  // namespace Db
