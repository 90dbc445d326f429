#pragma once
// Another branch or company for tests and benchmarks: the shipped chart of DC/HO copied under
// other prefixes, balances 0.

#include <string>

#include "Platform/Database/Connection.h"

namespace Testing {

inline void CopyFirstChart(Db::Connection& db, const std::string& company, const std::string& branch) {
    const std::string prefix = company + branch;
    db.execute("INSERT INTO Chart_Of_Accounts (Account_No, Account_Name, Account_Identity, Head_Account_Number,"
               " Balance_Type, Company_Prefix, Branch_Prefix, Type_Prefix, Group_Type_Name, Opening_Balance,"
               " Account_Balance) SELECT CAST(? AS TEXT) || substr(Account_No, 5), Account_Name, Account_Identity,"
               " CASE WHEN Head_Account_Number = '0' THEN '0' ELSE CAST(? AS TEXT) || substr(Head_Account_Number, 5) END,"
               " Balance_Type, CAST(? AS TEXT), CAST(? AS TEXT),"
               " Type_Prefix, Group_Type_Name, 0, 0 FROM Chart_Of_Accounts"
               " WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO'",
               {prefix, prefix, company, branch});
}

}  // namespace Testing
