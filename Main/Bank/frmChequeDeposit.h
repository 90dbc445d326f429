#pragma once
// Banking of received cheques and card slips: the branch's items still "Outstanding" are listed;
// the user ticks those taken to the bank and picks each one's deposit bank; Process moves them to
// "In Transit" with the bank and the deposit date, without postings (the register clears them).

#include <string>
#include <vector>

#include "Main/Toolkit/ComboDescriptor.h"
#include "Main/Toolkit/DocumentForm.h"
#include "Platform/Text/DateTime.h"

class QLabel;

namespace Toolkit {
class GridView;
}

namespace Bank {

class frmChequeDeposit : public Toolkit::DocumentForm {
    Q_OBJECT
public:
    explicit frmChequeDeposit(QWidget* parent = nullptr);

    void Init();
    void DisplayReceivedCheques();
    bool SaveDeposit();
    void ClearAll();

protected:
    bool actionAllowed(Toolkit::FormAction action) const override;
    void reportFailure(const std::string& procedure, const std::exception& error) override;
    void done(int result) override;

private:
    bool ValidateDeposit();
    void process();
    void beforeEdit(int row, int col, bool& cancel);
    void afterEdit(int row, int col);
    bool hasItem(int row) const;
    // The ticked items moved on the save's connection; false (with the reason told after the
    // rollback) when one of them may not be deposited.
    bool depositTicked(Toolkit::SaveContext& save);
    void setProcessEnabled(bool enabled);

    Toolkit::DateField& DTPDate_;
    QLabel* lblCaption_;
    QLabel* lblStatus_;
    Toolkit::GridView* Flex_;
    std::vector<Toolkit::ComboEntry> banks_;  // the drop-down of the deposit bank, as last built
    bool loaded_ = false;
    bool processEnabled_ = true;
    Text::DateTime clickTime_;
};

}  // namespace Bank
