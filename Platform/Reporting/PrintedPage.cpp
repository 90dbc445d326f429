/*
 * Turns bands into lines of text, and feeds recorded pages to another output one by one, numbered
 * from 1.
 */
#include "Platform/Reporting/PrintedPage.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Reporting {

void TextSink::band(const PrintedBand& band) {
    // Rounding puts items at 4.501 and 4.504 mm on one row, both under key 450, while 4.51 mm
    // falls under 451.
    std::map<long, std::vector<const PrintedItem*>> rows;  // by height within the band, in 1/100 mm
    for (const PrintedItem& item : band.items)
        if (item.kind == ReportObject::Kind::Text && !item.text.empty())
            rows[std::lround((item.y - band.y) * 100)].push_back(&item);
    for (auto& [y, items] : rows) {
        // Items at the same x keep the order they have in the band.
        std::stable_sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->x < b->x; });
        std::string line;
        for (const PrintedItem* item : items) line += (line.empty() ? "" : " | ") + item->text;
        lines_.push_back(std::move(line));
    }
}

void replay(const RecordedPages& pages, PageSink& sink) {
    int number = 0;
    for (const RecordedPage& page : pages) {
        sink.beginPage(page.setup, ++number);
        for (const PrintedBand& band : page.bands) sink.band(band);
        sink.endPage();
    }
}

}  // namespace Reporting
