#pragma once
// The delivery note: the open lines of one processed sales order, ticked, their quantities lowered
// and their stock locations chosen. Each line offers what no other delivery of its order line
// holds; the totals follow the ticked lines, with their prorated share of the order's discount.
// Save stores it under a temporary number and marks the order, Process saves once more and has
// the library give it its final number, issue the stock and post its cost; Preview and Print run
// its template. A processed delivery only shows.

#include <memory>
#include <string>
#include <string_view>

#include "Main/Toolkit/DocumentDisplay.h"
#include "Main/Toolkit/DocumentEntryForm.h"
#include "Main/Toolkit/FieldFrame.h"
#include "Platform/Text/DateTime.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace AMBAccounts {
struct DocumentFigures;
}

namespace AMBSales {
class Delivery;
}

namespace Db {
class Connection;
}

namespace Toolkit {
class DateField;
class GridView;
class LookupImage;
class TextField;
}  // namespace Toolkit

namespace Sales {

// The module its failures are recorded under.
inline constexpr const char* kDeliveryModule = "AMB.Delivery";

class LocationCells;

class frmDelivery : public Toolkit::DocumentEntryForm, public Toolkit::DocumentDisplay {
    Q_OBJECT
public:
    explicit frmDelivery(QWidget* parent = nullptr);
    ~frmDelivery() override;

    void NewRecord();
    void Locking(bool flag) override;
    // Empties the grid and lays it out afresh.
    void FlexGridSettings();
    void ColFormats();

    // ---- lines from the order ----
    // The order's header and one unticked row per open line, each offering what other
    // deliveries do not hold.
    void PopulateSalesOrder(const std::string& orderNo);
    // What the other uncancelled deliveries of the order line hold, on `db` (the form's own read
    // when none is given).
    double SavedQty(const std::string& orderNo, double orderLineNo, Db::Connection* db = nullptr);
    void SumDeliveryLines();
    bool GetSalesOrderDetails(const std::string& orderNo);

    // ---- storing ----
    bool ValidateDelivery();
    bool SaveDelivery();
    bool ProcessDelivery();
    void Printing(const std::string& mode) override;

    // Shows the stored delivery of that full number as saved, processed or cancelled; a failure is
    // told and changes nothing.
    void DisplayDelivery(const std::string& deliveryNo);
    // A stored delivery in a window cleared first, as the books hold it.
    void showStoredDelivery(const std::string& deliveryNo);
    void Display(std::string_view member, const std::string& documentNo) override;

    void LookupDelivery();
    void LookupSalesOrder();

protected:
    void followSetup() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader();
    void buildGrid();
    void buildFooter();
    void connectEvents();

    // ---- grid rules ----
    void beforeEdit(int row, int col, bool& cancel);
    void validateEdit(int row, int col, bool& cancel);
    void afterEdit(int row, int col);
    void selectAll(bool ticked);
    void showItemCard();
    bool isLine(int row) const;
    // The processed delivery's stored lines, as it shows them.
    void showStoredLines(const std::string& deliveryNo, bool processed);

    // ---- storing ----
    void setHeader(AMBSales::Delivery& delivery) const;
    void showTotals(const AMBAccounts::DocumentFigures& home, const AMBAccounts::DocumentFigures& shown);

    QGroupBox* fraDelivery_;
    Toolkit::FieldFrame delivery_;
    QLabel* lblIdentity_;
    Toolkit::LookupImage& imgDeliveryNo_;
    Toolkit::DateField& dtpDeliveryDate_;
    Toolkit::TextField& txtDeliveryRefNo_;
    QLabel* lblDocumentNo_;
    Toolkit::LookupImage& imgDocumentNo_;
    QGroupBox* fraCustomer_;
    Toolkit::FieldFrame customer_;
    Toolkit::TextField& txtCustomerCode_;
    Toolkit::TextField& txtCustomerName_;

    Toolkit::GridView* flex_ = nullptr;
    std::unique_ptr<LocationCells> locations_;
    QPlainTextEdit* txtComments_ = nullptr;
    // What the user does not see.
    QLineEdit* txtDeliveryNo_ = nullptr;
    QLineEdit* txtDocumentNo_ = nullptr;
    QLineEdit* txtDocumentPrefix_ = nullptr;
    Text::DateTime dtpDocumentDate_;
    QComboBox* cboPayType_ = nullptr;
    QLineEdit* txtPaymentTerms_ = nullptr;
    QCheckBox* chkPaid_ = nullptr;
    QComboBox* cboCurrency_ = nullptr;
    QComboBox* cboCurrencyCode_ = nullptr;
    QLineEdit* txtExchangeRate_ = nullptr;
    QLineEdit* txtSubTotal_ = nullptr;
    QLineEdit* txtDiscAmt_ = nullptr;
    QLineEdit* txtTotalAmt_ = nullptr;
    QLineEdit* txtFCSubTotal_ = nullptr;
    QLineEdit* txtFCDiscAmt_ = nullptr;
    QLineEdit* txtFCTotalAmt_ = nullptr;
    QLineEdit* txtDis_ = nullptr;
    QLineEdit* txtFCDis_ = nullptr;
    QCheckBox* chkSelectAll_ = nullptr;

    bool IsProcessed = false;
    bool IsCancelled = false;
    // The order the stored delivery was saved against: an update marks a different one.
    std::string savedSource_;
};

}  // namespace Sales
