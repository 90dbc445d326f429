#pragma once
// The location picker: a modal dialog over the tree of stock locations. A caller sets
// LookupSelected to False, the title and optionally the item code (company prefix in front,
// property "ItemCode"), shows it, and reads Result1 code, Result2 name, Result3 parent code,
// Result4 type and Result5 the item's stock at the location itself when LookupSelected is True.

#include <QDialog>

#include "Main/Masters/LocationTree.h"

class QCheckBox;
class QPushButton;

namespace Toolkit {
class GridView;
}

namespace Masters {

class frmLocationLookup : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString ItemCode READ itemCode WRITE setItemCode)
public:
    explicit frmLocationLookup(QWidget* parent = nullptr);

    void setItemCode(const QString& itemCode);
    QString itemCode() const { return QString::fromStdString(tree_.itemCode()); }
    int selectedRow() const { return selectedRow_; }
    LocationTree& tree() { return tree_; }
    const LocationTree& tree() const { return tree_; }
    // The OK action.
    void Choose();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Toolkit::GridView* flex_;
    LocationTree tree_;
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
    QCheckBox* chkExpand_;
    int selectedRow_ = 0;
};

}  // namespace Masters
