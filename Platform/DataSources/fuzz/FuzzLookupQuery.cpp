// Feeds arbitrary queries (up to five, one a line) to the lookup query preparation: whatever the
// text, it ends, and taking a condition out of a filter never makes the filter longer.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/DataSources/LookupQuery.h"
#include "Platform/Text/Strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::array<std::string, 5> queries;
    for (size_t i = 0; i < queries.size() && !text.empty(); ++i) {
        const size_t line = text.find('\n');
        queries[i] = std::string(text.substr(0, line));
        text = line == std::string_view::npos ? std::string_view() : text.substr(line + 1);
    }
    const DataSources::PreparedLookup prepared = DataSources::PrepareLookupSql(queries);
    if (prepared.BaseQuery.size() > 16 * (size + 64)) std::abort();

    // A condition added to any query stands in it whole.
    if (DataSources::AddCondition(queries[0], "(K LIKE ?)").find("(K LIKE ?)") == std::string::npos) std::abort();
    // Every named column is searched for the keyword, and for its ISO form when it reads as a date.
    const auto keyword = DataSources::KeywordCondition({"A", queries[1]}, queries[2]);
    const size_t columns = Text::TrimView(queries[1]).empty() ? 1u : 2u;
    if (keyword.Params.size() != columns && keyword.Params.size() != 2 * columns) std::abort();

    std::string filter = queries[0];
    const std::string before = filter;
    for (size_t at = 0; at < filter.size(); at += 7) {
        DataSources::ExtractCondition(filter, "BRANCH_PREFIX", at);
        if (filter.size() > before.size()) std::abort();
        filter = before;
    }
    return 0;
}
