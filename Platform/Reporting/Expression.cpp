/*
 * Turns expression text into a tree of nodes and evaluates that tree against a Scope. The Lexer
 * hands out one token at a time, and the Parser holds a single token of lookahead while its
 * methods call each other from the loosest binding to the tightest, building nodes through the
 * detail::make functions. Expression keeps the finished tree with its text and origin, so faults
 * found while parsing or evaluating are rethrown with the place they belong to.
 */
#include "Platform/Reporting/Expression.h"

#include <cctype>

#include "Platform/Reporting/ExpressionNodes.h"
#include "Platform/Reporting/ReportError.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace Reporting {
namespace {

using detail::BinaryOp;
using detail::NodePtr;

// The text is stored without its marks: 'it''s' becomes it's, and @Total becomes Total with kind
// Formula. A default token means the end of the input.
struct Token {
    enum class Kind { End, Number, Text, Name, Formula, Summary, Symbol };
    Kind kind = Kind::End;
    std::string text;
};

// The cast matters: passing a negative char to the cctype functions is undefined, and bytes of
// non-ASCII text can be negative.
bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Holds a view, so the text must outlive the lexer.
class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    Token next() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        // Once the end is reached, further calls keep returning End.
        if (pos_ >= text_.size()) return {};
        const char c = text_[pos_];
        if (c == '\'') return quoted();
        // A dot starts a number only when a digit follows, so .5 is a number while the dot in
        // query.Field is a symbol.
        if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && pos_ + 1 < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_ + 1]))))
            return number();
        if (c == '@' || c == '#') {
            ++pos_;
            // name() skips no blanks, so the name must touch its mark: "@ Total" is refused.
            Token t = name();
            if (t.text.empty()) throw ReportError(std::string("a name must follow ") + c);
            t.kind = c == '@' ? Token::Kind::Formula : Token::Kind::Summary;
            return t;
        }
        if (isNameStart(c)) return name();
        // Tried before the single characters; otherwise "<=" would be read as "<" followed by "=".
        for (const char* symbol : {"<>", "<=", ">="})
            if (text_.substr(pos_, 2) == symbol) {
                pos_ += 2;
                return {Token::Kind::Symbol, symbol};
            }
        if (std::string_view("=<>+-*/&(),.").find(c) != std::string_view::npos) {
            ++pos_;
            return {Token::Kind::Symbol, std::string(1, c)};
        }
        throw ReportError(std::string("unexpected character '") + c + "'");
    }

private:
    Token quoted() {
        std::string out;
        // A doubled quote adds one quote and goes on; a single one ends the text. '''' therefore
        // gives a text of one quote.
        for (++pos_; pos_ < text_.size(); ++pos_) {
            if (text_[pos_] != '\'') {
                out += text_[pos_];
            } else if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
                out += '\'';
                ++pos_;
            } else {
                ++pos_;
                return {Token::Kind::Text, out};
            }
        }
        throw ReportError("a text is not closed with '");
    }
    // Takes any run of digits and dots, so 1.2.3 is one token; primary() has Text::ParseNumber
    // judge it.
    Token number() {
        const size_t start = pos_;
        while (pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.')) ++pos_;
        return {Token::Kind::Number, std::string(text_.substr(start, pos_ - start))};
    }
    Token name() {
        const size_t start = pos_;
        while (pos_ < text_.size() && isNameChar(text_[pos_])) ++pos_;
        return {Token::Kind::Name, std::string(text_.substr(start, pos_ - start))};
    }

    std::string_view text_;
    size_t pos_ = 0;
};

// Recursive descent, loosest binding first: If, Or, And, Not, comparison, &, + -, * /, unary minus.
class Parser {
public:
    // Reads the first token at once, so constructing a parser can already throw ReportError.
    explicit Parser(std::string_view text) : lexer_(text) { advance(); }

    NodePtr parseAll() {
        NodePtr node = expression();
        // Anything left after a complete expression is a fault, such as the second 2 in "1 + 2 2".
        if (current_.kind != Token::Kind::End) throw ReportError("unexpected '" + current_.text + "'");
        return node;
    }

private:
    void advance() { current_ = lexer_.next(); }
    // Keywords arrive as ordinary names and are recognised only where the grammar asks for them.
    bool isKeyword(const char* word) const {
        return current_.kind == Token::Kind::Name && Text::EqualsNoCase(current_.text, word);
    }
    bool isSymbol(const char* symbol) const { return current_.kind == Token::Kind::Symbol && current_.text == symbol; }
    bool acceptKeyword(const char* word) {
        if (!isKeyword(word)) return false;
        advance();
        return true;
    }
    // Consumes the token only on a match, so callers can try one alternative after another.
    bool acceptSymbol(const char* symbol) {
        if (!isSymbol(symbol)) return false;
        advance();
        return true;
    }
    void expectKeyword(const char* word) {
        if (!acceptKeyword(word)) throw ReportError(std::string(word) + " expected");
    }
    void expectSymbol(const char* symbol) {
        if (!acceptSymbol(symbol)) throw ReportError(std::string("'") + symbol + "' expected");
    }

    // Each part is a full expression, so Else takes all that follows: "If a Then 1 Else 2 + 3"
    // yields 5 when a is false. Parentheses are needed to add to the whole If.
    NodePtr expression() {
        if (!acceptKeyword("If")) return orExpression();
        NodePtr condition = expression();
        expectKeyword("Then");
        NodePtr then = expression();
        expectKeyword("Else");
        return detail::makeIf(std::move(condition), std::move(then), expression());
    }
    NodePtr orExpression() {
        NodePtr left = andExpression();
        while (acceptKeyword("Or")) left = detail::makeBinary(BinaryOp::Or, std::move(left), andExpression());
        return left;
    }
    NodePtr andExpression() {
        NodePtr left = notExpression();
        while (acceptKeyword("And")) left = detail::makeBinary(BinaryOp::And, std::move(left), notExpression());
        return left;
    }
    // Not sits above comparison, so "Not a = b" negates the result of a = b.
    NodePtr notExpression() {
        if (acceptKeyword("Not")) return detail::makeNot(notExpression());
        return comparison();
    }
    NodePtr comparison() {
        NodePtr left = join();
        // The bounds are read by join(), which stops at And. So in "x Between 1 And 5 And y" the
        // first And separates the bounds and the second is the logical operator.
        if (acceptKeyword("Between")) {
            NodePtr low = join();
            expectKeyword("And");
            return detail::makeBetween(std::move(left), std::move(low), join());
        }
        static const std::pair<const char*, BinaryOp> ops[] = {
            {"=", BinaryOp::Equal}, {"<>", BinaryOp::NotEqual}, {"<", BinaryOp::Less},
            {"<=", BinaryOp::LessEqual}, {">", BinaryOp::Greater}, {">=", BinaryOp::GreaterEqual}};
        // At most one comparison is taken: "a = b = c" is refused because the second "=" is left
        // over.
        for (const auto& [symbol, op] : ops)
            if (acceptSymbol(symbol)) return detail::makeBinary(op, std::move(left), join());
        return left;
    }
    // Binds looser than arithmetic: 'No ' & 1 + 2 joins the text with 3.
    NodePtr join() {
        NodePtr left = additive();
        while (acceptSymbol("&")) left = detail::makeBinary(BinaryOp::Join, std::move(left), additive());
        return left;
    }
    // The loop groups from the left: 10 - 4 - 3 is (10 - 4) - 3, which is 3.
    NodePtr additive() {
        NodePtr left = term();
        for (;;) {
            if (acceptSymbol("+")) left = detail::makeBinary(BinaryOp::Add, std::move(left), term());
            else if (acceptSymbol("-")) left = detail::makeBinary(BinaryOp::Subtract, std::move(left), term());
            else return left;
        }
    }
    NodePtr term() {
        NodePtr left = unary();
        for (;;) {
            if (acceptSymbol("*")) left = detail::makeBinary(BinaryOp::Multiply, std::move(left), unary());
            else if (acceptSymbol("/")) left = detail::makeBinary(BinaryOp::Divide, std::move(left), unary());
            else return left;
        }
    }
    NodePtr unary() {
        // Calls itself, so repeated signs such as --5 are accepted.
        if (acceptSymbol("-")) return detail::makeNegate(unary());
        return primary();
    }
    NodePtr primary() {
        // A copy, because advance() overwrites current_ while the token is still needed below.
        const Token token = current_;
        if (token.kind == Token::Kind::End) throw ReportError("the expression ends too soon");
        if (acceptSymbol("(")) {
            NodePtr inner = expression();
            expectSymbol(")");
            return inner;
        }
        advance();
        switch (token.kind) {
            case Token::Kind::Number: {
                const auto n = Text::ParseNumber(token.text);
                if (!n) throw ReportError("'" + token.text + "' is no number");
                return detail::makeLiteral(Value::number(*n));
            }
            case Token::Kind::Text: return detail::makeLiteral(Value::text(token.text));
            case Token::Kind::Formula: return detail::makeReference({Reference::Kind::Formula, token.text, {}});
            case Token::Kind::Summary: return detail::makeReference({Reference::Kind::Summary, token.text, {}});
            case Token::Kind::Name: return named(token.text);
            default: throw ReportError("unexpected '" + token.text + "'");
        }
    }
    NodePtr named(const std::string& name) {
        // Tested before the other forms, so a field named True or False cannot be referred to by
        // its bare name.
        if (Text::EqualsNoCase(name, "True") || Text::EqualsNoCase(name, "False"))
            return detail::makeLiteral(Value::boolean(Text::EqualsNoCase(name, "True")));
        if (acceptSymbol("(")) {
            std::vector<NodePtr> args;
            // An empty list, as in Today(), is handled apart, because expression() needs at least
            // one token of its own. After a comma another argument is required, so "f(1,)" fails
            // at the parenthesis.
            if (!acceptSymbol(")")) {
                do args.push_back(expression());
                while (acceptSymbol(","));
                expectSymbol(")");
            }
            return detail::makeCall(name, std::move(args));
        }
        if (acceptSymbol(".")) {
            if (current_.kind != Token::Kind::Name) throw ReportError("a field name must follow " + name + ".");
            const std::string field = current_.text;
            advance();
            return detail::makeReference({Reference::Kind::Lookup, name, field});
        }
        return detail::makeReference({Reference::Kind::Field, name, {}});
    }

    Lexer lexer_;
    Token current_;
};

[[noreturn]] void fail(const std::string& origin, const std::string& text, const std::string& reason) {
    throw ReportError(origin + ": expression \"" + text + "\": " + reason);
}

}  // namespace

// The parser's view of text is used only during this call; the expression keeps its own copy for
// error texts.
Expression Expression::parse(std::string_view text, std::string origin) {
    Expression e;
    e.text_ = std::string(text);
    e.origin_ = std::move(origin);
    try {
        e.root_ = Parser(text).parseAll();
    } catch (const ReportError& error) {
        fail(e.origin_, e.text_, error.what());
    }
    return e;
}

Value Expression::evaluate(const Scope& scope) const {
    // A default-constructed expression has no tree and gives a default Value.
    if (!root_) return {};
    try {
        return root_->eval(scope);
    } catch (const ReportError& error) {
        fail(origin_, text_, error.what());
    } catch (const std::exception& error) {
        fail(origin_, text_, error.what());
    }
}

bool Expression::calls(std::string_view function) const {
    // The comparison is exact, which works because call nodes store the upper-case name from the
    // function table.
    for (const Reference& r : references())
        if (r.kind == Reference::Kind::Function && r.name == function) return true;
    return false;
}

// Repeated names are kept: "@A + @A" gives two entries.
std::vector<Reference> Expression::references() const {
    std::vector<Reference> out;
    if (root_) root_->collect(out);
    return out;
}

}  // namespace Reporting
