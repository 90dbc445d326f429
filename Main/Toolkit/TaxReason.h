#pragma once
// A tax code with a rate over lines none of which is taxable charges no tax: the tax box says why
// (the items are not taxable on their cards, or tax is off in the preferences) and where to set
// it, by a warning mark in the box that carries the reason.

#include <string>

#include "Components/AMBAccounts/DocumentFigures.h"

class QAction;
class QLineEdit;

namespace Toolkit {

// Why the figures charge no tax under the rate; the empty text when they do, or when nothing asks
// for tax.
std::string NoTaxReason(double taxRate, const AMBAccounts::DocumentFigures& figures, bool includeSalesTax);

class TaxReasonMark {
public:
    explicit TaxReasonMark(QLineEdit& taxBox);
    // Shows the reason on the box, or takes the mark away for the empty text.
    void show(const std::string& reason);
    const QAction& mark() const { return *mark_; }

private:
    QLineEdit& box_;
    QAction* mark_;
};

}  // namespace Toolkit
