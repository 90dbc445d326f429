#pragma once
// What the spelling tools do with a text box, one line (QLineEdit) or several (QPlainTextEdit,
// QTextEdit), without caring which: its text, caret and selection, and replacing the selection.
// Positions count characters from 0. Any other widget has no text.

#include <QString>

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

}  // namespace Toolkit
