#pragma once
// The general-ledger lines of one account as a grid data source, with a first row in which the
// user types a condition per column ("> 100" under Debit, "'abc'" under Reference). The conditions
// of all columns, joined by AND, narrow the lines already read; nothing the user types reaches
// the database. A text the row filter cannot read is answered by a message and all lines.

#include <memory>
#include <string>
#include <vector>

#include "Platform/DataSources/Rowset.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/GridDataSource.h"

namespace Toolkit {

// The account whose lines a FlexFilterADO created next shows; the account history form sets it.
extern std::string CurrentAccountNo;

class FlexFilterADO : public GridModel::GridDataSource {
public:
    // Reads the lines of CurrentAccountNo on a connection of its own. Throws Db::DatabaseError.
    explicit FlexFilterADO(const std::string& connectionString);

    int32_t GetFieldCount() override;
    int32_t GetRecordCount() override;  // the filter row and the lines
    std::string GetFieldName(int32_t Field) override;
    std::string GetData(int32_t Field, int32_t Record) override;
    // Only the filter row takes edits.
    void SetData(int32_t Field, int32_t Record, const std::string& NewData) override;

    // The row filter the typed conditions make, as it was last applied ("" for none).
    const std::string& Filter() const { return rows_.filter(); }
    // How many times the lines were read: once at creation and once per changed filter.
    int Reads() const { return reads_; }

private:
    std::string joinedFilter() const;
    void applyFilter();

    std::unique_ptr<Db::Connection> connection_;
    DataSources::Rowset rows_;
    std::vector<std::string> filters_;
    int reads_ = 0;
};

}  // namespace Toolkit
