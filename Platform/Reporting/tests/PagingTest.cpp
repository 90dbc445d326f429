// Pages as a bookkeeper reads them: totals that match the lines above them, wrapped text, group
// headers that repeat or keep with their first line, page counts, and lists under a row.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>

#include <numeric>

#include "Database/Schema.h"
#include "Platform/Reporting/Report.h"
#include "Platform/Reporting/TextFit.h"
#include "Platform/Reporting/tests/LedgerFixture.h"
#include "Platform/Text/Convert.h"

using ::testing::ElementsAre;

namespace ReportingTests {
namespace {

using Pages = std::vector<std::vector<std::string>>;

// The listings compared here come from pageLines() and lines(), while record() keeps positions and
// heights for the checks on geometry. The expected figures rest on the seven seeded ledger lines
// JV-0 to JV-6, whose debits add up to 2,411.00, so a change to that seed changes these tests too.
class PagingTest : public LedgerTest {
protected:
    Reporting::ReportJob templateJob(const std::string& name) const { return job(testTemplate(name)); }

    // Uses EXPECT because a gtest ASSERT cannot be used in a function that returns a value. After
    // a failed run the caller still gets whatever pages were recorded, so callers assert the page
    // count before they rely on it.
    Reporting::RecordedPages record(const Reporting::ReportJob& job) const {
        Reporting::RecordedPages pages;
        const Reporting::Result result = Reporting::recordReport(job, pages);
        EXPECT_TRUE(result.ok) << result.description;
        return pages;
    }
};

// The amount after a caption such as "Carried forward 1,156.50".
double amountAfter(const std::string& line, const std::string& caption) {
    // A line that does not start with the caption gives -1, which no carried total here equals, so
    // a missing header line shows up as a failed comparison.
    if (line.rfind(caption, 0) != 0) return -1;
    std::string digits;
    // Thousands separators go first, so that "1,156.50" is read as 1156.50 and not as 1. What
    // follows the amount, such as " | Page 2 of 5", stays in the string and has to end the number
    // in Val.
    for (char c : line.substr(caption.size()))
        if (c != ',') digits += c;
    return Text::Val(digits);
}

TEST_P(PagingTest, EveryPageFooterTotalCoversExactlyTheLinesPrintedAbove) {
    const Pages pages = pageLines(templateJob("pagetotals.rpt"));
    ASSERT_EQ(pages.size(), 5u);
    // Starting from zero also requires the first page to bring forward 0.00.
    double carried = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
        const auto& lines = pages[p];
        // The first and last lines are taken as header and footer below, so a page needs both
        // before front() and back() mean anything.
        ASSERT_GE(lines.size(), 2u);
        const double brought = amountAfter(lines.front(), "Brought forward ");
        const double footer = amountAfter(lines.back(), "Carried forward ");
        double printed = 0;
        // Only the lines between header and footer are added up, and of those only the ledger
        // lines, so "End" counts for nothing. The caption handed to amountAfter is the line's own
        // start up to and including the bar: for "JV-2 | 50.50" that is the seven characters "JV-2
        // | ", which leaves 50.50.
        for (size_t i = 1; i + 1 < lines.size(); ++i)
            if (lines[i].rfind("JV-", 0) == 0) printed += amountAfter(lines[i], lines[i].substr(0, lines[i].find(" | ") + 3));
        EXPECT_DOUBLE_EQ(brought, carried) << "page " << p + 1;
        EXPECT_NEAR(footer - brought, printed, 1e-9) << "page " << p + 1;
        // The next page must bring forward what this one printed at its foot. Page 2 starts at
        // 107.00, adds 50.50 and 999.00, and hands on 1,156.50.
        carried = footer;
    }
    EXPECT_THAT(pages[1], ElementsAre("Brought forward 107.00", "JV-2 | 50.50", "JV-3 | 999.00",
                                      "Carried forward 1,156.50 | Page 2 of 5"));
    // The report footer did not fit under the last line, so it has a page of its own.
    EXPECT_THAT(pages[4], ElementsAre("Brought forward 2,411.00", "End", "Carried forward 2,411.00 | Page 5 of 5"));
}

// Seven bands and the page footer fill a page. HO 1101 is split after JV-2, so its header comes
// back marked "continued", while HO 2205 begins on page 2 and carries no mark.
TEST_P(PagingTest, AGroupContinuedOnTheNextPageRepeatsItsHeader) {
    EXPECT_THAT(pageLines(templateJob("accounts.rpt")),
                ElementsAre(ElementsAre("BR 1101", "JV-6", "End of 1101", "HO 1101", "JV-0", "JV-1", "JV-2", "Page 1"),
                            ElementsAre("HO 1101 continued", "JV-3", "End of 1101", "HO 2205", "JV-4", "JV-5",
                                        "End of 2205", "Page 2")));
}

// On page 1 the fourth free place could hold the header HO 1101 but not JV-0 as well, so both
// move. The header then reads without "continued", because nothing of the group was printed
// before. Page 2 has six bands and could take the header HO 2205 alone, which moves for the same
// reason.
TEST_P(PagingTest, AGroupHeaderWithoutRoomForItsFirstLineMovesToTheNextPage) {
    auto job = templateJob("accounts.rpt");
    job.formulas[0] = "Tall=True";  // a tall report header leaves room for four bands on page 1
    EXPECT_THAT(pageLines(job),
                ElementsAre(ElementsAre("Accounts", "BR 1101", "JV-6", "End of 1101", "Page 1"),
                            ElementsAre("HO 1101", "JV-0", "JV-1", "JV-2", "JV-3", "End of 1101", "Page 2"),
                            ElementsAre("HO 2205", "JV-4", "JV-5", "End of 2205", "Page 3")));
}

// Both the number and the total restart with the branch: BR has one line and reads 1 of 1, while
// the six lines of HO need two pages. The total for a group is printed on its first page, before
// its later lines are placed.
TEST_P(PagingTest, EachGroupStartsAPageAndCountsItsOwnPages) {
    EXPECT_THAT(pageLines(templateJob("branchpages.rpt")),
                ElementsAre(ElementsAre("Branch BR", "JV-6", "Page 1 of 1"),
                            ElementsAre("Branch HO", "JV-0", "JV-1", "JV-2", "JV-3", "Page 1 of 2"),
                            ElementsAre("JV-4", "JV-5", "Page 2 of 2")));
}

TEST_P(PagingTest, WrappedTextGrowsItsBandAndPushesTheNextLineDown) {
    const Reporting::RecordedPages pages = record(templateJob("wrapping.rpt"));
    ASSERT_GE(pages.size(), 2u);  // seven grown lines do not fit on one page
    const double bodyBottom = 50 - 5 - 5;
    for (const Reporting::RecordedPage& page : pages) {
        // The last band of a page is left out of these checks, and the one before it need not
        // touch it. Writing b + 1 on the left keeps an empty page from wrapping the unsigned size
        // round.
        for (size_t b = 0; b + 1 < page.bands.size(); ++b) {
            const Reporting::PrintedBand& band = page.bands[b];
            if (b + 2 < page.bands.size()) {
                EXPECT_DOUBLE_EQ(page.bands[b + 1].y, band.y + band.height);
            }
            // A band is never cut by the page end: it moves whole.
            EXPECT_LE(band.y + band.height, bodyBottom + 1e-9);
            std::string wrapped, whole;
            int lines = 0;
            double rule = 0;
            for (const Reporting::PrintedItem& item : band.items) {
                if (item.kind == Reporting::ReportObject::Kind::Line) rule = item.y - band.y;
                // The horizontal position tells the texts apart: from 24 up to 44 stand the
                // wrapped pieces, one item for each printed line, and from 44 on the same
                // narration in one piece to compare with.
                if (item.kind != Reporting::ReportObject::Kind::Text || item.x < 24) continue;
                if (item.x < 44) {
                    // A line break takes the place of a space, so the pieces are joined with one
                    // again.
                    wrapped += (wrapped.empty() ? "" : " ") + item.text;
                    ++lines;
                } else {
                    whole = item.text;
                }
            }
            EXPECT_EQ(wrapped, whole);  // the lines together give the whole narration
            EXPECT_GE(lines, 2) << whole;
            // A band that has not grown is 6 high with its rule at 5.5. One grown to 9 must
            // therefore have its rule at 8.5.
            EXPECT_GT(band.height, 6);
            // The rule under the narration moved down with it.
            EXPECT_NEAR(rule, 5.5 + band.height - 6, 1e-9);
        }
    }
}

// Widths summed from each character's advance must be what the painter lays out, or right-aligned
// figures stand off their column and a text that fits is cut with an ellipsis.
TEST(TextWidths, ATextIsAsWideAsThePainterMeasuresIt) {
    // Nothing is painted on this image; it only gives the font metrics a resolution to measure at.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(47244), device.setDotsPerMeterY(47244);  // 1,200 dots to the inch
    for (const bool bold : {false, true}) {
        const QFontMetricsF metrics(Reporting::fontOf({.size = 8, .bold = bold}), &device);
        Reporting::TextWidths widths(metrics);
        // The samples are chosen where adding up single characters can go wrong: kerned pairs,
        // ligatures, accents, a tab, right-to-left letters, a soft hyphen and the empty text.
        for (const char* text : {"AVAWAY To. Ty, fi ffl", "1,234,567.89", "Müller & Søn — Ça été", "Œuvre «Ÿ»",
                                 "tab\there", "שלום Ledger", "soft\u00ADhyphen", ""}) {
            const QString q = QString::fromUtf8(text);
            EXPECT_DOUBLE_EQ(widths.of(q), metrics.horizontalAdvance(q)) << text;
            // Measuring the same text twice makes sure that nothing kept from the first call
            // changes the second answer.
            EXPECT_DOUBLE_EQ(widths.of(q), metrics.horizontalAdvance(q)) << text << " measured again";
        }
    }
}

TEST_P(PagingTest, AHugeTextIsCutToWhatItsBoxCanShow) {
    // One unbroken word has no space to wrap at, so the length has to be limited by the room in
    // the box.
    const std::string huge(10'000'000, 'x');
    db().execute("UPDATE Report_Ledger SET Narration = ? WHERE Doc_No = 'JV-1'", {huge});
    const Reporting::RecordedPages pages = record(templateJob("wrapping.rpt"));
    size_t longest = 0;
    for (const auto& page : pages)
        for (const auto& band : page.bands)
            for (const auto& item : band.items) longest = std::max(longest, item.text.size());
    EXPECT_LT(longest, 2000u);
}

// The report total and the group sums are printed before the rows they add up, so they cannot be
// gathered while printing. HO1101 shows 1,156.50, the sum of 7.00, 100.00, 50.50 and 999.00, ahead
// of JV-0.
TEST_P(PagingTest, SumsShownAboveTheirRowsAreKnownFromTheStart) {
    EXPECT_THAT(lines(templateJob("headtotals.rpt")),
                ElementsAre("Total 2,411.00", "BR1101: 1 lines, 20.00", "JV-6",
                            "HO1101: 4 lines, 1,156.50", "JV-0", "JV-1", "JV-2", "JV-3",
                            "HO2205: 2 lines, 1,234.50", "JV-4", "JV-5"));
}

class SubListTest : public PagingTest {
protected:
    // The base fixture is set up first, since the tax table is added to its database.
    void SetUpCase() override {
        PagingTest::SetUpCase();
        Schema::Table t("Report_Tax");
        t.identity("Tax_ID").text("Doc_No").real("Rate", 0.0).real("Amount", 0.0);
        db().executeScript(Schema::createTableSql(t, dialect()));
        // The first entry names std::tuple and so fixes the type of the others. JV-0 and JV-2 get
        // no tax rows on purpose, to cover a row whose list is empty.
        for (const auto& [doc, rate, amount] : {std::tuple{"JV-1", 15.0, 15.0}, {"JV-1", 5.0, 5.0}, {"JV-3", 5.0, 49.95}})
            db().execute("INSERT INTO Report_Tax (Doc_No, Rate, Amount) VALUES (?, ?, ?)", {doc, rate, amount});
    }
};

// An empty list leaves out its "rates" line but still prints its total of 0.00. JV-1 was stored
// with 15% before 5% and prints them by rising rate, and its total of 20.00 must not run on into
// JV-2.
TEST_P(SubListTest, EachRowPrintsItsOwnListWithItsOwnTotal) {
    EXPECT_THAT(lines(templateJob("taxlines.rpt")),
                ElementsAre("JV-0", "Tax of JV-0: 0.00",
                            "JV-1", "2 rates, 20.00", "JV-1 at 5%: 5.00", "JV-1 at 15%: 15.00", "Tax of JV-1: 20.00",
                            "JV-2", "Tax of JV-2: 0.00",
                            "JV-3", "1 rates, 49.95", "JV-3 at 5%: 49.95", "Tax of JV-3: 49.95",
                            "4 documents"));
}

// Reads every list of a run from the state the run started on, whatever is committed meanwhile.
TEST_P(SubListTest, RowsCommittedDuringARunDoNotShow) {
    // Writes a tax row at the moment page 1 begins, which puts the commit in the middle of the
    // run. It still passes the call on to TextSink, so the lines are collected as usual.
    class CommittingSink : public Reporting::TextSink {
    public:
        explicit CommittingSink(Db::Connection& db) : db_(db) {}
        void beginPage(const Reporting::PageSetup& page, int number) override {
            if (number == 1) db_.execute("INSERT INTO Report_Tax (Doc_No, Rate, Amount) VALUES ('JV-3', 10, 99.9)");
            TextSink::beginPage(page, number);
        }

    private:
        Db::Connection& db_;
    };
    CommittingSink sink(db());
    ASSERT_TRUE(Reporting::layOutTo(templateJob("taxlines.rpt"), sink).ok);
    EXPECT_THAT(sink.lines(), ::testing::Contains("Tax of JV-3: 49.95"));
    // 49.95 from the set-up and 99.90 from the sink make 149.85, which also proves that the insert
    // did take place.
    EXPECT_THAT(lines(templateJob("taxlines.rpt")), ::testing::Contains("Tax of JV-3: 149.85"));  // the next run sees it
}

AMB_DATABASE_TEST_SUITE(PagingTest);
// A derived fixture is a suite of its own, so it needs its own line here for its tests to run. The
// tests of PagingTest are not repeated under it.
AMB_DATABASE_TEST_SUITE(SubListTest);

}  // namespace
}  // namespace ReportingTests
