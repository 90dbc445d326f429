/*
 * Turns the XML text of a report template into a Template in one forward pass, then checks that
 * the names in it resolve. readTemplate loads the file and parseTemplate runs a Reader over it,
 * followed by checkNames, which has to wait for the whole tree because names may be used before
 * they are declared. Each read method starts on its element's start tag and must leave the stream
 * on the matching end tag. Attributes belong to the current tag only, so they are read before any
 * child or text. Faults travel as ReportError and gain the file, line and open places on the way
 * out.
 */
#include "Platform/Reporting/TemplateReader.h"

#include <QFile>
#include <QXmlStreamReader>

#include <filesystem>
#include <functional>
#include <set>

#include "Platform/Reporting/FormulaEntry.h"
#include "Platform/Reporting/NamedSql.h"
#include "Platform/Reporting/ReportError.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace Reporting {
namespace {

// Makes a UTF-8 copy. Views handed out by the stream reader point into its own buffer and go stale
// at the next read, so anything kept has to pass through here.
std::string str(QStringView s) { return s.toString().toStdString(); }

// Good for one read() only, which moves the template out. The stream, the open places and the
// summaries' group names are shared by all the read methods, so the order of their calls matters.
class Reader {
public:
    // The XML goes in as bytes, so the stream reader settles the encoding from the document
    // itself. The parameter name is already moved from in the body, hence name_ there.
    Reader(const std::string& xml, std::string name) : xml_(QByteArray::fromStdString(xml)), name_(std::move(name)) {
        tpl_.name = name_;
    }

    Template read() {
        try {
            if (!xml_.readNextStartElement() || xml_.name() != u"report") fail("the file is not a report template (no <report> element)");
            readReport();
            // Malformed XML makes readNextStartElement return false, just as an end tag does, so
            // the loops below simply stop. This check is what turns that into an error.
            if (xml_.hasError()) fail(str(xml_.errorString()));
        } catch (const ReportError& error) {
            const std::string text = error.what();
            if (text.rfind(name_ + ":", 0) == 0 || text.rfind(name_ + ",", 0) == 0) throw;
            throw ReportError(origin() + ": " + text);  // the places still open say where it failed
        }
        // Waits for the end of the document, since a summary may name a group that is declared
        // further down.
        resolveSummaryGroups();
        return std::move(tpl_);
    }

private:
    [[noreturn]] void fail(const std::string& why) { throw ReportError(why); }

    // Stops a misspelt attribute from silently falling back to its default. Names match by exact
    // case, and the stream must still stand on the start tag.
    void allow(std::initializer_list<const char*> names) {
        for (const auto& attr : xml_.attributes()) {
            bool known = false;
            for (const char* n : names) known = known || attr.name() == QLatin1String(n);
            if (!known) fail("<" + str(xml_.name()) + "> has no attribute \"" + str(attr.name()) + "\"");
        }
    }
    bool has(const char* attr) const { return xml_.attributes().hasAttribute(QLatin1String(attr)); }
    // The fallback is for an absent attribute only; one that is present but empty yields "". So
    // size="" on a page is refused, not read as A4.
    std::string text(const char* attr, std::string fallback = {}) const {
        return has(attr) ? str(xml_.attributes().value(QLatin1String(attr))) : fallback;
    }
    // Asks for presence, not content: an empty value passes.
    std::string required(const char* attr) {
        if (!has(attr)) fail("<" + str(xml_.name()) + "> needs the attribute \"" + attr + "\"");
        return text(attr);
    }
    double number(const char* attr, double fallback) {
        if (!has(attr)) return fallback;
        const auto n = Text::ParseNumber(text(attr));
        if (!n) fail("the attribute " + std::string(attr) + "=\"" + text(attr) + "\" is no number");
        return *n;
    }
    // Accepts the two words in any case; "1" or "yes" is an error, not a false.
    bool flag(const char* attr, bool fallback) {
        if (!has(attr)) return fallback;
        const std::string v = Text::LCase(text(attr));
        if (v != "true" && v != "false") fail("the attribute " + std::string(attr) + " must be true or false");
        return v == "true";
    }
    // Where the reader stands, for error texts: "file, line n, details band, field".
    std::string origin() const {
        std::string out = name_ + ", line " + std::to_string(xml_.lineNumber());
        for (const std::string& place : places_) out += ", " + place;
        return out;
    }
    // The expression takes its place along, because checkNames reports faults through
    // Expression::origin() when the Reader no longer exists.
    Expression parse(const std::string& expressionText) { return Expression::parse(expressionText, origin()); }
    Expression expression(const char* attr) { return has(attr) ? parse(text(attr)) : Expression(); }

    // Names a place for the error texts of everything read inside it.
    template <typename Read>
    void within(std::string place, Read&& read) {
        places_.push_back(std::move(place));
        read();
        // An exception skips this pop, and read() relies on that: the places are still there when
        // it builds the message. A guard that popped during unwinding would lose them.
        places_.pop_back();
    }

    // Calls read for each child element; anything else inside is an error.
    void children(const std::function<void(QStringView)>& read) {
        while (xml_.readNextStartElement()) read(xml_.name());
    }
    [[noreturn]] void unexpected(QStringView child) { fail("unexpected element <" + str(child) + ">"); }

    void readReport() {
        allow({"font", "size"});
        // These become the defaults that readLook copies into each object. They sit on the root
        // tag, so they are known before the first band is read.
        font_.family = text("font", font_.family);
        font_.size = number("size", font_.size);
        children([&](QStringView e) {
            if (e == u"page") readPage();
            else if (e == u"formula") readFormula();
            else if (e == u"query") readQuery();
            else if (e == u"summary") readSummary();
            else if (e == u"group") readGroup();
            else if (Band* band = namedBand(e)) readBand(*band, bandLabel(e), true);
            else unexpected(e);
        });
    }

    // A null result means the element is no band, which sends readReport on to its error branch.
    Band* namedBand(QStringView e) {
        if (e == u"reportHeader") return &tpl_.reportHeader;
        if (e == u"pageHeader") return &tpl_.pageHeader;
        if (e == u"details") return &tpl_.details;
        if (e == u"reportFooter") return &tpl_.reportFooter;
        if (e == u"pageFooter") return &tpl_.pageFooter;
        return nullptr;
    }
    // Called only for names that namedBand has accepted, so the last return stands for "details".
    static std::string bandLabel(QStringView e) {
        if (e == u"reportHeader") return "report header";
        if (e == u"pageHeader") return "page header";
        if (e == u"reportFooter") return "report footer";
        if (e == u"pageFooter") return "page footer";
        return "details band";
    }

    // Works in steps that build on each other: the named size, then the orientation, then single
    // overrides. Sizes are in millimetres.
    void readPage() {
        allow({"size", "orientation", "width", "height", "left", "top", "right", "bottom"});
        PageSetup& p = tpl_.page;
        const std::string size = Text::UCase(text("size", "A4"));
        if (size == "A4") p.width = 210, p.height = 297;
        else if (size == "A5") p.width = 148, p.height = 210;
        else if (size == "LETTER") p.width = 215.9, p.height = 279.4;
        else if (size == "LEGAL") p.width = 215.9, p.height = 355.6;
        else fail("unknown page size \"" + text("size") + "\" (A4, A5, Letter, Legal)");
        const std::string orientation = Text::LCase(text("orientation", "portrait"));
        if (orientation == "landscape") std::swap(p.width, p.height);
        else if (orientation != "portrait") fail("orientation must be portrait or landscape");
        // Overrides come after the swap and are not turned themselves: A4 landscape is 297 by 210,
        // and width="100" then gives 100 by 210.
        p.width = number("width", p.width);
        p.height = number("height", p.height);
        p.left = number("left", p.left);
        p.top = number("top", p.top);
        p.right = number("right", p.right);
        p.bottom = number("bottom", p.bottom);
        // Margins that use up the page exactly are refused too: left 100 and right 110 on a width
        // of 210 leave nothing.
        if (p.width <= p.left + p.right || p.height <= p.top + p.bottom) fail("the margins leave no room on the page");
        // Moves on to the end tag. Without it the loop in readReport would take this end tag for
        // the report's own and drop every element that follows.
        xml_.skipCurrentElement();
    }

    void readFormula() {
        allow({"name", "default"});
        FormulaDecl f{required("name"), parseFormulaValue(text("default"))};
        if (tpl_.findFormula(f.name)) fail("the formula " + f.name + " is declared twice");
        tpl_.formulas.push_back(std::move(f));
        xml_.skipCurrentElement();
    }

    void readQuery() {
        allow({"name"});
        Query q;
        q.name = required("name");
        // Kept for checkNames, which runs after the stream is gone. The line is that of the
        // query's start tag, so it must be taken before the children are read.
        q.origin = name_ + ", line " + std::to_string(xml_.lineNumber()) + ", query " + q.name;
        if (tpl_.findQuery(q.name)) fail("the query " + q.name + " is declared twice");
        children([&](QStringView e) {
            if (e == u"sql") {
                allow({"dialect"});
                // Has to come before readElementText, which moves the stream to the end tag, where
                // the attributes are gone.
                const std::string dialect = Text::LCase(text("dialect"));
                const std::string sql = str(xml_.readElementText());
                // Without a dialect the text serves both databases, and a later element replaces
                // what an earlier one set. A general <sql> followed by one for postgresql leaves
                // SQLite with the general text; in the reverse order the general text would
                // overwrite both.
                if (dialect.empty() || dialect == "sqlite") q.sqliteSql = sql;
                if (dialect.empty() || dialect == "postgresql") q.postgresSql = sql;
                if (!dialect.empty() && dialect != "sqlite" && dialect != "postgresql")
                    fail("dialect must be sqlite or postgresql");
            } else if (e == u"bind") {
                allow({"name", "value"});
                const std::string bind = required("name");
                // The value is parsed inside the place, so a faulty expression is reported with
                // both the query and the bind.
                within("query " + q.name + ", bind " + bind, [&] { q.binds.push_back({bind, parse(required("value"))}); });
                xml_.skipCurrentElement();
            } else {
                unexpected(e);
            }
        });
        // Both texts must be there whichever database is in use: a query with only a sqlite text
        // is refused.
        if (q.sqliteSql.empty() || q.postgresSql.empty()) fail("the query " + q.name + " has no SQL for every database");
        tpl_.queries.push_back(std::move(q));
    }

    void readSummary() {
        Summary s = readSummaryElement(true);
        if (tpl_.findSummary(s.name)) fail("the summary " + s.name + " is declared twice");
        tpl_.summaries.push_back(std::move(s));
    }

    // Serves the report's own summaries (grouped) and those of a sub-list, which may not name a
    // group.
    Summary readSummaryElement(bool grouped) {
        if (grouped) allow({"name", "kind", "value", "group"});
        else allow({"name", "kind", "value"});
        Summary s;
        s.name = required("name");
        const std::string kind = Text::LCase(required("kind"));
        if (kind == "sum") s.kind = Summary::Kind::Sum;
        else if (kind == "count") s.kind = Summary::Kind::Count;
        else if (kind == "running") s.kind = Summary::Kind::Running;
        else fail("summary kind must be sum, count or running");
        within("summary " + s.name, [&] { s.value = expression("value"); });
        // Only a count can do without a value.
        if (s.value.empty() && s.kind != Summary::Kind::Count) fail("the summary " + s.name + " needs a value");
        // Pushed even when empty, and only for the report's own summaries, so that entry i belongs
        // to tpl_.summaries[i]. An entry for a sub-list's summary would shift all later ones.
        if (grouped) summaryGroups_.push_back(text("group"));
        xml_.skipCurrentElement();
        return s;
    }

    void readGroup() {
        allow({"name", "by", "keepTogether", "repeatHeader", "newPage", "restartPageNumbers"});
        Group g;
        // An unnamed group is named by its position: with two groups read, the next is Group3. If
        // the first group is explicitly called Group2, an unnamed second one collides with it and
        // is refused below.
        g.name = text("name", "Group" + std::to_string(tpl_.groups.size() + 1));
        within("group " + g.name, [&] { g.key = parse(required("by")); });
        if (tpl_.findGroup(g.name) >= 0) fail("the group " + g.name + " is declared twice");
        g.keepTogether = flag("keepTogether", true);
        g.repeatHeader = flag("repeatHeader", false);
        g.restartPageNumbers = flag("restartPageNumbers", false);
        // Restarting the page numbers forces a new page, even against newPage="false", so that
        // flag must be read first.
        g.newPage = flag("newPage", false) || g.restartPageNumbers;
        children([&](QStringView e) {
            if (e == u"header") readBand(g.header, "group " + g.name + " header", true);
            else if (e == u"footer") readBand(g.footer, "group " + g.name + " footer", true);
            else unexpected(e);
        });
        tpl_.groups.push_back(std::move(g));
    }

    // Fills a band in place. An empty element still marks the band as present, so a second one of
    // the same name is refused even then.
    void readBand(Band& band, const std::string& label, bool mayHoldLists) {
        allow({"height", "suppress"});
        if (band.present) fail("<" + str(xml_.name()) + "> appears twice");
        band.present = true;
        band.label = label;
        band.height = number("height", 0);
        within(label, [&] {
            // Read ahead of the children, as the first child replaces the band's attributes in the
            // stream.
            band.suppress = expression("suppress");
            children([&](QStringView e) {
                // Bands of a sub-list pass false, which keeps lists one level deep: a list inside
                // them falls through to readObject and is refused there as an unexpected element.
                if (e == u"list" && mayHoldLists) band.lists.push_back(readList());
                else band.objects.push_back(readObject(e));
            });
        });
    }

    SubList readList() {
        allow({"name", "query"});
        SubList list;
        list.name = required("name");
        list.query = required("query");
        // The list's own name is added by hand because its place is opened only on the next line.
        // checkNames uses this text when the query does not exist.
        list.origin = origin() + ", sub-list " + list.name;
        within("sub-list " + list.name, [&] {
            children([&](QStringView e) {
                if (e == u"summary") list.summaries.push_back(readSummaryElement(false));
                else if (e == u"header") readBand(list.header, "sub-list " + list.name + " header", false);
                else if (e == u"details") readBand(list.details, "sub-list " + list.name + " details", false);
                else if (e == u"footer") readBand(list.footer, "sub-list " + list.name + " footer", false);
                else unexpected(e);
            });
        });
        return list;
    }

    // The kind is settled first because it decides which attributes are allowed and how the
    // element ends.
    ReportObject readObject(QStringView e) {
        ReportObject o;
        if (e == u"text") o.kind = ReportObject::Kind::Text;
        else if (e == u"field") o.kind = ReportObject::Kind::Field;
        else if (e == u"line") o.kind = ReportObject::Kind::Line;
        else if (e == u"box") o.kind = ReportObject::Kind::Box;
        else unexpected(e);
        const bool drawn = o.kind == ReportObject::Kind::Line || o.kind == ReportObject::Kind::Box;
        // On lines and boxes "w" is the extent and "width" the thickness of the stroke; texts and
        // fields refuse "width", so they keep the default lineWidth.
        if (drawn) allow({"x", "y", "w", "h", "width", "suppress"});
        else if (o.kind == ReportObject::Kind::Text) allow({"x", "y", "w", "h", "align", "font", "size", "bold", "italic", "wrap", "suppress"});
        else allow({"x", "y", "w", "h", "align", "font", "size", "bold", "italic", "wrap", "suppress", "value", "digits", "format"});
        places_.push_back(str(e));
        o.wrap = !drawn && flag("wrap", false);
        o.x = number("x", 0);
        o.y = number("y", 0);
        o.w = number("w", 0);
        // A text or field without a height gets 5, a line or box 0, so a line given only w is
        // horizontal.
        o.h = number("h", drawn ? 0 : 5);
        o.suppress = expression("suppress");
        o.lineWidth = number("width", o.lineWidth);
        readLook(o);
        if (o.kind == ReportObject::Kind::Field) {
            o.value = parse(required("value"));
            o.digits = expression("digits");
            o.format = text("format");
        }
        places_.pop_back();
        // Comes last, since reading the text leaves the start tag and its attributes behind. A
        // child element inside the text raises an XML error, which read() reports.
        if (o.kind == ReportObject::Kind::Text) o.text = str(xml_.readElementText());
        else xml_.skipCurrentElement();
        return o;
    }

    void readLook(ReportObject& o) {
        const std::string align = Text::LCase(text("align", "left"));
        if (align == "left") o.align = Align::Left;
        else if (align == "center") o.align = Align::Center;
        else if (align == "right") o.align = Align::Right;
        else fail("align must be left, center or right");
        // Starts from the report's font and replaces single parts: with size 9 on the report, an
        // object with size="14" keeps the family and changes only the size. Bold and italic cannot
        // be set on the report, so they start from false.
        o.font = font_;
        o.font.family = text("font", o.font.family);
        o.font.size = number("size", o.font.size);
        o.font.bold = flag("bold", false);
        o.font.italic = flag("italic", false);
    }

    void resolveSummaryGroups() {
        for (size_t i = 0; i < tpl_.summaries.size(); ++i) {
            const std::string& group = summaryGroups_[i];
            // A summary without a group keeps the group value it was created with.
            if (group.empty()) continue;
            tpl_.summaries[i].group = tpl_.findGroup(group);
            if (tpl_.summaries[i].group < 0)
                throw ReportError(name_ + ": the summary " + tpl_.summaries[i].name + " names the group " + group + ", which the template lacks");
        }
    }

    QXmlStreamReader xml_;
    std::string name_;
    Template tpl_;
    FontSpec font_;
    // Parallel to tpl_.summaries: the group name each one asked for, or "".
    std::vector<std::string> summaryGroups_;
    // Open places, outermost first, in the order origin() prints them.
    std::vector<std::string> places_;
};

// Feeds checkNames. An expression that is not visited here is never checked, so a new expression
// member of the template needs its own visit.
void forEachExpression(const Template& t, const std::function<void(const Expression&)>& visit) {
    auto summaries = [&](const std::vector<Summary>& list) {
        for (const Summary& s : list) visit(s.value);
    };
    for (const Query& q : t.queries)
        for (const Bind& b : q.binds) visit(b.value);
    summaries(t.summaries);
    for (const Group& g : t.groups) visit(g.key);
    for (const Band* b : t.bands()) {
        visit(b->suppress);
        for (const ReportObject& o : b->objects) {
            visit(o.value);
            visit(o.digits);
            visit(o.suppress);
        }
        for (const SubList& list : b->lists) summaries(list.summaries);
    }
}

// Every formula, summary, lookup and query parameter a template uses must be declared in it.
void checkNames(const Template& t) {
    auto fail = [&](const std::string& why) { throw ReportError(t.name + ": " + why); };
    // Also guarantees that queries[0] exists for the comparisons below.
    if (t.queries.empty()) fail("the template has no query");
    // Looks through the sub-lists of all bands, so an expression may name a sub-list's summary
    // from outside that list.
    auto listSummary = [&](std::string_view name) {
        for (const Band* b : t.bands())
            for (const SubList& list : b->lists)
                for (const Summary& s : list.summaries)
                    if (Text::EqualsNoCase(s.name, name)) return true;
        return false;
    };
    forEachExpression(t, [&](const Expression& e) {
        for (const Reference& r : e.references()) {
            auto refuse = [&](const std::string& why) {
                throw ReportError(e.origin() + ": expression \"" + e.text() + "\": " + why);
            };
            if (r.kind == Reference::Kind::Formula && !t.findFormula(r.name)) refuse("the formula " + r.name + " is not declared");
            if (r.kind == Reference::Kind::Summary && !t.findSummary(r.name) && !listSummary(r.name))
                refuse("the summary " + r.name + " is not declared");
            // The first query and those feeding sub-lists cannot be looked up. With queries
            // Ledger, Notes and Rates, and Notes used by a sub-list, only Rates can.
            if (r.kind == Reference::Kind::Lookup &&
                (!t.findQuery(r.name) || Text::EqualsNoCase(r.name, t.queries[0].name) || t.isListQuery(r.name)))
                refuse("there is no lookup query " + r.name);
        }
    });
    for (const Band* b : t.bands())
        for (const SubList& list : b->lists)
            if (!t.findQuery(list.query) || Text::EqualsNoCase(list.query, t.queries[0].name))
                throw ReportError(list.origin + ": there is no query named " + list.query + " for the sub-list");
    for (const Query& q : t.queries) {
        // Each dialect's text is checked by itself, as the two may use different parameters. A
        // name is covered by a bind of the query or by a formula.
        for (const std::string* sql : {&q.sqliteSql, &q.postgresSql})
            for (const std::string& name : toPositional(*sql).names) {
                bool bound = t.findFormula(name) != nullptr;
                for (const Bind& b : q.binds) bound = bound || Text::EqualsNoCase(b.name, name);
                if (!bound) throw ReportError(q.origin + ": the SQL uses :" + name + ", which is neither a bind nor a formula");
            }
    }
}

}  // namespace

Template parseTemplate(const std::string& xml, const std::string& name) {
    Template t = Reader(xml, name).read();
    checkNames(t);
    return t;
}

Template readTemplate(const std::string& path) {
    // Error texts carry the bare file name, without its folders.
    const std::string name = std::filesystem::path(path).filename().string();
    QFile file(QString::fromStdString(path));
    std::error_code error;
    // The overload with an error code returns false where the other would throw, so a missing
    // path, a folder and an unreadable file all end in the same message.
    if (!std::filesystem::is_regular_file(path, error) || !file.open(QIODevice::ReadOnly))
        throw ReportError("The report template \"" + (path.empty() ? std::string("(none)") : path) + "\" was not found.");
    return parseTemplate(file.readAll().toStdString(), name);
}

}  // namespace Reporting
