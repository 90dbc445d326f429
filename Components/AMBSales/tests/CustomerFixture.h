/*
 * Gives the customer tests a common base class. card() fills an unsaved customer, saved() stores
 * one through Create_Customer, and loaded() reads one back through a new object, while row() and
 * count() look at the tables directly, so a test can check what was stored without trusting the
 * class it tests.
 */
#pragma once
// A database with company DC, its head office HO and a customer card object to fill.

#include <string>

#include "Components/AMBSales/Customer.h"
#include "Components/AMBSales/tests/SalesTesting.h"
#include "Database/Invariants/BalancedTest.h"
#include "Platform/Prompt/ScriptedPrompter.h"

namespace SalesTesting {

// Objects made here carry only a connection string and so open their own connection; a test that
// wants its own transaction to cover them sets AdoConnectionObject to &db().
class CustomerTest : public Invariants::BalancedTest {
protected:
    // What the customer card sets for a new customer, before its optional fields.
    AMBSales::Customer card(const std::string& code = "DCC001", const std::string& name = "Gulf Traders") {
        AMBSales::Customer c;
        c.ConnectionString = connectionString();
        c.CompanyPrefix = "DC";
        c.BranchPrefix = "HO";
        c.CustomerCode = code;
        c.CustomerName = name;
        c.CustomerCurrencyCode = "USD";
        c.CurrencyCode = "USD";
        c.CustomerCountry = "Bahrain";
        c.CountryID = 17;
        c.LastUpdate = kSaved;
        return c;
    }

    // Calling this again with the same code edits the stored customer. A failure is recorded with
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    AMBSales::Customer saved(const std::string& code = "DCC001", const std::string& name = "Gulf Traders") {
        AMBSales::Customer c = card(code, name);
        EXPECT_TRUE(c.Create_Customer()) << c.ErrDesc();
        return c;
    }

    // The caller's view of a customer: a fresh object loading it.
    AMBSales::Customer loaded(const std::string& code) {
        AMBSales::Customer c;
        c.ConnectionString = connectionString();
        EXPECT_TRUE(c.Get_Customer(code)) << c.ErrDesc();
        return c;
    }

    // Only the key is bound as a parameter. Table and column names are joined into the SQL as they
    // are, so they must be fixed names from the tests.
    Db::Recordset row(const std::string& table, const std::string& keyColumn, const std::string& key) {
        return db().query("SELECT * FROM " + table + " WHERE " + keyColumn + " = ?", {key});
    }
    Db::Recordset customerRow(const std::string& code) { return row("Customer_Master", "Customer_Code", code); }
    int64_t count(const std::string& table, const std::string& where = "1 = 1", const Db::Params& params = {}) {
        return db().scalar("SELECT COUNT(*) FROM " + table + " WHERE " + where, params).toInt64();
    }

    // The branch is added to company DC as one that is not the head office. Customers saved
    // earlier get no balance row from this insert alone.
    void addBranch(const std::string& branch) {
        db().execute("INSERT INTO Branch_Master (Company_Prefix, Branch_Prefix, Branch_Name, HO_Flag) VALUES ('DC', ?, ?, 0)",
                     {branch, "Branch " + branch});
    }

    // Whatever the scripted prompter reports becomes a test failure. It must be declared before
    // the scope that refers to it, because members are built in this order and destroyed in
    // reverse.
    Prompt::ScriptedPrompter prompter_{[](const std::string& what) { ADD_FAILURE() << what; }};
    Prompt::CurrentPrompterScope prompterScope_{prompter_};
};

}  // namespace SalesTesting
