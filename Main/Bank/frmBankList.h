#pragma once
// The card of one bank account of the current company and branch (a Bank_List row keyed by the
// number of the account at the bank): its names, the bank's address, the next cheque number and
// the ledger account that carries its money. The card writes the row itself; its O/B opens the
// opening-balance dialog on the bank it shows.

#include <string>

#include "Components/AMBSystem/ShownRow.h"
#include "Main/Toolkit/DocumentForm.h"
#include "Platform/Text/DateTime.h"

class QLabel;
class QLineEdit;

namespace Toolkit {
class LookupImage;
}

namespace Bank {

class frmBankList : public Toolkit::DocumentForm {
    Q_OBJECT
public:
    explicit frmBankList(QWidget* parent = nullptr);

    // The full Account_No of the shown bank's ledger account.
    const std::string& AccoutNo() const { return accountNo_; }
    void AccoutNo(std::string accountNo) { accountNo_ = std::move(accountNo); }

    void NewAccount();
    bool Validation();
    bool SaveBankList();
    // Shows the row of that number of the current company and branch; nothing when there is not
    // exactly one.
    void DisplayBank(const std::string& bankAccountNo);
    void BankOB();

    // What the opening-balance dialog reads of the card.
    std::string bankAccountNo() const;
    std::string ledgerName() const;

protected:
    bool actionAllowed(Toolkit::FormAction action) const override;
    void reportFailure(const std::string& procedure, const std::exception& error) override;
    void done(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    QLineEdit& addBox(Toolkit::FieldFrame& frame, const char* name, const char* caption, int limit);
    void accountNoLeft();
    void chooseBank();
    void GLAccountLookup();
    bool storeRow(Db::Connection& db);
    void setObEnabled(bool enabled);
    void setSaveCaption(const char* caption);
    void setStatus(const std::string& status);

    std::string accountNo_;
    AMBSystem::ShownRow shownRow_;  // the stored bank as displayed, for the update's check
    bool obEnabled_ = false;
    Text::DateTime clickTime_;
    QLineEdit* txtBankAccountNo_ = nullptr;
    QLineEdit* txtBankAccountName_ = nullptr;
    QLineEdit* txtBankName_ = nullptr;
    QLineEdit* txtBankAddress_ = nullptr;
    QLineEdit* txtChequeNo_ = nullptr;
    QLineEdit* txtBankIdentity_ = nullptr;
    QLabel* lblBankName_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    Toolkit::LookupImage* image1_ = nullptr;
    Toolkit::LookupImage* imgAccountNo_ = nullptr;
};

}  // namespace Bank
