#pragma once
// Small pieces the master-data forms share: the large status word on the toolbar and the hidden
// boxes that hold what the user does not see.

#include <QLabel>
#include <QLineEdit>

#include "Main/Toolkit/FormToolbar.h"

namespace Masters {

// "lblStatus" at the right end of the toolbar, Arial 14.25, right-aligned.
inline QLabel& AddStatusLabel(Toolkit::FormToolbar& toolbar, QWidget& form) {
    auto* spacer = new QWidget(&form);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar.addWidget(spacer);
    auto* status = new QLabel(&form);
    status->setObjectName("lblStatus");
    QFont large("Arial");
    large.setPointSizeF(14.25);
    status->setFont(large);
    status->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    toolbar.addWidget(status);
    return *status;
}

// A box of the form that is never shown.
inline QLineEdit& HiddenBox(QWidget& form, const char* objectName, int maxLength) {
    auto* box = new QLineEdit(&form);
    box->setObjectName(objectName);
    box->setMaxLength(maxLength);
    box->hide();
    return *box;
}

}  // namespace Masters
