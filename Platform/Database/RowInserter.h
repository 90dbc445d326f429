#pragma once
// Rows of one table inserted a few at a time: "INSERT ... VALUES (...), (...)" costs the engine
// one statement for many rows, and PostgreSQL one round trip. Rows are held until a block is full
// or flush(); the blocks are of 16, 8, 4, 2 and 1 rows, so a table needs at most five statements.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Database/Connection.h"

namespace Db {

class RowInserter {
public:
    // columns: the names in the order each row's values come.
    RowInserter(Connection& connection, std::string_view table, const std::vector<std::string_view>& columns);
    ~RowInserter() = default;  // rows not flushed are dropped: a failed write stores nothing more
    RowInserter(const RowInserter&) = delete;
    RowInserter& operator=(const RowInserter&) = delete;

    // One row's values, as many as there are columns.
    void add(Params row);
    // Writes every row held. Throws DatabaseError.
    void flush();

private:
    void write(size_t rows);
    const std::string& statementFor(size_t rows);

    Connection& connection_;
    std::string table_;
    std::string head_;   // "INSERT INTO t (a, b) VALUES "
    std::string marks_;  // "(?, ?)"
    size_t columns_;
    Params held_;
    std::array<std::string, 5> statements_;  // by block size: 1, 2, 4, 8, 16 rows
};

}  // namespace Db
