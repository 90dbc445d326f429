#include "Main/Testing/FormDriver.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest/QTest>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "Main/Testing/QtTestApp.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/RightForms.h"
#include "Main/Toolkit/TextBoxes.h"

namespace Testing {
namespace {

std::unique_ptr<QWidget> registered(const std::string& formName) {
    EnsureQtApplication();
    std::unique_ptr<QWidget> form(Toolkit::Forms().create(formName));
    if (!form) throw std::logic_error("the form " + formName + " is not registered");
    return form;
}

// What the window's own objects posted (a selection put off until after a click, a queued
// signal), delivered as the event loop does before a user's next key. Only the window's: a test's
// answer to a dialog that typing will open waits for that dialog.
void deliverPosted(QWidget* window) {
    if (!window) return;
    // What an event does may delete other objects of the window.
    std::vector<QPointer<QObject>> objects{window};
    for (QObject* object : window->findChildren<QObject*>()) objects.emplace_back(object);
    for (const QPointer<QObject>& object : objects)
        if (object) QCoreApplication::sendPostedEvents(object, 0);
}

// A click on a window that is not the active one (a dialog just closed over it) makes it the
// active one first, as the window system does; only then does the focus move with the click. Keys
// go to the active window: the window a dialog just left is the active one again when the user
// types on, and only then does leaving a box by a key tell the box.
void activate(QWidget& widget) {
    QWidget* window = widget.window();
    if (window->isActiveWindow()) return;
    window->activateWindow();
    QApplication::processEvents();
}

// A key pressed and let go, then what it set off runs.
void press(QWidget& widget, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPointer<QWidget> window = widget.window();  // the key may delete the widget
    activate(widget);
    QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key(key), text, modifiers);
    deliverPosted(window);
}

int keyOf(QChar character) {
    if (character == '\n') return Qt::Key_Return;
    if (character == '\b') return Qt::Key_Backspace;
    // Printable ASCII keys have the code of their upper-case character.
    return character.unicode() >= 0x20 && character.unicode() < 0x7f ? int{character.toUpper().unicode()}
                                                                     : int{Qt::Key_unknown};
}

void pressKeys(QWidget& widget, const std::string& text) {
    for (const QChar character : QString::fromStdString(text)) press(widget, keyOf(character), QString(character));
}

// Key by key, so that the box's key filters and limits apply as they do to the user's typing.
void typeOver(QLineEdit& box, const std::string& text) {
    box.setFocus();
    box.selectAll();
    if (text.empty()) press(box, Qt::Key_Delete);
    pressKeys(box, text);
}

// A multi-line box: its whole text replaced key by key.
template <class Box>
void typeLines(Box& box, const std::string& text) {
    box.setFocus();
    box.selectAll();
    press(box, Qt::Key_Delete);
    pressKeys(box, text);
}

// The view that shows the cell: a pane over a grid's fixed rows or columns, else the view itself,
// scrolled to it.
QAbstractItemView& viewShowing(QAbstractItemView& view, const QModelIndex& cell) {
    for (auto* pane : view.findChildren<QTableView*>())
        if (pane->isVisible() && pane->model() == view.model() && !pane->isRowHidden(cell.row()) &&
            !pane->isColumnHidden(cell.column()) && pane->viewport()->rect().contains(pane->visualRect(cell).center()))
            return *pane;
    view.scrollTo(cell);
    return view;
}

void sendMouse(QWidget& target, QEvent::Type type, const QPoint& at) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, target.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

}  // namespace

FormDriver::FormDriver(const std::string& formName) : FormDriver(registered(formName)) {}

FormDriver FormDriver::ForRight(int32_t rightsNo) {
    return FormDriver(registered(std::string(Toolkit::FormOfRight(rightsNo))));
}

FormDriver::FormDriver(std::unique_ptr<QWidget> form) : form_(std::move(form)) {
    EnsureQtApplication();
    form_->show();
    form_->activateWindow();
    QApplication::processEvents();
}

FormDriver FormDriver::Opened(QWidget& form) {
    FormDriver driver{std::unique_ptr<QWidget>(&form)};
    driver.owned_ = false;
    driver.opened_ = &form;
    return driver;
}

FormDriver::~FormDriver() {
    if (!owned_) (void)form_.release();
}
FormDriver::FormDriver(FormDriver&&) noexcept = default;

void FormDriver::type(const std::string& box, const std::string& text) {
    auto& widget = find<QWidget>(box);
    auto* combo = qobject_cast<QComboBox*>(&widget);
    QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(&widget);
    if (auto* lines = qobject_cast<QPlainTextEdit*>(&widget)) return typeLines(*lines, text);
    if (auto* lines = qobject_cast<QTextEdit*>(&widget)) return typeLines(*lines, text);
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(&widget)) {  // a date box: its whole text typed over
        spin->setFocus();
        spin->selectAll();
        return pressKeys(*spin, text);
    }
    if (!edit) throw std::logic_error(box + " takes no typing");
    typeOver(*edit, text);
}

void FormDriver::click(const std::string& box, double across) {
    auto& widget = find<QWidget>(box);
    const QPoint near(std::max(2, int(widget.width() * across)), widget.height() / 2);
    activate(widget);
    widget.setFocus(Qt::MouseFocusReason);  // as the application does before it hands over the press
    // The press goes to the part of the box under the mouse (the text of a date box).
    QWidget* part = widget.childAt(near);
    QWidget& under = part && widget.isAncestorOf(part) ? *part : widget;
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        sendMouse(under, type, under.mapFrom(&widget, near));
    QApplication::processEvents();
}

void FormDriver::keys(const std::string& box, const std::string& text) { pressKeys(find<QWidget>(box), text); }

void FormDriver::pressEnter(const std::string& box) { press(find<QWidget>(box), Qt::Key_Return); }

void FormDriver::pressMenuKey(const std::string& box, int position) {
    auto& widget = find<QWidget>(box);
    Toolkit::SetBoxCursor(widget, position);
    QContextMenuEvent ask(QContextMenuEvent::Keyboard, QPoint(1, 1), widget.mapToGlobal(QPoint(1, 1)));
    // A box of several lines takes its menu in its viewport.
    auto* area = qobject_cast<QAbstractScrollArea*>(&widget);
    QApplication::sendEvent(area ? area->viewport() : &widget, &ask);
}

void FormDriver::choose(const std::string& combo, const std::string& entry) {
    auto& box = find<QComboBox>(combo);
    const int index = box.findText(QString::fromStdString(entry), Qt::MatchExactly);
    if (index < 0) {
        if (!box.isEditable()) throw std::logic_error(entry + " is not an entry of " + combo);
        box.setCurrentIndex(-1);
        typeOver(*box.lineEdit(), entry);
        return;
    }
    box.setCurrentIndex(index);
    emit box.activated(index);
}

void FormDriver::tick(const std::string& box, bool ticked) {
    auto& tickBox = find<QCheckBox>(box);
    if (tickBox.isChecked() != ticked) tickBox.click();
}

QWidget& FormDriver::keyboard() const {
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == form_.get() || form_->isAncestorOf(focus))) return *focus;
    return form_->focusWidget() ? *form_->focusWidget() : *form_;
}

void FormDriver::typeKeys(const std::string& text) {
    for (const QChar character : QString::fromStdString(text)) press(keyboard(), keyOf(character), QString(character));
}

void FormDriver::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) { press(keyboard(), key, {}, modifiers); }

void FormDriver::leave(Leave how, const std::string& elsewhere) {
    if (how == Leave::Click) return click(elsewhere);
    press(keyboard(), how == Leave::Tab ? Qt::Key_Tab : Qt::Key_Return);
}

void FormDriver::clickCell(const std::string& view, int row, int column) {
    auto& table = find<QAbstractItemView>(view);
    const QModelIndex cell = table.model()->index(row, column);
    const std::string where = view + " cell " + std::to_string(row) + ", " + std::to_string(column);
    if (!cell.isValid()) throw std::logic_error("no " + where);
    QAbstractItemView& shown = viewShowing(table, cell);
    const QRect place = shown.visualRect(cell);
    if (place.isEmpty()) throw std::logic_error(where + " is not shown");
    activate(table);
    table.setFocus(Qt::MouseFocusReason);  // as the application does before it hands over the press
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        sendMouse(*shown.viewport(), type, place.center());
    deliverPosted(table.window());
}

void FormDriver::typeCell(const std::string& view, int row, int column, const std::string& text, Leave how,
                          const std::string& elsewhere) {
    clickCell(view, row, column);
    typeKeys(text);
    leave(how, elsewhere);
}

void FormDriver::clickCellButton(const std::string& grid, int row, int column) {
    clickCell(grid, row, column);
    auto& view = find<Toolkit::GridView>(grid);
    if (!view.IsEditing()) typeKeys("\n");
    QToolButton* button = view.Editor() ? view.Editor()->findChild<QToolButton*>() : nullptr;
    if (!button || !button->isVisible())
        throw std::logic_error("no button on " + grid + " cell " + std::to_string(row) + ", " + std::to_string(column));
    const QPointer<QWidget> window = view.window();  // the lookup closes the editor
    // The handler closes the editor that owns the button, then runs the lookup's loop. Sent through
    // the application, the click counts as an event being delivered, so Qt holds the editor's deferred
    // deletion until the handler has returned, as under the application's loop. QTest's mouse clicks
    // call notify() directly: no loop runs and no event counts, so the lookup's loop would delete the
    // button under its own handler.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        sendMouse(*button, type, button->rect().center());
    deliverPosted(window);
}

std::string FormDriver::cellText(const std::string& view, int row, int column) const {
    const QAbstractItemModel& model = *find<QAbstractItemView>(view).model();
    return model.data(model.index(row, column), Qt::DisplayRole).toString().toStdString();
}

const char* FormDriver::NameOf(DropDown how) {
    switch (how) {
        case DropDown::F4: return "F4";
        case DropDown::AltDown: return "Alt+Down";
        case DropDown::DoubleClick: return "a double click";
        case DropDown::EditorArrow: return "the editor's arrow";
    }
    return "";
}

void FormDriver::pickFromList(const std::string& grid, int row, int column, DropDown how, const std::string& entry) {
    auto& view = find<Toolkit::GridView>(grid);
    const std::string where = grid + " cell " + std::to_string(row) + ", " + std::to_string(column);
    if (how == DropDown::DoubleClick) {
        doubleClickCell(grid, row, column);
    } else {
        clickCell(grid, row, column);
        if (how == DropDown::F4) press(keyboard(), Qt::Key_F4);
        if (how == DropDown::AltDown) press(keyboard(), Qt::Key_Down, {}, Qt::AltModifier);
        if (how == DropDown::EditorArrow) {
            press(keyboard(), Qt::Key_F2);
            QWidget* editor = view.Editor();
            if (!editor) throw std::logic_error("F2 opened no editor on " + where);
            const QPoint arrow(editor->width() - 4, editor->height() / 2);
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                sendMouse(*editor, type, arrow);
            // A list dropped down by a press takes no release until the double-click time has passed.
            QTest::qWait(QApplication::doubleClickInterval() + 50);
        }
    }
    QApplication::processEvents();
    auto* box = qobject_cast<QComboBox*>(view.Editor());
    if (!box || !box->view()->isVisible())
        throw std::logic_error(std::string("no list dropped down on ") + where + " by " + NameOf(how));
    QAbstractItemView& list = *box->view();
    const int index = box->findText(QString::fromStdString(entry));
    if (index < 0) throw std::logic_error("no " + entry + " in the list of " + where);
    const QRect place = list.visualRect(list.model()->index(index, box->modelColumn()));
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        sendMouse(*list.viewport(), type, place.center());
    deliverPosted(view.window());
    QApplication::processEvents();
}

void FormDriver::doubleClickCell(const std::string& view, int row, int column) {
    mouseOnCell(view, row, column, {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                    QEvent::MouseButtonRelease});
}

void FormDriver::mouseOnCell(const std::string& view, int row, int column, std::initializer_list<QEvent::Type> events) {
    auto& table = find<QAbstractItemView>(view);
    const QModelIndex cell = table.model()->index(row, column);
    const std::string where = view + " cell " + std::to_string(row) + ", " + std::to_string(column);
    if (!cell.isValid()) throw std::logic_error("no " + where);
    QAbstractItemView& shown = viewShowing(table, cell);
    const QRect place = shown.visualRect(cell);
    if (place.isEmpty()) throw std::logic_error(where + " is not shown");
    for (const QEvent::Type type : events) sendMouse(*shown.viewport(), type, place.center());
    QApplication::processEvents();
}

QAction& FormDriver::action(const std::string& name) const { return find<QAction>(name); }

void FormDriver::trigger(const std::string& name) {
    QAction& toolbarAction = action(name);
    if (toolbarAction.isEnabled()) toolbarAction.trigger();
    QApplication::processEvents();
}

bool FormDriver::enabled(const std::string& name) const { return action(name).isEnabled(); }

void FormDriver::pressEscape() {
    QWidget* target = form_->focusWidget() ? form_->focusWidget() : form_.get();
    press(*target, Qt::Key_Escape);
    QApplication::processEvents();
}

std::string FormDriver::text(const std::string& widget) const {
    auto& found = find<QWidget>(widget);
    if (auto* edit = qobject_cast<QLineEdit*>(&found)) return edit->text().toStdString();
    if (auto* combo = qobject_cast<QComboBox*>(&found)) return combo->currentText().toStdString();
    if (auto* lines = qobject_cast<QPlainTextEdit*>(&found)) return lines->toPlainText().toStdString();
    if (auto* lines = qobject_cast<QTextEdit*>(&found)) return lines->toPlainText().toStdString();
    throw std::logic_error(widget + " shows no text");
}

std::string FormDriver::focused() const {
    const QWidget* widget = form_->focusWidget();
    return widget ? widget->objectName().toStdString() : std::string();
}

bool FormDriver::focusedTextSelected() const {
    if (const auto* lines = qobject_cast<const QPlainTextEdit*>(form_->focusWidget()))
        return lines->textCursor().selectedText() == lines->toPlainText();
    const auto* edit = qobject_cast<const QLineEdit*>(form_->focusWidget());
    return edit && edit->selectedText() == edit->text();
}

void FormDriver::chooseCell(const std::string& grid, int row, int column, const std::string& entry) {
    auto& view = find<Toolkit::GridView>(grid);
    view.setFocus();
    view.setCurrentIndex(view.model()->index(row, column));
    view.EditCell();
    auto* box = qobject_cast<QComboBox*>(view.Editor());
    if (!box) throw std::logic_error("no drop-down in row " + std::to_string(row) + ", column " + std::to_string(column));
    const int index = box->findText(QString::fromStdString(entry));
    if (index < 0) throw std::logic_error("no " + entry + " in the drop-down of " + grid);
    box->setCurrentIndex(index);
    emit box->activated(index);
    QApplication::processEvents();
}

bool FormDriver::isOpen() const { return (owned_ || opened_) && form_->isVisible(); }

}  // namespace Testing
