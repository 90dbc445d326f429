#pragma once
// The bank reconciliation worksheet: one bank account's ledger lines still open on a statement's
// last day, whatever their date, ticked against the bank's statement; book, ticked, ending and unreconciled balances kept up to
// date. Process saves the reconciliation (numbered at its first save) and flags the ticked lines
// reconciled; a stored one is called back through the lookup. While open it receives the bank
// lines of vouchers processed meanwhile (the hand-off of BankReconciliation.h).

#include <string>

#include "Components/AMBBank/BankReconciliation.h"
#include "Main/Toolkit/BankReconciliation.h"
#include "Main/Toolkit/DocumentEntryForm.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace Toolkit {
class GridView;
class LookupImage;
}  // namespace Toolkit

namespace Bank {

class frmBankReconciliation : public Toolkit::DocumentEntryForm, public Toolkit::BankReconciliationSink {
    Q_OBJECT
public:
    explicit frmBankReconciliation(QWidget* parent = nullptr);
    ~frmBankReconciliation() override;

    void ClearAll();
    // Loads the account's lines open up to the statement's last day (the grid emptied first).
    void Bank_Transaction(const std::string& accountNo);
    // Book balance, ticked debit and credit, and the ending balance, from the reconciled balance
    // and the grid.
    void Recalculate();
    // Shows a stored reconciliation: a processed one from its lines, locked; a saved one on the
    // account's current lines with its own ticked again.
    void DisplayReconcil(const std::string& reconcilNo);

    // BankReconciliationSink
    QString bankAccountNo() const override;
    bool processed() const override { return ProcessedFlag_; }
    void AddDocumentLines(const QString& documentNo) override;

protected:
    void Printing(const std::string& mode) override;
    void Locking(bool flag) override;

private:
    void buildLayout();
    void InitFlex();
    void ShowBankAccountLookup();
    void completeIdentity();
    void ShowReconcilLookup();
    void ProcessedDetails(const std::string& reconcilNo);
    void SelectDetails(const std::string& reconcilNo);
    void tickChanged(int row);
    void showUnreconciled();
    int lineCount() const;
    bool anyTicked() const;
    int amountDigits() const;
    std::string amount(double value) const;
    void Adjust();

    // Saving and processing (frmBankReconciliationSave.cpp).
    bool Validation();
    bool SaveReconciliation();
    AMBBank::BankReconciliationEntry entry() const;
    bool ProcessReconciliation(Toolkit::SaveContext& save);
    bool Process();

    QGroupBox* fraReconcil_;
    QGroupBox* fraStatement_;
    QGroupBox* fraBook_;
    Toolkit::FieldFrame reconcil_;
    Toolkit::FieldFrame statement_;
    Toolkit::FieldFrame book_;
    Toolkit::TextField& txtReconcilIdentity_;
    Toolkit::LookupImage& ImgReconcilNo_;
    Toolkit::DateField& dtpReconcilDate_;
    Toolkit::DateField& dtpFromDate_;
    Toolkit::DateField& dtpToDate_;
    Toolkit::TextField& txtStatementBalance_;
    Toolkit::TextField& txtBankIdentity_;
    Toolkit::LookupImage& ImgAccountNo_;
    QLabel* lblBankName_;
    QLabel* lblBookBalance_;
    Toolkit::GridView* Flex_;
    Toolkit::TextField& txtComments_;
    QWidget* totalsBox_;
    Toolkit::FieldFrame totals_;
    QLabel* lblDebit_;
    QLabel* lblCredit_;
    QLabel* lblEndBalance_;
    QLabel* lblUnreconcilAmount_;
    QLineEdit& txtReconcilNo_;
    QLineEdit& txtBankNo_;
    std::string BankAccountNo_;
    bool ProcessedFlag_ = false;
    // The account's balance as far as its statements agreed: its reconciled lines. The ending
    // balance starts from it, so each statement agrees at its own closing balance.
    double reconciledBalance_ = 0;
};

}  // namespace Bank
