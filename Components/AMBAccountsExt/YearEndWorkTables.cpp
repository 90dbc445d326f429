// The closed year's balances in the work tables the opening records are written from. Everything
// dated up to the year's end is carried: the purge removes all of it afterwards, whatever its date.

#include "Components/AMBAccountsExt/YearEndProcess.h"
#include "Components/AMBAccountsExt/YearEndStep.h"

#include <vector>

#include "Platform/Text/Convert.h"

namespace AMBAccountsExt {
namespace {

constexpr const char* kTempTableTail = "Error While Inserting Balances into Temp Table";

// The balance in the account's own direction: debits less credits for "Debit" (exactly), credits
// less debits for any other type.
double BalanceInDirection(const std::string& balanceType, double debit, double credit) {
    return balanceType == "Debit" ? debit - credit : credit - debit;
}

// Empties a work table and fills it with one row per selected group whose balance is not zero at
// the amount digits: the group's columns named in `keys`, its Balance_Type and its balance, rounded.
void FillBalanceTable(Db::Connection& db, const std::string& table, const std::vector<std::string>& keys,
                      const std::string& select, const Db::Params& params, int digits) {
    const Db::Recordset groups = db.query(select, params);
    db.execute("DELETE FROM " + table);
    std::string columns;
    std::string marks;
    for (const std::string& key : keys) {
        columns += key + ", ";
        marks += "?, ";
    }
    const std::string insert =
        "INSERT INTO " + table + " (" + columns + "Balance_Type, Balance) VALUES (" + marks + "?, ?)";
    for (size_t r = 0; r < groups.recordCount(); ++r) {
        const std::string type = groups.at(r, "Balance_Type").toString();
        const double balance = Text::RoundHalfEven(
            BalanceInDirection(type, groups.at(r, "Debit").toDouble(), groups.at(r, "Credit").toDouble()), digits);
        if (balance == 0) continue;
        Db::Params row;
        for (const std::string& key : keys) row.push_back(groups.at(r, key));
        row.push_back(groups.at(r, "Balance_Type"));
        row.push_back(balance);
        db.execute(insert, row);
    }
}

// The sub-ledger's lines of the branch's balance-sheet accounts, per account and party.
std::string PartySelection(const char* table, const char* stem, const char* party, const char* card) {
    const std::string s = stem;
    return std::string("SELECT c.Balance_Type, l.Account_No, l.") + party + ", SUM(l." + s +
           "_Debit_Amount) AS Debit, SUM(l." + s + "_Credit_Amount) AS Credit FROM " + table +
           " l JOIN Chart_Of_Accounts c ON c.Account_No = l.Account_No JOIN " + card + " p ON p." + party + " = l." +
           party + " WHERE l." + s +
           "_Date < ? AND c.Branch_Prefix = ? AND COALESCE(c.Type_Prefix, '') NOT IN ('IN', 'EX')"
           " GROUP BY c.Balance_Type, l.Account_No, l." +
           party;
}

}  // namespace

bool YearEndProcess::Insert_TempTable() {
    return RunYearEndStep(errDesc_, ":", kTempTableTail, [&] {
        FillBalanceTable(db(), "YearEnd_GLTemp", {"Account_No"},
                         "SELECT c.Balance_Type, g.Account_No, SUM(g.GL_Debit_Amount) AS Debit,"
                         " SUM(g.GL_Credit_Amount) AS Credit FROM General_Ledger g"
                         " JOIN Chart_Of_Accounts c ON c.Account_No = g.Account_No"
                         " WHERE g.GL_Date < ? AND c.Branch_Prefix = ? AND COALESCE(c.Type_Prefix, '') NOT IN ('IN', 'EX')"
                         " GROUP BY c.Balance_Type, g.Account_No",
                         {afterYearEnd(), BranchPrefix}, CurrencyDecimals);
        return true;
    });
}

bool YearEndProcess::Insert_ARLTempTable() {
    return RunYearEndStep(errDesc_, ":", kTempTableTail, [&] {
        FillBalanceTable(db(), "YearEnd_ARLTemp", {"Account_No", "Customer_Code"},
                         PartySelection("Accounts_Receivable_Ledger", "ARL", "Customer_Code", "Customer_Master"),
                         {afterYearEnd(), BranchPrefix}, CurrencyDecimals);
        return true;
    });
}

bool YearEndProcess::Insert_APLTempTable() {
    return RunYearEndStep(errDesc_, ":", kTempTableTail, [&] {
        FillBalanceTable(db(), "YearEnd_APLTemp", {"Account_No", "Vendor_Code"},
                         PartySelection("Accounts_Payable_Ledger", "APL", "Vendor_Code", "Vendor_Master"),
                         {afterYearEnd(), BranchPrefix}, CurrencyDecimals);
        return true;
    });
}

// One row per bank account, whatever names its lines carry; a zero balance is kept. The balance
// is the reconciled one: lines the bank has not shown yet are carried as they are.
bool YearEndProcess::Insert_BLTempTable() {
    return RunYearEndStep(errDesc_, ":", kTempTableTail, [&] {
        Db::Connection& cn = db();
        Db::Recordset banks = cn.query(
            "SELECT Account_No, MAX(Account_Name) AS Account_Name,"
            " SUM(CASE WHEN BL_Reconcil_Flag <> 0 THEN BL_Debit_Amount ELSE 0 END) AS Debit,"
            " SUM(CASE WHEN BL_Reconcil_Flag <> 0 THEN BL_Credit_Amount ELSE 0 END) AS Credit FROM Bank_Ledger"
            " WHERE BL_Date < ? AND Account_No LIKE ? GROUP BY Account_No",
            {afterYearEnd(), CompanyPrefix.str() + BranchPrefix.str() + "%"});
        cn.execute("DELETE FROM YearEnd_BLTemp");
        for (; !banks.eof(); banks.moveNext()) {
            const double debit = banks["Debit"].toDouble();
            const double credit = banks["Credit"].toDouble();
            const bool debitSide = debit >= credit;
            cn.execute("INSERT INTO YearEnd_BLTemp (Account_No, Account_Name, Balance, TRType) VALUES (?, ?, ?, ?)",
                       {banks["Account_No"], banks["Account_Name"], debitSide ? debit - credit : credit - debit,
                        debitSide ? "Debit" : "Credit"});
        }
        return true;
    });
}

}  // namespace AMBAccountsExt
