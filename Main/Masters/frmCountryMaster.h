#pragma once
// The countries behind the country of customers, vendors, companies and branches: added under the
// highest id plus 1, renamed with their currency kept, and deleted while nobody refers to them.

#include <optional>
#include <string>

#include "Components/AMBSystem/ShownRow.h"
#include "Main/Toolkit/DocumentForm.h"

class QLabel;
class QLineEdit;

namespace Masters {

class frmCountryMaster : public Toolkit::DocumentForm {
    Q_OBJECT
public:
    explicit frmCountryMaster(QWidget* parent = nullptr);

private:
    void newCountry();
    void clearCountry();
    // The country chosen in the lookup, shown; its name, or nothing when none was chosen.
    std::optional<std::string> lookUp();
    void showCountry();
    void save();
    // Stores the boxes inside the save's transaction; a new country takes its id there.
    bool store(Toolkit::SaveContext& save, bool isNew);
    bool countryIsUnused(Db::Connection& db, double id);
    void deleteCountry();
    double shownId() const;

    Toolkit::LookupField& txtCountryName_;
    QLineEdit& txtCountryCode_;
    QLineEdit& txtCurrency_;
    QLineEdit& txtCurrencySymbol_;
    QLineEdit& txtcurrencySubDivision_;
    QLineEdit& txtCurrencyDigit_;
    QLabel& lblStatus_;
    AMBSystem::ShownRow shownRow_;  // the stored country as shown, for the update's check
};

}  // namespace Masters
