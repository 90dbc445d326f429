#include "Main/Shell/PreferenceCheck.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "Components/AMBAccounts/PurchasePreferences.h"
#include "Components/AMBAccounts/SalesPreferences.h"
#include "Main/Shell/MenuRights.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Text/Strings.h"

using Toolkit::CheckOfRight;
using Toolkit::PreferenceCheck;
using Toolkit::PreferenceMessage;
using Toolkit::Program;
using Toolkit::FailureText;
using Toolkit::ShowInformation;

namespace Shell {

namespace {

// The outcome of reading one branch's preferences.
enum class Outcome { Complete, NotSet, Failed };

bool allSet(std::initializer_list<const std::string*> accounts) {
    for (const std::string* account : accounts)
        if (Text::Trim(*account).empty()) return false;
    return true;
}

// A branch without a row has not set its preferences: its documents could not post.
template <typename Preferences, typename Load>
Outcome read(Preferences& preferences, Load load, std::string_view missingRow, std::string& failure) {
    const auto& globals = Program().Globals;
    preferences.ConnectionString = globals.ConnectionString;
    if (load(preferences, globals.CompanyPrefix, globals.BranchPrefix)) return Outcome::Complete;
    if (preferences.ErrDesc() == missingRow) return Outcome::NotSet;
    failure = preferences.ErrDesc();
    return Outcome::Failed;
}

Outcome salesOutcome(std::string& failure) {
    AMBAccounts::SalesPreferences p;
    const Outcome outcome = read(p, [](auto& q, auto company, auto branch) { return q.Get_Sales_Preferences(company, branch); },
                                 "Invalid Company or Branch", failure);
    if (outcome != Outcome::Complete) return outcome;
    return allSet({&p.CashSalesAccountNo, &p.CreditSalesAccountNo, &p.COGAccountNo, &p.SalesDiscAccountNo,
                   &p.SalesReturnAccountNo})
               ? Outcome::Complete
               : Outcome::NotSet;
}

Outcome purchaseOutcome(std::string& failure) {
    AMBAccounts::PurchasePreferences p;
    const Outcome outcome = read(p, [](auto& q, auto company, auto branch) { return q.Get_Purchase_Preferences(company, branch); },
                                 "Invalid Company and Branch Code",
                                 failure);
    if (outcome != Outcome::Complete) return outcome;
    return allSet({&p.InventoryAccountNo, &p.DiscountAccountNo, &p.PurVarianceAccountNo}) ? Outcome::Complete
                                                                                          : Outcome::NotSet;
}

}  // namespace

bool UserHoldsRight(int32_t rightsNo) {
    const auto& globals = Program().Globals;
    try {
        auto db = Db::Connection::open(globals.ConnectionString);
        if (UserRights::Read(*db, globals.UserNo).holds(std::to_string(rightsNo))) return true;
        ShowInformation("You do not have the right to open this form.");
    } catch (const std::exception& error) {
        ShowInformation(FailureText(error));
    }
    return false;
}

bool PreferencesAllowRight(int32_t rightsNo) {
    const PreferenceCheck check = CheckOfRight(rightsNo);
    if (check == PreferenceCheck::None) return true;
    std::string failure;
    const Outcome outcome = check == PreferenceCheck::Sales ? salesOutcome(failure) : purchaseOutcome(failure);
    if (outcome == Outcome::Complete) return true;
    ShowInformation(outcome == Outcome::NotSet ? PreferenceMessage(check, rightsNo) : failure);
    return false;
}

}  // namespace Shell
