/*
 * Answers the names in template expressions from the run's input, the current row and the
 * summaries. The layout sets the fields and fills the row, calls startGroup where a group begins
 * and consumeRow for each row. Fields and summaries not found here are sought in the outer scope,
 * while formulas, lookups and parameters come from the shared input.
 */
#include "Platform/Reporting/RowScope.h"

#include "Platform/Reporting/ReportError.h"
#include "Platform/Text/Strings.h"

namespace Reporting {

// Input, summaries and outer are kept as pointers and must outlive the scope; the three vectors
// run parallel to summaries.
RowScope::RowScope(const ReportInput& input, const std::vector<Summary>& summaries, std::string query, const RowScope* outer)
    : in_(&input),
      summaries_(&summaries),
      query_(std::move(query)),
      outer_(outer),
      running_(summaries.size(), 0.0),
      given_(summaries.size()),
      instance_(summaries.size(), 0) {}

void RowScope::startGroup(int group) {
    for (size_t i = 0; i < summaries_->size(); ++i) {
        const Summary& s = (*summaries_)[i];
        if (s.group != group) continue;
        running_[i] = 0;
        given_[i].reset();
        // Takes the next instance's total, so groups must start in the same order as in the pass
        // that collected them. Totals must be set before this call; without one, the summary grows
        // with the rows.
        if (totals_ && s.kind != Summary::Kind::Running && instance_[i] < (*totals_)[i].size())
            given_[i] = (*totals_)[i][instance_[i]++];
    }
}

void RowScope::consumeRow() {
    for (size_t i = 0; i < summaries_->size(); ++i) {
        const Summary& s = (*summaries_)[i];
        // A count without an expression takes every row; with one, the values 5, empty, 7 count as
        // 2.
        if (s.kind == Summary::Kind::Count) running_[i] += s.value.empty() || !s.value.evaluate(*this).isNull() ? 1 : 0;
        else running_[i] += s.value.evaluate(*this).asNumber();
    }
}

Value RowScope::formula(const std::string& name) const {
    const auto it = in_->formulas.find(Text::UCase(name));
    if (it == in_->formulas.end()) throw ReportError("the formula " + name + " is not declared");
    return it->second;
}

Value RowScope::field(const std::string& name) const {
    const int column = fields_.index(name);
    if (column < 0) {
        if (outer_) return outer_->field(name);
        throw ReportError("the query " + query_ + " has no field " + name);
    }
    // A known field without a row reads as empty and does not fall through to the outer scope.
    if (!hasRow_) return {};  // no data: fields read as empty
    return Value::of(row_[static_cast<size_t>(column)]);
}

Value RowScope::summary(const std::string& name) const {
    for (size_t i = 0; i < summaries_->size(); ++i) {
        const Summary& s = (*summaries_)[i];
        if (!Text::EqualsNoCase(s.name, name)) continue;
        // For a group with amounts 5 and 7, a given sum reads 12 even in the header, while a
        // running total reads 0, then 5, then 12.
        return Value::number(s.kind != Summary::Kind::Running && given_[i] ? *given_[i] : running_[i]);
    }
    if (outer_) return outer_->summary(name);
    throw ReportError("the summary " + name + " is not declared");
}

Value RowScope::lookup(const std::string& query, const std::string& field) const {
    const auto it = in_->lookups.find(Text::UCase(query));
    if (it == in_->lookups.end()) throw ReportError("there is no lookup query " + query);
    const int column = it->second.fieldIndex(field);
    // Checked before the rows, so an unknown field is an error even when the lookup is empty. Only
    // the first row is ever read.
    if (column < 0) throw ReportError("the query " + query + " has no field " + field);
    return it->second.empty() ? Value() : Value::of(it->second.at(0, static_cast<size_t>(column)));
}

Value RowScope::parameter(int index) const {
    const auto it = in_->parameters.find(index);
    if (it == in_->parameters.end()) throw ReportError("the stored-procedure parameter " + std::to_string(index) + " was not given");
    return Value::date(it->second);
}

}  // namespace Reporting
