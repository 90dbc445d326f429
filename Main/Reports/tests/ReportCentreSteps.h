#pragma once
// A user's steps on the report centre in tests: picking a category and a report row with the
// mouse, picking a date, and the text rendering of a job the centre sent.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QMouseEvent>

#include <string>
#include <vector>

#include "Main/Reports/frmGeneralReports.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Toolkit/GridView.h"
#include "Platform/Reporting/PrintedPage.h"
#include "Platform/Reporting/Report.h"
#include "Platform/Reporting/TextFit.h"

namespace ReportCentreSteps {

inline Reports::frmGeneralReports& centre(const Testing::FormDriver& f) {
    return static_cast<Reports::frmGeneralReports&>(f.form());
}

// A left click on a row of a list, as the user picks it.
inline void clickRow(Toolkit::GridView& view, int row) {
    const QModelIndex index = view.model()->index(row, 0);
    view.scrollTo(index);
    const QPoint at = view.visualRect(index).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    }
}

// The row of the report list that carries the Report_Index.
inline int rowOf(const Reports::frmGeneralReports& form, int reportIndex) {
    const GridModel::Grid& g = form.FlexReports().grid();
    for (int row = 0; row < g.rows(); ++row)
        if (g.cellData(row, 0) == std::to_string(reportIndex)) return row;
    return -1;
}

inline void pick(const Testing::FormDriver& f, int category, int reportIndex) {
    Reports::frmGeneralReports& form = centre(f);
    if (form.FlexCategories().grid().currentRow() != category) clickRow(form.FlexCategories(), category);
    const int row = rowOf(form, reportIndex);
    ASSERT_GE(row, 0) << "no report " << reportIndex << " in category " << category;
    clickRow(form.FlexReports(), row);
}

// A date the centre holds in a box no report shows yet, which no key reaches.
inline void holdDate(const Testing::FormDriver& f, const char* picker, const Text::DateTime& date) {
    f.find<QDateEdit>(picker).setDate(QDate(date.year(), date.month(), date.day()));
}

// A date the user types into the box, key by key, and leaves by Tab; a box the picked report does
// not show holds it for the reports that do.
inline void pickDate(Testing::FormDriver& f, const char* picker, const Text::DateTime& date) {
    if (!f.find<QDateEdit>(picker).isVisible()) return holdDate(f, picker, date);
    f.click(picker);
    f.typeKeys(QDate(date.year(), date.month(), date.day()).toString("dd/MM/yyyy").toStdString());
    f.leave(Testing::FormDriver::Leave::Tab);
}

// The period of the report, typed into its two date boxes.
inline void period(Testing::FormDriver& f, const Text::DateTime& from, const Text::DateTime& to) {
    pickDate(f, "DTPFrom", from);
    pickDate(f, "DTPTo", to);
}

inline std::string rendered(const Reporting::ReportJob& job) {
    std::vector<std::string> lines;
    const Reporting::Result result = Reporting::renderText(job, lines);
    EXPECT_TRUE(result) << job.reportFile << ": " << result.description;
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The texts the job prints cut by their boxes: each with its box's width, as "text in 22 mm".
inline std::vector<std::string> cutTexts(const Reporting::ReportJob& job) {
    Reporting::RecordedPages pages;
    const Reporting::Result result = Reporting::recordReport(job, pages);
    EXPECT_TRUE(result) << job.reportFile << ": " << result.description;
    Reporting::TextFit fit;
    std::vector<std::string> cut;
    for (const Reporting::RecordedPage& page : pages)
        for (const Reporting::PrintedBand& band : page.bands)
            for (const Reporting::PrintedItem& item : band.items)
                if (item.kind == Reporting::ReportObject::Kind::Text && item.w > 0 && !item.text.empty() &&
                    fit.wrap(item.text, item.font, item.w, 2).size() > 1)
                    cut.push_back("\"" + item.text + "\" in " + std::to_string(static_cast<int>(item.w)) + " mm");
    return cut;
}

}  // namespace ReportCentreSteps
