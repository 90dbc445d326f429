#pragma once
// What the layout hands its outputs: bands placed on pages, in page millimetres. Outputs
// receive one page at a time, so a long report never has to be held whole.

#include <deque>
#include <string>
#include <vector>

#include "Platform/Reporting/Template.h"

namespace Reporting {

struct PrintedItem {
    ReportObject::Kind kind = ReportObject::Kind::Text;  // Field items arrive as Text
    double x = 0, y = 0, w = 0, h = 0;
    std::string text;
    Align align = Align::Left;
    FontSpec font;
    double lineWidth = 0;
};

struct PrintedBand {
    double y = 0;
    double height = 0;
    std::vector<PrintedItem> items;
};

class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void beginPage(const PageSetup& page, int number) = 0;
    virtual void band(const PrintedBand& band) = 0;
    virtual void endPage() = 0;
};

// The text rendering: one line per printed row of each band, in order. A row is the text items
// of a band that stand at the same height, left to right, joined by " | "; empty texts and rows
// with nothing to show are left out.
class TextSink : public PageSink {
public:
    void beginPage(const PageSetup&, int) override {}
    void band(const PrintedBand& band) override;
    void endPage() override {}
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

// Keeps every page, for the preview window to show and print again. A deque, so that a page
// once kept stays where it is while more are added.
struct RecordedPage {
    PageSetup setup;
    std::vector<PrintedBand> bands;
};
using RecordedPages = std::deque<RecordedPage>;

class PageRecorder : public PageSink {
public:
    void beginPage(const PageSetup& page, int) override { pages_.push_back({page, {}}); }
    void band(const PrintedBand& band) override { pages_.back().bands.push_back(band); }
    void endPage() override {}
    RecordedPages take() { return std::move(pages_); }

private:
    RecordedPages pages_;
};

// Replays recorded pages into another output.
void replay(const RecordedPages& pages, PageSink& sink);

}  // namespace Reporting
