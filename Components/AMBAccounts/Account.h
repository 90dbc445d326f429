#pragma once
// One account of the chart of accounts, with the verbs that keep its Chart_Of_Accounts row.
//
// The account number is company prefix + branch prefix + type prefix + identity. Every verb
// works on connections of its own opened from ADOConnectionString, so it reads committed rows
// only and what it writes is committed at once; it never joins a caller's transaction.

#include <cstdint>
#include <optional>
#include <string>

#include "Components/AMBSystem/BooksSetup.h"
#include "Components/AMBSystem/ShownRow.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBAccounts {

enum class AccountType : int32_t { Identity = 0, Number = 1 };

class Account {
public:
    std::string m_InvAccountNo;   // held for callers
    std::string AccountNo;
    std::string AccountName;
    std::string AccountIdentity;    // a whole number kept as text
    std::string HeadAccountNumber;  // "0" above a top account
    std::string BalanceType;        // "Debit" or "Credit"
    std::string CompanyPrefix;
    std::string BranchPrefix;
    std::string TypePrefix;  // "AS", "LI", "EQ", "IN" or "EX"
    double AccountBalance = 0;
    bool BudgetFlag = false;
    std::string GroupTypeName;  // a Group_Type_Name of Account_Group_Types
    Text::DateTime LastUpdate;
    // The row as the caller showed it; an update over it is refused (kRowChangedByAnotherUser)
    // when another user changed it since. Nothing shown: not checked.
    AMBSystem::ShownRow ShownAs;
    // The columns an edit of a stored account writes, which a card compares (ShownAs) before it: not
    // Last_Update, nor the figures postings move, so a posting made meanwhile does not refuse it.
    static const std::vector<std::string>& EditedColumns();
    std::string ADOConnectionString;
    Text::DateTime OpeningDate;  // date of the opening-balance lines

    const std::string& ErrDesc() const { return errDesc_; }

    // Adds the account. In a head office, every branch of the company that holds the head
    // account gets its own copy under its own head, all in one transaction.
    bool Create_Account();
    // Changes name, balance type, group and budget flag of the AccountNo row only.
    bool Update_Account();
    // Loads the account by AccountNo, or with PIdentityFlag by AccountIdentity in the company and
    // branch. LastUpdate is not loaded.
    bool Get_Account(bool PIdentityFlag = false);
    // As Get_Account, and loads LastUpdate; any PAccount other than Identity loads by number.
    bool Get_Account_Details(AccountType PAccount);
    // Deletes the account while no account, ledger line, sub-ledger line or preference names it.
    bool Delete_Account();
    // Marks the account as not deletable. An unreachable database is an error of the call.
    bool Update_Allow_Delete_Flag();
    // Posts the branch's typed opening balances as ledger lines under one "AOB" number, rolls
    // them up the tree and marks every account of the branch processed, all in one transaction
    // of its own. Refuses, changing nothing, when the debits and credits do not balance. An
    // error reading the currency reaches the caller. Refused (kSetupChanged) when its caller works
    // under a set-up the books no longer hold.
    bool Process_Opening_Balance();

private:
    bool fail(std::string message);
    bool passGate();
    bool validate();
    bool accountExists();
    bool byIdentityOrNumber(bool byIdentity, bool loadLastUpdate);
    void load(const Db::Recordset& row, bool loadLastUpdate);
    bool createInHeadOffice(Db::Connection& db);
    void insertRow(Db::Connection& db, const std::string& branchPrefix, const std::string& headAccountNo);
    std::string refusalToDelete(Db::Connection& db);
    bool postOpeningBalances(Db::Connection& db);

    std::string errDesc_;
};

}  // namespace AMBAccounts
