#include "Main/Accounts/MoneyEntryForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Accounts {

MoneyEntryForm::MoneyEntryForm(Toolkit::DocumentDescription description, QWidget* parent)
    : DocumentEntryForm(std::move(description), parent) {}

void MoneyEntryForm::addMoneyBoxes(QGroupBox& bank, QGroupBox& card, Toolkit::FieldFrame& cardFrame,
                                   const char* cardCaption, QGroupBox& amountFrame, Toolkit::TextField& fcAmount) {
    const MoneyBoxes boxes = AddMoneyBoxes(*this, bank, card, cardFrame, cardCaption, fcAmount.box());
    addContent(*boxes.bankAndCard);
    cboCreditCard_ = boxes.creditCard;
    cboCCCode_ = boxes.cardCodes;
    txtAmount_ = boxes.amount;
    cboCurrency_ = boxes.currency;
    cboCurrencyCode_ = boxes.currencyCode;
    fcAmount_ = &fcAmount;
    amountFrame.setObjectName("fraAmount");
    addContent(amountFrame);
}

void MoneyEntryForm::addAllocation(std::initializer_list<AllocationTotal> totals,
                                   std::initializer_list<AllocationGrids*> grids) {
    addContent(AddAllocationTotals(*this, totals));
    for (const AllocationTotal& total : totals) totals_.push_back(*total.label);
    for (AllocationGrids* g : grids) {
        g->Retrieving = [this] { return blnRetrieving; };
        g->Digits = [this] { return lngDigits; };
        g->Changed = [this] {
            CalculateTotalBalance();
            CalculateTotalAmount();
            FormatColumns();
        };
        addContent(*g);
        grids_.push_back(g);
    }
}

void MoneyEntryForm::FormatColumns() {
    for (AllocationGrids* g : grids_) g->FormatColumns(lngDigits);
    const int pricing = Toolkit::Program().Globals.PricingDigits;
    txtAmount_->setText(QString::fromStdString(Text::FormatDecimal(Text::Val(txtAmount_->text().toStdString()), pricing)));
    fcAmount_->setText(Text::FormatDecimal(Text::Val(fcAmount_->text()), lngDigits));
    for (QLabel* label : totals_)
        label->setText(QString::fromStdString(Text::FormatDecimal(Text::Val(label->text().toStdString()), lngDigits)));
}

void MoneyEntryForm::FormatRows() {
    for (AllocationGrids* g : grids_) g->FormatRows();
}

void MoneyEntryForm::chooseCurrency(const std::string& code) {
    for (int i = 0; i < cboCurrencyCode_->count(); ++i)
        if (Text::UCase(cboCurrencyCode_->itemText(i).toStdString()) == Text::UCase(code)) {
            cboCurrencyCode_->setCurrentIndex(i);
            cboCurrency_->setCurrentIndex(i);
            lngDigits = Toolkit::Program().Globals.PricingDigits;
            return;
        }
}

}  // namespace Accounts
