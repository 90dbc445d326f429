#pragma once
// A modal picker over an outline in a grid (the accounts, the stock locations). OK, Enter and a
// double click on a row choose it: LookupSelected turns true and the row is handed back through
// the lookup exchange's results. Cancel and Escape hand nothing back (LookupSelected false).
// What a picker lists and which cells it hands back is its own.

#include <QDialog>

class QPushButton;

namespace GridModel {
class Grid;
}

namespace Toolkit {

class GridView;

class TreePicker : public QDialog {
    Q_OBJECT
public:
    // The OK button.
    void Choose();
    void reject() override;
    int selectedRow() const { return selectedRow_; }

protected:
    // The grid's object name; the OK and Cancel buttons ("cmdOk", "cmdCancel") in a footer.
    TreePicker(const QString& objectName, const QString& caption, const QString& gridName, QWidget* parent);

    GridView& flex() const { return *flex_; }
    void forgetSelection() { selectedRow_ = 0; }
    // The row OK hands back now; -1 for none. By default the selected row below the heading.
    virtual int rowToHandBack() const;
    // Writes the row's cells into the lookup exchange's results.
    virtual void handBack(const GridModel::Grid& grid, int row) = 0;
    // After either way out.
    virtual void closing() {}

    void keyPressEvent(QKeyEvent* event) override;

private:
    // Enter and a double click choose only where OK would hand a row back.
    void chooseSelected();

    GridView* flex_;
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
    int selectedRow_ = 0;
};

}  // namespace Toolkit
