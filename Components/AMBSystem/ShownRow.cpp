#include "Components/AMBSystem/ShownRow.h"

#include "Components/AMBSystem/SqlIdentifier.h"

namespace AMBSystem {

ShownRow ShownRow::Read(Db::Connection& db, const std::string& table, const std::string& keyColumn,
                        const Db::Value& key) {
    ShownRow row;
    row.table_ = CheckedIdentifier(table);
    row.keyColumn_ = CheckedIdentifier(keyColumn);
    row.key_ = key;
    row.values_ = row.readValues(db, false);
    row.shown_ = true;
    return row;
}

std::vector<Db::Value> ShownRow::readValues(Db::Connection& db, bool lock) const {
    const std::string sql = "SELECT * FROM " + table_ + " WHERE " + keyColumn_ + " = ?";
    const Db::Recordset rs = lock ? db.queryForUpdate(sql, {key_}) : db.query(sql, {key_});
    std::vector<Db::Value> values;
    if (rs.empty()) return values;
    for (size_t column = 0; column < rs.fieldCount(); ++column) values.push_back(rs.at(0, column));
    return values;
}

void ShownRow::requireUnchanged(Db::Connection& db) const {
    if (shown_ && readValues(db, true) != values_) throw RowChangedError();
}

}  // namespace AMBSystem
