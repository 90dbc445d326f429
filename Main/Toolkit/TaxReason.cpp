/*
 * Works out why a document with a tax rate is charged no tax, and shows the reason as a mark and
 * tool tip on the tax box. An empty reason from NoTaxReason is what makes TaxReasonMark::show hide
 * the mark.
 */
#include "Main/Toolkit/TaxReason.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QStyle>

#include "Main/Toolkit/QtText.h"

namespace Toolkit {

std::string NoTaxReason(double taxRate, const AMBAccounts::DocumentFigures& figures, bool includeSalesTax) {
    if (taxRate == 0 || figures.subTotal == 0 || figures.tax != 0) return {};
    // Tested before the items: with tax off in the preferences, that is the reason given even when
    // the items are not taxable either.
    if (!includeSalesTax)
        return "No line is taxed: tax is off in the preferences. Tick \"Include Sales Tax\" in the Sales Preferences, "
               "then set \"Tax Type\" to \"Taxable\" on the items' cards (Item Master).";
    // Some line is taxable here, so blaming the items would be untrue even though the tax came to
    // 0.
    if (figures.taxableBase != 0) return {};
    return "No line is taxed: the items are not taxable on their cards. Set \"Tax Type\" to \"Taxable\" on the items' "
           "cards (Item Master).";
}

TaxReasonMark::TaxReasonMark(QLineEdit& taxBox)
    : box_(taxBox),
      mark_(taxBox.addAction(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning),
                             QLineEdit::LeadingPosition)) {
    mark_->setObjectName("actTaxReason");
    mark_->setVisible(false);
}

void TaxReasonMark::show(const std::string& reason) {
    const QString text = ToQt(reason);
    mark_->setToolTip(text);
    mark_->setVisible(!reason.empty());
    // The box carries the reason as well as the mark, and an empty reason clears it again.
    box_.setToolTip(text);
}

}  // namespace Toolkit
