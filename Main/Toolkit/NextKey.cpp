#include "Main/Toolkit/NextKey.h"

#include <stdexcept>
#include <string>

#include "Components/AMBSystem/SqlIdentifier.h"

namespace Toolkit {

void LockTableForWriting(Db::Connection& db, std::string_view table) {
    if (!db.inTransaction()) throw std::logic_error("A table is held for writing inside the transaction that writes it");
    const std::string name(AMBSystem::CheckedIdentifier(table));
    // SQLite's transaction holds the one write lock already.
    if (db.dialect() == Db::Dialect::PostgreSQL) db.execute("LOCK TABLE " + name + " IN SHARE ROW EXCLUSIVE MODE");
}

int32_t NextKeyForInsert(Db::Connection& db, std::string_view table, std::string_view keyColumn) {
    LockTableForWriting(db, table);
    const std::string name(AMBSystem::CheckedIdentifier(table));
    const std::string key(AMBSystem::CheckedIdentifier(keyColumn));
    const Db::Value highest = db.scalar("SELECT MAX(" + key + ") FROM " + name);
    return (highest.isNull() ? 0 : static_cast<int32_t>(highest.toDouble())) + 1;
}

}  // namespace Toolkit
