#pragma once
// The opening balance of the bank on the card underneath: a side and an amount, kept signed on the
// bank's Bank_List row and then booked once and for all (a "BOB" bank-ledger line at the start of
// the financial year, the ledger account's own opening balance raised, the bank marked processed).

#include <string>

#include "Components/AMBBank/BankOpening.h"
#include "Main/Toolkit/DocumentForm.h"
#include "Platform/Text/DateTime.h"

class QGroupBox;
class QLabel;

namespace Bank {

class frmBankList;

class frmBankBalance : public Toolkit::DocumentForm {
    Q_OBJECT
public:
    // Reads the bank from the card, which stays open underneath.
    explicit frmBankBalance(const frmBankList& card);

    void DisplayOB();
    bool SaveOB();
    bool ProcessOB();

protected:
    bool actionAllowed(Toolkit::FormAction action) const override;
    void reportFailure(const std::string& procedure, const std::exception& error) override;

private:
    void process();
    void lock();
    // Debit positive, credit negative, rounded to the amount digits.
    double signedAmount() const;
    AMBBank::BankOpening opening() const;

    const frmBankList& card_;
    QGroupBox* frame_;
    Toolkit::FieldFrame rows_;
    Toolkit::ListField& cboType_;
    Toolkit::TextField& txtAmount_;
    QLabel* lblStatus_;
    bool locked_ = false;
};

}  // namespace Bank
