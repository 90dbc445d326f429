// The storing half of the payment: the checks before saving, Save with its allocation, Process
// with the settlement of the allocated documents, Adjust of a processed advance, and printing.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "Components/AMBAccountsExt/AllocationStore.h"
#include "Components/AMBAccountsExt/Payment.h"
#include "Main/Accounts/AllocationGrids.h"
#include "Main/Accounts/AllocationLists.h"
#include "Main/Accounts/PaymentPages.h"
#include "Main/Accounts/frmPayment.h"
#include "Main/Toolkit/BankChequeChoice.h"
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

using namespace PaymentPages;

using Toolkit::Program;

// The same key fetches the document prefix and is handed to the question for a manual number, so
// both must go on using this one constant.
constexpr const char* kPaymentRight = "508";

const Toolkit::ManualNumberTexts kPaymentNumber{"Please Enter Payment No", "Please Enter Valid Numeric Payment No ",
                                                "Payment No Already Exists "};

// PrintDocument gets the table, the number column and the refusal texts from here, so a renamed
// column of Payment_Master must be changed here as well as in the queries below.
const Toolkit::DocumentPrint kPaymentPrint{.printKey = "PAYMENT",
                                           .masterTable = "Payment_Master",
                                           .numberColumn = "Payment_No",
                                           .noNumberText = "Invalid Payment No",
                                           .notFoundText = "Payment No Not found ",
                                           .windowTitle = "Payment",
                                           .formulas = Toolkit::FormulaSet::PAY,
                                           .errorModule = kPaymentModule};

std::string paymentBoxText(const QLineEdit& box) { return Text::Trim(box.text().toStdString()); }
// The first seven characters are the prefix part and the rest is the identity: "ABCDEFG1024" gives
// "1024". A number of seven characters or fewer gives an empty text instead of letting substr
// throw. The cut must agree with SUBSTR(Payment_No, 8) in paymentNumberTaken, which counts from 1.
std::string paymentIdentity(const std::string& number) { return number.size() > 7 ? number.substr(7) : std::string(); }

void refusePayment(const std::string& text) {
    Prompt::message(text, Program().ProductTitle, Prompt::Buttons::OK, Prompt::Icon::None);
}

// Save stores this prefix and locks its counter row, and a refused Process hands it to the release
// of the numbering. All of them must name the same row, so they all ask here.
std::string paymentPrefix() { return Toolkit::GetDocumentPrefix(kPaymentRight, Program().Globals.BranchPrefix); }

// Any payment, of any company or branch, whose number ends in the identity.
bool paymentNumberTaken(const std::string& identity) {
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    return db->scalar("SELECT COUNT(*) FROM Payment_Master WHERE SUBSTR(Payment_No, 8) = ?", {identity}).toDouble() > 0;
}

// Another payment than `own` carries the reference.
bool referenceUsed(Db::Connection& db, const std::string& reference, const std::string& own) {
    // Takes the caller's connection, so SavePayment can ask inside its own save and see the row it
    // has just written; `own` keeps that row from counting against itself.
    return db.scalar("SELECT COUNT(*) FROM Payment_Master WHERE Payment_Ref_No = ? AND Payment_No <> ?", {reference, own})
               .toDouble() > 0;
}

}  // namespace

// The early answer, given before anything is written. An empty reference is never taken, so many
// payments may go without one. It opens its own connection and holds no lock, which is why
// SavePayment asks again.
bool frmPayment::referenceTaken() const {
    const std::string reference = txtRefNo_.trimmedText();
    if (reference.empty()) return false;
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    return referenceUsed(*db, reference, paymentBoxText(*txtPaymentNo_));
}

// Stops at the first failing check and tells only that one. The checks run from the party and the
// amount through the details of the payment type to the reference and the allocation; nothing is
// written here.
bool frmPayment::Validation() {
    const std::string kind = cboPaymentTo_.box().currentText().toStdString();
    if (txtCode_->text().isEmpty()) {
        refusePayment("Invalid " + kind + " Code");
        return false;
    }
    // Written as "not greater than zero", so nought and negative amounts are both refused.
    if (!(Text::Val(txtAmount_->text().toStdString()) > 0)) {
        refusePayment("Invalid Amount");
        return false;
    }
    // Compared in capitals, so the case used in the list doesn't matter. SavePayment derives its
    // type in the same way, and both must know the same words, or a type would be saved with its
    // details unchecked.
    const std::string type = Text::UCase(cboPaymentType_.box().currentText().toStdString());
    // All four conditions are worked out before the loop looks at the first, so they may only read
    // the form. Their order decides which text is told when two fail: a cheque with neither bank
    // nor number gives "Invalid Bank".
    const std::pair<bool, const char*> missing[] = {
        {type == "CREDIT CARD" && txtCreditCardNo_.text().empty(), "Invalid Credit Card No"},
        {type == "CREDIT CARD" && cboCreditCard_->currentText().isEmpty(), "Invalid Credit Card Name"},
        {type == "CHEQUE" && bankChoice_->bankName().empty(), "Invalid Bank"},
        {type == "CHEQUE" && txtChequeNo_.text().empty(), "Invalid Cheque No"}};
    for (const auto& [fails, text] : missing)
        if (fails) {
            refusePayment(text);
            return false;
        }
    if (referenceTaken()) {
        Toolkit::ShowInformation("Reference No. already exists..");
        return false;
    }
    // An advance has no documents yet and a general payment has no party grids to tick, so both
    // are finished here. SavePayment uses the same two conditions to decide whether an allocation
    // is stored.
    if (chkAdvPayment_.value() || general()) return true;
    const std::vector<AMBAccountsExt::AllocationGridKind> kinds = partyGrids().kinds();
    if (!AMBAccountsExt::AnyTicked(kinds)) {
        Toolkit::ShowInformation("Select the Documents to be adjusted");
        return false;
    }
    // Also a selection netting to 0: the amount posted is always the amount allocated.
    const double allocated = Text::Val(Text::FormatDecimal(AMBAccountsExt::SignedAllocatedTotal(kinds), lngDigits));
    // Both sides are rounded to lngDigits as text and read back, which makes the exact comparison
    // below workable. With two digits, 0.1 + 0.2 becomes "0.30" and so equals a typed 0.30, though
    // the raw doubles differ.
    const double amount = Text::Val(Text::FormatDecimal(Text::Val(txtFCAmount_.text()), lngDigits));
    if (allocated != amount) {
        refuseAllocationOtherThanAmount(allocated, amount, chkAdvPayment_);
        return false;
    }
    return true;
}

// Checks the form, then writes the payment and its allocation in one save on one connection. The
// number decides between creating and updating, and the form takes over the new number and the
// status only after the save has succeeded.
bool frmPayment::SavePayment() {
    // Comes before Validation, which reads both the amount and the foreign currency amount.
    ConvertCurrency(true);
    if (!Validation()) return false;
    // Empty for a payment not yet stored. It is read once and stays the old value throughout, so
    // the test after the save can still tell a new payment from an updated one.
    const std::string number = txtPaymentNo_->text().toStdString();
    const std::string prefix = paymentPrefix();
    const std::string type = Text::UCase(cboPaymentType_.box().currentText().toStdString());
    const bool advance = chkAdvPayment_.value();
    const bool allocates = !general() && !advance;
    const std::string reference = txtRefNo_.trimmedText();
    // Declared outside the callback because its number and status are read once runSave has
    // returned.
    AMBAccountsExt::Payment payment;
    const bool saved = runSave("Save Payment", [&](Toolkit::SaveContext& save) {
        requireShownUnchanged(save.db, number);
        // A payment saved earlier with an allocation may now be ticked as an advance. Its old
        // allocation is removed and none is stored in its place, since `allocates` is false for an
        // advance.
        if (advance) AMBAccountsExt::DeleteAllocation(save.db, AMBBank::AllocationSide::Payment, number);
        setDocumentHeader(payment);
        // Puts the payment's own writes on the connection of this save, the one the reference
        // check and the allocation use as well.
        payment.AdoConnectionObject = &save.db;
        payment.CurrencyCode = Text::Trim(cboCurrencyCode_->currentText().toStdString());
        payment.DocumentPrefix = prefix;
        payment.PaymentDate = DTPPaymentDate_.value();
        // The flag and the rate of 1 are fixed whatever currency is chosen; the two amounts from
        // the form are stored side by side below.
        payment.ForeignCurrencyFlag = false;
        payment.ExchangeRate = 1;
        payment.PaymentAmount = Text::Val(txtAmount_->text().toStdString());
        payment.PaymentFCAmount = Text::Val(txtFCAmount_.text());
        payment.PaymentToCode = paymentBoxText(*txtCode_);
        payment.PaymentToName = txtName_.trimmedText();
        payment.PaymentTo = cboPaymentTo_.box().currentText().toStdString();
        payment.PaymentType = cboPaymentType_.box().currentText().toStdString();
        // Bank and cheque fields are filled for a cheque only, so details left in the boxes from
        // another choice of type are not stored. The card fields below follow the same rule.
        if (type == "CHEQUE") {
            payment.PaymentBankAccountName = bankChoice_->bankName();
            payment.PaymentBankAccountNo = bankChoice_->accountNo();
            payment.PaymentChequeNo = txtChequeNo_.trimmedText();
            payment.PaymentChequePayTo = txtChequePayTo_.trimmedText();
            payment.ChequeDate = DTPChequeDate_.value();
        }
        if (type == "CREDIT CARD") {
            payment.CreditCardNo = txtCreditCardNo_.trimmedText();
            payment.CreditCardCode = Text::Trim(cboCCCode_->currentText().toStdString());
            payment.CreditCardName = Text::Trim(cboCreditCard_->currentText().toStdString());
        }
        if (!txtComments_.text().empty()) payment.PaymentComments = txtComments_.trimmedText();
        payment.AdvancePaymentFlag = advance;
        payment.PaymentRefNo = reference;
        // Set for an update only. For a new payment Create_Payment supplies the number, and the
        // reference check, the allocation and the form all read it from payment.PaymentNo
        // afterwards.
        if (!number.empty()) payment.PaymentNo = number;
        if (!(number.empty() ? payment.Create_Payment() : payment.Update_Payment())) {
            tellRefusal(save, AMBAccountsExt::PaymentTables, number, "Save Payment", payment.ErrDesc(),
                        [this](const std::string& processed) { DisplayPayment(processed); });
            return false;
        }
        // Asked again under the counter's lock, so two users cannot both take one reference.
        save.db.queryForUpdate("SELECT Document_Prefix FROM Document_Prefix WHERE Document_Prefix = ? AND"
                               " Company_Prefix = ? AND Branch_Prefix = ?",
                               {prefix, Program().Globals.CompanyPrefix, Program().Globals.BranchPrefix});
        // Uses payment.PaymentNo, not `number`: the row written a moment ago already carries the
        // reference, and a new payment would otherwise be compared with an empty number instead of
        // its own.
        if (!reference.empty() && referenceUsed(save.db, reference, payment.PaymentNo)) {
            save.afterRefusal([](Db::Connection&) { Toolkit::ShowInformation("Reference No. already exists.."); });
            return false;
        }
        if (!allocates) return true;
        try {
            // Must follow the create or update, because the allocation is stored under the
            // payment's number, which a new payment gets only there.
            AMBAccountsExt::StoreAllocation(save.db, allocationOwner(payment.PaymentNo, prefix), partyGrids().kinds());
        } catch (const std::exception& error) {
            // The text is taken out and captured by value, as the exception no longer exists once
            // this handler has been left.
            const std::string text = Toolkit::FailureText(error);
            save.afterRefusal([text](Db::Connection&) { Toolkit::ReportError(kPaymentModule, "Save Adjustment", text); });
            return false;
        }
        return true;
    });
    // A refused save leaves both number boxes as they were, so the next save is of the same payment.
    if (!saved) return false;
    if (number.empty()) {
        txtPaymentNo_->setText(QString::fromStdString(payment.PaymentNo));
        txtPaymentIdentity_.setText(paymentIdentity(payment.PaymentNo));
    }
    showPaymentStatus(payment.PaymentStatus());
    return true;
}

// A payment's "In Transit" is shown as "Outstanding"; other words are shown as they come. Code
// that reads the status from the form sees the shown word, not the library's.
void frmPayment::showPaymentStatus(const std::string& status) {
    showStatusWord(status == "In Transit" ? std::string("Outstanding") : status);
}

void frmPayment::lockProcessed() {
    Locking(true);
    BankLock(true);
    CreditCardLock(true);
    ImgCodeLookup_.setEnabled(false);
}

// Hands saveThenProcess three steps: save, settle the number, process. The save stands on its own,
// so a payment can end up saved but not processed, and `saved` remembers that for the status word.
bool frmPayment::ProcessRecord() {
    bool saved = false;
    std::optional<Toolkit::ManualNumber> manual;
    AMBAccountsExt::Payment payment;
    const bool processed = saveThenProcess(
        [&] {
            saved = SavePayment();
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
            // An empty answer gives false and ends the processing, but the payment is already
            // stored by then. The check behind it looks for the identity in Payment_Master across
            // companies and branches.
            manual = Toolkit::AskManualNumber(kPaymentRight, txtPaymentIdentity_.text(), kPaymentNumber,
                                              paymentNumberTaken);
            return manual.has_value();
        },
        "Process Record",
        [&](Toolkit::SaveContext& save) {
            setDocumentHeader(payment);
            payment.AdoConnectionObject = &save.db;
            // Reads `manual` without testing it, so this step may run only after the number
            // question has returned true.
            payment.DocFlag = manual->manual;
            if (manual->manual) payment.manualDocIdentity = manual->identity;
            // Read from the box here and not earlier, because SavePayment in the first step is
            // what fills it for a new payment.
            payment.PaymentNo = paymentBoxText(*txtPaymentNo_);
            payment.ExchangeVariance = dblExchangeVariance;
            payment.FCExchangeVariance = dblFCExchangeVariance;
            if (payment.Process_Payment()) return true;
            // The report is handed over as a callback that holds `payment` by reference; this
            // works because payment belongs to the whole method and outlives the save.
            ReleaseNumberingAfterRefusal(save, paymentPrefix(),
                                         [&payment] { Toolkit::ReportError(kPaymentModule, "Process Record", payment.ErrDesc()); });
            return false;
        });
    // When the number question or the processing fails after a good save, the word goes back to
    // "Saved". A failed save has already cleared the status itself.
    if (!processed) {
        if (saved) showStatusWord("Saved");
        return false;
    }
    // Processing can give the payment another number, so both boxes are filled again from the
    // document.
    txtPaymentNo_->setText(QString::fromStdString(payment.PaymentNo));
    txtPaymentIdentity_.setText(paymentIdentity(payment.PaymentNo));
    blnProcessed = true;
    showState(Toolkit::EntryState::Processed);
    showPaymentStatus(payment.PaymentStatus());
    Toolkit::SetStatusText(2, "Processed");
    lockProcessed();
    // Comes last, when the form is already marked processed and locked. Only an advance still has
    // money to allocate; another payment was matched to its documents by Validation.
    if (chkAdvPayment_.value()) offerAdjust();
    return true;
}

std::string frmPayment::documentPrefix() const { return paymentPrefix(); }

// The caller owns the result. Only the header and the number are filled; no connection is set here
// and nothing has been loaded.
std::unique_ptr<AMBAccountsExt::MoneyDocument> frmPayment::adjustedDocument(const std::string& documentNo) const {
    auto payment = std::make_unique<AMBAccountsExt::Payment>();
    setDocumentHeader(*payment);
    payment->PaymentNo = documentNo;
    return payment;
}

void frmPayment::Printing(const std::string& mode) {
    Toolkit::PrintDocument(kPaymentPrint, paymentBoxText(*txtPaymentNo_), "Payment.rpt", mode, RunReport);
}

}  // namespace Accounts
