/*
 * Offers the same text operations on three Qt widget classes by testing the widget's type at run
 * time. A QLineEdit is served by its own methods. The two multi-line classes share a path through
 * QTextCursor: cursorOf fetches a copy, the function changes it, and setCursorOf hands it back.
 * For a widget of another class the setters do nothing and the getters give empty text, false or
 * -1.
 */
#include "Main/Toolkit/TextBoxes.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace Toolkit {
namespace {

// The caret and selection of a box of several lines.
QTextCursor cursorOf(const QWidget& box) {
    // textCursor() returns a copy, so moving it does not move the visible caret until setCursorOf
    // is called. A null cursor means the widget is of neither class.
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(&box)) return plain->textCursor();
    if (auto* rich = qobject_cast<const QTextEdit*>(&box)) return rich->textCursor();
    return {};
}

void setCursorOf(QWidget& box, const QTextCursor& cursor) {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(&box)) plain->setTextCursor(cursor);
    if (auto* rich = qobject_cast<QTextEdit*>(&box)) rich->setTextCursor(cursor);
}

}  // namespace

bool IsTextBox(const QWidget* widget) {
    // qobject_cast of a null pointer gives null, so a null widget is simply not a text box.
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QTextEdit*>(widget);
}

QString BoxText(const QWidget& box) {
    if (auto* line = qobject_cast<const QLineEdit*>(&box)) return line->text();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(&box)) return plain->toPlainText();
    if (auto* rich = qobject_cast<const QTextEdit*>(&box)) return rich->toPlainText();
    return {};
}

void SetBoxText(QWidget& box, const QString& text) {
    // None of the three classes derives from another, so at most one of these casts succeeds.
    if (auto* line = qobject_cast<QLineEdit*>(&box)) line->setText(text);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(&box)) plain->setPlainText(text);
    if (auto* rich = qobject_cast<QTextEdit*>(&box)) rich->setPlainText(text);
}

int BoxCursor(const QWidget& box) {
    if (auto* line = qobject_cast<const QLineEdit*>(&box)) return line->cursorPosition();
    return cursorOf(box).position();
}

void SetBoxCursor(QWidget& box, int position) {
    if (auto* line = qobject_cast<QLineEdit*>(&box)) return line->setCursorPosition(position);
    QTextCursor cursor = cursorOf(box);
    if (cursor.isNull()) return;
    // QTextCursor does not move to a position past the end. Held to the text's size, position 12
    // in a text of 10 characters puts the caret at 10.
    cursor.setPosition(std::min(position, static_cast<int>(BoxText(box).size())));
    setCursorOf(box, cursor);
}

bool BoxHasSelection(const QWidget& box) {
    if (auto* line = qobject_cast<const QLineEdit*>(&box)) return line->hasSelectedText();
    return cursorOf(box).hasSelection();
}

QString BoxSelectedText(const QWidget& box) {
    if (auto* line = qobject_cast<const QLineEdit*>(&box)) return line->selectedText();
    // A selection across lines holds paragraph separators; the spelling tools want plain text.
    return cursorOf(box).selectedText().replace(QChar::ParagraphSeparator, '\n');
}

int BoxSelectionStart(const QWidget& box) {
    if (auto* line = qobject_cast<const QLineEdit*>(&box)) return line->selectionStart();
    const QTextCursor cursor = cursorOf(box);
    // Without a selection, selectionStart() would return the caret's position; -1 matches what
    // QLineEdit gives.
    return cursor.hasSelection() ? cursor.selectionStart() : -1;
}

void SelectInBox(QWidget& box, int start, int length) {
    if (auto* line = qobject_cast<QLineEdit*>(&box)) return line->setSelection(start, length);
    QTextCursor cursor = cursorOf(box);
    if (cursor.isNull()) return;
    const int end = static_cast<int>(BoxText(box).size());
    cursor.setPosition(std::min(start, end));
    // The call before set the anchor and this one moves only the caret, which makes the selection.
    // Start 4 and length 10 in a text of 8 characters select 4 to 8.
    cursor.setPosition(std::min(start + length, end), QTextCursor::KeepAnchor);
    setCursorOf(box, cursor);
}

void InsertInBox(QWidget& box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(&box)) return line->insert(text);
    QTextCursor cursor = cursorOf(box);
    if (cursor.isNull()) return;
    // This changes the document at once, replacing a selection if there is one; the call after it
    // moves the visible caret behind the new text.
    cursor.insertText(text);
    setCursorOf(box, cursor);
}

}  // namespace Toolkit
