/*
 * Reads and writes the eight footer figures and lays out the two kinds of sales footer.
 * LayOutFooter pairs each shown box with a hidden one and returns them as a FooterBoxes, whose
 * read and write then carry the figures to and from the totals calculator. The frames structs only
 * create the nested widgets; the matching layout function has to run afterwards to place them and
 * set up their boxes.
 */
#include "Main/Sales/FooterBoxes.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "Main/Toolkit/AmountKeyFilter.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"

namespace Sales {

namespace {

double footerFigure(const QLineEdit* box) { return Text::Val(box->text().toStdString()); }

}  // namespace

Toolkit::TotalsBoxes FooterBoxes::read() const {
    Toolkit::TotalsBoxes b;
    b.subTotal = footerFigure(subTotal);
    b.fcSubTotal = footerFigure(fcSubTotal);
    b.discPercent = footerFigure(discPercent);
    b.fcDiscPercent = footerFigure(fcDiscPercent);
    b.discAmount = footerFigure(discAmount);
    b.fcDiscAmount = footerFigure(fcDiscAmount);
    b.total = footerFigure(total);
    b.fcTotal = footerFigure(fcTotal);
    return b;
}

// typed is compared by pointer, so it must be one of these eight boxes to have an effect; null
// matches none and all eight are rewritten. The percentages use the amount digits as well: with
// two digits, 7.5 is written as 7.50.
void FooterBoxes::write(const Toolkit::TotalsBoxes& b, const QLineEdit* typed) const {
    const int digits = Toolkit::Program().Globals.AmountDigits;
    const auto put = [typed, digits](QLineEdit* box, double value) {
        if (box != typed) box->setText(QString::fromStdString(Text::FormatDecimal(value, digits)));
    };
    put(subTotal, b.subTotal);
    put(fcSubTotal, b.fcSubTotal);
    put(discPercent, b.discPercent);
    put(fcDiscPercent, b.fcDiscPercent);
    put(discAmount, b.discAmount);
    put(fcDiscAmount, b.fcDiscAmount);
    put(total, b.total);
    put(fcTotal, b.fcTotal);
}

// footer has to be declared first in the struct, as the widgets after it take it as their parent.
// Qt's parent chain owns them all, so the raw pointers are never deleted here.
FooterFrames::FooterFrames(QWidget& form)
    : footer(new QWidget(&form)),
      comments(new QWidget(footer)),
      commentsFrame(*comments),
      totals(new QWidget(footer)),
      totalsFrame(*totals) {}

FooterBoxes LayOutFooter(QWidget& form, FooterFrames& frames, QPlainTextEdit& commentsBox,
                         const std::array<Toolkit::TextField*, 4>& shown) {
    frames.footer->setObjectName("fraFooter");
    auto* row = new QHBoxLayout(frames.footer);
    row->setContentsMargins(0, 0, 0, 0);
    frames.commentsFrame.addRow(commentsBox, "Comments");
    // Stretch 1 gives the comments the spare width; the totals, without stretch, keep to their
    // own.
    row->addWidget(frames.comments, 1);
    row->addWidget(frames.totals);
    for (Toolkit::TextField* box : shown) box->box().setAlignment(Qt::AlignRight);
    const auto hidden = [&form](const char* objectName) { return &Toolkit::HiddenBox(form, objectName, 32767); };
    // Hidden and shown boxes alternate in the field order of FooterBoxes, which is not checked by
    // name: swapping two entries would still compile and mix up the figures.
    return FooterBoxes{hidden("txtSubTotal"), &shown[0]->box(), hidden("txtDiscPercent"), &shown[1]->box(),
                       hidden("txtDiscAmt"),  &shown[2]->box(), hidden("txtTotalAmt"),    &shown[3]->box()};
}

TaxFooterFrames::TaxFooterFrames(QWidget& form)
    : footer(new QWidget(&form)), tax(new QWidget(footer)), taxFrame(*tax), totals(new QWidget(footer)), totalsFrame(*totals) {}

void LayOutTaxFooter(TaxFooterFrames& frames, QPlainTextEdit& commentsBox, const TaxFooterTotals& shown) {
    frames.footer->setObjectName("fraFooter");
    auto* row = new QHBoxLayout(frames.footer);
    row->setContentsMargins(0, 0, 0, 0);
    frames.taxFrame.addRow(commentsBox, "Comments");
    row->addWidget(frames.tax, 1);
    row->addWidget(frames.totals);
    for (Toolkit::TextField* box :
         {&shown.subTotal, &shown.discPercent, &shown.discAmount, &shown.taxRate, &shown.taxAmount, &shown.total})
        box->box().setAlignment(Qt::AlignRight);
    // The discount percentage and amount are left out of this list, so they stay open to typing.
    for (Toolkit::TextField* box : {&shown.subTotal, &shown.taxRate, &shown.taxAmount, &shown.total})
        box->box().setEnabled(false);
    Toolkit::AmountKeyFilter::install(shown.discAmount.box());
}

}  // namespace Sales
