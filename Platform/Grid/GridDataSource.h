#pragma once
// What a grid asks of an object that serves its cells instead of holding them: the grid reads
// each cell as it draws it and hands back the cells the user changed. Fields and records count
// from 0; record 0 is the first data row, shown below the caption row.

#include <cstdint>
#include <string>

namespace GridModel {

class GridDataSource {
public:
    virtual ~GridDataSource() = default;

    virtual int32_t GetFieldCount() = 0;
    virtual int32_t GetRecordCount() = 0;
    // The caption of a column.
    virtual std::string GetFieldName(int32_t Field) = 0;
    // The text of one cell; the empty text for a missing value.
    virtual std::string GetData(int32_t Field, int32_t Record) = 0;
    // The user changed one cell; a read-only source ignores it.
    virtual void SetData(int32_t Field, int32_t Record, const std::string& NewData) = 0;
};

}  // namespace GridModel
