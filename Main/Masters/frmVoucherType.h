#pragma once
// Voucher types: named kinds of journal voucher, each a Document_Prefix row of the current company
// and branch with its own three-letter prefix and number series. Created, renamed and deleted
// here; the prefix of a stored type never changes.

#include <string>

#include "Components/AMBSystem/ShownRow.h"
#include "Main/Toolkit/DocumentForm.h"

class QLabel;

namespace Masters {

class frmVoucherType : public Toolkit::DocumentForm {
    Q_OBJECT
public:
    explicit frmVoucherType(QWidget* parent = nullptr);

protected:
    void reportFailure(const std::string& procedure, const std::exception& error) override;

private:
    void clearAll();
    void showSelected();
    void nameEdited();
    void save();
    // Creates the type (isNew) or renames the one shown; false when refused.
    bool voucher(Db::Connection& db, bool isNew);
    bool deleteRecord();
    bool isNew() const;
    void rememberShownRow();

    Toolkit::CodeNameField& cboVoucher_;
    Toolkit::TextField& txtPrefix_;
    QLabel& lblStatus_;
    std::string loadedTypeName_;
    AMBSystem::ShownRow shownRow_;  // the stored type's name as shown, for the rename's check
};

}  // namespace Masters
