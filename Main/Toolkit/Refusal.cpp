/*
 * Tells the user what was refused, then puts the focus on the box or cell to mend, turning tab
 * pages forward on the way.
 */
#include "Main/Toolkit/Refusal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Messages.h"
#include "Platform/Grid/Grid.h"

namespace Toolkit {

void Refuse(Field& field, const std::string& text, Prompt::Icon icon) {
    Tell(text, icon);
    field.focusAndSelect();
}

void Refuse(QWidget& box, const std::string& text, Prompt::Icon icon) {
    Tell(text, icon);
    BringForward(box);
    box.setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(&box)) line->selectAll();
}

void RefuseCell(GridView& grid, const std::string& text, int row, int col, Prompt::Icon icon) {
    grid.grid().setCurrentCell(row, col);
    Tell(text, icon);
    BringForward(grid);
    grid.setFocus();
}

// Blanks alone count as empty, and a widget that is neither a line edit nor a combo box is passed
// over. The list must hold at least one box, as the fallback reads its first.
QWidget& FirstEmpty(std::initializer_list<QWidget*> boxes) {
    for (QWidget* box : boxes) {
        const auto* line = qobject_cast<QLineEdit*>(box);
        const auto* list = qobject_cast<QComboBox*>(box);
        if ((line && line->text().trimmed().isEmpty()) || (list && list->currentText().trimmed().isEmpty())) return *box;
    }
    return **boxes.begin();
}

void BringForward(QWidget& widget) {
    // Qt keeps a page in a stacked widget inside the QTabWidget, hence the two steps up. The walk
    // goes on to the window, so nested tab controls are turned too.
    for (QWidget* page = &widget; page && page->parentWidget(); page = page->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget()); tabs && tabs->indexOf(page) >= 0)
            tabs->setCurrentWidget(page);
}

}  // namespace Toolkit
