#pragma once
// The cash purchase: goods bought from a vendor and paid at once, in cash, by cheque (on one of
// the branch's bank accounts, its next cheque number drawn) or by credit card. Lines are typed
// item by item; each edit works the line out again and the footer follows (overall discount as a
// percentage or an amount, tax of a purchase tax code). Save stores it under a temporary number,
// Process saves once more and has the library give it its final number, take its goods into stock
// and post it; Preview and Print run its template. A processed or cancelled purchase only shows.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Main/Purchase/CashPurchaseFigures.h"
#include "Main/Purchase/PurchaseItemLines.h"
#include "Main/Toolkit/CashFooter.h"
#include "Main/Toolkit/DocumentDisplay.h"
#include "Main/Toolkit/DocumentEntryForm.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/NumberFrame.h"
#include "Main/Toolkit/PartyFrame.h"
#include "Main/Toolkit/TaxReason.h"

class QDateEdit;

namespace AMBPurchase {
class CashPurchase;
}

namespace Toolkit {
class BankChequeChoice;
class DateField;
class GridView;
class LookupImage;
class TextField;
}  // namespace Toolkit

namespace Purchase {

// The module its failures are recorded under.
inline constexpr const char* kCashPurchaseModule = "AMB.CashPurchaseInvoice";

class frmCashPurchase : public Toolkit::DocumentEntryForm, public Toolkit::DocumentDisplay {
    Q_OBJECT
public:
    explicit frmCashPurchase(QWidget* parent = nullptr);
    ~frmCashPurchase() override;

    void NewRecord();
    void Locking(bool flag) override;
    void ColFormats();

    // The vendor of that full code into its boxes, with its currency and, for a cash vendor, the
    // payment type; false after the refusal was reported.
    bool VendorDisplay(const std::string& vendorCode);

    // ---- figures ----
    void GridTotalCalc();
    void FCDiscountAmtCalc();
    void NetTotal(CashDiscountMode mode);

    // ---- storing ----
    bool Validation();
    bool SaveCashPurchase();
    bool ProcessMemo();
    void Printing(const std::string& mode) override;

    // ---- lookups and loading ----
    // Shows the stored purchase of that full number in place of whatever the form shows; one that
    // cannot be loaded changes nothing.
    void DisplayCashPurchase(const std::string& cashPurchaseNo);
    void Display(std::string_view member, const std::string& documentNo) override;
    void LookupCashPurchase();
    void LookupVendor();
    void LookupTaxCode();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void followSetup() override;

private:
    void buildHeader();
    void buildVendorFrame();
    void buildGrid();
    void buildFooter();
    void connectEvents();
    void layOutGrid();
    void payTypeChosen();
    void BankLock(bool flag);
    void selectCurrency(const std::string& code);

    // ---- vendor ----
    void vendorCodeEntered();
    void vendorCodeLeft();
    void forgetVendor();
    std::string fullVendorCode() const;

    // ---- lines ----
    void beforeEdit(int row, int col, bool& cancel);
    void afterEdit(int row, int col);
    void cellChanged(int row, int col);
    void itemEntered(int row, bool byVendorItem);
    bool GetUnitDetails(int row);
    void cellLookup(int col);
    void deleteLine();

    // ---- the figures ----
    AMBAccounts::DocumentFigures purchaseFigures(const AMBAccounts::FooterDiscount& discount) const;
    void showFigures(const AMBAccounts::DocumentFigures& figures);
    void showTypedDiscount(const AMBAccounts::FooterDiscount& typed, const AMBAccounts::FooterDiscount& before);
    AMBAccounts::FooterDiscount shownDiscount() const;

    // ---- storing ----
    void setSaveProperties(AMBPurchase::CashPurchase& purchase) const;

    Toolkit::NumberFrame header_;
    Toolkit::TextField& txtRefno_;
    Toolkit::DateField& dtpRefDate_;
    Toolkit::PartyFrame vendor_;
    Toolkit::CashFooterFrames footerFrames_;
    Toolkit::TextField& txtTaxCode_;
    Toolkit::LookupImage& imgTaxCode_;
    Toolkit::TextField& txtTaxDescription_;
    QLabel* lblFCSubTotal_;
    Toolkit::TextField& txtFcDiscPercent_;
    Toolkit::TextField& txtFCDiscAmt_;
    Toolkit::TextField& txtTaxRate_;
    Toolkit::TextField& txtTaxAmount_;
    Toolkit::TaxReasonMark taxReason_{txtTaxAmount_.box()};
    QLabel* lblFCNetTotal_;

    QComboBox* cboPayType_ = nullptr;
    Toolkit::GridView* flex_ = nullptr;
    std::unique_ptr<PurchaseItemLines> lines_;
    QPlainTextEdit* txtComments_ = nullptr;
    QGroupBox* fraCheque_ = nullptr;
    QLineEdit* txtChequeNo_ = nullptr;
    Toolkit::BankChequeChoice* bank_ = nullptr;
    QDateEdit* DtpChequeDate_ = nullptr;
    QLineEdit* txtChequePayTo_ = nullptr;
    std::optional<Toolkit::CreditCardFrame> card_;
    std::optional<Toolkit::CashTotals> footer_;
    // What the user does not see.
    QLineEdit* txtCMNo_ = nullptr;
    QComboBox* cboCurrency_ = nullptr;
    QComboBox* cboCurrencyCode_ = nullptr;
    QComboBox* cboPurType_ = nullptr;
    QComboBox* cboSelection_ = nullptr;
};

}  // namespace Purchase
