/*
 * Reads one row over a connection opened for that call; the single-column form wraps its key in a
 * one-entry list and calls the other.
 */
#include "Main/Toolkit/ShownRows.h"

#include "Main/Toolkit/ProgramState.h"

namespace Toolkit {

AMBSystem::ShownRow ReadShownRow(const std::string& table, const std::string& keyColumn, const Db::Value& key,
                                 const std::vector<std::string>& columns) {
    return ReadShownRow(table, AMBSystem::ShownRow::Key{{keyColumn, key}}, columns);
}

AMBSystem::ShownRow ReadShownRow(const std::string& table, const AMBSystem::ShownRow::Key& key,
                                 const std::vector<std::string>& columns) {
    // Covers connecting as well as reading; exceptions of other types still reach the caller.
    try {
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        return AMBSystem::ShownRow::Read(*db, table, key, columns);
    } catch (const Db::DatabaseError&) {
        return {};
    }
}

}  // namespace Toolkit
