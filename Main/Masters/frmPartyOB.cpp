/*
 * Edits, saves and processes the opening balance lines of one customer or vendor. PartyOB holds
 * the common behaviour, and two small subclasses make the library calls. showRecord names the
 * party and picks the invoices; choosing a kind runs typeChosen, showType, Init and DisplayOB,
 * which fills the grid through readLines. Edits pass through beforeEdit, afterEdit and
 * cellChanged, which raises the changed flag of the shown kind. SaveOB and ProcessOB each run a
 * save of their own through runProcedure. invoicesShown_ decides which type is read, stored and
 * processed, so it has to be set before any of these run.
 */
#include "Main/Masters/frmPartyOB.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "Components/AMBPurchase/VendorOB.h"
#include "Components/AMBSales/CustomerOB.h"
#include "Main/Toolkit/DateBox.h"
#include "Main/Toolkit/FieldFrame.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/DocumentPrefixes.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/GridLayouts.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/ShownRows.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/KeyFilter.h"
#include "Platform/Text/Strings.h"

namespace Masters {

namespace {

using Toolkit::FormAction;
using Toolkit::Program;

// The vendor form lays out its grid by this layout too, so a change to its columns reaches both
// forms.
constexpr const char* kPartyOBLayout = "Customer OB Invoices";

std::string money(double amount) { return Text::FormatDecimal(amount, Program().Globals.PricingDigits); }

}  // namespace

// The text block is kept by reference, so it must outlive the form. Only Init runs here and not
// DisplayOB, because readLines is still pure virtual during this constructor; the lines first load
// in showRecord.
PartyOB::PartyOB(const PartyOBText& text, QWidget* parent) : DocumentForm(text.formName, text.caption, parent), text_(text) {
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    declareActions({{FormAction::Process, "&Process", "Process this Opening Balance"},
                    {FormAction::Close, "Clos&e", "Close this Window"}});
    Toolkit::SetToolbarImages(toolbar(), 4);
    buildControls();
    onAction(FormAction::Process, [this] { processClicked(); });
    Init();
    // Setting the date can fire dateChanged and so copyDate. Init has just put currentRow_ at 0,
    // so no cell receives this starting date.
    const Text::DateTime start = Program().Globals.FiscalStartingDate();
    dtpRefDate_->setDate(QDate(start.year(), start.month(), start.day()));
    dtpRefDate_->hide();
}

void PartyOB::buildControls() {
    lblStatus_ = &Toolkit::AddStatusLabel(toolbar(), *this);

    auto* top = new QWidget(this);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    auto* type = new QGroupBox("Type", top);
    Toolkit::FieldFrame typeRows(*type);
    opnInvoices_ = new QRadioButton(text_.invoicesCaption, type);
    opnInvoices_->setObjectName("opnInvoices");
    opnOther_ = new QRadioButton(text_.otherCaption, type);
    opnOther_->setObjectName(text_.otherOption);
    typeRows.addRow(*opnInvoices_);
    typeRows.addRow(*opnOther_);
    auto* party = new QGroupBox(text_.frame, top);
    Toolkit::FieldFrame partyRows(*party);
    lblID_ = new QLabel(party);
    lblID_->setObjectName(text_.idLabel);
    lblID_->setFrameShape(QFrame::Panel);
    partyRows.addRow(*lblID_, "ID");
    txtName_ = &addField<Toolkit::TextField>(partyRows, text_.nameBox, "Name", Toolkit::TextField::Options{.maxLength = 100}).box();
    txtName_->setReadOnly(true);
    // The two currency labels stay hidden and serve as storage: showRecord fills them, and
    // currencyCode() reads the code back when lines are stored.
    lblCurrencyCode_ = new QLabel(party);
    lblCurrencyCode_->setObjectName("lblCurrencyCode");
    lblCurrencyCode_->hide();
    lblCurrency_ = new QLabel(party);
    lblCurrency_->setObjectName("lblCurrency");
    lblCurrency_->hide();
    row->addWidget(type);
    row->addWidget(party, 1);
    addContent(*top);
    lblLocked_ = new QLabel(QString::fromUtf8(text_.lockedNotice), this);
    lblLocked_->setObjectName("lblLocked");
    lblLocked_->setWordWrap(true);
    lblLocked_->hide();
    addContent(*lblLocked_);

    flex_ = new Toolkit::GridView(this);
    flex_->setObjectName("Flex");
    addContent(*flex_);
    // The picker is a child of the grid's viewport, so it can lie over a date cell in the cells'
    // own coordinates.
    dtpRefDate_ = new Toolkit::DateBox(flex_->viewport());
    dtpRefDate_->setObjectName("dtpRefDate");
    dtpRefDate_->setCalendarPopup(false);
    dtpRefDate_->installEventFilter(this);
    // A click on the picker (its text or its buttons) counts as choosing the date shown.
    for (QWidget* part : dtpRefDate_->findChildren<QWidget*>()) part->installEventFilter(this);

    auto* totalRow = new QWidget(this);
    auto* totals = new QHBoxLayout(totalRow);
    totals->setContentsMargins(0, 0, 0, 0);
    lblTotal_ = new QLabel(totalRow);
    lblTotal_->setObjectName("lblTotal");
    lblTotal_->setFrameShape(QFrame::Panel);
    lblTotal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotal_->setMinimumWidth(120);
    totals->addStretch();
    totals->addWidget(new QLabel("Total Opening Balance", totalRow));
    totals->addWidget(lblTotal_);
    addContent(*totalRow);

    flex_->BeforeEdit = [this](int r, int c, bool& cancel) { beforeEdit(r, c, cancel); };
    flex_->AfterEdit = [this](int r, int c) { afterEdit(r, c); };
    // The sign rule for typing comes from the same flag that refusesAmount tests, so typed and
    // pasted amounts follow one rule.
    flex_->takeFigures({Amount}, text_.negativeAmounts ? Toolkit::GridView::Figures::Signed
                                                        : Toolkit::GridView::Figures::Unsigned);
    flex_->ValidateEdit = [this](int, int c, bool& keep) {
        if (c == Amount) keep = refusesAmount();
    };
    flex_->RowColChange = [this] { currentRow_ = flex_->grid().currentRow(); };
    flex_->KeyDown = [this](int& key, Qt::KeyboardModifiers) { keyDown(key); };
    connect(dtpRefDate_, &QDateEdit::dateChanged, this, [this] { copyDate(false); });
    // Choosing one option switches the other off, and both buttons then emit toggled. Acting only
    // on the one switched on makes typeChosen run once per choice.
    connect(opnInvoices_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) typeChosen(true);
    });
    connect(opnOther_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) typeChosen(false);
    });
}

// The label shows the code without the company prefix, while the libraries get it with the prefix
// in front. With prefix "01", a label of "C100" gives "01C100".
std::string PartyOB::partyCode() const { return Program().Globals.CompanyPrefix + Text::Trim(lblID_->text().toStdString()); }
std::string PartyOB::partyName() const { return txtName_->text().toStdString(); }
std::string PartyOB::currencyCode() const { return lblCurrencyCode_->text().toStdString(); }

void PartyOB::showRecord(const QString& code, const QString& name) {
    lblID_->setText(code.trimmed());
    txtName_->setText(name.trimmed());
    // A radio button that is already checked emits no toggled signal, so the new party's lines
    // would not load; showType is then called directly. Otherwise checking the button leads there
    // through typeChosen. Either way the code label must already be filled, because readLines uses
    // partyCode().
    if (opnInvoices_->isChecked())
        showType(true);
    else
        opnInvoices_->setChecked(true);
    const auto& g = Program().Globals;
    lblCurrency_->setText(QString::fromStdString(g.HomeCurrencyName));
    lblCurrencyCode_->setText(QString::fromStdString(g.HomeCurrencyCode));
}

void PartyOB::setStatus(const QString& status) { lblStatus_->setText(status); }

void PartyOB::report(const char* procedure, const std::exception& error) {
    Toolkit::ReportFailure(text_.module, procedure, error, text_.numbersRunTimeErrors);
}

void PartyOB::setFlags(bool invoices, bool others) {
    invoicesChanged_ = invoices;
    othersChanged_ = others;
}

// Gives an empty, freshly laid out grid, with no status and no current line.
void PartyOB::Init() {
    GridModel::Grid& g = flex_->grid();
    // The handler is off while the layout is applied, so building the grid cannot add rows or mark
    // lines as changed.
    g.setCellChangedHandler({});
    Toolkit::GenerateFlexGrid(kPartyOBLayout, *flex_);
    g.setCellChangedHandler([this](int, int) { cellChanged(); });
    // Row 0 holds the headings, so 0 here means no line: copyDate and keyDown do nothing until a
    // real row is current.
    currentRow_ = 0;
    setStatus("");
}

// The other kind's save question, then the chosen kind's lines. A refused save keeps the kind
// that was shown and its lines.
void PartyOB::typeChosen(bool invoices) {
    // Asks only when the kind really changes, the shown kind has changes and a party is loaded.
    // invoicesShown_ still names the old kind here, so SaveOB stores the lines that are on screen.
    if (invoices != invoicesShown_ && (invoicesShown_ ? invoicesChanged_ : othersChanged_) && !lblID_->text().isEmpty()) {
        const char* question = invoices ? "Do you want to Save the Changes.." : "Do you want Save the Changes..";
        if (Prompt::message(question, Program().ProductTitle, Prompt::Buttons::YesNo, Prompt::Icon::Information) ==
                Prompt::Answer::Yes &&
            !SaveOB()) {
            // Both buttons are silenced because setting one back also switches the other off, and
            // their toggled signals would run typeChosen again.
            QSignalBlocker keep(invoices ? opnInvoices_ : opnOther_);
            QSignalBlocker back(invoices ? opnOther_ : opnInvoices_);
            (invoicesShown_ ? opnInvoices_ : opnOther_)->setChecked(true);
            return;
        }
        // Reached after a successful save as well as after No. runProcedure raises both flags even
        // on success, so the old kind's flag is lowered here.
        if (invoicesShown_)
            invoicesChanged_ = false;
        else
            othersChanged_ = false;
    }
    showType(invoices);
}

// The kind is set first because shownType() derives from it, and DisplayOB reads by that type.
void PartyOB::showType(bool invoices) {
    invoicesShown_ = invoices;
    Init();
    // Init has just restored the layout's own heading, which suits the invoices. The other kind
    // replaces it, for example with "O/B Receipt No" on the customer form.
    flex_->grid().setText(0, DocumentNo, invoices ? flex_->grid().text(0, DocumentNo) : std::string(text_.otherHeading));
    DisplayOB();
}

// Loads the stored lines of the shown kind and derives from them what the user may do: processed
// lines show their document numbers and take no edits, others are open unless the accounts are
// locked.
void PartyOB::DisplayOB() {
    GridModel::Grid& g = flex_->grid();
    try {
        bool processed = false;
        std::string error;
        if (readLines(g, shownType(), processed, error)) setStatus("Saved");
        // Thrown so that a refused read and a run-time failure end in the same catch. The steps
        // below are then skipped, including the new snapshot and the lowering of the flags.
        if (!error.empty()) throw std::runtime_error(error);
        rememberLines();
        g.setColumnHidden(DocumentNo, !processed);
        allowEdit_ = !processed;
        if (processed) setStatus("Processed");
        setState(processed ? Toolkit::DocumentState::Processed : Toolkit::DocumentState::New);
        // Stops at the first row without a reference, so the blank entry rows below keep an empty
        // Amount. beforeEdit and Calculate rely on that blank to find the end of the lines.
        for (int row = 1; row < g.rows() && !Text::Trim(g.text(row, RefNo)).empty(); ++row)
            g.setText(row, Amount, money(Text::Val(g.text(row, Amount))));
        Calculate();
        const auto& globals = Program().Globals;
        auto db = Db::Connection::open(globals.ConnectionString);
        // A single processed account of this company and branch is enough to lock the form.
        accountsLocked_ = !db->query("SELECT 1 FROM Chart_Of_Accounts WHERE Processed_Flag <> 0 AND Company_Prefix = ? "
                                     "AND Branch_Prefix = ?",
                                     {globals.CompanyPrefix, globals.BranchPrefix})
                               .empty();
        if (accountsLocked_) {
            opnInvoices_->setEnabled(false);
            opnOther_->setEnabled(false);
        }
        lblLocked_->setVisible(accountsLocked_);
        // Has to follow both allowEdit_ and accountsLocked_, which actionAllowed reads.
        updateActions();
        // Comes last because filling and formatting cells can raise the flags through cellChanged;
        // earlier, a freshly loaded kind could count as changed.
        setFlags(false, false);
    } catch (const std::exception& error) {
        if (text_.reportsDisplayErrors) report("Diplay OB", error);
    }
}

bool PartyOB::actionAllowed(FormAction action) const {
    if (action == FormAction::Process) return allowEdit_ && !accountsLocked_;
    return DocumentForm::actionAllowed(action);
}

// Asks only when the form is not closing as accepted, something was typed in the shown kind and
// processing is still allowed. Cancel, the default button, keeps the form open, and so does a Yes
// whose save fails.
void PartyOB::done(int result) {
    const bool typed = isChanged() && (invoicesShown_ ? invoicesChanged_ : othersChanged_) && actionAllowed(FormAction::Process);
    if (result != QDialog::Accepted && typed) {
        const Prompt::Answer answer = Prompt::message("Do you want to Save the Changes..", Program().ProductTitle,
                                                      Prompt::Buttons::YesNoCancel, Prompt::Icon::Question,
                                                      Prompt::DefaultButton::Third);
        if (answer == Prompt::Answer::Cancel || (answer == Prompt::Answer::Yes && !SaveOB())) return;
        setChanged(false);
    }
    DocumentForm::done(result);
}

// Adds up the lines from the top and stops at the first blank amount. Amounts 100, 50, blank, 25
// give running totals 100 and 150 and a total of 150; the 25 is not reached.
void PartyOB::Calculate() {
    GridModel::Grid& g = flex_->grid();
    double total = 0;
    for (int row = 1; row < g.rows() && !Text::Trim(g.text(row, Amount)).empty(); ++row) {
        total += Text::Val(g.text(row, Amount));
        g.setText(row, RunningTotal, money(total));
    }
    lblTotal_->setText(QString::fromStdString(money(total)));
}

// Decides whether the grid's own editor may open; setting cancel keeps it shut.
void PartyOB::beforeEdit(int row, int col, bool& cancel) {
    GridModel::Grid& g = flex_->grid();
    if (row < 1 || !allowEdit_ || accountsLocked_) {
        cancel = true;
        return;
    }
    dtpRefDate_->hide();
    // Lines are filled without gaps: a row opens only when the row above has an amount, otherwise
    // the cursor moves up one row. For row 1 the row above is the heading row, so the heading text
    // is what gets tested.
    if (Text::Trim(g.text(row - 1, Amount)).empty()) {
        g.setCurrentCell(row - 1, col);
        currentRow_ = row - 1;
        cancel = true;
        return;
    }
    currentRow_ = row;
    if (col == RefDate) {
        // The date is chosen in the picker laid over the cell: Tab takes it as Enter does.
        flex_->editInOwnBox(*dtpRefDate_, {.take = [this] { return takeDate(); },
                                           .left = [this] { return dtpRefDate_->settleTyping(); }});
        cancel = true;
    } else if (col == RunningTotal || col == DocumentNo) {
        cancel = true;
    }
}

// An entered amount is rewritten in the pricing format before the totals are taken, and its line
// gets rate 1.
void PartyOB::afterEdit(int row, int col) {
    if (col != Amount) return;
    GridModel::Grid& g = flex_->grid();
    g.setText(row, Rate, "1");
    g.setText(row, Amount, money(Text::Val(g.text(row, Amount))));
    Calculate();
}

void PartyOB::cellChanged() {
    GridModel::Grid& g = flex_->grid();
    // Keeps a blank row below the one being typed in. With 5 rows and row 4 current the grid grows
    // to 6; the next change in row 4 adds none, as row 5 is now the last.
    if (g.currentRow() == g.rows() - 1) g.setRows(g.rows() + 1);
    if (invoicesShown_)
        invoicesChanged_ = true;
    else
        othersChanged_ = true;
}

// The picker's date goes into the date cell of the row being entered: always on Enter, on a change
// only where the row is under way (the customer's: it has a reference; the vendor's: the row above is dated).
void PartyOB::copyDate(bool whatever) {
    GridModel::Grid& g = flex_->grid();
    if (currentRow_ < 1 || currentRow_ >= g.rows()) return;
    const bool underWay = text_.copiesDateBelowFilledDate
                              ? currentRow_ == 1 || !g.text(currentRow_ - 1, RefDate).empty()
                              : !g.text(currentRow_, RefNo).empty();
    if (whatever || underWay) g.setText(currentRow_, RefDate, dtpRefDate_->date().toString("dd/MM/yyyy").toStdString());
}

// Typing is settled first, so an unfinished entry is either turned into the picker's date or
// refused before anything reaches the cell.
bool PartyOB::takeDate() {
    if (!dtpRefDate_->settleTyping()) return false;
    copyDate(true);
    return true;
}

// Clicks are watched on the picker and its child widgets and still passed on, so the picker works
// as usual. Enter is consumed: it takes the date and opens the Amount cell of the same row, or
// leaves the picker open when the typing is refused.
bool PartyOB::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && text_.clickCopiesDate &&
        (watched == dtpRefDate_ || watched->parent() == dtpRefDate_))
        copyDate(false);
    if (watched == dtpRefDate_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (!takeDate()) return true;
            dtpRefDate_->hide();
            flex_->grid().setCurrentCell(currentRow_, Amount);
            flex_->setFocus();
            flex_->EditCell();
            return true;
        }
    }
    return DocumentForm::eventFilter(watched, event);
}

// The status text itself is the test for processed lines, so it must match the word that DisplayOB
// and processClicked set.
void PartyOB::keyDown(int& key) {
    if (key != Qt::Key_Delete || lblStatus_->text() == "Processed" || currentRow_ < 1) return;
    // Consumes the key whatever the answer, so the grid does not act on Delete as well.
    key = 0;
    if (Prompt::message("Delete this Opening Balance entry", Program().ProductTitle, Prompt::Buttons::YesNo,
                        Prompt::Icon::Question, Prompt::DefaultButton::Second) != Prompt::Answer::Yes)
        return;
    GridModel::Grid& g = flex_->grid();
    g.removeRows(currentRow_);
    Calculate();
    // Puts back the row just removed, so the grid keeps its row count and blank space for entry.
    g.setRows(g.rows() + 1);
}

// A pasted amount that the key filter would not have let in keeps the editor open.
bool PartyOB::refusesAmount() {
    if (Text::IsAmountText(Text::Trim(flex_->EditText()), text_.negativeAmounts)) return false;
    Toolkit::ShowInformation("Invalid Amount");
    return true;
}

bool PartyOB::hasReference() const {
    const GridModel::Grid& g = flex_->grid();
    for (int row = 1; row < g.rows(); ++row)
        if (!g.text(row, RefNo).empty()) return true;
    return false;
}

// One procedure in the save's transaction: a refusal or a failure rolls back and goes through the
// error form. Both kinds' lines count as changed afterwards, whatever the outcome, so that a
// refused save still asks before the kind changes.
bool PartyOB::runProcedure(const char* procedure, const std::function<bool(Db::Connection&, std::string&)>& steps) {
    // A false return from the lambda marks the save as refused. The library's own text is reported
    // here, while an exception from the steps is left to runSave.
    const bool done = runSave(procedure, [&](Toolkit::SaveContext& save) {
        std::string error;
        if (steps(save.db, error)) return true;
        Toolkit::ReportError(text_.module, procedure, error);
        return false;
    });
    setFlags(true, true);
    return done;
}

void PartyOB::reportFailure(const std::string& procedure, const std::exception& error) {
    report(procedure.c_str(), error);
}

bool PartyOB::SaveOB() {
    const bool saved = runProcedure("Save OB", [this](Db::Connection& db, std::string& error) {
        // Runs on the save's own connection before anything is written, so the stored lines are
        // compared with the snapshot first.
        shownLines_.requireUnchanged(db);
        return storeLines(db, flex_->grid(), shownType(), error);
    });
    // The save has changed the stored lines, so a new snapshot is needed; with the old one, the
    // next save from this form would take its own lines for another user's.
    if (saved) rememberLines();
    return saved;
}

// The snapshot covers one party, one type and one branch, so it must be taken again whenever the
// shown kind changes; DisplayOB does that.
void PartyOB::rememberLines() {
    shownLines_ = Toolkit::ReadShownRow(text_.linesTable, {{text_.partyColumn, partyCode()},
                                                           {"OBType", shownType()},
                                                           {"Branch_Prefix", Program().Globals.BranchPrefix}});
}

// The grid is not handed to processLines, so the lines must have been stored by SaveOB before this
// runs.
bool PartyOB::ProcessOB() {
    return runProcedure("Process OB", [this](Db::Connection& db, std::string& error) {
        return processLines(db, shownType(), error);
    });
}

// The time is taken once, so the save and the processing of one click carry the same LastUpdate.
// The references are checked before the save, while the grid is as the user left it.
void PartyOB::processClicked() {
    clickTime_ = Text::DateTime::now();
    const bool anyLine = hasReference();
    if (!SaveOB()) return;
    setStatus("Saved");
    if (!anyLine && text_.negativeAmounts) {
        // The save removed the stored lines; there is nothing to process.
        Toolkit::ShowInformation("There are no Opening Balance entries to Process.");
        showType(invoicesShown_);
        return;
    }
    // The save is already complete at this point. If processing fails, the lines stay stored and
    // the status stays "Saved".
    if (!ProcessOB()) return;
    // Reloads the lines to show their document numbers. The settings below are then forced, so the
    // form is closed to edits even if that reload failed.
    showType(invoicesShown_);
    allowEdit_ = false;
    setStatus("Processed");
    updateActions();
}

namespace {

// For a customer, invoices are stored as Debit and receipts as Credit. PartyOB keeps a reference
// to this block, which is why it lives at namespace scope.
const PartyOBText kCustomerOB{
    .formName = "frmCustomerOBInvoices",
    .caption = "Customer Opening Balance",
    .module = "AMB.CustomerOB",
    .idLabel = "lblCustomerID",
    .nameBox = "txtCustomerName",
    .frame = "Customer Information",
    .invoicesCaption = "By Invoices",
    .otherOption = "opnReceipts",
    .otherCaption = "By Receipts",
    .otherHeading = "O/B Receipt No",
    .invoiceType = "Debit",
    .otherType = "Credit",
    .negativeAmounts = true,
    .reportsDisplayErrors = true,
    .numbersRunTimeErrors = true,
    .copiesDateBelowFilledDate = false,
    .clickCopiesDate = true,
    .lockedNotice = "The account opening balances are processed: customer opening balances can no longer be entered.",
    .linesTable = "Customer_OB",
    .partyColumn = "Customer_Code",
};

// The types are the reverse of the customer's: invoices are Credit and payments Debit. Amounts
// here are unsigned, and the picker copies its date below a dated row rather than beside a
// reference.
const PartyOBText kVendorOB{
    .formName = "frmVendorOBInvoices",
    .caption = "Vendor Opening Balances",
    .module = "AMB.VendorOB",
    .idLabel = "lblVendorID",
    .nameBox = "txtVendorName",
    .frame = "Vendor Information",
    .invoicesCaption = "By Invoice",
    .otherOption = "opnPayments",
    .otherCaption = "By Payments",
    .otherHeading = "O/B Payment No",
    .invoiceType = "Credit",
    .otherType = "Debit",
    .negativeAmounts = false,
    .reportsDisplayErrors = false,
    .numbersRunTimeErrors = false,
    .copiesDateBelowFilledDate = true,
    .clickCopiesDate = false,
    .lockedNotice = "The account opening balances are processed: vendor opening balances can no longer be entered.",
    .linesTable = "Vendor_OB",
    .partyColumn = "Vendor_Code",
};

// A template, since it needs only the same member names on both library classes.
template <class OB>
void setPrefixes(OB& ob) {
    const auto& g = Program().Globals;
    ob.setCompanyPrefix(g.CompanyPrefix);
    ob.setBranchPrefix(g.BranchPrefix);
    ob.Database = g.Database;
}

}  // namespace

frmCustomerOBInvoices::frmCustomerOBInvoices(QWidget* parent) : PartyOB(kCustomerOB, parent) {}

// Reads through the connection string, as no save is open while lines are displayed. False with an
// empty error is no failure to DisplayOB: it only leaves out the "Saved" status.
bool frmCustomerOBInvoices::readLines(GridModel::Grid& grid, const std::string& type, bool& processed,
                                      std::string& error) {
    AMBSales::CustomerOB ob;
    ob.ConnectionString = Program().Globals.ConnectionString;
    ob.CustomerCode = partyCode();
    ob.GridName = &grid;
    setPrefixes(ob);
    const bool read = ob.Get_OB(type);
    processed = ob.ProcessedFlag();
    if (!read) error = ob.ErrDesc();
    return read;
}

// Writes on the caller's connection, so the lines are committed or rolled back with the rest of
// the save. On false, error carries the library's reason to runProcedure.
bool frmCustomerOBInvoices::storeLines(Db::Connection& db, GridModel::Grid& grid, const std::string& type,
                                       std::string& error) {
    AMBSales::CustomerOB ob;
    ob.CustomerCode = partyCode();
    ob.LastUpdate = clickTime();
    ob.GridName = &grid;
    ob.AdoConnectionObject = &db;
    ob.ForeignCurrencyFlag = false;
    ob.CurrencyCode = currencyCode();
    setPrefixes(ob);
    if (ob.Create_OB(type)) return true;
    error = ob.ErrDesc();
    return false;
}

bool frmCustomerOBInvoices::processLines(Db::Connection& db, const std::string& type, std::string& error) {
    const auto& g = Program().Globals;
    AMBSales::CustomerOB ob;
    ob.CustomerCode = partyCode();
    ob.CustomerName = partyName();
    ob.AdoConnectionObject = &db;
    setPrefixes(ob);
    ob.setDocumentPrefix(Toolkit::GetDocumentPrefix("309", g.BranchPrefix));
    ob.LastUpdate = clickTime();
    if (ob.Process_OB(type)) return true;
    error = ob.ErrDesc();
    return false;
}

frmVendorOBInvoices::frmVendorOBInvoices(QWidget* parent) : PartyOB(kVendorOB, parent) {}

// Works as the customer's does, except that the type is set on the object before the call instead
// of being passed to it.
bool frmVendorOBInvoices::readLines(GridModel::Grid& grid, const std::string& type, bool& processed,
                                    std::string& error) {
    AMBPurchase::VendorOB ob;
    ob.ConnectionString = Program().Globals.ConnectionString;
    ob.VendorCode = partyCode();
    ob.GridName = &grid;
    ob.setOBType(type);
    setPrefixes(ob);
    const bool read = ob.Get_OB();
    processed = ob.ProcessedFlag();
    if (!read) error = ob.ErrDesc();
    return read;
}

bool frmVendorOBInvoices::storeLines(Db::Connection& db, GridModel::Grid& grid, const std::string& type,
                                     std::string& error) {
    const auto& g = Program().Globals;
    AMBPurchase::VendorOB ob;
    ob.VendorCode = partyCode();
    ob.GridName = &grid;
    ob.AdoConnectionObject = &db;
    // Derived from the hidden currency label. showRecord puts the home currency there, so the flag
    // is false for a party loaded that way.
    ob.ForeignCurrencyFlag = currencyCode() != g.HomeCurrencyCode;
    ob.CurrencyCode = currencyCode();
    ob.setOBType(type);
    ob.LastUpdate = clickTime();
    setPrefixes(ob);
    if (ob.Create_OB()) return true;
    error = ob.ErrDesc();
    return false;
}

// The type and prefixes must be set before Process_OB, which takes no arguments.
bool frmVendorOBInvoices::processLines(Db::Connection& db, const std::string& type, std::string& error) {
    const auto& g = Program().Globals;
    AMBPurchase::VendorOB ob;
    ob.VendorCode = partyCode();
    ob.VendorName = partyName();
    ob.AdoConnectionObject = &db;
    setPrefixes(ob);
    ob.setDocumentPrefix(Toolkit::GetDocumentPrefix("410", g.BranchPrefix));
    ob.setOBType(type);
    ob.LastUpdate = clickTime();
    if (ob.Process_OB()) return true;
    error = ob.ErrDesc();
    return false;
}

}  // namespace Masters
