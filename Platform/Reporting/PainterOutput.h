#pragma once
// Drawing laid-out pages with a QPainter: on a PDF writer or a printer page after page, or on
// an image for the preview.

#include <QFont>
#include <QRawFont>

#include <array>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "Platform/Reporting/PrintedPage.h"
#include "Platform/Reporting/TextFit.h"

class QPainter;
class QPagedPaintDevice;

namespace Reporting {

// Draws bands with a painter whose device has dotsPerMm dots to the millimetre.
class BandPainter {
public:
    BandPainter(QPainter& painter, double dotsPerMm);
    void draw(const PrintedBand& band);

private:
    // A font as the painter's device measures it, made once a run.
    struct Ink {
        QFont font;
        TextWidths widths;
        double ascent, descent;
        QRawFont face;  // the font's own face at the device's size
        std::array<quint32, 256> glyphs;  // of Latin-1 characters in the face; 0: none, kUnknown: not looked up
    };
    static constexpr quint32 kUnknown = UINT32_MAX;
    Ink& useFont(const FontSpec& font);
    void drawText(const PrintedItem& item);
    bool drawGlyphs(Ink& ink, const QString& text, QPointF origin);

    QPainter& painter_;
    double k_;
    std::vector<std::pair<FontSpec, Ink>> inks_;
    size_t current_ = SIZE_MAX;  // the painter's font, in inks_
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
