/*
 * Builds one SELECT from checked names, keeps its text and key values, and stores what it returns
 * as a flat list of values. requireUnchanged runs the same statement again with locking and
 * compares the lists, so both readings go through readValues, which puts the rows in one order.
 */
#include "Components/AMBSystem/ShownRow.h"

#include <algorithm>
#include <string>
#include <utility>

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
    // Table and column names cannot be bound as parameters, so they enter the text through
    // CheckedIdentifier, while the key values are bound.
    row.select_ = "SELECT " + (list.empty() ? std::string("*") : list) + " FROM " + std::string(CheckedIdentifier(table));
    for (size_t i = 0; i < key.size(); ++i) {
        row.select_ += (i == 0 ? " WHERE " : " AND ") + std::string(CheckedIdentifier(key[i].first)) + " = ?";
        row.keyValues_.push_back(key[i].second);
    }
    row.values_ = row.readValues(db, false);
    // Set even when no row came back: values_ is then empty, and a row that appears later counts
    // as a change.
    row.shown_ = true;
    return row;
}

std::vector<Db::Value> ShownRow::readValues(Db::Connection& db, bool lock) const {
    const Db::Recordset rs = lock ? db.queryForUpdate(select_, keyValues_) : db.query(select_, keyValues_);
    // The lines of a record in one order whatever order the database hands them in: rows that
    // share every key column come back in no set order.
    std::vector<std::vector<Db::Value>> rows(rs.recordCount());
    for (size_t row = 0; row < rows.size(); ++row)
        for (size_t column = 0; column < rs.fieldCount(); ++column) rows[row].push_back(rs.at(row, column));
    // Null becomes (false, "") and sorts before an empty text, (true, ""), so the two do not tie.
    const auto text = [](const Db::Value& v) { return std::pair(!v.isNull(), v.isNull() ? std::string() : v.toString()); };
    std::sort(rows.begin(), rows.end(), [&](const std::vector<Db::Value>& a, const std::vector<Db::Value>& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [&](const Db::Value& x, const Db::Value& y) { return text(x) < text(y); });
    });
    std::vector<Db::Value> values;
    for (const std::vector<Db::Value>& row : rows) values.insert(values.end(), row.begin(), row.end());
    return values;
}

void ShownRow::requireUnchanged(Db::Connection& db) const {
    if (shown_ && readValues(db, true) != values_) throw RowChangedError();
}

}  // namespace AMBSystem
