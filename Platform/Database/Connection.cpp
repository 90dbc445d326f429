/*
 * Picks the engine for a connection string and supplies the parts of Connection and Savepoint that
 * work the same on both engines. They reach the database only through the virtual calls query,
 * execute, begin, commit and rollback.
 */
#include "Platform/Database/Connection.h"

#include "Platform/Database/ConnectionString.h"
#include "Platform/Database/PostgresConnection.h"
#include "Platform/Database/SqliteConnection.h"

namespace Db {

std::unique_ptr<Connection> Connection::open(const std::string& connectionString, OpenMode mode) {
    const ConnectionString parsed = ConnectionString::parse(connectionString);
    const std::string driver = parsed.value("Driver");
    const auto dialect = dialectOfKind(driver);
    if (!dialect)
        throw DatabaseError(DatabaseError::Kind::Connection, 0,
                            "The connection string names no known database kind (Driver=SQLITE or Driver=POSTGRESQL): \"" +
                                driver + "\"");
    if (*dialect == Dialect::SQLite) return std::make_unique<SqliteConnection>(connectionString, parsed, mode);
    // The open mode stops here: it is passed on for SQLite alone.
    return std::make_unique<PostgresConnection>(connectionString, parsed);
}

// A Null result can mean either no row or a Null field; callers who must tell them apart need
// query().
Value Connection::scalar(std::string_view sql, ParamsView params) {
    Recordset rs = query(sql, params);
    if (rs.empty() || rs.fieldCount() == 0) return {};
    return rs.at(0, 0);
}

Savepoint::Savepoint(Connection& connection, std::string name) : connection_(connection) {
    if (connection_.inTransaction()) {
        // Set only in this branch, because an empty name_ later tells release() and the destructor
        // to end a whole transaction. The name goes into the SQL text as it stands, so it must be
        // a plain, non-empty identifier.
        name_ = std::move(name);
        connection_.execute("SAVEPOINT " + name_);
    } else {
        connection_.begin();
    }
}

Savepoint::~Savepoint() {
    if (done_) return;
    try {
        if (name_.empty()) {
            connection_.rollback();
        } else {
            connection_.execute("ROLLBACK TO SAVEPOINT " + name_);
            // Rolling back to a savepoint leaves it defined; releasing it removes it from the
            // still open transaction.
            connection_.execute("RELEASE SAVEPOINT " + name_);
        }
    } catch (...) {
    }
}

void Savepoint::release() {
    if (name_.empty())
        connection_.commit();
    else
        connection_.execute("RELEASE SAVEPOINT " + name_);
    // Set last, so if the commit or release throws, the destructor still undoes the step.
    done_ = true;
}

}  // namespace Db
