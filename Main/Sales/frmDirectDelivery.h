#pragma once
// The direct delivery: goods delivered on credit to a customer without a sales order, typed item
// by item. A typed item brings its default unit, the branch's location and the customer's price;
// each edit settles the line under its unit's minimum price and the item's stock warnings, and the
// footer follows (discount as a percentage or an amount). The location of a stock line is picked
// from the stock locations by name. Save stores it under a temporary number with the ship-to
// address chosen, Process saves once more and has the library give it its final number, issue its
// stock from each line's location and post its cost; Preview and Print run its template. A
// processed or cancelled delivery only shows.

#include <memory>
#include <string>
#include <string_view>

#include "Main/Sales/CustomerLinesForm.h"
#include "Platform/Text/DateTime.h"

class QComboBox;
class QLineEdit;

namespace AMBSales {
class DirectDelivery;
}

namespace Sales {

// The module its failures are recorded under.
inline constexpr const char* kDirectDeliveryModule = "AMB.DirectDelivery";

class LocationCells;

class frmDirectDelivery : public CustomerLinesForm {
    Q_OBJECT
public:
    explicit frmDirectDelivery(QWidget* parent = nullptr);
    ~frmDirectDelivery() override;

    // A new delivery: empty header, lines and footer, neither processed nor cancelled.
    void NewRecord();
    void Locking(bool flag) override;

    // The customer of that full code into the header (credit, its terms, its ship-to addresses);
    // false when there is none, and nothing changes.
    bool CustomerDisplay(const std::string& customerCode) override;

    bool ValidateDirectDelivery();
    bool SaveDirectDelivery();
    bool ProcessDirectDelivery();

    // Shows the stored delivery of that full number as saved, processed or cancelled; a failure is
    // reported and leaves a new delivery.
    void DisplayDirectDelivery(const std::string& deliveryNo);
    void Display(std::string_view member, const std::string& documentNo) override;

    void LookupDeliveryNo();

    // ---- the figures ----
    // The lines reformatted and summed into the footer, the discount following its percentage.
    void GridTotalCalc();

protected:
    void followSetup() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader();
    void connectEvents();

    // ---- lines ----
    void beforeEdit(int row, int col, bool& cancel) override;
    void afterEdit(int row, int col) override;
    void itemEntered(int row);
    bool DisplayUnitDetails(int row);
    void lookupItem() override;
    AMBAccounts::DocumentFigures workedFigures(const GridModel::Grid& grid,
                                               AMBAccounts::FooterDiscount discount) const override;
    void deleteLine() override;
    void gridEntered();

    // ---- customer ----
    void fillShipTo(const std::string& customerCode);
    void DisplayAddress();

    // ---- storing ----
    void setHeader(AMBSales::DirectDelivery& delivery) const;
    void showStoredState();

    QComboBox* cboShipToCode_ = nullptr;
    QLineEdit* txtShipToDesc_ = nullptr;
    std::string shipToCustomer_;  // whose addresses the list holds
    std::unique_ptr<LocationCells> locations_;
    Text::DateTime dtpDeliveryEndDate_;
    bool IsCancelled = false;
};

}  // namespace Sales
