// The storing half of the debit and credit memo: the checks before saving, Save with the party
// read from its card, Process with its typed number, a stored memo shown again, the number lookup
// and printing.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <optional>

#include "Components/AMBAccountsExt/DebitCreditNote.h"
#include "Main/Accounts/FormBoxes.h"
#include "Main/Accounts/JournalDocuments.h"
#include "Main/Accounts/JournalGrid.h"
#include "Main/Accounts/frmDebitCreditNote.h"
#include "Main/Toolkit/DocumentPrinting.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/ManualNumber.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace Accounts {

namespace {

using Toolkit::Program;

// Names the module in the error reports of SaveVoucher. Processing, display and printing report
// under kDebitCreditNoteModule, which is spelled differently.
constexpr const char* kMemoSaveModule = "AMB.DebitCreditMemo";

const Toolkit::ManualNumberTexts kMemoNumberTexts{"Please Enter  Debit/Credit Memo No",
                                               "Please Enter Valid Numeric Debit/Credit Memo No ",
                                               "Debit/Credit Memo No Already Exists "};

// The number column is searched in the master table for the number Printing hands over, and the
// two texts answer a missing number and one that isn't found.
const Toolkit::DocumentPrint kMemoPrint{.printKey = "DEBIT-CREDIT-NOTE",
                                    .masterTable = "Voucher_Master",
                                    .numberColumn = "Voucher_No",
                                    .noNumberText = "Invalid No",
                                    .notFoundText = "Document No Not found ",
                                    .windowTitle = "Credit Memo/Debit Memo",
                                    .formulas = Toolkit::FormulaSet::VOU7,
                                    .errorModule = kDebitCreditNoteModule};

const JournalLookup kMemoLookup{.documentType = "DebitCredit", .noun = "Memo", .plural = "Memos"};


}  // namespace

// The checks run in order, and the first that fails tells its reason and ends the validation.
// Nothing is stored here; the grid's current cell is all that moves.
bool frmDebitCreditNote::Validation() {
    if (memoName().empty()) {
        RefuseEntry("Invalid Voucher Name");
        return false;
    }
    // The user can't choose the currency directly. It comes from Init, from the party's card or
    // from a stored memo.
    if (cboCurrency_->currentText().isEmpty()) {
        RefuseEntry("Invalid Currency");
        return false;
    }
    GridModel::Grid& g = Flex_->grid();
    g.setCurrentCell(1, g.currentColumn());
    const std::optional<int> incomplete = journal_->incompleteLine();
    // An empty first line means a memo without lines, which is refused like an incomplete one.
    if (incomplete || Text::Trim(g.text(1, 1)).empty()) {
        // The cursor goes to the incomplete line before the message, so the user sees which one is
        // meant.
        if (incomplete) g.setCurrentCell(*incomplete, g.currentColumn());
        RefuseEntry("Invalid Voucher entry");
        return false;
    }
    // This asks only that a code was typed. Whether such a party exists is found out when
    // SaveVoucher reads the card.
    if (txtCode_.trimmedText().empty()) {
        RefuseEntry("Account Code cannot be blank");
        return false;
    }
    return true;
}

// Runs the checks, reads the party's card, then creates or updates the memo inside runSave, and
// brings the screen in line only after that succeeded. ProcessVoucher uses it as its first step
// and relies on false meaning that the memo was not stored.
bool frmDebitCreditNote::SaveVoucher() {
    if (!Validation()) return false;
    const auto& g = Program().Globals;
    const bool vendor = cboType_.box().currentText() == "Vendor";
    const std::string typedCode = g.CompanyPrefix + txtCode_.trimmedText();
    // A typed code is read from its card, so the memo stores the party's own code and name.
    const PartyCard party = ReadParty(vendor, typedCode);
    // An unknown party ends the save before anything is written, with the library's own reason as
    // the message.
    if (!party.found) {
        Toolkit::ReportError(kMemoSaveModule, "Save Voucher", party.refusal);
        return false;
    }
    // Has to come before the store below, which takes the name and the currency code from the
    // controls. This call sets them to those of the card just read.
    showParty(party);
    // The number is read once, before the save. It decides between creating and updating, and
    // further down between the states Saved and Updated.
    const std::string number = Text::Trim(txtVoucherNo_->text().toStdString());
    Toolkit::SetStatusText(2, number.empty() ? "Saving..." : "Updating...");
    AMBAccountsExt::DebitCreditNote memo;
    const bool saved = runSave("Save Voucher", [&](Toolkit::SaveContext& save) {
        // The memo works on the connection that runSave hands in, so its writes belong to that
        // save.
        memo.AdoConnectionObject = &save.db;
        memo.ADOConnectionString = g.ConnectionString;
        memo.CompanyPrefix = g.CompanyPrefix;
        memo.BranchPrefix = g.BranchPrefix;
        memo.DocumentPrefix = typePrefix();
        // A note for a party of another currency is kept under the home code, its flag set: the
        // library takes the home code itself only for a note not flagged foreign.
        memo.CurrencyCode = g.HomeCurrencyCode;
        memo.Database = g.Database;
        // With home currency USD and a EUR party, the code stored is USD and the flag is true; for
        // a USD party the flag is false.
        memo.ForeignCurrencyFlag = cboCurrencyCode_->currentText().toStdString() != g.HomeCurrencyCode;
        memo.VoucherComments = txtComments_.text();
        memo.VoucherDate = DTPVoucherDate_.value();
        // The amounts are those TotalAmount last put into the labels. For home-currency credit
        // lines of 100 and 50, both amounts are 150, and since the credit label is the larger, the
        // party gets 150 as its debit further down.
        memo.VoucherAmount = LabelValue(*lblBalance_);
        memo.VoucherFCAmount = LabelValue(*lblFCBalance_);
        memo.mType = cboType_.box().currentText().toStdString();
        memo.mAccountNo = party.code;
        memo.mAccountName = txtName_.text();
        // The party stands opposite the lines.
        const bool linesInCredit = LabelValue(*lblFCCredit_) > LabelValue(*lblFCDebit_);
        (linesInCredit ? memo.mAmountdr : memo.mAmountcr) = LabelValue(*lblBalance_);
        (linesInCredit ? memo.mAmountFCdr : memo.mAmountFCcr) = LabelValue(*lblFCBalance_);
        memo.LastUpdate = lastUpdate();
        memo.VoucherGridName = &Flex_->grid();
        // The number is passed on for an update only; a new memo gets its number from the library.
        if (!number.empty()) memo.VoucherNo = number;
        memo.Shown = shownDocument();
        if (number.empty() ? memo.Create_Voucher() : memo.Update_Voucher()) return true;
        // The callback lets a refusal replace the screen with the stored memo, for the case that
        // it turns out to be processed already.
        tellRefusal(save, AMBAccountsExt::VoucherTables, number, "Save Voucher", memo.ErrDesc(),
                    [this](const std::string& processed) { DisplayVoucher(processed); }, kMemoSaveModule);
        return false;
    });
    if (!saved) {
        clearStatusAfterRefusal();
        return false;
    }
    // The memo object is declared outside the lambda so that the number it holds after the save
    // can be read here.
    lblVoucherIdentity_->setText(QString::fromStdString(IdentityPart(memo.VoucherNo)));
    txtVoucherNo_->setText(QString::fromStdString(memo.VoucherNo));
    showState(number.empty() ? Toolkit::EntryState::Saved : Toolkit::EntryState::Updated);
    // The memo is now stored under the prefix of this name, so the name stays closed until
    // NewRecord opens it.
    cboVoucher_.widget().setEnabled(false);
    setChanged(false);
    return true;
}

// Hands three steps to saveThenProcess: saving the screen, settling the number, and processing the
// stored memo. The manual number and the memo object live at this level because a later step or
// the code after the call still needs them.
bool frmDebitCreditNote::ProcessVoucher() {
    bool saved = false;
    std::optional<Toolkit::ManualNumber> manual;
    AMBAccountsExt::DebitCreditNote memo;
    const std::string prefix = typePrefix();
    const bool processed = saveThenProcess(
        [&] { return saved = SaveVoucher(); },
        [&] {
            // A typed number counts as taken if JournalNumberTaken finds it under the prefix of
            // this memo's type.
            manual = Toolkit::AskManualNumber(
                "504", lblVoucherIdentity_->text().toStdString(), kMemoNumberTexts,
                [&prefix](const std::string& identity) { return JournalNumberTaken(prefix, identity); }, prefix);
            if (manual) showStatusWord("Updated");
            // Without a number the step answers false, and the processing is not carried out.
            return manual.has_value();
        },
        "Process Voucher",
        [&](Toolkit::SaveContext& save) {
            memo.AdoConnectionObject = &save.db;
            memo.Shown = shownDocument();
            memo.ADOConnectionString = Program().Globals.ConnectionString;
            memo.DocFlag = manual->manual;
            // The typed identity is passed on only for a manual number; otherwise it is 0 and the
            // flag above is false.
            memo.manualDocIdentity = manual->manual ? manual->identity : 0;
            memo.VoucherNo = Text::Trim(txtVoucherNo_->text().toStdString());
            memo.LastUpdate = lastUpdate();
            memo.VoucherGridName = &Flex_->grid();
            journal_->setQuiet(true);
            // The memo is read back by the number just saved, so processing works on what is
            // stored and not on the controls. The lines are loaded into the grid on screen, and
            // the journal is quiet meanwhile so that this doesn't count as editing.
            const bool loaded = memo.Get_Voucher();
            journal_->setQuiet(false);
            if (loaded) {
                // Set after loading, so the name chosen on screen is the one that goes into the
                // processing.
                memo.DocumentName = memoName();
                if (memo.Process_Voucher(Text::Trim(txtVoucherNo_->text().toStdString()))) return true;
            }
            // This runs after the lambda has returned, on a connection it is handed. It can still
            // use memo because that belongs to the whole method, and it takes its own copy of the
            // prefix. It releases the document type and tells the library's reason.
            save.afterRefusal([&memo, prefix](Db::Connection& db) {
                UnlockDocumentType(db, prefix);
                Toolkit::ReportError(kDebitCreditNoteModule, "Process Voucher", memo.ErrDesc());
            });
            return false;
        });
    // If saving itself failed, SaveVoucher has already dealt with it, and the status is left
    // alone.
    if (!processed) {
        // A refused processing leaves the memo saved.
        if (saved) statusLabel().setText("Updated");
        return false;
    }
    lblVoucherIdentity_->setText(QString::fromStdString(IdentityPart(memo.VoucherNo)));
    // Processing can replace the temporary number with the final one, so the box must follow, or
    // later printing would ask for the old number.
    txtVoucherNo_->setText(QString::fromStdString(memo.VoucherNo));
    showState(Toolkit::EntryState::Processed);
    Locking(true);
    TotalAmount();  // the lines as stored, formatted
    setChanged(false);
    return true;
}

// Reads on a connection of its own, and the library fills the lines straight into the grid. The
// other controls are set only after the load succeeded. Failures are reported here and don't reach
// the caller.
void frmDebitCreditNote::DisplayVoucher(const std::string& voucherNo) {
    const auto& g = Program().Globals;
    try {
        auto db = Db::Connection::open(g.ConnectionString);
        AMBAccountsExt::DebitCreditNote memo;
        memo.AdoConnectionObject = db.get();
        memo.ADOConnectionString = g.ConnectionString;
        memo.VoucherNo = voucherNo;
        memo.VoucherGridName = &Flex_->grid();
        // The former quiet state is put back instead of simply being switched off, so a caller
        // that had already made the journal quiet finds it so.
        const bool wasQuiet = journal_->quiet();
        journal_->setQuiet(true);
        const bool loaded = memo.Get_Voucher();
        journal_->setQuiet(wasQuiet);
        if (!loaded) return;
        lblVoucherIdentity_->setText(QString::fromStdString(IdentityPart(memo.VoucherNo)));
        txtVoucherNo_->setText(QString::fromStdString(memo.VoucherNo));
        DTPVoucherDate_.setValue(memo.VoucherDate);
        txtComments_.setText(memo.VoucherComments);
        // The party type comes before the code and name, because the change handler of cboType_
        // clears both.
        cboType_.setIndex(cboType_.box().findText(QString::fromStdString(memo.mType), Qt::MatchFixedString));
        // The two characters of the company prefix are cut off here too, as in showParty.
        txtCode_.setText(memo.mAccountNo.size() > 2 ? memo.mAccountNo.substr(2) : std::string());
        txtName_.setText(memo.mAccountName);
        const int currency =
            cboCurrencyCode_->findText(QString::fromStdString(memo.CurrencyCode), Qt::MatchFixedString);
        if (currency >= 0) cboCurrencyCode_->setCurrentIndex(currency);
        // The currency name follows the code combo even if the code wasn't listed, so the pair
        // stays in step.
        cboCurrency_->setCurrentIndex(cboCurrencyCode_->currentIndex());
        cboVoucher_.setCode(memo.DocumentPrefix);
        // Cancelled is tested first, so a memo that was processed and then cancelled is shown as
        // cancelled.
        showState(memo.CanceledFlag    ? Toolkit::EntryState::Cancelled
                  : memo.ProcessedFlag ? Toolkit::EntryState::Processed
                                       : Toolkit::EntryState::Saved);
        TotalAmount();
        Locking(memo.ProcessedFlag || memo.CanceledFlag);
        // Has to follow Locking, which opens the memo name again for a memo that is neither
        // processed nor cancelled.
        cboVoucher_.widget().setEnabled(false);
        setChanged(false);
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kDebitCreditNoteModule, "Display Voucher", error, true);
    }
}

void frmDebitCreditNote::Display(std::string_view member, const std::string& documentNo) {
    // Other member names are passed over without a message.
    if (member == "DisplayVoucher") DisplayVoucher(documentNo);
}

// The memo on screen is replaced without a question.
void frmDebitCreditNote::LookupMemo() {
    std::optional<std::string> number;
    try {
        number = LookupJournalDocument(kMemoLookup, this);
    } catch (const std::exception&) {
        // The lookup passes its failures over.
    }
    if (number) {
        // The screen is emptied first, so if the picked memo can't be loaded, a blank new memo is
        // left and not the lines of the former one.
        NewRecord();
        DisplayVoucher(*number);
    }
    setChanged(false);
    ImgVoucherNo_.showClosed();
}

void frmDebitCreditNote::Printing(const std::string& mode) {
    // The report is asked for by the number in the hidden box, so it covers the memo as stored;
    // changes not yet saved don't appear in it.
    Toolkit::PrintDocument(kMemoPrint, Text::Trim(txtVoucherNo_->text().toStdString()), "Vouchers.rpt", mode, RunReport);
}

}  // namespace Accounts
