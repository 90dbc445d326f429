/*
 * Keeps all rows of the query and a list of the positions to show, so filtering and sorting move
 * numbers, not rows. open and requery both pass through load, which works out the column types
 * before refresh rebuilds the list from the filter and then sorts it. setFilter and sort change
 * one setting and run the same refresh.
 */
#include "Platform/DataSources/Rowset.h"

#include <algorithm>

#include "Platform/Text/Strings.h"

namespace DataSources {

namespace {

FieldType typeOf(const Db::Recordset& rows, size_t field) {
    for (size_t r = 0; r < rows.recordCount(); ++r) {
        switch (rows.at(r, field).type()) {
            case Db::Value::Type::Null: continue;
            case Db::Value::Type::Integer:
            case Db::Value::Type::Double: return FieldType::Number;
            case Db::Value::Type::DateTime: return FieldType::Date;
            case Db::Value::Type::Text: return FieldType::Text;
        }
    }
    return FieldType::Text;
}

// -1, 0, 1; Null before everything.
int compareValues(const Db::Value& a, const Db::Value& b, FieldType type) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    switch (type) {
        case FieldType::Number: {
            const double x = a.toDouble(), y = b.toDouble();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case FieldType::Date: {
            const auto x = a.toDateTime(), y = b.toDateTime();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case FieldType::Text: break;
    }
    return Text::UCase(a.toString()).compare(Text::UCase(b.toString()));
}

}  // namespace

void Rowset::open(Db::Connection& connection, std::string sql, Db::Params params) {
    // Cleared before the query, so that a throw leaves the rowset closed; it is set again only
    // once the rows have arrived.
    connection_ = nullptr;
    Db::Recordset rows = connection.query(sql, params);
    connection_ = &connection;
    sql_ = std::move(sql);
    params_ = std::move(params);
    // The old filter and sort hold field numbers of the previous query, so they must go before
    // load applies them to the new rows.
    filterText_.clear();
    filter_ = RowFilter();
    sort_.reset();
    load(std::move(rows));
}

void Rowset::requery() {
    if (!connection_) return;
    load(connection_->query(sql_, params_));
}

void Rowset::load(Db::Recordset rows) {
    rows_ = std::move(rows);
    types_.clear();
    for (size_t f = 0; f < rows_.fieldCount(); ++f) types_.push_back(typeOf(rows_, f));
    // The fields are those of the same query, so the filter's field numbers still hold.
    refresh();
}

void Rowset::setFilter(std::string_view text) {
    // Parsed into a local first: a FilterError then leaves the old filter, its text and the
    // visible rows untouched.
    RowFilter parsed = RowFilter::parse(text, [this](std::string_view name) { return rows_.fieldIndex(name); });
    filter_ = std::move(parsed);
    filterText_ = std::string(text);
    refresh();
}

void Rowset::sort(size_t field, bool ascending, SortAs as) {
    if (field >= fieldCount()) return;
    sort_ = SortKey{field, ascending, as};
    refresh();
}

void Rowset::refresh() {
    visible_.clear();
    for (size_t r = 0; r < rows_.recordCount(); ++r)
        if (filter_.matches(rows_, r)) visible_.push_back(r);
    if (!sort_) return;
    const SortKey key = *sort_;
    const FieldType type = key.as == SortAs::Text ? FieldType::Text : types_.at(key.field);
    std::stable_sort(visible_.begin(), visible_.end(), [&](size_t a, size_t b) {
        const int c = compareValues(rows_.at(a, key.field), rows_.at(b, key.field), type);
        // Descending tests c > 0 instead of negating c < 0, so that of two equal rows neither
        // comes before the other, as stable_sort requires. Null rows then come last.
        return key.ascending ? c < 0 : c > 0;
    });
}

}  // namespace DataSources
