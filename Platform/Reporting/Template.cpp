/*
 * Finds a template's parts by name without regard to letter case, and walks its bands.
 */
#include "Platform/Reporting/Template.h"

#include "Platform/Text/Strings.h"

namespace Reporting {

namespace {
// The first match wins; the pointer goes into the vector and is valid only while that stays
// unchanged.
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
    // The distance from the first element is the index: the third group gives 2.
    return g ? static_cast<int>(g - groups.data()) : -1;
}

std::vector<const Band*> Template::bands() const {
    std::vector<const Band*> out;
    // A lambda cannot name itself, so it is passed in as self to reach lists nested at any depth.
    // A list's bands directly follow the band that holds them.
    auto add = [&out](const Band& band, auto& self) -> void {
        out.push_back(&band);
        for (const SubList& list : band.lists)
            for (const Band* b : {&list.header, &list.details, &list.footer}) self(*b, self);
    };
    add(reportHeader, add);
    add(pageHeader, add);
    for (const Group& g : groups) add(g.header, add);
    add(details, add);
    // Footers are listed outermost first, like the headers, not in the order they close.
    for (const Group& g : groups) add(g.footer, add);
    add(reportFooter, add);
    add(pageFooter, add);
    return out;
}

bool Template::isListQuery(std::string_view name) const {
    for (const Band* band : bands())
        for (const SubList& list : band->lists)
            if (Text::EqualsNoCase(list.query, name)) return true;
    return false;
}

}  // namespace Reporting
