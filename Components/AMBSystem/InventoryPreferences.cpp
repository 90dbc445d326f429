#include "Components/AMBSystem/InventoryPreferences.h"

#include "Components/AMBSystem/General.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/Strings.h"

namespace AMBSystem {
namespace {

constexpr const char* selectRow =
    "SELECT Adjustment_Posting_Flag, ShowToolTip FROM Default_Inventory_Preferences "
    "WHERE Company_Prefix = ? AND Branch_Prefix = ?";
constexpr const char* addRow =
    "INSERT INTO Default_Inventory_Preferences (Company_Prefix, Branch_Prefix) VALUES (?, ?) ON CONFLICT DO NOTHING";
constexpr const char* updateRow =
    "UPDATE Default_Inventory_Preferences SET Adjustment_Posting_Flag = ?, ShowToolTip = ?, Last_Update = ? "
    "WHERE Company_Prefix = ? AND Branch_Prefix = ?";

}  // namespace

bool InventoryPreferences::fail(std::string text) {
    errDesc_ = std::move(text);
    return false;
}

bool InventoryPreferences::Get_Inventory_Preferences() {
    return RunVerb(errDesc_, [&] { return read(*Db::Connection::open(ConnectionString)); });
}

bool InventoryPreferences::Get_Inventory_Preferences(Db::Connection& connection) {
    return RunVerb(errDesc_, [&] { return read(connection); });
}

bool InventoryPreferences::read(Db::Connection& db) {
    const Db::Recordset row = db.query(selectRow, {CompanyPrefix, BranchPrefix});
    if (row.empty()) {
        IncludeAdjustmentPosting = ShowToolTip = false;
        return true;
    }
    if (row["Adjustment_Posting_Flag"].isNull()) return fail("Invalid use of Null");
    IncludeAdjustmentPosting = row["Adjustment_Posting_Flag"].toBool();
    ShowToolTip = row["ShowToolTip"].toBool();
    return true;
}

bool InventoryPreferences::Save_Account_Preferences() {
    // A row under a blank key would belong to no branch.
    if (Text::TrimView(CompanyPrefix).empty()) return fail("Unable to Save. Invalid Company Prefix");
    if (Text::TrimView(BranchPrefix).empty()) return fail("Unable to Save. Invalid Branch Prefix");
    return RunVerb(errDesc_, [&] {
        auto db = Db::Connection::open(ConnectionString);
        Db::Transaction transaction(*db);
        Shown.requireUnchanged(*db);
        db->execute(addRow, {CompanyPrefix, BranchPrefix});
        db->execute(updateRow, {IncludeAdjustmentPosting, ShowToolTip, LastUpdate, CompanyPrefix, BranchPrefix});
        transaction.commit();
        return true;
    });
}

std::string InventoryPreferences::Get_Account_Name(std::string_view Account_No) const {
    General lookup;
    lookup.ADOConnectionString = ConnectionString;
    std::string name = lookup.GetFldValue("Chart_Of_Accounts", "Account_Name", "Account_No", Account_No);
    return Text::TrimView(name).empty() ? std::string() : name;
}

}  // namespace AMBSystem
