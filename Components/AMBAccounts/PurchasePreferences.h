#pragma once
// A branch's purchase preferences: the default accounts of purchase documents and the purchase
// return options, one row of Default_Purchase_Preferences per company and branch.

#include <string>

#include "Components/AMBAccounts/BranchPreferences.h"

namespace AMBAccounts {

class PurchasePreferences : public BranchPreferences {
public:
    PurchasePreferences() : BranchPreferences("Default_Purchase_Preferences") {}

    bool DecreaseStock = false;
    bool GenerateDebitMemo = false;  // a processed purchase return raises a debit memo
    std::string InventoryAccountNo;
    std::string DiscountAccountNo;
    std::string CashPurchaseAccountNo;
    std::string PurVarianceAccountNo;
    std::string PurAccrualAccountNo;
    std::string FOCAccountNo;

    // Adds the branch's row or changes it: accounts, both flags (unset ones as False) and
    // LastUpdate. The digit columns are left as they are.
    bool Save_Purchase_Preferences();
    // Loads the row of the pair: prefixes as stored, accounts, flags (a Null flag is left as it
    // was), and LastUpdate (today when the row was never saved).
    bool Get_Purchase_Preferences(std::string Company_Prefix, std::string Branch_Prefix);
    // The same read on the caller's open connection, inside its transaction, for a verb that has one.
    bool Get_Purchase_Preferences(Db::Connection& connection, std::string Company_Prefix, std::string Branch_Prefix);

private:
    bool read(std::string companyPrefix, std::string branchPrefix, Db::Connection* connection);
    void load(const Db::Recordset& row);
};

}  // namespace AMBAccounts
