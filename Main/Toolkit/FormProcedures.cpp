/*
 * Places child forms in the main window's area, fits their grids and gives their toolbars
 * pictures. Qt reports sizes in pixels while the layout sums are done in twips, so values are
 * converted on the way in and out. SetFormPosition depends on which sub-window is active at the
 * moment of the call. ResizeFlex finds its controls by object name, so a form must have created
 * them first.
 */
#include "Main/Toolkit/FormProcedures.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>

#include <stdexcept>
#include <utility>
#include <vector>

#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/FormToolbar.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Twips.h"

namespace Toolkit {

namespace {

constexpr int kCascadeRight = 150;
constexpr int kCascadeDown = 350;

// The window a form stands in inside the main window's area: its sub-window, or itself.
QWidget& childWindow(QWidget& form) {
    // Inside the area a form is wrapped in a sub-window; moving the form itself would shift it
    // within that frame.
    auto* window = qobject_cast<QMdiSubWindow*>(form.parentWidget());
    return window ? static_cast<QWidget&>(*window) : form;
}

QMdiArea* areaOf(QWidget& form) { return AreaOfChildForm(form); }

template <typename T>
T& control(QWidget& form, const char* name) {
    T* found = form.findChild<T*>(name);
    // A missing control is a mistake in the form's code, so it throws instead of returning null.
    if (!found) throw std::logic_error(std::string("The form has no control ") + name);
    return *found;
}

bool isBackground(const QWidget& window) { return window.windowTitle() == "Background"; }

// The module background stands behind the child windows when none of them is active.
bool backgroundShown(const QMdiArea& area) {
    // Sub-windows are direct children of the viewport; searching deeper would also test the
    // widgets inside the forms.
    for (const QWidget* child : area.viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && isBackground(*child)) return true;
    return false;
}

int twipsHeight(const QWidget& widget) { return PixelsToTwips(widget.height()); }

}  // namespace

bool SetFormPosition(QWidget& form) {
    QWidget& window = childWindow(form);
    form.setCursor(Qt::ArrowCursor);
    QMdiArea* area = areaOf(form);
    QMdiSubWindow* active = area ? area->activeSubWindow() : nullptr;
    // A form that is already active cannot follow itself, so it goes to the corner as if no window
    // were open. The result is then true only when a visible background stands in the area.
    if (!active || active == &window) {
        window.move(0, 0);
        return area && backgroundShown(*area);
    }
    // The title may be on the sub-window or on the form inside it, so both are tested.
    if (isBackground(*active) || (active->widget() && isBackground(*active->widget()))) {
        window.move(0, 0);
        return true;
    }
    window.move(TwipsToPixels(PixelsToTwips(active->x()) + kCascadeRight),
                TwipsToPixels(PixelsToTwips(active->y()) + kCascadeDown));
    return true;
}

void ResizeFlex(QWidget& form, bool hasToolbar, bool fitColumns, int stretchColumn) {
    GridView& flex = control<GridView>(form, "Flex");
    int top = 100;
    // Without a toolbar, a form 6000 twips high gets a grid 5400 high at 100. With a toolbar of
    // 600 the grid starts at 700 and is 6000 - 1180 = 4820 high.
    int height = twipsHeight(form) - 600;
    if (hasToolbar) {
        const int toolbar = twipsHeight(control<QWidget>(form, "tBar"));
        top = toolbar + 100;
        height = twipsHeight(form) - (580 + toolbar);
    }
    // This also catches negative heights: a form 400 twips high without a toolbar gives -200,
    // which becomes 1000.
    if (height < 3000) height = 1000;
    flex.setTopTwips(top);
    flex.setHeightTwips(height);
    if (!fitColumns) return;
    flex.setWidthTwips(PixelsToTwips(form.width()) - 250);
    flex.setLeftTwips(60);
    const GridModel::Grid& grid = flex.grid();
    int others = 0;
    for (int c = 0; c < grid.columns(); ++c)
        if (c != stretchColumn) others += PixelsToTwips(flex.columnWidth(c));
    // 50 twips stay free. With a grid 9000 wide and other columns of 5000, the stretch column gets
    // 3950; with others of 8500 only 450 are left, so it gets 1000 and the columns run past the
    // grid's width.
    const int left = flex.widthTwips() - (others + 50);
    flex.grid().setColumnWidth(stretchColumn, left < 1000 ? 1000 : left);
}

namespace {

// Button index = picture position, per layout number. The places are those of the forms' own
// toolbars, so each button shows its own picture (1 New, 2 Save or Process, 3 Delete, 4 Print,
// 5 Options, 6 Adjust, 7 O/B, 8 Close, 9 Clear).
using Layout = std::vector<std::pair<int, int>>;
// The position in this array is the layout number, and the empty first entry makes the numbers
// start at 1. A new layout belongs at the end, since inserting one earlier renumbers those after
// it. Layout 4, for example, gives button 2 picture 2 and button 4 picture 8.
const Layout kLayouts[] = {
    {},
    {{2, 1}, {6, 2}, {8, 4}, {10, 5}, {12, 8}},
    {{2, 1}, {6, 2}, {8, 4}, {10, 5}, {12, 6}, {14, 8}},
    {{2, 1}, {4, 2}, {6, 3}, {8, 7}, {10, 8}},
    {{2, 2}, {4, 8}},
    {{2, 1}, {4, 2}, {6, 3}, {8, 8}},
    {{2, 8}},
    {{2, 18}, {4, 20}, {6, 8}},
    {{2, 2}},
    {{2, 9}, {4, 8}},
    {{2, 2}, {4, 9}, {6, 8}},
    {{2, 9}, {4, 2}, {6, 8}},
    {{2, 9}, {6, 2}, {8, 8}},
    {{2, 2}, {4, 8}},                                   // Process, Close: the dialog has no hidden Save before them
    {{2, 9}, {6, 2}, {8, 6}, {10, 4}, {12, 5}, {14, 8}},  // Print, Options and Close in their own places
    {{2, 10}, {4, 5}, {6, 8}},
    {{2, 1}, {4, 2}, {6, 7}, {8, 8}},
    {{2, 4}, {6, 8}},
    {{2, 1}, {4, 2}, {6, 8}},
    {{2, 1}, {4, 2}, {6, 3}, {8, 7}, {10, 19}, {12, 8}},
};

}  // namespace

int WidthForColumns(const QTableView& grid) {
    // isHidden tells whether the captions were switched off, even before the grid is on screen.
    // The scroll bar's size hint is used for the same reason: it does not depend on the bar being
    // shown.
    const QHeaderView& rowCaptions = *grid.verticalHeader();
    const bool scrolls = grid.verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    return grid.horizontalHeader()->length() + (rowCaptions.isHidden() ? 0 : rowCaptions.width()) + 2 * grid.frameWidth() +
           (scrolls ? grid.verticalScrollBar()->sizeHint().width() : 0);
}

void SetToolbarImages(FormToolbar& toolbar, int layout) {
    toolbar.setImageLists({"ImageListOffSmall", "ImageListOffSmall", "ImageListOnSmall"});
    toolbar.setFlat(true);
    if (layout < 1 || layout >= static_cast<int>(std::size(kLayouts))) return;
    // setButtonImage throws for an index without a button, so the toolbar must have its buttons
    // before this call.
    for (const auto& [button, picture] : kLayouts[layout]) toolbar.setButtonImage(button, picture);
}

void SetMaxLength(QPlainTextEdit& box, int maxLength) {
    QObject::connect(&box, &QPlainTextEdit::textChanged, &box, [&box, maxLength] {
        const QString text = box.toPlainText();
        if (text.size() <= maxLength) return;
        // Without the blocker, setPlainText would raise textChanged again from inside this
        // handler.
        QSignalBlocker quiet(&box);
        // The cut is made at the end of the text, not where the user typed: with a limit of 5,
        // typing X after the a of "abcde" leaves "aXbcd". Replacing the text resets the cursor, so
        // it is then moved to the end.
        box.setPlainText(text.left(maxLength));
        box.moveCursor(QTextCursor::End);
    });
}

}  // namespace Toolkit
