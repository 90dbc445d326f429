#include "Platform/Reporting/PainterOutput.h"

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

void BandPainter::useFont(const FontSpec& font) {
    if (font_ && *font_ == font) return;
    QFont f(QString::fromStdString(font.family));
    f.setPointSizeF(font.size);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    // Latin text needs no shaping pass; other scripts are still shaped.
    f.setStyleStrategy(QFont::PreferNoShaping);
    painter_.setFont(f);
    font_ = font;
    metrics_.emplace(painter_.fontMetrics());
}

// Placed by hand rather than by QPainter's rectangle layout, which is several times slower;
// a text wider than its box is cut short with an ellipsis.
void BandPainter::drawText(const PrintedItem& item) {
    useFont(item.font);
    QString text = QString::fromStdString(item.text);
    const double width = item.w * k_;
    double advance = metrics_->horizontalAdvance(text);
    if (width > 0 && advance > width) {
        text = metrics_->elidedText(text, Qt::ElideRight, width);
        advance = metrics_->horizontalAdvance(text);
    }
    double x = item.x * k_;
    if (item.align == Align::Right) x += width - advance;
    else if (item.align == Align::Center) x += (width - advance) / 2;
    const double textHeight = metrics_->ascent() + metrics_->descent();
    const double baseline = item.y * k_ + (item.h * k_ - textHeight) / 2 + metrics_->ascent();
    painter_.drawText(QPointF(x, baseline), text);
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
