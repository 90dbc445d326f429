#include "Main/Toolkit/ShownRows.h"

#include "Main/Toolkit/ProgramState.h"

namespace Toolkit {

AMBSystem::ShownRow ReadShownRow(const std::string& table, const std::string& keyColumn, const Db::Value& key) {
    try {
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        return AMBSystem::ShownRow::Read(*db, table, keyColumn, key);
    } catch (const Db::DatabaseError&) {
        return {};
    }
}

}  // namespace Toolkit
