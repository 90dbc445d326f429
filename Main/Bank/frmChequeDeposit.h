#pragma once
// Banking of received cheques and card slips: the branch's items still "Outstanding" are listed;
// the user ticks those taken to the bank and picks each one's deposit bank; Process moves them to
// "In Transit" with the bank and the deposit date, without postings (the register clears them).

#include <string>
#include <vector>

#include "Main/Bank/ChequeForm.h"
#include "Main/Toolkit/ComboDescriptor.h"

class QLabel;

namespace Bank {

class frmChequeDeposit : public ChequeForm {
    Q_OBJECT
public:
    explicit frmChequeDeposit(QWidget* parent = nullptr);

    void Init();
    void DisplayReceivedCheques();
    bool SaveDeposit();
    void ClearAll();

private:
    bool ValidateDeposit();
    void process();
    void beforeEdit(int row, int col, bool& cancel);
    void afterEdit(int row, int col);
    bool hasItem(int row) const;
    // The ticked items moved on the save's connection; false (with the reason told after the
    // rollback) when one of them may not be deposited.
    bool depositTicked(Toolkit::SaveContext& save);

    Toolkit::DateField& DTPDate_;
    QLabel* lblCaption_;
    std::vector<Toolkit::ComboEntry> banks_;  // the drop-down of the deposit bank, as last built
    bool loaded_ = false;
};

}  // namespace Bank
