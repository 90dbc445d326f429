// The storing half of the cash memo: the checks before saving, Save, Process and printing.

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "Components/AMBSales/CashMemo.h"
#include "Main/Sales/frmCashMemo.h"
#include "Main/Toolkit/DocumentPrefixes.h"
#include "Main/Toolkit/DocumentPrinting.h"
#include "Main/Toolkit/FieldProcedures.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ManualNumber.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace Sales {

namespace {

namespace Col = AMBSales::CashMemoGrid;
using Toolkit::Program;

constexpr const char* kMemoModule = "AMB.CashMemo";
constexpr const char* kCashMemoRight = "307";
constexpr const char* kSalesLogRight = "2001";
constexpr const char* kStockMovementRight = "2003";

const Toolkit::ManualNumberTexts kManualMemoNumber{"Please Enter Cash Memo No", "Please Enter Valid Numeric Cash Memo No ",
                                                   "CashMemo No Already Exists "};

const Toolkit::DocumentPrint kMemoPrint{.printKey = "CASH-MEMO",
                                        .masterTable = "Cash_Memo_Master",
                                        .numberColumn = "Cash_Memo_No",
                                        .noNumberText = "Invalid Cash Memo No",
                                        .notFoundText = "Cash Memo Not found.",
                                        .windowTitle = "Cash Memo",
                                        .formulas = Toolkit::FormulaSet::DOC9,
                                        .trimmedPhone = true,
                                        .errorModule = kMemoModule};

double memoNumber(const QLineEdit& box) { return Text::Val(box.text().toStdString()); }
double memoNumber(const QLabel& label) { return Text::Val(label.text().toStdString()); }
double memoNumber(const Toolkit::TextField& box) { return Text::Val(box.text()); }
std::string trimmedText(const QLineEdit& box) { return Text::Trim(box.text().toStdString()); }
std::string trimmedText(const QComboBox& box) { return Text::Trim(box.currentText().toStdString()); }
bool samePayType(const QComboBox& box, const char* type) {
    return Text::UCase(trimmedText(box)) == Text::UCase(type);
}
std::string identityOf(const std::string& number) { return number.size() > 7 ? number.substr(7) : std::string(); }

void refuseMemo(const std::string& text, Prompt::Icon icon = Prompt::Icon::None) {
    Prompt::message(text, Program().ProductTitle, Prompt::Buttons::OK, icon);
}

// A final number is taken when any stored cash memo, of whatever company, branch or prefix,
// carries it from its 8th character on.
bool memoNumberTaken(const std::string& identity) {
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    return !db->query("SELECT Cash_Memo_No FROM Cash_Memo_Master WHERE SUBSTR(Cash_Memo_No, 8) = ?", {identity}).empty();
}

}  // namespace

void frmCashMemo::refuseAt(const std::string& text, int row, int col) {
    refuseMemo(text);
    flex_->grid().setCurrentCell(row, col);
}

bool frmCashMemo::Validation() {
    if (txtCustomerName_.text().empty() || txtCustomerCode_.text().empty()) {
        refuseMemo("Invalid Customer Details");
        txtCustomerCode_.box().setFocus();
        return false;
    }
    if (cboCurrency_->currentText().isEmpty()) {
        refuseMemo("Invalid Currency");
        return false;
    }
    if (cboSelection_->currentIndex() != 0 && trimmedText(*txtDocumentNo_).empty()) {
        refuseMemo("Invalid " + cboSelection_->currentText().toStdString() + " No.");
        return false;
    }
    if (samePayType(*cboPayType_, AMBSales::CashMemoPayment::CreditCard) &&
        (trimmedText(*cboCCCode_).empty() || trimmedText(*cboCreditCard_).empty() || trimmedText(*txtCreditCardNo_).empty())) {
        refuseMemo("Invalid Credit Card Details");
        return false;
    }
    if (samePayType(*cboPayType_, AMBSales::CashMemoPayment::Cheque) &&
        (trimmedText(*txtChequeNo_).empty() || trimmedText(*txtBank_).empty())) {
        refuseMemo("Invalid Cheque Details");
        return false;
    }
    const GridModel::Grid& g = flex_->grid();
    const bool pointOfSale = trimmedText(*txtDocumentPrefix_) == "POS";
    for (int row = 1; row < g.rows(); ++row) {
        if (lines_->isBlank(row)) {
            if (row > 1) return true;
            refuseAt("Invalid Item Details", row, Col::ItemCode);
            return false;
        }
        const double quantity = g.value(row, Col::Qty);
        if (pointOfSale ? quantity == 0 : !(quantity > 0)) {
            refuseAt("Invalid Quantity", row, Col::Qty);
            return false;
        }
        if (!(g.value(row, Col::FCUnitPrice) > 0) && g.value(row, Col::FreeOfCharge) == 0) {
            refuseAt("Invalid Price", row, Col::FCUnitPrice);
            return false;
        }
        // Every taxable line needs a tax code where tax is charged, however its mark was set.
        if (Program().Globals.IncludeSalesTax && GridModel::readsAsTicked(g.text(row, Col::Taxable)) &&
            txtTaxCode_.trimmedText().empty()) {
            refuseMemo("Invalid tax code", Prompt::Icon::Information);
            return false;
        }
    }
    return true;
}

// What saving and processing both hand the memo.
void frmCashMemo::setHeader(AMBSales::CashMemo& memo) const {
    const auto& g = Program().Globals;
    memo.ADOConnectionString = g.ConnectionString;
    memo.CompanyPrefix = g.CompanyPrefix;
    memo.BranchPrefix = g.BranchPrefix;
    memo.AmtDig = g.AmountDigits;
    memo.OnlineFlag = g.OnLineFlag;
    memo.LastUpdate = lastUpdate();
    memo.CashMemoTaxPercent = memoNumber(txtTaxRate_);
    memo.CashMemoTaxAmount = memoNumber(txtTaxAmount_);
    memo.TaxCode = g.CompanyPrefix + g.BranchPrefix + txtTaxCode_.trimmedText();
    memo.TaxDescription = txtTaxDescription_.trimmedText();
}

bool frmCashMemo::SaveCashMemo() {
    if (!Validation()) return false;
    const auto& g = Program().Globals;
    const std::string number = trimmedText(*txtCMNo_);
    AMBSales::CashMemo memo;
    setHeader(memo);
    memo.DocumentPrefix = Toolkit::GetDocumentPrefix(kCashMemoRight, g.BranchPrefix);
    memo.CurrencyCode = cboCurrencyCode_->currentText().toStdString();
    memo.ForeignCurrencyFlag = false;
    memo.ExchangeRate = 1;
    memo.CashMemoDate = dtpCMDate_.value();
    memo.CashMemoEndDate = endDate_;
    memo.CustomerCode = companyPrefix() + txtCustomerCode_.trimmedText();
    memo.CustomerName = txtCustomerName_.trimmedText();
    memo.PaymentType = cboPayType_->currentText().toStdString();
    if (samePayType(*cboPayType_, AMBSales::CashMemoPayment::CreditCard)) {
        memo.CreditCardCode = trimmedText(*cboCCCode_);
        memo.CreditCardName = trimmedText(*cboCreditCard_);
        memo.CreditCardNo = trimmedText(*txtCreditCardNo_);
    }
    if (samePayType(*cboPayType_, AMBSales::CashMemoPayment::Cheque)) {
        memo.ChequeNo = trimmedText(*txtChequeNo_);
        const QDate date = dtpChequeDate_->date();
        memo.ChequeDate = Text::DateTime::fromDate(date.year(), date.month(), date.day());
        memo.ChequeBank = trimmedText(*txtBank_);
    }
    if (!trimmedText(*txtDocumentNo_).empty()) memo.ReferenceNo = txtDocumentNo_->text().toStdString();
    if (!trimmedText(*txtDocumentPrefix_).empty()) memo.ReferencePrefix = txtDocumentPrefix_->text().toStdString();
    memo.ReferenceDocumentName = trimmedText(*cboSelection_);
    memo.CashMemoComments = Text::Trim(txtComments_->toPlainText().toStdString());
    memo.CashMemoSubTotal = memoNumber(*lblSubTotal_);
    memo.CashMemoFCSubTotal = memoNumber(*lblFCSubTotal_);
    memo.CashMemoDiscPercent = memoNumber(txtFcDiscPercent_);
    memo.CashMemoDiscAmount = memoNumber(*txtDiscAmt_);
    memo.CashMemoFcDiscAmount = memoNumber(txtFCDiscAmt_);
    memo.CashMemoTotalAmount = memoNumber(*lblNetTotal_);
    memo.CashMemoFCTotalAmount = memoNumber(*lblFCNetTotal_);
    memo.EmployeeID = trimmedText(*cboSalesPersonID_);
    memo.EmployeeName = trimmedText(*cboSalesPerson_);
    memo.CMGridName = &flex_->grid();
    Toolkit::SetStatusText(2, number.empty() ? "Saving..." : "Updating...");
    const bool saved = runSave("Save CashMemo", [&](Toolkit::SaveContext& save) {
        memo.AdoDBConnectionObject = &save.db;
        if (!number.empty()) memo.CashMemoNo = number;
        if (number.empty() ? memo.Create_CashMemo() : memo.Update_CashMemo()) return true;
        save.afterRefusal([&memo](Db::Connection&) { Toolkit::ReportError(kMemoModule, "Save CashMemo", memo.ErrDesc()); });
        return false;
    });
    if (!saved) {
        Toolkit::SetStatusText(2, "");
        return false;
    }
    if (number.empty()) {
        lblIdentity_->setText(QString::fromStdString(identityOf(memo.CashMemoNo)));
        txtCMNo_->setText(QString::fromStdString(memo.CashMemoNo));
    }
    Locking(false);
    showState(number.empty() ? Toolkit::EntryState::Saved : Toolkit::EntryState::Updated);
    return true;
}

bool frmCashMemo::ProcessMemo() {
    const auto& g = Program().Globals;
    std::optional<Toolkit::ManualNumber> manual;
    AMBSales::CashMemo memo;
    const bool processed = saveThenProcess(
        [this] { return SaveCashMemo(); },
        [&] {
            manual = Toolkit::AskManualNumber(kCashMemoRight, lblIdentity_->text().toStdString(), kManualMemoNumber,
                                              memoNumberTaken);
            return manual.has_value();
        },
        "Process Memo",
        [&](Toolkit::SaveContext& save) {
            setHeader(memo);
            memo.AdoDBConnectionObject = &save.db;
            memo.DocFlag = manual->manual;
            if (manual->manual) memo.manualDocIdentity = manual->identity;
            memo.CashMemoNo = trimmedText(*txtCMNo_);
            memo.PaymentType = trimmedText(*cboPayType_);
            memo.SalesLogPrefix = Toolkit::GetDocumentPrefix(kSalesLogRight, Text::Trim(g.BranchPrefix));
            memo.StockMovementPrefix = Toolkit::GetDocumentPrefix(kStockMovementRight, Text::Trim(g.BranchPrefix));
            if (memo.CashMemoNo.empty()) {
                save.afterRefusal([](Db::Connection&) { Toolkit::ReportError(kMemoModule, "Process Memo", "Invalid Cash Memo No"); });
                return false;
            }
            if (memo.Process_CashMemo()) return true;
            save.afterRefusal([&memo](Db::Connection&) { Toolkit::ReportError(kMemoModule, "Process Memo", memo.ErrDesc()); });
            return false;
        });
    if (!processed) return false;
    lblIdentity_->setText(QString::fromStdString(identityOf(memo.CashMemoNo)));
    txtCMNo_->setText(QString::fromStdString(memo.CashMemoNo));
    showState(Toolkit::EntryState::Processed);
    Locking(true);
    return true;
}

// Errors waiting in the collection are shown first, and then nothing prints.
void frmCashMemo::Printing(const std::string& mode) {
    const std::string number = trimmedText(*txtCMNo_);
    if (number.empty()) {
        Toolkit::ShowInformation("Invalid Cash Memo No");
        return;
    }
    if (entryState() == Toolkit::EntryState::Cancelled) {
        Toolkit::ShowInformation("Cash Memo Cancelled");
        return;
    }
    if (Program().Errors.Count() > 0) {
        if (!Toolkit::ExistDocument("Cash_Memo_Master", "Cash_Memo_No", number)) {
            Toolkit::ShowInformation("Cash Memo Not found.");
            return;
        }
        Toolkit::frmErrors::Show();
        return;
    }
    Toolkit::PrintDocument(kMemoPrint, number, Program().Globals.IncludeSalesTax ? "CashMemo_Tax.rpt" : "CashMemo.rpt",
                           mode, RunReport);
}

}  // namespace Sales
