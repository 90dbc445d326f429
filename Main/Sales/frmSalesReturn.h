#pragma once
// The sales return: goods a customer brings back, against a processed sales invoice, delivery
// note, direct delivery note or cash memo (its returnable lines ticked and lowered), or against
// nothing (the customer chosen and the lines typed). The footer follows every change (discount as
// a percentage or an amount, sales tax of a tax code worked out again each time). Save stores it
// under a temporary number, Process saves once more and has the library number it, book the
// quantities back to the source, take the stock back and raise the credit memo the branch asks
// for; Preview and Print run its template, the memo goes straight to the printer.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Components/AMBSales/SalesReturn.h"
#include "Main/Sales/FooterBoxes.h"
#include "Main/Toolkit/DocumentDisplay.h"
#include "Main/Toolkit/DocumentEntryForm.h"
#include "Main/Toolkit/DocumentTotals.h"
#include "Main/Toolkit/FieldFrame.h"
#include "Main/Toolkit/ItemLines.h"
#include "Main/Toolkit/TaxReason.h"
#include "Platform/Text/DateTime.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace Toolkit {
class DateField;
class GridView;
class LookupImage;
class TextField;
}  // namespace Toolkit

namespace Sales {

struct FooterBoxes;
class LocationCells;
class SalesLineEntry;

// The kinds of reference document, by their place in "cboReference".
enum class ReturnReference { None = 0, SalesInvoice, Delivery, DirectDelivery, CashMemo };

class frmSalesReturn : public Toolkit::DocumentEntryForm, public Toolkit::DocumentDisplay {
    Q_OBJECT
public:
    explicit frmSalesReturn(QWidget* parent = nullptr);
    ~frmSalesReturn() override;

    void NewRecord();
    void Locking(bool flag) override;
    ReturnReference reference() const;

    // ---- reference document and customer ----
    void LookupReference();
    void LookupCustomer();
    bool CustomerDisplay(const std::string& customerCode);
    // The document's returnable lines into the grid and, unless a saved return is shown, its header.
    bool DisplayInvoiceDetails(const std::string& number);
    bool DisplayDeliveryDetails(const std::string& number);
    bool DisplayDirectDeliveryDetails(const std::string& number);
    bool DisplayCashMemoDetails(const std::string& number);

    // ---- storing ----
    bool Validation();
    bool SaveReturn();
    bool Process();
    void Printing(const std::string& mode) override;
    bool Print_CreditMemo(const std::string& memoNo);

    void LookupReturn();
    void showFooter(const AMBSales::SalesReturn& r);
    void DisplaySalesReturn(const std::string& returnNo);
    // A stored return in a window cleared first, as the books hold it.
    void showStoredReturn(const std::string& returnNo);
    void Display(std::string_view member, const std::string& documentNo) override;

    // ---- lines and figures ----
    void ColFormats();
    void LineAmountCalc(int row);
    void GridTotals();
    void NetTotal(Toolkit::DiscountDriver driver);
    void FCDiscountAmtCalc();
    void LookupTaxCode();
    void LookupItem();

protected:
    void followSetup() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader();
    void buildGrid();
    void buildFooter();
    void connectEvents();
    void referenceLayout();
    void selectCurrency(const std::string& code);
    // Loads the chosen document through the library's loader of its kind.
    bool loadReference(ReturnReference kind, const std::string& number);
    void showLoadedHeader(const AMBSales::SalesReturn& loaded, ReturnReference kind);

    // ---- lines ----
    void beforeEdit(int row, int col, bool& cancel);
    void afterEdit(int row, int col);
    void cellChanged(int row, int col);
    void referenceCellChanged(int row, int col);
    void itemEntered(int row);
    void deleteLine();
    void describeItems();
    bool counts(int row) const;

    // ---- footer ----
    FooterBoxes footerBoxes() const;
    Toolkit::TotalsBoxes readBoxes() const;
    void writeBoxes(const Toolkit::TotalsBoxes& boxes, const QLineEdit* typed);
    // The rows the return stores, and the figures of rows as the library works them.
    std::vector<int> countedRows() const;
    std::optional<AMBSales::ReturnFigures> returnFigures(const std::vector<int>& rows,
                                                         const AMBAccounts::FooterDiscount& discount,
                                                         double taxRate) const;
    void showLines(const std::vector<int>& rows, const AMBSales::ReturnFigures& worked);
    void showAmounts(int row, const AMBSales::ReturnFigures& worked, size_t i);

    // ---- storing ----
    void setHeader(AMBSales::SalesReturn& salesReturn) const;
    std::string refDocType() const;
    std::string companyPrefix() const;
    void overlaySavedLines(AMBSales::SalesReturn& stored);

    QGroupBox* fraHeader_;
    Toolkit::FieldFrame header_;
    QLabel* lblIdentity_;
    Toolkit::LookupImage& imgReturnNo_;
    Toolkit::DateField& dtpReturnDate_;
    QComboBox* cboReference_ = nullptr;
    QLabel* lblRefIdentity_ = nullptr;
    Toolkit::LookupImage* imgRefNo_ = nullptr;
    QGroupBox* fraCustomer_;
    Toolkit::FieldFrame customer_;
    QLabel* lblCustomerCode_;
    Toolkit::LookupImage& imgCustomerCode_;
    QLabel* lblCustomerName_ = nullptr;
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
    std::unique_ptr<Toolkit::ItemLines> lines_;
    std::unique_ptr<SalesLineEntry> entry_;
    std::unique_ptr<LocationCells> locations_;
    QPlainTextEdit* txtComments_ = nullptr;
    // What the user does not see.
    QLineEdit* txtReturnNo_ = nullptr;
    QLineEdit* txtRefNo_ = nullptr;
    QLabel* lblRefDate_ = nullptr;
    QComboBox* cboCurrency_ = nullptr;
    QComboBox* cboCurrencyCode_ = nullptr;
    QLineEdit* txtSubTotal_ = nullptr;
    QLineEdit* txtDiscPercent_ = nullptr;
    QLineEdit* txtDiscAmt_ = nullptr;
    QLineEdit* txtTotalAmt_ = nullptr;

    std::string referenceType_;   // "I", "L", "DDL", "CHM"; empty without a reference
    std::string refPaymentType_;
    std::optional<Text::DateTime> refDate_;  // the reference document's, as its loader read it
    bool loading_ = false;        // the grid is filled by code: its handlers do nothing
    bool showingSaved_ = false;
    bool processedReturn_ = false;
    bool quantityRefused_ = false;  // the quantity typed last was refused and put back
    std::string locationBefore_;  // the location name a cell held when its edit began
    std::string quantityBefore_;  // the quantity a typed line held when its edit began
};

}  // namespace Sales
