// The storing half of the receipt: the checks before saving, Save with its allocation, Process
// with the settlement of the allocated documents, Adjust of a processed advance, the re-process of
// a dishonoured cheque's receipt, and printing.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "Components/AMBAccountsExt/AllocationStore.h"
#include "Components/AMBAccountsExt/Receipt.h"
#include "Main/Accounts/AllocationGrids.h"
#include "Main/Accounts/AllocationLists.h"
#include "Main/Accounts/ReceiptPages.h"
#include "Main/Accounts/frmReceipt.h"
#include "Main/Toolkit/DocumentPrefixes.h"
#include "Main/Toolkit/DocumentPrinting.h"
#include "Main/Toolkit/FieldProcedures.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/ManualNumber.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Accounts {

namespace {

using namespace ReceiptPages;

using Toolkit::Program;

// One key serves both receiptPrefix and the AskManualNumber call in ProcessReceipt, so the prefix
// looked up and the number asked for belong to the same document type.
constexpr const char* kReceiptRight = "509";

const Toolkit::ManualNumberTexts kManualNumber{"Please Enter Receipt No", "Please Enter Valid Numeric Receipt No ",
                                               "Receipt No Already Exists "};

const Toolkit::DocumentPrint kPrint{.printKey = "RECEIPT",
                                    .masterTable = "Receipt_Master",
                                    .numberColumn = "Receipt_No",
                                    .noNumberText = "Invalid Receipt No",
                                    .notFoundText = "Receipt No Not found ",
                                    .windowTitle = "Receipt",
                                    .formulas = Toolkit::FormulaSet::VOU7};

std::string receiptBoxText(const QLineEdit& box) { return Text::Trim(box.text().toStdString()); }
// Cuts the first seven characters off a document number: a number of ten characters leaves its
// last three. The length test matters because substr would throw on a text shorter than seven;
// such a number gives an empty string instead.
std::string fromEighth(const std::string& number) { return number.size() > 7 ? number.substr(7) : std::string(); }

void refuseWithoutIcon(const std::string& text) {
    Prompt::message(text, Program().ProductTitle, Prompt::Buttons::OK, Prompt::Icon::None);
}

std::string receiptPrefix() { return Toolkit::GetDocumentPrefix(kReceiptRight, Program().Globals.BranchPrefix); }

// The final number the identity would give in this company and branch.
bool finalNumberTaken(const std::string& identity) {
    const auto& g = Program().Globals;
    // The number is put together as company prefix, branch prefix, receipt prefix and identity, in
    // that order, so the answer depends on the branch that is current when the test runs.
    // ProcessReceipt hands this function to AskManualNumber as its check on a typed number.
    return Toolkit::ExistDocument("Receipt_Master", "Receipt_No",
                                  g.CompanyPrefix + g.BranchPrefix + receiptPrefix() + identity);
}

}  // namespace

// The checks run in a fixed order and stop at the first failure, so the user gets one message at a
// time. An advance leaves after the code, amount and payment type checks, and a General receipt
// leaves before the allocation checks, since neither stores an allocation. For the rest, something
// must be ticked and its total must equal the amount received.
bool frmReceipt::Validation() {
    const std::string kind = cboReceiptTo_.box().currentText().toStdString();
    if (txtCode_->text().isEmpty()) {
        refuseWithoutIcon("Invalid " + kind + " Code");
        return false;
    }
    // Zero passes; only a negative amount is refused.
    if (amountOf(*txtAmount_) < 0) {
        refuseWithoutIcon("Invalid Receipt Amount...");
        return false;
    }
    const std::string type = Text::UCase(cboReceiptType_.box().currentText().toStdString());
    // All four conditions are worked out before the loop, which reports the first that holds. A
    // CHEQUE with both bank and number empty gives the bank message, and the number message comes
    // at the next attempt. Types other than these two pass.
    const std::pair<bool, const char*> missing[] = {
        {type == "CREDIT CARD" && txtCreditCardNo_.text().empty(), "Invalid Credit Card No"},
        {type == "CREDIT CARD" && cboCreditCard_->currentText().isEmpty(), "Invalid Credit Card Name"},
        {type == "CHEQUE" && txtBank_.text().empty(), "Invalid Bank"},
        {type == "CHEQUE" && txtChequeNo_.text().empty(), "Invalid Cheque No"}};
    for (const auto& [fails, text] : missing)
        if (fails) {
            refuseWithoutIcon(text);
            return false;
        }
    if (chkAdvPayment_.value()) return true;
    if (Text::Val(txtFCAmount_.text()) < 0) {
        Toolkit::ShowInformation("Invalid Receipt Amount...");
        return false;
    }
    if (kind == "General") return true;
    const std::vector<AMBAccountsExt::AllocationGridKind> kinds = partyGrids().kinds();
    if (!AMBAccountsExt::AnyTicked(kinds)) {
        Toolkit::ShowInformation("Select the Documents to be adjusted");
        return false;
    }
    // Also a selection netting to 0: the amount posted is always the amount allocated.
    const double total = Text::Val(Text::FormatDecimal(AMBAccountsExt::SignedAllocatedTotal(kinds), lngDigits));
    // The total was formatted to lngDigits and read back, so binary remainders do not count as a
    // difference. At two digits a sum of 100.30000000000001 becomes 100.30 and equals a box
    // holding 100.30.
    if (total != Text::Val(txtFCAmount_.text())) {
        refuseAllocationOtherThanAmount(total, Text::Val(txtFCAmount_.text()), chkAdvPayment_);
        return false;
    }
    return true;
}

// An empty number box leads to Create_Receipt and a filled one to Update_Receipt. The receipt and
// its allocation are written inside one runSave callback, which returns false if either is
// refused; the number boxes are touched only after runSave has reported success.
bool frmReceipt::SaveReceipt() {
    ConvertCurrency(true);
    if (!Validation()) return false;
    // The number as it stood before the save also decides, after it, whether the boxes still have
    // to be filled.
    const std::string number = txtReceiptNo_->text().toStdString();
    const std::string prefix = receiptPrefix();
    const std::string type = Text::UCase(cboReceiptType_.box().currentText().toStdString());
    const bool advance = chkAdvPayment_.value();
    const bool allocates = cboReceiptTo_.box().currentText() != "General" && !advance;
    // Declared outside the callback because the number left in ReceiptNo is read again once
    // runSave has returned.
    AMBAccountsExt::Receipt receipt;
    const bool saved = runSave("Save Receipt", [&](Toolkit::SaveContext& save) {
        requireShownUnchanged(save.db, number);
        // An advance keeps no allocation, so rows stored while the receipt was still an ordinary
        // one have to go when it is saved as an advance.
        if (advance) AMBAccountsExt::DeleteAllocation(save.db, AMBBank::AllocationSide::Receipt, number);
        setDocumentHeader(receipt);
        // The receipt holds only a pointer to this save's connection, so its database calls belong
        // inside the callback.
        receipt.AdoConnectionObject = &save.db;
        receipt.CurrencyCode = Text::Trim(cboCurrencyCode_->currentText().toStdString());
        receipt.DocumentPrefix = prefix;
        receipt.ReceiptDate = DTPReceiptDate_.value();
        receipt.ForeignCurrencyFlag = false;
        receipt.ExchangeRate = 1;
        receipt.ReceiptAmount = amountOf(*txtAmount_);
        receipt.ReceiptFCAmount = Text::Val(txtFCAmount_.text());
        receipt.ReceiptToCode = receiptBoxText(*txtCode_);
        receipt.ReceiptToName = txtName_.trimmedText();
        receipt.ReceiptTo = cboReceiptTo_.box().currentText().toStdString();
        receipt.ReceiptType = cboReceiptType_.box().currentText().toStdString();
        receipt.EmployeeCode = cboEmployeeCode_->currentText().toStdString();
        receipt.SalesPersonName = cboSalesPerson_->currentText().toStdString();
        // Cheque and card details are passed on just for their own type, so text left in the boxes
        // from a type chosen earlier does not reach the receipt.
        if (type == "CHEQUE") {
            receipt.ReceiptChequeBank = txtBank_.trimmedText();
            receipt.ReceiptChequeNo = txtChequeNo_.trimmedText();
            receipt.ReceiptChequeRef = txtChequeRef_.trimmedText();
            receipt.ChequeDate = DTPChequeDate_.value();
        }
        if (type == "CREDIT CARD") {
            receipt.CreditCardNo = txtCreditCardNo_.trimmedText();
            receipt.CreditCardCode = Text::Trim(cboCCCode_->currentText().toStdString());
            receipt.CreditCardName = Text::Trim(cboCreditCard_->currentText().toStdString());
        }
        if (!txtComments_.text().empty()) receipt.ReceiptComments = txtComments_.trimmedText();
        receipt.AdvancePaymentFlag = advance;
        // A new receipt goes to Create_Receipt without a number. Its ReceiptNo is the owner of the
        // allocation below, which is why the allocation can be stored only after the receipt.
        if (!number.empty()) receipt.ReceiptNo = number;
        if (!(number.empty() ? receipt.Create_Receipt() : receipt.Update_Receipt())) {
            tellRefusal(save, AMBAccountsExt::ReceiptTables, number, "Save Receipt", receipt.ErrDesc(),
                        [this](const std::string& processed) { DisplayReceipt(processed); });
            return false;
        }
        if (!allocates) return true;
        try {
            AMBAccountsExt::StoreAllocation(save.db, allocationOwner(receipt.ReceiptNo, prefix), partyGrids().kinds());
        } catch (const std::exception& error) {
            // The text is copied out of the exception and captured by value, because the report is
            // handed to afterRefusal and the exception object does not outlive this block.
            const std::string text = Toolkit::FailureText(error);
            save.afterRefusal([text](Db::Connection&) { Toolkit::ReportError(kReceiptModule, "Save Adjustment", text); });
            return false;
        }
        return true;
    });
    // A refused save leaves both number boxes as they were, so the next save is of the same receipt.
    if (!saved) return false;
    // Once txtReceiptNo_ is filled, the next save of this receipt takes the update path instead of
    // creating a second one.
    if (number.empty()) {
        txtReceiptNo_->setText(QString::fromStdString(receipt.ReceiptNo));
        txtReceiptIdentity_.setText(fromEighth(receipt.ReceiptNo));
        cboBranch_->setEnabled(false);
    }
    return true;
}

// Only the word Outstanding is replaced; other status words are shown as they come.
void frmReceipt::showReceiptStatus(const std::string& status) {
    showStatusWord(status == "Outstanding" ? std::string("In Transit") : status);
}

void frmReceipt::lockProcessed() {
    Locking(true);
    BankLock(true);
    CreditCardLock(true);
    ImgCodeLookup_.setEnabled(false);
}

// Three steps go to saveThenProcess: store the receipt, ask for the number, process. The variables
// declared here carry results between them: the second step fills manual and the third
// dereferences it, so the third may run only after the second has returned true.
bool frmReceipt::ProcessReceipt() {
    bool saved = false;
    std::optional<Toolkit::ManualNumber> manual;
    AMBAccountsExt::Receipt receipt;
    const bool processed = saveThenProcess(
        [&] {
            Toolkit::SetStatusText(2, "Saving....");
            saved = SaveReceipt();
            if (!saved) {
                clearStatusAfterRefusal();
                return false;
            }
            cboBranch_->setEnabled(false);
            showState(Toolkit::EntryState::Saved);
            showStatusWord("Saved");
            setChanged(false);
            return true;
        },
        [&] {
            manual = Toolkit::AskManualNumber(kReceiptRight, txtReceiptIdentity_.text(), kManualNumber, finalNumberTaken);
            // No value means that no number was settled, and the false returned here keeps the
            // processing step from running.
            return manual.has_value();
        },
        "Process Receipt",
        [&](Toolkit::SaveContext& save) {
            setDocumentHeader(receipt);
            receipt.DocFlag = manual->manual;
            if (manual->manual) receipt.manualDocIdentity = manual->identity;
            receipt.ReceiptNo = receiptBoxText(*txtReceiptNo_);
            receipt.AdoConnectionObject = &save.db;
            // Both variances are taken from the form's fields as they stand now, so they must be
            // worked out before this step.
            receipt.ExchangeVariance = dblExchangeVariance;
            receipt.FCExchangeVariance = dblFCExchangeVariance;
            if (receipt.Process_Receipt()) return true;
            // The report reads ErrDesc through a reference to receipt, which lives until
            // ProcessReceipt returns.
            ReleaseNumberingAfterRefusal(save, receiptPrefix(),
                                         [&receipt] { Toolkit::ReportError(kReceiptModule, "Process Receipt", receipt.ErrDesc()); });
            return false;
        });
    if (!processed) {
        // The receipt may be stored although the numbering or the processing failed. The status
        // then goes back to Saved, while a failed save leaves the status alone here.
        if (saved) showStatusWord("Saved");
        return false;
    }
    // Processing can replace the number given at saving, so both boxes are filled again from the
    // receipt.
    txtReceiptNo_->setText(QString::fromStdString(receipt.ReceiptNo));
    txtReceiptIdentity_.setText(fromEighth(receipt.ReceiptNo));
    blnProcessed = true;
    showState(Toolkit::EntryState::Processed);
    showReceiptStatus(receipt.ReceiptStatus());
    lockProcessed();
    if (chkAdvPayment_.value()) offerAdjust();
    return true;
}

std::string frmReceipt::documentPrefix() const { return receiptPrefix(); }

// The caller owns the returned receipt. It carries the header and the number but no connection, so
// one has to be set before it works on the database.
std::unique_ptr<AMBAccountsExt::MoneyDocument> frmReceipt::adjustedDocument(const std::string& documentNo) const {
    auto receipt = std::make_unique<AMBAccountsExt::Receipt>();
    setDocumentHeader(*receipt);
    receipt->ReceiptNo = documentNo;
    return receipt;
}

// A receipt to a party must have a valid selection matching the amount; General receipts and
// advances skip both checks. Unlike in SaveReceipt, the allocation is stored before the receipt is
// worked on, which is possible because the number already exists.
bool frmReceipt::ChequeReceiptReProcess() {
    const bool general = cboReceiptTo_.box().currentText() == "General";
    const bool advance = chkAdvPayment_.value();
    if (!general && !advance) {
        if (!CheckInvoiceSelection()) {
            Toolkit::ShowInformation("Check Adjustment Selection..");
            return false;
        }
        // Both grids of the party count, memos of either kind; a net nought is no allocation of
        // the new money either.
        const double total = AMBAccountsExt::SignedAllocatedTotal(partyGrids().kinds());
        // Both amounts are compared as text at the same digits: at two digits 99.999 and 100 both
        // read 100.00 and agree.
        if (Text::FormatDecimal(total, lngDigits) != Text::FormatDecimal(Text::Val(txtFCAmount_.text()), lngDigits)) {
            Toolkit::ShowInformation("Invalid Amount, Check the amount with adjusted documents Amount");
            return false;
        }
    }
    const std::string number = receiptBoxText(*txtReceiptNo_);
    const std::string type = cboReceiptType_.box().currentText().toStdString();
    AMBAccountsExt::Receipt receipt;
    const bool done = runSave("Re Process", [&](Toolkit::SaveContext& save) {
        if (!general && !advance)
            AMBAccountsExt::StoreAllocation(save.db, allocationOwner(number, "REC"), partyGrids().kinds());
        setDocumentHeader(receipt);
        receipt.ReceiptNo = number;
        receipt.AdoConnectionObject = &save.db;
        receipt.AdvancePaymentFlag = advance;
        // Only a cheque brings bank, number, reference and date with it; other types use the
        // shorter call.
        const bool again = Text::UCase(type) == "CHEQUE"
                               ? receipt.Re_Process(type, advance, txtBank_.trimmedText(), txtChequeNo_.trimmedText(),
                                                    txtChequeRef_.trimmedText(), DTPChequeDate_.value())
                               : receipt.Re_Process(type, advance);
        if (again) return true;
        save.afterRefusal([&receipt](Db::Connection&) { Toolkit::ShowInformation(receipt.ErrDesc()); });
        return false;
    });
    if (!done) return false;
    // The library's own word: a new cheque is "Outstanding" again.
    statusLabel().setText(QString::fromStdString(receipt.ReceiptStatus()));
    return true;
}

void frmReceipt::Printing(const std::string& mode) {
    Toolkit::PrintDocument(kPrint, receiptBoxText(*txtReceiptNo_), "Receipt.rpt", mode, RunReport);
}

}  // namespace Accounts
