/*
 * Measures text on a tiny image set to 1200 dots per inch, so that line breaks and heights follow
 * the resolution of the PDF and not that of the screen. clipToBox needs no font and can cut a long
 * text first; wrap then breaks it into lines, taking its widths from a TextWidths kept for each
 * font. Widths are computed in dots, while callers give and get millimetres.
 */
#include "Platform/Reporting/TextFit.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>

#include "Platform/Reporting/ReportError.h"

namespace Reporting {
namespace {

constexpr double kDotsPerInch = 1200;  // the PDF writer's resolution
constexpr double kMmPerPoint = 25.4 / 72;
constexpr double kNarrowestGlyph = 0.15;  // of the font size: no printable glyph is narrower
constexpr size_t kUnboundedCharacters = 4000;

double dotsToMm(double dots) { return dots / kDotsPerInch * 25.4; }

// Returns the byte index just past the given number of UTF-8 characters. Bytes of the form
// 10xxxxxx continue a character, so two characters of "aéb" end at byte 3.
size_t characterEnd(const std::string& text, size_t characters) {
    size_t i = 0;
    for (size_t count = 0; i < text.size() && count < characters; ++count) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

}  // namespace

std::string clipToBox(std::string text, const FontSpec& font, double width, size_t lines) {
    // At 10 points the narrowest glyph is 10 * 25.4 / 72 * 0.15 = 0.53 mm, so a 50 mm line holds
    // at most 95 + 1 characters. The floor of 0.1 keeps a font size of 0 from dividing by zero.
    const double narrowest = std::max(0.1, font.size * kMmPerPoint * kNarrowestGlyph);
    const size_t perLine = width > 0 ? static_cast<size_t>(std::ceil(width / narrowest)) + 1 : kUnboundedCharacters;
    const size_t limit = perLine * std::max<size_t>(1, lines);
    // A text never has more characters than bytes, so short ones skip the count.
    if (text.size() > limit) text.resize(characterEnd(text, limit));
    return text;
}

TextFit::TextFit() : device_(1, 1, QImage::Format_RGB32) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw ReportError("Reports can be laid out only while the program's windows are running.");
    const int dotsPerMetre = static_cast<int>(std::lround(kDotsPerInch / 0.0254));
    device_.setDotsPerMeterX(dotsPerMetre);
    device_.setDotsPerMeterY(dotsPerMetre);
}

QFont fontOf(const FontSpec& font) {
    QFont f(QString::fromStdString(font.family));
    f.setPointSizeF(font.size);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

TextWidths::TextWidths(const QFontMetricsF& metrics) : metrics_(metrics) { advance_.fill(-1); }

bool TextWidths::byCharacters(const QString& text) {
    // Controls, the soft hyphen and anything past Latin-1 take part in the whole text's layout.
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        const char16_t code = c.unicode();
        return code >= 0x20 && (code < 0x7F || code >= 0xA0) && code != 0xAD && code <= 0xFF;
    });
}

// The table has 256 entries, so c must have passed byCharacters; a higher code would index past
// its end.
qreal TextWidths::advance(QChar c) {
    qreal& advance = advance_[c.unicode()];
    if (advance < 0) advance = metrics_.horizontalAdvance(c);
    return advance;
}

qreal TextWidths::of(const QString& text) {
    if (!byCharacters(text)) return metrics_.horizontalAdvance(text);
    qreal width = 0;
    for (const QChar c : text) width += advance(c);
    return width;
}

// The reference holds only until a new font is added, as the vector may then move its entries.
TextWidths& TextFit::widths(const FontSpec& font) {
    for (auto& [known, w] : widths_)
        if (known == font) return w;
    widths_.emplace_back(font, TextWidths(QFontMetricsF(fontOf(font), &device_)));
    return widths_.back().second;
}

double TextFit::lineHeight(const FontSpec& font) { return dotsToMm(widths(font).metrics().lineSpacing()); }

std::vector<std::string> TextFit::wrap(std::string_view text, const FontSpec& font, double width, size_t maxLines) {
    TextWidths& m = widths(font);
    // A little short of the width, so that the painter's own measure never finds a line too long.
    const double room = width / 25.4 * kDotsPerInch * 0.98;
    std::vector<std::string> out;
    auto push = [&](const QString& line) { out.push_back(line.toStdString()); };
    // Empty paragraphs survive the split, so "a", a blank line and "b" give three lines, and an
    // empty text gives one empty line.
    const QStringList paragraphs = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).split('\n');
    for (const QString& paragraph : paragraphs) {
        QString line;
        for (const QString& word : paragraph.split(' ', Qt::SkipEmptyParts)) {
            if (out.size() >= maxLines) return out;
            const QString candidate = line.isEmpty() ? word : line + ' ' + word;
            if (width <= 0 || m.of(candidate) <= room) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty()) push(line);
            line = word;
            // A word wider than the line is cut where it reaches the edge.
            while (out.size() < maxLines && line.size() > 1 && m.of(line) > room) {
                // At least one character is taken even if it is too wide, so each round shortens
                // the line and the loop ends. The remainder stays in line, and the next word may
                // join it.
                qsizetype fits = 1;
                while (fits + 1 < line.size() && m.of(line.left(fits + 1)) <= room) ++fits;
                push(line.left(fits));
                line = line.mid(fits);
            }
        }
        if (out.size() >= maxLines) return out;
        push(line);
    }
    if (out.size() > maxLines) out.resize(maxLines);
    return out;
}

}  // namespace Reporting
