#pragma once
// Renames the codes of customers, vendors or items of the current company throughout the data:
// one grid line per record (name, present code, new code), all lines in one transaction through
// the library of the kind, so a run changes all its lines or none.

#include <string>

#include "Main/Toolkit/DocumentForm.h"

class QLabel;
class QRadioButton;

namespace Toolkit {
class GridView;
}

namespace Masters {

class frmChangeMasterCodes : public Toolkit::DocumentForm {
    Q_OBJECT
public:
    explicit frmChangeMasterCodes(QWidget* parent = nullptr);

protected:
    void reportFailure(const std::string& procedure, const std::exception& error) override;

private:
    enum class Kind { Customers, Vendors, Items };

    void clearAll();
    void beforeEdit(int row, int col, bool& cancel);
    // The lookup of the kind from column 1 (by name) or 2 (by code), into the row edited.
    void lookUp(int col);
    // A line with a name and no new code, told by its row; false when there is one.
    bool linesComplete();
    void nameTypedCode(int row);
    void process();
    // Runs the library of the kind over the grid on the run's connection.
    bool changeCodes(Db::Connection& db);
    Kind kind() const;

    QRadioButton* opnCustomers_;
    QRadioButton* opnVendors_;
    QRadioButton* opnItems_;
    Toolkit::GridView& flex_;
    QLabel& lblStatus_;
    int editRow_ = 0;
    int editCol_ = 0;
};

}  // namespace Masters
