#pragma once
// A branch's default posting accounts: the seventeen accounts that documents post to when they
// name none, one row of Default_Account_Preferences per company and branch. A branch has none
// until they are saved once.

#include <string>

#include "Components/AMBAccounts/BranchPreferences.h"

namespace AMBAccounts {

class AccountPreferences : public BranchPreferences {
public:
    AccountPreferences() : BranchPreferences("Default_Account_Preferences") {}

    std::string InventoryAccountNo;
    std::string AdvRecAccountNo;
    std::string SuspenseAccountNo;  // the account inventory adjustments post against
    std::string SuspenseAccountName;
    std::string BankAccountNo;
    std::string BankAccountName;
    std::string InterestEarnedAccountNo;
    std::string InterestEarnedAccountName;
    std::string BankChargesAccountNo;
    std::string BankChargesAccountName;
    std::string ARAccountNo;
    std::string APAccountNo;
    std::string CashMemoAccountNo;
    std::string CashPurchaseAccountNo;
    std::string CashReceiptAccountNo;
    std::string CreditCardReceiptAccountNo;
    std::string CashPaymentAccountNo;
    std::string CreditCardPaymentAccountNo;
    std::string RetainedEarningsAccountNo;
    bool CreditCardAsCheque = false;  // held only
    std::string ARAccountName;
    std::string APAccountName;
    std::string CashMemoAccountName;
    std::string CashReceiptAccountName;
    std::string CreditCardReceiptAccountName;
    std::string CashPaymentAccountName;
    std::string CreditCardPaymentAccountName;
    std::string RetainedEarningsAccountName;
    std::string WriteOffAccountNo;
    bool ReceiptPostChequeDateFlag = false;  // held only
    std::string AdvPmtAccountNo;

    // Adds the branch's row or changes it: the accounts (empty ones as empty text) and LastUpdate
    // as the caller set it.
    bool Save_Account_Preferences();
    // Loads the row of the pair: the prefixes as stored, the accounts, LastUpdate (a row without
    // one fails), and the name of each account that has a name slot (empty when the chart has no
    // such account).
    bool Get_Account_Preferences(std::string Company_Prefix, std::string Branch_Prefix);
    // The same read on the caller's open connection, inside its transaction, for a verb that has one.
    bool Get_Account_Preferences(Db::Connection& connection, std::string Company_Prefix, std::string Branch_Prefix);
    // The name of ARAccountNo, also kept in ARAccountName; empty with "Invalid Account" when none.
    std::string Get_AR_Account_Name();
    // The name of any account; empty with "Invalid Account" when none, or with the failure's text.
    std::string Get_Account_Name(std::string Account_No);

private:
    bool read(std::string companyPrefix, std::string branchPrefix, Db::Connection* connection);
    void load(const Db::Recordset& row, Db::Connection& connection);
    std::string trappedName(const std::string& accountNo, std::string& name);
};

}  // namespace AMBAccounts
