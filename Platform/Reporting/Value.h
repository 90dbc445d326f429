#pragma once
// One value of the template side: a formula, a field, a summary or what an expression yields.

#include <string>
#include <variant>

#include "Platform/Database/Value.h"
#include "Platform/Text/DateTime.h"

namespace Reporting {

class Value {
public:
    enum class Type { Null, Text, Number, Boolean, Date };

    Value() = default;
    static Value text(std::string v) { return Value(Data(std::move(v))); }
    static Value number(double v) { return Value(Data(v)); }
    static Value boolean(bool v) { return Value(Data(v)); }
    static Value date(Text::DateTime v) { return Value(Data(v)); }
    // A database field: integers and doubles become numbers, date-times dates.
    static Value of(const Db::Value& field);

    Type type() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return type() == Type::Null; }

    // Typed reads; a value of another type throws ReportError naming the type wanted.
    // Null reads as "", 0, False or the zero date.
    std::string asText() const;
    double asNumber() const;
    bool asBoolean() const;
    Text::DateTime asDate() const;

    // Shown text: numbers in their shortest form, True/False, dates as dd/mm/yyyy.
    std::string display() const;
    // For binding to a query: Booleans become 1 and 0.
    Db::Value toDb() const;

    bool operator==(const Value&) const = default;

private:
    using Data = std::variant<std::monostate, std::string, double, bool, Text::DateTime>;
    explicit Value(Data data) : data_(std::move(data)) {}
    Data data_;
};

const char* typeName(Value::Type type);

// -1, 0 or 1. Texts compare without regard to case, as the databases compare them; an empty value
// compares as the empty value of the other side's type; other mixed types throw ReportError.
int compareValues(const Value& a, const Value& b);

}  // namespace Reporting
