#include "Main/Toolkit/ChildForms.h"

#include <QEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QTableView>
#include <QToolBar>

#include <algorithm>
#include <optional>

#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/WindowSizes.h"

namespace Toolkit {

namespace {

// A grid lower than this shows no line of what it holds.
constexpr int kLeastGridHeight = 20;

QList<QMdiSubWindow*> openWindows(const QMdiArea& area, bool minimised) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : area.subWindowList(QMdiArea::CreationOrder))
        if (window->isVisible() && window->isMinimized() == minimised) windows.append(window);
    return windows;
}

void tile(QMdiArea& area, bool oneAboveTheOther) {
    const auto windows = openWindows(area, false);
    if (windows.isEmpty()) return;
    const QRect space = area.viewport()->rect();
    const int count = static_cast<int>(windows.size());
    for (int i = 0; i < count; ++i) {
        windows[i]->showNormal();
        if (oneAboveTheOther) {
            const int height = space.height() / count;
            windows[i]->setGeometry(0, i * height, space.width(), height);
        } else {
            const int width = space.width() / count;
            windows[i]->setGeometry(i * width, 0, width, space.height());
        }
    }
}

}  // namespace

QMdiArea* AreaOfChildForm(const QWidget& form) {
    auto* window = qobject_cast<QMdiSubWindow*>(form.parentWidget());
    return window ? window->mdiArea() : nullptr;
}

QMdiSubWindow* FindChildForm(const QMdiArea& area, std::string_view formName) {
    const QString name = QString::fromUtf8(formName.data(), static_cast<qsizetype>(formName.size()));
    for (QMdiSubWindow* window : area.subWindowList())
        if (window->widget() && window->widget()->objectName() == name) return window;
    return nullptr;
}

void WithoutMaximiseButton(QWidget& form) {
    form.setWindowFlags((form.windowFlags() & Qt::WindowType_Mask) | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

namespace {

// The buttons a form chose for its frame; none chosen: the area's usual ones.
Qt::WindowFlags frameOf(const QWidget& form) {
    const Qt::WindowFlags flags = form.windowFlags();
    if (!flags.testFlag(Qt::CustomizeWindowHint)) return {};
    return (flags & ~Qt::WindowType_Mask) | Qt::SubWindow;
}

// The width a window needs for its toolbar's buttons, with its frame and its form's margins.
int toolbarWidth(const QMdiSubWindow& window) {
    const QWidget& form = *window.widget();
    int toolbars = 0;
    for (const QToolBar* bar : form.findChildren<QToolBar*>())
        if (!bar->isHidden()) toolbars = std::max(toolbars, bar->sizeHint().width());
    const QMargins margins = form.layout() ? form.layout()->contentsMargins() : QMargins();
    return toolbars + (window.width() - form.width()) + margins.left() + margins.right();
}

// What the form must grow by for each of its grids to show all its columns and a line: a grid that
// follows the form's size shows them whole then.
QSize gridsShortfall(const QWidget& form) {
    QSize shortfall(0, 0);
    for (const QTableView* grid : form.findChildren<QTableView*>()) {
        if (!grid->isVisibleTo(&form)) continue;
        shortfall = shortfall.expandedTo(
            QSize(WidthForColumns(*grid) - grid->width(), kLeastGridHeight - grid->height()));
    }
    return shortfall;
}

// A form of a fixed size is let grow by what its grids lack.
void growFixedForm(QWidget& form, QSize by) {
    if (by.width() > 0 && form.minimumWidth() == form.maximumWidth()) form.setFixedWidth(form.width() + by.width());
    if (by.height() > 0 && form.minimumHeight() == form.maximumHeight()) form.setFixedHeight(form.height() + by.height());
}

// A window's caption with the icon and the buttons beside it on its title bar.
int captionWidth(const QWidget& window) {
    constexpr int kTitleBarParts = 110;
    return window.fontMetrics().horizontalAdvance(window.windowTitle()) + kTitleBarParts;
}

// A window that would stand partly outside the area is moved in.
void moveInside(const QMdiArea& area, QMdiSubWindow& window) {
    const QSize space = area.viewport()->size();
    window.move(std::clamp(window.x(), 0, std::max(0, space.width() - window.width())),
                std::clamp(window.y(), 0, std::max(0, space.height() - window.height())));
}

// A window takes the size its form asked for (a form without a layout is otherwise shown at none),
// the size its toolbar and boxes want and the size its grids need to show all their columns; one
// larger than the area is made to fit it as far as its form's minimum allows, and one that would stand partly outside is moved in: a small screen
// shows the whole form with every toolbar button.
void fitInside(const QMdiArea& area, QMdiSubWindow& window, QSize asked) {
    const QSize frame = window.size() - window.widget()->size();
    const int width = std::max({window.width(), window.sizeHint().width(), asked.width() + frame.width(),
                                toolbarWidth(window)});
    const int height = std::max({window.height(), window.sizeHint().height(), asked.height() + frame.height()});
    window.resize(QSize(width, height).boundedTo(area.viewport()->size()));
    // The grids are laid out at that size; then the window grows by what they still lack.
    if (QLayout* layout = window.widget()->layout()) layout->activate();
    const QSize shortfall = gridsShortfall(*window.widget());
    growFixedForm(*window.widget(), shortfall);
    window.resize((window.size() + shortfall).boundedTo(area.viewport()->size()));
    moveInside(area, window);
}

// The size the user gave the window last time, within the same rules: never narrower than its
// toolbar, never beyond the area.
void restoreKeptSize(const QMdiArea& area, QMdiSubWindow& window) {
    const std::optional<QSize> kept = KeptWindowSize(window.widget()->objectName());
    if (!kept) return;
    const QSize least(toolbarWidth(window), window.minimumSizeHint().height());
    window.resize(kept->expandedTo(least).boundedTo(area.viewport()->size()));
    moveInside(area, window);
}

// Keeps the window's size when it closes, if the user changed it from the size it opened at.
class SizeKeeper : public QObject {
public:
    explicit SizeKeeper(QMdiSubWindow& window) : QObject(&window), opened_(window.size()) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QMdiSubWindow*>(watched);
        if (event->type() == QEvent::Close && !window->isMinimized() && !window->isMaximized() &&
            window->size() != opened_)
            KeepWindowSize(window->widget() ? window->widget()->objectName() : QString(), window->size());
        return false;
    }

private:
    QSize opened_;
};

QMdiSubWindow* addForm(QMdiArea& area, const FormRegistry& forms, std::string_view formName) {
    QWidget* form = forms.create(formName);
    if (!form) return nullptr;
    const QSize asked = form->testAttribute(Qt::WA_Resized) ? form->size() : QSize(0, 0);
    QMdiSubWindow* window = area.addSubWindow(form, frameOf(*form));
    window->setAttribute(Qt::WA_DeleteOnClose);
    SetFormPosition(*form);
    window->showNormal();
    fitInside(area, *window, asked);
    restoreKeptSize(area, *window);
    new SizeKeeper(*window);
    return window;
}

}  // namespace

QWidget* OpenChildForm(QMdiArea& area, const FormRegistry& forms, std::string_view formName) {
    QMdiSubWindow* window = FindChildForm(area, formName);
    if (!window) window = addForm(area, forms, formName);
    if (!window) return nullptr;
    area.setActiveSubWindow(window);
    window->widget()->setFocus();
    return window->widget();
}

namespace {

// A form opened from another gives it back the keyboard when it closes, rather than the window
// the area would activate next; a close the form refused (its save question) changes nothing.
class ReturnToOpener : public QObject {
public:
    ReturnToOpener(QMdiArea& area, QMdiSubWindow& opened, QMdiSubWindow& opener)
        : QObject(&opened), area_(&area), opened_(&opened), opener_(&opener) {
        opened.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Close) return false;
        QMetaObject::invokeMethod(
            area_,
            [area = area_, opened = opened_, opener = opener_] {
                if (!area || !opener || opener->isMinimized()) return;
                if (opened && area->subWindowList().contains(opened.data()) && opened->isVisible()) return;
                area->setActiveSubWindow(opener);
                if (opener->widget()) opener->widget()->setFocus();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QPointer<QMdiArea> area_;
    QPointer<QMdiSubWindow> opened_;
    QPointer<QMdiSubWindow> opener_;
};

}  // namespace

QWidget* OpenSiblingForm(QWidget& from, std::string_view formName) {
    if (QMdiArea* area = AreaOfChildForm(from)) {
        const bool wasOpen = FindChildForm(*area, formName) != nullptr;
        QWidget* form = OpenChildForm(*area, Forms(), formName);
        QMdiSubWindow* opener = qobject_cast<QMdiSubWindow*>(from.parentWidget());
        QMdiSubWindow* opened = form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
        if (!wasOpen && opener && opened) new ReturnToOpener(*area, *opened, *opener);
        return form;
    }
    const QString name = QString::fromUtf8(formName.data(), static_cast<qsizetype>(formName.size()));
    for (QWidget* open : from.findChildren<QWidget*>(name, Qt::FindDirectChildrenOnly))
        if (open->isWindow() && open->isVisible()) {
            open->raise();
            return open;
        }
    QWidget* form = Forms().create(formName);
    if (!form) return nullptr;
    form->setParent(&from, Qt::Window);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    return form;
}

QWidget* ShowChildForm(QMdiArea& area, const FormRegistry& forms, std::string_view formName) {
    QMdiSubWindow* window = FindChildForm(area, formName);
    if (!window) {
        window = addForm(area, forms, formName);
        if (!window) return nullptr;
    } else if (window != area.activeSubWindow()) {
        window->showNormal();
    } else if (window->isMinimized() || window->isMaximized()) {
        window->showNormal();
    } else {
        window->showMinimized();
    }
    if (!window->isMinimized() && !window->isMaximized()) {
        window->raise();
        area.setActiveSubWindow(window);
    }
    return window->widget();
}

void ArrangeIcons(QMdiArea& area) {
    const int bottom = area.viewport()->height();
    int left = 0;
    int top = bottom;
    for (QMdiSubWindow* window : openWindows(area, true)) {
        const QSize size = window->size();
        if (left > 0 && left + size.width() > area.viewport()->width()) {
            left = 0;
            top -= size.height();
        }
        window->move(left, std::max(0, top - size.height()));
        left += size.width();
    }
}

void TileHorizontal(QMdiArea& area) { tile(area, true); }
void TileVertical(QMdiArea& area) { tile(area, false); }

void FitDialogToContents(QWidget& dialog) {
    const QSize space = dialog.screen() ? dialog.screen()->availableGeometry().size() : QSize(1366, 728);
    int toolbars = 0;
    for (const QToolBar* bar : dialog.findChildren<QToolBar*>())
        if (!bar->isHidden()) toolbars = std::max(toolbars, bar->sizeHint().width());
    const QMargins margins = dialog.layout() ? dialog.layout()->contentsMargins() : QMargins();
    const int width =
        std::max({dialog.width(), captionWidth(dialog), toolbars + margins.left() + margins.right()});
    growFixedForm(dialog, QSize(width - dialog.width(), 0));
    dialog.resize(QSize(width, dialog.height()).boundedTo(space));
    if (QLayout* layout = dialog.layout()) layout->activate();
    const QSize shortfall = gridsShortfall(dialog);
    growFixedForm(dialog, shortfall);
    dialog.resize((dialog.size() + shortfall.expandedTo(QSize(0, 0))).boundedTo(space));
}

}  // namespace Toolkit
