#pragma once
// The outcome of issued or received cheque and card items: the user sets each listed item's new
// status ("Cleared", "Returned", "Dis Honoured", ...) and the day it happened, and Process hands
// each to the bank library, which moves it, updates its document and posts on that day; one
// transaction per item.

#include <map>
#include <string>
#include <vector>

#include "Components/AMBSystem/ShownDocument.h"
#include "Main/Bank/ChequeForm.h"

class QLabel;
class QRadioButton;

namespace Bank {

enum class ChequeList;

class frmChequeRegister : public ChequeForm {
    Q_OBJECT
public:
    explicit frmChequeRegister(QWidget* parent = nullptr);

    void Init();
    void ClearAll();
    bool SaveProcedure();

private:
    void DisplayCheques(ChequeList list);
    void listChosen(QRadioButton& option, ChequeList list);
    void process();
    void beforeEdit(int row, int col, bool& cancel);
    bool received() const;
    // One row in its own transaction; false stops the run.
    bool processRow(int row);
    bool settle(Toolkit::SaveContext& save, int row, bool& settled);
    // Each listed item as it was read, so that a run judges only what the user changed and a
    // second user's change since is named as such.
    void rememberListed();

    Toolkit::DateField& DTPDate_;
    QRadioButton* opnIssued_;
    QRadioButton* opnReceived_;
    QLabel* lblCount_;
    std::vector<std::string> listedStatus_;  // by grid row
    std::map<std::string, AMBSystem::ShownDocument> shown_;  // by PDC number
    bool anySettled_ = false;  // in the last run
};

}  // namespace Bank
