#pragma once
// The purchase return: goods sent back to a vendor, against a processed purchase invoice, goods
// receipt or cash purchase (its lines still open are offered, none ticked, each up to what is left
// of it), or typed freely for a vendor. Save stores it under a temporary number and counts the
// ticked quantities on the source's lines; Process saves once more, asks the final number and the
// debit memo's number where the branch numbers them by hand, and has the library give the return
// its final number, take the goods out of stock, post it and raise the debit memo. A processed or
// cancelled return only shows.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Main/Purchase/PurchaseItemLines.h"
#include "Main/Toolkit/DocumentDisplay.h"
#include "Main/Toolkit/DocumentEntryForm.h"
#include "Main/Toolkit/FieldFrame.h"
#include "Main/Toolkit/NumberFrame.h"
#include "Main/Toolkit/PartyFrame.h"
#include "Main/Toolkit/TaxReason.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace AMBPurchase {
class PurchaseReturn;
}

namespace Toolkit {
class DateField;
class GridView;
class LookupImage;
class TextField;
}  // namespace Toolkit

namespace Purchase {

// The module its failures are recorded under.
inline constexpr const char* kPurchaseReturnModule = "AMB.PurchaseReturn";

class frmPurchaseReturn : public Toolkit::DocumentEntryForm, public Toolkit::DocumentDisplay {
    Q_OBJECT
public:
    // The reference types, in the order of the list.
    enum Reference { None = 0, PurchaseInvoice = 1, PurchaseReceive = 2, CashPurchase = 3 };

    explicit frmPurchaseReturn(QWidget* parent = nullptr);
    ~frmPurchaseReturn() override;

    void NewRecord();
    void Locking(bool flag) override;
    void ColFormats();
    // The vendor of that full code into its boxes, with its currency; false for an unknown one.
    bool VendorDisplay(const std::string& vendorCode);
    const std::string& sourceKind() const { return sourceKind_; }

    // ---- figures ----
    void LineAmountCalc(int row);
    void TotalAmtCalc();
    void DiscountAmtCalc();
    void FCDiscountAmtCalc();

    // ---- storing ----
    bool Validation();
    bool SavePurchaseReturn();
    bool Process();
    void Printing(const std::string& mode) override;

    // ---- lookups and loading ----
    void LookupSource();
    void LookupVendor();
    void LookupPurchaseReturn();
    // Shows the stored return of that full number; one that cannot be loaded is reported and
    // changes nothing.
    void DisplayPurchaseReturn(const std::string& returnNo);
    void Display(std::string_view member, const std::string& documentNo) override;

protected:
    void followSetup() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader();
    void buildVendorFrame();
    void buildGrid();
    void buildFooter();
    void connectEvents();
    void layOutGrid();
    void referenceChosen();
    Reference reference() const;
    void selectCurrency(const std::string& code);
    void showTaxRate(const std::string& named = {});
    void offerWhatIsLeft();
    void showSourceTax(Reference chosen, const std::string& documentNo);

    // ---- vendor ----
    void vendorCodeEntered();
    std::string fullVendorCode() const;

    // ---- lines ----
    void beforeEdit(int row, int col, bool& cancel);
    void afterEdit(int row, int col);
    void cellChanged(int row, int col);
    void itemEntered(int row, bool byVendorItem);
    bool GetUnitDetails(int row);
    void stockCheck(int row);
    void projectTyped(int row);
    void cellLookup(int col);
    void deleteLine();
    bool isLine(int row) const;

    // ---- loading a source ----
    bool loadSource(Reference reference, const std::string& documentNo);
    void attachItemNotes();

    // ---- the boxes of the figures ----
    void rewriteLineFigures(bool ticksCount) const;
    void showFigures(double discount);

    // ---- storing ----
    void setSaveProperties(AMBPurchase::PurchaseReturn& purchaseReturn) const;
    std::string refDocType() const;

    Toolkit::NumberFrame header_;
    QComboBox* cboReference_;
    QLabel* lblRefIdentity_;
    Toolkit::LookupImage& imgRefNo_;
    Toolkit::PartyFrame vendor_;
    QWidget* fraFooter_;
    QWidget* fraTotals_;
    Toolkit::FieldFrame totals_;
    Toolkit::TextField& txtFCSubTotal_;
    Toolkit::TextField& txtTaxRate_;
    Toolkit::TextField& txtTaxAmount_;
    Toolkit::TaxReasonMark taxReason_{txtTaxAmount_.box()};
    Toolkit::TextField& txtFCTotalAmt_;

    Toolkit::GridView* flex_ = nullptr;
    std::unique_ptr<PurchaseItemLines> lines_;
    QPlainTextEdit* txtComments_ = nullptr;
    QLineEdit* txtLocation_ = nullptr;
    // What the user does not see.
    QLineEdit* txtPurRetNo_ = nullptr;
    QLineEdit* txtRefNo_ = nullptr;
    QComboBox* cboCurrency_ = nullptr;
    QComboBox* cboCurrencyCode_ = nullptr;
    QLineEdit* txtFCDiscAmt_ = nullptr;
    QLineEdit* txtSubTotal_ = nullptr;
    QLineEdit* txtDiscAmt_ = nullptr;
    QLineEdit* txtTotalAmt_ = nullptr;

    bool freshRecord_ = true;  // a new return, or a source being loaded: no quantity limit
    std::string sourceKind_;
    std::string taxCode_;      // the source's tax code, else the branch's first purchase one
    double sourceExchangeRate_ = 0;
};

}  // namespace Purchase
