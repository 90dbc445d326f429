#pragma once
// Reference rows that ship with a new database, kept as readable data files under
// Database/Reference/ and built into the program (see Database/Reference/README.md).
//
// A file holds one table's rows: a header line of column names, then one line per row, cells
// separated by tabs. An empty cell leaves the column to the table's default. Cells are bound as
// values of the column's type in the catalog, so a file can never change what a statement does.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Database/Schema.h"

namespace Schema {

struct EmbeddedFile {
    std::string_view path;  // relative to Database/Reference, e.g. "FirstCompany/Branch_Master.tsv"
    std::string_view text;
};

// Every data file, in path order (generated at build time).
const std::vector<EmbeddedFile>& embeddedReferenceFiles();

// One data file read: its table (the file name without extension) and its cells as written.
class ReferenceTable {
public:
    // std::runtime_error naming the file and line when a line has another number of cells than
    // the header, or the header names a column twice.
    static ReferenceTable parse(std::string_view path, std::string_view text);
    // The embedded file of that path; std::out_of_range when there is none.
    static ReferenceTable embedded(std::string_view path);

    const std::string& path() const { return path_; }
    const std::string& table() const { return table_; }
    const std::vector<std::string>& columns() const { return columns_; }
    const std::vector<std::vector<std::string>>& rows() const { return rows_; }
    // A cell by row index and column name (letter case ignored); std::out_of_range when the
    // file has no such column.
    const std::string& cell(size_t row, std::string_view column) const;

    // Writes every row into the table. A row whose key the table holds already is changed in
    // the file's columns; the rest of that row stays. std::runtime_error naming the file and line
    // when the catalog lacks the table or a column, or a cell is no value of its column's type.
    void write(Db::Connection& connection, const Catalog& schema) const;

private:
    std::string path_;
    std::string table_;
    std::vector<std::string> columns_;
    std::vector<std::vector<std::string>> rows_;
    std::vector<size_t> lines_;  // each row's line in the file
};

// A cell as the value of a column: the text itself, a whole number, a number or an ISO date-time.
// Nothing for an empty cell. std::invalid_argument when the text is no value of that type.
std::optional<Db::Value> cellValue(const Column& column, std::string_view cell);

// Writes every file under a folder of Database/Reference (not its sub-folders), in path order.
void writeReferenceFolder(Db::Connection& connection, const Catalog& schema, std::string_view folder);

// The reference steps: the shared tables' rows, then the first company "DC" and its head office.
void addReferenceSteps(Catalog& catalog);

}  // namespace Schema
