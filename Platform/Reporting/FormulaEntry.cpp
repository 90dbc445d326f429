/*
 * Turns caller-supplied strings into typed report settings, throwing ReportError with the
 * offending text quoted when a form does not match. A formula entry is split into name and value,
 * and the value goes through a fixed sequence of tests in which the first match decides its type.
 * Section formats and procedure parameters are parsed on their own; nothing is shared between
 * calls but constant patterns.
 */
#include "Platform/Reporting/FormulaEntry.h"

#include <regex>

#include "Platform/Reporting/ReportError.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace Reporting {
namespace {

bool isPlainName(std::string_view name) {
    static const std::regex pattern("[A-Za-z_][A-Za-z0-9_]*");
    return std::regex_match(name.begin(), name.end(), pattern);
}

// Takes the text between the outer quotes. A pair is written once and its second quote skipped, so
// O''Neil and O'Neil both give O'Neil, and a'''b gives a''b.
std::string unquote(std::string_view inner) {
    std::string out;
    for (size_t i = 0; i < inner.size(); ++i) {
        out += inner[i];
        if (inner[i] == '\'' && i + 1 < inner.size() && inner[i + 1] == '\'') ++i;
    }
    return out;
}

// An empty result means the text has another form and the caller goes on trying; the right form
// with an impossible day, such as Date(2023,2,30), throws instead. The digit limits in the pattern
// keep stoi in range.
std::optional<Value> dateCall(std::string_view text) {
    static const std::regex pattern(R"(date\s*\(\s*(\d{1,4})\s*,\s*(\d{1,2})\s*,\s*(\d{1,2})\s*\))", std::regex::icase);
    std::match_results<std::string_view::const_iterator> m;
    if (!std::regex_match(text.begin(), text.end(), m, pattern)) return std::nullopt;
    const int y = std::stoi(m[1].str()), mo = std::stoi(m[2].str()), d = std::stoi(m[3].str());
    if (!Text::isValidDate(y, mo, d)) throw ReportError("\"" + std::string(text) + "\" is no date");
    return Value::date(Text::DateTime::fromDate(y, mo, d));
}

}  // namespace

Value parseFormulaValue(std::string_view raw) {
    const std::string_view text = Text::TrimView(raw);
    if (text.empty()) return {};
    // Quoted text is settled first, so 'True' and '12' stay texts. The size test catches a lone
    // quote, which is both front and back.
    if (text.front() == '\'') {
        if (text.size() < 2 || text.back() != '\'')
            throw ReportError("the text " + std::string(text) + " is not closed with '");
        return Value::text(unquote(text.substr(1, text.size() - 2)));
    }
    if (Text::EqualsNoCase(text, "True")) return Value::boolean(true);
    if (Text::EqualsNoCase(text, "False")) return Value::boolean(false);
    if (auto date = dateCall(text)) return *date;
    if (auto number = Text::ParseNumber(text)) return Value::number(*number);
    // Reached only after the date test, so a correct Date(...) is not refused for its parenthesis.
    // Date(2024,1) or an unquoted O'Neil ends here rather than passing as a bare word.
    if (text.find('\'') != std::string_view::npos || text.find('(') != std::string_view::npos)
        throw ReportError("\"" + std::string(text) + "\" is not a value");
    return Value::text(std::string(text));
}

FormulaEntry parseFormulaEntry(std::string_view entry) {
    // The first "=" splits the entry, so the value may contain more of them: A='x=y' gives the
    // text x=y.
    const size_t eq = entry.find('=');
    if (eq == std::string_view::npos) throw ReportError("the formula entry \"" + std::string(entry) + "\" has no \"=\"");
    FormulaEntry out;
    out.name = Text::Trim(entry.substr(0, eq));
    if (!isPlainName(out.name))
        throw ReportError("the formula entry \"" + std::string(entry) + "\" does not begin with a formula name");
    try {
        out.value = parseFormulaValue(entry.substr(eq + 1));
    } catch (const ReportError& error) {
        throw ReportError("the formula entry \"" + std::string(entry) + "\": " + error.what());
    }
    return out;
}

SectionFormat parseSectionFormat(std::string_view text) {
    static const std::regex code("(GH|GF)([0-9]+)", std::regex::icase);
    auto fail = [&](const std::string& why) -> SectionFormat {
        throw ReportError("the section format \"" + std::string(text) + "\" " + why);
    };
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t semi = text.find(';', start);
        // A trailing semicolon yields an empty last part, which is refused below because it is not
        // X.
        parts.push_back(Text::Trim(text.substr(start, semi == std::string_view::npos ? semi : semi - start)));
        if (semi == std::string_view::npos) break;
        start = semi + 1;
    }
    std::smatch m;
    // Trailing X parts may be left out: "GH2;F" is enough. The matches in m point into parts[0],
    // so parts must stay unchanged while m is read.
    if (parts.size() < 2 || parts.size() > 8 || !std::regex_match(parts[0], m, code))
        return fail("is not of the form GHn;F;X;X;X;X;X;X");
    SectionFormat out;
    out.section = Text::EqualsNoCase(m[1].str(), "GH") ? SectionFormat::Section::GroupHeader : SectionFormat::Section::GroupFooter;
    // Six digits at most reach stoi, which would throw its own exception on a number too large for
    // int.
    out.group = std::stoi(m[2].str().substr(0, 6));
    const std::string vis = Text::UCase(parts[1]);
    // With X, visible stays unset.
    if (vis == "T" || vis == "F") out.visible = vis == "T";
    else if (vis != "X") return fail("must show (T), hide (F) or leave (X) the section");
    for (size_t i = 2; i < parts.size(); ++i)
        if (Text::UCase(parts[i]) != "X") return fail("changes a setting this engine does not offer (only X is accepted after the visibility)");
    return out;
}

Text::DateTime parseProcedureParameter(std::string_view raw) {
    static const std::regex pattern(R"((\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2}):(\d{2})(\.\d{1,3})?)");
    const std::string text = Text::Trim(raw);
    std::smatch m;
    if (std::regex_match(text, m, pattern)) {
        const int y = std::stoi(m[1].str()), mo = std::stoi(m[2].str()), d = std::stoi(m[3].str());
        const int h = std::stoi(m[4].str()), mi = std::stoi(m[5].str()), s = std::stoi(m[6].str());
        // A well-formed but impossible time, such as 24:00:00, falls through to the same error as
        // a wrong form.
        if (Text::isValidDate(y, mo, d) && h < 24 && mi < 60 && s < 60) return Text::DateTime::fromDateTime(y, mo, d, h, mi, s);
    }
    throw ReportError("the stored-procedure parameter \"" + text + "\" is not a date and time yyyy-MM-dd HH:mm:ss.fff");
}

}  // namespace Reporting
