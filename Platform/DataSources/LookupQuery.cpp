#include "Platform/DataSources/LookupQuery.h"

#include <map>

#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/Strings.h"

namespace DataSources {

namespace {

constexpr size_t npos = std::string::npos;
const char* const kPrefixKeys[] = {"COMPANY_PREFIX", "BRANCH_PREFIX", "DOCUMENT_PREFIX"};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isWordChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u >= 0x80;
}
bool isNameChar(char c) { return isWordChar(c) || c == '.'; }

// Index just past the quoted literal that starts at `i` (a doubled quote stays inside it).
size_t skipLiteral(std::string_view s, size_t i) {
    for (++i; i < s.size(); ++i) {
        if (s[i] != '\'') continue;
        if (i + 1 < s.size() && s[i + 1] == '\'') {
            ++i;
            continue;
        }
        return i + 1;
    }
    return s.size();
}

// Calls f(begin, end) for every run of characters accepted by `inRun` outside quoted literals;
// stops when f returns false.
template <typename Accept, typename F>
void forEachRun(std::string_view s, Accept inRun, F f) {
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '\'') {
            i = skipLiteral(s, i);
        } else if (inRun(s[i])) {
            const size_t begin = i;
            while (i < s.size() && inRun(s[i])) ++i;
            if (!f(begin, i)) return;
        } else {
            ++i;
        }
    }
}

// The first whole word equal to `word` (any letter case) outside literals, from `from` on.
// With `blanks`, only one that has a blank on both sides counts, as " WHERE " does.
size_t findWord(std::string_view s, std::string_view word, size_t from = 0, bool blanks = false) {
    size_t found = npos;
    forEachRun(s, isWordChar, [&](size_t b, size_t e) {
        if (b < from || !Text::EqualsNoCase(s.substr(b, e - b), word)) return true;
        if (blanks && (b == 0 || !isBlank(s[b - 1]) || e >= s.size() || !isBlank(s[e]))) return true;
        found = b;
        return false;
    });
    return found;
}

bool isConnector(std::string_view word) { return Text::EqualsNoCase(word, "AND") || Text::EqualsNoCase(word, "OR"); }

bool isColumnToken(std::string_view token) {
    if (token.empty() || token.front() == '.' || Text::IsNumeric(token)) return false;
    for (char c : token)
        if (!isNameChar(c)) return false;
    for (const char* word : {"AND", "OR", "IS", "NOT", "NULL", "LIKE"})
        if (Text::EqualsNoCase(token, word)) return false;
    return true;
}

bool containsNoCase(std::string_view text, std::string_view part) {
    return Text::UCase(text).find(Text::UCase(part)) != npos;
}

// "IS NULL" and "IS NOT NULL" as tests against the empty text.
std::string replaceNullTests(std::string_view s) {
    std::string out;
    size_t copied = 0;
    forEachRun(s, isWordChar, [&](size_t b, size_t e) {
        if (b < copied || !Text::EqualsNoCase(s.substr(b, e - b), "IS")) return true;
        auto nextWord = [&](size_t from, size_t& wb, size_t& we) {
            wb = from;
            while (wb < s.size() && isBlank(s[wb])) ++wb;
            we = wb;
            while (we < s.size() && isWordChar(s[we])) ++we;
            return wb > from ? s.substr(wb, we - wb) : std::string_view();
        };
        size_t wb, we;
        std::string_view word = nextWord(e, wb, we);
        const bool negated = Text::EqualsNoCase(word, "NOT");
        if (negated) word = nextWord(we, wb, we);
        if (!Text::EqualsNoCase(word, "NULL")) return true;
        out.append(s.substr(copied, b - copied)).append(negated ? "<>''" : "=''");
        copied = we;
        return true;
    });
    return out.append(s.substr(copied));
}

// The columns of a select list, split at commas outside brackets, quotes and parentheses.
std::vector<std::string> selectItems(std::string_view base) {
    const size_t select = findWord(base, "SELECT");
    if (select == npos) return {};
    const size_t from = findWord(base, "FROM", select, true);
    std::string_view list = base.substr(select + 6, (from == npos ? base.size() : from) - select - 6);
    std::vector<std::string> items;
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const char c = list[i];
        if (c == '\'') {
            i = skipLiteral(list, i) - 1;
        } else if (c == '[' || c == '"') {
            const size_t close = list.find(c == '[' ? ']' : '"', i + 1);
            i = close == npos ? list.size() - 1 : close;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (c == ',' && depth == 0) {
            items.push_back(Text::Trim(list.substr(start, i - start)));
            start = i + 1;
        }
    }
    items.push_back(Text::Trim(list.substr(start)));
    if (findWord(items.front(), "DISTINCT") == 0) items.front() = Text::Trim(std::string_view(items.front()).substr(8));
    return items;
}

// The name a field has in the base query's rows when the select item is the column itself: its
// alias, or the column without its qualifier. Empty when query 1 does not select the column.
std::string selectedName(const std::vector<std::string>& items, std::string_view column) {
    for (const std::string& item : items) {
        if (Text::EqualsNoCase(item, column)) {
            const size_t dot = column.rfind('.');
            return std::string(dot == npos ? column : column.substr(dot + 1));
        }
        if (item.size() <= column.size() || !Text::EqualsNoCase(std::string_view(item).substr(0, column.size()), column) ||
            !isBlank(item[column.size()]))
            continue;
        std::string_view rest = Text::TrimView(std::string_view(item).substr(column.size()));
        if (rest.size() < 3 || !Text::EqualsNoCase(rest.substr(0, 2), "AS") || !isBlank(rest[2])) continue;
        rest = Text::TrimView(rest.substr(3));
        if (rest.empty()) continue;
        if (rest.front() == '[' || rest.front() == '"') {
            const size_t close = rest.find(rest.front() == '[' ? ']' : '"', 1);
            if (close == npos) continue;
            return "[" + std::string(rest.substr(1, close - 1)) + "]";
        }
        size_t end = 0;
        while (end < rest.size() && isWordChar(rest[end])) ++end;
        if (end > 0) return std::string(rest.substr(0, end)) + " ";
    }
    return {};
}

// Column names a filter tests, in order: runs between blanks and comparison signs, outside quoted
// literals, that are not numbers or the words of a condition.
std::vector<std::string> filterColumns(std::string_view filter) {
    std::vector<std::string> columns;
    forEachRun(
        filter, [](char c) { return !isBlank(c) && c != '<' && c != '>' && c != '=' && c != '\''; },
        [&](size_t b, size_t e) {
            const std::string_view token = filter.substr(b, e - b);
            if (isColumnToken(token)) columns.emplace_back(token);
            return true;
        });
    return columns;
}

// Every whole name of the filter (outside literals) found in `names` is written as its new name.
std::string renameColumns(std::string_view filter, const std::map<std::string, std::string>& names) {
    std::string out;
    size_t copied = 0;
    forEachRun(filter, isNameChar, [&](size_t b, size_t e) {
        const auto it = names.find(Text::UCase(filter.substr(b, e - b)));
        if (it == names.end()) return true;
        out.append(filter.substr(copied, b - copied)).append(it->second);
        copied = e;
        return true;
    });
    return out.append(filter.substr(copied));
}

}  // namespace

std::string GetWhereClause(std::string_view query) {
    const size_t where = findWord(query, "WHERE", 0, true);
    if (where == npos) return {};
    return replaceNullTests(query.substr(where + 6));
}

std::string ExtractCondition(std::string& filter, std::string_view key, size_t position) {
    if (position == npos || position >= filter.size()) return {};
    const std::string_view t = filter;
    size_t start = position;
    const size_t keyEnd = std::min(t.size(), position + key.size());
    if (position > 0 && t[position - 1] == '.') {
        const size_t blank = t.rfind(' ', position - 1);
        start = blank == npos ? 0 : blank;
    }
    std::string condition(t.substr(start, keyEnd - start));
    std::string before = start == 0 ? std::string() : Text::RTrim(t.substr(0, start));
    std::string after = start == 0 ? std::string(t.substr(keyEnd)) : Text::LTrim(t.substr(keyEnd));

    // The joining word before the condition goes with it; anything else before is not kept.
    const size_t lastBlank = before.rfind(' ');
    if (lastBlank != npos && isConnector(Text::TrimView(std::string_view(before).substr(lastBlank + 1))))
        before = Text::Trim(std::string_view(before).substr(0, lastBlank));
    else
        before.clear();

    // The value: up to the end of the first quoted literal.
    const size_t quote = after.find('\'');
    if (quote != npos) {
        const size_t end = skipLiteral(after, quote);
        condition += after.substr(0, end);
        after = Text::LTrim(std::string_view(after).substr(end));
    }

    const size_t firstBlank = after.find(' ');
    if (firstBlank != npos && isConnector(Text::TrimView(std::string_view(after).substr(0, firstBlank))))
        after = Text::Trim(std::string_view(after).substr(firstBlank + 1));
    else
        after.clear();

    filter = before + (!before.empty() && !after.empty() ? " AND " : "") + after;
    return Text::Trim(condition);
}

std::string AddFilterColumns(std::string_view baseQuery, std::array<std::string, 5>& filters) {
    const std::vector<std::string> items = selectItems(baseQuery);
    std::string extra;
    std::map<std::string, std::string> names;  // upper-case column -> its name in the filters
    for (std::string& filter : filters) {
        for (const std::string& column : filterColumns(filter)) {
            const std::string key = Text::UCase(column);
            if (names.count(key)) continue;
            std::string name = selectedName(items, column);
            if (name.empty()) {
                std::string bare = column;
                if (const size_t dot = bare.find('.'); dot != npos) bare.erase(dot, 1);
                extra += (extra.empty() ? "" : " , ") + column + " AS LOOKUP_" + bare;
                name = "LOOKUP_" + bare + " ";
            }
            names.emplace(key, std::move(name));
        }
        filter = renameColumns(filter, names);
    }
    return extra.empty() ? extra : " , " + extra;
}

PreparedLookup PrepareLookupSql(const std::array<std::string, 5>& queries) {
    PreparedLookup out;
    for (size_t i = 0; i < queries.size(); ++i) out.Filters[i] = GetWhereClause(queries[i]);
    const std::string& first = queries[0];
    bool othersEmpty = true;
    for (size_t i = 1; i < out.Filters.size(); ++i) othersEmpty = othersEmpty && out.Filters[i].empty();
    if (othersEmpty) {
        out.BaseQuery = first;
        out.Filters[0].clear();
        return out;
    }

    const size_t where = findWord(first, "WHERE", 0, true);
    std::string base = where == npos ? first : first.substr(0, where);

    for (std::string& filter : out.Filters)
        for (const char* key : kPrefixKeys) {
            const std::string condition = ExtractCondition(filter, key, findWord(filter, key));
            if (condition.empty() || containsNoCase(out.CommonConditions, condition)) continue;
            out.CommonConditions += (out.CommonConditions.empty() ? "" : " AND ") + condition;
        }

    out.ExtraColumns = AddFilterColumns(base, out.Filters);
    const size_t from = findWord(base, "FROM", 0, true);
    if (from != npos && !out.ExtraColumns.empty())
        base = base.substr(0, from) + out.ExtraColumns + base.substr(from - 1);
    if (!out.CommonConditions.empty()) base += " WHERE " + out.CommonConditions;
    out.BaseQuery = std::move(base);
    return out;
}

std::string KeywordFilter(const std::vector<KeywordColumn>& columns, std::string_view keyword) {
    const std::string word = Text::Trim(keyword);
    std::string quoted;
    for (char c : word) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    const auto number = Text::ParseNumber(word);
    const bool isDate = Text::IsDate(word);

    std::string filter;
    for (const KeywordColumn& column : columns) {
        const std::string name = Text::Trim(column.Name);
        if (name.empty() || name.find(']') != npos) continue;
        std::string condition;
        switch (column.Type) {
            case FieldType::Date:
                if (isDate) condition = "[" + name + "] = #" + word + "#";
                break;
            case FieldType::Text: condition = "[" + name + "] Like '%" + quoted + "%'"; break;
            case FieldType::Number:
                if (number) condition = "[" + name + "] >= " + Text::CStr(*number);
                break;
        }
        if (!condition.empty()) filter += (filter.empty() ? "" : " OR ") + condition;
    }
    return filter;
}

namespace {

// The keyword as a LIKE pattern that finds it anywhere, its own "%", "_" and "\" matched as themselves.
std::string containsPattern(std::string_view keyword) {
    std::string pattern = "%";
    for (char c : keyword) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    return pattern + '%';
}

}  // namespace

SqlCondition KeywordCondition(const std::vector<std::string>& columns, std::string_view keyword) {
    // Each column is compared as text, so a number or a date column is searched too (PostgreSQL has
    // no LIKE on them); LOWER on both sides keeps the compare blind to case once citext is cast away.
    // A date typed as the user writes it is also sought as the engines write a date as text.
    std::vector<std::string> patterns{containsPattern(keyword)};
    if (const auto date = Text::ParseDate(keyword); date && Text::TrimView(keyword).find(date->toIsoDate()) == npos)
        patterns.push_back(containsPattern(date->toIsoDate()));
    SqlCondition out;
    for (const std::string& column : columns) {
        if (Text::TrimView(column).empty()) continue;
        for (const std::string& pattern : patterns) {
            out.Text += (out.Text.empty() ? "(" : " OR ") + std::string("LOWER(CAST(") + column +
                        " AS TEXT)) LIKE LOWER(?) ESCAPE '\\'";
            out.Params.emplace_back(pattern);
        }
    }
    if (!out.Text.empty()) out.Text += ")";
    return out;
}

std::string AddCondition(std::string_view query, std::string_view condition) {
    const size_t where = findWord(query, "WHERE", 0, true);
    if (where == npos) return std::string(query) + " WHERE " + std::string(condition);
    return std::string(query.substr(0, where + 6)) + std::string(condition) + " AND " + std::string(query.substr(where + 6));
}

}  // namespace DataSources
