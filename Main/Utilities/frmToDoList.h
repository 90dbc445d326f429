#pragma once
// The to-do list: what waits for the current branch, in one combined list or one kind at a time
// through the "Documents" option row below the grid. A double click on a line of the combined
// list opens its document in the document's own window; the window writes nothing but the
// branch's "Show To Do List" setting, through its check box.

#include <array>

#include "Main/Toolkit/DocumentForm.h"
#include "Main/Utilities/ToDoList.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace Toolkit {
class GridView;
}

namespace Utilities {

class frmToDoList : public Toolkit::DocumentForm {
    Q_OBJECT
public:
    explicit frmToDoList(QWidget* parent = nullptr);

    // The branch's day settings.
    void Defaults();
    // Lays the grid out as "To Do List" and fills the combined list.
    void PendingDocuments();
    // The option button of that index: a list of one kind (0 shows none), then the grid read-only.
    void OpnTypeClick(int index);
    // Opens the document of the current row of the combined list.
    void OpenDocument();

    const ToDoDays& days() const { return days_; }

private:
    void Load();
    void fill(ToDoKind kind);
    void storeStartupChoice();
    ToDoScope scope() const;

    Toolkit::GridView* Flex_;
    QCheckBox* chkShow_;
    QLabel* lblRecords_;
    std::array<QRadioButton*, 6> OpnType_{};
    ToDoDays days_;
    ToDoKind shown_ = ToDoKind::Combined;
    int currentRow_ = 0;
};

}  // namespace Utilities
