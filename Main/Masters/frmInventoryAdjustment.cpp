#include "Main/Masters/frmInventoryAdjustment.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "Components/AMBInventory/Inventory.h"
#include "Components/AMBInventory/InventoryAdjustment.h"
#include "Components/AMBInventory/Item.h"
#include "Components/AMBInventory/LocationStock.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/Lookups/LookupSql.h"
#include "Main/Masters/frmLocationLookup.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/FieldProcedures.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/GridLayouts.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/ReportHost.h"
#include "Main/Toolkit/SpellModule.h"
#include "Main/Toolkit/Twips.h"
#include "Main/Toolkit/frmErrors.h"
#include "Main/Toolkit/frmFlexNote.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Masters {
namespace {

namespace Col = AMBInventory::AdjustmentColumn;
using Toolkit::FormAction;
using Toolkit::Program;

constexpr const char* kAdjustmentLayout = "Inventory Adjustment";
constexpr const char* kAdjustmentModule = "AMB.InventoryAdjustment";

const Toolkit::DocumentDescription kAdjustment{.objectName = "frmInventoryAdjustment",
                                               .caption = "Inventory Adjustment",
                                               .documentName = "Inventory Adjustment",
                                               .module = kAdjustmentModule,
                                               .printKey = "INVENTORY-ADJUSTMENTS",
                                               .optionTip = "Printer Setup",
                                               .saveQuestionName = "Inventory Adjustment",
                                               .cancelledWord = "Cancel",
                                               .printsCancelled = true};
constexpr int kEmptyLinesBelow = 15;

const Toolkit::ShownTables kStoredAdjustment{.master = "Inventory_Adjustment_Master",
                                             .numberColumn = "INV_Adj_No",
                                             .rows = {{"Inventory_Adjustment_Detail", "INV_Adj_No"}}};

std::string price(double value) { return Text::FormatDecimal(value, Program().Globals.PricingDigits); }
bool isType(const std::string& cell, const char* type) { return Text::UCase(Text::Trim(cell)) == type; }

// "##########0." and as many "0" as the digits.
std::string digitsFormat(int digits) { return "##########0." + std::string(std::max(0, digits), '0'); }

}  // namespace

frmInventoryAdjustment::frmInventoryAdjustment(QWidget* parent)
    : DocumentEntryForm(kAdjustment, parent),
      fraHeader_(new QGroupBox("Adjustment", this)),
      header_(*fraHeader_),
      txtADJIdentity_(addField<Toolkit::TextField>(header_, "txtADJIdentity", "No.")),
      imgAdjustmentLookup_(Toolkit::AddLookupBeside(header_, "ImgAdjustmentLookup")),
      dtpADJDate_(addField<Toolkit::DateField>(header_, "dtpADJDate", "Date")),
      fraFooter_(new QWidget(this)),
      footer_(*fraFooter_),
      txtComments_(addField<Toolkit::MultiLineField>(footer_, "txtComments", "Comments", 255)) {
    Toolkit::WithoutMaximiseButton(*this);
    resize(Toolkit::TwipsToPixels(12405), Toolkit::TwipsToPixels(5400));
    buildControls();
    onButton(FormAction::New, [this] { NewRecord(); });
    onButton(FormAction::Save, [this] { saveClicked(); });
    onButton(FormAction::Process, [this] { processClicked(); });
    Init();
    Toolkit::SetFormPosition(*this);
    Toolkit::SetToolbarImages(toolbar(), 1);
}

void frmInventoryAdjustment::buildControls() {
    fraHeader_->setObjectName("fraHeader");
    txtADJIdentity_.box().setEnabled(false);
    txtADJNo_ = &Toolkit::HiddenBox(*this, "txtADJNo", 50);
    txtADJNo_->setEnabled(false);
    checksShownDocument(kStoredAdjustment, *txtADJNo_);
    addContent(*fraHeader_);

    flex_ = new Toolkit::GridView(this);
    flex_->setObjectName("Flex");
    flex_->takeFigures({Col::Quantity, Col::Price, Col::Amount});
    addContent(*flex_);

    fraFooter_->setObjectName("fraFooter");
    footer_.grid().setContentsMargins(0, 0, 0, 0);
    if (QLabel* caption = Toolkit::CaptionOf(*this, txtComments_)) caption->setObjectName("Label4");
    QPlainTextEdit& comments = txtComments_.box();
    comments.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    comments.setMaximumHeight(60);
    addContent(*fraFooter_);
    setTabOrder(flex_, &comments);  // after the lines, as the window stands
    connect(&imgAdjustmentLookup_, &QToolButton::clicked, this, &frmInventoryAdjustment::LookupAdjustment);
    flex_->BeforeEdit = [this](int row, int col, bool& cancel) { beforeEdit(row, col, cancel); };
    flex_->AfterEdit = [this](int row, int col) { afterEdit(row, col); };
    flex_->RowColChange = [this] { cursorMoved(); };
    flex_->CellButtonClick = [this](int, int) { CellLookup(); };
    flex_->KeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Delete) return;
        key = 0;
        removeLine(flex_->grid().currentRow());
    };
    flex_->MouseMove = [this](Qt::MouseButtons button, Qt::KeyboardModifiers, int, int) {
        Toolkit::ShowFlexNote(*flex_, static_cast<int>(button));
    };
    Toolkit::HookSpelling(*this, *flex_);
    Toolkit::HookSpelling(*this, txtComments_.box());
}


std::string frmInventoryAdjustment::companyPrefix() const { return Program().Globals.CompanyPrefix; }

// Load: a new adjustment, ready to save what is typed.
void frmInventoryAdjustment::Init() {
    NewRecord();
    imgAdjustmentLookup_.showClosed();
}

void frmInventoryAdjustment::layOutGrid() {
    GridModel::Grid& g = flex_->grid();
    g.setCellChangedHandler({});
    g.setRows(1);
    Toolkit::GenerateFlexGrid(kAdjustmentLayout, *flex_);
    flex_->setKeptInView(Col::Type);  // the line's type stays in sight while its figures are typed
    // The item and location cells open their pickers from the cell's button; the project has none.
    g.setComboList(Col::ItemId, "...");
    g.setComboList(Col::LocationName, "...");
    g.setComboList(Col::Project, "");
    g.setComboList(Col::Type, "Increase|Decrease");  // a drop-down from the first key or click
    g.setCellChangedHandler([this](int, int) { cellChanged(); });
    currentRow_ = 0;
    currentCol_ = 0;
}

void frmInventoryAdjustment::NewRecord() {
    layOutGrid();
    dtpADJDate_.clear();
    Locking(false);
    txtComments_.clear();
    txtADJIdentity_.clear();
    txtADJNo_->clear();
    showState(Toolkit::EntryState::New);
    ColFormats();
    setChanged(false);
}

void frmInventoryAdjustment::ColFormats() {
    const auto& g = Program().Globals;
    GridModel::Grid& grid = flex_->grid();
    for (int col : {Col::StockInHand, Col::Quantity, Col::UnitQty}) grid.setColumnFormat(col, digitsFormat(g.QtyDigits));
    flex_->setQuantityColumns({Col::Quantity}, g.QtyDigits);
    grid.setColumnFormat(Col::Price, digitsFormat(g.PricingDigits));
    grid.setColumnFormat(Col::Amount, digitsFormat(g.AmountDigits));
}

void frmInventoryAdjustment::Locking(bool flag) {
    DocumentEntryForm::Locking(flag);
    txtComments_.widget().setEnabled(!flag);
    dtpADJDate_.widget().setEnabled(!flag);
}

// ---- entry ----

void frmInventoryAdjustment::cursorMoved() {
    GridModel::Grid& g = flex_->grid();
    if (lastCol_ == Col::ItemId || lastCol_ == Col::LocationName) {
        if (currentRow_ >= 1 && currentRow_ < g.rows()) g.setPicture({currentRow_, lastCol_}, "ImgEmpty");
    }
    currentRow_ = g.currentRow();
    currentCol_ = g.currentColumn();
    lastCol_ = currentCol_;
}

void frmInventoryAdjustment::cellChanged() {
    GridModel::Grid& g = flex_->grid();
    if (g.currentRow() == g.rows() - 1) g.setRows(g.rows() + 1);
}

// Lines are typed from the top without gaps; the item and location need the type first, the
// quantity an item or unit; the name, stock and amount are never typed.
void frmInventoryAdjustment::beforeEdit(int row, int col, bool& cancel) {
    GridModel::Grid& g = flex_->grid();
    cancel = true;
    if (row < 1) return;
    if (Text::Trim(g.text(row - 1, Col::Type)).empty()) {
        g.setPicture({row, Col::Type}, "ImgEmpty");
        g.setCurrentCell(row - 1, col);
        currentRow_ = row - 1;
        return;
    }
    currentRow_ = row;
    const bool noType = Text::Trim(g.text(row, Col::Type)).empty();
    switch (col) {
        case Col::ItemId:
        case Col::LocationName:
            if (noType) return;
            g.setPicture({row, col}, "ImgOpen", GridModel::Alignment::RightTop);
            break;
        case Col::Project:
            if (Text::Trim(g.text(row, Col::ItemName)).empty()) return;
            break;
        case Col::ItemName:
        case Col::StockInHand:
        case Col::Amount: return;
        case Col::Quantity:
            if (g.text(row, Col::Unit).empty() && g.text(row, Col::ItemName).empty()) return;
            break;
        case Col::Type: g.setComboList(Col::Type, "Increase|Decrease"); break;
        case Col::Unit: chooseUnitList(row); break;
        default: break;
    }
    cancel = false;
}

// The item's units as "name" or "name-period type"; an item without units keeps the list it had.
void frmInventoryAdjustment::chooseUnitList(int row) {
    GridModel::Grid& g = flex_->grid();
    if (Text::Trim(g.text(row, Col::ItemName)).empty()) return;
    try {
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        Db::Recordset units = db->query("SELECT Unit_Name, Period_Type FROM Item_Detail WHERE Item_Code = ?",
                                        {companyPrefix() + Text::Trim(g.text(row, Col::ItemId))});
        std::string list;
        for (; !units.eof(); units.moveNext()) {
            if (!list.empty()) list += "|";
            list += units["Unit_Name"].toString();
            const std::string period = units["Period_Type"].toString();
            if (!period.empty()) list += "-" + period;
        }
        if (!list.empty()) g.setComboList(Col::Unit, list);
    } catch (const std::exception& error) {
        Toolkit::ReportError(kAdjustmentModule, "Unit List", Toolkit::FailureText(error));
    }
}

void frmInventoryAdjustment::afterEdit(int row, int col) {
    currentRow_ = row;
    GridModel::Grid& g = flex_->grid();
    switch (col) {
        case Col::ItemId: itemEntered(row); break;
        case Col::LocationName: locationEntered(row); break;
        case Col::Unit:
            // A changed unit brings its own code, quantity, stock and cost.
            if (!Text::Trim(g.text(row, Col::Unit)).empty() && !Text::Trim(g.text(row, Col::ItemName)).empty())
                FillUnitDetails(companyPrefix() + Text::Trim(g.text(row, Col::ItemId)), g.text(row, Col::Unit));
            break;
        case Col::Quantity: quantityEntered(row); break;
        case Col::Price: priceEntered(row); break;
        case Col::Project:
            if (g.text(row, Col::Project).empty()) g.setText(row, Col::ProjectNo, "");
            if (row == g.rows() - 1) g.setRows(g.rows() + 1);
            g.setCurrentCell(row + 1, Col::Type);
            break;
        default: break;
    }
}

// A known item fills its name, default unit at the default location, stock and cost, and the
// quantity 1; an unknown one changes nothing.
void frmInventoryAdjustment::itemEntered(int row) {
    GridModel::Grid& g = flex_->grid();
    const auto& globals = Program().Globals;
    const std::string id = Text::Trim(g.text(row, Col::ItemId));
    if (id.empty() || !Toolkit::ExistDocument("Item_Master", "Item_Code", companyPrefix() + id)) return;
    try {
        AMBInventory::Inventory inventory;
        inventory.ADOConnectionString = globals.ConnectionString;
        inventory.CompanyPrefix = globals.CompanyPrefix;
        inventory.BranchPrefix = globals.BranchPrefix;
        inventory.ItemCode = companyPrefix() + id;
        std::string costingType;
        std::string itemType;
        if (inventory.Get_Default_Unit()) {
            g.setText(row, Col::ItemId, inventory.ItemCode.substr(std::min<size_t>(2, inventory.ItemCode.size())));
            g.setText(row, Col::ItemName, inventory.ItemName);
            g.setCellData(row, Col::ItemName, inventory.ItemDescription);
            // The item's own default unit: not every item has one named "Each".
            g.setText(row, Col::Unit, inventory.ItemDefaultUnitName);
            g.setText(row, Col::UnitCode, inventory.UnitCode);
            const std::string firstLocation =
                Toolkit::GetFldValue("Inventory_Location", "INV_Location_Name", "INV_Location_Code", "1", true);
            g.setText(row, Col::LocationName, firstLocation.empty() ? std::string("Location1") : firstLocation);
            g.setText(row, Col::LocationCode, "1");
            g.setText(row, Col::UnitQty, Text::CStr(inventory.ItemQuantity));
            g.setText(row, Col::StockInHand, Text::CStr(inventory.StockInHand));
            costingType = inventory.CostingType;
            itemType = std::to_string(inventory.ItemType());
        }
        AMBInventory::Item item;
        item.ADOConnectionString = globals.ConnectionString;
        item.setItemCode(companyPrefix() + Text::Trim(g.text(row, Col::ItemId)));
        item.CostingType = costingType;
        item.ItemType = itemType;
        if (item.Get_Unit_Price()) g.setText(row, Col::Price, price(item.UnitPrice));
    } catch (const std::exception& error) {
        Toolkit::ReportError(kAdjustmentModule, "Get Unit Details", Toolkit::FailureText(error));
        return;
    }
    if (!g.text(row, Col::Unit).empty() &&
        !FillUnitDetails(companyPrefix() + Text::Trim(g.text(row, Col::ItemId)), g.text(row, Col::Unit)))
        return;
    g.setText(row, Col::Quantity, "1");
    showAmount(row);
    g.setPicture({row, Col::ItemId}, "ImgEmpty");
    g.setCurrentCell(row, Col::Quantity);
    flex_->EditCell();
}

// An unknown name leaves no code behind, so that the save refuses the line. Names are stored with
// "~" for an apostrophe.
void frmInventoryAdjustment::locationEntered(int row) {
    GridModel::Grid& g = flex_->grid();
    const std::string name = g.text(row, Col::LocationName);
    std::string code;
    if (!name.empty()) {
        try {
            auto db = Db::Connection::open(Program().Globals.ConnectionString);
            const Db::Recordset found = db->query(
                "SELECT INV_Location_Code FROM Inventory_Location WHERE INV_Location_Name = ? ORDER BY INV_Location_Code",
                {Text::ReplaceQuotes(name, true)});
            if (!found.empty()) code = found["INV_Location_Code"].toString();
        } catch (const std::exception& error) {
            Toolkit::ReportError(kAdjustmentModule, "Location", Toolkit::FailureText(error));
        }
    }
    g.setText(row, Col::LocationCode, code);
}

void frmInventoryAdjustment::quantityEntered(int row) {
    GridModel::Grid& g = flex_->grid();
    // The cell took it to the company's quantity digits.
    const double quantity = g.value(row, Col::Quantity);
    if (isType(g.text(row, Col::Type), "DECREASE") && quantity > g.value(row, Col::StockInHand)) {
        Prompt::message("Cannot Decrease.\r\nQuantity is more than the available quantity!", Program().ProductTitle,
                        Prompt::Buttons::OK, Prompt::Icon::Information);
        g.setText(row, Col::Quantity, Text::CStr(g.value(row, Col::StockInHand)));
    } else {
        g.setText(row, Col::Quantity, Text::CStr(quantity));
    }
    showAmount(row);
}

void frmInventoryAdjustment::priceEntered(int row) {
    GridModel::Grid& g = flex_->grid();
    g.setText(row, Col::Price, price(g.value(row, Col::Price)));
    showAmount(row);
}

void frmInventoryAdjustment::showAmount(int row) {
    GridModel::Grid& g = flex_->grid();
    const int digits = Program().Globals.AmountDigits;
    const double amount = AMBInventory::AdjustmentLineAmount(g.value(row, Col::Quantity), g.value(row, Col::Price), digits);
    g.setText(row, Col::Amount, Text::FormatDecimal(amount, digits));
}

bool frmInventoryAdjustment::FillUnitDetails(const std::string& itemCode, const std::string& unitName) {
    GridModel::Grid& g = flex_->grid();
    const int row = currentRow_;
    try {
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        const size_t dash = unitName.find('-');
        const Db::Recordset unit =
            dash == std::string::npos
                ? db->query("SELECT Unit_Code, Unit_Qty FROM Item_Detail WHERE Item_Code = ? AND Unit_Name = ?",
                            {itemCode, Text::Trim(unitName)})
                : db->query("SELECT Unit_Code, Unit_Qty FROM Item_Detail WHERE Item_Code = ? AND Unit_Name = ?"
                            " AND Period_Type = ?",
                            {itemCode, unitName.substr(0, dash), unitName.substr(dash + 1)});
        if (unit.empty()) return false;
        const int32_t unitCode = unit["Unit_Code"].toInt();
        const double unitQty = unit["Unit_Qty"].toDouble();
        g.setText(row, Col::UnitCode, std::to_string(unitCode));
        g.setText(row, Col::UnitQty, Text::CStr(unitQty));
        if (!fillStockInHand(row, itemCode, unitQty)) return false;
        g.setText(row, Col::Price, price(g.value(row, Col::Price)));
        if (!fillUnitCost(row, itemCode, unitCode)) return false;
        showAmount(row);
        return true;
    } catch (const std::exception& error) {
        Toolkit::ReportError(kAdjustmentModule, "Get Unit Details", Toolkit::FailureText(error));
        return false;
    }
}

// The item's stock at the line's location in the line's unit. Only an increase may name a
// location that holds none of it.
bool frmInventoryAdjustment::fillStockInHand(int row, const std::string& itemCode, double unitQty) {
    GridModel::Grid& g = flex_->grid();
    const auto& globals = Program().Globals;
    AMBInventory::LocationStock stock;
    stock.ADOConnectionString = globals.ConnectionString;
    stock.LocationCode = g.text(row, Col::LocationCode);
    stock.ItemCode = itemCode;
    stock.BranchPrefix = globals.BranchPrefix;
    if (stock.GetLocationStock()) {
        const double inHand = Text::Val(stock.LocationQty());
        g.setText(row, Col::StockInHand, inHand == 0 || unitQty == 0 ? std::string("0") : Text::CStr(inHand / unitQty));
        return true;
    }
    if (!isType(g.text(row, Col::Type), "INCREASE")) {
        Prompt::message("Quantity is not available in this location !", Program().ProductTitle, Prompt::Buttons::OK,
                        Prompt::Icon::Information);
        return false;
    }
    g.setText(row, Col::StockInHand, "0");
    return true;
}

// Stock moves at cost: the price is the unit's cost, never its selling price.
bool frmInventoryAdjustment::fillUnitCost(int row, const std::string& itemCode, int32_t unitCode) {
    const auto& globals = Program().Globals;
    AMBInventory::Item item;
    item.ADOConnectionString = globals.ConnectionString;
    item.setItemCode(itemCode);
    item.setCompanyPrefix(globals.CompanyPrefix);
    item.setBranchPrefix(globals.BranchPrefix);
    if (!item.Get_Unit_Details()) {
        Toolkit::ReportError(kAdjustmentModule, "Get Unit Details", item.ErrDesc());
        return false;
    }
    const AMBInventory::ItemDetails& units = item.itemDetails();
    for (int32_t i = 1; i <= units.Count(); ++i) {
        if (units.Item(i)->UnitCode != unitCode) continue;
        flex_->grid().setText(row, Col::Price, price(units.Item(i)->UnitPrice));
        break;
    }
    return true;
}

// The Delete key removes a line, only while the adjustment can change; a double click edits the cell
// as in every grid.
void frmInventoryAdjustment::removeLine(int row) {
    GridModel::Grid& g = flex_->grid();
    if (!editable() || row < 1 || row >= g.rows() || g.text(row, Col::Type).empty()) return;
    if (Prompt::message("Do you want to remove this item?", Program().ProductTitle, Prompt::Buttons::YesNo,
                        Prompt::Icon::Question, Prompt::DefaultButton::Second) != Prompt::Answer::Yes)
        return;
    g.removeRows(row);
    g.setRows(g.rows() + 1);
}

// ---- lookups ----

void frmInventoryAdjustment::CellLookup() {
    const int row = flex_->grid().currentRow();
    if (row < 1) return;
    if (currentCol_ == Col::LocationName) lookUpLocation(row);
    if (currentCol_ == Col::ItemId) lookUpItem(row);
    imgAdjustmentLookup_.showClosed();
}

void frmInventoryAdjustment::lookUpLocation(int row) {
    GridModel::Grid& g = flex_->grid();
    auto& globals = Program().Globals;
    globals.LookupSelected(false);
    if (Text::Trim(g.text(row, Col::Type)).empty()) return;
    std::unique_ptr<QWidget> picker(Toolkit::Forms().create("frmLocationLookup"));
    auto* dialog = qobject_cast<QDialog*>(picker.get());
    if (!dialog) return;
    dialog->setParent(this, Qt::Dialog);
    dialog->setWindowTitle("Location Lookup");
    dialog->setProperty("ItemCode", Toolkit::ToQt(companyPrefix() + g.text(row, Col::ItemId)));
    dialog->exec();
    if (!globals.LookupSelected()) return;
    flex_->FinishEditing(true);
    g.setText(row, Col::LocationCode, globals.Result1);
    g.setText(row, Col::LocationName, globals.Result2);
    g.setText(row, Col::StockInHand, globals.Result5);
}

void frmInventoryAdjustment::lookUpItem(int row) {
    GridModel::Grid& g = flex_->grid();
    auto& globals = Program().Globals;
    try {
        std::string sql = Toolkit::ItemSearchSelect({.categoryHeading = "Category Name",
                                                     .lastColumn = "I.Description AS \"Description\"",
                                                     .itemTypes = "0, 3"},
                                                    globals.CompanyPrefix);
        // Only an increase may name an item that has no stock anywhere yet.
        if (!isType(g.text(row, Col::Type), "INCREASE"))
            sql += " AND I.Item_Code IN (SELECT Item_Code FROM LocationStock)";
        globals.LookupSelected(false);
        globals.LookupCriteria = 4;
        globals.LookupSql1 = sql;
        globals.LookupColumn1 = "I.Item_Code";
        globals.LookupColumn2 = "I.Item_Name";
        globals.LookupColumn3 = "I.Category_Name";
        globals.LookupOrder = "I.Item_Code";
        if (!Toolkit::ShowInventoryLookup({.Caption = "Item Lookup", .DisplayName = "Items", .LookupName = {}}, this))
            return;
        flex_->FinishEditing(true);
        g.setText(row, Col::ItemId, globals.Result1);
        g.setText(row, Col::ItemName, globals.Result3);
        g.setCellData(row, Col::ItemName, globals.Result5);
        itemEntered(row);
    } catch (const std::exception&) {
        // The lookups pass their failures over.
    }
}

void frmInventoryAdjustment::LookupAdjustment() {
    auto& globals = Program().Globals;
    try {
        globals.LookupSelected(false);
        globals.LookupCriteria = 2;
        const std::string select =
            "SELECT SUBSTR(INV_Adj_No, 8) AS \"Adjustment No\", INV_Adj_No, INV_Adj_Date AS \"Adjustment Date\""
            " FROM Inventory_Adjustment_Master WHERE Branch_Prefix = " +
            Toolkit::SqlLiteral(globals.BranchPrefix);
        globals.LookupSql1 = select + " AND Processed_Flag = 0 AND Cancel_Flag = 0";
        globals.LookupSql2 = select + " AND Processed_Flag = 1 AND Cancel_Flag = 0";
        globals.LookupSql3 = select + " AND Cancel_Flag = 1";
        globals.LookupSql4 = select;
        globals.LookupColumn1 = "Inv_Adj_Identity";
        globals.LookupColumn2 = "Inv_Adj_Date";
        globals.LookupOrder = "Inv_Adj_Date";
        if (Toolkit::ShowInventoryLookup(
                {.Caption = "Inventory Adjustment Number Lookup", .DisplayName = "Invetory Adjustments", .LookupName = {}},
                this)) {
            NewRecord();
            DisplayAdjustment(globals.Result2);
        }
    } catch (const std::exception&) {
        // The lookups pass their failures over.
    }
    imgAdjustmentLookup_.showClosed();
}

// ---- display ----

void frmInventoryAdjustment::Display(std::string_view member, const std::string& number) {
    if (member == "DisplayAdjustment") DisplayAdjustment(number);
}

void frmInventoryAdjustment::DisplayAdjustment(const std::string& adjNo) {
    const auto& globals = Program().Globals;
    try {
        AMBInventory::InventoryAdjustment adjustment;
        adjustment.ADOConnectionString = globals.ConnectionString;
        adjustment.AdjNo = Text::Trim(adjNo);
        if (!adjustment.Get_Adjustment()) {
            Toolkit::ReportError(kAdjustmentModule, "DisplayAdjustment", adjustment.ErrDesc());
            return;
        }
        txtADJNo_->setText(Toolkit::ToQt(adjustment.AdjNo));
        txtADJIdentity_.setText(adjustment.AdjIdentity);
        dtpADJDate_.setValue(adjustment.AdjDate);
        txtComments_.setText(adjustment.Comments);

        showLines(*adjustment.AdjustmentDetails());
        if (adjustment.ProcessedFlag || adjustment.CancelFlag) {
            showState(adjustment.ProcessedFlag ? Toolkit::EntryState::Processed : Toolkit::EntryState::Cancelled);
            Locking(true);
        } else {
            showState(Toolkit::EntryState::Saved);
            Locking(false);  // open for typing, whatever the window showed before
        }
        setChanged(false);
    } catch (const std::exception& error) {
        Toolkit::ReportError(kAdjustmentModule, "DisplayAdjustment", Toolkit::FailureText(error));
    }
}

// Line i in row i, with as many empty rows below as the entry keeps ready.
void frmInventoryAdjustment::showLines(const AMBInventory::InventoryAdjustmentDetails& lines) {
    GridModel::Grid& g = flex_->grid();
    g.setCellChangedHandler({});
    g.setRows(lines.Count() + kEmptyLinesBelow);
    int row = 0;
    for (const AMBInventory::InventoryAdjsutmentDetail& line : lines) {
        ++row;
        g.setText(row, Col::Type, line.ADjustmentType);
        g.setText(row, Col::ItemId, line.ItemCode.size() > 2 ? line.ItemCode.substr(2) : std::string());
        g.setText(row, Col::ItemName, line.ItemName);
        g.setCellData(row, Col::ItemName, Toolkit::GetFldValue("Item_Master", "Description", "Item_Code", line.ItemCode));
        g.setText(row, Col::LocationName, line.LocationName);
        g.setText(row, Col::Unit, line.UnitName);
        g.setText(row, Col::StockInHand, Text::CStr(line.StockInHand));
        g.setText(row, Col::Quantity, Text::CStr(line.Quantity));
        g.setText(row, Col::Price, price(line.Price));
        g.setText(row, Col::Amount, Text::FormatDecimal(line.Amount, Program().Globals.AmountDigits));
        if (!line.ProjNo.empty()) {
            g.setText(row, Col::Project, line.ProjNo.size() > 7 ? line.ProjNo.substr(7) : std::string());
            g.setText(row, Col::ProjectNo, line.ProjNo);
        }
        g.setText(row, Col::UnitCode, std::to_string(line.UnitCode));
        g.setText(row, Col::UnitQty, Text::CStr(line.UnitQty));
        g.setText(row, Col::LocationCode, std::to_string(line.LocationCode));
    }
    g.setCellChangedHandler([this](int, int) { cellChanged(); });
}

}  // namespace Masters
