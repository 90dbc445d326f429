/*
 * Builds the nodes of an expression tree and computes their values. The make functions give each
 * node its children in a fixed order, and eval reads them by that index, passing the same Scope
 * down to every child. Calls are looked up by upper-case name in one static table, which also
 * holds the allowed argument counts, so a wrong name or count fails while parsing and not while
 * evaluating. The number display helpers at the top serve FormatNumber as well.
 */
#include "Platform/Reporting/ExpressionNodes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "Platform/Reporting/ReportError.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/NumberFormat.h"
#include "Platform/Text/Strings.h"

namespace Reporting {

// Two digits give the pattern "#,##0.00"; zero or fewer give "#,##0" with no decimal point.
std::string formatNumber(double value, int digits) {
    std::string pattern = "#,##0";
    if (digits > 0) pattern += "." + std::string(static_cast<size_t>(digits), '0');
    return Text::Format(value, pattern);
}

int digitCount(const Value& value) {
    const double n = value.type() == Value::Type::Text ? Text::Val(value.asText()) : value.asNumber();
    // Written as a negation so that NaN, for which n > 0 is false, also gives 0.
    if (!(n > 0)) return 0;
    // The limit is tested before the cast, since converting a double too large for int is
    // undefined. A fraction is cut off: 2.9 gives 2.
    return n > 15 ? 15 : static_cast<int>(n);
}

namespace detail {
namespace {

using Args = std::vector<NodePtr>;

struct Literal : Node {
    Value value;
    explicit Literal(Value v) : value(std::move(v)) {}
    Value eval(const Scope&) const override { return value; }
};

// Asks the scope anew at each evaluation, so one tree can serve many rows.
struct Ref : Node {
    Reference ref;
    explicit Ref(Reference r) : ref(std::move(r)) {}
    Value eval(const Scope& scope) const override {
        switch (ref.kind) {
            case Reference::Kind::Formula: return scope.formula(ref.name);
            case Reference::Kind::Field: return scope.field(ref.name);
            case Reference::Kind::Summary: return scope.summary(ref.name);
            case Reference::Kind::Lookup: return scope.lookup(ref.name, ref.field);
            case Reference::Kind::Function: break;  // a function's name is listed, never read as a value
        }
        return {};
    }
    void collect(std::vector<Reference>& out) const override { out.push_back(ref); }
};

// Nodes with child expressions share the walk that collects references.
struct Composite : Node {
    Args children;
    void collect(std::vector<Reference>& out) const override {
        for (const auto& child : children) child->collect(out);
    }
    // Evaluates the child at each call, with no caching. A node that does not ask for a child
    // therefore also avoids any error that child would raise.
    Value arg(size_t i, const Scope& scope) const { return children[i]->eval(scope); }
};

struct NotNode : Composite {
    Value eval(const Scope& scope) const override { return Value::boolean(!arg(0, scope).asBoolean()); }
};

struct NegateNode : Composite {
    Value eval(const Scope& scope) const override { return Value::number(-arg(0, scope).asNumber()); }
};

struct BinaryNode : Composite {
    BinaryOp op;
    explicit BinaryNode(BinaryOp o) : op(o) {}
    Value eval(const Scope& scope) const override {
        if (op == BinaryOp::And || op == BinaryOp::Or) {
            const bool left = arg(0, scope).asBoolean();
            // The left side alone decides when it is false for And or true for Or; the right is
            // then not evaluated. So "n <> 0 And t / n > 1" does not divide when n is 0. Otherwise
            // the right side is the result.
            if (left == (op == BinaryOp::Or)) return Value::boolean(left);
            return Value::boolean(arg(1, scope).asBoolean());
        }
        // From here on both operands are evaluated, left first.
        const Value a = arg(0, scope), b = arg(1, scope);
        switch (op) {
            case BinaryOp::Equal: return Value::boolean(compareValues(a, b) == 0);
            case BinaryOp::NotEqual: return Value::boolean(compareValues(a, b) != 0);
            case BinaryOp::Less: return Value::boolean(compareValues(a, b) < 0);
            case BinaryOp::LessEqual: return Value::boolean(compareValues(a, b) <= 0);
            case BinaryOp::Greater: return Value::boolean(compareValues(a, b) > 0);
            case BinaryOp::GreaterEqual: return Value::boolean(compareValues(a, b) >= 0);
            // Takes both sides as numbers; texts are joined by Join instead.
            case BinaryOp::Add: return Value::number(a.asNumber() + b.asNumber());
            case BinaryOp::Subtract: return Value::number(a.asNumber() - b.asNumber());
            case BinaryOp::Multiply: return Value::number(a.asNumber() * b.asNumber());
            case BinaryOp::Divide:
                // Checked here because floating-point division would yield infinity or NaN instead
                // of an error.
                if (b.asNumber() == 0) throw ReportError("division by zero");
                return Value::number(a.asNumber() / b.asNumber());
            case BinaryOp::Join: return Value::text(a.display() + b.display());
            // And and Or have returned above.
            default: return {};
        }
    }
};

struct BetweenNode : Composite {
    Value eval(const Scope& scope) const override {
        const Value v = arg(0, scope);
        // Both bounds are included, and the upper one is evaluated only if the lower test passes.
        // Bounds in the wrong order match nothing: 7 Between 10 And 5 is false.
        return Value::boolean(compareValues(v, arg(1, scope)) >= 0 && compareValues(v, arg(2, scope)) <= 0);
    }
};

// Only the chosen branch is evaluated, so "If n = 0 Then 0 Else t / n" does not fail on zero.
struct IfNode : Composite {
    Value eval(const Scope& scope) const override { return arg(arg(0, scope).asBoolean() ? 1 : 2, scope); }
};

// ---- functions ----

using Evaluated = std::vector<Value>;

// makeCall checks the argument count against these limits, so apply may index up to minArgs freely
// and must test the size for anything beyond.
struct Function {
    size_t minArgs;
    size_t maxArgs;
    std::function<Value(const Evaluated&, const Scope&)> apply;
};

// A count or position argument: a whole number.
int64_t whole(const Value& v) { return static_cast<int64_t>(std::floor(v.asNumber())); }

// Cuts at whole UTF-8 characters, so that Left and Mid never split one.
std::string characters(const std::string& text, int64_t first, int64_t count) {
    std::string out;
    // Counts characters while i counts bytes; first is zero-based, and a negative count means up
    // to the end of the text.
    int64_t index = 0;
    for (size_t i = 0; i < text.size();) {
        size_t len = 1;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length of the character: from 0xC0 two bytes, from 0xE0 three,
        // from 0xF0 four. Any other byte counts as one character.
        if (c >= 0xF0) len = 4; else if (c >= 0xE0) len = 3; else if (c >= 0xC0) len = 2;
        // If the text ends inside a character, append copies just the bytes that are there.
        if (index >= first && (count < 0 || index < first + count)) out.append(text, i, len);
        i += len;
        ++index;
    }
    return out;
}

Value makeDate(const Evaluated& a, const Scope&) {
    const int64_t y = whole(a[0]), m = whole(a[1]), d = whole(a[2]);
    // Checked before the date is built, so that an impossible day is reported with its three
    // numbers.
    if (!Text::isValidDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)))
        throw ReportError("Date(" + std::to_string(y) + "," + std::to_string(m) + "," + std::to_string(d) + ") is no date");
    return Value::date(Text::DateTime::fromDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)));
}

// The clamp keeps the value within int, so the cast cannot change it.
int whole32(const Value& v) { return static_cast<int>(std::clamp<int64_t>(whole(v), -1000000, 1000000)); }

const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

Value monthName(const Evaluated& a, const Scope&) {
    // Accepts a date or a month number: MonthName(4) gives April.
    const int month = a[0].type() == Value::Type::Date ? a[0].asDate().month() : whole32(a[0]);
    // Also keeps the array index below within 0 to 11.
    if (month < 1 || month > 12) throw ReportError(std::to_string(month) + " is no month");
    return Value::text(kMonthNames[month - 1]);
}

// Counts and cuts of texts go by characters, not bytes.
int64_t characterCount(const std::string& text) {
    int64_t count = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted. An "é" of two bytes
    // adds 1.
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

Value format(const Evaluated& a, const Scope&) {
    const std::string pattern = a[1].asText();
    if (a[0].type() == Value::Type::Date) return Value::text(Text::Format(a[0].asDate(), pattern));
    return Value::text(Text::Format(a[0].asNumber(), pattern));
}

// Filled on first use and unchanged afterwards. Call nodes keep pointers to its entries, which
// stay valid because the map is static and a std::map does not move its elements. Keys must be
// upper case, as makeCall converts the name before searching.
const std::map<std::string, Function>& functions() {
    static const std::map<std::string, Function> table = {
        {"TRIM", {1, 1, [](const Evaluated& a, const Scope&) { return Value::text(Text::Trim(a[0].asText())); }}},
        {"LEFT", {2, 2, [](const Evaluated& a, const Scope&) {
             return Value::text(characters(a[0].asText(), 0, std::max<int64_t>(0, whole(a[1]))));
         }}},
        {"MID", {2, 3, [](const Evaluated& a, const Scope&) {
             // Without a third argument, -1 takes the rest of the text; a negative count that was
             // given becomes 0 and yields an empty text.
             const int64_t count = a.size() > 2 ? std::max<int64_t>(0, whole(a[2])) : -1;
             // Positions count from 1 for the template and from 0 here: Mid('abcdef', 2, 3) takes
             // 3 characters from index 1, "bcd". A start below 1 is taken as 1.
             return Value::text(characters(a[0].asText(), std::max<int64_t>(1, whole(a[1])) - 1, count));
         }}},
        {"RIGHT", {2, 2, [](const Evaluated& a, const Scope&) {
             const std::string text = a[0].asText();
             const int64_t count = std::max<int64_t>(0, whole(a[1]));
             // Turned into a start index: Right('abcdef', 2) starts at 6 - 2 = 4 and gives "ef". A
             // count longer than the text starts at 0 and gives all of it.
             return Value::text(characters(text, std::max<int64_t>(0, characterCount(text) - count), -1));
         }}},
        {"LENGTH", {1, 1, [](const Evaluated& a, const Scope&) {
             return Value::number(static_cast<double>(characterCount(a[0].asText())));
         }}},
        // A document's number as every window shows it: without the company's, the branch's and the
        // document's prefixes, its first 7 characters.
        {"DOCUMENTNO", {1, 1, [](const Evaluated& a, const Scope&) {
             // A text of 7 characters or fewer gives an empty result, as does null.
             return Value::text(a[0].isNull() ? std::string() : characters(a[0].asText(), 7, -1));
         }}},
        {"UPPER", {1, 1, [](const Evaluated& a, const Scope&) { return Value::text(Text::UCase(a[0].asText())); }}},
        {"LOWER", {1, 1, [](const Evaluated& a, const Scope&) { return Value::text(Text::LCase(a[0].asText())); }}},
        {"ROUND", {1, 2, [](const Evaluated& a, const Scope&) {
             // Without a second argument it rounds to a whole number.
             const int digits = a.size() > 1 ? std::clamp(whole32(a[1]), -15, 15) : 0;
             return Value::number(Text::RoundHalfAway(a[0].asNumber(), digits));
         }}},
        {"ABS", {1, 1, [](const Evaluated& a, const Scope&) { return Value::number(std::fabs(a[0].asNumber())); }}},
        {"IFNULL", {2, 2, [](const Evaluated& a, const Scope&) { return a[0].isNull() ? a[1] : a[0]; }}},
        {"TODAY", {0, 0, [](const Evaluated&, const Scope&) { return Value::date(Text::DateTime::now().datePart()); }}},
        {"YEAR", {1, 1, [](const Evaluated& a, const Scope&) { return Value::number(a[0].asDate().year()); }}},
        {"MONTH", {1, 1, [](const Evaluated& a, const Scope&) { return Value::number(a[0].asDate().month()); }}},
        {"DAY", {1, 1, [](const Evaluated& a, const Scope&) { return Value::number(a[0].asDate().day()); }}},
        {"MONTHNAME", {1, 1, monthName}},
        {"ADDMONTHS", {2, 2, [](const Evaluated& a, const Scope&) {
             return Value::date(a[0].asDate().addMonths(whole32(a[1])));
         }}},
        {"VAL", {1, 1, [](const Evaluated& a, const Scope&) {
             // A number is passed through as it is, without a detour through its text.
             return Value::number(a[0].type() == Value::Type::Number ? a[0].asNumber() : Text::Val(a[0].asText()));
         }}},
        {"DATE", {3, 3, makeDate}},
        {"ADDDAYS", {2, 2, [](const Evaluated& a, const Scope&) {
             return Value::date(a[0].asDate().addDays(whole(a[1])));
         }}},
        {"DAYSBETWEEN", {2, 2, [](const Evaluated& a, const Scope&) {
             // Second minus first: from 1 April to 30 April is 29, and the result is negative when
             // the second date is earlier.
             return Value::number(static_cast<double>(a[1].asDate().serialDay() - a[0].asDate().serialDay()));
         }}},
        {"FORMAT", {2, 2, format}},
        {"FORMATNUMBER", {2, 2, [](const Evaluated& a, const Scope&) {
             return Value::text(formatNumber(a[0].asNumber(), digitCount(a[1])));
         }}},
        {"PARAMETER", {1, 1, [](const Evaluated& a, const Scope& s) { return s.parameter(static_cast<int>(whole(a[0]))); }}},
        {"PAGENUMBER", {0, 0, [](const Evaluated&, const Scope& s) { return Value::number(s.pageNumber()); }}},
        {"PAGECOUNT", {0, 0, [](const Evaluated&, const Scope& s) { return Value::number(s.pageCount()); }}},
        {"CONTINUED", {0, 0, [](const Evaluated&, const Scope& s) { return Value::boolean(s.continued()); }}},
    };
    return table;
}

struct CallNode : Composite {
    const Function* function;
    std::string name;
    CallNode(const Function* f, std::string n) : function(f), name(std::move(n)) {}
    void collect(std::vector<Reference>& out) const override {
        // The function's own name goes first, then those in its arguments, so nested calls are
        // found too.
        out.push_back({Reference::Kind::Function, name, {}});
        Composite::collect(out);
    }
    Value eval(const Scope& scope) const override {
        Evaluated values;
        values.reserve(children.size());
        // All arguments are evaluated before the function runs. IfNull therefore evaluates its
        // second argument even when the first is not null, and an error there is raised; the If
        // expression avoids that.
        for (const auto& child : children) values.push_back(child->eval(scope));
        return function->apply(values, scope);
    }
};

// Takes the concrete node type because children belongs to Composite and is out of reach through
// NodePtr.
template <typename T>
NodePtr withChildren(std::unique_ptr<T> node, Args args) {
    node->children = std::move(args);
    return node;
}

// Goes through pointers because a vector cannot be filled from a braced list of unique_ptr, which
// would have to be copied. Null arguments are skipped, so a real operand must not be null or the
// ones after it would move to a lower index.
Args list(NodePtr a, NodePtr b = nullptr, NodePtr c = nullptr) {
    Args args;
    for (NodePtr* p : {&a, &b, &c})
        if (*p) args.push_back(std::move(*p));
    return args;
}

}  // namespace

NodePtr makeLiteral(Value value) { return std::make_unique<Literal>(std::move(value)); }
NodePtr makeReference(Reference reference) { return std::make_unique<Ref>(std::move(reference)); }
NodePtr makeNot(NodePtr operand) { return withChildren(std::make_unique<NotNode>(), list(std::move(operand))); }
NodePtr makeNegate(NodePtr operand) { return withChildren(std::make_unique<NegateNode>(), list(std::move(operand))); }
// Left becomes child 0 and right child 1, the order that subtraction, division and the
// short-circuit rely on.
NodePtr makeBinary(BinaryOp op, NodePtr left, NodePtr right) {
    return withChildren(std::make_unique<BinaryNode>(op), list(std::move(left), std::move(right)));
}
NodePtr makeBetween(NodePtr value, NodePtr low, NodePtr high) {
    return withChildren(std::make_unique<BetweenNode>(), list(std::move(value), std::move(low), std::move(high)));
}
// The branches land at index 1 and 2, the two numbers IfNode chooses between.
NodePtr makeIf(NodePtr condition, NodePtr then, NodePtr otherwise) {
    return withChildren(std::make_unique<IfNode>(), list(std::move(condition), std::move(then), std::move(otherwise)));
}

NodePtr makeCall(const std::string& name, std::vector<NodePtr> args) {
    const auto it = functions().find(Text::UCase(name));
    // Thrown during parsing, so a misspelt function is reported when the template is read, even in
    // a branch that would not be evaluated.
    if (it == functions().end()) throw ReportError("unknown function " + name);
    const Function& f = it->second;
    if (args.size() < f.minArgs || args.size() > f.maxArgs)
        throw ReportError(name + " takes " + std::to_string(f.minArgs) +
                          (f.maxArgs != f.minArgs ? " or " + std::to_string(f.maxArgs) : std::string()) + " arguments");
    // The table's key is stored, not the spelling used in the template, so the names in
    // references() are in upper case.
    return withChildren(std::make_unique<CallNode>(&f, it->first), std::move(args));
}

}  // namespace detail
}  // namespace Reporting
