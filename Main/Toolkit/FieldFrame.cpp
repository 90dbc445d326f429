#include "Main/Toolkit/FieldFrame.h"

#include <QGridLayout>
#include <QLabel>

#include "Main/Toolkit/Fields.h"

namespace Toolkit {

FieldFrame::FieldFrame(QWidget& container, FieldFlow flow)
    : container_(container), grid_(new QGridLayout(&container)), flow_(flow) {
    if (flow_ == FieldFlow::Down) grid_->setColumnStretch(1, 1);
}

void FieldFrame::place(Field& field) { addCaptioned(field.widget(), field.caption()); }

QLabel* FieldFrame::addRow(QWidget& widget, const QString& caption) { return addCaptioned(widget, caption); }

QLabel* FieldFrame::captionOf(QWidget& widget, const QString& caption) {
    if (caption.isEmpty()) return nullptr;
    auto* label = new QLabel(caption, &container_);
    label->setBuddy(&widget);
    return label;
}

QLabel* FieldFrame::addCaptioned(QWidget& widget, const QString& caption) {
    QLabel* label = captionOf(widget, caption);
    if (flow_ == FieldFlow::Across) {
        if (label) grid_->addWidget(label, 0, columns_);
        grid_->addWidget(&widget, 1, columns_);
        grid_->setColumnStretch(columns_++, 1);
        return label;
    }
    if (label) {
        grid_->addWidget(label, rows_, 0);
        grid_->addWidget(&widget, rows_, 1, 1, -1);
    } else {
        grid_->addWidget(&widget, rows_, 0, 1, 2);
    }
    ++rows_;
    columns_ = 2;
    return label;
}

QLabel* FieldFrame::addBeside(QWidget& widget, const QString& caption) {
    if (flow_ == FieldFlow::Across) return addCaptioned(widget, caption);
    const int row = rows_ > 0 ? rows_ - 1 : 0;
    // The row's field gives up the columns it spanned.
    QLayoutItem* item = grid_->itemAtPosition(row, 1);
    if (item && item->widget() && item != grid_->itemAtPosition(row, 0)) {
        QWidget* field = item->widget();
        grid_->removeWidget(field);
        grid_->addWidget(field, row, 1);
    }
    QLabel* label = captionOf(widget, caption);
    if (label) grid_->addWidget(label, row, columns_++);
    grid_->addWidget(&widget, row, columns_++);
    return label;
}

}  // namespace Toolkit
