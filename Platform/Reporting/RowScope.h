#pragma once
// What template expressions see while the layout walks the rows: formulas, parameters, lookups,
// the fields of the current row, summaries, the page number and count. A sub-list's scope reads
// its own fields and summaries first and the band's above it after them.

#include <optional>
#include <vector>

#include "Platform/Reporting/Expression.h"
#include "Platform/Reporting/ReportInput.h"
#include "Platform/Reporting/RowStream.h"

namespace Reporting {

class RowScope : public Scope {
public:
    // summaries: the template's, or a sub-list's; query names the rows in error texts.
    RowScope(const ReportInput& input, const std::vector<Summary>& summaries, std::string query,
             const RowScope* outer = nullptr);

    void setFields(Fields fields) { fields_ = std::move(fields); }
    const Fields& fields() const { return fields_; }
    // The current row, filled in place; fields read as empty while there is none.
    Row& row() { return row_; }
    void setHasRow(bool has) { hasRow_ = has; }

    void setPage(int number, int count) { page_ = number, pageCount_ = count; }
    void setContinued(bool continued) { continued_ = continued; }

    // Starts a group's summaries (-1: the whole list): running totals from zero; sums and counts
    // from the totals given for it, or else growing with the rows.
    void startGroup(int group);
    // Adds the current row to every summary.
    void consumeRow();
    // Totals of each summary known before the rows are laid out, one per instance of its group,
    // in order (a pass ahead over the rows fills them).
    using GroupTotals = std::vector<std::vector<double>>;
    void useTotals(const GroupTotals* totals) { totals_ = totals; }
    // The summary's value now, for a pass that collects totals.
    double value(size_t summary) const { return running_[summary]; }
    size_t summaryCount() const { return running_.size(); }

    Value formula(const std::string& name) const override;
    Value field(const std::string& name) const override;
    Value summary(const std::string& name) const override;
    Value lookup(const std::string& query, const std::string& field) const override;
    Value parameter(int index) const override;
    int pageNumber() const override { return outer_ ? outer_->pageNumber() : page_; }
    int pageCount() const override { return outer_ ? outer_->pageCount() : pageCount_; }
    bool continued() const override { return continued_; }

private:
    const ReportInput* in_;
    const std::vector<Summary>* summaries_;
    std::string query_;
    const RowScope* outer_;
    Fields fields_;
    Row row_;
    bool hasRow_ = false;
    int page_ = 0;
    int pageCount_ = 0;
    bool continued_ = false;
    std::vector<double> running_;
    std::vector<std::optional<double>> given_;
    const GroupTotals* totals_ = nullptr;
    std::vector<size_t> instance_;
};

}  // namespace Reporting
