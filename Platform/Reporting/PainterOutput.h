#pragma once
// Drawing laid-out pages with a QPainter: on a PDF writer or a printer page after page, or on
// an image for the preview.

#include <QFont>
#include <QFontMetricsF>

#include <optional>

#include "Platform/Reporting/PrintedPage.h"

class QPainter;
class QPagedPaintDevice;

namespace Reporting {

// Draws bands with a painter whose device has dotsPerMm dots to the millimetre.
class BandPainter {
public:
    BandPainter(QPainter& painter, double dotsPerMm);
    void draw(const PrintedBand& band);

private:
    void useFont(const FontSpec& font);
    void drawText(const PrintedItem& item);

    QPainter& painter_;
    double k_;
    std::optional<FontSpec> font_;
    std::optional<QFontMetricsF> metrics_;
};

// Sends pages to a PDF writer or a printer as they come; finish() ends the document.
class DeviceSink : public PageSink {
public:
    explicit DeviceSink(QPagedPaintDevice& device);
    ~DeviceSink() override;

    void beginPage(const PageSetup& page, int number) override;
    void band(const PrintedBand& band) override;
    void endPage() override {}
    // Throws ReportError when the device could not be written.
    void finish();

private:
    QPagedPaintDevice& device_;
    std::unique_ptr<QPainter> painter_;
    std::optional<BandPainter> bands_;
};

}  // namespace Reporting
