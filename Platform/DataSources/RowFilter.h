#pragma once
// The row filter of a rowset, in the syntax the forms write: conditions "field op value" joined by
// AND and OR (AND binds first), with parentheses for grouping.
//
//   field   a name of letters, digits, "_" and ".", or any name in brackets: [Ref. No.]
//   op      = <> < > <= >= or LIKE
//   value   'text' (a quote inside doubled: 'O''Brien'), #dd/mm/yyyy# (a time may follow), or a number
//
// LIKE takes a text whose "%" or "*" at the start or the end stands for any characters; any other
// character, "%" included, stands for itself. Names, texts and patterns compare without regard to
// letter case. A Null field reads as the empty text against a text and matches no number or date.
// A filter that cannot be parsed is a FilterError with a text that says what is wrong and where.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Platform/Database/Recordset.h"

namespace DataSources {

class FilterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RowFilter {
public:
    // Index of a field by name (any letter case), or -1 when the rowset has no such field.
    using FieldLookup = std::function<int(std::string_view name)>;

    RowFilter();  // lets every row through
    ~RowFilter();
    RowFilter(RowFilter&&) noexcept;
    RowFilter& operator=(RowFilter&&) noexcept;

    // Throws FilterError. A text of blanks is the empty filter.
    static RowFilter parse(std::string_view text, const FieldLookup& fields);

    bool empty() const { return root_ == nullptr; }
    bool matches(const Db::Recordset& rows, size_t row) const;

    struct Node;

private:
    std::unique_ptr<Node> root_;
};

}  // namespace DataSources
