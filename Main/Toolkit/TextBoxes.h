#pragma once
// What the spelling tools do with a text box, one line (QLineEdit) or several (QPlainTextEdit,
// QTextEdit), without caring which: its text, caret and selection, replacing the selection, and
// being told when the user types. Positions count characters from 0. Any other widget has no text.

#include <QMetaObject>
#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace Toolkit {

bool IsTextBox(const QWidget* widget);
QString BoxText(const QWidget& box);
void SetBoxText(QWidget& box, const QString& text);
int BoxCursor(const QWidget& box);
void SetBoxCursor(QWidget& box, int position);
bool BoxHasSelection(const QWidget& box);
QString BoxSelectedText(const QWidget& box);
int BoxSelectionStart(const QWidget& box);
void SelectInBox(QWidget& box, int start, int length);
// Replaces the selection (or inserts at the caret) with the text.
void InsertInBox(QWidget& box, const QString& text);
// Calls typed after each change the user makes to the box's text (not the program's).
QMetaObject::Connection OnBoxTyped(QWidget& box, QObject* context, std::function<void()> typed);

}  // namespace Toolkit
