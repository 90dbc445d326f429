#pragma once
// Query preparation of the document lookups. A caller hands up to five queries over one table that
// differ only in their conditions (saved, processed, cancelled, all, ...). The lookup runs one base
// query and turns the conditions of each query into a row filter of the base query's rows:
//
//   - the company, branch and document-prefix conditions, which all queries share, move into the
//     base query once;
//   - a column a filter tests but query 1 does not select is added to the base query as
//     "column AS LOOKUP_column" (a name with "_", so the lookup grid keeps it hidden);
//   - each filter names the base query's fields: a selected column under its alias.
//
// Queries are understood in this form: a select list, FROM and the tables, optionally WHERE and flat
// comparisons (no parentheses) joined by AND or OR, no ORDER BY; prefix values are quoted literals.
// Keywords and column names are found without regard to letter case; the queries' own text,
// literals included, is kept as the caller wrote it. Only program code writes these queries: what a
// user types never enters them (the keyword goes into the row filter, as a quoted value).

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/DataSources/Rowset.h"

namespace DataSources {

// The conditions after the query's first WHERE, with "IS NULL" written "=''" and "IS NOT NULL"
// written "<>''"; empty when the query has no WHERE.
std::string GetWhereClause(std::string_view query);

// Takes the condition that begins at `position` (the index of `key` in `filter`, or npos for
// none) out of the filter, with the AND or OR that joined it, and returns it. A qualified key
// (I.COMPANY_PREFIX) is taken with its qualifier.
std::string ExtractCondition(std::string& filter, std::string_view key, size_t position);

// Adds what the filters need to the base query cut before its conditions: returns the extra
// column list (with " , " in front, or empty) and rewrites the filters to the base query's fields.
std::string AddFilterColumns(std::string_view baseQuery, std::array<std::string, 5>& filters);

struct PreparedLookup {
    std::string BaseQuery;
    std::array<std::string, 5> Filters;  // of queries 1 to 5
    std::string CommonConditions;
    std::string ExtraColumns;
};

// From queries 1 to 5 (empty texts for those not given). When queries 2 to 5 have no conditions,
// the base query is query 1 as it stands and filter 1 is empty.
PreparedLookup PrepareLookupSql(const std::array<std::string, 5>& queries);

// The keyword search over the columns a lookup shows: a text column contains the keyword, a date
// column equals it when it is a date, a number column is at least it when it is a number; joined
// by OR. The keyword is a quoted value of the filter, so any character in it is searched as text.
struct KeywordColumn {
    std::string Name;
    FieldType Type;
};
std::string KeywordFilter(const std::vector<KeywordColumn>& columns, std::string_view keyword);

// A keyword sought in named columns by the database, each column compared as text without regard
// to letter case, so a number, a date or a name is found on both engines:
// "(LOWER(CAST(A AS TEXT)) LIKE LOWER(?) ESCAPE '\' OR ...)" over the columns that have a name, the
// keyword between "%" signs and its own "%", "_" and "\" matched as themselves. A keyword that is a
// date written day first is sought in the year-month-day form too (a second parameter a column).
// Empty when no column has a name.
struct SqlCondition {
    std::string Text;
    Db::Params Params;
};
SqlCondition KeywordCondition(const std::vector<std::string>& columns, std::string_view keyword);

// The query with one more condition before its own (after its WHERE, joined by AND), or with the
// condition as its WHERE when it has none.
std::string AddCondition(std::string_view query, std::string_view condition);

}  // namespace DataSources
