/*
 * Converts values between database fields, the types that expressions work with, and shown text. A
 * Value's type is the index of the variant alternative it holds, so the Type enumerators and the
 * alternatives must stay in the same order. Typed reads never convert: they accept their own type
 * or null and throw for the rest, and compareValues relies on that to refuse mixed types.
 */
#include "Platform/Reporting/Value.h"

#include "Platform/Reporting/ReportError.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/Strings.h"

namespace Reporting {

const char* typeName(Value::Type type) {
    switch (type) {
        case Value::Type::Null: return "empty";
        case Value::Type::Text: return "text";
        case Value::Type::Number: return "number";
        case Value::Type::Boolean: return "Boolean";
        case Value::Type::Date: return "date";
    }
    return "?";
}

namespace {

[[noreturn]] void wrongType(Value::Type wanted, Value::Type found) {
    throw ReportError(std::string("a ") + typeName(wanted) + " is needed where a " + typeName(found) + " was given");
}

}  // namespace

Value Value::of(const Db::Value& field) {
    switch (field.type()) {
        case Db::Value::Type::Null: return {};
        // Numbers have one type here, double, which holds whole numbers exactly up to 2^53.
        case Db::Value::Type::Integer: return number(static_cast<double>(field.integer()));
        case Db::Value::Type::Double: return number(field.real());
        case Db::Value::Type::Text: return text(field.text());
        case Db::Value::Type::DateTime: return date(field.dateTime());
    }
    return {};
}

std::string Value::asText() const {
    // Tested before the type, so that null passes every typed read instead of counting as a wrong
    // type.
    if (isNull()) return {};
    if (type() != Type::Text) wrongType(Type::Text, type());
    return std::get<std::string>(data_);
}

double Value::asNumber() const {
    if (isNull()) return 0;
    if (type() != Type::Number) wrongType(Type::Number, type());
    return std::get<double>(data_);
}

bool Value::asBoolean() const {
    if (isNull()) return false;
    if (type() != Type::Boolean) wrongType(Type::Boolean, type());
    return std::get<bool>(data_);
}

Text::DateTime Value::asDate() const {
    if (isNull()) return {};
    if (type() != Type::Date) wrongType(Type::Date, type());
    return std::get<Text::DateTime>(data_);
}

std::string Value::display() const {
    switch (type()) {
        case Type::Null: return {};
        case Type::Text: return std::get<std::string>(data_);
        case Type::Number: return Text::CStr(std::get<double>(data_));
        case Type::Boolean: return Text::BoolText(std::get<bool>(data_));
        // The time of day is not shown, so two dates can look alike and still compare as
        // different.
        case Type::Date: return Text::Format(std::get<Text::DateTime>(data_), "dd/mm/yyyy");
    }
    return {};
}

Db::Value Value::toDb() const {
    switch (type()) {
        case Type::Null: return {};
        case Type::Text: return Db::Value(std::get<std::string>(data_));
        case Type::Number: return Db::Value(std::get<double>(data_));
        case Type::Boolean: return Db::Value(std::get<bool>(data_) ? 1 : 0);
        case Type::Date: return Db::Value(std::get<Text::DateTime>(data_));
    }
    return {};
}

int compareValues(const Value& a, const Value& b) {
    // The side that is not null decides the type, and the null then reads as that type's empty
    // value: against numbers it equals 0, comes before 5 and after -3.
    const Value::Type type = a.isNull() ? b.type() : a.type();
    // Needs only the less-than operator, which all four types offer.
    auto order = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (type) {
        case Value::Type::Null: return 0;
        case Value::Type::Text: return order(Text::UCase(a.asText()), Text::UCase(b.asText()));
        case Value::Type::Number: return order(a.asNumber(), b.asNumber());
        case Value::Type::Boolean: return order(a.asBoolean(), b.asBoolean());
        case Value::Type::Date: return order(a.asDate(), b.asDate());
    }
    return 0;
}

}  // namespace Reporting
