#pragma once
// A prepared statement on a bare SQLite handle: the baselines that benchmarks measure the
// database layer against. Header only, so that only benchmarks that link SQLite pull it in.

#include <sqlite3.h>

#include <string>

namespace Bench {

class RawStatement {
public:
    RawStatement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~RawStatement() { sqlite3_finalize(stmt_); }
    RawStatement(const RawStatement&) = delete;
    RawStatement& operator=(const RawStatement&) = delete;

    sqlite3_stmt* get() const { return stmt_; }
    RawStatement& text(int index, const std::string& value) {
        sqlite3_bind_text(stmt_, index, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    RawStatement& number(int index, double value) {
        sqlite3_bind_double(stmt_, index, value);
        return *this;
    }
    // True while the statement yields a row.
    bool step() { return sqlite3_step(stmt_) == SQLITE_ROW; }
    std::string column(int index) const {
        const unsigned char* value = sqlite3_column_text(stmt_, index);
        return value ? reinterpret_cast<const char*>(value) : "";
    }
    double real(int index) const { return sqlite3_column_double(stmt_, index); }
    // Runs to the end and makes the statement ready for its next use.
    void run() {
        while (step()) {
        }
        reset();
    }
    void reset() { sqlite3_reset(stmt_); }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// A bare handle on the file with the session settings the database layer opens its connections
// with, so that a baseline pays what a verb's own connection pays.
inline sqlite3* OpenRawSqlite(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_busy_timeout(db, 30000);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    return db;
}

}  // namespace Bench
