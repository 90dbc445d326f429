#include "Platform/Reporting/RowScope.h"

#include "Platform/Reporting/ReportError.h"
#include "Platform/Text/Strings.h"

namespace Reporting {

RowScope::RowScope(const ReportInput& input)
    : in_(input), totals_(input.tpl.summaries.size(), 0.0), running_(input.tpl.summaries.size(), 0.0) {}

double RowScope::contribution(const Summary& s) const {
    if (s.kind == Summary::Kind::Count) return s.value.empty() || !s.value.evaluate(*this).isNull() ? 1 : 0;
    return s.value.evaluate(*this).asNumber();
}

void RowScope::startGroup(int group, size_t firstRow, size_t endRow) {
    const size_t current = row_;
    for (size_t i = 0; i < in_.tpl.summaries.size(); ++i) {
        const Summary& s = in_.tpl.summaries[i];
        if (s.group != group) continue;
        running_[i] = 0;
        totals_[i] = 0;
        if (s.kind == Summary::Kind::Running) continue;
        for (size_t r = firstRow; r < endRow; ++r) {
            row_ = r;
            totals_[i] += contribution(s);
        }
    }
    row_ = current;
}

void RowScope::consumeRow() {
    for (size_t i = 0; i < in_.tpl.summaries.size(); ++i) running_[i] += contribution(in_.tpl.summaries[i]);
}

Value RowScope::formula(const std::string& name) const {
    const auto it = in_.formulas.find(Text::UCase(name));
    if (it == in_.formulas.end()) throw ReportError("the formula " + name + " is not declared");
    return it->second;
}

Value RowScope::field(const std::string& name) const {
    const int column = in_.rows.fieldIndex(name);
    if (column < 0) throw ReportError("the query has no field " + name);
    if (row_ == noRow) return {};  // no data: fields read as empty
    return Value::of(in_.rows.at(row_, static_cast<size_t>(column)));
}

Value RowScope::summary(const std::string& name) const {
    const Summary* s = in_.tpl.findSummary(name);
    if (!s) throw ReportError("the summary " + name + " is not declared");
    const size_t i = static_cast<size_t>(s - in_.tpl.summaries.data());
    return Value::number(s->kind == Summary::Kind::Running ? running_[i] : totals_[i]);
}

Value RowScope::lookup(const std::string& query, const std::string& field) const {
    const auto it = in_.lookups.find(Text::UCase(query));
    if (it == in_.lookups.end()) throw ReportError("there is no lookup query " + query);
    const int column = it->second.fieldIndex(field);
    if (column < 0) throw ReportError("the query " + query + " has no field " + field);
    return it->second.empty() ? Value() : Value::of(it->second.at(0, static_cast<size_t>(column)));
}

Value RowScope::parameter(int index) const {
    const auto it = in_.parameters.find(index);
    if (it == in_.parameters.end()) throw ReportError("the stored-procedure parameter " + std::to_string(index) + " was not given");
    return Value::date(it->second);
}

}  // namespace Reporting
