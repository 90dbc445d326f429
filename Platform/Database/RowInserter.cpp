/*
 * Turns single rows into multi-row INSERT statements: add() gathers values in one flat list,
 * write() sends the oldest of them with text from statementFor(), and flush() must follow the last
 * add() to send the remainder.
 */
#include "Platform/Database/RowInserter.h"

#include <bit>
#include <span>
#include <stdexcept>

namespace Db {
namespace {
constexpr size_t kLargestBlock = 16;
}

RowInserter::RowInserter(Connection& connection, std::string_view table, const std::vector<std::string_view>& columns)
    : connection_(connection), table_(table), columns_(columns.size()) {
    head_ = "INSERT INTO " + std::string(table) + " (";
    marks_ = "(";
    for (size_t c = 0; c < columns.size(); ++c) {
        head_ += (c ? ", " : "") + std::string(columns[c]);
        marks_ += c ? ", ?" : "?";
    }
    head_ += ") VALUES ";
    marks_ += ")";
    held_.reserve(kLargestBlock * columns_);
}

void RowInserter::add(Params row) {
    if (row.size() != columns_) throw std::logic_error("A row to insert into " + table_ + " has " + std::to_string(row.size()) +
                               " values for " + std::to_string(columns_) + " columns");
    held_.insert(held_.end(), std::make_move_iterator(row.begin()), std::make_move_iterator(row.end()));
    // Equality is enough, as rows arrive one at a time and a full block leaves at once.
    if (held_.size() == kLargestBlock * columns_) write(kLargestBlock);
}

void RowInserter::flush() {
    // Fewer than 16 rows are held here, so each size is needed at most once: 13 rows go as 8, 4
    // and 1.
    for (size_t block = kLargestBlock; block > 0 && !held_.empty(); block /= 2)
        if (held_.size() >= block * columns_) write(block);
}

// The first rows held, in one statement given them where they are held.
void RowInserter::write(size_t rows) {
    const size_t values = rows * columns_;
    // Runs only after execute(), which reads these values in place; failed rows go too, so a later
    // flush() does not send them again.
    const auto drop = [&] { held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(values)); };
    try {
        connection_.execute(statementFor(rows), std::span<const Value>(held_.data(), values));
    } catch (...) {
        drop();
        throw;
    }
    drop();
}

// Made once for each size of block.
const std::string& RowInserter::statementFor(size_t rows) {
    // The block size is a power of two, so its trailing zero bits give the slot: 1 gives 0, 16
    // gives 4.
    std::string& sql = statements_[static_cast<size_t>(std::countr_zero(rows))];
    if (sql.empty()) {
        sql = head_;
        for (size_t r = 0; r < rows; ++r) (sql += r ? ", " : "") += marks_;
    }
    return sql;
}

}  // namespace Db
