#pragma once
// The set-up changes another machine makes while a window is open here, each one statement, and
// the books as they stand before each: a sales tax code T20 at 20 %, no sales tax charged, cash
// received and paid through Cash In Hand (a till, DCHOAS11109, stands beside it), debit memos
// raised, two digits.

#include "Platform/Database/Connection.h"

namespace ProgramTesting {

struct SetupChange {
    const char* what;
    const char* sql;
    int digits;  // the company's price and amount digits after it
};

inline const SetupChange kSetupChanges[] = {
    {"a tax rate", "UPDATE TaxCodeMaster SET Tax_Rate = 17.5", 2},
    {"Include Sales Tax", "UPDATE Default_Sales_Preferences SET IncludeSalesTax = 1", 2},
    {"the default cash account",
     "UPDATE Default_Account_Preferences SET Cash_Receipt_Account_No = 'DCHOAS11109', Cash_Payment_Account_No ="
     " 'DCHOAS11109'",
     2},
    {"a memo preference", "UPDATE Default_Purchase_Preferences SET Generate_Debit_Memo = 0", 2},
    {"the digits", "UPDATE Company_Master SET PricingDigits = 3, AmountDigits = 3", 3},
};

// Once, in the test's books: what the changes change.
inline void AddChangeableSetup(Db::Connection& db) {
    db.execute("INSERT INTO Chart_Of_Accounts (Account_No, Account_Name, Account_Identity, Head_Account_Number,"
               " Balance_Type, Company_Prefix, Branch_Prefix, Type_Prefix, Group_Type_Name) VALUES ('DCHOAS11109',"
               " 'Till', '11109', 'DCHOAS111', 'Debit', 'DC', 'HO', 'AS', 'Current Assets')");
    db.execute("INSERT INTO TaxCodeMaster (Company_Prefix, Branch_Prefix, Tax_Code, Tax_Description, Tax_Rate,"
               " Tax_Type) VALUES ('DC', 'HO', 'DCHOT20', 'Standard', 20, 'Sales')");
}

// Before each change: the books as they stood.
inline void PutSetupBack(Db::Connection& db) {
    db.execute("UPDATE Company_Master SET PricingDigits = 2, AmountDigits = 2");
    db.execute("UPDATE TaxCodeMaster SET Tax_Rate = 20");
    db.execute("UPDATE Default_Sales_Preferences SET IncludeSalesTax = 0");
    db.execute("UPDATE Default_Account_Preferences SET Cash_Receipt_Account_No = 'DCHOAS11101',"
               " Cash_Payment_Account_No = 'DCHOAS11101'");
    db.execute("UPDATE Default_Purchase_Preferences SET Generate_Debit_Memo = 1");
}

}  // namespace ProgramTesting
