#pragma once
// The year end of the current branch: the user ticks one open financial year and confirms; the
// year-end run closes it in one transaction, on its own connection, the closed year's ledger lines
// included. After the commit the program ends through the program state's hook.

#include "Main/Toolkit/DocumentForm.h"

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace Masters {

class frmYearEnd : public Toolkit::DocumentForm {
    Q_OBJECT
public:
    explicit frmYearEnd(QWidget* parent = nullptr);

protected:
    bool actionAllowed(Toolkit::FormAction action) const override;

private:
    // After the reminder to log the other workstations out: one unticked item per open year.
    void Populate_FinancialYears();
    void processClicked();
    // False when the run did not commit (the user was told why).
    bool Process();
    // One tick at a time: ticking a year unticks the others.
    void keepOneTick(QListWidgetItem* changed);
    QListWidgetItem* tickedYear() const;

    QListWidget* lstYears_;
    QLabel* lblPosted_;
};

}  // namespace Masters
