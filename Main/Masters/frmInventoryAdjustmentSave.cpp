// The storing half of the inventory adjustment: Save, Process, Preview and Print, Option.

#include <QLineEdit>
#include <stdexcept>
#include <QPlainTextEdit>

#include "Components/AMBInventory/InventoryAdjustment.h"
#include "Components/AMBSystem/InventoryPreferences.h"
#include "Main/Masters/frmInventoryAdjustment.h"
#include "Main/Toolkit/DocumentPrefixes.h"
#include "Main/Toolkit/DocumentPrinting.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/LeftUndone.h"
#include "Main/Toolkit/ManualNumber.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace Masters {
namespace {

namespace Col = AMBInventory::AdjustmentColumn;
using Toolkit::Program;

constexpr const char* kAdjustmentSaveModule = "AMB.InventoryAdjustment";
// One key serves the document prefix, the manual number question and the release of the prefix
// lock, so the three must go on sharing it.
constexpr const char* kRightsNo = "210";

const Toolkit::ManualNumberTexts kManualNumber{"Please Enter InventoryAdjustment No",
                                               "Please Enter Valid Numeric InventoryAdjustment No ",
                                               "InventoryAdjustment No Already Exists "};

const Toolkit::DocumentPrint kPrint{.printKey = "INVENTORY-ADJUSTMENTS",
                                    .masterTable = "Inventory_Adjustment_Master",
                                    .numberColumn = "Inv_Adj_No",
                                    .noNumberText = "Invalid Adjustment No",
                                    .notFoundText = "Adjustment Not found ",
                                    .windowTitle = "Inventory Adjustment",
                                    .formulas = Toolkit::FormulaSet::DOC7,
                                    .trimmedPhone = true,
                                    .errorModule = kAdjustmentSaveModule};

// Any adjustment of any company or branch that carries the identity takes it.
bool identityTaken(const std::string& identity) {
    // Opens a connection of its own, because the manual number is asked for before the transaction
    // of the process exists. SUBSTR counts from 1, so position 8 cuts the number at the same place
    // as identityPart does with index 7.
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    return !db->query("SELECT 1 FROM Inventory_Adjustment_Master WHERE SUBSTR(INV_Adj_No, 8) = ?", {identity}).empty();
}

// Drops the first seven characters: "0101ADJ0045" gives "0045". A number of seven characters or
// fewer gives an empty identity instead of an exception from substr.
std::string identityPart(const std::string& number) { return number.size() > 7 ? number.substr(7) : std::string(); }

}  // namespace

void frmInventoryAdjustment::saveClicked() {
    if (!SaveAdjustment()) clearStatusAfterRefusal();
}

// The save commits in its own transaction before the process starts, so a refusal or a cancelled
// question in the second step leaves the adjustment stored and the form open for entry. The form
// locks only when both steps succeed.
void frmInventoryAdjustment::processClicked() {
    if (!SaveAdjustment() || !ProcessAdjustment()) return;
    Locking(true);
}

// The header as both verbs need it, on the form's connection.
void frmInventoryAdjustment::setHeader(AMBInventory::InventoryAdjustment& adjustment, Db::Connection& db) const {
    const auto& g = Program().Globals;
    // The adjustment gets a pointer to the connection of the running save, so this must be called
    // inside the save's callback, and the verb must run there too.
    adjustment.AdoConnectionObject = &db;
    adjustment.ADOConnectionString = g.ConnectionString;
    adjustment.CompanyPrefix = g.CompanyPrefix;
    adjustment.BranchPrefix = g.BranchPrefix;
    adjustment.DocumentPrefix = Toolkit::GetDocumentPrefix(kRightsNo, g.BranchPrefix);
    adjustment.AdjDate = dtpADJDate_.value();
    adjustment.LastUpdate = lastUpdate();
    adjustment.Shown = shownDocument();
}

// One line per grid row from row 1 down to the first row without a type or an item. False, after
// the message, when row 1 is not a line or a line's quantity is not above 0.
bool frmInventoryAdjustment::addLines(AMBInventory::InventoryAdjustmentDetails& lines) {
    // Lines are added while the rows are checked, so a refusal at row 3 leaves rows 1 and 2 in the
    // collection. The caller has to drop the collection when this returns false.
    GridModel::Grid& g = flex_->grid();
    const std::string title = Program().ProductTitle;
    if (g.rows() < 2 || g.text(1, Col::ItemName).empty() || g.text(1, Col::Type).empty()) {
        Prompt::message("Invalid Item Details", title, Prompt::Buttons::OK, Prompt::Icon::Information);
        return false;
    }
    for (int row = 1; row < g.rows() && !g.text(row, Col::ItemId).empty() && !g.text(row, Col::Type).empty(); ++row) {
        // Written as a negated comparison so that zero, a negative quantity and a value that is
        // not a number are all refused.
        if (!(g.value(row, Col::Quantity) > 0)) {
            Prompt::message("Invalid quantity", title, Prompt::Buttons::OK, Prompt::Icon::Information);
            return false;
        }
        // The project number goes along only when the project column holds text; otherwise the
        // line gets an empty one, whatever the number column still contains.
        const bool project = !Text::Trim(g.text(row, Col::Project)).empty();
        // The grid holds item IDs without the company prefix, so it is put in front here. The last
        // argument is the grid row as text, which is also the line's position, since rows are
        // taken without gaps from 1.
        lines.Add(Text::Trim(g.text(row, Col::Type)), static_cast<int32_t>(g.value(row, Col::LocationCode)),
                  Text::Trim(g.text(row, Col::LocationName)), companyPrefix() + Text::Trim(g.text(row, Col::ItemId)),
                  Text::Trim(g.text(row, Col::ItemName)), static_cast<int32_t>(g.value(row, Col::UnitCode)),
                  Text::Trim(g.text(row, Col::Unit)), g.value(row, Col::UnitQty), g.value(row, Col::Quantity),
                  g.value(row, Col::Price), g.value(row, Col::Amount), g.value(row, Col::StockInHand),
                  project ? Text::Trim(g.text(row, Col::ProjectNo)) : std::string(), {}, std::to_string(row));
        showAmount(row);  // what the library stores for the line
    }
    return true;
}

// Runs one verb in the save's transaction: committed when it returns true; else rolled back, then
// afterRefusal runs on the same connection and the library's reason is reported.
bool frmInventoryAdjustment::runVerb(const char* method, AMBInventory::InventoryAdjustment& adjustment,
                                     const std::function<bool()>& verb,
                                     const std::function<void(Db::Connection&)>& afterRefusal) {
    return runSave(method, [&](Toolkit::SaveContext& save) {
        // The header is set here and not by the caller, because the connection it needs exists
        // only inside the save.
        setHeader(adjustment, save.db);
        if (verb()) return true;
        save.afterRefusal([&](Db::Connection& db) {
            // The default for afterRefusal is an empty function, and calling an empty
            // std::function throws, hence the test. The caller's step runs before the report, so
            // it is done by the time the error is shown.
            if (afterRefusal) afterRefusal(db);
            Toolkit::ReportError(kAdjustmentSaveModule, method, adjustment.ErrDesc());
        });
        return false;
    });
}

// Checks the grid, then creates or updates in one transaction, depending on whether the form
// already has a number. The controls are touched only after the save has succeeded, so a refused
// create leaves the number box empty and the next attempt is a create again.
bool frmInventoryAdjustment::SaveAdjustment() {
    auto lines = std::make_shared<AMBInventory::InventoryAdjustmentDetails>();
    if (!addLines(*lines)) return false;
    Toolkit::SetStatusText(2, "Saving...");
    // Read once before the save, because its emptiness decides three things: create or update,
    // whether the number boxes are filled, and whether the state shown is Saved or Updated.
    const std::string number = Toolkit::Trimmed(txtADJNo_->text());
    const std::string comments = txtComments_.trimmedText();
    AMBInventory::InventoryAdjustment adjustment;
    const bool saved = runSave("SaveAdjustment", [&](Toolkit::SaveContext& save) {
        setHeader(adjustment, save.db);
        adjustment.setAdjustmentDetails(lines);
        if (!comments.empty()) adjustment.Comments = comments;
        if (number.empty()) {
            if (adjustment.Create_Adjustment()) return true;
        } else {
            adjustment.AdjNo = number;
            if (adjustment.Update_Adjustment()) return true;
        }
        // The callback lets the refusal bring up a stored adjustment on this form, in place of the
        // one being entered.
        tellRefusal(save, AMBInventory::AdjustmentTables, number, "SaveAdjustment", adjustment.ErrDesc(),
                    [this](const std::string& processed) { DisplayAdjustment(processed); });
        return false;
    });
    Toolkit::SetStatusText(2, saved ? "Saved" : "");
    if (!saved) return false;
    // Only a create brings a new number; after an update the boxes already show the right one.
    if (number.empty()) {
        txtADJNo_->setText(QString::fromStdString(adjustment.AdjNo));
        txtADJIdentity_.setText(identityPart(adjustment.AdjNo));
    }
    showState(number.empty() ? Toolkit::EntryState::Saved : Toolkit::EntryState::Updated);
    Toolkit::SetStatusText(2, "Saved");
    return true;
}

namespace {

// Throws when the preferences cannot be read. Returning false would be taken as "posting is off"
// and lead to the wrong question; ProcessAdjustment catches the exception and stops.
bool adjustmentPosted() {
    const auto& g = Program().Globals;
    AMBSystem::InventoryPreferences preferences;
    preferences.ConnectionString = g.ConnectionString;
    preferences.CompanyPrefix = g.CompanyPrefix;
    preferences.BranchPrefix = g.BranchPrefix;
    if (!preferences.Get_Inventory_Preferences()) throw std::runtime_error(preferences.ErrDesc());
    return preferences.IncludeAdjustmentPosting;
}

// An adjustment processed without its posting moves the item cards and no account.
std::string adjustmentLeftUndone() {
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    // The suspense account's caption is looked up so that the advice names the account as this
    // branch has it.
    const std::string against = Toolkit::BranchAccountCaption(*db, "Default_Account_Preferences", "Suspense_Account_No");
    return "\"When you Process the Inventory Adjustment , do you want to Post the amount to Accounts ?\" is off in the "
           "Inventory Preferences: processing moves the item cards but writes no ledger line, so the inventory account "
           "no longer agrees with the item cards. Settle it with a journal voucher between the inventory account and \"" +
           against + "\", or tick the preference before processing.";
}

}  // namespace

// Both questions, the manual number and going on without posting, are settled before runVerb, so
// the process transaction is not open while a message waits for the user. The stored document is
// then processed under the number in the form.
bool frmInventoryAdjustment::ProcessAdjustment() {
    std::optional<Toolkit::ManualNumber> manual;
    try {
        manual = Toolkit::AskManualNumber(kRightsNo, txtADJIdentity_.text(), kManualNumber, identityTaken);
        // No value means that the number question did not end in an answer, so processing stops
        // before anything has been changed.
        if (!manual) return false;
        // The warning text, which needs a query, is built only when posting is off. With posting
        // on the right-hand side is not evaluated and no question appears.
        if (!adjustmentPosted() && !Toolkit::GoOnLeavingUndone(adjustmentLeftUndone())) return false;
    } catch (const std::exception& error) {
        Toolkit::ReportError(kAdjustmentSaveModule, "ProcessAdjustment", Toolkit::FailureText(error));
        return false;
    }
    const auto& g = Program().Globals;
    AMBInventory::InventoryAdjustment adjustment;
    const bool processed = runVerb(
        "ProcessAdjustment", adjustment,
        [&] {
            adjustment.StockMovementPrefix = Toolkit::GetDocumentPrefix("2003", g.BranchPrefix);
            adjustment.PurchaseLogPrefix = Toolkit::GetDocumentPrefix("2002", g.BranchPrefix);
            adjustment.AdjNo = Toolkit::Trimmed(txtADJNo_->text());
            adjustment.DocFlag = manual->manual;
            // The identity is passed on only for manual numbering; otherwise the flag alone tells
            // the library that none was typed.
            if (manual->manual) adjustment.ManualDocIdentity = manual->identity;
            return adjustment.Process_Adjustment();
        },
        [](Db::Connection& db) {
            // Runs after the rollback on the same connection, so the release is not undone
            // together with the refused process.
            Toolkit::ReleasePrefixLock(db, Toolkit::GetDocumentPrefix(kRightsNo, Program().Globals.BranchPrefix));
        });
    if (!processed) return false;
    // The boxes must take over the final number, because Printing and a later save find the
    // document by the text of the number box.
    txtADJNo_->setText(QString::fromStdString(adjustment.AdjNo));
    txtADJIdentity_.setText(identityPart(adjustment.AdjNo));
    showState(Toolkit::EntryState::Processed);
    return true;
}

void frmInventoryAdjustment::Printing(const std::string& printType) {
    Toolkit::PrintDocument(kPrint, Toolkit::Trimmed(txtADJNo_->text()), "InvAdjustment.rpt", printType, RunReport);
}

}  // namespace Masters
