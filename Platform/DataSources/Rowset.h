#pragma once
// The rows of one query, read once into memory and served by position, with a row filter and a sort
// applied locally: the lookup dialogs and grid data sources narrow and order the rows without asking
// the database again. Requery reads the rows afresh and keeps the filter and the sort.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/DataSources/RowFilter.h"
#include "Platform/Database/Connection.h"

namespace DataSources {

enum class FieldType { Text, Number, Date };

class Rowset {
public:
    // Reads every row of the query on the connection, which must outlive the rowset.
    // Throws Db::DatabaseError; the rowset is then closed.
    void open(Db::Connection& connection, std::string sql, Db::Params params = {});
    // Reads the same query again. Throws Db::DatabaseError and keeps the rows it had.
    void requery();
    bool isOpen() const { return connection_ != nullptr; }
    const std::string& sql() const { return sql_; }

    size_t fieldCount() const { return rows_.fieldCount(); }
    const std::string& fieldName(size_t field) const { return rows_.fieldName(field); }
    // The kind of the field's values: the first one that is not Null decides; Text when all are.
    FieldType fieldType(size_t field) const { return types_.at(field); }
    int fieldIndex(std::string_view name) const { return rows_.fieldIndex(name); }

    // Rows that pass the filter, in the sort order.
    size_t recordCount() const { return visible_.size(); }
    const Db::Value& value(size_t record, size_t field) const { return rows_.at(visible_.at(record), field); }
    // Every row the query read, whatever the filter.
    size_t totalCount() const { return rows_.recordCount(); }

    // The filter text as it was set ("" for none). A text that cannot be parsed throws
    // FilterError and leaves the filter as it was.
    const std::string& filter() const { return filterText_; }
    void setFilter(std::string_view text);

    // Orders the rows by one field, ascending or descending; by the field's kind, or as texts
    // (without regard to letter case). Rows that compare equal keep the query's order.
    enum class SortAs { FieldType, Text };
    void sort(size_t field, bool ascending, SortAs as = SortAs::FieldType);

private:
    void load(Db::Recordset rows);
    void refresh();

    Db::Connection* connection_ = nullptr;
    std::string sql_;
    Db::Params params_;
    Db::Recordset rows_;
    std::vector<FieldType> types_;
    std::string filterText_;
    RowFilter filter_;
    struct SortKey {
        size_t field;
        bool ascending;
        SortAs as;
    };
    std::optional<SortKey> sort_;
    std::vector<size_t> visible_;
};

}  // namespace DataSources
