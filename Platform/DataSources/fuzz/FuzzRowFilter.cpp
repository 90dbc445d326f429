// Feeds arbitrary text to the row filter: it is parsed or refused with a FilterError, never a crash;
// a filter that parses means the same in parentheses; the keyword filter of any text always parses.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/DataSources/LookupQuery.h"
#include "Platform/DataSources/RowFilter.h"

namespace {

// The Date column holds a date, a Null and the integer 1, so one condition meets several types of
// value. The rows are built on first use and shared by all later inputs.
const Db::Recordset& rows() {
    static const Db::Recordset r({"Date", "Description", "Debit", "Ref. No."},
                                 {Db::Value(Text::DateTime::fromDate(2024, 4, 5)), "O'Brien", 100.0, "DCHOSI1",
                                  Db::Value(), Db::Value(), Db::Value(), "", Db::Value(1), "50% off", -2.5, "x"});
    return r;
}

int field(std::string_view name) { return rows().fieldIndex(name); }

// Bit r is set when row r passes, so rows 0 and 2 give 5, and two filters can be compared as
// numbers.
unsigned matchMask(const DataSources::RowFilter& f) {
    unsigned mask = 0;
    for (size_t r = 0; r < rows().recordCount(); ++r)
        if (f.matches(rows(), r)) mask |= 1u << r;
    return mask;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto filter = DataSources::RowFilter::parse(text, field);
        const unsigned mask = matchMask(filter);
        // The added pair can push a text over the parser's nesting limit; that FilterError is
        // caught below like any other refusal. A blank text is left out, as parentheses around
        // nothing hold no condition.
        if (!filter.empty() && matchMask(DataSources::RowFilter::parse("(" + std::string(text) + ")", field)) != mask)
            std::abort();
    } catch (const DataSources::FilterError&) {
    }
    const std::vector<DataSources::KeywordColumn> columns = {{"Date", DataSources::FieldType::Date},
                                                             {"Description", DataSources::FieldType::Text},
                                                             {"Debit", DataSources::FieldType::Number},
                                                             {"Ref. No.", DataSources::FieldType::Text}};
    try {
        // The catch here aborts, unlike the one above: whatever the keyword contains, the filter
        // built from it has to be valid syntax.
        DataSources::RowFilter::parse(DataSources::KeywordFilter(columns, text), field);
    } catch (const DataSources::FilterError&) {
        std::abort();
    }
    return 0;
}
