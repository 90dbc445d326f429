#include "Platform/Reporting/PainterOutput.h"

#include <QGlyphRun>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

#include "Platform/Reporting/ReportError.h"

namespace Reporting {

// Ink is black whatever pen the painter came with: a widget's painter starts with its palette's
// text colour, which on the preview's dark surround is light.
BandPainter::BandPainter(QPainter& painter, double dotsPerMm) : painter_(painter), k_(dotsPerMm) {
    painter_.setPen(Qt::black);
}

BandPainter::Ink& BandPainter::useFont(const FontSpec& font) {
    size_t known = 0;
    while (known < inks_.size() && !(inks_[known].first == font)) ++known;
    if (known == inks_.size()) {
        const QFont f = fontOf(font);
        const QFontMetricsF metrics(f, painter_.device());
        inks_.emplace_back(font, Ink{.font = f,
                                     .widths = TextWidths(metrics),
                                     .ascent = metrics.ascent(),
                                     .descent = metrics.descent(),
                                     .face = QRawFont::fromFont(QFont(f, painter_.device())),
                                     .glyphs = {}});
        inks_.back().second.glyphs.fill(kUnknown);
    }
    if (current_ != known) {
        painter_.setFont(inks_[known].second.font);
        current_ = known;
    }
    return inks_[known].second;
}

// Placed by hand rather than by QPainter's rectangle layout, which is several times slower;
// a text wider than its box is cut short with an ellipsis.
void BandPainter::drawText(const PrintedItem& item) {
    Ink& ink = useFont(item.font);
    QString text = QString::fromStdString(item.text);
    const double width = item.w * k_;
    double advance = ink.widths.of(text);
    if (width > 0 && advance > width) {
        text = ink.widths.metrics().elidedText(text, Qt::ElideRight, width);
        advance = ink.widths.of(text);
    }
    double x = item.x * k_;
    if (item.align == Align::Right) x += width - advance;
    else if (item.align == Align::Center) x += (width - advance) / 2;
    const double baseline = item.y * k_ + (item.h * k_ - ink.ascent - ink.descent) / 2 + ink.ascent;
    if (!drawGlyphs(ink, text, QPointF(x, baseline))) painter_.drawText(QPointF(x, baseline), text);
}

// A text measured by its characters, drawn as the face's glyphs at those advances: the painter's
// own layout of the text would be measured again. False, drawing nothing, when a character is not
// measured apart or the face lacks it (the painter then finds a font that has it).
bool BandPainter::drawGlyphs(Ink& ink, const QString& text, QPointF origin) {
    if (!TextWidths::byCharacters(text) || !ink.face.isValid()) return false;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(text.size());
    positions.reserve(text.size());
    double x = origin.x();
    for (const QChar c : text) {
        quint32& glyph = ink.glyphs[c.unicode()];
        if (glyph == kUnknown) {
            const QList<quint32> found = ink.face.glyphIndexesForString(QString(c));
            glyph = found.size() == 1 ? found.front() : 0;
        }
        if (glyph == 0) return false;
        glyphs.push_back(glyph);
        positions.push_back(QPointF(x, origin.y()));
        x += ink.widths.advance(c);
    }
    QGlyphRun run;
    run.setRawFont(ink.face);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter_.drawGlyphRun(QPointF(0, 0), run);
    return true;
}

void BandPainter::draw(const PrintedBand& band) {
    for (const PrintedItem& item : band.items) {
        if (item.kind == ReportObject::Kind::Text) {
            if (!item.text.empty()) drawText(item);
            continue;
        }
        painter_.setPen(QPen(Qt::black, std::max(item.lineWidth * k_, 1.0)));
        if (item.kind == ReportObject::Kind::Line)
            painter_.drawLine(QPointF(item.x * k_, item.y * k_), QPointF((item.x + item.w) * k_, (item.y + item.h) * k_));
        else
            painter_.drawRect(QRectF(item.x * k_, item.y * k_, item.w * k_, item.h * k_));
    }
}

DeviceSink::DeviceSink(QPagedPaintDevice& device) : device_(device) {}

DeviceSink::~DeviceSink() {
    if (painter_ && painter_->isActive()) painter_->end();
}

namespace {
QPageLayout layoutOf(const PageSetup& page) {
    const QSizeF portrait(std::min(page.width, page.height), std::max(page.width, page.height));
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       page.width > page.height ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}
}  // namespace

void DeviceSink::beginPage(const PageSetup& page, int) {
    device_.setPageLayout(layoutOf(page));
    if (!painter_) {
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(&device_)) throw ReportError("The report cannot be written to its destination.");
        bands_.emplace(*painter_, device_.logicalDpiX() / 25.4);
    } else if (!device_.newPage()) {
        throw ReportError("The report cannot start a new page on its destination.");
    }
}

void DeviceSink::band(const PrintedBand& band) { bands_->draw(band); }

void DeviceSink::finish() {
    if (painter_ && !painter_->end()) throw ReportError("The report could not be finished on its destination.");
}

}  // namespace Reporting
