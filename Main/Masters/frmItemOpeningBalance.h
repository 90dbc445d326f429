#pragma once
// The opening stock of one item in the user's branch: a quantity, a cost price and their amount.
// Process stores the balance in one transaction and turns it into stock in a second, so a failed
// processing leaves it stored and the user can try again.

#include <string>

#include "Main/Toolkit/DocumentForm.h"
#include "Main/Toolkit/HandOvers.h"
#include "Platform/Text/DateTime.h"

class QLabel;
class QLineEdit;

namespace Masters {

class frmItemOpeningBalance : public Toolkit::DocumentForm, public Toolkit::ShowsRecord {
    Q_OBJECT
public:
    explicit frmItemOpeningBalance(QWidget* parent = nullptr);

    // The item card's hand-over: its ID and name, and the stored balance shown.
    void showRecord(const QString& itemId, const QString& itemName) override;
    void DisplayItemOB(const std::string& itemCode);
    void Clear_Items();
    void ItemTotal();
    bool Validation();
    bool SaveItemOB();
    bool ProcessOB();

protected:
    void reportFailure(const std::string& procedure, const std::exception& error) override;
    void showEvent(QShowEvent* event) override;
    bool actionAllowed(Toolkit::FormAction action) const override;

private:
    void resetValues();
    // Whether the opening balances of the current company's and branch's accounts are processed.
    bool accountsProcessed(Db::Connection& db) const;
    std::string itemCode() const;
    Toolkit::NumberField& numberField(Toolkit::FieldFrame& frame, const char* name, const char* caption,
                                      Toolkit::NumberField::Kind kind);

    QLabel* lblStatus_;
    QLabel* lblItemID_;
    QLineEdit* txtItemName_;
    Toolkit::NumberField* qty_;
    Toolkit::NumberField* costPrice_;
    QLineEdit* txtAmount_;
    bool processAllowed_ = true;
    // Taken at every toolbar click: the stamp of every write the click makes.
    Text::DateTime clickTime_ = Text::DateTime::now();
};

}  // namespace Masters
