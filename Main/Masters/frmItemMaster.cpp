/*
 * Shows one inventory item as a card and creates, updates or deletes it. Get_Item loads an item
 * into the controls and fillItem copies them back for both the create and the update. The current
 * item code, the document state and the row as last shown decide together whether Save creates or
 * updates, which buttons are open and what an update is compared with, so they have to change
 * together. A create runs inside the form's save transaction, while updates and deletes open
 * connections of their own. The boxes show IDs without the company prefix; the database calls add
 * it.
 */
#include "Main/Masters/frmItemMaster.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "Components/AMBInventory/Inventory.h"
#include "Components/AMBInventory/Item.h"
#include "Main/Toolkit/FieldFrame.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/HandOvers.h"
#include "Main/Toolkit/Lookups/LookupSql.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/ShownRows.h"
#include "Main/Toolkit/AmountKeyFilter.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/MasterCodeCounter.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/StatusOnDeactivate.h"
#include "Main/Toolkit/Twips.h"
#include "Main/Toolkit/SharedPictures.h"
#include "Main/Toolkit/SpellModule.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Database/Connection.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Masters {
namespace {

constexpr const char* kItemMasterModule = "AMB.ItemMaster";
// The position of "Service" in the item type list and also the stored type, so the order of that
// list must not change.
constexpr int kServiceType = 2;
// In the order of the costing list on the card: index 2, shown as "Average", is stored as "AVEG".
// Reordering one without the other would store the wrong costing.
constexpr const char* kCostingCodes[] = {"FIFO", "LIFO", "AVEG"};
// In the order of the sub type list: index 2, "Raw Material", is stored as "R".
constexpr const char* kSubTypeLetters[] = {"I", "F", "R", "A", "O"};

using Toolkit::FormAction;
using Toolkit::Program;

std::string text(const QLineEdit& box) { return box.text().toStdString(); }
std::string quantityText(double value) { return Text::FormatDecimal(value, Program().Globals.QtyDigits); }

// Names the widget and returns it under its own type, so that creating, naming and assigning fit
// in one expression.
template <class W>
W* named(const char* name, W* widget) {
    widget->setObjectName(name);
    return widget;
}

QLineEdit* lockedBox(const char* name, QWidget* parent) {
    auto* box = named(name, new QLineEdit(parent));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setMaxLength(10);
    return box;
}

QLabel* figureLabel(const char* name, QWidget* parent) {
    auto* label = named(name, new QLabel(parent));
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Finds a stored code's list position, or -1. The callers treat -1 differently: an unknown sub
// type clears the choice, an unknown costing becomes Average.
int indexOf(const char* const* list, int count, const std::string& value) {
    for (int i = 0; i < count; ++i)
        if (value == list[i]) return i;
    return -1;
}

// The item as shown, in the columns an update of it writes.
AMBSystem::ShownRow shownItem(const std::string& code) {
    // Reads just the columns that Item names as edited, so values outside that list, whoever
    // changes them, do not enter the comparison row.
    return Toolkit::ReadShownRow("Item_Master", "Item_Code", code, AMBInventory::Item::EditedColumns());
}

}  // namespace

frmItemMaster::frmItemMaster(QWidget* parent) : DocumentForm("frmItemMaster", "Item Card", parent) {
    Toolkit::WithoutMaximiseButton(*this);
    resize(Toolkit::TwipsToPixels(9180), Toolkit::TwipsToPixels(4740));
    declareActions({{FormAction::New, "&New", "Create a New Item"},
                    {FormAction::Save, "&Save", "Save this Item"},
                    {FormAction::Delete, "&Delete", "Delete this Item"},
                    {FormAction::Options, "&O/B"},
                    {FormAction::Close, "C&lose", "Close this Window"}});
    // The controls must exist before NewRecord below, which clears and presets nearly all of them.
    buildControls();
    captionSaveByState("&Save", "&Update");
    setDocumentName("Item");
    onAction(FormAction::New, [this] {
        if (confirmNewRecord()) NewRecord();
    });
    onAction(FormAction::Save, [this] { saveClicked(); });
    onAction(FormAction::Delete, [this] {
        // The card is emptied only after a completed delete; when the user cancels or the item is
        // in use, it stays on screen.
        if (DeleteItem()) NewRecord();
    });
    onAction(FormAction::Options, [this] { openBalances(); });
    NewRecord();
    Toolkit::SetFormPosition(*this);
    Toolkit::SetToolbarImages(toolbar(), 3);
}

void frmItemMaster::buildControls() {
    using Toolkit::NumberField;
    auto* item = named("fraItem", new QGroupBox("Item", this));
    Toolkit::FieldFrame itemRows(*item);
    txtItemCode_ = &addField<Toolkit::TextField>(itemRows, "txtItemCode", "ID", Toolkit::TextField::Options{.maxLength = 100}).box();
    // The ID is never typed: a create fills it from the code counter, a display from the stored
    // item.
    txtItemCode_->setEnabled(false);
    // The open picture while the mouse is over it, the closed one otherwise.
    imgItem_ = new Toolkit::LookupImage("ImgItem", item);
    itemRows.addBeside(*imgItem_);
    // Names and descriptions keep the lengths each database kind has always taken: 250 characters
    // embedded, 450 on the server.
    const int nameLength = Program().Globals.Database == "POSTGRESQL" ? 450 : 250;
    // The name and the description share one limit, so a change to nameLength affects both.
    txtName_ = &addField<Toolkit::TextField>(itemRows, "txtName", "Name", Toolkit::TextField::Options{.maxLength = nameLength}).box();
    description_ = &addField<Toolkit::MultiLineField>(itemRows, "txtDescription", "Description", nameLength);
    description_->box().setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    type_ = &addField<Toolkit::ListField>(itemRows, "cboType", "Item Type",
                                          QStringList{"Stock", "Non-Stock", "Service", "Miscellaneous"});
    costing_ = &addField<Toolkit::ListField>(itemRows, "cboCostingType", "Costing Type", QStringList{"FIFO", "LIFO", "Average"});
    sellingPrice_ = &amountField(itemRows, "txtSellingPrice", "Selling Price", NumberField::Kind::Amount);
    lblDefaultUnit_ = figureLabel("lblDefaultUnit", item);
    itemRows.addRow(*lblDefaultUnit_, "Default Unit");

    auto* reorder = new QGroupBox("Reorder", this);
    Toolkit::FieldFrame reorderRows(*reorder);
    reOrderLevel_ = &amountField(reorderRows, "txtReOrderLevel", "Reorder Level", NumberField::Kind::Quantity);
    reOrderQty_ = &amountField(reorderRows, "txtReOrderQty", "Reorder Quantity", NumberField::Kind::Quantity);

    auto* stock = named("fraStock", new QGroupBox("Stock", this));
    Toolkit::FieldFrame stockRows(*stock);
    lblUnitsOnHand_ = figureLabel("lblUnitsOnHand", stock);
    lblCommittedQty_ = figureLabel("lblCommittedQty", stock);
    lblOrderedQty_ = figureLabel("lblOrderedQty", stock);
    txtStockValue_ = lockedBox("txtStockValue", stock);
    for (auto [caption, widget] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"On Hand", lblUnitsOnHand_}, {"Committed Qty.", lblCommittedQty_}, {"Ordered Qty.", lblOrderedQty_},
             {"Stock Value", txtStockValue_}})
        stockRows.addRow(*widget, caption);

    auto* price = named("fraPrice", new QGroupBox("Cost", this));
    Toolkit::FieldFrame priceRows(*price);
    txtAverageCost_ = lockedBox("txtAverageCost", price);
    txtLandedCost_ = lockedBox("txtLandedCost", price);
    txtPreviousLandedCost_ = lockedBox("txtPreviousLandedCost", price);
    lblAverageCost_ = named("lblAverageCost", priceRows.addRow(*txtAverageCost_, "Average Cost"));
    // The average cost hides for FIFO and LIFO but keeps its line: the boxes below never move.
    for (QWidget* part : {static_cast<QWidget*>(lblAverageCost_), static_cast<QWidget*>(txtAverageCost_)}) {
        QSizePolicy policy = part->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        part->setSizePolicy(policy);
    }
    priceRows.addRow(*txtLandedCost_, "Landed Cost");
    priceRows.addRow(*txtPreviousLandedCost_, "Previous Landed Cost");

    fraTaxType_ = named("fraTaxType", new QGroupBox(this));
    Toolkit::FieldFrame taxRows(*fraTaxType_);
    // The texts themselves are stored as the tax type and searched for again on display, so
    // rewording an entry would stop stored items from matching it.
    taxType_ = &addField<Toolkit::ListField>(taxRows, "cboTaxType", "Tax Type", QStringList{"Taxable", "Exempted"});

    // Stored values the user never sees: the card carries them from the display to the update.
    auto* hidden = new QWidget(this);
    hidden->hide();
    chkSubjectToSales_ = named("chkSubjectToSales", new QCheckBox("Sales", hidden));
    chkSubjectToRent_ = named("chkSubjectToRent", new QCheckBox("Rent", hidden));
    chkSubjectToCommission_ = named("chkSubjectToCommission", new QCheckBox("Commission", hidden));
    chkSubjectToExpiry_ = named("chkSubjectToExpiry", new QCheckBox("Expiry", hidden));
    chkAllowEdit_ = named("chkAllowEdit", new QCheckBox("Allow to edit description in Sales Module", hidden));
    cboSubType_ = named("cboSubType", new QComboBox(hidden));
    cboSubType_->addItems({"Intermediate", "Finished Product", "Raw Material", "Additive", "Other"});

    lblStatus_ = &Toolkit::AddStatusLabel(toolbar(), *this);
    // The item beside its figures: one above the other they need more height than a small screen has.
    auto* figures = new QWidget(this);
    auto* column = new QVBoxLayout(figures);
    column->setContentsMargins(0, 0, 0, 0);
    for (QWidget* part : std::initializer_list<QWidget*>{reorder, stock, price, fraTaxType_}) column->addWidget(part);
    column->addStretch();
    addContentRow({item, figures});

    // These four boxes are the only ones filtered; eventFilter then drops key presses in them.
    for (QLineEdit* locked : {txtStockValue_, txtAverageCost_, txtLandedCost_, txtPreviousLandedCost_})
        locked->installEventFilter(this);
    // activated fires only when the user picks an entry. Get_Item and Clear_Item set the type by
    // code and therefore call updateActions themselves.
    connect(&type_->box(), &QComboBox::activated, this, &frmItemMaster::typeChosen);
    // currentIndexChanged also fires when code sets the list, so the average cost shows or hides
    // when an item is loaded as well as when the user chooses.
    connect(&costing_->box(), &QComboBox::currentIndexChanged, this, &frmItemMaster::costingChosen);
    // Sales and rent exclude each other.
    connect(chkSubjectToRent_, &QCheckBox::toggled, this, [this](bool on) {
        if (on) chkSubjectToSales_->setChecked(false);
    });
    connect(chkSubjectToSales_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) return;
        chkSubjectToRent_->setChecked(false);
        // Ticking sales also resets the unit caption, so a display has to set the item's real unit
        // after it has set the flags.
        lblDefaultUnit_->setText("Each");
    });
    // Sets the box to its own value when the user leaves it, so that the typed text is replaced by
    // the text the field gives that number.
    connect(&sellingPrice_->box(), &QLineEdit::editingFinished, this, [this] { sellingPrice_->setValue(sellingPrice_->value()); });
    connect(imgItem_, &QToolButton::clicked, this, &frmItemMaster::ChooseItem);
    Toolkit::HookSpelling(*this, *txtName_);
    Toolkit::HookSpelling(*this, description_->box());
}

// An amount or quantity box that takes a minus sign and at most 20 characters; no grouping, as
// "1,500" would count as 1.
Toolkit::NumberField& frmItemMaster::amountField(Toolkit::FieldFrame& frame, const char* name, const char* caption,
                                                 Toolkit::NumberField::Kind kind) {
    auto& field = addField<Toolkit::NumberField>(frame, name, caption, kind, true);
    field.box().setMaxLength(20);
    return field;
}

bool frmItemMaster::eventFilter(QObject* watched, QEvent* event) {
    // The cost and value boxes are never typed.
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched)) return true;
    return DocumentForm::eventFilter(watched, event);
}

// Only the create runs through the form's save.
void frmItemMaster::reportFailure(const std::string&, const std::exception& error) {
    Toolkit::ReportError(kItemMasterModule, "Create Item", Toolkit::FailureText(error));
}

// Delete needs a loaded item and the right to remove. Opening balances need a stored item that is
// not a service, so a saved item of type 2 has the button closed. Save asks for the right to add
// on a new card and the right to edit on a stored one. Other actions follow the base form.
bool frmItemMaster::actionAllowed(FormAction action) const {
    if (action == FormAction::Delete) return !currentItemCode_.empty() && rights().remove;
    if (action == FormAction::Options) return !newRecord() && type_->index() != kServiceType;
    if (action == FormAction::Save) return newRecord() ? rights().add : rights().edit;
    return DocumentForm::actionAllowed(action);
}

// The argument is ignored on purpose of the signature alone: the button's state is worked out
// afresh from the card's state and the item type.
void frmItemMaster::enableBalances(bool /*enabled*/) { updateActions(); }

// The item type decides whether opening balances are open, so the buttons are refreshed with each
// choice.
void frmItemMaster::typeChosen() { updateActions(); }

void frmItemMaster::costingChosen() {
    // Index 2 is "Average", the same position as "AVEG" in kCostingCodes.
    const bool average = costing_->index() == 2;
    lblAverageCost_->setVisible(average);
    txtAverageCost_->setVisible(average);
}

// Writes the text both on the card and in the status bar. Passing an empty text clears both.
void frmItemMaster::showStatus(const std::string& status) {
    lblStatus_->setText(Toolkit::ToQt(status));
    Toolkit::SetStatusText(2, status);
}

// Puts the card into the state of a new item: type Stock, costing Average, sales ticked, unit
// "Each" and zero quantities. Get_Item also calls it first, so that nothing of the previous item
// remains where the loaded one sets no value.
void frmItemMaster::Clear_Item() {
    for (QLineEdit* box : {txtItemCode_, txtName_, &sellingPrice_->box(), txtStockValue_, txtAverageCost_, txtLandedCost_,
                           txtPreviousLandedCost_})
        box->clear();
    description_->clear();
    type_->setIndex(0);
    costing_->setIndex(2);
    // No sub type is chosen; fillItem stores that as an empty text.
    cboSubType_->setCurrentIndex(-1);
    for (QCheckBox* box : {chkAllowEdit_, chkSubjectToCommission_, chkSubjectToExpiry_, chkSubjectToRent_})
        box->setChecked(false);
    // Ticked after rent has been cleared in the loop above, which leaves the pair in its starting
    // state.
    chkSubjectToSales_->setChecked(true);
    setState(Toolkit::DocumentState::New);
    currentItemCode_.clear();
    // Set here as well as in the sales handler, because that handler does not run when the box was
    // already ticked.
    lblDefaultUnit_->setText("Each");
    const std::string zero = quantityText(0);
    for (Toolkit::NumberField* box : {reOrderLevel_, reOrderQty_}) box->setValue(0);
    for (QLabel* label : {lblCommittedQty_, lblOrderedQty_, lblUnitsOnHand_}) label->setText(Toolkit::ToQt(zero));
    const bool tax = Program().Globals.IncludeSalesTax;
    fraTaxType_->setEnabled(tax);
    // With sales tax in use a new item starts as "Exempted", index 1. Without it nothing is
    // selected, and fillItem stores an empty tax type.
    taxType_->setIndex(tax ? 1 : -1);
    // Follows the filling of the fields, so that the presets do not leave the card marked as
    // changed.
    setChanged(false);
    // Must come after the state and the current code are reset, since actionAllowed reads both.
    updateActions();
}

void frmItemMaster::NewRecord() {
    Clear_Item();
    lblStatus_->clear();
    Toolkit::SetStatusText(2, "New Record");
}

// Takes the ID without the company prefix. A blank ID, or one that cannot be loaded, leads to an
// empty new card, whereas ChooseItem stays on the present card when the item is not found.
void frmItemMaster::ShowItem(const std::string& itemId) {
    if (Text::Trim(itemId).empty() || !Get_Item(itemId)) {
        NewRecord();
        return;
    }
    showStatus("Saved");
}

// The entry for other forms that hand an item over. Only the code counts; the name is read from
// the database.
void frmItemMaster::showRecord(const QString& code, const QString&) {
    ShowItem(code.toStdString());
    txtName_->setFocus();
}

void frmItemMaster::ChooseItem() {
    auto& g = Program().Globals;
    // The server lists each item's vendor, the embedded database its description.
    const bool server = g.Database == "POSTGRESQL";
    // The lookup takes its query and columns from the program's globals and leaves the choice
    // there too, so these must all be set before it is shown.
    g.LookupCriteria = 3;
    g.LookupSql1 = Toolkit::ItemSearchSelect(
        server ? Toolkit::ItemSearch{.lastColumn = "V.Vendor_Name AS \"Vendor\"",
                                     .join = "LEFT JOIN Vendor_Master V ON V.Vendor_Code = I.Vendor_Code"}
               : Toolkit::ItemSearch{.lastColumn = "I.Description AS \"Item Description\""},
        g.CompanyPrefix);
    g.LookupColumn1 = "Item_Code";
    g.LookupColumn2 = "Item_Name";
    g.LookupColumn3 = "Description";
    g.LookupColumn4 = "Category_Name";
    g.LookupOrder = "Item_Code";
    g.LookupSelected(false);
    if (Toolkit::ShowInventoryLookup({.Caption = "Item Search", .DisplayName = "Items", .LookupName = {}}, this)) {
        // The chosen value goes to Get_Item, which adds the company prefix, so the first column of
        // the search has to deliver the ID without it.
        if (!Get_Item(g.Result1)) return;
        showStatus("Saved");
    }
    imgItem_->showClosed();
}

// Loads the item with this unprefixed ID into the card. False means it was not found or something
// threw; the caller decides what the user then sees.
bool frmItemMaster::Get_Item(const std::string& itemId) {
    try {
        const auto& g = Program().Globals;
        AMBInventory::Item item;
        item.ADOConnectionString = g.ConnectionString;
        item.setItemCode(g.CompanyPrefix + Text::Trim(itemId));
        item.setBranchPrefix(g.BranchPrefix);
        // Tested before the card is cleared, so an unknown ID leaves the present item on screen.
        if (!item.Get_Item()) return false;
        Clear_Item();
        setState(Toolkit::DocumentState::Saved);
        currentItemCode_ = item.ItemCode();
        // Kept as the picture of the row at display time; Update_Item hands it over with the
        // user's changes.
        shownRow_ = shownItem(currentItemCode_);
        // Cuts off the two characters of the company prefix: "011005" shows as "1005". The min
        // keeps substr from throwing on a code shorter than two characters, which then shows as
        // empty.
        txtItemCode_->setText(Toolkit::ToQt(currentItemCode_.substr(std::min<size_t>(2, currentItemCode_.size()))));
        txtName_->setText(Toolkit::ToQt(item.ItemName));
        // An empty stored type counts as "0", which is Stock.
        const int type = Text::CLng(item.ItemType.empty() ? std::string("0") : item.ItemType);
        // The list has four entries, so 0 to 3 are accepted; a stored 7, for example, shows as no
        // choice.
        type_->setIndex(type >= 0 && type < 4 ? type : -1);
        const int pricing = g.PricingDigits;
        const bool service = type == kServiceType;
        // A service shows zero for its costs and stock value, whatever is stored. Only the display
        // changes: fillItem does not write these figures.
        const auto cost = [&](double value) {
            return Toolkit::ToQt(Text::FormatDecimal(service ? 0.0 : value, pricing));
        };
        txtAverageCost_->setText(cost(item.AverageCost));
        txtLandedCost_->setText(cost(item.LandedCost));
        txtPreviousLandedCost_->setText(cost(item.PrvLandedCost));
        txtStockValue_->setText(cost(item.StockAmount));
        reOrderLevel_->setValue(item.ReOrderLevel);
        reOrderQty_->setValue(item.ReOrderQty);
        lblUnitsOnHand_->setText(Toolkit::ToQt(quantityText(item.StockInHand)));
        lblCommittedQty_->setText(Toolkit::ToQt(quantityText(item.SalesOrderQty)));
        lblOrderedQty_->setText(Toolkit::ToQt(quantityText(item.PurchaseOrderQty)));
        chkSubjectToSales_->setChecked(item.SalesFlag);
        chkSubjectToCommission_->setChecked(item.CommissionFlag);
        chkSubjectToExpiry_->setChecked(item.ExpiryFlag);
        // Set after sales, so it wins when both flags are stored: ticking rent unticks sales, and
        // an update then writes sales as off.
        chkSubjectToRent_->setChecked(item.RentFlag);
        chkAllowEdit_->setChecked(item.AllowEditing);
        cboSubType_->setCurrentIndex(indexOf(kSubTypeLetters, 5, Text::Trim(item.ItemSubType)));
        description_->setText(item.Description);
        const int costing = indexOf(kCostingCodes, 3, Text::Trim(item.CostingType));
        // A missing or unknown costing code is shown as Average, the same choice a new item starts
        // with.
        costing_->setIndex(costing < 0 ? 2 : costing);
        const std::string tax = Text::Trim(item.TaxType);
        taxType_->setIndex(tax.empty() ? 0 : taxType_->box().findText(Toolkit::ToQt(tax)));

        AMBInventory::Inventory inventory;
        inventory.ADOConnectionString = g.ConnectionString;
        inventory.ItemCode = currentItemCode_;
        // Must follow the flags above, because ticking sales sets the caption to "Each". When no
        // default unit is found, the "Each" from Clear_Item stays.
        if (inventory.Get_Default_Unit()) lblDefaultUnit_->setText(Toolkit::ToQt(inventory.ItemDefaultUnitName));
        sellingPrice_->setValue(item.SellingPrice);
        // Clears the changed mark once the last field is filled, so a freshly loaded card does not
        // count as edited.
        setChanged(false);
        updateActions();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Copies the card into the item for both create and update. The item code, the name and the
// connection are left to the caller, and the costs are not touched, so an update keeps those it
// loaded.
void frmItemMaster::fillItem(AMBInventory::Item& item) const {
    const auto& g = Program().Globals;
    item.setCompanyPrefix(g.CompanyPrefix);
    item.setBranchPrefix(g.BranchPrefix);
    // The type is stored as its list position in text form: "Non-Stock" becomes "1".
    item.ItemType = std::to_string(type_->index());
    item.SalesFlag = chkSubjectToSales_->isChecked();
    item.CommissionFlag = chkSubjectToCommission_->isChecked();
    item.ExpiryFlag = chkSubjectToExpiry_->isChecked();
    item.RentFlag = chkSubjectToRent_->isChecked();
    item.AllowEditing = chkAllowEdit_->isChecked();
    const int subType = cboSubType_->currentIndex();
    item.ItemSubType = subType < 0 ? std::string() : kSubTypeLetters[subType];
    // With no costing selected the index is -1, which would read before the array; max turns it
    // into 0, so "FIFO" is stored.
    item.CostingType = kCostingCodes[std::max(0, costing_->index())];
    item.TaxType = taxType_->index() < 0 ? std::string() : taxType_->box().currentText().toStdString();
    item.SellingPrice = sellingPrice_->value();
    item.ReOrderLevel = reOrderLevel_->value();
    item.ReOrderQty = reOrderQty_->value();
    item.Description = description_->text();
    item.LastUpdate = Text::DateTime::now().datePart();
}

void frmItemMaster::saveClicked() {
    updateActions();
    if (newRecord()) {
        showStatus("Saving...");
        // showStatus wrote to both places; clearing the label leaves "Saving..." in the status bar
        // alone.
        lblStatus_->clear();
        if (Create_Item()) {
            showStatus("Saved");
        } else {
            Toolkit::SetStatusText(2, "");
        }
        return;
    }
    Toolkit::SetStatusText(2, "Updating...");
    lblStatus_->clear();
    // A failed update passes an empty text, which removes "Updating..." from the status bar after
    // the error has been reported.
    showStatus(Update_Item() ? "Updated" : "");
}

// The current code, the shown row and the state change only after the save has succeeded. Setting
// the state to Saved is what makes the next click on Save an update instead of a second create.
bool frmItemMaster::Create_Item() {
    const bool stored = runSave([this](Toolkit::SaveContext& save) { return storeNewItem(save); });
    if (!stored) return false;
    currentItemCode_ = Program().Globals.CompanyPrefix + Toolkit::Trimmed(txtItemCode_->text());
    // Read back from the database after the save, so the first update compares with what was
    // really stored.
    shownRow_ = shownItem(currentItemCode_);
    setState(Toolkit::DocumentState::Saved);
    return true;
}

// Draw, check and raise, item row and first unit, all in the save's one transaction.
bool frmItemMaster::storeNewItem(Toolkit::SaveContext& save) {
    const auto& g = Program().Globals;
    // Drawn on the save's connection, so the raised counter is part of the same transaction as the
    // item.
    const std::optional<std::string> id =
        Toolkit::DrawMasterCode(save.db, Toolkit::MasterCounter::Item, g.CompanyPrefix, g.BranchPrefix);
    if (!id) return false;
    const std::string code = g.CompanyPrefix + *id;
    txtItemCode_->setText(Toolkit::ToQt(*id));
    AMBInventory::Item item;
    // The item works on the save's connection here, not on a connection string as in Update_Item;
    // otherwise its row would lie outside the transaction.
    item.AdoConnectionObject = &save.db;
    item.setItemCode(code);
    item.ItemName = text(*txtName_);
    // Must run before Create_Item, and also before the unit row below, which takes its two prices
    // from the item filled here.
    fillItem(item);
    if (!item.Create_Item()) {
        Toolkit::ReportError(kItemMasterModule, "Create Item", item.ErrDesc());
        return false;
    }
    // The default unit sells at the card's price, for cash and on credit.
    save.db.execute(
        "INSERT INTO Item_Detail (Item_Code, Unit_Name, Unit_Qty, Unit_Code, Default_Unit_Flag, Last_Update,"
        " Inv_Location_Code, Inv_Location_Name, FOC_Flag, Cash_Sales_Price, Credit_Sales_Price)"
        " VALUES (?, 'Each', 1, 1, 1, ?, ?, ?, 0, ?, ?)",
        {code, Text::DateTime::now().datePart(), g.LocationCode, g.LocationName, item.SellingPrice, item.SellingPrice});
    return true;
}

// Loads the stored item, lays the card's values over it and writes it back, so that fields the
// card does not edit keep their stored values.
bool frmItemMaster::Update_Item() {
    try {
        const auto& g = Program().Globals;
        AMBInventory::Item item;
        item.ADOConnectionString = g.ConnectionString;
        item.setItemCode(g.CompanyPrefix + Toolkit::Trimmed(txtItemCode_->text()));
        item.setBranchPrefix(g.BranchPrefix);
        item.Get_Item();
        // Taken before fillItem overwrites the price, because the unit prices further down are
        // matched against the old one.
        const double priceBefore = item.SellingPrice;
        item.ItemName = Toolkit::Trimmed(txtName_->text());
        // The costs stay as loaded: the card never types them, and the stock routines own them.
        fillItem(item);
        // The row from when the card was displayed, not the one Get_Item has just read; only the
        // former tells what the user based the changes on.
        item.ShownAs = shownRow_;
        if (!item.Update_Item()) {
            Toolkit::ReportError(kItemMasterModule, "Update Item", item.ErrDesc());
            return false;
        }
        // The default unit's prices follow the card's where they were the card's.
        if (item.SellingPrice != priceBefore) {
            auto db = Db::Connection::open(g.ConnectionString);
            // Each price is tested by itself. If the card goes from 10 to 12, a cash price of 10
            // becomes 12, while a credit price of 11 was set separately and stays. Units other
            // than the default are not touched.
            for (const char* column : {"Cash_Sales_Price", "Credit_Sales_Price"})
                db->execute(std::string("UPDATE Item_Detail SET ") + column + " = ? WHERE Item_Code = ? AND"
                            " Default_Unit_Flag = 1 AND " + column + " = ?",
                            {item.SellingPrice, item.ItemCode(), priceBefore});
        }
        // Renewed after each update, so a second save from the same card is compared with what
        // this one stored.
        shownRow_ = shownItem(item.ItemCode());
        setChanged(false);
        return true;
    } catch (const std::exception& error) {
        Toolkit::ReportError(kItemMasterModule, "Update Item", Toolkit::FailureText(error));
        return false;
    }
}

// Returns true only when the item is gone. An item found in the purchase or sales log is refused
// before the user is asked, and cancelling returns false without a message.
bool frmItemMaster::DeleteItem() {
    if (currentItemCode_.empty()) return false;
    const std::string title = Program().ProductTitle;
    try {
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        const bool used = !db->query("SELECT 1 FROM Purchase_Log WHERE Item_Code = ?", {currentItemCode_}).empty() ||
                          !db->query("SELECT 1 FROM Sales_Log WHERE Item_Code = ?", {currentItemCode_}).empty();
        if (used) {
            Prompt::message("Could not Delete this Item, Due to existing transactions.", title, Prompt::Buttons::OK,
                            Prompt::Icon::Critical);
            return false;
        }
        // The second button, Cancel, is the default, so pressing Enter by habit does not delete.
        if (Prompt::message("Do you want to delete this Item ?", title, Prompt::Buttons::OKCancel,
                            Prompt::Icon::Question, Prompt::DefaultButton::Second) != Prompt::Answer::OK)
            return false;
        // The item, its units, its stock by location and its opening balances go in one
        // transaction, committed only after the last table, so a failure part way does not leave
        // an item without its units.
        Db::Transaction transaction(*db);
        for (const char* table : {"Item_Detail", "LocationStock", "Item_Master", "Item_OB"})
            db->execute(std::string("DELETE FROM ") + table + " WHERE Item_Code = ?", {currentItemCode_});
        transaction.commit();
        return true;
    } catch (const std::exception& error) {
        Toolkit::ReportError(kItemMasterModule, "Delete Item", Toolkit::FailureText(error));
        return false;
    }
}

void frmItemMaster::openBalances() {
    // The opening balance form needs an item to show, so an empty ID ends here with a message.
    if (Toolkit::Trimmed(txtItemCode_->text()).empty()) {
        Prompt::message("Select Item", Program().ProductTitle, Prompt::Buttons::OK, Prompt::Icon::None);
        return;
    }
    // One opening balance form: an open one comes forward with this item.
    QWidget* balances = Toolkit::OpenSiblingForm(*this, "frmItemOpeningBalance");
    if (!balances) return;
    // Hands over the ID as shown, without the company prefix, in the same form that showRecord of
    // this card expects.
    Toolkit::HandOverTo<Toolkit::ShowsRecord>(*balances).showRecord(txtItemCode_->text(), txtName_->text());
}

// Panel 1 of the status bar is emptied when another child window becomes the active one.
void frmItemMaster::showEvent(QShowEvent* event) {
    DocumentForm::showEvent(event);
    Toolkit::ClearStatusWhenDeactivated(*this);
}

}  // namespace Masters
