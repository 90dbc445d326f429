/*
 * Hands out rows one by one from the current batch, fetching another through the cursor when it is
 * used up.
 */
#include "Platform/Reporting/RowStream.h"

#include "Platform/Text/Strings.h"

namespace Reporting {

namespace {
constexpr size_t kBatch = 256;
}

Fields::Fields(const Db::Recordset& rows) {
    for (size_t c = 0; c < rows.fieldCount(); ++c) names_.push_back(rows.fieldName(c));
}

int Fields::index(std::string_view name) const {
    for (size_t c = 0; c < names_.size(); ++c)
        if (Text::EqualsNoCase(names_[c], name)) return static_cast<int>(c);
    return -1;
}

// Members initialise in their declared order: cursor, batch, then fields, each needing the one
// before.
RowStream::RowStream(std::unique_ptr<Db::Cursor> cursor)
    : cursor_(std::move(cursor)), batch_(cursor_->fetch(kBatch)), fields_(batch_) {}

RowStream::RowStream(Db::Recordset rows) : batch_(std::move(rows)), fields_(batch_) {}

bool RowStream::next(Row& row) {
    if (position_ >= batch_.recordCount()) {
        // A short batch is the last: 300 rows come as 256 and 44, with no third fetch. Exactly 256
        // rows need a second fetch, which comes back empty.
        if (!cursor_ || batch_.recordCount() < kBatch) return false;
        batch_ = cursor_->fetch(kBatch);
        position_ = 0;
        if (batch_.empty()) return false;
    }
    row.resize(fields_.size());
    for (size_t c = 0; c < row.size(); ++c) row[c] = batch_.at(position_, c);
    ++position_;
    return true;
}

}  // namespace Reporting
