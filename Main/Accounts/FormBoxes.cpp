#include "Main/Accounts/FormBoxes.h"

#include <QComboBox>
#include <QLabel>

#include "Main/Toolkit/Twips.h"
#include "Platform/Text/Convert.h"

namespace Accounts {

QLabel* TotalLabel(QWidget& parent, const char* objectName) {
    auto* label = new QLabel(&parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(Toolkit::TwipsToPixels(1300));
    return label;
}

QLabel* HiddenTotal(QWidget& form, const char* objectName) {
    auto* label = new QLabel(&form);
    label->setObjectName(objectName);
    label->hide();
    return label;
}

QComboBox* HiddenCombo(QWidget& form, const char* objectName) {
    auto* box = new QComboBox(&form);
    box->setObjectName(objectName);
    box->hide();
    return box;
}

double LabelValue(const QLabel& label) { return Text::Val(label.text().toStdString()); }

}  // namespace Accounts
