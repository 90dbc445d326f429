#pragma once
// What the receipt and the payment forms are alike: a document-entry form with the party's
// allocation grids on two tabs and the totals below them, the bank and card frames, the amount box
// with its hidden home-amount twin, and the hidden currency lists; the state the to-do list reads
// and sets; the number formats of grids, boxes and totals. Each form adds its own header, party,
// pages, totals and steps.

#include <initializer_list>
#include <string>
#include <vector>

#include "Main/Accounts/AllocationGrids.h"
#include "Main/Toolkit/DocumentDisplay.h"
#include "Main/Toolkit/DocumentEntryForm.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace Toolkit {
class FieldFrame;
class TextField;
}  // namespace Toolkit

namespace Accounts {

class MoneyEntryForm : public Toolkit::DocumentEntryForm, public Toolkit::DocumentDisplay {
    Q_OBJECT
public:
    // Read and set by the to-do list.
    std::string varCustomer_Code;
    std::string varVendor_Code;
    bool blnProcessed = false;
    bool blnRetrieving = false;
    bool blnFullyAdjusted = false;

    virtual void CalculateTotalBalance() = 0;
    virtual void CalculateTotalAmount() = 0;
    // The amounts of the grids, both amount boxes and the totals in the form's number format.
    void FormatColumns();
    // The ticked rows of every grid shaded.
    void FormatRows();

protected:
    MoneyEntryForm(Toolkit::DocumentDescription description, QWidget* parent);

    // The bank and card frames side by side, then the amount frame; the card list, the amount
    // box's twin and the currency lists.
    void addMoneyBoxes(QGroupBox& bank, QGroupBox& card, Toolkit::FieldFrame& cardFrame, const char* cardCaption,
                       QGroupBox& amountFrame, Toolkit::TextField& fcAmount);
    // The totals, then the grid tabs, each edit in a grid followed by the totals and the formats.
    void addAllocation(std::initializer_list<AllocationTotal> totals, std::initializer_list<AllocationGrids*> grids);
    // The currency of the code chosen in both lists; without a match the choice stays.
    void chooseCurrency(const std::string& code);

    QComboBox* cboCreditCard_ = nullptr;
    QComboBox* cboCCCode_ = nullptr;
    QComboBox* cboCurrency_ = nullptr;
    QComboBox* cboCurrencyCode_ = nullptr;
    QLineEdit* txtAmount_ = nullptr;
    int lngDigits = 2;
    double dblExchangeVariance = 0;
    double dblFCExchangeVariance = 0;

private:
    Toolkit::TextField* fcAmount_ = nullptr;
    std::vector<QLabel*> totals_;
    std::vector<AllocationGrids*> grids_;
};

}  // namespace Accounts
