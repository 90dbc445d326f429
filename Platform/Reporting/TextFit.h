#pragma once
// Text measured for the layout: lines broken within a width, and texts cut to what a box could
// ever show before anything measures or draws them, so a huge field costs no more than a short one.

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Reporting/Template.h"

namespace Reporting {

// The text cut to what `lines` lines of `width` millimetres could show even in the narrowest
// glyphs, at a whole character; no font is needed. A width of 0 (unbounded) keeps a few thousand.
std::string clipToBox(std::string text, const FontSpec& font, double width, size_t lines);

// The report's font: Latin text is not shaped (no ligatures, no kerning), other scripts are.
QFont fontOf(const FontSpec& font);

// Widths of texts in one font. A text of printable Latin-1 characters is as wide as its
// characters' advances (the font is not shaped), each measured once; any other text is measured
// whole. Measuring a text whole costs as much as drawing it, and every printed text is measured.
class TextWidths {
public:
    explicit TextWidths(const QFontMetricsF& metrics);
    const QFontMetricsF& metrics() const { return metrics_; }
    qreal of(const QString& text);
    // Every character of the text is measured apart (printable Latin-1).
    static bool byCharacters(const QString& text);
    // The advance of such a character.
    qreal advance(QChar c);

private:
    QFontMetricsF metrics_;
    std::array<qreal, 256> advance_;  // negative: not measured yet
};

class TextFit {
public:
    TextFit();
    // The lines the text takes within width millimetres, broken between words (inside a word
    // only when it is wider than the line) and at line feeds; at most maxLines, the rest dropped.
    std::vector<std::string> wrap(std::string_view text, const FontSpec& font, double width, size_t maxLines);
    // The distance from one line to the next, in millimetres.
    double lineHeight(const FontSpec& font);

private:
    TextWidths& widths(const FontSpec& font);

    QImage device_;  // fixes the resolution the metrics are taken at
    std::vector<std::pair<FontSpec, TextWidths>> widths_;
};

}  // namespace Reporting
