#pragma once
// The sales order: a customer's order typed item by item. A typed item brings its default unit;
// each edit settles the line (quantity, price, discount percent or per unit, amount) under the
// unit's minimum price and the item's stock warnings, and the footer follows (cash discount as a
// percentage or an amount). Save stores it under a temporary number, Process saves once more and
// has the library give it its final number and make its follow-ups; Preview and Print run its
// template. A processed order only shows.

#include <memory>
#include <string>
#include <string_view>

#include "Main/Sales/FooterBoxes.h"
#include "Main/Toolkit/DocumentDisplay.h"
#include "Main/Toolkit/DocumentEntryForm.h"
#include "Main/Toolkit/DocumentTotals.h"
#include "Main/Toolkit/FieldFrame.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace AMBSales {
class SalesOrder;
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
inline constexpr const char* kSalesOrderModule = "AMB.SalesOrder";

class SalesLineEntry;

class frmSalesOrder : public Toolkit::DocumentEntryForm, public Toolkit::DocumentDisplay {
    Q_OBJECT
public:
    explicit frmSalesOrder(QWidget* parent = nullptr);
    ~frmSalesOrder() override;

    void NewRecord();
    void Locking(bool flag) override;
    void ColFormats();

    // The customer of that full code into the header (credit terms); false when there is none.
    bool CustomerDisplay(const std::string& customerCode);

    bool Validation();
    bool SaveOrder();
    bool Process();
    void Printing(const std::string& mode) override;

    // Shows the stored order of that full number; a failure is reported and leaves a new order.
    void DisplayOrders(const std::string& orderNo);
    void Display(std::string_view member, const std::string& documentNo) override;

    void LookupOrder();
    void LookupCustomer();
    void LookupLocation();

    // ---- the figures ----
    void GridTotal();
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
    bool GetUnitDetails(int row);
    void lookupItem();
    void deleteLine();
    // The line worked out again, then the footer and its percentage.
    void recalculate(int row);

    // ---- customer and footer ----
    void customerCodeEntered();
    void customerCodeLeft();
    void discountAmountLeft();

    // ---- storing ----
    void setHeader(AMBSales::SalesOrder& order) const;

    QGroupBox* fraOrder_;
    Toolkit::FieldFrame order_;
    QLabel* lblIdentity_;
    Toolkit::LookupImage& imgOrderNo_;
    Toolkit::DateField& dtpOrderDate_;
    Toolkit::TextField& txtPONo_;
    Toolkit::DateField& dtpPODate_;
    QGroupBox* fraCustomer_;
    Toolkit::FieldFrame customer_;
    Toolkit::TextField& txtCustomerCode_;
    Toolkit::LookupImage& imgCustomerCode_;
    Toolkit::TextField& txtCustomerName_;
    Toolkit::TextField& cboLocationName_;
    Toolkit::LookupImage& ImgLocationLookup_;
    FooterFrames footerFrames_;
    Toolkit::TextField& txtFCSubTotal_;
    Toolkit::TextField& txtFcDiscPercent_;
    Toolkit::TextField& txtFCDiscAmt_;
    Toolkit::TextField& txtFCTotalAmt_;

    Toolkit::GridView* flex_ = nullptr;
    std::unique_ptr<Toolkit::ItemLines> lines_;
    std::unique_ptr<SalesLineEntry> entry_;
    std::unique_ptr<FooterBoxes> footer_;
    QPlainTextEdit* txtComments_ = nullptr;
    // What the user does not see.
    QLabel* cboLocationID_ = nullptr;
    QLineEdit* txtOrderNo_ = nullptr;
    QLineEdit* txtQuotationNo_ = nullptr;
    QLineEdit* txtPaymentTerms_ = nullptr;
    QComboBox* cbopaytype_ = nullptr;
    QLineEdit* cboCurrency_ = nullptr;

    Toolkit::DocumentTotals figures_{2, 2};
    bool IsDelivered = false;
    bool IsInvoiced = false;
    bool IsPaid = false;
    bool IsProcessed = false;
    double PriceBeforeEdit = 0;
};

}  // namespace Sales
