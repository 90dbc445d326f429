#include "Main/Toolkit/FieldFrame.h"

#include <QGridLayout>
#include <QLabel>

#include "Main/Toolkit/Fields.h"

namespace Toolkit {

FieldFrame::FieldFrame(QWidget& container) : container_(container), grid_(new QGridLayout(&container)) {
    grid_->setColumnStretch(1, 1);
}

void FieldFrame::place(Field& field) { addCaptioned(field.widget(), field.caption()); }

QLabel* FieldFrame::addRow(QWidget& widget, const QString& caption) { return addCaptioned(widget, caption); }

QLabel* FieldFrame::addCaptioned(QWidget& widget, const QString& caption) {
    QLabel* label = nullptr;
    if (caption.isEmpty()) {
        grid_->addWidget(&widget, rows_, 0, 1, 2);
    } else {
        label = new QLabel(caption, &container_);
        label->setBuddy(&widget);
        grid_->addWidget(label, rows_, 0);
        grid_->addWidget(&widget, rows_, 1, 1, -1);
    }
    ++rows_;
    return label;
}

void FieldFrame::addBeside(QWidget& widget) {
    const int row = rows_ > 0 ? rows_ - 1 : 0;
    // The row's field gives up the columns it spanned.
    if (QLayoutItem* item = grid_->itemAtPosition(row, 1); item && item->widget()) {
        QWidget* field = item->widget();
        grid_->removeWidget(field);
        grid_->addWidget(field, row, 1);
    }
    grid_->addWidget(&widget, row, 2);
}

}  // namespace Toolkit
