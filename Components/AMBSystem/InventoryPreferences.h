#pragma once
// A branch's inventory preferences, a row of Default_Inventory_Preferences: whether inventory
// adjustments post to the general ledger and whether the program shows tool tips. Each verb
// opens its own connection from ConnectionString, so it reads committed rows only and what it
// writes is committed at once. The row is found by company and branch together.

#include <string>
#include <string_view>

#include "Components/AMBSystem/ShownRow.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBSystem {

class InventoryPreferences {
public:
    bool IncludeAdjustmentPosting = false;  // Adjustment_Posting_Flag
    bool ShowToolTip = false;
    std::string ConnectionString;
    std::string CompanyPrefix;
    std::string BranchPrefix;
    // The row as a form showed it: a save is refused, with the cards' text, when another user
    // changed it since (nothing shown: not checked).
    ShownRow Shown;
    Text::DateTime LastUpdate;  // written into Last_Update by a save

    const std::string& ErrDesc() const { return errDesc_; }

    // Loads the row; a branch without one reads both options as False and still succeeds.
    bool Get_Inventory_Preferences();
    // The same read on the caller's open connection, inside its transaction, for a verb that has one.
    bool Get_Inventory_Preferences(Db::Connection& connection);
    // Writes the two options and LastUpdate, adding the row when there is none; the digit
    // columns stay as they are.
    bool Save_Account_Preferences();
    // Account_Name of a chart account, or the empty text (also on any error; ErrDesc untouched).
    std::string Get_Account_Name(std::string_view Account_No) const;

private:
    bool fail(std::string text);
    bool read(Db::Connection& db);

    std::string errDesc_;
};

}  // namespace AMBSystem
