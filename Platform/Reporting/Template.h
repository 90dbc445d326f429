#pragma once
// A report template as read from its file (see README.md for the format). Lengths are millimetres.

#include <optional>
#include <string>
#include <vector>

#include "Platform/Reporting/Expression.h"

namespace Reporting {

struct FontSpec {
    std::string family = "DejaVu Sans";
    double size = 9;  // points
    bool bold = false;
    bool italic = false;

    bool operator==(const FontSpec&) const = default;
};

enum class Align { Left, Center, Right };

struct ReportObject {
    enum class Kind { Text, Field, Line, Box };
    Kind kind = Kind::Text;
    // Place within the band; a line runs from (x, y) to (x + w, y + h).
    double x = 0, y = 0, w = 0, h = 0;
    std::string text;        // Text: shown as it stands
    Expression value;        // Field: what is shown
    Expression digits;       // Field: decimals of a number ("#,##0.00" for 2)
    std::string format;      // Field: a number or date pattern, when no digits are given
    Align align = Align::Left;
    FontSpec font;
    double lineWidth = 0.2;  // Line, Box
    bool wrap = false;       // Text, Field: broken into lines within w; the band grows to fit
    Expression suppress;     // hidden while this is True
};

struct SubList;

struct Band {
    bool present = false;
    std::string label;  // "details band", for error texts
    double height = 0;
    Expression suppress;
    std::optional<bool> shown;  // set by a section format: overrides suppress
    std::vector<ReportObject> objects;
    std::vector<SubList> lists;  // printed under the band, each time it prints
};

struct Group {
    std::string name;
    Expression key;
    Band header;
    Band footer;
    bool keepTogether = true;  // the header moves to the next page with the first detail line
    bool repeatHeader = false;  // the header prints again on a page that continues the group
    bool newPage = false;       // each group but the first starts a page
    bool restartPageNumbers = false;  // and page numbers (and the page count) start again
};

struct Bind {
    std::string name;
    Expression value;
};

struct Summary {
    enum class Kind { Sum, Count, Running };
    std::string name;
    Kind kind = Kind::Sum;
    Expression value;  // Count: counts rows where it is not empty (every row when absent)
    int group = -1;    // index into groups; -1 = the whole report (or the whole sub-list)
};

// A second list of rows under a band: its query runs for each printing of the band, with the
// band's row to bind from; its own fields and summaries come first, the band's after them.
struct SubList {
    std::string name;
    std::string query;
    std::string origin;  // "file, line n, sub-list name", for error texts
    std::vector<Summary> summaries;
    Band header, details, footer;
};

struct Query {
    std::string name;
    std::string origin;  // "file, line n", for error texts
    std::string sqliteSql;
    std::string postgresSql;
    std::vector<Bind> binds;
};

struct FormulaDecl {
    std::string name;
    Value defaultValue;
};

struct PageSetup {
    double width = 210, height = 297;
    double left = 15, top = 15, right = 15, bottom = 15;
};

struct Template {
    std::string name;  // the file name, for error texts
    PageSetup page;
    std::vector<FormulaDecl> formulas;
    std::vector<Query> queries;  // the first drives the bands; sub-lists name theirs; the others are lookups
    std::vector<Summary> summaries;
    Band reportHeader, pageHeader, details, reportFooter, pageFooter;
    std::vector<Group> groups;  // outermost first: group n of a section format is groups[n - 1]

    const FormulaDecl* findFormula(std::string_view name) const;
    const Summary* findSummary(std::string_view name) const;
    const Query* findQuery(std::string_view name) const;
    int findGroup(std::string_view name) const;  // -1 when absent
    // Every band, sub-list bands included, in template order.
    std::vector<const Band*> bands() const;
    // Queries that sub-lists read, so not lookups.
    bool isListQuery(std::string_view name) const;
};

}  // namespace Reporting
