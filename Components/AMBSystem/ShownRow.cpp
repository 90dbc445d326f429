#include "Components/AMBSystem/ShownRow.h"

#include "Components/AMBSystem/SqlIdentifier.h"

namespace AMBSystem {

ShownRow ShownRow::Read(Db::Connection& db, const std::string& table, const std::string& keyColumn,
                        const Db::Value& key) {
    return Read(db, table, Key{{keyColumn, key}});
}

ShownRow ShownRow::Read(Db::Connection& db, const std::string& table, const Key& key,
                        const std::vector<std::string>& columns) {
    ShownRow row;
    std::string list;
    for (const std::string& column : columns) list += (list.empty() ? "" : ", ") + std::string(CheckedIdentifier(column));
    row.select_ = "SELECT " + (list.empty() ? std::string("*") : list) + " FROM " + std::string(CheckedIdentifier(table));
    for (size_t i = 0; i < key.size(); ++i) {
        row.select_ += (i == 0 ? " WHERE " : " AND ") + std::string(CheckedIdentifier(key[i].first)) + " = ?";
        row.keyValues_.push_back(key[i].second);
    }
    row.select_ += " ORDER BY 1";  // the lines of a record (several rows) in one order
    row.values_ = row.readValues(db, false);
    row.shown_ = true;
    return row;
}

std::vector<Db::Value> ShownRow::readValues(Db::Connection& db, bool lock) const {
    const Db::Recordset rs = lock ? db.queryForUpdate(select_, keyValues_) : db.query(select_, keyValues_);
    std::vector<Db::Value> values;
    for (size_t row = 0; row < rs.recordCount(); ++row)
        for (size_t column = 0; column < rs.fieldCount(); ++column) values.push_back(rs.at(row, column));
    return values;
}

void ShownRow::requireUnchanged(Db::Connection& db) const {
    if (shown_ && readValues(db, true) != values_) throw RowChangedError();
}

}  // namespace AMBSystem
