#pragma once
// Expressions of the template side, parsed once when the template is read and evaluated per row.
//
//   literals      'text' ('' inside is one quote), 12.5, True, False, Date(2024,4,1)
//   references    @Formula, #Summary, Field, query.Field (first row of a lookup query)
//   operators     = <> < <= > >= (texts compare without regard to case), x Between a And b,
//                 And, Or, Not, If c Then a Else b, + - * / on numbers, & joins texts
//   functions     Trim, Left, Right, Mid, Length, Upper, Lower, Val, Round, Abs, IfNull, Date,
//                 Today, Year, Month, Day, MonthName, AddDays, AddMonths, DaysBetween, Format,
//                 FormatNumber, Parameter(n) (stored-procedure parameter n), PageNumber(),
//                 PageCount(), Continued()
// Keywords and function names are read without regard to letter case.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Reporting/Value.h"

namespace Reporting {

// What an expression can see while it is evaluated.
class Scope {
public:
    virtual ~Scope() = default;
    virtual Value formula(const std::string& name) const = 0;
    virtual Value field(const std::string& name) const = 0;
    virtual Value summary(const std::string& name) const = 0;
    virtual Value lookup(const std::string& query, const std::string& field) const = 0;
    virtual Value parameter(int index) const = 0;
    virtual int pageNumber() const = 0;
    // Pages in the run of page numbers the current page belongs to.
    virtual int pageCount() const = 0;
    // True while a group header prints again on a page that continues its group.
    virtual bool continued() const = 0;
};

// A name an expression refers to, so that a template can be checked when it is read.
struct Reference {
    enum class Kind { Formula, Field, Summary, Lookup, Function };
    Kind kind;
    std::string name;   // formula, field, summary, query or (upper-case) function name
    std::string field;  // the field of a lookup
};

namespace detail {
struct Node;
}

class Expression {
public:
    Expression() = default;
    // origin names the template, line and place in error texts. Throws ReportError on a syntax fault.
    static Expression parse(std::string_view text, std::string origin);

    bool empty() const { return !root_; }
    const std::string& text() const { return text_; }
    const std::string& origin() const { return origin_; }
    // Throws ReportError "origin: expression "text": reason".
    Value evaluate(const Scope& scope) const;
    std::vector<Reference> references() const;
    bool calls(std::string_view function) const;  // function name in upper case

private:
    std::shared_ptr<const detail::Node> root_;
    std::string text_;
    std::string origin_;
};

// "#,##0" with `digits` decimals: the engine's number display for a digit count.
std::string formatNumber(double value, int digits);
// A digit count from a number or a numeric text, kept within 0 to 15.
int digitCount(const Value& value);

}  // namespace Reporting
