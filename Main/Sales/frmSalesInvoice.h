#pragma once
// The credit sales invoice: one customer's delivered, not yet invoiced lines, ticked and billed at
// once. The customer's open lines come into the grid when the customer is chosen; ticking a line
// and lowering its quantity work out its figures and the totals (cash discount as a percentage or
// an amount, sales tax of a tax code); Save stores it under a temporary number, Process saves once
// more and has the library give it its final number and post it; Preview and Print run its
// template. A processed invoice only shows; a cancelled one does not print.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBSales/SalesInvoice.h"
#include "Main/Sales/FooterBoxes.h"
#include "Main/Toolkit/DocumentDisplay.h"
#include "Main/Toolkit/DocumentEntryForm.h"
#include "Main/Toolkit/FieldFrame.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/NumberFrame.h"
#include "Main/Toolkit/PartyFrame.h"
#include "Main/Toolkit/TaxReason.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace AMBSales {
class SalesInvoice;
}

namespace Toolkit {
class DateField;
class GridView;
class LookupImage;
class TextField;
}  // namespace Toolkit

namespace Sales {

// The module its failures are recorded under.
inline constexpr const char* kSalesInvoiceModule = "AMB.SalesInvoice";

class frmSalesInvoice : public Toolkit::DocumentEntryForm, public Toolkit::DocumentDisplay {
    Q_OBJECT
public:
    explicit frmSalesInvoice(QWidget* parent = nullptr);
    ~frmSalesInvoice() override;

    void NewRecord();
    void Locking(bool flag) override;
    // Empties the grid and lays it out afresh.
    void FlexGridSettings();

    // The customer's open delivery lines into the grid (code with the company prefix); false after
    // the library's refusal was reported.
    bool Get_Deliveries(const std::string& customerCode);
    // The customer's code and name into their boxes; false, silently, when there is none.
    bool CustomerDisplay(const std::string& customerCode);

    bool ValidateInvoice();
    bool SaveInvoice();
    bool Process();
    void Printing(const std::string& mode) override;

    // Shows the stored invoice of that full number; a failure leaves a new invoice.
    void DisplayInvoice(const std::string& invoiceNo);
    void Display(std::string_view member, const std::string& documentNo) override;

    // The lookups of the number, the customer and the tax code.
    void LookupInvoice();
    void LookupCustomer();
    void LookupTaxCode();

    // ---- the figures ----
    // The invoice's figures, as the library works them from the ticked lines and the discount
    // given, shown in the lines and the footer.
    void SumInvoiceLines();
    void FCDiscountAmtCalc();
    void ColFormats();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void followSetup() override;

private:
    void buildInvoiceFrame();
    void buildCustomerFrame();
    void buildGrid();
    void buildFooter();
    void connectEvents();
    void setUpSalesTax();

    // ---- customer and lines ----
    void customerCodeEntered();
    void customerCodeLeft();
    void forgetCustomer();
    void tickAll(bool ticked);
    void beforeEdit(int row, int col, bool& cancel);
    void afterEdit(int row, int col);
    // Rows from 1 to the first whose delivery identity and date are both blank.
    int lineCount() const;

    // ---- the boxes of the figures ----
    // The discount given by the box typed in; the lines' own when none was.
    void giveDiscount(AMBAccounts::DiscountBy by, QLineEdit& box);
    void discountPercentTyped();
    // The lines written again with their digits, the ticked ones with the parts they take.
    void showLines(const AMBAccounts::DocumentFigures& figures, const std::vector<int>& rows,
                   const std::vector<AMBAccounts::FigureLine>& lines);
    // Every box but the one the user is typing in.
    void showTotals(const AMBAccounts::DocumentFigures& figures, const QLineEdit* typing = nullptr);
    // The ticked lines with the parts they take of their sources; none when they cannot be read.
    std::optional<AMBSales::InvoiceGridLines> tickedLines();
    AMBAccounts::DocumentFigures figuresOf(const AMBSales::InvoiceGridLines& ticked,
                                           const AMBAccounts::FooterDiscount& discount) const;
    void showFigures(const AMBSales::InvoiceGridLines& ticked, const AMBAccounts::DocumentFigures& figures,
                     const QLineEdit* typing);

    // ---- storing ----
    void setHeader(AMBSales::SalesInvoice& invoice) const;
    bool creditLimitAllows(double total);
    std::string companyPrefix() const;

    Toolkit::NumberFrame header_;
    Toolkit::TextField& txtRefNo_;
    Toolkit::PartyFrame customer_;
    TaxFooterFrames footerFrames_;
    Toolkit::TextField& txtTaxCode_;
    Toolkit::LookupImage& imgTaxCode_;
    Toolkit::TextField& txtTaxDescription_;
    Toolkit::TextField& txtFCSubTotal_;
    Toolkit::TextField& txtFCDiscPercent_;
    Toolkit::TextField& txtFCDiscAmt_;
    Toolkit::TextField& txtTaxRate_;
    Toolkit::TextField& txtTaxAmount_;
    Toolkit::TaxReasonMark taxReason_{txtTaxAmount_.box()};
    Toolkit::TextField& txtFCTotalAmt_;

    Toolkit::GridView* flex_ = nullptr;
    QPlainTextEdit* txtComments_ = nullptr;
    // What the user does not see.
    QComboBox* cboPayType_ = nullptr;
    QLineEdit* txtPaymentTerms_ = nullptr;
    QComboBox* cboCurrency_ = nullptr;
    QComboBox* cboCurrencyCode_ = nullptr;
    QLineEdit* txtInvoiceNo_ = nullptr;
    QLineEdit* txtSubTotal_ = nullptr;
    QLineEdit* txtDiscPercent_ = nullptr;
    QLineEdit* txtDiscAmt_ = nullptr;
    QLineEdit* txtTotalAmt_ = nullptr;
    QCheckBox* chkSelectAll_ = nullptr;

    AMBAccounts::FooterDiscount discount_{.by = AMBAccounts::DiscountBy::Carried};
    std::string previousCellText_;
    bool loading_ = false;
    std::string linesOf_;  // the customer whose open lines the grid holds (with the company prefix)
};

}  // namespace Sales
