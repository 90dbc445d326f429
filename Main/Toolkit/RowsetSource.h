#pragma once
// The rows of a rowset served to a grid: one column per field, headed by the field's name, a Null
// as the empty text. Read-only: the grid's edits are ignored.

#include <memory>

#include "Platform/DataSources/Rowset.h"
#include "Platform/Grid/GridDataSource.h"

namespace Toolkit {

class RowsetSource : public GridModel::GridDataSource {
public:
    explicit RowsetSource(std::shared_ptr<DataSources::Rowset> rows = std::make_shared<DataSources::Rowset>())
        : rows_(std::move(rows)) {}

    int32_t GetFieldCount() override;
    int32_t GetRecordCount() override;
    std::string GetFieldName(int32_t Field) override;
    std::string GetData(int32_t Field, int32_t Record) override;
    void SetData(int32_t, int32_t, const std::string&) override {}

    DataSources::Rowset& rows() { return *rows_; }
    const std::shared_ptr<DataSources::Rowset>& sharedRows() const { return rows_; }

protected:
    void setRows(std::shared_ptr<DataSources::Rowset> rows) { rows_ = std::move(rows); }

private:
    std::shared_ptr<DataSources::Rowset> rows_;
};

}  // namespace Toolkit
