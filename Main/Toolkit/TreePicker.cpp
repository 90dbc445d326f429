/*
 * Runs a dialog around a grid whose callbacks keep selectedRow_ up to date and send Enter and
 * double clicks to chooseSelected, which calls Choose only when rowToHandBack names a row. Choose
 * and reject are the two ways out. Both set LookupSelected in the program's globals first, then
 * call closing(), then end the dialog.
 */
#include "Main/Toolkit/TreePicker.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ProgramState.h"

namespace Toolkit {
namespace {

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

TreePicker::TreePicker(const QString& objectName, const QString& caption, const QString& gridName, QWidget* parent)
    : QDialog(parent), flex_(new GridView(this)) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    flex_->setObjectName(gridName);
    auto* footer = new QFrame(this);
    footer->setObjectName("fraFooter");
    cmdOk_ = new QPushButton("OK", footer);
    cmdOk_->setObjectName("cmdOk");
    cmdCancel_ = new QPushButton("Cancel", footer);
    cmdCancel_->setObjectName("cmdCancel");
    auto* buttons = new QHBoxLayout(footer);
    buttons->addStretch();
    for (QPushButton* button : {cmdOk_, cmdCancel_}) {
        // Push buttons in a QDialog are auto-default, so Enter could press one of them; switched
        // off, Enter follows keyPressEvent.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* body = new QVBoxLayout(this);
    body->addWidget(flex_);
    body->addWidget(footer);

    connect(cmdOk_, &QPushButton::clicked, this, &TreePicker::Choose);
    connect(cmdCancel_, &QPushButton::clicked, this, &TreePicker::reject);
    // Kept as a copy, so that forgetSelection() can drop the choice while the grid still has a
    // current row.
    flex_->RowColChange = [this] { selectedRow_ = flex_->grid().currentRow(); };
    flex_->DblClick = [this] { chooseSelected(); };
    flex_->KeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (!isEnter(key)) return;
        // The key is passed by reference, so the caller sees 0 in place of Enter.
        key = 0;
        chooseSelected();
    };
}

int TreePicker::rowToHandBack() const {
    // Row 0 is the heading. The upper bound covers a row remembered from a longer grid: row 5
    // gives -1 once only 4 rows are left.
    return selectedRow_ > 0 && selectedRow_ < flex_->grid().rows() ? selectedRow_ : -1;
}

void TreePicker::Choose() {
    auto& globals = Program().Globals;
    const int row = rowToHandBack();
    // OK without a row still closes the dialog as accepted, so callers must go by LookupSelected,
    // not by the dialog's result.
    globals.LookupSelected(row > 0);
    if (row > 0) handBack(flex_->grid(), row);
    closing();
    accept();
}

void TreePicker::chooseSelected() {
    if (rowToHandBack() > 0) Choose();
}

void TreePicker::reject() {
    // Cancel, Escape and the window's close button all arrive here, as QDialog sends the last two
    // to reject().
    Program().Globals.LookupSelected(false);
    closing();
    QDialog::reject();
}

void TreePicker::keyPressEvent(QKeyEvent* event) {
    if (isEnter(event->key())) {
        // Enter is used up even when no row can be chosen; the dialog then stays open.
        chooseSelected();
        return;
    }
    QDialog::keyPressEvent(event);  // Escape rejects
}

}  // namespace Toolkit
