#pragma once
// What the branch preference classes share: one row per company and branch prefix, read and
// written on a connection of its own made from ConnectionString (so a save is committed at once,
// outside any caller transaction, and a load sees committed rows only; a load a class offers on
// the caller's connection reads inside its transaction instead), the checks before a save, and
// the names of accounts of the chart of accounts.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Components/AMBSystem/ShownRow.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBAccounts {

class BranchPreferences {
public:
    std::string ConnectionString;
    Db::Connection* AdoConnectionObject = nullptr;  // held only; a verb never reads or writes on it
    std::string CompanyPrefix;
    std::string BranchPrefix;
    std::string AccountNo;    // the number of the last Get_Account_Name
    std::string AccountName;  // the name it found, as stored
    Text::DateTime LastUpdate;
    // The row as a form showed it: a save is refused, with the cards' text, when another user
    // changed it since (nothing shown: not checked).
    AMBSystem::ShownRow Shown;

    const std::string& ErrDesc() const { return errDesc_; }

    // The validation gate, then both prefixes, company first.
    bool Validation();
    // The name of an account as stored (blanks kept); empty with "Invalid Account" when the number
    // names no account or one with a blank name. A failing lookup throws.
    std::string Get_Account_Name(std::string Account_No);

protected:
    using Columns = std::vector<std::pair<std::string, Db::Value>>;
    using Loader = std::function<void(const Db::Recordset& row, Db::Connection& connection)>;

    explicit BranchPreferences(std::string table) : table_(std::move(table)) {}

    bool fail(std::string text);
    // After Validation, adds the row of CompanyPrefix and BranchPrefix with its keys, or changes the
    // one there is; only the columns given are written.
    bool saveRow(const Columns& columns);
    // Keeps the arguments in the prefixes, refuses an empty one, and hands the pair's row to load;
    // missingRow is the failure when there is none. Read on `connection` when one is given, else
    // on a connection of its own.
    bool loadRow(std::string companyPrefix, std::string branchPrefix, std::string_view missingRow,
                 const Loader& load, Db::Connection* connection = nullptr);
    // Get_Account_Name's lookup, the name going into `name`.
    std::string lookUpName(const std::string& accountNo, std::string& name);

    std::string errDesc_;

private:
    std::string table_;
};

// An account column read into its property: a Null reads as empty, so an object used for a second
// branch never keeps the first branch's account.
std::string AccountColumn(const Db::Value& column);

// A column read without a Null check: a Null fails the load with the conversion's error.
const Db::Value& NotNull(const Db::Value& column);

// A yes/no column of the branch's row of a preference table, read on the caller's connection; no
// row, or a Null, reads as off.
bool BranchFlagOn(Db::Connection& db, const char* table, const char* column, const std::string& companyPrefix,
                  const std::string& branchPrefix);

// The stamp of a saved row; a row never saved reads as today.
Text::DateTime StampOrToday(const Db::Value& column);

}  // namespace AMBAccounts
