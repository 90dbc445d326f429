#pragma once
// Connection strings: "Key=Value" pairs separated by ";", keys in any letter case. A value
// holding ";", "=", "{" or "}" or leading or trailing blanks is written between braces, with
// "}" doubled inside: Password={a;b}}c} is the password "a;b}c".
//
// The Driver key names the engine ("SQLITE" or "POSTGRESQL").
//   SQLite:      Driver=SQLITE;Database=/path/to/AMBD.db[;Timeout=seconds][;ReadOnly=1]
//                ReadOnly=1 reads books whose file or folder cannot be written; nothing can be saved.
//   PostgreSQL:  Driver=POSTGRESQL;Host=...;Port=...;Database=...;User=...[;Password=...][;Timeout=seconds]
//                Further keys are libpq connection keywords, passed on as they stand
//                (for example sslmode, connect_timeout, application_name).
// Timeout is how long a statement waits for a lock before it fails (default 30 seconds).

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Db {

class ConnectionString {
public:
    ConnectionString() = default;
    // Throws DatabaseError on a malformed text (an unclosed brace, a pair without "=").
    static ConnectionString parse(std::string_view text);

    std::optional<std::string> get(std::string_view key) const;
    std::string value(std::string_view key, std::string_view fallback = {}) const;
    // The Timeout key in seconds; throws DatabaseError when it is not a whole number.
    int timeoutSeconds(int fallback = 30) const;
    void set(std::string_view key, std::string value);
    void remove(std::string_view key);
    const std::vector<std::pair<std::string, std::string>>& pairs() const { return pairs_; }

    std::string toString() const;

private:
    std::vector<std::pair<std::string, std::string>> pairs_;
};

// The connection string of one database on the PostgreSQL server a libpq connection text names
// ("host=/tmp/pg port=5432 user=postgres"): its keywords kept, its own database replaced. Throws
// DatabaseError on a text libpq cannot read.
ConnectionString PostgresDatabaseOn(const std::string& libpqText, const std::string& database);

}  // namespace Db
