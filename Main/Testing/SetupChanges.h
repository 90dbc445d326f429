#pragma once
// The set-up changes another machine makes while a window is open here, each one save of a set-up
// window, and the books as they stand before each: sales tax codes at 20 % to one authority, no
// sales tax charged, cash received, paid and taken for memos and cash purchases through Cash In
// Hand (a till, DCHOAS11109, stands beside it), debit and credit memos raised, two digits.

#include <initializer_list>

#include "Platform/Database/Connection.h"

namespace ProgramTesting {

inline constexpr const char* kCashInHand = "DCHOAS11101";
inline constexpr const char* kTill = "DCHOAS11109";

struct SetupChange {
    const char* what;
    std::initializer_list<const char*> statements;  // what the save writes
    int digits;                                     // the company's price and amount digits after it
    bool turnsSalesTaxOn = false;
    // After it, a document of ten pens at 3.00 under a 20 % code: its rate, tax and total, and the
    // account its cash goes through.
    double rate = 20;
    const char* tax = "6.00";
    const char* total = "36.00";
    const char* cashAccount = kCashInHand;
};

inline const SetupChange kSetupChanges[] = {
    {"a tax rate",
     {"UPDATE TaxCodeMaster SET Tax_Rate = 17.5", "UPDATE TaxAuthorities SET TaxRate = 17.5",
      "UPDATE TaxCodeDetails SET TaxAuthorityRate = 17.5"},
     2, false, 17.5, "5.25", "35.25"},
    {"Include Sales Tax", {"UPDATE Default_Sales_Preferences SET IncludeSalesTax = 1"}, 2, true},
    {"the default cash account",
     {"UPDATE Default_Account_Preferences SET Cash_Receipt_Account_No = 'DCHOAS11109', Cash_Payment_Account_No ="
      " 'DCHOAS11109', Cash_Memo_Account_No = 'DCHOAS11109'"},
     2, false, 20, "6.00", "36.00", kTill},
    {"a memo preference",
     {"UPDATE Default_Purchase_Preferences SET Generate_Debit_Memo = 0",
      "UPDATE Default_Sales_Preferences SET Generate_Credit_Memo = 0"},
     2},
    {"the digits", {"UPDATE Company_Master SET PricingDigits = 3, AmountDigits = 3"}, 3, false, 20, "6.000", "36.000"},
};

inline void MakeSetupChange(Db::Connection& db, const SetupChange& change) {
    for (const char* statement : change.statements) db.execute(statement);
}

// Once, in the test's books: what the changes change.
inline void AddChangeableSetup(Db::Connection& db) {
    db.execute("INSERT INTO Chart_Of_Accounts (Account_No, Account_Name, Account_Identity, Head_Account_Number,"
               " Balance_Type, Company_Prefix, Branch_Prefix, Type_Prefix, Group_Type_Name) VALUES ('DCHOAS11109',"
               " 'Till', '11109', 'DCHOAS111', 'Debit', 'DC', 'HO', 'AS', 'Current Assets')");
    db.execute("INSERT INTO TaxCodeMaster (Company_Prefix, Branch_Prefix, Tax_Code, Tax_Description, Tax_Rate,"
               " Tax_Type) VALUES ('DC', 'HO', 'DCHOT20', 'Standard', 20, 'Sales')");
    db.execute("INSERT INTO TaxAuthorities (Company_Prefix, Branch_Prefix, Code, Description, TaxRate, AccountNo)"
               " VALUES ('DC', 'HO', 'DCHOVAT', 'VAT', 20, 'DCHOLI21005')");
    db.execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityName, TaxAuthorityRate) VALUES"
               " ('DCHOT20', 'DCHOVAT', 'VAT', 20)");
}

// Before each change: the books as they stood.
inline void PutSetupBack(Db::Connection& db) {
    db.execute("UPDATE Company_Master SET PricingDigits = 2, AmountDigits = 2");
    db.execute("UPDATE TaxCodeMaster SET Tax_Rate = 20");
    db.execute("UPDATE TaxAuthorities SET TaxRate = 20");
    db.execute("UPDATE TaxCodeDetails SET TaxAuthorityRate = 20");
    db.execute("UPDATE Default_Sales_Preferences SET IncludeSalesTax = 0, Generate_Credit_Memo = 1");
    db.execute("UPDATE Default_Account_Preferences SET Cash_Receipt_Account_No = 'DCHOAS11101',"
               " Cash_Payment_Account_No = 'DCHOAS11101', Cash_Memo_Account_No = 'DCHOAS11101'");
    db.execute("UPDATE Default_Purchase_Preferences SET Generate_Debit_Memo = 1");
}

}  // namespace ProgramTesting
