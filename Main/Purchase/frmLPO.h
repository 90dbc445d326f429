#pragma once
// The local purchase order: a vendor, dates, a reference, typed item lines (item or vendor item,
// unit, quantity, price, discount, account, project), an overall discount and a purchase tax
// code. Save stores it under a temporary number, Process saves once more and has the library give
// it its final number; Preview and Print run its template. A processed or cancelled order only
// shows.

#include <string>
#include <string_view>

#include "Main/Toolkit/DocumentDisplay.h"
#include "Main/Toolkit/DocumentEntryForm.h"
#include "Main/Toolkit/DocumentTotals.h"
#include "Main/Toolkit/FieldFrame.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/TaxReason.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace AMBPurchase {
class LPO;
}

namespace Toolkit {
class DateField;
class GridView;
class LookupImage;
class TextField;
}  // namespace Toolkit

namespace Purchase {

// The module its failures are recorded under.
inline constexpr const char* kLPOModule = "AMB.LPO";

class frmLPO : public Toolkit::DocumentEntryForm, public Toolkit::DocumentDisplay {
    Q_OBJECT
public:
    explicit frmLPO(QWidget* parent = nullptr);
    ~frmLPO() override;

    void NewRecord();
    void Locking(bool flag) override;
    void ColFormats();

    // ---- lines ----
    // The account typed in column 13 of the row: its identity shown, its full number kept.
    void DisplayAccount(int row, const std::string& accountText);

    // ---- figures ----
    void TotalAmount();
    void NetTotal(Toolkit::OrderDiscountDriver driver);

    // ---- lookups and loading ----
    void DisplayLPO(const std::string& lpoNo);
    void Display(std::string_view member, const std::string& documentNo) override;
    // The vendor of that full code into the header; false when the vendor list does not offer it.
    bool VendorDisplay(const std::string& vendorCode);
    void LookupOrder();
    void LookupVendor();
    void LookupTaxCode();

    // ---- storing ----
    bool Validation();
    bool SaveLPO();
    bool Process();
    void Printing(const std::string& mode) override;

protected:
    void followSetup() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGrid();
    void buildFooter();
    void connectEvents();
    void layGridOut();

    // ---- line entry ----
    void beforeEdit(int row, int col, bool& cancel);
    void afterEdit(int row, int col);
    void cellChanged(int row, int col);
    void cellLookup(int row, int col);
    // A known item (by its code, or by the vendor's code) fills its line; the cursor then goes to
    // the column given, in edit mode.
    void itemEntered(int row, bool byVendorItem, int nextColumn);
    bool GetUnitDetails(int row, const std::string& itemCode, const std::string& unitText);
    void deleteLine(int row, const std::string& question);
    bool lineIsEmpty(int row) const;
    int lineCount() const;
    void keepEmptyLineBelow(int row);

    // ---- vendor ----
    void vendorCodeEntered();
    void selectCurrency(const std::string& code);

    // ---- figures ----
    Toolkit::OrderBoxes readBoxes() const;
    void writeBoxes(const Toolkit::OrderBoxes& boxes);
    AMBAccounts::DocumentFigures orderFigures(const AMBAccounts::FooterDiscount& discount) const;
    void showFigures(Toolkit::OrderDiscountDriver driver, const AMBAccounts::DocumentFigures& figures);

    // ---- storing ----
    void setHeader(AMBPurchase::LPO& order) const;
    std::string fullVendorCode() const;

    QGroupBox* fraLPO_;
    Toolkit::FieldFrame header_;
    QLabel* lblIdentity_;
    Toolkit::LookupImage& ImgLPONo_;
    Toolkit::DateField& DTPLPODate_;
    Toolkit::DateField& DTPDueDate_;
    Toolkit::TextField& txtRFQNo_;
    QGroupBox* fraVendor_;
    Toolkit::FieldFrame vendor_;
    Toolkit::TextField& txtVendorCode_;
    Toolkit::LookupImage& ImgVendorLookup_;
    Toolkit::TextField& txtVendorName_;
    QWidget* fraFooter_;
    QWidget* fraTax_;
    Toolkit::FieldFrame tax_;
    Toolkit::TextField& txtTaxCode_;
    Toolkit::LookupImage& imgTaxCode_;
    Toolkit::TextField& txtTaxDescription_;
    QWidget* fraTotals_;
    Toolkit::FieldFrame totals_;
    QLabel* lblFCSubTotal_;
    Toolkit::TextField& txtFCDiscPercent_;
    Toolkit::TextField& txtFCDiscAmt_;
    Toolkit::TextField& txtTaxRate_;
    Toolkit::TextField& txtTaxAmount_;
    Toolkit::TaxReasonMark taxReason_{txtTaxAmount_.box()};
    QLabel* lblFCNetTotal_;

    Toolkit::GridView* flex_ = nullptr;
    QPlainTextEdit* txtComments_ = nullptr;
    QComboBox* cboCurrency_ = nullptr;
    QComboBox* cboCurrencyCode_ = nullptr;
    QLineEdit* txtLPONo_ = nullptr;

    std::string vendorShown_;  // the full code of the vendor the header shows
    bool checkingVendor_ = false;
    bool orderCancelled_ = false;
    bool loading_ = false;
};

}  // namespace Purchase
