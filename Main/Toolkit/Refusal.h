#pragma once
// A refusal of what the user typed: its message (one OK button, the program's title), then the
// user is put where to mend it, the box named focused with its text selected (its tab page
// brought forward) or the grid's cell made current.

#include <initializer_list>
#include <string>

#include "Platform/Prompt/Prompter.h"

class QWidget;

namespace Toolkit {

class Field;
class GridView;

void Refuse(Field& field, const std::string& text, Prompt::Icon icon = Prompt::Icon::None);
// A box that is not a field (a list, a lookup's button).
void Refuse(QWidget& box, const std::string& text, Prompt::Icon icon = Prompt::Icon::None);
void RefuseCell(GridView& grid, const std::string& text, int row, int col, Prompt::Icon icon = Prompt::Icon::None);
// Of boxes checked together (a card's code, name and number), the first left empty; the first
// box when none is.
QWidget& FirstEmpty(std::initializer_list<QWidget*> boxes);

// A widget on a tab page behind another can take the focus only once its page is in front.
void BringForward(QWidget& widget);

}  // namespace Toolkit
