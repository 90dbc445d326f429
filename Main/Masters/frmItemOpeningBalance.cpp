/*
 * Shows one item's opening quantity, cost price and amount, and turns them into stock on Process.
 * Control enters through showRecord, which sets the ID label and then loads the balance, since the
 * other methods take the item code from that label. A Process click stamps the time, then runs the
 * validation, the save and the processing in that order, stopping at the first that fails. One
 * flag, set on clearing, loading and successful processing, decides together with the user's
 * rights whether Process is offered.
 */
#include "Main/Masters/frmItemOpeningBalance.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBInventory/ItemOB.h"
#include "Main/Toolkit/FieldFrame.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/DocumentPrefixes.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/StatusOnDeactivate.h"
#include "Main/Toolkit/Twips.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Masters {
namespace {

constexpr const char* kItemOBModule = "AMB.ItemOpeningBalance";

using Toolkit::FormAction;
using Toolkit::Program;

QString formatted(double value, int digits) { return Toolkit::ToQt(Text::FormatDecimal(value, digits)); }

// The failure of a verb: an error record with its text, then the error form.
bool refused(const char* procedure, const std::string& text) {
    Toolkit::ReportError(kItemOBModule, procedure, text);
    // The constant false lets a save body end in "verb || refused(...)": a verb that succeeds
    // skips the report, and one that fails is reported and makes the whole body false.
    return false;
}

}  // namespace

frmItemOpeningBalance::frmItemOpeningBalance(QWidget* parent)
    : DocumentForm("frmItemOpeningBalance", "Item Opening Balances", parent) {
    Toolkit::WithoutMaximiseButton(*this);
    resize(Toolkit::TwipsToPixels(7065), Toolkit::TwipsToPixels(2070));
    declareActions({{FormAction::Process, "&Process", "Process this Opening Balance"},
                    {FormAction::Close, "Clos&e", "Close this Window"}});
    auto* header = new QGroupBox("Item", this);
    header->setObjectName("fraHeader");
    Toolkit::FieldFrame headerRow(*header);
    lblItemID_ = new QLabel(header);
    lblItemID_->setObjectName("lblItemID");
    lblItemID_->setFrameShape(QFrame::Box);
    lblItemID_->setMinimumWidth(Toolkit::TwipsToPixels(1200));  // room for an ID before one is set
    headerRow.addRow(*lblItemID_, "ID");
    txtItemName_ = new QLineEdit(header);
    txtItemName_->setObjectName("txtItemName");
    txtItemName_->setReadOnly(true);
    txtItemName_->setMaxLength(100);
    headerRow.addBeside(*txtItemName_, "Name");

    // Quantity and cost price are typed; their amount only shows.
    auto* values = new QGroupBox("Opening Balance", this);
    Toolkit::FieldFrame valueColumns(*values, Toolkit::FieldFlow::Across);
    qty_ = &numberField(valueColumns, "txtQty", "Quantity", Toolkit::NumberField::Kind::Quantity);
    costPrice_ = &numberField(valueColumns, "txtCostPrice", "Cost Price", Toolkit::NumberField::Kind::Price);
    txtAmount_ = new QLineEdit(values);
    txtAmount_->setObjectName("txtAmount");
    txtAmount_->setAlignment(Qt::AlignRight);
    txtAmount_->setMaxLength(20);
    txtAmount_->setReadOnly(true);
    valueColumns.addRow(*txtAmount_, "Amount");
    lblStatus_ = &Toolkit::AddStatusLabel(toolbar(), *this);
    for (QWidget* part : std::initializer_list<QWidget*>{header, values}) addContent(*part);

    // The signal comes on Enter or when the box loses focus, not at each keystroke and not when
    // code sets a value. Loading a stored balance therefore shows its stored amount without
    // recalculating it.
    for (Toolkit::NumberField* field : {qty_, costPrice_})
        connect(&field->box(), &QLineEdit::editingFinished, this, &frmItemOpeningBalance::ItemTotal);
    onAction(FormAction::Process, [this] {
        // Must be taken before ProcessOB starts: the save and the processing both read it, so the
        // rows of both transactions carry the same time.
        clickTime_ = Text::DateTime::now();
        ProcessOB();
    });
    // Comes after the fields, the status label and the actions are set up, because it writes to
    // those widgets and refreshes the actions.
    Clear_Items();
    Toolkit::SetFormPosition(*this);
    Toolkit::SetToolbarImages(toolbar(), 4);
}

bool frmItemOpeningBalance::actionAllowed(FormAction action) const {
    // Both conditions are needed: a user with the right still cannot process a balance that is
    // closed to processing. Other actions follow the base form's rules.
    if (action == FormAction::Process) return processAllowed_ && rights().process;
    return DocumentForm::actionAllowed(action);
}

std::string frmItemOpeningBalance::itemCode() const {
    // With a company prefix of "01" and a label of " A5 ", the code is "01A5". The label holds the
    // ID without the prefix, so passing it a full code would double the prefix.
    return Program().Globals.CompanyPrefix + Text::Trim(lblItemID_->text().toStdString());
}

bool frmItemOpeningBalance::accountsProcessed(Db::Connection& db) const {
    const auto& g = Program().Globals;
    // One account with a non-zero flag is enough to make this true. Accounts whose flag is null do
    // not match the comparison and count as not processed.
    return !db.query("SELECT 1 FROM Chart_Of_Accounts WHERE Company_Prefix = ? AND Branch_Prefix = ?"
                     " AND Processed_Flag <> 0",
                     {g.CompanyPrefix, g.BranchPrefix})
                .empty();
}

void frmItemOpeningBalance::resetValues() {
    const auto& g = Program().Globals;
    qty_->setValue(0);
    costPrice_->setValue(0);
    txtAmount_->setText(formatted(0, g.AmountDigits));
}

void frmItemOpeningBalance::Clear_Items() {
    lblStatus_->clear();
    lblItemID_->clear();
    txtItemName_->clear();
    resetValues();
    try {
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        processAllowed_ = !accountsProcessed(*db);
    } catch (const std::exception&) {
        processAllowed_ = true;
    }
    // Clearing writes to the same fields the user edits, so the changed mark is reset last.
    setChanged(false);
    updateActions();
}

void frmItemOpeningBalance::showRecord(const QString& itemId, const QString& itemName) {
    lblItemID_->setText(itemId);
    txtItemName_->setText(itemName);
    // The label has to be set first, as itemCode reads it.
    DisplayItemOB(itemCode());
}

void frmItemOpeningBalance::DisplayItemOB(const std::string& code) {
    if (Text::Trim(code).empty()) return;
    lblStatus_->clear();
    // Runs before the query, so an item without a stored balance shows zeros instead of the
    // figures of the item shown before.
    resetValues();
    try {
        const auto& g = Program().Globals;
        auto db = Db::Connection::open(g.ConnectionString);
        const bool accounts = accountsProcessed(*db);
        Db::Recordset rs = db->query(
            "SELECT Opening_Qty, Opening_Price, Opening_Amount, Processed_Flag FROM Item_OB"
            " WHERE Item_Code = ? AND Branch_Prefix = ?",
            {Text::Trim(code), g.BranchPrefix});
        // Several rows (one per unit, from the year end): the last one's values stay.
        const bool processed = !rs.eof() && !rs["Processed_Flag"].isNull() && rs["Processed_Flag"].toInt() != 0;
        for (; !rs.eof(); rs.moveNext()) {
            // A null column leaves the field as it is. Rows of quantity 10 with price 5, then null
            // with price 6, end up showing 10 and 6.
            if (!rs["Opening_Qty"].isNull()) qty_->setValue(rs["Opening_Qty"].toDouble());
            if (!rs["Opening_Price"].isNull()) costPrice_->setValue(rs["Opening_Price"].toDouble());
            if (!rs["Opening_Amount"].isNull())
                txtAmount_->setText(formatted(rs["Opening_Amount"].toDouble(), g.PricingDigits));
        }
        // Process stays open only while neither this balance nor the branch's account balances
        // have been processed.
        processAllowed_ = !processed && !accounts;
    } catch (const std::exception& error) {
        Toolkit::ReportError(kItemOBModule, "DisplayItemOB", Toolkit::FailureText(error));
    }
    setChanged(false);
    updateActions();
}

// Each value is written back to its field before the amount is worked out, so the order of these
// steps matters. The result goes into the amount box, which is where validation and saving read it
// from.
void frmItemOpeningBalance::ItemTotal() {
    const auto& g = Program().Globals;
    qty_->setValue(qty_->value());
    costPrice_->setValue(costPrice_->value());
    // From the values as shown, which are the ones stored, as the library works the amount out.
    const double amount =
        AMBAccounts::LineAmount({.quantity = qty_->value(), .unitPrice = costPrice_->value()}, g.AmountDigits);
    txtAmount_->setText(formatted(amount, g.AmountDigits));
}

bool frmItemOpeningBalance::Validation() {
    const char* message = nullptr;
    // The tests form a chain, so the user sees one message at a time, for the first test that
    // fails. A missing name is reported as an invalid ID too.
    if (Text::Trim(lblItemID_->text().toStdString()).empty() || Text::Trim(txtItemName_->text().toStdString()).empty())
        message = "Invalid Item ID";
    else if (qty_->value() == 0)
        message = "Invalid Opening Balance Quantity";
    else if (Text::Val(txtAmount_->text().toStdString()) == 0)
        message = "Invalid Opening Balance Amount";
    else if (costPrice_->value() == 0)
        message = "Invalid Opening Balance Cost Price";
    if (!message) return true;
    Toolkit::ShowInformation(message);
    return false;
}

bool frmItemOpeningBalance::SaveItemOB() {
    if (!Validation()) return false;
    const auto& g = Program().Globals;
    const bool saved = runSave("SaveItemOB", [&](Toolkit::SaveContext& save) {
        const std::string documentPrefix = Toolkit::GetDocumentPrefix("204", g.BranchPrefix);
        AMBInventory::ItemOB ob;
        ob.AdoConnectionObject = &save.db;
        ob.CompanyPrefix = g.CompanyPrefix;
        ob.BranchPrefix = g.BranchPrefix;
        ob.ItemCode = itemCode();
        ob.ItemName = Text::Trim(txtItemName_->text().toStdString());
        ob.DocumentPrefix = documentPrefix;
        ob.OBDate = g.FiscalStartingDate();
        ob.OBQty = qty_->value();
        ob.OBPrice = costPrice_->value();
        // Read back from the read-only box, so the amount stored is the one last calculated or
        // loaded there.
        ob.OBAmount = Text::Val(txtAmount_->text().toStdString());
        ob.LastUpdate = clickTime_;
        return ob.Create_OB() || refused("SaveItemOB", ob.ErrDesc());
    });
    if (saved) lblStatus_->setText("Saved");
    return saved;
}

bool frmItemOpeningBalance::ProcessOB() {
    // A refused validation or a failed save ends here, before any stock is touched. A retry after
    // failed processing passes through the save again.
    if (!SaveItemOB()) return false;
    const auto& g = Program().Globals;
    const bool processed = runSave("ProcessOB", [&](Toolkit::SaveContext& save) {
        // A fresh object that is given the item but no quantity, price or amount, so the
        // processing relies on the balance saved just before.
        AMBInventory::ItemOB ob;
        ob.PurchaseLogPrefix = Toolkit::GetDocumentPrefix("2002", g.BranchPrefix);
        ob.StockMovementPrefix = Toolkit::GetDocumentPrefix("2003", g.BranchPrefix);
        ob.AdoConnectionObject = &save.db;
        ob.CompanyPrefix = g.CompanyPrefix;
        ob.BranchPrefix = g.BranchPrefix;
        ob.ItemCode = itemCode();
        ob.ItemName = Text::Trim(txtItemName_->text().toStdString());
        ob.OBDate = g.FinanceStDate();
        ob.LastUpdate = clickTime_;
        return ob.Process_ItemOB() || refused("ProcessOB", ob.ErrDesc());
    });
    if (!processed) return false;
    lblStatus_->setText("Processed");
    // Reached only after success, so a failed processing leaves the button usable. The flag stays
    // off until another balance is loaded or the form is cleared.
    processAllowed_ = false;
    updateActions();
    return true;
}

// Digits, a point and a minus only, at most 20: "1,500" cannot be typed to count as 1.
Toolkit::NumberField& frmItemOpeningBalance::numberField(Toolkit::FieldFrame& frame, const char* name,
                                                         const char* caption, Toolkit::NumberField::Kind kind) {
    auto& field = addField<Toolkit::NumberField>(frame, name, caption, kind, true);
    field.box().setMaxLength(20);
    return field;
}

void frmItemOpeningBalance::reportFailure(const std::string& procedure, const std::exception& error) {
    // Exceptions take the same route as refused verbs, so both are recorded under the same module
    // name. The returned false is not needed here.
    refused(procedure.c_str(), Toolkit::FailureText(error));
}

// Panel 1 of the status bar is emptied when another child window becomes the active one.
void frmItemOpeningBalance::showEvent(QShowEvent* event) {
    DocumentForm::showEvent(event);
    Toolkit::ClearStatusWhenDeactivated(*this);
}

}  // namespace Masters
