#pragma once
// One field or parameter value: Null, integer, double, text or date-time, with the
// forgiving reads the system's code expects of a field (a Null reads as "" or 0).

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "Platform/Text/DateTime.h"

namespace Db {

using Text::DateTime;

class Value {
public:
    enum class Type { Null, Integer, Double, Text, DateTime };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : data_(int64_t{v}) {}
    Value(long v) : data_(int64_t{v}) {}
    Value(long long v) : data_(int64_t{v}) {}
    Value(unsigned v) : data_(int64_t{v}) {}
    Value(bool v) : data_(int64_t{v ? 1 : 0}) {}  // flags are stored as 0/1
    Value(double v) : data_(v) {}
    // A text is made in place, not made and then moved in.
    Value(const char* v) : data_(std::in_place_type<std::string>, v) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(std::string_view v) : data_(std::in_place_type<std::string>, v) {}
    Value(const DateTime& v) : data_(v) {}

    Type type() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return type() == Type::Null; }

    // Text of the value: "" for Null, a number with at most 15 significant digits, a date as
    // "dd/mm/yyyy" (with " hh:mm:ss" when it has a time of day).
    std::string toString() const;
    // A text reads as the number it begins with; Null as 0.
    double toDouble() const;
    // Doubles round half to even, as the system's integer conversions do.
    int64_t toInt64() const;
    int32_t toInt() const;
    // True for a non-zero number or the text "True" in any letter case (or a non-zero number).
    bool toBool() const;
    // A date-time field, or a text in the stored ISO form; anything else is the zero date.
    DateTime toDateTime() const;

    // Direct access for callers that know the type.
    int64_t integer() const { return std::get<int64_t>(data_); }
    double real() const { return std::get<double>(data_); }
    const std::string& text() const { return std::get<std::string>(data_); }
    const DateTime& dateTime() const { return std::get<DateTime>(data_); }

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, int64_t, double, std::string, DateTime> data_;
};

// Shortest text that reads back as the same double ("0.1", "12", "1e+20").
std::string doubleToText(double v);

}  // namespace Db
