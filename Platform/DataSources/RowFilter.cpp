/*
 * Turns a filter text into a tree of conditions once, then tests that tree against one row at a
 * time. RowFilter::parse hands the text to a Parser, which splits it into tokens on construction
 * and then descends from OR to AND to single conditions, looking up each field name as it goes.
 * The tree holds field numbers, upper-case texts and converted values, so matching a row does not
 * read the filter text again. Errors leave through fail as exceptions, so a half-built tree never
 * reaches the caller.
 */
#include "Platform/DataSources/RowFilter.h"

#include <optional>
#include <vector>

#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/Strings.h"

namespace DataSources {

namespace {

enum class Op { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual, Like };

struct Token {
    enum class Kind { Name, Word, Text, Date, Operator, Open, Close, End } kind;
    std::string text;  // the name, word or value without its quotes, brackets or # signs
    size_t at = 0;     // position in the filter, for messages
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
// A word runs up to a blank or a character that belongs to another token, so A<=5 splits without
// blanks. Each of these characters has its own branch in tokenize; one added here without a branch
// there would yield empty words and never advance.
bool endsWord(char c) { return isBlank(c) || std::string_view("=<>()[]'#").find(c) != std::string_view::npos; }

[[noreturn]] void fail(std::string_view filter, size_t at, const std::string& what) {
    throw FilterError("Error in filter \"" + std::string(filter) + "\" at character " + std::to_string(at + 1) + ": " +
                      what);
}

std::vector<Token> tokenize(std::string_view s) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        const size_t start = i;
        if (isBlank(c)) {
            ++i;
        } else if (c == '[') {
            const size_t close = s.find(']', i + 1);
            if (close == std::string_view::npos) fail(s, start, "the field name has no closing ]");
            out.push_back({Token::Kind::Name, std::string(s.substr(i + 1, close - i - 1)), start});
            i = close + 1;
        } else if (c == '\'') {
            std::string text;
            // Starts after the opening quote and stops on the closing one. A doubled quote adds a
            // single quote and the loop goes on: 'O''Brien' gives O'Brien, and '' on its own gives
            // the empty text.
            for (++i;; ++i) {
                if (i >= s.size()) fail(s, start, "the text has no closing quote");
                if (s[i] == '\'') {
                    if (i + 1 < s.size() && s[i + 1] == '\'') {
                        text += '\'';
                        ++i;
                        continue;
                    }
                    break;
                }
                text += s[i];
            }
            out.push_back({Token::Kind::Text, std::move(text), start});
            ++i;
        } else if (c == '#') {
            const size_t close = s.find('#', i + 1);
            if (close == std::string_view::npos) fail(s, start, "the date has no closing #");
            out.push_back({Token::Kind::Date, std::string(s.substr(i + 1, close - i - 1)), start});
            i = close + 1;
        } else if (c == '<' || c == '>' || c == '=') {
            std::string op(1, c);
            if (c != '=' && i + 1 < s.size() && (s[i + 1] == '=' || (c == '<' && s[i + 1] == '>'))) op += s[++i];
            out.push_back({Token::Kind::Operator, std::move(op), start});
            ++i;
        } else if (c == '(' || c == ')') {
            out.push_back({c == '(' ? Token::Kind::Open : Token::Kind::Close, std::string(1, c), start});
            ++i;
        } else if (c == ']') {
            fail(s, start, "a ] without its [");
        } else {
            while (i < s.size() && !endsWord(s[i])) ++i;
            out.push_back({Token::Kind::Word, std::string(s.substr(start, i - start)), start});
        }
    }
    // The End token lets the parser look at the next token without a bounds check: whichever step
    // takes End fails at once, so nothing reads past it.
    out.push_back({Token::Kind::End, "", s.size()});
    return out;
}

// LIKE pattern: wildcards at either end, the rest matched as it stands.
struct Pattern {
    bool anyBefore = false;
    bool anyAfter = false;
    std::string core;  // upper case

    bool matches(std::string_view upperText) const {
        if (!anyBefore && !anyAfter) return upperText == core;
        if (anyBefore && anyAfter) return upperText.find(core) != std::string_view::npos;
        if (anyAfter) return upperText.substr(0, core.size()) == core;
        return upperText.size() >= core.size() && upperText.substr(upperText.size() - core.size()) == core;
    }
};

// Strips at most one sign from each end: %50%% keeps the core 50% with both ends open. A lone % is
// used up by the first test and leaves an empty core, which then matches every text.
Pattern makePattern(std::string_view text) {
    Pattern p;
    auto wild = [](char c) { return c == '%' || c == '*'; };
    if (!text.empty() && wild(text.front())) {
        p.anyBefore = true;
        text.remove_prefix(1);
    }
    if (!text.empty() && wild(text.back())) {
        p.anyAfter = true;
        text.remove_suffix(1);
    }
    p.core = Text::UCase(text);
    return p;
}

template <typename T>
bool compare(const T& a, const T& b, Op op) {
    switch (op) {
        case Op::Equal: return a == b;
        case Op::NotEqual: return a != b;
        case Op::Less: return a < b;
        case Op::Greater: return a > b;
        case Op::LessEqual: return a <= b;
        case Op::GreaterEqual: return a >= b;
        case Op::Like: return false;
    }
    return false;
}

// The value's text in upper case, in a buffer reused from row to row: filters run over every row.
std::string_view upperCase(const Db::Value& v, std::string& buffer) {
    // The view returned points into buffer, so it holds only until the next call with the same
    // buffer.
    if (v.type() != Db::Value::Type::Text) return buffer = Text::UCase(v.toString());
    const std::string& text = v.text();
    buffer.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The shift by 32 is right for ASCII letters only. The first byte from 0x80 up discards
        // what was copied so far and converts the whole text with Text::UCase instead.
        if (static_cast<unsigned char>(c) >= 0x80) return buffer = Text::UCase(text);
        buffer[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    }
    return buffer;
}

bool isNumber(const Db::Value& v) { return v.type() == Db::Value::Type::Integer || v.type() == Db::Value::Type::Double; }

}  // namespace

struct RowFilter::Node {
    enum class Kind { And, Or, Condition } kind = Kind::Condition;
    std::vector<Node> children;

    size_t field = 0;
    Op op = Op::Equal;
    enum class Literal { Text, Number, Date } literal = Literal::Text;
    std::string upperLiteral;
    // The quoted literal read as a number and as a date, once at parse time; each is empty when
    // the text does not read as one. Which of them counts is settled in test for each value, since
    // the values of one column may differ in type.
    std::optional<double> textAsNumber;
    std::optional<Text::DateTime> textAsDate;
    double number = 0;
    Text::DateTime date;
    Pattern pattern;

    bool matches(const Db::Recordset& rows, size_t row) const {
        switch (kind) {
            case Kind::And:
                for (const Node& c : children)
                    if (!c.matches(rows, row)) return false;
                return true;
            case Kind::Or:
                for (const Node& c : children)
                    if (c.matches(rows, row)) return true;
                return false;
            case Kind::Condition: return test(rows.at(row, field));
        }
        return false;
    }

    bool test(const Db::Value& v) const {
        thread_local std::string buffer;
        if (op == Op::Like) return pattern.matches(upperCase(v, buffer));
        switch (literal) {
            case Literal::Text:
                // A quoted number still compares as a number with a numeric value: 9 < '10' is
                // true here, while as texts it would be false because "9" sorts after "1".
                if (isNumber(v) && textAsNumber) return compare(v.toDouble(), *textAsNumber, op);
                if (v.type() == Db::Value::Type::DateTime && textAsDate) return compare(v.dateTime(), *textAsDate, op);
                return compare(upperCase(v, buffer), std::string_view(upperLiteral), op);
            case Literal::Number:
                if (isNumber(v)) return compare(v.toDouble(), number, op);
                // A text value is converted on each test. One that reads as no number fails the
                // condition whatever the operator, <> included, and so does Null.
                if (v.type() == Db::Value::Type::Text)
                    if (auto n = Text::ParseNumber(v.text())) return compare(*n, number, op);
                return false;
            case Literal::Date:
                if (v.type() == Db::Value::Type::DateTime) return compare(v.dateTime(), date, op);
                if (v.type() == Db::Value::Type::Text)
                    if (auto d = Text::ParseDate(v.text())) return compare(*d, date, op);
                return false;
        }
        return false;
    }
};

namespace {

using Node = RowFilter::Node;

// Recursive descent over the tokens, with one method for each level of binding. References from
// peek and take stay valid because tokens_ does not change after construction. The parser holds a
// view of the text and a reference to the lookup, so it must not outlive the call to
// RowFilter::parse that creates it.
class Parser {
public:
    Parser(std::string_view text, const RowFilter::FieldLookup& fields)
        : text_(text), tokens_(tokenize(text)), fields_(fields) {}

    Node parse() {
        Node root = parseOr();
        // parseOr stops at the first token it cannot join, so a token left over is an error: A=1
        // B=2 fails at B.
        if (peek().kind != Token::Kind::End) fail(text_, peek().at, "expected AND or OR before \"" + peek().text + "\"");
        return root;
    }

private:
    const Token& peek() const { return tokens_[next_]; }
    const Token& take() { return tokens_[next_++]; }
    bool takeKeyword(std::string_view word) {
        // Only a word without quotes or brackets counts as a keyword; [And] stays a field name and
        // 'and' a text.
        if (peek().kind == Token::Kind::Word && Text::EqualsNoCase(peek().text, word)) {
            ++next_;
            return true;
        }
        return false;
    }

    // Reads a part, then a joiner and a further part for as long as the joiner follows. A single
    // part is returned as it is, with no node around it, so A=1 OR B=2 AND C=3 becomes an Or of
    // one condition and one And.
    Node group(Node::Kind kind, Node (Parser::*part)(), std::string_view joiner) {
        Node first = (this->*part)();
        if (!(peek().kind == Token::Kind::Word && Text::EqualsNoCase(peek().text, joiner))) return first;
        Node node;
        node.kind = kind;
        node.children.push_back(std::move(first));
        while (takeKeyword(joiner)) node.children.push_back((this->*part)());
        return node;
    }
    Node parseOr() { return group(Node::Kind::Or, &Parser::parseAnd, "OR"); }
    Node parseAnd() { return group(Node::Kind::And, &Parser::parsePrimary, "AND"); }

    Node parsePrimary() {
        if (peek().kind == Token::Kind::Open) {
            // Each open parenthesis adds a round of recursion, so the limit bounds the stack: 64
            // levels pass and the 65th fails. depth_ drops again after the inner part, so groups
            // side by side do not add up.
            if (++depth_ > kMaxDepth) fail(text_, peek().at, "parentheses are nested too deeply");
            take();
            Node inner = parseOr();
            --depth_;
            if (peek().kind != Token::Kind::Close) fail(text_, peek().at, "a ( is not closed");
            take();
            return inner;
        }
        Node node;
        node.field = parseField();
        node.op = parseOperator();
        parseValue(node);
        return node;
    }

    size_t parseField() {
        const Token& t = take();
        if (t.kind != Token::Kind::Name && t.kind != Token::Kind::Word)
            fail(text_, t.at, t.kind == Token::Kind::End ? "a condition is missing" : "expected a field name");
        const int index = fields_(t.text);
        if (index < 0) fail(text_, t.at, "there is no field \"" + t.text + "\"");
        return static_cast<size_t>(index);
    }

    Op parseOperator() {
        const Token& t = take();
        if (t.kind == Token::Kind::Word && Text::EqualsNoCase(t.text, "LIKE")) return Op::Like;
        if (t.kind == Token::Kind::Operator) {
            static const std::pair<const char*, Op> ops[] = {{"=", Op::Equal},         {"<>", Op::NotEqual},
                                                             {"<", Op::Less},          {">", Op::Greater},
                                                             {"<=", Op::LessEqual},    {">=", Op::GreaterEqual}};
            for (const auto& [text, op] : ops)
                if (t.text == text) return op;
        }
        fail(text_, t.at, "expected a comparison (= <> < > <= >= LIKE)");
    }

    void parseValue(Node& node) {
        const Token& t = take();
        switch (t.kind) {
            case Token::Kind::Text:
                node.literal = Node::Literal::Text;
                node.upperLiteral = Text::UCase(t.text);
                node.textAsNumber = Text::ParseNumber(t.text);
                node.textAsDate = Text::ParseDate(t.text);
                if (node.op == Op::Like) node.pattern = makePattern(t.text);
                return;
            case Token::Kind::Date:
                // The break leads to the message at the end, which says what LIKE takes.
                if (node.op == Op::Like) break;
                if (auto d = Text::ParseDate(t.text)) {
                    node.literal = Node::Literal::Date;
                    node.date = *d;
                    return;
                }
                fail(text_, t.at, "#" + t.text + "# is no date");
            case Token::Kind::Word:
                if (node.op == Op::Like) break;
                if (auto n = Text::ParseNumber(t.text)) {
                    node.literal = Node::Literal::Number;
                    node.number = *n;
                    return;
                }
                fail(text_, t.at, "a text must be enclosed in single quotes: " + t.text);
            case Token::Kind::End: fail(text_, t.at, "a value is missing");
            default: break;
        }
        fail(text_, t.at, node.op == Op::Like ? "LIKE takes a text in single quotes" : "expected a value");
    }

    std::string_view text_;
    std::vector<Token> tokens_;
    const RowFilter::FieldLookup& fields_;
    size_t next_ = 0;
    static constexpr int kMaxDepth = 64;
    int depth_ = 0;
};

}  // namespace

// Defaulted here, where Node is complete: the unique_ptr in the header cannot destroy a Node it
// knows only by declaration.
RowFilter::RowFilter() = default;
RowFilter::~RowFilter() = default;
RowFilter::RowFilter(RowFilter&&) noexcept = default;
RowFilter& RowFilter::operator=(RowFilter&&) noexcept = default;

RowFilter RowFilter::parse(std::string_view text, const FieldLookup& fields) {
    RowFilter filter;
    // Leaves root_ null, which matches takes as letting every row pass. The Parser would refuse a
    // blank text for its missing condition.
    if (Text::TrimView(text).empty()) return filter;
    // The lookup is called only during this statement. Afterwards the filter knows fields by
    // number, so it fits only rows with the same order of fields.
    filter.root_ = std::make_unique<Node>(Parser(text, fields).parse());
    return filter;
}

bool RowFilter::matches(const Db::Recordset& rows, size_t row) const { return !root_ || root_->matches(rows, row); }

}  // namespace DataSources
