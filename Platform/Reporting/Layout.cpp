#include "Platform/Reporting/Layout.h"

#include <cmath>
#include <optional>

#include "Platform/Reporting/ReportError.h"
#include "Platform/Reporting/RowScope.h"
#include "Platform/Reporting/TextFit.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/NumberFormat.h"
#include "Platform/Text/Strings.h"

namespace Reporting {
namespace {

using GroupTotals = RowScope::GroupTotals;

// Calls open(g) for each group that starts at a row (outermost first), row() for the row, and
// close(g) for each group that ends after it (innermost first, the scope still on its last row).
// The scope holds the first row when the walk starts; ahead reads the next one.
template <typename Visitor>
void walkRows(RowStream& rows, RowScope& scope, RowScope& ahead, const std::vector<Group>& groups, Visitor& visitor) {
    const size_t count = groups.size();
    auto keysOf = [&](const RowScope& s) {
        std::vector<Value> keys;
        for (const Group& g : groups) keys.push_back(g.key.evaluate(s));
        return keys;
    };
    std::vector<Value> keys = keysOf(scope), nextKeys;
    size_t opened = 0;
    for (;;) {
        for (size_t g = opened; g < count; ++g) visitor.open(g);
        visitor.row();
        const bool more = rows.next(ahead.row());
        size_t closing = 0;
        if (more) {
            nextKeys = keysOf(ahead);
            closing = count;
            for (size_t g = 0; g < count; ++g)
                if (compareValues(keys[g], nextKeys[g]) != 0) {
                    closing = g;
                    break;
                }
        }
        for (size_t g = count; g-- > closing;) visitor.close(g);
        if (!more) return;
        scope.row().swap(ahead.row());
        keys.swap(nextKeys);
        opened = closing;
    }
}

// The pass ahead: each sum and count of the template, once per instance of its group.
class TotalsPass {
public:
    explicit TotalsPass(const ReportInput& in)
        : in_(in), scope_(in, in.tpl.summaries, name()), ahead_(in, in.tpl.summaries, name()),
          totals_(in.tpl.summaries.size()) {}

    GroupTotals run() {
        RowStream rows = in_.openRows();
        scope_.setFields(rows.fields());
        ahead_.setFields(rows.fields());
        scope_.setHasRow(true);
        ahead_.setHasRow(true);
        scope_.startGroup(-1);
        if (rows.next(scope_.row())) walkRows(rows, scope_, ahead_, in_.tpl.groups, *this);
        close(-1);
        return std::move(totals_);
    }
    void open(size_t g) { scope_.startGroup(static_cast<int>(g)); }
    void row() { scope_.consumeRow(); }
    void close(size_t g) { close(static_cast<int>(g)); }

private:
    const std::string& name() const { return in_.tpl.queries[0].name; }
    void close(int g) {
        for (size_t i = 0; i < in_.tpl.summaries.size(); ++i)
            if (in_.tpl.summaries[i].group == g) totals_[i].push_back(scope_.value(i));
    }

    const ReportInput& in_;
    RowScope scope_, ahead_;
    GroupTotals totals_;
};

std::string shown(const ReportObject& o, const Value& v, const Scope& scope) {
    if (v.type() == Value::Type::Number) {
        if (!o.digits.empty()) return formatNumber(v.asNumber(), digitCount(o.digits.evaluate(scope)));
        if (!o.format.empty()) return Text::Format(v.asNumber(), o.format);
    }
    if (v.type() == Value::Type::Date && !o.format.empty()) return Text::Format(v.asDate(), o.format);
    return v.display();
}

class Layout {
public:
    // pageCounts: the pages of each run of page numbers, from a pass before (empty in that pass).
    Layout(const ReportInput& in, PageSink& sink, const GroupTotals* totals, std::vector<int> pageCounts)
        : in_(in), tpl_(in.tpl), sink_(sink), page_(tpl_.page), scope_(in, tpl_.summaries, tpl_.queries[0].name),
          ahead_(in, tpl_.summaries, tpl_.queries[0].name), printed_(scope_), pageCounts_(std::move(pageCounts)),
          open_(tpl_.groups.size(), false) {
        scope_.useTotals(totals);
        const Band& footer = tpl_.pageFooter;
        bodyBottom_ = page_.height - page_.bottom - (footer.present ? footer.height : 0);
    }

    // The pages of each run of page numbers.
    std::vector<int> run() {
        RowStream rows = in_.openRows();
        scope_.setFields(rows.fields());
        ahead_.setFields(rows.fields());
        ahead_.setHasRow(true);
        const bool any = rows.next(scope_.row());
        scope_.setHasRow(any);
        scope_.startGroup(-1);
        printed_ = scope_;
        beginPage(true);
        if (any) walkRows(rows, scope_, ahead_, tpl_.groups, *this);
        place(tpl_.reportFooter, scope_);
        endPage();
        return std::move(runs_);
    }

    void open(size_t g) {
        const Group& group = tpl_.groups[g];
        if (group.newPage && rowsPlaced_ > 0 && y_ > bodyTop_ + 1e-9) {  // never a page with headers only
            endPage();
            if (group.restartPageNumbers) runs_.push_back(0);
            beginPage(false);
        }
        scope_.startGroup(static_cast<int>(g));
        place(group.header, scope_, group.keepTogether ? heightUpToFirstRow(g + 1) : 0);
        open_[g] = true;
    }

    void row() {
        scope_.consumeRow();
        place(tpl_.details, scope_);
        ++rowsPlaced_;
    }

    void close(size_t g) {
        place(tpl_.groups[g].footer, scope_);
        open_[g] = false;
    }

private:
    bool visible(const Band& band, const Scope& scope) const {
        if (!band.present) return false;
        if (band.shown) return *band.shown;
        return band.suppress.empty() || !band.suppress.evaluate(scope).asBoolean();
    }

    // What must follow a group header on its page: the inner headers and the first detail line.
    double heightUpToFirstRow(size_t firstInner) {
        double height = 0;
        for (size_t g = firstInner; g < tpl_.groups.size(); ++g)
            if (visible(tpl_.groups[g].header, scope_)) height += prepare(tpl_.groups[g].header, scope_).height;
        if (visible(tpl_.details, scope_)) height += prepare(tpl_.details, scope_).height;
        return height;
    }

    // A band that does not fit on the rest of the page moves whole to the next one (an empty page
    // takes it all the same); keep is what must fit below it.
    void place(const Band& band, RowScope& scope, double keep = 0) {
        if (!visible(band, scope)) return;
        PrintedBand out = prepare(band, scope);
        if (y_ + out.height + keep > bodyBottom_ + 1e-9 && y_ > bodyTop_ + 1e-9) {
            endPage();
            beginPage(false);
            out = prepare(band, scope);
        }
        putOnPage(out, y_);
        y_ += out.height;
        if (&scope == &scope_) printed_ = scope_;
        for (const SubList& list : band.lists) placeList(list, scope);
    }

    void placeList(const SubList& list, const RowScope& band) {
        RowScope scope(in_, list.summaries, list.query, &band);
        const std::vector<Row> rows = readList(list, band, scope);
        const GroupTotals totals = totalsOf(scope, rows);
        scope.useTotals(&totals);
        scope.startGroup(-1);
        scope.setHasRow(!rows.empty());
        if (!rows.empty()) scope.row() = rows.front();
        place(list.header, scope);
        for (const Row& row : rows) {
            scope.row() = row;
            scope.consumeRow();
            place(list.details, scope);
        }
        place(list.footer, scope);
    }

    std::vector<Row> readList(const SubList& list, const RowScope& band, RowScope& scope) const {
        try {
            RowStream stream = in_.listRows(list, band);
            scope.setFields(stream.fields());
            std::vector<Row> rows;
            for (Row row; stream.next(row);) rows.push_back(std::move(row));
            return rows;
        } catch (const ReportError& error) {
            throw ReportError(list.origin + ": " + error.what());
        }
    }

    // A sub-list's rows are few and held, so each summary's total is known from its header on.
    static GroupTotals totalsOf(RowScope& scope, const std::vector<Row>& rows) {
        scope.setHasRow(true);
        for (const Row& row : rows) {
            scope.row() = row;
            scope.consumeRow();
        }
        GroupTotals totals;
        for (size_t i = 0; i < scope.summaryCount(); ++i) totals.push_back({scope.value(i)});
        return totals;
    }

    void beginPage(bool first) {
        if (runs_.empty()) runs_.push_back(0);
        const int number = ++runs_.back();
        const size_t run = runs_.size() - 1;
        const int count = run < pageCounts_.size() ? pageCounts_[run] : 0;
        scope_.setPage(number, count);
        printed_.setPage(number, count);
        sink_.beginPage(page_, ++pagesTotal_);
        y_ = page_.top;
        // What heads a page speaks of the lines printed so far.
        if (first && visible(tpl_.reportHeader, scope_)) putAtTop(tpl_.reportHeader, scope_);
        if (visible(tpl_.pageHeader, printed_)) putAtTop(tpl_.pageHeader, printed_);
        if (!first) {
            printed_.setContinued(true);
            for (size_t g = 0; g < tpl_.groups.size(); ++g)
                if (open_[g] && tpl_.groups[g].repeatHeader && visible(tpl_.groups[g].header, printed_))
                    putAtTop(tpl_.groups[g].header, printed_);
            printed_.setContinued(false);
        }
        bodyTop_ = y_;
    }

    void putAtTop(const Band& band, const Scope& scope) {
        const PrintedBand out = prepare(band, scope);
        putOnPage(out, y_);
        y_ += out.height;
    }

    // The page footer shows the state after the last band printed on the page, never a row
    // that moved on to the next page.
    void endPage() {
        const Band& footer = tpl_.pageFooter;
        if (visible(footer, printed_)) putOnPage(prepare(footer, printed_), bodyBottom_);
        sink_.endPage();
    }

    void putOnPage(PrintedBand band, double top) {
        for (PrintedItem& item : band.items) item.y += top;
        band.y = top;
        sink_.band(band);
    }

    // The band's items at its top edge (y from 0) and its height, grown to its wrapped text.
    PrintedBand prepare(const Band& band, const Scope& scope) {
        PrintedBand out;
        out.height = band.height;
        out.items.reserve(band.objects.size());
        std::vector<std::pair<double, double>> grown;  // bottom edge and growth of wrapped objects
        for (const ReportObject& o : band.objects) {
            if (!o.suppress.empty() && o.suppress.evaluate(scope).asBoolean()) continue;
            PrintedItem item;
            item.kind = o.kind == ReportObject::Kind::Field ? ReportObject::Kind::Text : o.kind;
            item.x = page_.left + o.x;
            item.y = o.y;
            item.w = o.w;
            item.h = o.h;
            item.align = o.align;
            item.font = o.font;
            item.lineWidth = o.lineWidth;
            if (o.kind == ReportObject::Kind::Text || o.kind == ReportObject::Kind::Field) {
                std::string text = o.kind == ReportObject::Kind::Text ? o.text : shown(o, o.value.evaluate(scope), scope);
                if (o.wrap) {
                    wrapInto(out, grown, item, o, std::move(text));
                    continue;
                }
                item.text = clipToBox(std::move(text), o.font, o.w, 1);
            }
            out.items.push_back(std::move(item));
        }
        // Whatever stands below a grown object moves down with it.
        double growth = 0;
        for (const auto& [bottom, by] : grown) growth = std::max(growth, by);
        if (growth > 0) {
            for (PrintedItem& item : out.items) {
                double shift = 0;
                for (const auto& [bottom, by] : grown)
                    if (item.y >= bottom - 1e-9) shift = std::max(shift, by);
                item.y += shift;
            }
            out.height += growth;
        }
        return out;
    }

    void wrapInto(PrintedBand& out, std::vector<std::pair<double, double>>& grown, PrintedItem item,
                  const ReportObject& o, std::string text) {
        if (!fit_) fit_.emplace();
        const double lineHeight = fit_->lineHeight(o.font);
        const double body = bodyBottom_ - page_.top;
        const size_t maxLines = std::max<size_t>(1, static_cast<size_t>(std::floor(body / lineHeight)));
        const std::vector<std::string> lines = fit_->wrap(clipToBox(std::move(text), o.font, o.w, maxLines), o.font, o.w, maxLines);
        if (lines.size() <= 1) {
            item.text = lines.empty() ? std::string() : lines.front();
            out.items.push_back(std::move(item));
            return;
        }
        for (size_t i = 0; i < lines.size(); ++i) {
            PrintedItem line = item;
            line.y = o.y + static_cast<double>(i) * lineHeight;
            line.h = lineHeight;
            line.text = lines[i];
            out.items.push_back(std::move(line));
        }
        const double height = static_cast<double>(lines.size()) * lineHeight;
        // Drawn items are placed after this one, so they shift by the growth; earlier ones too.
        if (height > o.h) grown.emplace_back(o.y + o.h, height - o.h);
    }

    const ReportInput& in_;
    const Template& tpl_;
    PageSink& sink_;
    const PageSetup& page_;
    RowScope scope_, ahead_;
    RowScope printed_;  // the scope as it was when the last band was printed
    std::vector<int> pageCounts_;
    std::vector<int> runs_;
    std::vector<bool> open_;
    std::optional<TextFit> fit_;
    int pagesTotal_ = 0;
    size_t rowsPlaced_ = 0;
    double y_ = 0;
    double bodyTop_ = 0;
    double bodyBottom_ = 0;
};

// Lays out without drawing, to count pages.
class NoOutput : public PageSink {
public:
    void beginPage(const PageSetup&, int) override {}
    void band(const PrintedBand&) override {}
    void endPage() override {}
};

template <typename Visit>
void forEachBandExpression(const Template& t, Visit&& visit) {
    for (const Band* band : t.bands()) {
        visit(*band, band->suppress);
        for (const ReportObject& o : band->objects)
            for (const Expression* e : {&o.value, &o.digits, &o.suppress}) visit(*band, *e);
    }
}

bool showsPageCount(const Template& t) {
    bool shows = false;
    forEachBandExpression(t, [&](const Band&, const Expression& e) { shows = shows || e.calls("PAGECOUNT"); });
    return shows;
}

// A sum or count grows row by row and is whole in its own group's footer (the report's: in the
// report footer); shown anywhere else, its totals must be known ahead.
bool needsTotalsAhead(const Template& t) {
    auto completeIn = [&](const Band& band, const Summary& s) {
        if (s.group < 0) return &band == &t.reportFooter;
        return &band == &t.groups[static_cast<size_t>(s.group)].footer;
    };
    bool needs = false;
    forEachBandExpression(t, [&](const Band& band, const Expression& e) {
        for (const Reference& r : e.references()) {
            if (r.kind != Reference::Kind::Summary) continue;
            const Summary* s = t.findSummary(r.name);
            bool ownList = false;  // a sub-list's own summaries are known from its header on
            for (const Band* b : t.bands())
                for (const SubList& list : b->lists)
                    for (const Summary& ls : list.summaries) ownList = ownList || Text::EqualsNoCase(ls.name, r.name);
            if (s && !ownList && s->kind != Summary::Kind::Running && !completeIn(band, *s)) needs = true;
        }
    });
    return needs;
}

}  // namespace

void layOut(const ReportInput& input, PageSink& sink) {
    std::optional<GroupTotals> totals;
    if (needsTotalsAhead(input.tpl)) totals = TotalsPass(input).run();
    const GroupTotals* given = totals ? &*totals : nullptr;
    std::vector<int> pageCounts;
    if (showsPageCount(input.tpl)) {
        NoOutput counting;
        pageCounts = Layout(input, counting, given, {}).run();
    }
    Layout(input, sink, given, std::move(pageCounts)).run();
}

}  // namespace Reporting
