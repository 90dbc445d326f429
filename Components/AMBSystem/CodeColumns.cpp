/*
 * Finds the columns that hold a code by reading the database's schema, and rewrites the code in
 * them. RenamedColumns joins the caller's list with the columns found by name, and RenameCode
 * passes each entry to General, which makes the change. Table and column names are compared in
 * capitals throughout.
 */
#include "Components/AMBSystem/CodeColumns.h"

#include <algorithm>
#include <map>

#include "Components/AMBSystem/General.h"
#include "Platform/Text/Strings.h"

namespace AMBSystem {
namespace {

bool sameName(std::string_view a, std::string_view b) { return Text::UCase(a) == Text::UCase(b); }

bool hasColumn(const std::vector<std::string>& columns, std::string_view column) {
    return std::any_of(columns.begin(), columns.end(), [&](const std::string& c) { return sameName(c, column); });
}

// Every table's columns, by the table's name in capitals.
std::map<std::string, std::vector<std::string>> schemaColumns(Db::Connection& db) {
    std::map<std::string, std::vector<std::string>> columns;
    for (const std::string& table : db.tableNames()) columns[Text::UCase(table)] = db.columnNames(table);
    return columns;
}

}  // namespace

std::vector<std::string> TablesWithColumn(Db::Connection& db, std::string_view column) {
    std::vector<std::string> tables;
    for (const std::string& table : db.tableNames())
        if (hasColumn(db.columnNames(table), column)) tables.push_back(table);
    return tables;
}

std::vector<RenamedColumn> RenamedColumns(Db::Connection& db, std::span<const CodeColumn> listed,
                                          std::string_view codeColumn) {
    // Read once up front, so that the checks below do not ask the database for a table's columns
    // again.
    const auto schema = schemaColumns(db);
    const auto stamps = [&](std::string_view table) {
        const auto found = schema.find(Text::UCase(table));
        return found != schema.end() && hasColumn(found->second, "Last_Update");
    };
    std::vector<RenamedColumn> columns;
    // A null partyRows must become an empty text, because a std::string cannot be built from a
    // null pointer.
    for (const CodeColumn& c : listed)
        columns.push_back({c.table, c.column, c.partyRows ? c.partyRows : "", stamps(c.table)});
    for (const std::string& table : db.tableNames()) {
        const auto found = schema.find(Text::UCase(table));
        if (found == schema.end() || !hasColumn(found->second, codeColumn)) continue;
        // Table and column must both match. A table listed for a different column still gets its
        // codeColumn added, while a listed pair is not renamed twice.
        const bool known = std::any_of(listed.begin(), listed.end(), [&](const CodeColumn& c) {
            return sameName(c.table, table) && sameName(c.column, codeColumn);
        });
        if (!known) columns.push_back({table, std::string(codeColumn), {}, stamps(table)});
    }
    return columns;
}

bool RenameCode(Db::Connection& db, std::span<const CodeColumn> listed, std::string_view codeColumn,
                const std::string& oldCode, const std::string& newCode, std::string& errDesc) {
    General change;
    change.AdoConnectionObject = &db;
    // The new code is passed before the old one, the reverse of this function's own parameters.
    for (const RenamedColumn& step : RenamedColumns(db, listed, codeColumn))
        if (!change.Execute_Change_Code(step.table, step.column, newCode, oldCode, step.partyRows,
                                        step.stampsLastUpdate)) {
            errDesc = change.ErrDesc();
            return false;
        }
    return true;
}

}  // namespace AMBSystem
