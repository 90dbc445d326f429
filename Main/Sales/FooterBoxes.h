#pragma once
// The footers of the sales documents. That of a document whose lines are typed item by item (the
// sales order, the direct delivery): sub total, discount percentage, discount amount and total, each shown and kept again
// in the home currency. Read as the totals calculator's figures; written back with the company's
// amount digits, except the box the user typed into, which keeps what was typed.

#include <array>

#include "Main/Toolkit/DocumentTotals.h"
#include "Main/Toolkit/FieldFrame.h"

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace Toolkit {
class TextField;
}  // namespace Toolkit

namespace Sales {

struct FooterBoxes {
    QLineEdit* subTotal;
    QLineEdit* fcSubTotal;
    QLineEdit* discPercent;
    QLineEdit* fcDiscPercent;
    QLineEdit* discAmount;
    QLineEdit* fcDiscAmount;
    QLineEdit* total;
    QLineEdit* fcTotal;

    Toolkit::TotalsBoxes read() const;
    void write(const Toolkit::TotalsBoxes& boxes, const QLineEdit* typed) const;
};

// Where the footer lies: "fraFooter" holds the comments (the box in its own frame) on the left and
// the totals' frame on the right.
struct FooterFrames {
    explicit FooterFrames(QWidget& form);

    QWidget* footer;
    QWidget* comments;
    Toolkit::FieldFrame commentsFrame;
    QWidget* totals;
    Toolkit::FieldFrame totalsFrame;
};

// Lays the footer out, the comments box captioned "Comments" and the shown totals (sub total,
// discount percentage, discount amount, total) aligned right, and adds to the form the hidden
// boxes that keep the home-currency figures.
FooterBoxes LayOutFooter(QWidget& form, FooterFrames& frames, QPlainTextEdit& commentsBox,
                         const std::array<Toolkit::TextField*, 4>& shown);

// Where the footer of a document billed under a tax code lies (the invoice, the return):
// "fraFooter" holds the tax code's frame, the comments below the code, on the left and the totals'
// frame on the right.
struct TaxFooterFrames {
    explicit TaxFooterFrames(QWidget& form);

    QWidget* footer;
    QWidget* tax;
    Toolkit::FieldFrame taxFrame;
    QWidget* totals;
    Toolkit::FieldFrame totalsFrame;
};

// The totals such a footer shows.
struct TaxFooterTotals {
    Toolkit::TextField& subTotal;
    Toolkit::TextField& discPercent;
    Toolkit::TextField& discAmount;
    Toolkit::TextField& taxRate;
    Toolkit::TextField& taxAmount;
    Toolkit::TextField& total;
};

// Lays such a footer out: the comments box captioned "Comments" under the tax code, the totals
// aligned right, the worked-out ones closed to typing and the discount amount taking amount keys.
void LayOutTaxFooter(TaxFooterFrames& frames, QPlainTextEdit& commentsBox, const TaxFooterTotals& shown);

}  // namespace Sales
