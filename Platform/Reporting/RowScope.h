#pragma once
// What template expressions see while the layout walks the rows: formulas, parameters, lookups,
// the fields of the current row, summaries and the page number.

#include <vector>

#include "Platform/Reporting/Expression.h"
#include "Platform/Reporting/ReportInput.h"

namespace Reporting {

class RowScope : public Scope {
public:
    static constexpr size_t noRow = static_cast<size_t>(-1);

    explicit RowScope(const ReportInput& input);

    void setRow(size_t row) { row_ = row; }
    size_t row() const { return row_; }
    void setPage(int page) { page_ = page; }

    // Summaries: a group's (or the report's, group -1) sums and counts are known from its first
    // row on; running totals grow as each detail row is consumed.
    void startGroup(int group, size_t firstRow, size_t endRow);
    void consumeRow();

    Value formula(const std::string& name) const override;
    Value field(const std::string& name) const override;
    Value summary(const std::string& name) const override;
    Value lookup(const std::string& query, const std::string& field) const override;
    Value parameter(int index) const override;
    int pageNumber() const override { return page_; }

private:
    double contribution(const Summary& s) const;

    const ReportInput& in_;
    size_t row_ = noRow;
    int page_ = 0;
    std::vector<double> totals_;
    std::vector<double> running_;
};

}  // namespace Reporting
