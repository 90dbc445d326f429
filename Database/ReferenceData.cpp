/*
 * Turns the tab-separated files built into the program into rows of the catalog's tables. Parsing
 * checks only the shape of a file; its table, columns and cell types are checked against the
 * catalog when it is written. Rows go out one statement at a time, so an error in a later row
 * leaves the earlier ones to the caller's transaction. The steps registered at the end run this
 * folder by folder, with the first company created in between.
 */
#include "Database/ReferenceData.h"

#include <strings.h>

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include "Database/FirstCompany.h"
#include "Database/Tables/Tables.h"

namespace Schema {
namespace {

// A view need not end in a null character, so the length bounds the comparison. Comparing lengths
// first keeps "Code" from matching "Code_No".
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Empty cells are kept, also at the end of a line: two tabs always give three cells, which the
// cell count in parse relies on. There is no escape, so a cell cannot hold a tab.
std::vector<std::string> splitCells(std::string_view line) {
    std::vector<std::string> cells;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1)
        cells.emplace_back(line.substr(start, tab - start));
    cells.emplace_back(line.substr(start));
    return cells;
}

// "FirstCompany/Branch_Master.tsv" gives "Branch_Master": the name is cut at its first dot, or
// kept whole without one.
std::string tableOfPath(std::string_view path) {
    const size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return std::string(name.substr(0, name.find('.')));
}

// The whole path up to the last slash, so a file in a sub-folder does not compare equal to the
// parent folder.
std::string folderOfPath(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

[[noreturn]] void fail(const std::string& path, size_t line, const std::string& what) {
    throw std::runtime_error(path + " line " + std::to_string(line) + ": " + what);
}

bool isKey(const Table& table, std::string_view column) {
    const auto& key = table.primaryKeyColumns();
    return std::any_of(key.begin(), key.end(), [&](const std::string& k) { return sameName(k, column); });
}

// INSERT of the file's columns; a row whose key exists takes the file's other columns instead.
std::string writeSql(const Table& table, const std::vector<const Column*>& columns) {
    // For Account_Group_Types with its key and Group_Order filled, the tail reads ON CONFLICT
    // (Group_Type_Name) DO UPDATE SET Group_Order = excluded.Group_Order. Names come from the
    // catalog, not from the file; the values are bound to the marks in the same order.
    std::string names, marks, changes;
    bool keyed = !table.primaryKeyColumns().empty();
    for (const Column* column : columns) {
        names += (names.empty() ? "" : ", ") + column->name;
        marks += marks.empty() ? "?" : ", ?";
        if (column->type == ColumnType::Identity) keyed = false;  // a fresh identity never conflicts
        if (!isKey(table, column->name))
            changes += (changes.empty() ? "" : ", ") + column->name + " = excluded." + column->name;
    }
    std::string sql = "INSERT INTO " + table.name() + " (" + names + ") VALUES (" + marks + ")";
    // Without a key to conflict on, writing the same file again adds its rows again.
    if (!keyed) return sql;
    std::string key;
    for (const auto& k : table.primaryKeyColumns()) key += (key.empty() ? "" : ", ") + k;
    // A row of key columns only has nothing to change, and an UPDATE SET with an empty list would
    // not be valid SQL.
    return sql + " ON CONFLICT (" + key + ") DO " + (changes.empty() ? "NOTHING" : "UPDATE SET " + changes);
}

}  // namespace

std::optional<Db::Value> cellValue(const Column& column, std::string_view cell) {
    // Nothing is not the same as a Null value: it tells write to leave the column out of the
    // statement.
    if (cell.empty()) return std::nullopt;
    const auto bad = [&](const char* kind) {
        return std::invalid_argument("\"" + std::string(cell) + "\" is not " + kind + " (column " + column.name + ")");
    };
    switch (column.type) {
        case ColumnType::Text: return Db::Value(cell);
        case ColumnType::Integer:
        case ColumnType::Identity: {
            int64_t number = 0;
            const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), number);
            // The number must fill the cell: "12a" and "12 " stop early, and a number beyond 64
            // bits sets the error.
            if (error != std::errc() || end != cell.data() + cell.size()) throw bad("a whole number");
            return Db::Value(static_cast<long long>(number));
        }
        case ColumnType::Double: {
            // strtod needs a terminated string, which a view does not promise.
            const std::string text(cell);
            char* end = nullptr;
            const double number = std::strtod(text.c_str(), &end);
            // strtod skips leading blanks by itself, so " 5" has to be refused separately; "5x" is
            // caught by the character left at end.
            if (text.empty() || *end != '\0' || std::isspace(static_cast<unsigned char>(text[0]))) throw bad("a number");
            return Db::Value(number);
        }
        case ColumnType::DateTime: {
            const auto date = Text::DateTime::fromIso(cell);
            if (!date) throw bad("a date (yyyy-mm-dd hh:mm:ss)");
            return Db::Value(*date);
        }
    }
    // Every case above returns or throws; this covers a type outside the enumeration.
    throw bad("a value");
}

ReferenceTable ReferenceTable::parse(std::string_view path, std::string_view text) {
    ReferenceTable file;
    file.path_ = path;
    file.table_ = tableOfPath(path);
    size_t lineNo = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines are skipped, so that errors name the line an editor shows.
        ++lineNo;
        // Files with Windows line ends would otherwise carry the \r into the last cell or column
        // name.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        std::vector<std::string> cells = splitCells(line);
        if (file.columns_.empty()) {
            // A column named twice would appear twice in the INSERT; letter case is ignored, as in
            // the lookup of columns.
            for (size_t i = 0; i < cells.size(); ++i)
                for (size_t j = 0; j < i; ++j)
                    if (sameName(cells[i], cells[j])) fail(file.path_, lineNo, "column " + cells[i] + " named twice");
            file.columns_ = std::move(cells);
        } else if (cells.size() != file.columns_.size()) {
            fail(file.path_, lineNo, std::to_string(cells.size()) + " cells for " +
                                         std::to_string(file.columns_.size()) + " columns");
        } else {
            file.rows_.push_back(std::move(cells));
            // Grows together with rows_, so lines_[r] is the line of rows_[r] even after blank
            // lines.
            file.lines_.push_back(lineNo);
        }
    }
    return file;
}

ReferenceTable ReferenceTable::embedded(std::string_view path) {
    for (const EmbeddedFile& file : embeddedReferenceFiles())
        if (file.path == path) return parse(file.path, file.text);
    throw std::out_of_range("No reference file " + std::string(path));
}

const std::string& ReferenceTable::cell(size_t row, std::string_view column) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (sameName(columns_[i], column)) return rows_.at(row)[i];
    throw std::out_of_range(path_ + " has no column " + std::string(column));
}

void ReferenceTable::write(Db::Connection& connection, const Catalog& schema) const {
    const Table* table = schema.findTable(table_);
    if (!table) fail(path_, 1, "no table " + table_);
    std::vector<const Column*> columns;
    for (const std::string& name : columns_) {
        const auto& defined = table->columns();
        const auto found =
            std::find_if(defined.begin(), defined.end(), [&](const Column& c) { return sameName(c.name, name); });
        if (found == defined.end()) fail(path_, 1, "table " + table_ + " has no column " + name);
        // Pointers into the catalog's table, kept in the file's order so that columns[i] describes
        // cell i of each row.
        columns.push_back(&*found);
    }
    for (size_t r = 0; r < rows_.size(); ++r) {
        // Only the row's filled cells are written, so an empty one keeps the table's default.
        std::vector<const Column*> filled;
        Db::Params values;
        for (size_t i = 0; i < columns.size(); ++i) {
            try {
                if (auto value = cellValue(*columns[i], rows_[r][i])) {
                    filled.push_back(columns[i]);
                    values.push_back(std::move(*value));
                }
            } catch (const std::invalid_argument& e) {
                // cellValue knows the column but not the place; the file and line are added here.
                fail(path_, lines_[r], e.what());
            }
        }
        // The statement is built per row because the filled columns differ. On a row that exists
        // already, an empty cell therefore keeps the stored value. A row without any filled cell
        // is skipped.
        if (!filled.empty()) connection.execute(writeSql(*table, filled), values);
    }
}

void writeReferenceFolder(Db::Connection& connection, const Catalog& schema, std::string_view folder) {
    for (const EmbeddedFile& file : embeddedReferenceFiles())
        if (folderOfPath(file.path) == folder) ReferenceTable::parse(file.path, file.text).write(connection, schema);
}

// Registers the steps without running them. Each lambda asks for catalog() when its step runs
// instead of holding on to c.
void addReferenceSteps(Catalog& c) {
    c.step("reference rows", [](Db::Connection& db) { writeReferenceFolder(db, catalog(), ""); });
    c.step("first company", [](Db::Connection& db) { createFirstCompany(db, catalog()); });
    c.step("grid layouts", [](Db::Connection& db) { writeReferenceFolder(db, catalog(), "GridLayouts"); });
    // After the first company, so that new books' series have their temporary counters too.
    c.step("temporary counters apart from the final ones", separateTemporaryCounters);
}

}  // namespace Schema
