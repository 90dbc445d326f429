/*
 * Collects pairs of present and new codes in a grid and hands the whole grid to the library of the
 * chosen kind, which does the renaming. The radio buttons decide the kind, and the kind selects
 * both the row of kLookups used for searching and the library used for the run. Present codes come
 * from a picker or are typed and then looked up, so a filled name marks a code that was found.
 * Process closes the open cell, checks the lines with linesComplete and only then starts
 * changeCodes inside runSave. beforeEdit keeps the edited row in editRow_, where lookUp later
 * writes its result.
 */
#include "Main/Masters/frmChangeMasterCodes.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "Components/AMBInventory/Item.h"
#include "Components/AMBPurchase/Vendor.h"
#include "Components/AMBSales/Customer.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/Lookups/LookupSql.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/GridLayouts.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Text/Strings.h"

namespace Masters {
namespace {

using Toolkit::FormAction;

// Grid columns the libraries read.
constexpr int kNameColumn = 1;
constexpr int kCodeColumn = 2;
// Typed freely: clearAll gives the name and code columns a picker button, but not this one.
constexpr int kNewCodeColumn = 3;

// What one kind needs for its picker, for the query of a typed code and for its messages. Table
// and column names are joined into the SQL text as they stand, so they have to remain constants; a
// typed code travels as a parameter.
struct KindLookup {
    const char* caption;
    const char* table;
    const char* code;      // the stored code column
    const char* name;
    const char* third;     // the third column listed
    const char* codeHeading;
    const char* nameHeading;
    const char* thirdHeading;
    const char* inactive;  // the inactive flag
    int criteria;
    // Chooses ShowInventoryLookup over ShowSalesLookup and leaves the second select of the lookup
    // empty.
    bool inventory;
    const char* noun;
};

// Indexed by the numeric value of Kind, so the order must stay Customers, Vendors, Items. With two
// entries swapped, a vendor code would be searched in the customer table while the run still went
// to the vendor library.
constexpr KindLookup kLookups[] = {
    {"Customer Search", "Customer_Master", "Customer_Code", "Customer_Name", "Customer_Country", "Customer Code",
     "Customer Name", "Customer Country", "Customer_InActive_Flag", 7, false, "customer"},
    {"Vendor Search", "Vendor_Master", "Vendor_Code", "Vendor_Name", "Vendor_Country", "Vendor Code", "Vendor Name",
     "Vendor Country", "Vendor_InActive_Flag", 7, false, "vendor"},
    {"Item Search", "Item_Master", "Item_Code", "Item_Name", "Category_Name", "Item ID", "Item Name", "Category Name",
     "InActive_Flag", 3, true, "item"},
};

}  // namespace

frmChangeMasterCodes::frmChangeMasterCodes(QWidget* parent)
    : DocumentForm("frmChangeMasterCodes", "Change Master Codes", parent),
      flex_(*new Toolkit::GridView(this)),
      lblStatus_(Toolkit::AddStatusLabel(toolbar(), *this)) {
    declareActions({{FormAction::New, "&Clear"},
                    {FormAction::Process, "&Process", "Set Defaults"},
                    {FormAction::Close, "Clos&e", "Close this Window"}});
    Toolkit::SetToolbarImages(toolbar(), 11);
    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    auto* options = new QHBoxLayout(frame);
    opnCustomers_ = new QRadioButton("&Customers", frame);
    opnVendors_ = new QRadioButton("&Vendors", frame);
    opnItems_ = new QRadioButton("Items", frame);
    for (auto [button, name] : {std::pair{opnCustomers_, "opnCustomers"}, std::pair{opnVendors_, "opnVendors"},
                                std::pair{opnItems_, "opnItems"}}) {
        button->setObjectName(name);
        options->addWidget(button);
        // Lines entered for one kind must not be run as another, so a click empties the grid. The
        // setChecked below sends no clicked signal; the first layout comes from the clearAll at
        // the end of the constructor.
        connect(button, &QRadioButton::clicked, this, [this] { clearAll(); });
    }
    opnCustomers_->setChecked(true);
    addContent(*frame);
    flex_.setObjectName("Flex");
    addContent(flex_);
    flex_.BeforeEdit = [this](int row, int col, bool& cancel) { beforeEdit(row, col, cancel); };
    // The row of the button is ignored, because lookUp takes it from editRow_, which beforeEdit
    // may have moved up by one.
    flex_.CellButtonClick = [this](int, int col) { lookUp(col); };
    flex_.AfterEdit = [this](int row, int col) {
        if (col == kCodeColumn) nameTypedCode(row);
    };
    onAction(FormAction::New, [this] { clearAll(); });
    onAction(FormAction::Process, [this] {
        // Closes a cell still being edited, so that its text is in the grid before linesComplete
        // and the library read it.
        flex_.FinishEditing();
        flex_.grid().setCurrentCell(flex_.grid().currentRow(), kNameColumn);
        process();
    });
    clearAll();
    Toolkit::SetFormPosition(*this);
}

frmChangeMasterCodes::Kind frmChangeMasterCodes::kind() const {
    // Customers is what remains when neither other button is checked, so the result is always a
    // valid index into kLookups.
    return opnVendors_->isChecked() ? Kind::Vendors : opnItems_->isChecked() ? Kind::Items : Kind::Customers;
}

void frmChangeMasterCodes::clearAll() {
    flex_.FinishEditing(true);
    lblStatus_.clear();
    Toolkit::GenerateFlexGrid("ChangeMasterCodes", flex_);
    GridModel::Grid& grid = flex_.grid();
    grid.setEditMode(GridModel::EditMode::KeyboardAndMouse);
    grid.setComboList(kNameColumn, "...");
    grid.setComboList(kCodeColumn, "...");
    // No row is under edit in the new layout; lookUp returns at once while editRow_ is 0.
    editRow_ = editCol_ = 0;
}

void frmChangeMasterCodes::beforeEdit(int row, int col, bool& cancel) {
    editRow_ = row;
    editCol_ = col;
    // Lines count from row 1, so an edit at row 0 or below is refused.
    if (row <= 0) {
        cancel = true;
        return;
    }
    const GridModel::Grid& grid = flex_.grid();
    // A line starts only below one that has a code.
    if (row > 1 && Text::Trim(grid.text(row - 1, kCodeColumn)).empty() &&
        Text::Trim(grid.text(row - 1, kNewCodeColumn)).empty()) {
        // If row 2 has neither code, an edit in row 3 is cancelled and the cursor goes to the same
        // column of row 2. editRow_ follows it, so a lookup opened from there fills row 2.
        flex_.grid().setCurrentCell(row - 1, col);
        editRow_ = row - 1;
        cancel = true;
    }
}

void frmChangeMasterCodes::lookUp(int col) {
    if (editRow_ <= 0 || (col != kNameColumn && col != kCodeColumn)) return;
    const KindLookup& l = kLookups[static_cast<int>(kind())];
    auto& g = Toolkit::Program().Globals;
    const std::string select = Toolkit::SearchSelect(
        {l.table, l.code, l.codeHeading, l.name, l.nameHeading, l.third, l.thirdHeading, l.inactive}, g.CompanyPrefix);
    g.LookupSelected(false);
    g.LookupCriteria = l.criteria;
    // The select ends at the inactive flag, so the comparison added here splits the records: " =
    // 0" lists the active ones and " <> 0" the inactive ones.
    g.LookupSql1 = select + " = 0";
    g.LookupSql2 = l.inventory ? std::string() : select + " <> 0";
    g.LookupColumn1 = l.code;
    g.LookupColumn2 = l.name;
    g.LookupColumn3 = l.third;
    // The list is sorted by the column the picker was opened from: by name from the name column,
    // otherwise by code.
    g.LookupOrder = col == kNameColumn ? l.name : l.code;
    // A copy, since grid events during the dialog or the closing of the editor may change
    // editRow_; the result still goes to the row that asked for it.
    const int row = editRow_;
    try {
        const Toolkit::LookupRequest request{.Caption = l.caption};
        const bool chosen = l.inventory ? Toolkit::ShowInventoryLookup(request, this)
                                        : Toolkit::ShowSalesLookup(request, this);
        if (chosen) {
            // The open editor is closed before the cells are written, so that its text does not
            // end up over the picked code or name.
            flex_.FinishEditing(true);
            flex_.grid().setText(row, kCodeColumn, g.Result1);
            flex_.grid().setText(row, kNameColumn, g.Result3);
        }
    } catch (const std::exception& error) {
        Toolkit::ShowInformation(Toolkit::FailureText(error));
    }
    if (!l.inventory) g.LookupSelected(false);
}

// A code typed rather than picked is looked up as the lookup would: its name fills in, or stays
// empty for a code that is not there.
void frmChangeMasterCodes::nameTypedCode(int row) {
    GridModel::Grid& grid = flex_.grid();
    const std::string code = Text::Trim(grid.text(row, kCodeColumn));
    std::string name;
    if (!code.empty()) {
        const KindLookup& l = kLookups[static_cast<int>(kind())];
        const auto& g = Toolkit::Program().Globals;
        try {
            auto db = Db::Connection::open(g.ConnectionString);
            // Stored codes begin with the company prefix, which the user does not type: with
            // prefix "AB", an entry of " C01 " is searched as "ABC01".
            const Db::Recordset rs = db->query(std::string("SELECT ") + l.name + " FROM " + l.table + " WHERE " + l.code +
                                                   " = ?",
                                               {g.CompanyPrefix + code});
            if (!rs.empty()) name = Text::Trim(rs.field(size_t{0}).toString());
        } catch (const std::exception& error) {
            Toolkit::ShowInformation(Toolkit::FailureText(error));
        }
    }
    grid.setText(row, kCodeColumn, code);
    // Written even when nothing was found or the query failed, so the name of a former code does
    // not stay beside a new one. linesComplete refuses a line whose name is empty.
    grid.setText(row, kNameColumn, name);
}

// The lines up to the first empty one each name a stored code and a new one; at least one does.
bool frmChangeMasterCodes::linesComplete() {
    const GridModel::Grid& grid = flex_.grid();
    const auto filled = [&grid](int row, int col) { return !Text::Trim(grid.text(row, col)).empty(); };
    // After the loop, row is the first line with all three cells blank. With rows 1 and 2 filled
    // and row 3 empty it stops at 3 and the result is true; with row 1 empty it stays 1 and there
    // is nothing to run. Cells holding only blanks count as empty.
    int row = 1;
    for (; row < grid.rows() && (filled(row, kNameColumn) || filled(row, kCodeColumn) || filled(row, kNewCodeColumn));
         ++row) {
        std::string refusal;
        if (!filled(row, kNameColumn))
            refusal = "Row " + std::to_string(row) + ": there is no " + kLookups[static_cast<int>(kind())].noun +
                      " with the code \"" + Text::Trim(grid.text(row, kCodeColumn)) + "\".";
        else if (!filled(row, kNewCodeColumn))
            // An empty new code would leave the record with the bare company prefix.
            refusal = "Enter the new code of row " + std::to_string(row) + ".";
        if (!refusal.empty()) {
            Toolkit::ShowInformation(refusal);
            return false;
        }
    }
    if (row == 1) Toolkit::ShowInformation("There are no codes to change.");
    return row > 1;
}

void frmChangeMasterCodes::process() {
    if (!linesComplete()) return;
    if (runSave([this](Toolkit::SaveContext& context) { return changeCodes(context.db); }))
        lblStatus_.setText("Processed");
}

bool frmChangeMasterCodes::changeCodes(Db::Connection& db) {
    const auto& g = Toolkit::Program().Globals;
    // The three libraries take the run the same way and differ in their verb.
    const auto run = [&](auto& library, auto verb) {
        library.Database = g.Database;
        // The library works on the connection of the run, so its updates fall under the
        // transaction around all lines.
        library.AdoConnectionObject = &db;
        library.GridName = &flex_.grid();
        // The verb is a pointer to a member function, called on whichever library was passed. A
        // false result is reported here with the library's own text and handed on, so that runSave
        // does not count the run as done.
        if ((library.*verb)()) return true;
        Toolkit::ReportError("AMB.ChangeMasterCodes", "Process", library.ErrDesc());
        return false;
    };
    switch (kind()) {
    case Kind::Customers: {
        AMBSales::Customer customer;
        customer.CompanyPrefix = g.CompanyPrefix;
        return run(customer, &AMBSales::Customer::Change_Customer_Code);
    }
    case Kind::Vendors: {
        AMBPurchase::Vendor vendor;
        vendor.CompanyPrefix = g.CompanyPrefix;
        return run(vendor, &AMBPurchase::Vendor::Change_Vendor_Code);
    }
    case Kind::Items: {
        AMBInventory::Item item;
        // The prefix is set in each case and not in run, because Item takes it through a setter
        // and the other two through a field.
        item.setCompanyPrefix(g.CompanyPrefix);
        return run(item, &AMBInventory::Item::Change_Item_Code);
    }
    }
    return false;
}

// Takes the exceptions of a run; a library that merely returns false is reported in changeCodes.
// The procedure name passed in is ignored in favour of "Process".
void frmChangeMasterCodes::reportFailure(const std::string&, const std::exception& error) {
    // Told, not rolled back in silence.
    Toolkit::ReportError("AMB.ChangeMasterCodes", "Process", Toolkit::FailureText(error));
}

}  // namespace Masters
