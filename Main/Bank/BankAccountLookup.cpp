/*
 * Fills the shared lookup globals with a query that joins the bank list to the chart of accounts,
 * then opens the account lookup dialog on them. The chart's columns limit the list to the current
 * company and branch.
 */
#include "Main/Bank/BankAccountLookup.h"

#include "Main/Toolkit/Lookups/LookupSql.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/ProgramState.h"

namespace Bank {

bool ShowBankAccountList(QWidget* parent) {
    auto& g = Toolkit::Program().Globals;
    g.LookupSelected(false);
    g.LookupCriteria = 2;
    // Captioned: unquoted names come back lower-cased from PostgreSQL and name the columns as stored.
    g.LookupSql1 = "SELECT C.Account_Identity AS \"Account No\", B.Account_No, B.Account_Name AS \"Account Name\","
                   " B.Bank_Name AS \"Bank Name\" FROM Bank_List B INNER JOIN"
                   " Chart_Of_Accounts C ON B.Account_No = C.Account_No WHERE C.Company_Prefix = " +
                   Toolkit::SqlLiteral(g.CompanyPrefix) + " AND C.Branch_Prefix = " + Toolkit::SqlLiteral(g.BranchPrefix);
    // Both joined tables have an Account_No, so the column needs its B. prefix to be unambiguous.
    g.LookupColumn1 = "B.Account_No";
    g.LookupColumn2 = "B.Account_Name";
    g.LookupColumn3 = "B.Bank_Name";
    g.LookupOrder = "B.Account_No";
    return Toolkit::ShowAccountLookup({.Caption = "Bank Account Number Lookup", .DisplayName = "Bank Accounts"}, parent);
}

}  // namespace Bank
