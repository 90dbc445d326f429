// Child forms taking their place in the main window, grids fitted to their forms, and toolbar
// pictures by layout number.

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "Main/Testing/QtTestApp.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/FormToolbar.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/Twips.h"
#include "Main/Toolkit/WindowSizes.h"

namespace {

using namespace Toolkit;

// Checks where child forms open, how a grid is fitted to its form, which pictures a toolbar gets
// by layout number, and how large a child window opens. Positions and grid sizes are given in
// twips while Qt works in whole pixels, so most of those comparisons allow a pixel or two. In this
// fixture addChild makes the window that is active and place makes the newcomer whose position is
// checked. The opening tests register a builder under a form name, call OpenChildForm and let Qt
// handle its pending events before they measure.
class FormPosition : public testing::Test {
protected:
    QMdiSubWindow* addChild(const QString& title, int leftTwips, int topTwips) {
        auto* form = new QWidget;
        form->setWindowTitle(title);
        QMdiSubWindow* window = area.addSubWindow(form);
        window->setGeometry(TwipsToPixels(leftTwips), TwipsToPixels(topTwips), 300, 200);
        window->show();
        // The cascade starts from the active window, so the child is made active explicitly
        // instead of relying on show().
        area.setActiveSubWindow(window);
        return window;
    }
    // A new form as the child forms open it: added, then placed before it shows.
    QMdiSubWindow* place(bool& placed) {
        auto* form = new QWidget;
        QMdiSubWindow* window = area.addSubWindow(form);
        placed = SetFormPosition(*form);
        return window;
    }

    // Declared before the area because Qt needs an application object before a widget is built,
    // and members are built in this order and destroyed in reverse.
    Testing::QtApplicationMember app;
    QMdiArea area;
};

TEST_F(FormPosition, CascadesBelowTheActiveChildOrStartsAtTheCornerBehindTheBackground) {
    area.resize(800, 600);
    area.show();
    struct Case {
        const char* active;  // nullptr: no child window
        int left, top;
        bool placed;
        int expectLeft, expectTop;
    };
    // Behind an active Background the form starts at the corner. Behind another form it stands 150
    // twips further right and 350 lower: 1000 and 500 become 1150 and 850. With no child window
    // nothing is placed and the result is false.
    const Case cases[] = {
        {"Background", 3000, 3000, true, 0, 0},
        {"Sales Invoice", 1000, 500, true, 1150, 850},
        {nullptr, 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.active ? c.active : "no active child");
        // Clears the windows of the case before, or the last case would still have an active
        // child.
        area.closeAllSubWindows();
        if (c.active) addChild(c.active, c.left, c.top);
        // Starts as the opposite of what is expected, so the check cannot pass on a value that
        // place() left untouched.
        bool placed = !c.placed;
        QMdiSubWindow* window = place(placed);
        EXPECT_EQ(placed, c.placed);
        EXPECT_NEAR(PixelsToTwips(window->x()), c.expectLeft, kTwipsPerPixel);
        EXPECT_NEAR(PixelsToTwips(window->y()), c.expectTop, kTwipsPerPixel);
    }

    // The module background stands in the area behind the windows, none of which is active.
    area.closeAllSubWindows();
    // A child of the viewport, not a sub-window, so the area has no active window, just as in the
    // last case above. Here the form must still count as placed, at the corner.
    QWidget background(area.viewport());
    background.setWindowTitle("Background");
    background.show();
    bool placed = false;
    QMdiSubWindow* window = place(placed);
    EXPECT_TRUE(placed);
    EXPECT_EQ(window->pos(), QPoint(0, 0));
}

class FittedGrid : public testing::Test {
protected:
    FittedGrid() {
        // The form is the grid's Qt parent and deletes it. ResizeFlex is handed only the form, so
        // the grid has to be found among its children.
        flex = new GridView(&form);
        flex->setObjectName("Flex");
        flex->grid().setColumns(3);
    }
    void sizeForm(int widthTwips, int heightTwips) { form.resize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips)); }

    Testing::QtApplicationMember app;
    QWidget form;
    GridView* flex;
};

TEST_F(FittedGrid, AGridThatWouldBeLowerThan3000TwipsIs1000High) {
    struct Case {
        int formHeight;
        bool toolbar;
        int top, height;
    };
    // The bar stands on the form in all four cases; the argument given to ResizeFlex decides
    // whether room is left for it.
    auto* toolbar = new QWidget(&form);
    toolbar->setObjectName("tBar");
    toolbar->resize(100, TwipsToPixels(600));
    // Without the bar the grid is 600 twips lower than the form: 6000 gives 5400, while 3500 would
    // give 2900, which is under 3000 and so becomes 1000. With the bar the difference is 1180:
    // 6000 gives 4820, and 4000 would give 2820, again 1000.
    for (const Case& c : {Case{3500, false, 100, 1000}, Case{6000, false, 100, 5400}, Case{6000, true, 700, 4820},
                          Case{4000, true, 700, 1000}}) {
        SCOPED_TRACE(c.formHeight);
        sizeForm(9000, c.formHeight);
        ResizeFlex(form, c.toolbar, false, 0);
        EXPECT_NEAR(flex->topTwips(), c.top, kTwipsPerPixel);
        EXPECT_NEAR(flex->heightTwips(), c.height, kTwipsPerPixel);
    }
}

TEST_F(FittedGrid, TheStretchColumnTakesWhatTheOthersLeaveButNoLessThan1000) {
    sizeForm(6250, 6000);  // grid 6000 wide
    flex->grid().setColumnWidth(0, 1500);
    flex->grid().setColumnWidth(2, 1500);
    ResizeFlex(form, false, true, 1);
    EXPECT_NEAR(flex->widthTwips(), 6000, kTwipsPerPixel);
    EXPECT_NEAR(flex->leftTwips(), 60, kTwipsPerPixel);
    // The other two columns take 1500 each and 50 more is kept free, so 2950 is left for column 1.
    // Two pixels are allowed because both the grid's width and the column's are rounded.
    EXPECT_NEAR(flex->grid().columnWidth(1), 6000 - 3050, 2 * kTwipsPerPixel);

    // 4500 and 1500 already fill the 6000, so the stretch column falls back to its least width and
    // the columns together are wider than the grid.
    flex->grid().setColumnWidth(0, 4500);
    ResizeFlex(form, false, true, 1);
    EXPECT_EQ(flex->grid().columnWidth(1), 1000);
}

TEST(ToolbarImages, LayoutsSetTheirButtonsAndEveryLayoutSetsTheListsAndTheFlatStyle) {
    Testing::EnsureQtApplication();
    // Layout number, then button position to picture number. Layouts 0 and 20 name no picture, yet
    // must still set the image lists and the flat style.
    const std::map<int, std::map<int, int>> expected = {
        {0, {}}, {20, {}}, {18, {{2, 1}, {4, 2}, {6, 8}}}, {1, {{2, 1}, {6, 2}, {8, 4}, {10, 5}, {12, 8}}},
        {7, {{2, 18}, {4, 20}, {6, 8}}}};
    for (const auto& [layout, pictures] : expected) {
        SCOPED_TRACE(layout);
        FormToolbar bar;
        // A gap before each button puts the gaps on the odd positions and the buttons on 2 to 14,
        // the positions the layouts count by.
        for (int i = 1; i <= 7; ++i) {
            bar.addGap();
            bar.addButton(QString("Button %1").arg(2 * i), {});
        }
        bar.setButtonImage(4, 11);  // the form's own picture stays where the layout names no picture
        SetToolbarImages(bar, layout);
        EXPECT_EQ(bar.ImageLists(), (ToolbarImageLists{"ImageListOffSmall", "ImageListOffSmall", "ImageListOnSmall"}));
        EXPECT_TRUE(bar.isFlat());
        for (int index = 2; index <= 14; index += 2) {
            const auto named = pictures.find(index);
            // Layout 1 names no picture for button 4, so it keeps 11; layouts 18 and 7 name one
            // and replace it with 2 and 20. A button that was given no picture reports 0.
            const int kept = index == 4 ? 11 : 0;
            EXPECT_EQ(bar.ButtonImage(index), named == pictures.end() ? kept : named->second) << "button " << index;
        }
        if (!pictures.empty()) {
            // The number alone would not show that a picture was found, so the icon itself is
            // looked at. Button 2 has a picture in each layout that names any.
            EXPECT_FALSE(bar.Button(2)->icon().isNull());
        }
    }
}

// The status word put on the toolbar before the buttons stays at its end: the buttons keep the
// even positions the layouts name, so each shows its own picture.
TEST(ToolbarImages, TheStatusWordStaysAtTheEndOfTheButtonsDeclaredAfterIt) {
    Testing::EnsureQtApplication();
    QWidget form;
    FormToolbar bar(&form);
    // Added before any button. If it kept the first place, each button would move up by one and
    // take the picture meant for a gap.
    QLabel& status = AddStatusLabel(bar, form);
    for (const char* caption : {"&New", "&Save", "&Delete", "Clos&e"}) {
        bar.addGap();
        bar.addButton(caption, {});
    }
    SetToolbarImages(bar, 5);
    const std::map<QString, int> pictures = {{"&New", 1}, {"&Save", 2}, {"&Delete", 3}, {"Clos&e", 8}};
    const QList<QAction*> actions = bar.actions();
    for (const auto& [caption, picture] : pictures) {
        const auto at = std::find_if(actions.begin(), actions.end(), [&](const QAction* a) { return a->text() == caption; });
        ASSERT_NE(at, actions.end());
        // Positions count from 1 while the list counts from 0. The position is looked up by
        // caption, so the test follows the buttons wherever the label has pushed them.
        EXPECT_EQ(bar.ButtonImage(static_cast<int>(at - actions.begin()) + 1), picture) << caption.toStdString();
    }
    EXPECT_EQ(bar.widgetForAction(actions.back()), &status);
}

// A form whose grid's columns are wider than the size it asked for opens wide enough to show them
// all.
TEST(ChildFormOpening, AWindowOpensWideEnoughForAllItsGridsColumns) {
    Testing::QtApplicationMember app;
    QMdiArea area;
    area.resize(1300, 700);
    area.show();
    FormRegistry forms;
    forms.add("frmColumns", [] {
        auto* form = new QWidget;
        auto* layout = new QVBoxLayout(form);
        auto* grid = new GridView(form);
        grid->grid().setRows(3);
        grid->grid().setColumns(8);
        grid->grid().setFixedRows(1);
        // Eight columns of 1500 make 12000 twips, far wider than the 300 pixels the form asks for
        // below.
        for (int c = 0; c < 8; ++c) grid->grid().setColumnWidth(c, 1500);
        layout->addWidget(grid, 0);
        layout->addStretch(1);
        form->resize(300, 120);
        return form;
    });
    QWidget* form = OpenChildForm(area, forms, "frmColumns");
    ASSERT_NE(form, nullptr);
    // Layout and resize events are still waiting after the form opens; measured before they are
    // handled, the sizes would be provisional.
    QCoreApplication::processEvents();
    const auto* grid = form->findChild<GridView*>();
    // The header's length is the width of all columns together, so this holds only if none needs
    // scrolling.
    EXPECT_LE(grid->horizontalHeader()->length(), grid->viewport()->width());
    EXPECT_TRUE(area.viewport()->rect().contains(FindChildForm(area, "frmColumns")->geometry()));
}

// A form opened in a small main area: its window takes the width its toolbar wants and stands
// inside the area, and its grid opens at its first column though its cursor stands far right.
TEST(ChildFormOpening, AFormOpensWholeWithEveryToolbarButtonAndItsGridAtTheFirstColumn) {
    Testing::QtApplicationMember app;
    QMdiArea area;
    area.resize(700, 500);
    area.show();
    FormRegistry forms;
    forms.add("frmWide", [] {
        auto* form = new QWidget;
        auto* layout = new QVBoxLayout(form);
        auto* toolbar = new QToolBar(form);
        for (const char* caption : {"&New", "&Save", "&Process", "&Print", "&Option", "Close"})
            toolbar->addAction(caption);
        // As the layout's menu bar the toolbar lies across the top of the form and is not one of
        // the layout's rows.
        layout->setMenuBar(toolbar);
        auto* grid = new GridView(form);
        grid->setObjectName("Flex");
        grid->grid().setRows(3);
        grid->grid().setColumns(30);
        grid->grid().setFixedRows(1);
        // Column 29 is the last of the 30, so keeping the current cell in view would scroll the
        // grid to the right.
        grid->grid().setCurrentCell(1, 29);
        layout->addWidget(grid);
        form->resize(120, 200);
        return form;
    });
    QWidget* form = OpenChildForm(area, forms, "frmWide");
    ASSERT_NE(form, nullptr);
    QCoreApplication::processEvents();
    const QMdiSubWindow& window = *FindChildForm(area, "frmWide");
    EXPECT_TRUE(area.viewport()->rect().contains(window.geometry()));
    const auto* toolbar = form->findChild<QToolBar*>();
    // A QToolBar narrower than its size hint moves actions into an extension menu, where the user
    // does not see them at once.
    EXPECT_GE(toolbar->width(), toolbar->sizeHint().width()) << "buttons pushed into the overflow";
    EXPECT_EQ(form->findChild<GridView*>("Flex")->horizontalScrollBar()->value(), 0);
}

// A window the user resized opens at that size the next time (kept by its form's name, apart from
// other forms'); one that closes as it opened keeps nothing, and a kept size beyond the area is
// held inside it.
TEST(ChildFormOpening, AResizedWindowOpensAtItsSizeTheNextTime) {
    Testing::QtApplicationMember app;
    // The process number keeps test runs at the same time out of each other's folder, and the
    // folder is emptied first in case an earlier process had the same number.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ambrel-window-sizes-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    // Program() is shared with the other tests of this process, so the former data folder is kept
    // here and put back at the end.
    const std::filesystem::path before = std::exchange(Program().DataFolder, folder);
    QMdiArea area;
    area.resize(900, 600);
    area.show();
    FormRegistry forms;
    for (const char* name : {"frmPlain", "frmOther"})
        forms.add(name, [] {
            auto* form = new QWidget;
            auto* layout = new QVBoxLayout(form);
            auto* toolbar = new QToolBar(form);
            toolbar->addAction("&Save");
            layout->setMenuBar(toolbar);
            form->resize(300, 200);
            return form;
        });
    const auto opened = [&](const char* name) {
        OpenChildForm(area, forms, name);
        QCoreApplication::processEvents();
        return FindChildForm(area, name);
    };
    const auto close = [&](QMdiSubWindow* window) {
        window->close();
        // A closed sub-window is only marked for deletion. Sending the deferred deletes at once
        // makes sure it is gone before the same form is opened again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    QMdiSubWindow* first = opened("frmPlain");
    // The opening size is worked out by OpenChildForm and need not be the 300 by 200 the form
    // asked for, so the checks are made relative to it.
    const QSize fitted = first->size();
    first->resize(fitted + QSize(150, 120));
    close(first);
    QMdiSubWindow* again = opened("frmPlain");
    EXPECT_EQ(again->size(), fitted + QSize(150, 120));
    // Closed without a resize: the size kept earlier has to survive, which the next opening shows.
    close(again);
    EXPECT_EQ(opened("frmPlain")->size(), fitted + QSize(150, 120));
    // Both names share one builder, so without a kept size of its own frmOther must open at the
    // same fitted size as frmPlain first did.
    EXPECT_EQ(opened("frmOther")->size(), fitted);
    area.closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Written directly, since the area is only 900 by 600. The window has to be cut to the
    // viewport's size and stand wholly inside it.
    KeepWindowSize("frmPlain", QSize(3000, 2000));
    QMdiSubWindow* large = opened("frmPlain");
    EXPECT_EQ(large->size(), area.viewport()->size());
    EXPECT_TRUE(area.viewport()->rect().contains(large->geometry()));
    area.closeAllSubWindows();
    std::filesystem::remove_all(folder);
    Program().DataFolder = before;
}

}  // namespace
