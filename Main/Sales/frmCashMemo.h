#pragma once
// The cash memo: a sale paid at once by cash, cheque or credit card, its lines typed item by item.
// A typed item brings its default unit, the customer's price and the branch's stock location;
// each edit works the line out again and the footer follows (cash discount as a percentage or an
// amount, sales tax of a tax code). Save stores it under a temporary number, Process saves once
// more and has the library give it its final number, post it and issue its stock; Preview and
// Print run its template. A processed memo only shows; a cancelled one does not print.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Main/Toolkit/CashFooter.h"
#include "Main/Toolkit/DocumentDisplay.h"
#include "Main/Toolkit/DocumentEntryForm.h"
#include "Main/Toolkit/DocumentTotals.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/ItemLines.h"
#include "Main/Toolkit/NumberFrame.h"
#include "Main/Toolkit/PartyFrame.h"
#include "Main/Toolkit/TaxReason.h"

class QDateEdit;

namespace AMBSales {
class CashMemo;
}

namespace Toolkit {
class DateField;
class GridView;
class LookupImage;
class TextField;
}  // namespace Toolkit

namespace Sales {

// The module its failures are recorded under.
inline constexpr const char* kCashMemoModule = "AMB.CashMemo";

class frmCashMemo : public Toolkit::DocumentEntryForm, public Toolkit::DocumentDisplay {
    Q_OBJECT
public:
    explicit frmCashMemo(QWidget* parent = nullptr);
    ~frmCashMemo() override;

    void NewRecord();
    void Locking(bool flag) override;

    // The customer of that full code into its boxes, with its currency and, where it is one of
    // the list, its payment type; false after the library's refusal was reported.
    bool CustomerDisplay(const std::string& customerCode);

    bool Validation();
    bool SaveCashMemo();
    bool ProcessMemo();
    void Printing(const std::string& mode) override;

    // Shows the stored memo of that full number in place of whatever the form shows; a failure
    // leaves the form as it was.
    void DisplayCashMemo(const std::string& cashMemoNo);
    void Display(std::string_view member, const std::string& documentNo) override;

    void LookupCashMemo();
    void LookupCustomer();
    void LookupTaxCode();

    // ---- the figures ----
    void CalculateMemoLine(int row);
    void SumMemoLines();
    void NetTotal(Toolkit::DiscountDriver driver);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void followSetup() override;

private:
    void buildHeader();
    void buildCustomerFrame();
    void buildGrid();
    void buildFooter();
    void connectEvents();
    void layOutGrid();
    void setUpSalesTax();
    void payTypeChosen();
    void selectCurrency(const std::string& code);

    // ---- customer ----
    void customerCodeEntered();
    void customerCodeLeft();
    void forgetCustomer();

    // ---- lines ----
    void beforeEdit(int row, int col, bool& cancel);
    void afterEdit(int row, int col);
    void cellChanged(int row, int col);
    bool GetUnitDetails(int row);
    void itemEntered(int row);
    void quantityEntered(int row);
    void priceChecked(int row);
    void amountTyped(int row);
    void lookupItem();
    void deleteLine();
    bool customerGiven();
    void fillWaitingLines();
    // The line worked out again, then the footer.
    void recalculate(int row);

    // ---- the figures ----
    // The lines' amounts and the taxable ones among them, after their figures were rewritten.
    void showLines(const AMBAccounts::DocumentFigures& figures);
    void discountAmountLeft();

    // ---- storing ----
    void setHeader(AMBSales::CashMemo& memo) const;
    std::string companyPrefix() const;

    Toolkit::NumberFrame header_;
    QComboBox* cboPayType_;
    Toolkit::PartyFrame customer_;
    Toolkit::CashFooterFrames footerFrames_;
    Toolkit::TextField& txtTaxCode_;
    Toolkit::LookupImage& imgTaxCode_;
    Toolkit::TextField& txtTaxDescription_;
    Toolkit::TextField& txtTaxRate_;
    Toolkit::TextField& txtTaxAmount_;
    Toolkit::TaxReasonMark taxReason_{txtTaxAmount_.box()};
    QLabel* lblFCSubTotal_;
    Toolkit::TextField& txtFcDiscPercent_;
    Toolkit::TextField& txtFCDiscAmt_;
    QLabel* lblFCNetTotal_;

    Toolkit::GridView* flex_ = nullptr;
    std::unique_ptr<Toolkit::ItemLines> lines_;
    QPlainTextEdit* txtComments_ = nullptr;
    QGroupBox* fraCheque_ = nullptr;
    QLineEdit* txtBank_ = nullptr;
    QLineEdit* txtChequeNo_ = nullptr;
    QDateEdit* dtpChequeDate_ = nullptr;
    std::optional<Toolkit::CreditCardFrame> card_;
    std::optional<Toolkit::CashTotals> footer_;
    // What the user does not see.
    QComboBox* cboSelection_ = nullptr;
    QLineEdit* txtDocumentNo_ = nullptr;
    QLineEdit* txtDocumentPrefix_ = nullptr;
    QComboBox* cboCurrency_ = nullptr;
    QComboBox* cboCurrencyCode_ = nullptr;
    QComboBox* cboSalesPerson_ = nullptr;
    QComboBox* cboSalesPersonID_ = nullptr;
    QLineEdit* txtCMNo_ = nullptr;
    Text::DateTime endDate_;

    bool processedOnScreen_ = false;  // the memo displayed was stored processed: no cell is edited
    std::string refusedCustomerCode_;  // the unknown code kept in the ID box, told once
};

}  // namespace Sales
