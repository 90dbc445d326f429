#pragma once
// The bank transaction window: a withdrawal, deposit, transfer, debit order or credit note on one
// bank account, with its counter-account lines. Process saves it under a temporary number and then
// has the bank library give it its final number and post it; the window also shows a stored one
// (the lookup, the ledger's drill-down) and prints it.

#include <string>

#include "Components/AMBBank/BankTransaction.h"
#include "Main/Bank/BankTransactionGrid.h"
#include "Main/Toolkit/DocumentDisplay.h"
#include "Main/Toolkit/DocumentEntryForm.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace AMBBank {
class BankTransaction;
}

namespace Toolkit {
struct ManualNumber;
class GridView;
class LookupImage;
}  // namespace Toolkit

namespace Bank {

class frmBankTransaction : public Toolkit::DocumentEntryForm, public Toolkit::DocumentDisplay {
    Q_OBJECT
public:
    explicit frmBankTransaction(QWidget* parent = nullptr);

    // Shows the stored transaction of that full number with its lines and mode.
    void ItemDisplay(const std::string& transNo);
    void Display(std::string_view member, const std::string& number) override;

    void NewRecord();
    // The hidden Save button's state, which the mode sets and the lines read.
    bool SaveEnabled() const { return actionAllowed(Toolkit::FormAction::Save); }
    double LineTotal() const { return lines_.LineTotal(); }

    // The window's steps, public for the toolbar and for tests that drive them as the user does.
    bool Process();

protected:
    void Printing(const std::string& mode) override;
    bool actionAllowed(Toolkit::FormAction action) const override;
    void Locking(bool flag) override;

private:
    void buildHeader();
    void Clear();
    void typeChanged();
    std::string type() const;
    std::string rightsNo() const;
    void ShowBankAccountLookup();
    void NextChequeNo();
    void ShowTransactionLookup();
    void DetailDisplay();
    void showMode(bool cancelled, bool posted, bool saved);

    // Saving and processing (frmBankTransactionSave.cpp).
    bool Validation();
    bool DetailChecking();
    bool SaveRecord();
    AMBBank::BankTransactionEntry entry() const;
    bool finalNumberTaken(const std::string& identity);
    bool BTProcess(Toolkit::SaveContext& save, AMBBank::BankTransaction& transaction, const Toolkit::ManualNumber& manual);

    QGroupBox* fraTransaction_;
    QGroupBox* fraAcct1_;
    Toolkit::FieldFrame transaction_;
    Toolkit::FieldFrame account_;
    Toolkit::TextField& txtTransactionIdentity_;
    Toolkit::LookupImage& imgTransactionNo_;
    Toolkit::ListField& cboType_;
    Toolkit::DateField& dtpDate_;
    Toolkit::TextField& txtBankIdentity_;
    Toolkit::LookupImage& ImgAccountNo_;
    QLabel* lblBankName_;
    Toolkit::TextField& txtChequeNo_;
    Toolkit::TextField& txtTotalAmount_;
    Toolkit::GridView* MSFList_;
    BankTransactionLines lines_;
    Toolkit::MultiLineField& txtReference_;
    QLineEdit& txtTransactionNo_;
    QLineEdit& txtBankNo_;
    bool savesWhenProcessed_ = false;  // a processed transfer or debit order keeps the hidden Save on
};

}  // namespace Bank
