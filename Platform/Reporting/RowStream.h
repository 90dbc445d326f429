#pragma once
// Rows of a query one at a time: fetched in batches through a cursor, so a long report never
// holds its rows, or walked from rows already read (the short lists under a band).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Database/Connection.h"

namespace Reporting {

using Row = std::vector<Db::Value>;

// Field names of a query, found without regard to letter case.
class Fields {
public:
    Fields() = default;
    explicit Fields(const Db::Recordset& rows);
    int index(std::string_view name) const;  // -1 when absent
    size_t size() const { return names_.size(); }

private:
    std::vector<std::string> names_;
};

class RowStream {
public:
    explicit RowStream(std::unique_ptr<Db::Cursor> cursor);
    explicit RowStream(Db::Recordset rows);

    const Fields& fields() const { return fields_; }
    // Fills row with the next row; false once every row was handed out.
    bool next(Row& row);

private:
    std::unique_ptr<Db::Cursor> cursor_;
    Db::Recordset batch_;
    size_t position_ = 0;
    Fields fields_;
};

}  // namespace Reporting
