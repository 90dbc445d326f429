#pragma once
// The location picker: a modal dialog over the tree of stock locations. A caller sets
// LookupSelected to False, the title and optionally the item code (company prefix in front,
// property "ItemCode"), shows it, and reads Result1 code, Result2 name, Result3 parent code,
// Result4 type and Result5 the item's stock at the location itself when LookupSelected is True.

#include "Main/Masters/LocationTree.h"
#include "Main/Toolkit/TreePicker.h"

class QCheckBox;

namespace Masters {

class frmLocationLookup : public Toolkit::TreePicker {
    Q_OBJECT
    Q_PROPERTY(QString ItemCode READ itemCode WRITE setItemCode)
public:
    explicit frmLocationLookup(QWidget* parent = nullptr);

    void setItemCode(const QString& itemCode);
    QString itemCode() const { return QString::fromStdString(tree_.itemCode()); }
    LocationTree& tree() { return tree_; }
    const LocationTree& tree() const { return tree_; }

protected:
    void showEvent(QShowEvent* event) override;
    // OK with no row made current takes the first location.
    int rowToHandBack() const override;
    void handBack(const GridModel::Grid& grid, int row) override;
    void closing() override { tree_.clearItemCode(); }

private:
    LocationTree tree_;
    QCheckBox* chkExpand_;
};

}  // namespace Masters
