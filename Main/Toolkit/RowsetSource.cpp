/*
 * Serves grid cells straight from the rowset, treating a missing or closed one as empty.
 */
#include "Main/Toolkit/RowsetSource.h"

namespace Toolkit {

int32_t RowsetSource::GetFieldCount() { return rows_ && rows_->isOpen() ? static_cast<int32_t>(rows_->fieldCount()) : 0; }

int32_t RowsetSource::GetRecordCount() {
    return rows_ && rows_->isOpen() ? static_cast<int32_t>(rows_->recordCount()) : 0;
}

std::string RowsetSource::GetFieldName(int32_t Field) {
    if (Field < 0 || Field >= GetFieldCount()) return {};
    return rows_->fieldName(static_cast<size_t>(Field));
}

std::string RowsetSource::GetData(int32_t Field, int32_t Record) {
    // With no open rowset both counts are 0, so this check also guards the use of rows_ below. It
    // turns negatives away before the casts would make huge indexes of them.
    if (Field < 0 || Field >= GetFieldCount() || Record < 0 || Record >= GetRecordCount()) return {};
    return rows_->value(static_cast<size_t>(Record), static_cast<size_t>(Field)).toString();
}

}  // namespace Toolkit
