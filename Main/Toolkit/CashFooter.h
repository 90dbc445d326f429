#pragma once
// The footer of a document paid at once (the cash memo, the cash purchase): "fraFooter" holds,
// side by side, the payment frame (the comments, then the credit card and cheque frames sharing
// one place, the payment type showing at most one), the tax code's frame and the totals' frame.
// The totals keep their home-currency twins in boxes never shown. The forms declare their fields
// into the frames; the cheque frame is each form's own.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <initializer_list>
#include <utility>

#include "Main/Toolkit/DocumentTotals.h"
#include "Main/Toolkit/FieldFrame.h"

namespace Toolkit {

class TextField;

struct CashFooterFrames {
    explicit CashFooterFrames(QWidget& form);

    QWidget* footer;
    QWidget* payment;
    FieldFrame paymentFrame;
    QWidget* tax;
    FieldFrame taxFrame;
    QWidget* totals;
    FieldFrame totalsFrame;
};

// "fraCreditCard": the card type by name ("cboCreditCard") with its codes held beside it
// ("cboCCCode"), and the card's number ("txtCreditCardNo").
struct CreditCardFrame {
    // The code follows the type chosen.
    explicit CreditCardFrame(QWidget& parent);

    // The branch's credit cards, none chosen.
    void fill() const;
    // Refuses a card without its type, code or number: the first of them empty gets the focus.
    bool complete() const;

    QGroupBox* frame;
    QComboBox* cards;
    QComboBox* codes;
    QLineEdit* number;
};

// "fraCheque": the frame of a cheque's fields, laid out in one row.
QGroupBox& ChequeFrame(QWidget& parent, const char* caption);
// Each field after its caption, in a frame's row.
void AddCaptioned(QGroupBox& frame, std::initializer_list<std::pair<const char*, QWidget*>> fields);

// The totals the footer shows and their hidden home-currency twins.
struct CashTotals {
    QLabel* subTotal;
    QLabel* fcSubTotal;
    QLineEdit* discPercent;
    TextField& fcDiscPercent;
    QLineEdit* discAmount;
    TextField& fcDiscAmount;
    TextField& taxRate;
    TextField& taxAmount;
    QLabel* total;
    QLabel* fcTotal;

    // The figures as the boxes show them; the rate as shown with the amount digits.
    TotalsBoxes read() const;
    // Every box but the one the user typed into, with the amount digits; an empty rate stays
    // empty. The home percentage is written as worked out where `homePercentUnrounded`.
    void write(const TotalsBoxes& boxes, const QLineEdit* typed, bool homePercentUnrounded = false) const;
};

// What the form declared into the totals' frame.
struct CashTotalsShown {
    QLabel& fcSubTotal;
    TextField& fcDiscPercent;
    TextField& fcDiscAmount;
    TextField& taxRate;
    TextField& taxAmount;
    QLabel& fcTotal;
};

// Lays the footer out: the comments captioned "Comments" and both payment frames (hidden) in the
// payment frame, the total captioned "Total Amount", the tax rate and amount closed to typing,
// the typed boxes aligned right and the discount amount taking amount keys; then adds the hidden
// twins "lblSubTotal", "lblNetTotal", "txtDiscPercent" and "txtDiscAmt" to the form.
CashTotals LayOutCashFooter(QWidget& form, CashFooterFrames& frames, QPlainTextEdit& comments,
                            QGroupBox& creditCard, QGroupBox& cheque, const CashTotalsShown& shown);

}  // namespace Toolkit
