/*
 * Gathers column names and bound values side by side, turns them into INSERT or UPDATE text and
 * runs it on the connection. The two lists must keep the same order and length, because
 * placeholders are matched by position. Writes that go along with a row are queued separately and
 * merged in when its statement runs. Runs of rows with the same columns are held for a shared
 * INSERT until flushed, and the helpers at the end read columns back with Null handled.
 */
#include "Components/AMBSystem/RowWriter.h"

#include <algorithm>
#include <stdexcept>

#include "Components/AMBSystem/AmountBound.h"
#include "Platform/Text/Strings.h"

namespace AMBSystem {

LeadingWrites& LeadingWrites::add(std::string sql, Db::Params params) {
    writes_.emplace_back(std::move(sql), std::move(params));
    return *this;
}

void LeadingWrites::run(Db::Connection& connection) const {
    for (const auto& [sql, values] : writes_) connection.execute(sql, values);
}

// On PostgreSQL one write of two parameters ahead of a row of three gives "WITH Leading_Write_0 AS
// (...)" and the statement, with five parameters. The parts share one snapshot there, so none sees
// what another wrote to the tables; on SQLite each sees the writes run before it.
std::string LeadingWrites::lead(Db::Connection& connection, std::string statement, Db::Params& params) const {
    if (writes_.empty()) return statement;
    if (connection.dialect() == Db::Dialect::SQLite) {
        run(connection);
        return statement;
    }
    std::string with;
    Db::Params all;
    for (const auto& [sql, values] : writes_) {
        with.append(with.empty() ? "WITH " : ", ").append("Leading_Write_" + std::to_string(all.size()));
        with.append(" AS (").append(sql).append(")");
        all.insert(all.end(), values.begin(), values.end());
    }
    // Placeholders are filled by position and the WITH text comes first, so the row's own values
    // go last.
    all.insert(all.end(), params.begin(), params.end());
    params = std::move(all);
    return with + " " + statement;
}

RowWriter& RowWriter::set(std::string_view column, Db::Value value) {
    // Every figure a document stores passes here: one the books cannot keep to the cent is refused
    // before anything of its row is written.
    if (value.type() == Db::Value::Type::Double) WithinAmountBound(value.real());
    if (values_.empty()) {  // a row has a few dozen columns at most: grown once, not column by column
        columns_.reserve(32 * 24);
        values_.reserve(32);
    }
    if (!values_.empty()) columns_.append(", ", 2);
    columns_.append(column.data(), column.size());
    values_.push_back(std::move(value));
    return *this;
}

// " A " is stored here with its blanks; the trimmed variant below stores "A".
RowWriter& RowWriter::setWhenNotBlank(std::string_view column, std::string_view text) {
    if (!Text::TrimView(text).empty()) set(column, text);
    return *this;
}

RowWriter& RowWriter::setTrimmedWhenNotBlank(std::string_view column, std::string_view text) {
    return setWhenNotBlank(column, Text::TrimView(text));
}

RowWriter& RowWriter::append(const RowWriter& more) {
    if (more.values_.empty()) return *this;
    // The separator depends on whether this writer held values before, so the names are joined
    // before the values are added. The added values met the amount bound when the other writer's
    // set took them.
    columns_.append(values_.empty() ? "" : ", ").append(more.columns_);
    values_.insert(values_.end(), more.values_.begin(), more.values_.end());
    return *this;
}

void RowWriter::insert(Db::Connection& connection, std::string_view table, const LeadingWrites& first) const {
    std::string sql = "INSERT INTO ";
    sql.reserve(64 + table.size() + columns_.size() + 3 * values_.size());
    sql.append(table).append(" (").append(columns_).append(") VALUES (");
    for (size_t i = 0; i < values_.size(); ++i) sql.append(i == 0 ? "?" : ", ?");
    sql.append(")");
    if (first.empty()) {
        connection.execute(sql, values_);
        return;
    }
    // The writes' parameters are put in front of the row's, so this works on a copy and leaves the
    // writer as it was.
    Db::Params params = values_;
    const std::string statement = first.lead(connection, std::move(sql), params);
    connection.execute(statement, params);
}

void RowBatch::add(const RowWriter& row) {
    // Names and their order both count: a row of "B, A" after one of "A, B" starts a new INSERT.
    if (!rows_ || row.columns_ != columns_) {
        // The held rows must be stored before emplace replaces their inserter, or they would be
        // lost.
        flush();
        std::vector<std::string_view> names;
        for (std::string_view rest = row.columns_; !rest.empty();) {
            const size_t comma = rest.find(", ");
            names.push_back(rest.substr(0, comma));
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 2);
        }
        columns_ = row.columns_;
        rows_.emplace(connection_, table_, names);
    }
    rows_->add(row.values_);
}

std::string RowWriter::updateStatement(std::string_view table, const std::vector<std::string>& keyColumns,
                                       const Db::Params& keys, Db::Params& params) const {
    std::string sql = "UPDATE ";
    sql.reserve(64 + table.size() + columns_.size() + 4 * values_.size() + 32 * keyColumns.size());
    sql.append(table).append(" SET ");
    // "A, B" becomes "A = ?, B = ?".
    for (size_t from = 0; from <= columns_.size();) {
        // For "A, B", four characters long, the first comma is at 1 and the next name starts at 3;
        // with no further comma the name ends at 4, and from becomes 6, which ends the loop.
        const size_t comma = std::min(columns_.find(", ", from), columns_.size());
        sql.append(from == 0 ? "" : ", ").append(columns_, from, comma - from).append(" = ?");
        from = comma + 2;
    }
    for (size_t i = 0; i < keyColumns.size(); ++i) sql.append(i == 0 ? " WHERE " : " AND ").append(keyColumns[i]).append(" = ?");
    params.clear();
    params.reserve(values_.size() + keys.size());
    params.insert(params.end(), values_.begin(), values_.end());
    params.insert(params.end(), keys.begin(), keys.end());
    return sql;
}

// The text and parameters are fixed at this call: columns set on the row afterwards are not part
// of the write.
LeadingWrites& LeadingWrites::addUpdate(const RowWriter& row, std::string_view table, std::string_view keyColumn,
                                        const Db::Value& key) {
    Db::Params params;
    std::string sql = row.updateStatement(table, {std::string(keyColumn)}, {key}, params);
    return add(std::move(sql), std::move(params));
}

void RowBatch::flush() {
    if (rows_) rows_->flush();
}

int64_t RowWriter::update(Db::Connection& connection, std::string_view table, std::string_view keyColumn,
                          const Db::Value& key, const LeadingWrites& first) const {
    return update(connection, table, std::vector<std::string>{std::string(keyColumn)}, Db::Params{key}, first);
}

int64_t RowWriter::update(Db::Connection& connection, std::string_view table,
                          const std::vector<std::string>& keyColumns, const Db::Params& keys,
                          const LeadingWrites& first) const {
    // With no column to set there is no UPDATE to carry the leading writes, so they run alone and
    // no row of the table counts as changed.
    if (values_.empty()) {
        first.run(connection);
        return 0;
    }
    Db::Params params;
    std::string sql = updateStatement(table, keyColumns, keys, params);
    const std::string statement = first.lead(connection, std::move(sql), params);
    return connection.execute(statement, params);
}

bool RowWriter::save(Db::Connection& connection, std::string_view table, const std::vector<std::string>& keyColumns,
                     const Db::Params& keys) const {
    // An UPDATE counts a row that meets the key even when its values stay the same, so a count
    // above 0 proves that the row exists.
    if (update(connection, table, keyColumns, keys) > 0) return false;
    RowWriter added = *this;
    // The key columns must not be set on the writer already, since the INSERT would then name them
    // twice; keys needs a value for each key column.
    for (size_t i = 0; i < keyColumns.size(); ++i) added.set(keyColumns[i], keys[i]);
    added.insert(connection, table);
    return true;
}

void SetUnitColumns(RowWriter& row, std::string_view unit) {
    // "Box-Day-2" gives the unit name "Box" and the period type "Day-2"; "Box-" writes an empty
    // period type, while "Box" writes none.
    const size_t dash = unit.find('-');
    row.set("Unit_Name", std::string(unit.substr(0, dash)));
    if (dash != std::string_view::npos) row.set("Period_Type", std::string(unit.substr(dash + 1)));
}

// Only the column's text is trimmed; current comes back exactly as given.
std::string TrimmedOr(const Db::Value& column, const std::string& current) {
    std::string text = Text::Trim(column.toString());
    return text.empty() ? current : text;
}

const Db::Value& Required(const Db::Recordset& row, const char* column) {
    const Db::Value& value = row[column];
    if (value.isNull()) throw std::runtime_error(std::string("Invalid use of Null: ") + column);
    return value;
}

double ZeroWhenNull(const Db::Recordset& row, const char* column) {
    return row[column].isNull() ? 0 : row[column].toDouble();
}

Db::Value TextOrNull(const std::string& text) { return text.empty() ? Db::Value() : Db::Value(text); }

// Nothing is trimmed here, so a column holding only blanks still replaces the property.
void CopyText(const Db::Recordset& row, std::string_view column, std::string& property) {
    std::string text = row[column].toString();
    if (!text.empty()) property = std::move(text);
}

void CopyWhenNotNull(const Db::Recordset& row, std::string_view column, std::string& property) {
    if (!row[column].isNull()) property = row[column].toString();
}

void CopyWhenNotNull(const Db::Recordset& row, std::string_view column, double& property) {
    if (!row[column].isNull()) property = row[column].toDouble();
}

void CopyWhenNotNull(const Db::Recordset& row, std::string_view column, bool& property) {
    if (!row[column].isNull()) property = row[column].toBool();
}

}  // namespace AMBSystem
