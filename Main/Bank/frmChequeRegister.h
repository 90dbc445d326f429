#pragma once
// The outcome of issued or received cheque and card items: the user sets each listed item's new
// status ("Cleared", "Returned", "Dis Honoured", ...) and Process moves it and hands it to the
// bank library, which updates its document and posts; one transaction per item.

#include <string>

#include "Main/Toolkit/DocumentForm.h"
#include "Platform/Text/DateTime.h"

class QLabel;
class QRadioButton;

namespace Toolkit {
class GridView;
}

namespace Bank {

enum class ChequeList;

class frmChequeRegister : public Toolkit::DocumentForm {
    Q_OBJECT
public:
    explicit frmChequeRegister(QWidget* parent = nullptr);

    void Init();
    void ClearAll();
    bool SaveProcedure();

protected:
    bool actionAllowed(Toolkit::FormAction action) const override;
    void reportFailure(const std::string& procedure, const std::exception& error) override;
    void done(int result) override;

private:
    void DisplayCheques(ChequeList list);
    void listChosen(QRadioButton& option, ChequeList list);
    void process();
    void beforeEdit(int row, int col, bool& cancel);
    bool received() const;
    // One row in its own transaction; false stops the run.
    bool processRow(int row);
    bool settle(Toolkit::SaveContext& save, int row, bool& settled);
    void setProcessEnabled(bool enabled);

    QRadioButton* opnIssued_;
    QRadioButton* opnReceived_;
    QLabel* lblCount_;
    QLabel* lblStatus_;
    Toolkit::GridView* Flex_;
    bool processEnabled_ = true;
    Text::DateTime clickTime_;
};

}  // namespace Bank
