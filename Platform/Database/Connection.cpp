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
    return std::make_unique<PostgresConnection>(connectionString, parsed);
}

Value Connection::scalar(std::string_view sql, const Params& params) {
    Recordset rs = query(sql, params);
    if (rs.empty() || rs.fieldCount() == 0) return {};
    return rs.at(0, 0);
}

}  // namespace Db
