#pragma once
// The item card: creates an item of the current company under the next code of the branch's item
// counter, shows a stored item found through the item search, updates and deletes it, and opens
// its opening balances. A create draws the code, stores the item and its first unit and raises
// the counter in one transaction; showing an item only reads it.

#include <string>

#include "Components/AMBSystem/ShownRow.h"
#include "Main/Toolkit/DocumentForm.h"
#include "Main/Toolkit/HandOvers.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace AMBInventory {
class Item;
}

namespace Toolkit {
class LookupImage;
}

namespace Masters {

class frmItemMaster : public Toolkit::DocumentForm, public Toolkit::ShowsRecord {
    Q_OBJECT
public:
    explicit frmItemMaster(QWidget* parent = nullptr);

    // Loads the item of that ID (without the company prefix); an unknown or empty ID starts a new
    // record, so a later Save never applies the card to another item.
    void ShowItem(const std::string& itemId);
    // A document line's item opened on the card: shown, its name box focused.
    void showRecord(const QString& code, const QString& name) override;
    void Clear_Item();
    bool Create_Item();
    bool Update_Item();
    bool DeleteItem();
    // Fills the card from the stored item; false (card as it was) when it cannot be read.
    bool Get_Item(const std::string& itemId);
    void ChooseItem();

    bool newRecord() const { return state() == Toolkit::DocumentState::New; }
    const std::string& currentItemCode() const { return currentItemCode_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool actionAllowed(Toolkit::FormAction action) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reportFailure(const std::string& procedure, const std::exception& error) override;

private:
    void buildControls();
    void NewRecord();
    void saveClicked();
    void openBalances();
    void showStatus(const std::string& status);
    void typeChosen();
    void costingChosen();
    void fillItem(AMBInventory::Item& item) const;
    bool storeNewItem(Toolkit::SaveContext& save);
    void enableBalances(bool enabled);
    Toolkit::NumberField& amountField(Toolkit::FieldFrame& frame, const char* name, const char* caption,
                                      Toolkit::NumberField::Kind kind);

    QLineEdit* txtItemCode_;
    Toolkit::LookupImage* imgItem_;
    QLineEdit* txtName_;
    Toolkit::MultiLineField* description_;
    Toolkit::ListField* type_;
    Toolkit::ListField* costing_;
    Toolkit::NumberField* sellingPrice_;
    QLabel* lblDefaultUnit_;
    Toolkit::NumberField* reOrderLevel_;
    Toolkit::NumberField* reOrderQty_;
    QLabel* lblUnitsOnHand_;
    QLabel* lblCommittedQty_;
    QLabel* lblOrderedQty_;
    QLineEdit* txtStockValue_;
    QLabel* lblAverageCost_;
    QLineEdit* txtAverageCost_;
    QLineEdit* txtLandedCost_;
    QLineEdit* txtPreviousLandedCost_;
    QGroupBox* fraTaxType_;
    Toolkit::ListField* taxType_;
    QCheckBox* chkSubjectToSales_;
    QCheckBox* chkSubjectToRent_;
    QCheckBox* chkSubjectToCommission_;
    QCheckBox* chkSubjectToExpiry_;
    QCheckBox* chkAllowEdit_;
    QComboBox* cboSubType_;
    QLabel* lblStatus_;
    std::string currentItemCode_;
    AMBSystem::ShownRow shownRow_;  // the stored item as shown, for the update's check
};

}  // namespace Masters
