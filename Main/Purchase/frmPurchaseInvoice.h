#pragma once
// The purchase invoice: it bills a vendor's received goods not yet invoiced ("Purchase Receive":
// the vendor is picked and the lines to bill ticked) or the lines of one processed local order that
// no goods received note refers to ("Purchase Order"). Only a line's tick and price are typed; the
// totals follow, with a discount of the invoice's own. Save stores it under a temporary number,
// Process saves once more and has the library number and post it; Preview and Print run the
// template of the stored invoice's kind. A processed or cancelled invoice only shows.

#include <optional>
#include <string>
#include <string_view>

#include "Main/Purchase/PurchaseInvoiceFigures.h"
#include "Main/Toolkit/DocumentDisplay.h"
#include "Main/Toolkit/DocumentEntryForm.h"
#include "Main/Toolkit/FieldFrame.h"
#include "Platform/Text/DateTime.h"

namespace AMBPurchase {
class PurchaseInvoice;
}

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace Toolkit {
class DateField;
class GridView;
class LookupImage;
class TextField;
}  // namespace Toolkit

namespace Purchase {

// The module its failures are recorded under.
inline constexpr const char* kPurchaseInvoiceModule = "AMB.PurchaseInvoice";

class frmPurchaseInvoice : public Toolkit::DocumentEntryForm, public Toolkit::DocumentDisplay {
    Q_OBJECT
    // The source option: "0" Purchase Receive, "1" Purchase Order (the drill-down sets it).
    Q_PROPERTY(QString OpnType READ opnType WRITE setOpnType)
public:
    explicit frmPurchaseInvoice(QWidget* parent = nullptr);
    ~frmPurchaseInvoice() override;

    enum class Source { Receipts, Order };
    Source source() const;
    QString opnType() const;
    void setOpnType(const QString& option);

    void NewRecord();
    void Locking(bool flag) override;
    // Empties the order, the vendor, the totals and the lines' text.
    void ClearForType();

    // ---- vendor and source ----
    void LookupVendor();
    void loadVendorReceipts();
    // The vendor's received lines still to invoice (code with the company prefix); false after the
    // refusal was reported.
    bool GetGRNDetails(const std::string& vendorCode);
    // The vendor's code, name and currency shown when the vendor may be named here.
    bool VendorDisplay(const std::string& vendorCode);
    void LookupOrder();
    // An order number typed and left (Enter or another box): the order's lines, or why not.
    void orderNumberEntered();
    // The order's lines loaded and worked out.
    void takeOrder(const std::string& orderNo);
    bool GetPODetails(const std::string& orderNo);

    // ---- the figures ----
    void ColFormats();
    void FormatColumns();
    void ItemCalculation();
    void NetTotal(DiscountBox changed);
    // The discount typed last, worked out before the invoice is stored.
    void applyTypedDiscount();

    // ---- storing ----
    bool ValidatePurchaseInvoice();
    bool SavePurchaseInvoice();
    // The invoice as the window holds it, to save or to have its figures worked.
    void setInvoiceProperties(AMBPurchase::PurchaseInvoice& invoice) const;
    bool Process();
    void Printing(const std::string& mode) override;

    // ---- stored invoices ----
    void LookupInvoice();
    void DisplayPurchaseInvoice(const std::string& invoiceNo);
    void Display(std::string_view member, const std::string& documentNo) override;

protected:
    void followSetup() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader();
    void buildSource();
    void buildGrid();
    void buildFooter();
    void connectEvents();

    void selectSource(Source source);
    // The grid's columns, the vendor box and the lookups of the source.
    void showSource(Source source);
    void layGridOut();
    void clearLines();
    void clearTotals();
    void selectCurrency(const std::string& code);
    void attachItemNotes();
    void tickAll(bool ticked);
    void vendorCodeEntered(bool leaving);
    void beforeEdit(int row, int col, bool& cancel);
    void afterEdit(int row, int col);
    // Whether a ticked line's receipt line was invoiced meanwhile (told to the user).
    bool receiptLineInvoiced();

    Toolkit::TextField& discountBox(DiscountBox box);
    InvoiceDigits digits() const;

    // The totals' labels come first: the footer frames fill them while they are built.
    QLabel* lblFCSubTotal_ = nullptr;
    QLabel* lblFCNetTotal_ = nullptr;
    QLabel* lblSubTotal_ = nullptr;
    QLabel* lblNetTotal_ = nullptr;
    QGroupBox* fraPInvoice_;
    Toolkit::FieldFrame invoice_;
    QLabel* lblIdentity_;
    Toolkit::LookupImage& ImgPInvNo_;
    Toolkit::DateField& dtpPInvDate_;
    Toolkit::TextField& txtRefNo_;
    Toolkit::DateField& DTPRefDate_;
    QGroupBox* fraVendor_;
    Toolkit::FieldFrame vendor_;
    Toolkit::TextField& txtVendorCode_;
    Toolkit::LookupImage& ImgVendorLookup_;
    Toolkit::TextField& txtVendorName_;
    QGroupBox* Frame4_;
    Toolkit::FieldFrame order_;
    Toolkit::TextField& txtPOID_;
    Toolkit::LookupImage& imgPOLookup_;
    QLabel* lblPODate_;
    QWidget* fraFooter_;
    Toolkit::FieldFrame footer_;
    Toolkit::TextField& txtFCDiscPercent_;
    Toolkit::TextField& txtFCDiscAmt_;
    QGroupBox* Frame2_;
    Toolkit::FieldFrame home_;
    Toolkit::TextField& txtDiscPercent_;
    Toolkit::TextField& txtDiscAmt_;
    QGroupBox* Frame1_;
    Toolkit::FieldFrame variance_;
    Toolkit::TextField& txtVarianceAmt_;
    Toolkit::TextField& txtFCVarianceAmt_;

    QGroupBox* Frame3_ = nullptr;
    QRadioButton* OpnType0_ = nullptr;  // "Purchase Receive"
    QRadioButton* OpnType1_ = nullptr;  // "Purchase Order"
    Toolkit::GridView* flex_ = nullptr;
    QPlainTextEdit* txtComments_ = nullptr;
    QCheckBox* chkSelectAll_ = nullptr;
    QComboBox* cboPurType_ = nullptr;
    QComboBox* cboCurrency_ = nullptr;
    QComboBox* cboCurrencyCode_ = nullptr;
    QLineEdit* txtPInvNo_ = nullptr;

    // The chosen order, kept apart from what the screen shows.
    std::string orderNo_;
    Text::DateTime orderDate_;
    // A discount box typed in and not yet worked out (the toolbar takes no focus from it).
    std::optional<DiscountBox> typedDiscount_;
    // The vendor code was typed since it was last looked at.
    bool vendorCodeTyped_ = false;
    bool orderNumberTyped_ = false;
    bool loadingSource_ = false;
    bool displayingInvoice_ = false;
};

}  // namespace Purchase
