#pragma once
// A small chart of accounts of company "DC", branch "HO", for the tests of the ledger forms:
//   2000 Liabilities (no sub-accounts)
//   1000 Assets: 200 Cash, 300 Bank (with 310 Current account), 1100 Stock
//   4000 Income
// Identities 200 and 1000 show that siblings follow the identity as a number, not as text.

#include <string>

#include "Components/AMBSystem/GlobalVariablesLoader.h"
#include "Main/Testing/ProgramFixture.h"

namespace AccountsTesting {

class ChartTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        Toolkit::Program().Globals.PricingDigits = 2;
        db().execute("DELETE FROM Chart_Of_Accounts");
        account("DCHOAS1000", "Assets", "1000", "0", "Debit");
        account("DCHOLI2000", "Liabilities", "2", "0", "Credit");
        account("DCHOIN4000", "Income", "4000", "0", "Credit");
        account("DCHOAS200", "Cash", "200", "DCHOAS1000", "Debit", 50);
        account("DCHOAS300", "Bank", "300", "DCHOAS1000", "Debit");
        account("DCHOAS310", "Current account", "310", "DCHOAS300", "Debit");
        account("DCHOAS1100", "Stock", "1100", "DCHOAS1000", "Debit");
    }

    // Turns the branch's ask-save setting on and loads the settings as the program does.
    void askSaveQuestion() {
        db().execute("DELETE FROM Default_Setting WHERE Branch_Prefix = 'HO' AND Default_Name = 'ASK_SAVE_QUESTION'");
        db().execute("INSERT INTO Default_Setting (Branch_Prefix, Default_Name, Default_Value) VALUES ('HO', 'ASK_SAVE_QUESTION', 'YES')");
        auto& program = Toolkit::Program();
        AMBSystem::GlobalVariablesLoader(program.Globals, program.Errors).Load();
        program.Globals.PricingDigits = 2;
    }

    void account(const std::string& no, const std::string& name, const std::string& identity, const std::string& head,
                 const std::string& type, double balance = 0, const std::string& company = "DC",
                 const std::string& branch = "HO") {
        db().execute(
            "INSERT INTO Chart_Of_Accounts (Account_No, Account_Name, Account_Identity, Head_Account_Number,"
            " Balance_Type, Account_Balance, Company_Prefix, Branch_Prefix, Type_Prefix, Group_Type_Name)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'Others')",
            {no, name, identity, head, type, balance, company, branch, no.substr(4, 2)});
    }
};

}  // namespace AccountsTesting
