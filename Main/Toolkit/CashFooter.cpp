/*
 * Builds the footer's widgets and carries the totals between them and a TotalsBoxes value. The
 * frames are created first, the form declares its fields into them, and LayOutCashFooter then
 * arranges everything and returns a CashTotals that points at the boxes. From then on read
 * collects the figures and write puts worked-out ones back. The structs own no widget: those
 * created here belong to their Qt parents, so a CashTotals may be used only while the form's
 * widgets live.
 */
#include "Main/Toolkit/CashFooter.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "Main/Toolkit/AmountKeyFilter.h"
#include "Main/Toolkit/ComboFillers.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/FormBoxes.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/Refusal.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"

namespace Toolkit {

// Members are initialised in the order the struct declares them, so footer must stay ahead of the
// three widgets parented to it, and each widget ahead of the FieldFrame built on it.
CashFooterFrames::CashFooterFrames(QWidget& form)
    : footer(new QWidget(&form)),
      payment(new QWidget(footer)),
      paymentFrame(*payment),
      tax(new QWidget(footer)),
      taxFrame(*tax),
      totals(new QWidget(footer)),
      totalsFrame(*totals) {}

CreditCardFrame::CreditCardFrame(QWidget& parent)
    : frame(new QGroupBox("Credit Card Details", &parent)),
      cards(new QComboBox(frame)),
      codes(&HiddenCombo(*frame, "cboCCCode")),
      number(new QLineEdit(frame)) {
    frame->setObjectName("fraCreditCard");
    cards->setObjectName("cboCreditCard");
    number->setObjectName("txtCreditCardNo");
    // The layout must exist before AddCaptioned runs, since that adds to the frame's layout
    // without checking for one.
    new QHBoxLayout(frame);
    AddCaptioned(*frame, {{"Type", cards}, {"No", number}});
    // The lambda holds this struct's address, so the struct must stay in place, neither moved nor
    // destroyed, while the combo boxes can still signal. Setting the card type from code does not
    // fire the signal, so such a caller must set the code too.
    QObject::connect(cards, &QComboBox::activated, codes, [this](int index) { codes->setCurrentIndex(index); });
}

void CreditCardFrame::fill() const { FillCreditCardCombo(*cards, *codes, true); }

bool CreditCardFrame::complete() const {
    // The hidden code counts as well: a card name and number without a code are refused.
    if (!TrimmedOf(*codes).empty() && !TrimmedOf(*cards).empty() && !TrimmedOf(*number).empty()) return true;
    Refuse(FirstEmpty({codes, cards, number}), "Invalid Credit Card Details");
    return false;
}

QGroupBox& ChequeFrame(QWidget& parent, const char* caption) {
    auto* frame = new QGroupBox(caption, &parent);
    frame->setObjectName("fraCheque");
    new QHBoxLayout(frame);
    return *frame;
}

void AddCaptioned(QGroupBox& frame, std::initializer_list<std::pair<const char*, QWidget*>> fields) {
    for (const auto& [caption, field] : fields) {
        frame.layout()->addWidget(new QLabel(caption, &frame));
        frame.layout()->addWidget(field);
    }
}

TotalsBoxes CashTotals::read() const {
    // Read once, so the rate and the digit count stored beside it agree when write formats the
    // rate again.
    const int digits = Program().Globals.AmountDigits;
    TotalsBoxes b;
    b.subTotal = FigureOf(*subTotal);
    b.fcSubTotal = FigureOf(*fcSubTotal);
    b.discPercent = FigureOf(*discPercent);
    b.fcDiscPercent = FigureOf(fcDiscPercent);
    b.discAmount = FigureOf(*discAmount);
    b.fcDiscAmount = FigureOf(fcDiscAmount);
    // The rate goes through its displayed text and back, so calculations use the figure the user
    // sees: with two digits, 5 becomes "5.00" and then 5 again.
    b.taxRate = Text::Val(Text::FormatDecimal(FigureOf(taxRate), digits));
    b.taxRateDigits = digits;
    b.taxAmount = FigureOf(taxAmount);
    b.total = FigureOf(*total);
    b.fcTotal = FigureOf(*fcTotal);
    return b;
}

void CashTotals::write(const TotalsBoxes& b, const QLineEdit* typed, bool homePercentUnrounded) const {
    // Boxes are compared by address, and a null typed means every box is written. Setting the text
    // of the box being typed in would turn a first "5" into a formatted amount and throw the caret
    // to its end.
    const auto put = [typed](QLineEdit& box, const std::string& text) {
        if (&box != typed) box.setText(ToQt(text));
    };
    subTotal->setText(ToQt(AmountText(b.subTotal)));
    fcSubTotal->setText(ToQt(AmountText(b.fcSubTotal)));
    put(*discPercent, homePercentUnrounded ? Text::CStr(b.discPercent) : AmountText(b.discPercent));
    put(fcDiscPercent.box(), AmountText(b.fcDiscPercent));
    put(*discAmount, AmountText(b.discAmount));
    put(fcDiscAmount.box(), AmountText(b.fcDiscAmount));
    if (!taxRate.text().empty()) taxRate.setText(Text::FormatDecimal(b.taxRate, b.taxRateDigits));
    taxAmount.setText(AmountText(b.taxAmount));
    total->setText(ToQt(AmountText(b.total)));
    fcTotal->setText(ToQt(AmountText(b.fcTotal)));
}

CashTotals LayOutCashFooter(QWidget& form, CashFooterFrames& frames, QPlainTextEdit& comments, QGroupBox& creditCard,
                            QGroupBox& cheque, const CashTotalsShown& shown) {
    frames.footer->setObjectName("fraFooter");
    auto* row = new QHBoxLayout(frames.footer);
    row->setContentsMargins(0, 0, 0, 0);
    frames.paymentFrame.addRow(comments, "Comments");
    frames.paymentFrame.addRow(creditCard, "");
    frames.paymentFrame.addRow(cheque, "");
    // An explicit hide lasts when the footer itself is shown, so each frame stays out of sight
    // until it is shown by name.
    creditCard.hide();
    cheque.hide();
    frames.totalsFrame.addRow(shown.fcTotal, "Total Amount");
    for (TextField* box : {&shown.taxRate, &shown.taxAmount}) box->box().setEnabled(false);
    for (TextField* box : {&shown.fcDiscPercent, &shown.fcDiscAmount, &shown.taxRate, &shown.taxAmount})
        box->box().setAlignment(Qt::AlignRight);
    // Negative amounts are off by default here, so a minus typed into the discount is dropped.
    AmountKeyFilter::install(shown.fcDiscAmount.box());
    // Payment and tax share the spare width equally; the totals, with no stretch, keep to the
    // width they ask for.
    row->addWidget(frames.payment, 1);
    row->addWidget(frames.tax, 1);
    row->addWidget(frames.totals);
    return CashTotals{.subTotal = &HiddenLabel(form, "lblSubTotal"),
                      .fcSubTotal = &shown.fcSubTotal,
                      .discPercent = &HiddenBox(form, "txtDiscPercent", 32767),
                      .fcDiscPercent = shown.fcDiscPercent,
                      .discAmount = &HiddenBox(form, "txtDiscAmt", 32767),
                      .fcDiscAmount = shown.fcDiscAmount,
                      .taxRate = shown.taxRate,
                      .taxAmount = shown.taxAmount,
                      .total = &HiddenLabel(form, "lblNetTotal"),
                      .fcTotal = &shown.fcTotal};
}

}  // namespace Toolkit
