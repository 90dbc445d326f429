// The storing half of the journal voucher: the checks before saving, Save, Process with its typed
// number, the hand-over to an open bank reconciliation, a stored voucher shown again, the number
// lookup and printing.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <memory>
#include <optional>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccountsExt/Voucher.h"
#include "Components/AMBAccountsExt/VoucherAllocation.h"
#include "Main/Accounts/FormBoxes.h"
#include "Main/Accounts/JournalDocuments.h"
#include "Main/Accounts/JournalGrid.h"
#include "Main/Accounts/frmVouchers.h"
#include "Main/Toolkit/DocumentPrinting.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/ManualNumber.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Accounts {

namespace {

using Toolkit::Program;

// ProcessVoucher and DisplayVoucher report their failures under this name.
constexpr const char* kVoucherModule = "AMB.Voucher";

// Given to AskManualNumber by ProcessVoucher, for the number the user types.
const Toolkit::ManualNumberTexts kVoucherNumberTexts{"Please Enter  Voucher No", "Please Enter Valid Numeric Voucher No ",
                                               "Voucher No Already Exists "};

// Printing passes this with the number in the voucher field; table and column name where that
// number is stored.
const Toolkit::DocumentPrint kVoucherPrint{.printKey = "VOUCHERS",
                                    .masterTable = "Voucher_Master",
                                    .numberColumn = "Voucher_No",
                                    .noNumberText = "Invalid Voucher No",
                                    .notFoundText = "Document No Not found ",
                                    .windowTitle = "Vouchers",
                                    .formulas = Toolkit::FormulaSet::VOU7};

const JournalLookup kVoucherLookup{.documentType = "Voucher", .noun = "Voucher", .plural = "Vouchers"};


}  // namespace

// Checks run from the cheap to the costly and stop at the first refusal, so the user gets one
// message at a time and the database is asked only when the entry itself holds together.
// SaveVoucher calls this first, and ProcessVoucher passes through it by saving.
bool frmVouchers::Validation() {
    if (cboVoucher_.name().empty()) {
        RefuseEntry("Invalid Voucher Name");
        return false;
    }
    if (cboCurrency_->currentText().isEmpty()) {
        RefuseEntry("Invalid Currency");
        return false;
    }
    if (const std::optional<int> row = journal_->incompleteLine()) {
        // Moves to the incomplete row but keeps the column, so the user sees which line is meant.
        Flex_->grid().setCurrentCell(*row, Flex_->grid().currentColumn());
        RefuseEntry("Invalid Voucher entry");
        return false;
    }
    // Worked out afresh from the grid, not read from the footer labels that SaveVoucher stores as
    // amounts.
    if (!AMBAccountsExt::WorkOutVoucherTotals(Flex_->grid(), AmountDigits).balanced()) {
        RefuseEntry("Debit amount should be equal to Credit amount");
        return false;
    }
    // The allocation changes the documents' balances by what the party lines change the party's;
    // with nothing ticked the party line is on account.
    if (AllocationChanged && PartyKind != "General" && holdsAllocation()) {
        // General was ruled out by the condition above, so whatever is not Customer is Vendor
        // here.
        const auto party = PartyKind == "Customer" ? AMBAccountsExt::VoucherParty::Customer
                                                   : AMBAccountsExt::VoucherParty::Vendor;
        // Both sides are compared at AmountDigits, so a difference below the last digit shown does
        // not refuse the voucher. Only the lines of listedParty_ are asked for, the party whose
        // documents the grids hold.
        const double effect = AMBAccountsExt::PartyLinesEffect(Flex_->grid(), party, listedParty_);
        if (!AMBAccounts::AgreeToDigits(GetAdjustedAmounts(), effect, AmountDigits)) {
            RefuseEntry(AMBAccountsExt::kInvalidAdjustment);
            return false;
        }
    }
    // The reference is unique over every voucher; a voucher keeps its own when saved again.
    const std::string reference = txtRefNo_.trimmedText();
    // An empty reference is allowed on any number of vouchers, so it is accepted without a query.
    if (reference.empty()) return true;
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    Db::Recordset holder =
        db->query("SELECT Voucher_No, Voucher_Ref_No FROM Voucher_Master WHERE Voucher_Ref_No = ?", {reference});
    // Empty for a voucher not saved yet, so any stored voucher holding the reference refuses it.
    // For a saved one, its own row is passed over.
    const std::string own = Text::Trim(txtVoucherNo_->text().toStdString());
    // The reference is compared again in code because a database may match text more loosely than
    // character by character, for instance without regard to case. All rows are gone through,
    // since the first may be the voucher itself.
    for (; !holder.eof(); holder.moveNext())
        if (holder["Voucher_Ref_No"].toString() == reference && holder["Voucher_No"].toString() != own) {
            Toolkit::ShowInformation("Reference No. already exists..");
            return false;
        }
    return true;
}

// An empty number field means a new voucher and leads to Create_Voucher; otherwise Update_Voucher
// runs on that number. Success puts the number in the field, so the next Save updates the same
// voucher instead of storing a second one.
bool frmVouchers::SaveVoucher() {
    if (!Validation()) return false;
    const auto& g = Program().Globals;
    const std::string number = Text::Trim(txtVoucherNo_->text().toStdString());
    Toolkit::SetStatusText(2, number.empty() ? "Saving..." : "Updating...");
    // Declared outside the save step because its number is read after the step has ended.
    AMBAccountsExt::Voucher voucher;
    const bool saved = runSave("Save Voucher", [&](Toolkit::SaveContext& save) {
        voucher.AdoConnectionObject = &save.db;
        voucher.ADOConnectionString = g.ConnectionString;
        voucher.CompanyPrefix = g.CompanyPrefix;
        voucher.BranchPrefix = g.BranchPrefix;
        voucher.DocumentPrefix = typePrefix();
        voucher.CurrencyCode = cboCurrencyCode_->currentText().toStdString();
        voucher.Database = g.Database;
        voucher.ForeignCurrencyFlag = false;
        // Every voucher is saved with rate 1 and without the foreign currency flag, whichever
        // currency is chosen.
        voucher.ExchangeRate = 1;
        voucher.VoucherComments = txtComments_.text();
        voucher.VoucherDate = DTPVoucherDate_.value();
        // The amounts are taken from the footer labels, so these must be up to date with the lines
        // before saving.
        voucher.VoucherAmount = LabelValue(*lblDebit_);
        voucher.VoucherFCAmount = LabelValue(*lblFCDebit_);
        voucher.VoucherFor = PartyKind;
        voucher.VoucherGridName = &Flex_->grid();
        voucher.LastUpdate = lastUpdate();
        voucher.VoucherRefNo = txtRefNo_.text();
        if (!number.empty()) voucher.VoucherNo = number;
        voucher.Shown = shownDocument();
        // Left empty when a party's allocation was not touched, which keeps the stored one as it
        // is.
        voucher.Allocation = typedAllocation();
        if (number.empty() ? voucher.Create_Voucher() : voucher.Update_Voucher()) return true;
        // The callback lets the refusal bring up a stored voucher in this window through
        // DisplayVoucher.
        tellRefusal(save, AMBAccountsExt::VoucherTables, number, "Save Voucher", voucher.ErrDesc(),
                    [this](const std::string& processed) { DisplayVoucher(processed); });
        return false;
    });
    if (!saved) {
        // Nothing in the window has been changed at this point, so the user can correct the entry
        // and save again.
        clearStatusAfterRefusal();
        return false;
    }
    txtVoucherNo_->setText(QString::fromStdString(voucher.VoucherNo));
    txtVoucherIdentity_.setText(IdentityPart(voucher.VoucherNo));
    showState(number.empty() ? Toolkit::EntryState::Saved : Toolkit::EntryState::Updated);
    // The type gave the stored voucher its prefix, so it can no longer be chosen once there is a
    // number.
    cboVoucher_.widget().setEnabled(false);
    setChanged(false);
    return true;
}

bool frmVouchers::ProcessVoucher() {
    // Kept apart from the result of saveThenProcess, to tell a voucher that was saved but not
    // processed from one that was not saved at all.
    bool saved = false;
    std::optional<Toolkit::ManualNumber> manual;
    AMBAccountsExt::Voucher voucher;
    // Read once, so the question for the number, the check whether it is taken and the unlocking
    // after a refusal all use the same prefix.
    const std::string prefix = typePrefix();
    const bool processed = saveThenProcess(
        [&] { return saved = SaveVoucher(); },
        [&] {
            // An empty answer makes this step return false, and the voucher is not processed. The
            // numbers already taken are looked up within the voucher's own prefix.
            manual = Toolkit::AskManualNumber(
                "505", txtVoucherIdentity_.text(), kVoucherNumberTexts,
                [&prefix](const std::string& identity) { return JournalNumberTaken(prefix, identity); }, prefix);
            if (manual) showStatusWord("Updated");
            return manual.has_value();
        },
        "Process Voucher",
        [&](Toolkit::SaveContext& save) {
            voucher.ADOConnectionString = Program().Globals.ConnectionString;
            voucher.AdoConnectionObject = &save.db;
            voucher.Shown = shownDocument();
            voucher.DocFlag = manual->manual;
            // The typed number counts only where manual is set; otherwise 0 goes along with a
            // false DocFlag.
            voucher.manualDocIdentity = manual->manual ? manual->identity : 0;
            voucher.VoucherNo = Text::Trim(txtVoucherNo_->text().toStdString());
            voucher.VoucherGridName = &Flex_->grid();
            // This is a new voucher object, so it is loaded from the database into the window's
            // grid before processing. The journal is quiet meanwhile, so that the load is not
            // handled as the user's entries.
            journal_->setQuiet(true);
            const bool loaded = voucher.Get_Voucher();
            journal_->setQuiet(false);
            if (loaded) {
                // Set after the load, so that nothing read from the stored voucher can replace
                // them.
                voucher.DocumentName = Text::Trim(cboVoucher_.name());
                voucher.LastUpdate = lastUpdate();
                if (voucher.Process_Voucher(Text::Trim(txtVoucherNo_->text().toStdString()))) return true;
            }
            // The refusal is dealt with on the connection handed to the callback, not on save.db.
            // The prefix is copied in; the voucher is held by reference and lives in
            // ProcessVoucher, outside this step, so its error text is still there.
            save.afterRefusal([&voucher, prefix](Db::Connection& db) {
                UnlockDocumentType(db, prefix);
                Toolkit::ReportError(kVoucherModule, "Process Voucher", voucher.ErrDesc());
            });
            return false;
        });
    if (!processed) {
        // A refused processing leaves the voucher saved.
        if (saved) statusLabel().setText("Updated");
        return false;
    }
    // Processing may have given a new number in place of the one saved, so both number fields are
    // filled again.
    txtVoucherNo_->setText(QString::fromStdString(voucher.VoucherNo));
    txtVoucherIdentity_.setText(IdentityPart(voucher.VoucherNo));
    showState(Toolkit::EntryState::Processed);
    Locking(true);
    TotalAmount();  // the lines as stored, formatted
    IsProcessed = true;
    setChanged(false);
    return true;
}

// The reconciliation open on one of the voucher's accounts appends the voucher's bank lines.
void frmVouchers::handOverToReconciliation() {
    // Nothing is handed over if no reconciliation is open, if it is already processed, or if no
    // journal line names its bank account. The number is read from the field, so the voucher's
    // final number must be there before this is called.
    Toolkit::BankReconciliationSink* sink = Toolkit::OpenBankReconciliation();
    if (!sink || sink->processed() || !journal_->namesAccount(sink->bankAccountNo().toStdString())) return;
    sink->AddDocumentLines(txtVoucherNo_->text());
}

// Loads the voucher's header and journal lines only; the party frame and the stored allocation are
// added by LookupVoucher.
void frmVouchers::DisplayVoucher(const std::string& voucherNo) {
    const auto& g = Program().Globals;
    try {
        auto db = Db::Connection::open(g.ConnectionString);
        AMBAccountsExt::Voucher voucher;
        voucher.AdoConnectionObject = db.get();
        voucher.ADOConnectionString = g.ConnectionString;
        voucher.VoucherNo = voucherNo;
        voucher.VoucherGridName = &Flex_->grid();
        // The earlier state is put back rather than simply false, so a caller that had the journal
        // quiet still finds it so.
        const bool wasQuiet = journal_->quiet();
        journal_->setQuiet(true);
        const bool loaded = voucher.Get_Voucher();
        journal_->setQuiet(wasQuiet);
        if (!loaded) return;
        txtVoucherIdentity_.setText(IdentityPart(voucher.VoucherNo));
        txtVoucherNo_->setText(QString::fromStdString(voucher.VoucherNo));
        DTPVoucherDate_.setValue(voucher.VoucherDate);
        txtComments_.setText(voucher.VoucherComments);
        // Shown with its reference, so that saving it again keeps it.
        txtRefNo_.setText(voucher.VoucherRefNo);
        IsProcessed = voucher.ProcessedFlag;
        // The match ignores case. An unknown code gives -1, and the currency then stays as chosen.
        const int currency = cboCurrencyCode_->findText(QString::fromStdString(voucher.CurrencyCode).toUpper(),
                                                        Qt::MatchFixedString);
        if (currency >= 0) {
            cboCurrencyCode_->setCurrentIndex(currency);
            // Names and codes are parallel lists, so the same index must be set in both.
            cboCurrency_->setCurrentIndex(currency);
        }
        cboVoucher_.setCode(voucher.DocumentPrefix);
        // A voucher stored without a party kind counts as General, so partyGrids has no side to
        // show for it.
        PartyKind = Text::Trim(voucher.VoucherFor).empty() ? std::string("General") : voucher.VoucherFor;
        // A cancelled voucher is locked like a processed one, though IsProcessed follows the
        // processed flag alone. With both flags set, the state shown is Cancelled.
        const bool closed = voucher.ProcessedFlag || voucher.CanceledFlag;
        showState(voucher.CanceledFlag    ? Toolkit::EntryState::Cancelled
                  : voucher.ProcessedFlag ? Toolkit::EntryState::Processed
                                          : Toolkit::EntryState::Saved);
        TotalAmount();
        Locking(closed);
        // Comes after Locking, so the type stays closed even when the rest of an open voucher can
        // be edited.
        cboVoucher_.widget().setEnabled(false);
        setChanged(false);
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kVoucherModule, "Display Voucher", error, false);
    }
}

void frmVouchers::Display(std::string_view member, const std::string& documentNo) {
    // Any other member name is passed over without a message.
    if (member == "DisplayVoucher") DisplayVoucher(documentNo);
}

void frmVouchers::LookupVoucher() {
    std::optional<std::string> number;
    try {
        number = LookupJournalDocument(kVoucherLookup, this);
    } catch (const std::exception&) {
        // The lookup passes its failures over.
    }
    if (number) {
        // Clears the window before the load, so nothing of the voucher shown before mixes with the
        // new one. It runs only once a number was picked; leaving the lookup keeps the current
        // entry.
        NewRecord();
        IsDisplaying = true;
        DisplayVoucher(*number);
        showPartyFrame();
        // These need the number, IsProcessed and PartyKind that DisplayVoucher has just set. A
        // General voucher has no allocation to show.
        if (PartyKind == "Customer") DisplaySalesAdjustments();
        if (PartyKind == "Vendor") DisplayPurchaseAdjustments();
        FormatRows();
        IsDisplaying = false;
        // Totalled only after the stored allocation is on the grids, and formatted last because
        // FormatColumns rewrites the label texts.
        CalculateTotalBalance();
        CalculateTotalAmount();
        FormatColumns();
    }
    setChanged(false);
    // Reached whether or not a voucher was picked, so the image does not stay open after a
    // cancelled lookup.
    ImgVoucherNo_.showClosed();
}

void frmVouchers::Printing(const std::string& mode) {
    Toolkit::PrintDocument(kVoucherPrint, Text::Trim(txtVoucherNo_->text().toStdString()), "Vouchers.rpt", mode, RunReport);
}

}  // namespace Accounts
