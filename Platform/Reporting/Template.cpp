#include "Platform/Reporting/Template.h"

#include "Platform/Text/Strings.h"

namespace Reporting {

namespace {
template <typename T>
const T* byName(const std::vector<T>& items, std::string_view name) {
    for (const T& item : items)
        if (Text::EqualsNoCase(item.name, name)) return &item;
    return nullptr;
}
}  // namespace

const FormulaDecl* Template::findFormula(std::string_view name) const { return byName(formulas, name); }
const Summary* Template::findSummary(std::string_view name) const { return byName(summaries, name); }
const Query* Template::findQuery(std::string_view name) const { return byName(queries, name); }

int Template::findGroup(std::string_view name) const {
    const Group* g = byName(groups, name);
    return g ? static_cast<int>(g - groups.data()) : -1;
}

}  // namespace Reporting
