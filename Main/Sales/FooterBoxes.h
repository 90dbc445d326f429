#pragma once
// The footer of a sales document whose lines are typed item by item (the sales order, the direct
// delivery): sub total, discount percentage, discount amount and total, each shown and kept again
// in the home currency. Read as the totals calculator's figures; written back with the company's
// amount digits, except the box the user typed into, which keeps what was typed.

#include <array>

#include "Main/Toolkit/DocumentTotals.h"
#include "Main/Toolkit/FieldFrame.h"

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace Toolkit {
class ItemLines;
class TextField;
struct ItemLineDigits;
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
    // The lines from the top to the first blank one written again with their digits and their
    // home amounts (`amountColumn`) summed into the sub total; then the totals, the discount
    // following the box that drives it, which keeps what was typed. The lines' own steps do not
    // run for what this writes.
    void netTotal(Toolkit::ItemLines& lines, const Toolkit::ItemLineDigits& digits, int amountColumn,
                  Toolkit::DocumentTotals& figures, Toolkit::DiscountDriver driver) const;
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

}  // namespace Sales
