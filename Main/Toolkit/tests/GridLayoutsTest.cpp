// Grids laid out from stored layouts, and report sheets, on both engines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Main/Toolkit/GridLayouts.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Testing/ProgramFixture.h"

namespace {

using Toolkit::GenerateGrid;
using Toolkit::GridView;

// Lays grids out from layout rows in the database and checks what the grid holds afterwards.
// master() and detail() write the rows of one FlexID, for a plain grid or a report sheet; layOut()
// runs GenerateGrid on the fixture's view and keeps its error text, while the report tests call
// ReportGen themselves. A layout may have a master row, column rows, both or neither, and what it
// does not give stays as the grid had it. One view serves a whole test, so a second layout starts
// from what the first one left.
struct DetailRow {
    // Gives the order only, not the position: 9, 1 and 5 become columns 2, 0 and 1.
    double colNo;
    const char* name;  // nullptr: Null
    int ellipsis = 0;
    int combo = 0;
    int hidden = 0;
    int width = 900;
};

class GridLayouts : public ProgramTesting::ProgramDatabaseTest {
protected:
    // The tests check against the figures fixed in these statements, so a change here has to be
    // carried over there. A null font is written as Null, the way to make a layout fail halfway.
    // Any table name other than FlexMaster goes to FlexReportMaster.
    void master(const std::string& id, const char* font = "Arial", const char* table = "FlexMaster") {
        if (std::string(table) == "FlexMaster")
            db().execute("INSERT INTO FlexMaster (FlexID, flexTop, flexLeft, flexWidth, flexFontName, flexFontSize, "
                         "flexGridlines, flexAllowUserResizing, flexScrollbars, flexEditable, flexRows, "
                         "FlexHeadRowHeight, FlexRowHeight) VALUES (?, 1500, 300, 6000, ?, 10, 1, 1, 3, 2, 6, 450, 600)",
                         {id, font ? Db::Value(font) : Db::Value()});
        else
            db().execute("INSERT INTO FlexReportMaster (FlexID, flexTop, flexLeft, flexWidth, flexFontName, "
                         "flexFontSize, flexGridlines, FlexHeadRowHeight, FlexRowHeight, flexAllowUserResizing) "
                         "VALUES (?, 900, 120, 6000, ?, 9, 1, 450, 300, 0)",
                         {id, font ? Db::Value(font) : Db::Value()});
    }
    // Each column gets alignment 7, which the tests expect back as RightCentre. The report table
    // is written without a combo flag, so DetailRow::combo has no effect there.
    void detail(const std::string& id, const std::vector<DetailRow>& rows, bool report = false) {
        for (const DetailRow& r : rows) {
            const Db::Value name = r.name ? Db::Value(r.name) : Db::Value();
            if (report)
                db().execute("INSERT INTO FlexReportDetail (FlexID, ColNo, ColWidth, ColName, ColAlignment, ColHidden, "
                             "ColEllipsis) VALUES (?, ?, ?, ?, 7, ?, ?)",
                             {id, r.colNo, r.width, name, r.hidden, r.ellipsis});
            else
                db().execute("INSERT INTO FlexDetail (FlexID, ColNo, ColWidth, ColName, ColAlignment, ColHidden, "
                             "ColEllipsis, ComboBoxFlag) VALUES (?, ?, ?, ?, 7, ?, ?, ?)",
                             {id, r.colNo, r.width, name, r.hidden, r.ellipsis, r.combo});
        }
    }
    bool layOut(const std::string& id) {
        GenerateGrid layout;
        layout.ADOConnectionString = connectionString();
        // Generate gives back the view it was handed when it succeeds, so any other result counts
        // as a failure. The description is copied because `layout` ends with this call.
        const bool done = layout.Generate(view, id) == &view;
        errDesc = layout.ErrDesc();
        return done;
    }
    GridModel::Grid& grid() { return view.grid(); }

    // Has to come before the view: a widget cannot be built without an application object.
    Testing::QtApplicationMember app;
    GridView view;
    std::string errDesc;
};

TEST_P(GridLayouts, AMasterRowWithoutColumnsPlacesTheGridAndKeepsItsColumns) {
    grid().setRows(1);
    grid().setColumns(3);
    grid().setText(0, 2, "form's");
    master("T");
    ASSERT_TRUE(layOut("T")) << errDesc;
    EXPECT_EQ(view.topTwips(), 1500);
    EXPECT_EQ(view.leftTwips(), 300);
    EXPECT_EQ(view.widthTwips(), 6000);
    EXPECT_EQ(grid().fontName(), "Arial");
    EXPECT_EQ(grid().gridFontSize(), 10);
    EXPECT_EQ(grid().editMode(), GridModel::EditMode::KeyboardAndMouse);
    EXPECT_EQ(grid().rows(), 6);
    // The master row sets the number of rows, but columns come from detail rows; without any, the
    // form's three and their texts remain.
    EXPECT_EQ(grid().columns(), 3);
    EXPECT_EQ(grid().text(0, 2), "form's");
    EXPECT_TRUE(view.extendLastCol());
    // The header and the first data row only; rows added later take the default height.
    EXPECT_EQ(grid().rowSettings(0).height, 450);
    EXPECT_EQ(grid().rowSettings(1).height, 600);
    EXPECT_EQ(grid().rowSettings(2).height, -1);
    grid().setRows(8);
    EXPECT_EQ(grid().rowSettings(7).height, -1);
}

TEST_P(GridLayouts, ColumnsWithoutAMasterRowTakeTheirPlaceInColNoOrder) {
    grid().setRows(2);
    grid().setColumns(2);
    grid().setText(0, 1, "keep");
    // Inserted out of order and with gaps in the numbers, so that neither the order of insertion
    // nor ColNo itself can pass for the column's place.
    detail("T", {{9, "Third"}, {1, "First"}, {5, ""}});
    ASSERT_TRUE(layOut("T")) << errDesc;

    // The rows and the position belong to the master row; without one they keep the form's values.
    EXPECT_EQ(grid().rows(), 2);
    EXPECT_EQ(view.leftTwips(), 0);
    ASSERT_EQ(grid().columns(), 3);
    EXPECT_EQ(grid().text(0, 0), "First");
    EXPECT_EQ(grid().text(0, 2), "Third");
    // With no master row to name a font, captions take this one at size 8.
    EXPECT_EQ(grid().cellFormat(0, 0).fontName, "MS Sans Serif");
    EXPECT_EQ(grid().cellFormat(0, 0).fontSize, 8);
    EXPECT_EQ(grid().cellFormat(0, 0).alignment, GridModel::Alignment::CentreCentre);
    // An empty caption leaves the cell's text and font as they were.
    EXPECT_EQ(grid().text(0, 1), "keep");
    EXPECT_EQ(grid().cellFormat(0, 1).fontName, "");
    EXPECT_EQ(grid().columnWidth(1), 900);
    EXPECT_EQ(grid().columnAlignment(1), GridModel::Alignment::RightCentre);
}

TEST_P(GridLayouts, TheLastColumnDecidesTheGridsEllipsis) {
    struct Case {
        std::vector<int> flags;
        bool ellipsis;
    };
    // The flag belongs to the whole grid and each column's value replaces the one before. Two set
    // flags followed by 0 turn it off, and a single one in last place turns it on.
    for (const Case& c : {Case{{1, 1, 0}, false}, Case{{0, 0, 1}, true}}) {
        // The first flag makes the two names differ, E1 and E0, so the second layout does not pick
        // up the columns of the first.
        const std::string id = "E" + std::to_string(c.flags[0]);
        detail(id, {{1, "a", c.flags[0]}, {2, "b", c.flags[1]}, {3, "c", c.flags[2]}});
        grid().setRows(1);
        // Set to the opposite first, so an untouched grid cannot pass.
        grid().setEllipsis(!c.ellipsis);
        ASSERT_TRUE(layOut(id)) << errDesc;
        EXPECT_EQ(grid().ellipsis(), c.ellipsis) << id;
    }
}

TEST_P(GridLayouts, FlagsHideAColumnAndGiveAComboColumnItsCaptionAsOnlyEntry) {
    grid().setRows(1);
    grid().setColumns(2);
    // A plain layout also shows a column again: column 0 is hidden here and its row says 0. Report
    // sheets differ in this.
    grid().setColumnHidden(0, true);
    detail("T", {{1, "Shown"}, {2, "Bank", 0, 1}, {3, "Key", 0, 0, 1}});
    ASSERT_TRUE(layOut("T")) << errDesc;
    EXPECT_FALSE(grid().isColumnHidden(0));
    EXPECT_TRUE(grid().isColumnHidden(2));
    EXPECT_EQ(grid().comboList(1), "Bank");
    EXPECT_EQ(grid().comboList(0), "");
}

TEST_P(GridLayouts, ANameWithoutRowsIsNoFailureAndABadRowStopsWithWhatWasAppliedKept) {
    grid().setRows(3);
    grid().setColumns(2);
    // Neither a master row nor columns exist under this name; that counts as success with an empty
    // description, and the grid stays as it was.
    EXPECT_TRUE(layOut("No such layout"));
    EXPECT_EQ(errDesc, "");
    EXPECT_EQ(grid().columns(), 2);

    master("Broken", nullptr);
    EXPECT_FALSE(layOut("Broken"));
    EXPECT_NE(errDesc.find("flexFontName"), std::string::npos) << errDesc;
    EXPECT_EQ(view.topTwips(), 1500);  // applied before the failing font
    // The master row asks for six rows, but the Null font stops the work before the row count is
    // reached.
    EXPECT_EQ(grid().rows(), 3);
}

TEST_P(GridLayouts, GenerateFlexGridShowsAFailureWithoutAnIcon) {
    master("Broken", nullptr);
    prompter().expectMessage({"Invalid use of Null (flexFontName)", "Ambrel", Prompt::Buttons::OK, Prompt::Icon::None, {}},
                             Prompt::Answer::OK);
    Toolkit::GenerateFlexGrid("Broken", view);
}

TEST_P(GridLayouts, EveryShippedLayoutGivesTheColumnsItsFormsAndLibrariesNumber) {
    const std::pair<const char*, int> layouts[] = {
        {"Adjustment Credit Memo", 16}, {"Adjustment Debit Memo", 16}, {"Adjustment Purchase Invoice", 15},
        {"Adjustment Sales Invoice", 16}, {"Cash Memo", 22}, {"Cash Purchase", 24}, {"ChangeMasterCodes", 4},
        {"Cheque Deposit", 14}, {"Cheque Register", 14}, {"Customer OB Invoices", 9}, {"Debit Credit Memo", 12},
        {"Delivery Note", 24}, {"Direct Delivery", 19}, {"Direct Purchase Invoice", 15}, {"GL Postings", 7},
        {"GRN", 26}, {"Initial Setup", 5}, {"Inventory Adjustment", 15}, {"LPO", 21}, {"Purchase Invoice", 36},
        {"Purchase Return", 29}, {"Sales Invoice", 32}, {"Sales Order", 18}, {"Sales Return", 30},
        {"Serial Number", 6}, {"Tax Codes", 4}, {"To Do List", 9}, {"To Do List BackOrder", 10},
        {"To Do List Cheque Issues", 11}, {"To Do List Cheque Received", 11}, {"To Do List Invoices", 12},
        {"To Do List Order", 10}, {"Voucher", 12}};
    // The list above has 33 names, one for each stored layout, so a layout added to the database
    // fails here until it is listed with its columns.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM FlexMaster").toInt(), 33);
    for (const auto& [name, columns] : layouts) {
        // The same view is used throughout, so the column count has to shrink as well as grow: 16
        // for the second layout, then 15 for the third.
        Toolkit::GenerateFlexGrid(name, view);  // any failure would be an unexpected message
        EXPECT_EQ(grid().columns(), columns) << name;
        EXPECT_GE(grid().rows(), 2) << name;
        EXPECT_EQ(grid().cellFormat(0, 0).picture, "ImgGrid") << name;
    }
    EXPECT_EQ(grid().text(0, 1), "Type");  // "Voucher", the last laid out
    EXPECT_EQ(grid().comboList(1), "Type");
}

TEST_P(GridLayouts, AReportSheetWithoutALayoutGetsTheHeaderBlockOnItsColumnsAndRulesOverEleven) {
    // One column more than the rules cover, so that the end of the rules can be seen in column 11.
    grid().setColumns(12);
    Toolkit::ReportGen report;
    report.ADOConnectionString = connectionString();
    report.CompanyName = "Dunmore Trading";
    report.BranchName = "Head Office";
    ASSERT_EQ(report.Generate(view, "Aged Debtors", "As at 31/03/2026"), &view) << report.ErrDesc();

    // The header block is 13 rows high and all of it is fixed; no data row is added.
    EXPECT_EQ(grid().rows(), 13);
    EXPECT_EQ(grid().fixedRows(), 13);
    EXPECT_EQ(view.leftTwips(), 60);
    EXPECT_EQ(grid().text(2, 2), "Dunmore Trading");
    EXPECT_EQ(grid().text(3, 0), "Head Office");
    EXPECT_EQ(grid().text(7, 1), "Aged Debtors");
    EXPECT_EQ(grid().text(8, 1), "As at 31/03/2026");
    // A row without a heading is filled with three blanks, not left empty.
    EXPECT_EQ(grid().text(6, 0), "   ");
    EXPECT_TRUE(grid().cellFormat(2, 0).bold);
    EXPECT_EQ(grid().cellFormat(4, 0).fontSize, 10);
    EXPECT_EQ(grid().rowSettings(7).height, 300);
    EXPECT_EQ(grid().rowSettings(12).height, 100);
    // The heading is repeated in the last column too: texts cover all twelve columns, while the
    // rules end after column 10.
    EXPECT_EQ(grid().text(8, 11), "As at 31/03/2026");
    EXPECT_EQ(grid().cellFormat(10, 10).borders.top, 1);
    EXPECT_EQ(grid().cellFormat(12, 10).borders.bottom, 1);
    EXPECT_FALSE(grid().cellFormat(10, 11).borders.any());
    EXPECT_FALSE(grid().cellFormat(12, 11).borders.any());
}

TEST_P(GridLayouts, AReportLayoutSetsTheColumnsAndNeverShowsAColumnAgain) {
    // The sheet starts with twelve columns and the layout cuts it to three.
    grid().setColumns(12);
    master("Sheet", "Arial", "FlexReportMaster");
    detail("Sheet", {{1, "A", 0, 0, 1}, {2, "B"}, {3, "C"}}, true);
    Toolkit::ReportGen report;
    report.ADOConnectionString = connectionString();
    ASSERT_EQ(report.Generate(view, "Sheet", ""), &view) << report.ErrDesc();

    EXPECT_EQ(grid().columns(), 3);
    EXPECT_EQ(grid().text(6, 2), "   ");  // header texts over the columns the grid had
    // Taken from the master row; a sheet without a layout stands at 60.
    EXPECT_EQ(view.leftTwips(), 120);
    EXPECT_EQ(grid().text(0, 1), "B");
    EXPECT_TRUE(grid().isColumnHidden(0));

    // After this no row asks for a hidden column, yet column 0 stays hidden on the second run,
    // because a report layout only hides. A caller that wants the column back has to show it
    // itself.
    db().execute("UPDATE FlexReportDetail SET ColHidden = 0");
    ASSERT_EQ(report.Generate(view, "Sheet", ""), &view) << report.ErrDesc();
    EXPECT_TRUE(grid().isColumnHidden(0));
}

AMB_DATABASE_TEST_SUITE(GridLayouts);

}  // namespace
