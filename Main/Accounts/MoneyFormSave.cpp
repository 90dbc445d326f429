// The storing half of the money form: the checks before saving, Save with its allocation, Process
// with the settlement of the allocated documents, the document Adjust allocates, and printing.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccountsExt/AllocationStore.h"
#include "Main/Accounts/AllocationGrids.h"
#include "Main/Accounts/MoneyForm.h"
#include "Main/Toolkit/BankChequeChoice.h"
#include "Main/Toolkit/DocumentPrefixes.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/LookupImage.h"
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

using Toolkit::Program;

// The same cut as for a stored number shown again: the first seven characters are the prefix, so
// "ABCDEFG0012" gives "0012", and a number of seven characters or fewer gives nothing.
std::string identityOf(const std::string& number) { return number.size() > 7 ? number.substr(7) : std::string(); }

void refuse(const std::string& text) {
    Prompt::message(text, Program().ProductTitle, Prompt::Buttons::OK, Prompt::Icon::None);
}

}  // namespace

std::string MoneyForm::numberShown() const { return Text::Trim(txtNumber_->text().toStdString()); }

// The checks run in a fixed order and stop at the first failure, so the user gets one message at a
// time. SaveDocument calls this before it makes a document, so a refusal here touches nothing
// stored.
bool MoneyForm::Validation() {
    const std::string kind = cboPartyKind_.box().currentText().toStdString();
    if (txtCode_->text().isEmpty()) {
        refuse("Invalid " + kind + " Code");
        return false;
    }
    const double amount = Text::Val(txtAmount_->text().toStdString());
    // An amount of 0 is refused only on a form that refuses nought; -5 is refused on either kind.
    if (text_.refusesNoughtAmount ? !(amount > 0) : amount < 0) {
        refuse(text_.amountRefusal);
        return false;
    }
    const std::string type = Text::UCase(cboType_.box().currentText().toStdString());
    // All four conditions are worked out before the loop, but only the first that holds is told: a
    // card payment lacking both number and name is asked for the number first.
    const std::pair<bool, const char*> missing[] = {
        {type == "CREDIT CARD" && txtCreditCardNo_.text().empty(), "Invalid Credit Card No"},
        {type == "CREDIT CARD" && cboCreditCard_->currentText().isEmpty(), "Invalid Credit Card Name"},
        {type == "CHEQUE" && bankName().empty(), "Invalid Bank"},
        {type == "CHEQUE" && txtChequeNo_.text().empty(), "Invalid Cheque No"}};
    for (const auto& [fails, text] : missing)
        if (fails) {
            refuse(text);
            return false;
        }
    if (!ownFieldsValid()) return false;
    // An advance and a general payment have no documents to settle, so the checks on the
    // allocation below do not apply to them.
    if (chkAdvPayment_.value() || general()) return true;
    const std::vector<AMBAccountsExt::AllocationGridKind> kinds = partyGrids().kinds();
    if (!AMBAccountsExt::AnyTicked(kinds)) {
        Toolkit::ShowInformation("Select the Documents to be adjusted");
        return false;
    }
    // Also a selection netting to 0: the amount posted is always the amount allocated.
    const double allocated = allocationTotals().allocated;
    const double fcAmount = Text::Val(txtFCAmount_.text());
    // The allocation is held against the foreign amount, not txtAmount_, and only to the form's
    // digits. Ticked documents netting to 150 against a typed 200 are refused.
    if (!AMBAccounts::AgreeToDigits(allocated, fcAmount, lngDigits)) {
        refuseAllocationOtherThanAmount(allocated, fcAmount, chkAdvPayment_);
        return false;
    }
    return true;
}

bool MoneyForm::SaveDocument() {
    // Runs before Validation, because the checks and the fields stored below both read the amount
    // boxes.
    ConvertCurrency(true);
    if (!Validation()) return false;
    // An empty number means a document not stored yet. It is read once here, and decides between
    // create and update as well as whether the boxes are filled at the end.
    const std::string number = txtNumber_->text().toStdString();
    const std::string prefix = documentPrefix();
    const std::string type = Text::UCase(cboType_.box().currentText().toStdString());
    const bool advance = chkAdvPayment_.value();
    const std::string procedure = std::string("Save ") + text_.noun;
    // Made outside the save step because its number and status are still read after runSave has
    // returned.
    std::unique_ptr<AMBAccountsExt::MoneyDocument> document = text_.verbs.make();
    AMBAccountsExt::MoneyDocument& d = *document;
    auto& f = d.fields();
    const bool saved = runSave(procedure, [&](Toolkit::SaveContext& save) {
        setDocumentHeader(d);
        // The connection is borrowed from the save, so after the step has ended only plain fields
        // of the document are read.
        d.AdoConnectionObject = &save.db;
        d.Shown = shownDocument();
        d.CurrencyCode = Text::Trim(cboCurrencyCode_->currentText().toStdString());
        d.DocumentPrefix = prefix;
        f.date = date_.value();
        d.ForeignCurrencyFlag = false;
        d.ExchangeRate = 1;
        f.amount = Text::Val(txtAmount_->text().toStdString());
        f.fcAmount = Text::Val(txtFCAmount_.text());
        f.toCode = Text::Trim(txtCode_->text().toStdString());
        f.toName = txtName_.trimmedText();
        f.to = cboPartyKind_.box().currentText().toStdString();
        f.type = cboType_.box().currentText().toStdString();
        writeOwnFields(d);
        if (type == "CHEQUE") {
            // A form with a typed bank and no bankChoice_ stores an empty account number; without
            // txtBank_ the choice must exist, as its bank name is read unchecked.
            writeCheque(d, {.bank = txtBank_ ? txtBank_->trimmedText() : bankChoice_->bankName(),
                            .accountNo = bankChoice_ ? bankChoice_->accountNo() : std::string(),
                            .name = txtChequeName_.trimmedText()});
            f.chequeNo = txtChequeNo_.trimmedText();
            d.ChequeDate = DTPChequeDate_.value();
        }
        if (type == "CREDIT CARD") {
            d.CreditCardNo = txtCreditCardNo_.trimmedText();
            d.CreditCardCode = Text::Trim(cboCCCode_->currentText().toStdString());
            d.CreditCardName = Text::Trim(cboCreditCard_->currentText().toStdString());
        }
        if (!txtComments_.text().empty()) f.comments = txtComments_.trimmedText();
        d.AdvancePaymentFlag = advance;
        d.Allocation = typedAllocation();
        if (!number.empty()) f.number = number;
        if (!(number.empty() ? text_.verbs.create : text_.verbs.update)(d)) {
            // tellRefusal is given showStored as a callback, so that it can put the stored
            // document in place of the typing.
            tellRefusal(save, *text_.tables, number, procedure, d.ErrDesc(),
                        [this](const std::string& processed) { showStored(processed); });
            return false;
        }
        // The form's own part is stored last, because a new document has its number only once
        // create has succeeded.
        return storedOwnFields(save, f.number, prefix);
    });
    // A refused save leaves both number boxes as they were, so the next save is of the same document.
    if (!saved) return false;
    // Only a first save fills the number boxes. The branch is closed with them, since the number
    // now belongs to it.
    if (number.empty()) {
        txtNumber_->setText(QString::fromStdString(f.number.str()));
        txtIdentity_.setText(identityOf(f.number));
        cboBranch_->setEnabled(false);
    }
    showStatus(f.status);
    return true;
}

// The form's word for the library's: a cheque in the register reads as the form has it.
void MoneyForm::showStatus(const std::string& status) {
    showStatusWord(status == text_.storedChequeStatus ? std::string(text_.shownChequeStatus) : status);
}

// Shared by ProcessDocument and showHeader, so a document just processed and one shown again are
// closed alike. showHeader may then open parts of it for a returned document.
void MoneyForm::lockProcessed() {
    Locking(true);
    BankLock(true);
    CreditCardLock(true);
    ImgCodeLookup_.setEnabled(false);
}

bool MoneyForm::ProcessDocument() {
    // These are declared outside the steps handed to saveThenProcess because they carry results
    // between them: manual goes from the question to the processing, and saved and the document
    // are read once all steps are over.
    bool saved = false;
    std::optional<Toolkit::ManualNumber> manual;
    std::unique_ptr<AMBAccountsExt::MoneyDocument> document = text_.verbs.make();
    AMBAccountsExt::MoneyDocument& d = *document;
    const bool processed = saveThenProcess(
        [&] {
            Toolkit::SetStatusText(2, text_.rules.savingText);
            saved = SaveDocument();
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
            manual = Toolkit::AskManualNumber(text_.right, txtIdentity_.text(), text_.manualNumber,
                                              [this](const std::string& identity) { return numberTaken(identity); });
            // Without an answer the processing stops here, while the document stays saved. The
            // step below reads manual without checking it, so it must run only after this one has
            // returned true.
            return manual.has_value();
        },
        text_.processProcedure,
        [&](Toolkit::SaveContext& save) {
            setDocumentHeader(d);
            d.AdoConnectionObject = &save.db;
            d.DocFlag = manual->manual;
            if (manual->manual) d.manualDocIdentity = manual->identity;
            // Read from the box at this point, not earlier: for a new document SaveDocument has
            // only just put the number there.
            d.fields().number = numberShown();
            d.ExchangeVariance = dblExchangeVariance;
            d.FCExchangeVariance = dblFCExchangeVariance;
            if (text_.verbs.process(d)) return true;
            ReleaseNumberingAfterRefusal(save, documentPrefix(), [this, &d] {
                Toolkit::ReportError(text_.description.module, text_.processProcedure, d.ErrDesc());
            });
            return false;
        });
    if (!processed) {
        // When the save went through but the question or the processing did not, the document is
        // still stored, and the status says so. After a refused save clearStatusAfterRefusal has
        // already dealt with it.
        if (saved) showStatusWord("Saved");
        return false;
    }
    // Taken from the document, not from the box, since processing may have given it another
    // number, such as one entered by hand.
    const std::string number = d.fields().number;
    txtNumber_->setText(QString::fromStdString(number));
    txtIdentity_.setText(identityOf(number));
    blnProcessed = true;
    showState(Toolkit::EntryState::Processed);
    // The status bar shows the word the form shows: "Outstanding" for a cheque awaiting the register.
    showStatus(d.fields().status);
    lockProcessed();
    // An advance may still have an amount to allocate, so the offer follows the locking and comes
    // only after processing has succeeded.
    if (chkAdvPayment_.value()) offerAdjust();
    return true;
}

std::string MoneyForm::documentPrefix() const {
    return Toolkit::GetDocumentPrefix(text_.right, Program().Globals.BranchPrefix);
}

std::unique_ptr<AMBAccountsExt::MoneyDocument> MoneyForm::adjustedDocument(const std::string& documentNo) const {
    std::unique_ptr<AMBAccountsExt::MoneyDocument> document = text_.verbs.make();
    // Sets only the header and the number. Nothing is loaded here, so the amounts and the
    // allocation are not the stored ones until the caller, who owns the document, loads them.
    setDocumentHeader(*document);
    document->fields().number = documentNo;
    return document;
}

void MoneyForm::Printing(const std::string& mode) {
    Toolkit::PrintDocument(text_.print, numberShown(), text_.reportFile, mode, RunReport);
}

}  // namespace Accounts
