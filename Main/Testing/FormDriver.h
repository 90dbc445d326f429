#pragma once
// Drives a form on the offscreen platform as a user would: opens it through the form registry,
// types into its boxes, picks entries, ticks boxes, types into grid cells, triggers toolbar
// actions and reads back what it shows. Questions the form asks are answered by the test's
// ScriptedPrompter (ProgramFixture.h). A widget or action that is not there fails the test with
// its name.

#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

class QAction;

namespace Testing {

// The texts a list offers, in order.
inline QStringList ComboEntries(const QComboBox& box) {
    QStringList list;
    for (int i = 0; i < box.count(); ++i) list << box.itemText(i);
    return list;
}

class FormDriver {
public:
    // The registered form of that name, or of the right number, shown.
    explicit FormDriver(const std::string& formName);
    static FormDriver ForRight(int32_t rightsNo);
    // A form made by the test, shown.
    explicit FormDriver(std::unique_ptr<QWidget> form);
    // A form the program opened (a child window of the main window): driven, not owned.
    static FormDriver Opened(QWidget& form);
    ~FormDriver();
    FormDriver(FormDriver&&) noexcept;

    QWidget& form() const { return *form_; }
    // The child of that object name; throws std::logic_error naming it when there is none.
    template <class W>
    W& find(const std::string& objectName) const {
        if (W* widget = form_->findChild<W*>(QString::fromStdString(objectName))) return *widget;
        throw std::logic_error("no " + objectName + " on " + form_->objectName().toStdString());
    }

    // Replaces the text of a text box (one line or several), an editable combo box or a date box, as
    // typing it does.
    void type(const std::string& box, const std::string& text);
    // Clicks into a box near its left edge, as the user does to start typing there, or at that share
    // of its width, and lets the box react; then presses the keys of the text where the caret or
    // selection stands.
    void click(const std::string& box, double across = 0);
    void keys(const std::string& box, const std::string& text);
    void pressEnter(const std::string& box);
    // Puts the caret of a text box (one line or several) at that character and presses the menu
    // key, which asks about the text there as the right button over it does.
    void pressMenuKey(const std::string& box, int position);
    // Picks the entry of that text in a combo box (typing it into an editable one when absent).
    void choose(const std::string& combo, const std::string& entry);
    void tick(const std::string& box, bool ticked);
    // ---- keys and clicks as the user makes them ----
    // Each key goes where the keyboard is (the focused box, or a cell's editor once typing opened
    // one), and the program runs between two keys as it does between a user's. "\n" is Enter, "\b"
    // Backspace.
    void typeKeys(const std::string& text);
    // One key with its modifiers where the keyboard is: Home, Shift+End, Ctrl+A.
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // How the user leaves a box or a cell: Tab, Enter, or a click on another box.
    enum class Leave { Tab, Enter, Click };
    // Tab and Enter are pressed where the keyboard is; Click clicks the box `elsewhere`.
    void leave(Leave how, const std::string& elsewhere = {});
    // Clicks the cell of a table or grid view where it shows (the view's model rows and columns).
    void clickCell(const std::string& view, int row, int column);
    // Clicks the cell, types the text into it key by key and leaves it.
    void typeCell(const std::string& view, int row, int column, const std::string& text, Leave how = Leave::Enter,
                  const std::string& elsewhere = {});
    // Clicks the cell, opens its editor by Enter where the click did not, and clicks the button the
    // editor shows (a lookup's).
    void clickCellButton(const std::string& grid, int row, int column);
    std::string cellText(const std::string& view, int row, int column) const;
    // Opens the editor of a grid cell that offers a drop-down and picks the entry of that text.
    void chooseCell(const std::string& grid, int row, int column, const std::string& entry);
    // How the user drops down the list of a drop-down cell: F4 or Alt+Down on the cell, a double
    // click on it, or a click on the arrow of its editor opened by F2.
    enum class DropDown { F4, AltDown, DoubleClick, EditorArrow };
    static constexpr DropDown kDropDowns[] = {DropDown::F4, DropDown::AltDown, DropDown::DoubleClick,
                                              DropDown::EditorArrow};
    static const char* NameOf(DropDown how);
    // Drops the cell's list down that way and clicks the entry of that text in it; throws
    // std::logic_error when no list drops down or it holds no such entry.
    void pickFromList(const std::string& grid, int row, int column, DropDown how, const std::string& entry);
    // Double-clicks the cell of a table or grid view (the view's model rows and columns) where it
    // shows, as the user does: a click, then the double click. A grid's fixed rows and columns
    // stand in panes of their own, which take the clicks there.
    void doubleClickCell(const std::string& view, int row, int column);

    QAction& action(const std::string& name) const;
    // Triggers the toolbar action; a disabled one does nothing, as its button does.
    void trigger(const std::string& name);
    bool enabled(const std::string& name) const;
    void pressEscape();

    // The text a text box (one line or several) or combo box shows.
    std::string text(const std::string& widget) const;
    // The object name of the form's focused child, and whether all of its text is selected.
    std::string focused() const;
    bool focusedTextSelected() const;
    bool isOpen() const;

private:
    // Where the keyboard is: the form's focused widget.
    QWidget& keyboard() const;
    void mouseOnCell(const std::string& view, int row, int column, std::initializer_list<QEvent::Type> events);

    std::unique_ptr<QWidget> form_;
    bool owned_ = true;
    QPointer<QWidget> opened_;  // the program's form, which its window may have deleted
};

}  // namespace Testing
