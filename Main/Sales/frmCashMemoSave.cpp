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
#include "Main/Toolkit/FormBoxes.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ManualNumber.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/Refusal.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/TakenNumbers.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace Sales {

namespace {

namespace MemoCol = AMBSales::CashMemoGrid;
using Toolkit::Program;

// This one key serves the document prefix in SaveCashMemo as well as the manual number question
// and its taken-number test in ProcessMemo, so a change here moves saving and processing together.
constexpr const char* kCashMemoRight = "307";

const Toolkit::ManualNumberTexts kManualMemoNumber{"Please Enter Cash Memo No", "Please Enter Valid Numeric Cash Memo No ",
                                                   "CashMemo No Already Exists "};

// The report file is left out here because Printing picks it at run time from the sales tax
// setting; the rest is the same for both reports.
const Toolkit::DocumentPrint kMemoPrint{.printKey = "CASH-MEMO",
                                        .masterTable = "Cash_Memo_Master",
                                        .numberColumn = "Cash_Memo_No",
                                        .noNumberText = "Invalid Cash Memo No",
                                        .notFoundText = "Cash Memo Not found.",
                                        .windowTitle = "Cash Memo",
                                        .formulas = Toolkit::FormulaSet::DOC9,
                                        .party = Toolkit::Party::Customer,
                                        .trimmedPhone = true,
                                        .errorModule = kCashMemoModule};

}  // namespace

// The checks run from the customer down to the grid lines and stop at the first that fails, so the
// user gets one refusal at a time. Nothing is written to the memo here; SaveCashMemo builds it
// after a true result.
bool frmCashMemo::Validation() {
    if (customer_.name.text().empty() || customer_.code.text().empty()) {
        Toolkit::Refuse(customer_.code, "Invalid Customer Details");
        return false;
    }
    if (cboCurrency_->currentText().isEmpty()) {
        Toolkit::Refuse(*cboCurrency_, "Invalid Currency");
        return false;
    }
    // The first entry of the list needs no document number. Another entry, or no choice at all
    // (index -1), does, and the refusal takes its wording from the entry shown.
    if (cboSelection_->currentIndex() != 0 && Toolkit::TrimmedOf(*txtDocumentNo_).empty()) {
        Toolkit::Refuse(*cboSelection_, "Invalid " + cboSelection_->currentText().toStdString() + " No.");
        return false;
    }
    // The card part judges its own three boxes, and its answer ends the checks with no further
    // text from here.
    if (Toolkit::ShowsEntry(*cboPayType_, AMBSales::CashMemoPayment::CreditCard) && !card_->complete()) return false;
    if (Toolkit::ShowsEntry(*cboPayType_, AMBSales::CashMemoPayment::Cheque) &&
        (Toolkit::TrimmedOf(*txtChequeNo_).empty() || Toolkit::TrimmedOf(*txtBank_).empty())) {
        Toolkit::Refuse(Toolkit::FirstEmpty({txtChequeNo_, txtBank_}), "Invalid Cheque Details");
        return false;
    }
    const GridModel::Grid& g = flex_->grid();
    const bool pointOfSale = Toolkit::TrimmedOf(*txtDocumentPrefix_) == "POS";
    for (int row = 1; row < g.rows(); ++row) {
        // Lines are expected without gaps from row 1, so a blank row ends the list: with rows 1
        // and 2 filled and row 3 blank, the method returns true at row 3. A blank row 1 means
        // there are no lines and is refused. Because of this early return, a check placed after
        // the loop would run only for a grid with no blank row.
        if (lines_->isBlank(row)) {
            if (row > 1) return true;
            Toolkit::RefuseCell(*flex_, "Invalid Item Details", row, MemoCol::ItemCode);
            return false;
        }
        const double quantity = g.value(row, MemoCol::Qty);
        // With the prefix POS a negative quantity passes and just zero is refused; otherwise the
        // quantity must be above zero. So -2 is accepted for POS and refused for other memos.
        if (pointOfSale ? quantity == 0 : !(quantity > 0)) {
            Toolkit::RefuseCell(*flex_, "Invalid Quantity", row, MemoCol::Qty);
            return false;
        }
        // A price of zero or less is let through when the line is marked free of charge.
        if (!(g.value(row, MemoCol::FCUnitPrice) > 0) && g.value(row, MemoCol::FreeOfCharge) == 0) {
            Toolkit::RefuseCell(*flex_, "Invalid Price", row, MemoCol::FCUnitPrice);
            return false;
        }
        // Every taxable line needs a tax code where tax is charged, however its mark was set.
        if (Program().Globals.IncludeSalesTax && GridModel::readsAsTicked(g.text(row, MemoCol::Taxable)) &&
            txtTaxCode_.trimmedText().empty()) {
            Toolkit::Refuse(txtTaxCode_, "Invalid tax code", Prompt::Icon::Information);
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
    memo.LastUpdate = lastUpdate();
    // The stored tax code carries the company and branch prefixes in front of the typed one:
    // prefixes 01 and 02 with code T5 give 0102T5. The customer code in SaveCashMemo takes the
    // company prefix alone.
    memo.TaxCode = g.CompanyPrefix + g.BranchPrefix + txtTaxCode_.trimmedText();
    memo.TaxDescription = txtTaxDescription_.trimmedText();
}

bool frmCashMemo::SaveCashMemo() {
    if (!Validation()) return false;
    const auto& g = Program().Globals;
    // An empty number means a new memo. It is read once, before the save, because the same answer
    // must decide the status text, Create or Update, and the state shown at the end.
    const std::string number = Toolkit::TrimmedOf(*txtCMNo_);
    AMBSales::CashMemo memo;
    setHeader(memo);
    memo.DocumentPrefix = Toolkit::GetDocumentPrefix(kCashMemoRight, g.BranchPrefix);
    memo.CurrencyCode = cboCurrencyCode_->currentText().toStdString();
    // Whatever code the currency list shows, the memo goes out with the foreign currency flag off
    // and a rate of 1.
    memo.ForeignCurrencyFlag = false;
    memo.ExchangeRate = 1;
    memo.CashMemoDate = header_.date.value();
    memo.CashMemoEndDate = endDate_;
    memo.CustomerCode = companyPrefix() + customer_.code.trimmedText();
    memo.CustomerName = customer_.name.trimmedText();
    memo.PaymentType = cboPayType_->currentText().toStdString();
    // Card and cheque details are copied just for their own payment type, so text left in those
    // boxes from an earlier choice does not reach the memo.
    if (Toolkit::ShowsEntry(*cboPayType_, AMBSales::CashMemoPayment::CreditCard)) {
        memo.CreditCardCode = Toolkit::TrimmedOf(*card_->codes);
        memo.CreditCardName = Toolkit::TrimmedOf(*card_->cards);
        memo.CreditCardNo = Toolkit::TrimmedOf(*card_->number);
    }
    if (Toolkit::ShowsEntry(*cboPayType_, AMBSales::CashMemoPayment::Cheque)) {
        memo.ChequeNo = Toolkit::TrimmedOf(*txtChequeNo_);
        const QDate date = dtpChequeDate_->date();
        memo.ChequeDate = Text::DateTime::fromDate(date.year(), date.month(), date.day());
        memo.ChequeBank = Toolkit::TrimmedOf(*txtBank_);
    }
    if (!Toolkit::TrimmedOf(*txtDocumentNo_).empty()) memo.ReferenceNo = txtDocumentNo_->text().toStdString();
    if (!Toolkit::TrimmedOf(*txtDocumentPrefix_).empty())
        memo.ReferencePrefix = txtDocumentPrefix_->text().toStdString();
    memo.ReferenceDocumentName = Toolkit::TrimmedOf(*cboSelection_);
    memo.CashMemoComments = Text::Trim(txtComments_->toPlainText().toStdString());
    memo.CashMemoDiscPercent = Toolkit::FigureOf(txtFcDiscPercent_);
    memo.CashMemoFcDiscAmount = Toolkit::FigureOf(txtFCDiscAmt_);
    memo.EmployeeID = Toolkit::TrimmedOf(*cboSalesPersonID_);
    memo.EmployeeName = Toolkit::TrimmedOf(*cboSalesPerson_);
    // The component gets a pointer to the live grid, not a copy, so the lines must stay as they
    // were validated until the save has ended.
    memo.CMGridName = &flex_->grid();
    Toolkit::SetStatusText(2, number.empty() ? "Saving..." : "Updating...");
    // The connection comes from the save context, so the memo can be given it only inside this
    // callback. Returning false after tellRefusal makes the save count as failed; the lambda
    // passed there lets a memo that turns out to be processed be displayed.
    const bool saved = runSave("Save CashMemo", [&](Toolkit::SaveContext& save) {
        memo.AdoDBConnectionObject = &save.db;
        if (!number.empty()) memo.CashMemoNo = number;
        memo.Shown = shownDocument();
        if (number.empty() ? memo.Create_CashMemo() : memo.Update_CashMemo()) return true;
        tellRefusal(save, AMBSales::CashMemoTables, number, "Save CashMemo", memo.ErrDesc(),
                    [this](const std::string& processed) { DisplayCashMemo(processed); });
        return false;
    });
    if (!saved) {
        Toolkit::SetStatusText(2, "");
        return false;
    }
    // The form is filled again from the stored memo. For a new one the number comes from the memo
    // object, since the local number is still empty.
    showStoredDocument([this](const std::string& stored) { DisplayCashMemo(stored); }, memo.CashMemoNo,
               number.empty() ? Toolkit::EntryState::Saved : Toolkit::EntryState::Updated);
    return true;
}

// Three callbacks go to saveThenProcess: save, ask for the number, process. The memo and the
// answer are declared outside them because the later callbacks and the final display need them.
bool frmCashMemo::ProcessMemo() {
    const auto& g = Program().Globals;
    std::optional<Toolkit::ManualNumber> manual;
    AMBSales::CashMemo memo;
    const bool processed = saveThenProcess(
        [this] { return SaveCashMemo(); },
        [&] {
            // No answer leaves the optional empty, and the false returned stops the run. The
            // process callback dereferences it without a test, so it relies on this step having
            // succeeded.
            manual = Toolkit::AskManualNumber(kCashMemoRight, header_.identity->text().toStdString(), kManualMemoNumber,
                                              Toolkit::TakenInBranch("Cash_Memo_Master", "Cash_Memo_No", kCashMemoRight));
            return manual.has_value();
        },
        "Process Memo",
        [&](Toolkit::SaveContext& save) {
            setHeader(memo);
            memo.AdoDBConnectionObject = &save.db;
            memo.Shown = shownDocument();
            memo.DocFlag = manual->manual;
            if (manual->manual) memo.manualDocIdentity = manual->identity;
            // The number is read here and not at the start, because a new memo has none until the
            // save step has stored it.
            memo.CashMemoNo = Toolkit::TrimmedOf(*txtCMNo_);
            memo.PaymentType = Toolkit::TrimmedOf(*cboPayType_);
            memo.SalesLogPrefix = Toolkit::GetDocumentPrefix(Toolkit::kSalesLogRight, Text::Trim(g.BranchPrefix));
            memo.StockMovementPrefix =
                Toolkit::GetDocumentPrefix(Toolkit::kStockMovementRight, Text::Trim(g.BranchPrefix));
            if (memo.CashMemoNo.empty()) {
                save.afterRefusal([](Db::Connection&) {
                    Toolkit::ReportError(kCashMemoModule, "Process Memo", "Invalid Cash Memo No");
                });
                return false;
            }
            if (memo.Process_CashMemo()) return true;
            // The report is handed over to run after the refusal, not at once. It holds the memo
            // by reference, which works because the memo belongs to the enclosing method and
            // outlives the callback.
            save.afterRefusal(
                [&memo](Db::Connection&) { Toolkit::ReportError(kCashMemoModule, "Process Memo", memo.ErrDesc()); });
            return false;
        });
    if (!processed) return false;
    showStoredDocument([this](const std::string& stored) { DisplayCashMemo(stored); }, memo.CashMemoNo,
               Toolkit::EntryState::Processed);
    return true;
}

// Errors waiting in the collection are shown first, and then nothing prints.
void frmCashMemo::Printing(const std::string& mode) {
    const std::string number = Toolkit::TrimmedOf(*txtCMNo_);
    if (number.empty()) {
        Toolkit::ShowInformation("Invalid Cash Memo No");
        return;
    }
    if (entryState() == Toolkit::EntryState::Cancelled) {
        Toolkit::ShowInformation("Cash Memo Cancelled");
        return;
    }
    // With errors waiting, a memo that is not in the table gets the not-found message and the
    // error list stays closed; a stored one gets the list.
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
