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

#include "Main/Sales/FooterBoxes.h"
#include "Main/Toolkit/DocumentDisplay.h"
#include "Main/Toolkit/DocumentEntryForm.h"
#include "Main/Toolkit/DocumentTotals.h"
#include "Main/Toolkit/FieldFrame.h"
#include "Platform/Text/DateTime.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace AMBSales {
class DirectDelivery;
}

namespace Toolkit {
class DateField;
class GridView;
class ItemLines;
class LookupImage;
class TextField;
}  // namespace Toolkit

namespace Sales {

// The module its failures are recorded under.
inline constexpr const char* kDirectDeliveryModule = "AMB.DirectDelivery";

class LocationCells;
class SalesLineEntry;

class frmDirectDelivery : public Toolkit::DocumentEntryForm, public Toolkit::DocumentDisplay {
    Q_OBJECT
public:
    explicit frmDirectDelivery(QWidget* parent = nullptr);
    ~frmDirectDelivery() override;

    // A new delivery: empty header, lines and footer, neither processed nor cancelled.
    void NewRecord();
    void Locking(bool flag) override;

    // The customer of that full code into the header (credit, its terms, its ship-to addresses);
    // false when there is none, and nothing changes.
    bool CustomerDisplay(const std::string& customerCode);

    bool ValidateDirectDelivery();
    bool SaveDirectDelivery();
    bool ProcessDirectDelivery();
    void Printing(const std::string& mode) override;

    // Shows the stored delivery of that full number as saved, processed or cancelled; a failure is
    // reported and leaves a new delivery.
    void DisplayDirectDelivery(const std::string& deliveryNo);
    void Display(std::string_view member, const std::string& documentNo) override;

    void LookupDeliveryNo();
    void LookupCustomer();

    // ---- the figures ----
    // The lines reformatted and summed into the footer, the discount following its percentage.
    void GridTotalCalc();
    void NetTotal(Toolkit::DiscountDriver driver);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader();
    void buildGrid();
    void buildFooter();
    void connectEvents();
    void layOutGrid();

    // ---- lines ----
    void beforeEdit(int row, int col, bool& cancel);
    void afterEdit(int row, int col);
    void itemEntered(int row);
    bool DisplayUnitDetails(int row);
    void lookupItem();
    void deleteLine();
    void gridEntered();
    // The line worked out again, then the footer.
    void recalculate(int row);

    // ---- customer and footer ----
    void customerCodeEntered();
    void customerCodeLeft();
    void fillShipTo(const std::string& customerCode);
    void DisplayAddress();
    void discountAmountLeft();

    // ---- storing ----
    void setHeader(AMBSales::DirectDelivery& delivery) const;
    void showStoredState();

    QGroupBox* fraDelivery_;
    Toolkit::FieldFrame delivery_;
    QLabel* lblIdentity_;
    Toolkit::LookupImage& imgDeliveryNo_;
    Toolkit::DateField& dtpDeliveryDate_;
    QGroupBox* fraCustomer_;
    Toolkit::FieldFrame customer_;
    Toolkit::TextField& txtCustomerCode_;
    Toolkit::LookupImage& imgCustomerCode_;
    Toolkit::TextField& lblCustomerName_;
    FooterFrames footerFrames_;
    Toolkit::TextField& txtFCSubTotal_;
    Toolkit::TextField& txtFcDiscPercent_;
    Toolkit::TextField& txtFCDiscAmt_;
    Toolkit::TextField& txtFCTotalAmt_;

    QComboBox* cboShipToCode_ = nullptr;
    QLineEdit* txtShipToDesc_ = nullptr;
    std::string shipToCustomer_;  // whose addresses the list holds
    Toolkit::GridView* flex_ = nullptr;
    std::unique_ptr<Toolkit::ItemLines> lines_;
    std::unique_ptr<SalesLineEntry> entry_;
    std::unique_ptr<LocationCells> locations_;
    std::unique_ptr<FooterBoxes> footer_;
    QPlainTextEdit* txtComments_ = nullptr;
    // What the user does not see.
    QLineEdit* txtDeliveryNo_ = nullptr;
    QComboBox* cboPayType_ = nullptr;
    QLineEdit* txtPaymentTerms_ = nullptr;
    Text::DateTime dtpDeliveryEndDate_;

    Toolkit::DocumentTotals figures_{2, 2};
    bool IsProcessed = false;
    bool IsCancelled = false;
    double PriceBeforeEdit = 0;
};

}  // namespace Sales
