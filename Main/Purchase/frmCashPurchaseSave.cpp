// The storing half of the cash purchase: the checks before saving, Save, Process, printing, and
// a stored purchase shown again (its number and tax-code lookups and DisplayCashPurchase).

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "Components/AMBPurchase/CashPurchase.h"
#include "Main/Purchase/PurchaseLookups.h"
#include "Main/Purchase/frmCashPurchase.h"
#include "Main/Toolkit/BankChequeChoice.h"
#include "Main/Toolkit/DocumentLookups.h"
#include "Main/Toolkit/DocumentPrefixes.h"
#include "Main/Toolkit/DocumentPrinting.h"
#include "Main/Toolkit/FieldProcedures.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/FormBoxes.h"
#include "Main/Toolkit/GridProcedures.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/ManualNumber.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/Refusal.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Purchase {

namespace {

namespace CashCol = AMBPurchase::CashPurchaseGrid;
using Toolkit::Program;

// The key under which the purchase's document prefix is looked up and a typed final number is
// asked for. Save, Process and the check for a taken number share it, so all of them build numbers
// with the same prefix.
constexpr const char* kCashPurchaseRight = "411";

// Filled by position: the text for no number typed, then for one that is not numeric, then for one
// already in use. A change of order would compile and show the wrong refusal.
const Toolkit::ManualNumberTexts kManualCashPurchaseNumber{"Please Enter Cash Purchase No",
                                                           "Please Enter Valid Numeric Cash Purchase No ",
                                                           "Cash Purchase No Already Exists "};

const Toolkit::DocumentPrint kCashPurchasePrint{.printKey = "CASH PURCHASE",
                                                .masterTable = "Cash_Purchase_Master",
                                                .numberColumn = "Cash_Pur_Inv_No",
                                                .noNumberText = "Invalid Cash Purchase No",
                                                .notFoundText = "Cash Purchase Not found.",
                                                .windowTitle = "Cash Purchase",
                                                .formulas = Toolkit::FormulaSet::DOC9,
                                                .party = Toolkit::Party::Vendor,
                                                .trimmedPhone = true,
                                                .errorModule = kCashPurchaseModule};

// The purchases of this company and branch.
const Toolkit::DocumentListLookup kCashPurchases{
    .table = "Cash_Purchase_Master",
    .numberColumn = "Cash_Pur_Inv_No",
    .numberHeading = "Purchase Invoice No",
    .identityColumn = "Cash_Pur_Inv_Identity",
    .dateColumn = "Cash_Pur_Inv_Date",
    .dateHeading = "Date",
    .nameColumn = "Vendor_Name",
    .nameHeading = "Vendor Name",
    .criteria = 1,
    .request = {.Caption = "Cash Purchase Number Lookup", .DisplayName = "Cash Purchases", .LookupName = {}},
    .dialog = Toolkit::ShowPurchaseLookup,
    .processedColumn = "Process_Flag"};

// Takes the day alone; no time of day is carried over from the box.
Text::DateTime dateOf(const QDateEdit& box) {
    const QDate date = box.date();
    return Text::DateTime::fromDate(date.year(), date.month(), date.day());
}

// A final number is taken when this company's branch already has a purchase of that prefix under
// it; temporary numbers never match.
bool purchaseNumberTaken(const std::string& identity) {
    // The number is put together in full before it is compared, because the table holds whole
    // numbers while the user types just the last part. An identity of 1025 is looked for as
    // company prefix, branch prefix, document prefix and then 1025.
    const auto& g = Program().Globals;
    const std::string number =
        g.CompanyPrefix + g.BranchPrefix + Toolkit::GetDocumentPrefix(kCashPurchaseRight, g.BranchPrefix) + identity;
    auto db = Db::Connection::open(g.ConnectionString);
    // The number goes in as a bound parameter, so its characters cannot alter the statement. One
    // matching row is enough to call it taken.
    return !db->query("SELECT Cash_Pur_Inv_No FROM Cash_Purchase_Master WHERE Cash_Pur_Inv_No = ?", {number}).empty();
}

}  // namespace

// Stops at the first failure, so the user is told of one thing at a time: vendor, reference,
// currency and payment first, then the lines from the top. SaveCashPurchase runs it before
// anything is stored, and Process passes through it by way of that save.
bool frmCashPurchase::Validation() {
    if (vendor_.name.text().empty() || vendor_.code.text().empty()) {
        Toolkit::Refuse(vendor_.code, "Invalid Vendor Details");
        return false;
    }
    if (txtRefno_.trimmedText().empty()) {
        Toolkit::Refuse(txtRefno_, "Invalid Vendor Reference No.", Prompt::Icon::Information);
        return false;
    }
    if (cboCurrency_->currentText().isEmpty()) {
        Toolkit::Refuse(*cboCurrency_, "Invalid Currency");
        return false;
    }
    if (Toolkit::ShowsEntry(*cboPayType_, "CREDIT CARD") && !card_->complete()) return false;
    // A cheque needs both its number and its bank. Cash reaches neither this check nor the card's.
    if (Toolkit::ShowsEntry(*cboPayType_, "CHEQUE") &&
        (Toolkit::TrimmedOf(*txtChequeNo_).empty() || bank_->bankName().empty())) {
        Toolkit::Refuse(*txtChequeNo_, "Invalid Cheque Details");
        return false;
    }
    // Every line the purchase stores: to the first with neither item code nor name.
    const GridModel::Grid& g = flex_->grid();
    for (int row = 1; row < g.rows(); ++row) {
        if (lines_->lines().isBlank(row)) {
            if (row > 1) return true;
            Toolkit::RefuseCell(*flex_, "Invalid Item Details", row, CashCol::ItemCode);
            return false;
        }
        // Zero and negative quantities are both refused, on a free line too: the free mark excuses
        // the price below, not the quantity.
        if (!(g.value(row, CashCol::Quantity) > 0)) {
            Toolkit::RefuseCell(*flex_, "Invalid Quantity", row, CashCol::Quantity);
            return false;
        }
        // A price of 0.00 is a free line's only, as on every other priced document.
        if (!(g.value(row, CashCol::FCUnitPrice) > 0) && g.value(row, CashCol::FreeOfCharge) == 0) {
            Toolkit::RefuseCell(*flex_, "Invalid Price", row, CashCol::FCUnitPrice);
            return false;
        }
        // A line typed by name alone has no item code and passes without a location. The code is
        // what is tested, but the error is put on the location name, the cell the user can fill.
        if (!Text::Trim(g.text(row, CashCol::ItemCode)).empty() &&
            Text::Trim(g.text(row, CashCol::LocationCode)).empty()) {
            Toolkit::FlexCellError(*flex_, row, CashCol::LocationName, "Invalid Location Name");
            return false;
        }
    }
    // Reached when the lines run to the last row of the grid with no blank one among them.
    return true;
}

// Copies the form into the library's object and stores nothing itself. The connection of the
// running save and the document shown are left to SaveCashPurchase, which sets them once the save
// has begun.
void frmCashPurchase::setSaveProperties(AMBPurchase::CashPurchase& p) const {
    const auto& g = Program().Globals;
    p.ConnectionString = g.ConnectionString;
    p.BranchPrefix = g.BranchPrefix;
    p.CompanyPrefix = g.CompanyPrefix;
    p.DocumentPrefix = Toolkit::GetDocumentPrefix(kCashPurchaseRight, g.BranchPrefix);
    p.CurrencyCode = cboCurrencyCode_->currentText().toStdString();
    // The purchase is stored as a home currency one at a rate of 1, whatever currency code goes
    // with it, so an amount of 250.00 counts as 250.00 in the foreign currency fields as well.
    p.ForeignCurrencyFlag = false;
    p.ExchangeRate = 1;
    p.CashPurInvDate = header_.date.value();
    p.VendorCode = fullVendorCode();
    p.VendorName = vendor_.name.trimmedText();
    p.VendorRefInvoiceNo = txtRefno_.trimmedText();
    p.VendorRefInvoiceDate = dtpRefDate_.value();
    p.Purchase_Type = cboPurType_->currentText().toStdString();
    // Of the footer's figures the discount percentage and amount are handed over; sub total, tax
    // amount and net total are not set here.
    p.CashPurInvDiscPercent = Toolkit::FigureOf(txtFcDiscPercent_);
    p.CashPurInvFCDiscAmount = Toolkit::FigureOf(txtFCDiscAmt_);
    const std::string comments = txtComments_->toPlainText().toStdString();
    // Blank comments are stored as one space. DisplayCashPurchase trims before it tests, so that
    // space does not come back into the box as a comment.
    p.CashPurInvComments = Text::Trim(comments).empty() ? " " : comments;
    p.Payment_Type = cboPayType_->currentText().toStdString();
    // Cheque details go along only with a cheque payment, and card details below only with a card.
    // Text left in those boxes from an earlier choice of payment is therefore not stored.
    if (Toolkit::ShowsEntry(*cboPayType_, "CHEQUE")) {
        p.ChequeBank = bank_->bankName();
        p.Cheque_Bank_AccountNo = Text::Trim(bank_->accountNo());
        p.ChequeNo = Toolkit::TrimmedOf(*txtChequeNo_);
        p.ChequeToPay = Toolkit::TrimmedOf(*txtChequePayTo_);
        p.ChequeDate = dateOf(*DtpChequeDate_);
    }
    if (Toolkit::ShowsEntry(*cboPayType_, "CREDIT CARD")) {
        p.CreditCardNo = Toolkit::TrimmedOf(*card_->number);
        p.CreditCardCode = Toolkit::TrimmedOf(*card_->codes);
        p.CreditCardName = Toolkit::TrimmedOf(*card_->cards);
    }
    // A pointer to the form's own grid, not a copy: the library works on the live lines, and the
    // object must not be used after the form is gone.
    p.GridName = &flex_->grid();
    p.LastUpdate = lastUpdate();
    // The code is stored with both prefixes in front, and DisplayCashPurchase drops the first four
    // characters again. The two prefixes together must therefore be four characters long, or the
    // code shown would differ from the one typed.
    p.TaxCode = g.CompanyPrefix + g.BranchPrefix + txtTaxCode_.trimmedText();
    p.TaxDescription = txtTaxDescription_.trimmedText();
    // A new purchase has no number yet and leaves the field unset; after a successful create
    // SaveCashPurchase reads the number to show from this same field.
    if (!Toolkit::TrimmedOf(*txtCMNo_).empty()) p.CashPurInvNo = Toolkit::TrimmedOf(*txtCMNo_);
}

bool frmCashPurchase::SaveCashPurchase() {
    if (!Validation()) return false;
    // Read before the save because it decides twice: empty means create and the state Saved,
    // filled means update and Updated. By the time the state is chosen the purchase has its
    // number, so the box could no longer tell the two apart.
    const std::string number = Toolkit::TrimmedOf(*txtCMNo_);
    AMBPurchase::CashPurchase purchase;
    setSaveProperties(purchase);
    const bool saved = runSave("Save Cash Purchase", [&](Toolkit::SaveContext& save) {
        purchase.AdoConnectionObject = &save.db;
        purchase.Shown = shownDocument();
        if (number.empty() ? purchase.Create_Cash_Purchase_Invoice() : purchase.Update_Cash_Purchase_Invoice())
            return true;
        // The refusal is told with the number as it was before the save, and with a way to show a
        // stored purchase in the form, should that be what the user has to see.
        tellRefusal(save, AMBPurchase::CashPurchaseTables, number, "Save Cash Purchase", purchase.ErrDesc(),
                    [this](const std::string& processed) { DisplayCashPurchase(processed); });
        return false;
    });
    if (!saved) return false;
    // The form is filled again from the stored purchase rather than left as typed, so number,
    // lines and figures are those the library wrote.
    showStoredDocument([this](const std::string& stored) { DisplayCashPurchase(stored); }, purchase.CashPurInvNo,
               number.empty() ? Toolkit::EntryState::Saved : Toolkit::EntryState::Updated);
    return true;
}

// Three steps are handed over: the save, the question for the final number, and the processing.
// The object here is not the one the save used and gets no grid, so the lines must have been
// stored before it runs.
bool frmCashPurchase::ProcessMemo() {
    const auto& g = Program().Globals;
    std::optional<Toolkit::ManualNumber> manual;
    AMBPurchase::CashPurchase purchase;
    const bool processed =
        saveThenProcess([this] { return SaveCashPurchase(); },
                        [&] {
                            manual = Toolkit::AskManualNumber(kCashPurchaseRight, header_.identity->text().toStdString(),
                                                              kManualCashPurchaseNumber, purchaseNumberTaken);
                            // No answer means no processing. The step below reads the answer
                            // without testing it, so it must not run unless this one returned
                            // true.
                            return manual.has_value();
                        },
                        "Process Memo",
                        [&](Toolkit::SaveContext& save) {
                            purchase.ConnectionString = g.ConnectionString;
                            purchase.AdoConnectionObject = &save.db;
                            purchase.Shown = shownDocument();
                            purchase.DocFlag = manual->manual;
                            if (manual->manual) purchase.manualDocIdentity = manual->identity;
                            purchase.TaxCode = txtTaxCode_.trimmedText();
                            purchase.TaxType = "CP";
                            purchase.TaxDescription = txtTaxDescription_.trimmedText();
                            purchase.Cheque_Bank_AccountNo = bank_->accountNo();
                            // Read inside the step, not before it: a first save has only just put
                            // the number into this box.
                            purchase.CashPurInvNo = txtCMNo_->text().toStdString();
                            purchase.Payment_Type = Toolkit::TrimmedOf(*cboPayType_);
                            purchase.LastUpdate = lastUpdate();
                            purchase.PurchaseLogPrefix =
                                Toolkit::GetDocumentPrefix(Toolkit::kPurchaseLogRight, Text::Trim(g.BranchPrefix));
                            purchase.StockMovementPrefix =
                                Toolkit::GetDocumentPrefix(Toolkit::kStockMovementRight, Text::Trim(g.BranchPrefix));
                            if (purchase.Process_Cash_Purchase()) return true;
                            // The report is put off until after the refusal and holds the object
                            // by reference, which is why purchase is declared outside the steps
                            // and outlives them.
                            save.afterRefusal([&purchase](Db::Connection&) {
                                Toolkit::ReportError(kCashPurchaseModule, "Process Memo", purchase.ErrDesc());
                            });
                            return false;
                        });
    if (!processed) return false;
    // The number comes from the processed object, since the box still holds the one the purchase
    // was saved under.
    showStoredDocument([this](const std::string& stored) { DisplayCashPurchase(stored); }, purchase.CashPurInvNo,
               Toolkit::EntryState::Processed);
    // The word the library stored: "In Transit" until a cheque or card payment is cleared.
    const std::string status = Toolkit::GetFldValue("Cash_Purchase_Master", "Status", "Cash_Pur_Inv_No", purchase.CashPurInvNo);
    if (!status.empty()) showStatusWord(status);
    return true;
}

// Prints the stored purchase by its number, so edits not yet saved do not appear. A cancelled one
// is refused before the table is asked, and errors already recorded are shown in place of the
// report.
void frmCashPurchase::Printing(const std::string& mode) {
    const std::string number = Toolkit::TrimmedOf(*txtCMNo_);
    if (number.empty()) {
        Toolkit::ShowInformation("Invalid Cash Purchase No");
        return;
    }
    if (entryState() == Toolkit::EntryState::Cancelled) {
        Toolkit::ShowInformation("Cash Purchase Cancelled");
        return;
    }
    if (!Toolkit::ExistDocument("Cash_Purchase_Master", "Cash_Pur_Inv_No", number)) {
        Toolkit::ShowInformation("Cash Purchase Not found.");
        return;
    }
    if (Program().Errors.Count() > 0) {
        Toolkit::frmErrors::Show();
        return;
    }
    Toolkit::PrintDocument(kCashPurchasePrint, number, "CashPurchase.rpt", mode, RunReport);
}

// ---- a stored purchase ----

void frmCashPurchase::LookupCashPurchase() {
    const std::optional<std::string> number = Toolkit::PickDocumentNumber(kCashPurchases, this);
    if (number) {
        // The form is emptied before the load, so a picked purchase that cannot be loaded leaves a
        // new record behind, not the one shown earlier.
        NewRecord();
        DisplayCashPurchase(*number);
    }
    setChanged(false);
    header_.lookup.showClosed();
}

void frmCashPurchase::LookupTaxCode() {
    if (!Toolkit::PickTaxCode("Purchase", this, {txtTaxCode_, txtTaxDescription_, txtTaxRate_})) return;
    setChanged(true);
    // The new code brings its own rate, so the totals are worked out again at once.
    NetTotal(CashDiscountMode::DiscountPercent);
    imgTaxCode_.showClosed();
}

void frmCashPurchase::Display(std::string_view member, const std::string& documentNo) {
    if (member == "DisplayCashPurchase") DisplayCashPurchase(documentNo);
}

// The lines are read into a grid of their own first: a purchase that cannot be read changes
// nothing, and one that can replaces every line the form showed.
void frmCashPurchase::DisplayCashPurchase(const std::string& cashPurchaseNo) {
    const auto& g = Program().Globals;
    GridModel::Grid loaded(2, CashCol::Columns);
    AMBPurchase::CashPurchase p;
    try {
        p.ConnectionString = g.ConnectionString;
        p.CashPurInvNo = Text::Trim(cashPurchaseNo);
        p.GridName = &loaded;
        // A plain false leaves quietly, while an exception is reported. Both happen before
        // NewRecord, so the form still shows what it did.
        if (!p.Get_Direct_PInvoice()) return;
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kCashPurchaseModule, "DisplayCashPurchase", error, true);
        return;
    }
    // Another company's or branch's purchase is never shown here: a save would store it under ours.
    if (p.CompanyPrefix != g.CompanyPrefix || p.BranchPrefix != g.BranchPrefix) return;
    NewRecord();
    GridModel::Grid& grid = flex_->grid();
    // Stays on while rows are copied and completed, and is turned off after the loop. A return
    // added in between would leave the lines marked as loading.
    lines_->lines().setLoading(true);
    // The grid grows but does not shrink: 20 rows stay 20 for a purchase of 5, leaving room to
    // type, and become 30 for one of 30.
    grid.setRows(std::max(grid.rows(), loaded.rows()));
    for (int row = 1; row < loaded.rows(); ++row) {
        for (int col = 0; col < CashCol::Columns && col < grid.columns(); ++col)
            grid.setText(row, col, loaded.text(row, col));
        // A blank row is passed over, not taken as the end as in Validation, so filled rows below
        // it are still completed.
        if (lines_->lines().isBlank(row)) continue;
        // The tick the library loads marks the tax type, which a save stores again.
        if (GridModel::readsAsTicked(grid.text(row, CashCol::Taxable))) grid.setText(row, CashCol::TaxType, "Taxable");
        lines_->showFree(row);
        if (!Text::Trim(grid.text(row, CashCol::ItemCode)).empty()) {
            grid.setCellData(
                row, CashCol::ItemName,
                Toolkit::GetFldValue("Item_Master", "Description", "Item_Code", lines_->lines().itemCode(row)));
            if (const std::optional<int> type = Toolkit::ItemTypeOf(lines_->lines().itemCode(row)))
                lines_->lines().shadeLocation(row, *type == 0);
        }
    }
    lines_->lines().setLoading(false);

    // The box shows the number without its first seven characters, the prefixes. The whole number
    // goes into the hidden box on the next line, which Save, Process and Printing read.
    header_.identity->setText(Toolkit::ToQt(Toolkit::TextAfter(p.CashPurInvNo, 7)));
    txtCMNo_->setText(Toolkit::ToQt(p.CashPurInvNo));
    header_.date.setValue(p.CashPurInvDate);
    dtpRefDate_.setValue(p.VendorRefInvoiceDate);
    txtRefno_.setText(p.VendorRefInvoiceNo);
    vendor_.code.setText(Toolkit::TextAfter(p.VendorCode, 2));
    vendor_.name.setText(p.VendorName);
    txtTaxRate_.setText(Toolkit::AmountText(p.TaxPercent));
    txtTaxAmount_.setText(Toolkit::AmountText(p.TaxAmount));
    txtTaxCode_.setText(Toolkit::TextAfter(p.TaxCode, 4));
    txtTaxDescription_.setText(p.TaxDescription);
    selectCurrency(Text::UCase(p.CurrencyCode));
    // The footer takes the stored figures as they are; no total is worked out from the lines here,
    // so a purchase shows the amounts it was saved with.
    lblFCSubTotal_->setText(Toolkit::ToQt(Toolkit::AmountText(p.CashPurInvFCSubTotal)));
    footer_->subTotal->setText(Toolkit::ToQt(Toolkit::AmountText(p.CashPurInvSubTotal)));
    txtFcDiscPercent_.setText(Text::CStr(p.CashPurInvDiscPercent));
    footer_->discPercent->setText(Toolkit::ToQt(Text::CStr(p.CashPurInvDiscPercent)));
    footer_->discAmount->setText(Toolkit::ToQt(Toolkit::AmountText(p.CashPurInvDiscAmount)));
    txtFCDiscAmt_.setText(Toolkit::AmountText(p.CashPurInvFCDiscAmount));
    footer_->total->setText(Toolkit::ToQt(Toolkit::AmountText(p.CashPurInvAmount)));
    lblFCNetTotal_->setText(Toolkit::ToQt(Toolkit::AmountText(p.CashPurInvFCAmount)));
    if (!Text::Trim(p.CashPurInvComments).empty()) txtComments_->setPlainText(Toolkit::ToQt(p.CashPurInvComments));
    // The match ignores case, and a type not in the list leaves the choice as NewRecord set it.
    // Bank, cheque and card boxes are filled afterwards, so the stored details replace whatever
    // choosing the type put there.
    if (const int type = cboPayType_->findText(Toolkit::ToQt(p.Payment_Type), Qt::MatchFixedString); type >= 0) {
        cboPayType_->setCurrentIndex(type);
        payTypeChosen();
    }
    card_->number->setText(Toolkit::ToQt(p.CreditCardNo));
    // Card names and codes are parallel lists, so the position found among the codes is set in
    // both.
    if (const int card = card_->codes->findText(Toolkit::ToQt(p.CreditCardCode), Qt::MatchFixedString); card >= 0) {
        card_->cards->setCurrentIndex(card);
        card_->codes->setCurrentIndex(card);
    }
    bank_->showStored(p.ChequeBank, p.Cheque_Bank_AccountNo);
    txtChequeNo_->setText(Toolkit::ToQt(p.ChequeNo));
    DtpChequeDate_->setDate(QDate(p.ChequeDate.year(), p.ChequeDate.month(), p.ChequeDate.day()));
    txtChequePayTo_->setText(Toolkit::ToQt(p.ChequeToPay));

    // Cancelled is tested first: a purchase that was processed and then cancelled carries both
    // flags and must show as cancelled. Either way it is locked.
    if (p.CancelFlag) {
        showState(Toolkit::EntryState::Cancelled);
        Locking(true);
    } else if (p.ProcessFlag) {
        showState(Toolkit::EntryState::Processed);
        Locking(true);
    } else {
        Locking(false);
        showState(Toolkit::EntryState::Saved);
    }
    // The label keeps the stored word ("In Transit"); the status bar the look's.
    statusLabel().setText(Toolkit::ToQt(p.Status));
    // Comes last, because filling the boxes may itself count as a change and a purchase just
    // loaded has nothing to save.
    setChanged(false);
}

}  // namespace Purchase
