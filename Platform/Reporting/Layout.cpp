#include "Platform/Reporting/Layout.h"

#include "Platform/Reporting/RowScope.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/NumberFormat.h"

namespace Reporting {
namespace {

// For each row, the outermost group whose key differs from the row before (0 for the first
// row; the group count when no key changes).
std::vector<size_t> groupBreaks(const ReportInput& in, RowScope& scope) {
    const size_t groups = in.tpl.groups.size();
    const size_t rows = in.rows.recordCount();
    std::vector<size_t> breaks(rows, groups);
    std::vector<Value> previous(groups), current(groups);
    for (size_t r = 0; r < rows; ++r) {
        scope.setRow(r);
        for (size_t g = 0; g < groups; ++g) current[g] = in.tpl.groups[g].key.evaluate(scope);
        for (size_t g = 0; g < groups; ++g)
            if (r == 0 || compareValues(previous[g], current[g]) != 0) {
                breaks[r] = g;
                break;
            }
        std::swap(previous, current);
    }
    return breaks;
}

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
    Layout(const ReportInput& in, PageSink& sink) : in_(in), sink_(sink), scope_(in), page_(in.tpl.page) {
        const Band& footer = in.tpl.pageFooter;
        bodyBottom_ = page_.height - page_.bottom - (footer.present ? footer.height : 0);
    }

    void run() {
        const std::vector<size_t> breaks = groupBreaks(in_, scope_);
        const size_t rows = breaks.size();
        const size_t groups = in_.tpl.groups.size();
        scope_.setRow(rows ? 0 : RowScope::noRow);
        scope_.startGroup(-1, 0, rows);
        beginPage();
        for (size_t r = 0; r < rows; ++r) {
            const size_t changed = breaks[r];
            if (r > 0) {
                scope_.setRow(r - 1);
                for (size_t g = groups; g-- > changed;) place(in_.tpl.groups[g].footer);
            }
            scope_.setRow(r);
            for (size_t g = changed; g < groups; ++g) {
                size_t end = r + 1;
                while (end < rows && breaks[end] > g) ++end;
                scope_.startGroup(static_cast<int>(g), r, end);
                place(in_.tpl.groups[g].header);
            }
            scope_.consumeRow();
            place(in_.tpl.details);
        }
        if (rows)
            for (size_t g = groups; g-- > 0;) place(in_.tpl.groups[g].footer);
        place(in_.tpl.reportFooter);
        endPage();
    }

private:
    bool visible(const Band& band) const {
        if (!band.present) return false;
        if (band.shown) return *band.shown;
        return band.suppress.empty() || !band.suppress.evaluate(scope_).asBoolean();
    }

    void place(const Band& band) {
        if (!visible(band)) return;
        if (y_ + band.height > bodyBottom_ && y_ > bodyTop_) {
            endPage();
            beginPage();
        }
        emit(band, y_);
        y_ += band.height;
    }

    void beginPage() {
        scope_.setPage(++pageNumber_);
        sink_.beginPage(page_, pageNumber_);
        y_ = page_.top;
        for (const Band* band : {pageNumber_ == 1 ? &in_.tpl.reportHeader : nullptr, &in_.tpl.pageHeader})
            if (band && visible(*band)) {
                emit(*band, y_);
                y_ += band->height;
            }
        bodyTop_ = y_;
    }

    void endPage() {
        const Band& footer = in_.tpl.pageFooter;
        if (visible(footer)) emit(footer, bodyBottom_);
        sink_.endPage();
    }

    void emit(const Band& band, double top) {
        PrintedBand out;
        out.y = top;
        out.height = band.height;
        out.items.reserve(band.objects.size());
        for (const ReportObject& o : band.objects) {
            if (!o.suppress.empty() && o.suppress.evaluate(scope_).asBoolean()) continue;
            PrintedItem item;
            item.kind = o.kind == ReportObject::Kind::Field ? ReportObject::Kind::Text : o.kind;
            item.x = page_.left + o.x;
            item.y = top + o.y;
            item.w = o.w;
            item.h = o.h;
            item.align = o.align;
            item.font = o.font;
            item.lineWidth = o.lineWidth;
            if (o.kind == ReportObject::Kind::Text) item.text = o.text;
            else if (o.kind == ReportObject::Kind::Field) item.text = shown(o, o.value.evaluate(scope_), scope_);
            out.items.push_back(std::move(item));
        }
        sink_.band(out);
    }

    const ReportInput& in_;
    PageSink& sink_;
    RowScope scope_;
    const PageSetup& page_;
    int pageNumber_ = 0;
    double y_ = 0;
    double bodyTop_ = 0;
    double bodyBottom_ = 0;
};

}  // namespace

void layOut(const ReportInput& input, PageSink& sink) { Layout(input, sink).run(); }

}  // namespace Reporting
