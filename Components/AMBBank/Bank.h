#pragma once
// One bank account of the business (a Bank_List row): the ledger account that carries its money,
// the bank's name and address, the account at the bank and the next cheque number.
//
// Unlike the other business objects, every verb opens its own connection from ConnectionString
// for the length of the call, so nothing it writes belongs to a caller's transaction.
// Comparisons are whole-text equalities over every row, without a company or branch filter.

#include <string>

#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBBank {

class Bank {
public:
    std::string ConnectionString;
    Db::Connection* AdoConnectionObject = nullptr;  // kept for callers that set it; no verb uses it

    std::string Accountno;  // the ledger account number: the key
    std::string AccountName;
    std::string BankName;
    std::string BankAddress;
    std::string NextCheckNo;  // a whole number or empty; stored as a number
    std::string BankAccountNo;
    std::string BankAccountName;
    Text::DateTime LastUpdate;

    const std::string& ErrDesc() const { return errDesc_; }

    // Checks of the properties; reads no table.
    bool Validation();
    // A row has Account_No = Accountno.
    bool Exist_AccountNo();
    // A row has Account_Name = AccountName.
    bool Exist_AccountName();
    // Adds the row; refused when the number or the name is in use. The checks and the insert hold
    // other savers out until the row is stored.
    bool Save_Bank();
    // Rewrites the bank details of the row of Accountno; its number and name stay.
    bool Update_Bank();
    // Loads the row of Accountno; an empty address, cheque number or account at the bank leaves
    // its property as it was.
    bool Get_Bank();

private:
    enum class Column { AccountNo, AccountName };
    // True when the column's value is in use; sets ErrDesc when it is empty or free. Throws on a
    // database error.
    bool inUse(Db::Connection& db, Column column);
    bool exists(Column column);
    void lockForSaving(Db::Connection& db);
    Db::Value storedNextCheckNo() const;
    bool fail(std::string message);

    std::string errDesc_;
};

}  // namespace AMBBank
