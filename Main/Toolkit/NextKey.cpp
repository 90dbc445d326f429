#include "Main/Toolkit/NextKey.h"

#include <stdexcept>
#include <string>

#include "Components/AMBSystem/SqlIdentifier.h"

namespace Toolkit {

int32_t NextKeyForInsert(Db::Connection& db, std::string_view table, std::string_view keyColumn) {
    if (!db.inTransaction()) throw std::logic_error("A new key is read inside the transaction that inserts it");
    const std::string name(AMBSystem::CheckedIdentifier(table));
    const std::string key(AMBSystem::CheckedIdentifier(keyColumn));
    if (db.dialect() == Db::Dialect::PostgreSQL) db.execute("LOCK TABLE " + name + " IN SHARE ROW EXCLUSIVE MODE");
    const Db::Value highest = db.scalar("SELECT MAX(" + key + ") FROM " + name);
    return (highest.isNull() ? 0 : static_cast<int32_t>(highest.toDouble())) + 1;
}

}  // namespace Toolkit
