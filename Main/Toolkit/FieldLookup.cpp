#include "Main/Toolkit/FieldLookup.h"

#include "Components/AMBSystem/SqlIdentifier.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Text/Strings.h"

namespace Toolkit {

std::optional<Db::Value> FindFieldValue(const FieldLookup& lookup) {
    using AMBSystem::CheckedIdentifier;
    std::string sql = "SELECT " + std::string(CheckedIdentifier(lookup.column)) + " FROM " +
                      std::string(CheckedIdentifier(lookup.table));
    Db::Params values;
    for (const FieldKey& key : lookup.keys) {
        sql += values.empty() ? " WHERE " : " AND ";
        sql += std::string(CheckedIdentifier(key.column)) + " = ?";
        const bool storedText = lookup.keysAsStored && key.value.type() == Db::Value::Type::Text;
        values.push_back(storedText ? Db::Value(Text::ReplaceQuotes(key.value.toString(), true)) : key.value);
    }
    sql += " LIMIT 1";

    std::unique_ptr<Db::Connection> own;
    Db::Connection* connection = lookup.connection;
    if (!connection) {
        own = Db::Connection::open(Program().Globals.ConnectionString);
        connection = own.get();
    }
    const Db::Recordset rs = connection->query(sql, values);
    if (rs.empty()) return std::nullopt;
    return rs.field(size_t{0});
}

}  // namespace Toolkit
