#pragma once
// The head office of the first company numbering journal vouchers (JVR) from temporary 41 and
// final 7, a customer DCC001, a vendor DCV001, a bank account on Cash At Bank, and the voucher
// form's grid and settings for saving.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Components/AMBAccountsExt/DebitCreditNote.h"
#include "Components/AMBAccountsExt/Voucher.h"
#include "Database/Invariants/BalancedTest.h"
#include "Database/Invariants/PartyChecks.h"
#include "Database/Testing/FirstCompany.h"
#include "Platform/Grid/Grid.h"

namespace VoucherTesting {

using AMBAccountsExt::DebitCreditNote;
using AMBAccountsExt::Voucher;
namespace G = AMBAccountsExt::VoucherGrid;

inline const Text::DateTime kSaved = Text::DateTime::fromDateTime(2026, 5, 4, 9, 30, 15);
inline const std::string kBank = "DCHOAS11102";
inline const std::string kCash = "DCHOAS11101";
inline const std::string kExpense = "DCHOEX51101";
inline const std::string kReceivable = "DCHOAS11001";
inline const std::string kPayable = "DCHOLI21001";

// One grid row; an empty kind or code leaves the row out of the save.
struct Line {
    std::string kind;
    std::string account;  // the full number: company prefix + code for a party
    std::string debit = "0";
    std::string credit = "0";
    std::string description;
    std::string project;
};

// The voucher form's grid of the lines, with `spare` empty rows below them.
inline std::unique_ptr<GridModel::Grid> LinesGrid(const std::vector<Line>& lines, int spare = 1) {
    auto g = std::make_unique<GridModel::Grid>(static_cast<int>(lines.size()) + 1 + spare, G::Columns);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        const Line& l = lines[i];
        const bool general = l.kind == "General";
        g->setText(r, G::Kind, l.kind);
        if (!l.account.empty()) g->setText(r, G::Code, l.account.substr(general ? 6 : 2));
        g->setText(r, G::AccountNo, l.account);
        g->setText(r, G::Name, "Name of " + l.account);
        g->setText(r, G::Description, l.description);
        g->setText(r, G::Debit, l.debit);
        g->setText(r, G::Credit, l.credit);
        g->setText(r, G::FCDebit, l.debit);
        g->setText(r, G::FCCredit, l.credit);
        g->setText(r, G::ProjectNo, l.project);
    }
    return g;
}

class VoucherTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override {
        db().execute("UPDATE Document_Temp_Counter SET Temp_Next_No = 41 WHERE Company_Prefix = 'DC' "
                     "AND Branch_Prefix = 'HO' AND Document_Prefix IN ('JVR', 'CRM', 'DRM')");
        db().execute("UPDATE Document_Prefix SET Document_Next_No = 7 WHERE Company_Prefix = 'DC' "
                     "AND Branch_Prefix = 'HO' AND Document_Prefix IN ('JVR', 'CRM', 'DRM')");
        db().execute("INSERT INTO Currency_Master (Currency_Code, Currency_Name, Currency_Symbol) VALUES "
                     "('BHD', 'Dinar', 'BD')");
        db().execute("INSERT INTO Bank_List (Company_Prefix, Branch_Prefix, Bank_Account_No, Account_No, Account_Name)"
                     " VALUES ('DC', 'HO', '0042', ?, 'National Bank')",
                     {kBank});
        PartyChecks::AddCustomer(db(), "DCC001");
        PartyChecks::AddCustomer(db(), "DCC002");
        PartyChecks::AddVendor(db(), "DCV001");
    }

    static std::unique_ptr<GridModel::Grid> grid(const std::vector<Line>& lines, int spare = 1) {
        return LinesGrid(lines, spare);
    }

    // What the voucher form sets for saving.
    template <class Document = Voucher>
    Document voucher(GridModel::Grid* g) {
        Document v;
        v.AdoConnectionObject = &db();
        v.ADOConnectionString = connectionString();
        v.CompanyPrefix = "DC";
        v.BranchPrefix = "HO";
        v.DocumentPrefix = "JVR";
        v.CurrencyCode = "BHD";
        v.CurrencySymbol = "BD";
        v.VoucherDate = Text::DateTime::fromDate(2026, 5, 3);
        v.VoucherComments = "May accruals";
        v.VoucherAmount = v.VoucherFCAmount = 100;
        v.LastUpdate = kSaved;
        v.DocumentName = "Journal Voucher";
        v.VoucherGridName = g;
        return v;
    }

    // Creates a voucher of the lines in a transaction of its own; its temporary number.
    std::string created(const std::vector<Line>& lines) {
        auto g = grid(lines);
        Db::Transaction transaction(db());
        Voucher v = voucher(g.get());
        EXPECT_TRUE(v.Create_Voucher()) << v.ErrDesc();
        transaction.commit();
        return v.VoucherNo;
    }

    // Processes the document in a transaction of its own, committed on success; the outcome and
    // the object (final number, ErrDesc).
    template <class Document = Voucher>
    Document process(const std::string& number, bool manual = false, double identity = 0) {
        Db::Transaction transaction(db());
        Document v;
        v.AdoConnectionObject = &db();
        v.ADOConnectionString = connectionString();
        v.VoucherNo = number;
        v.DocFlag = manual;
        v.manualDocIdentity = identity;
        v.LastUpdate = kSaved;
        v.DocumentName = "Journal Voucher";
        if (v.Process_Voucher(number)) transaction.commit();
        return v;
    }

    Db::Recordset lines(const std::string& number) {
        return db().query("SELECT * FROM Voucher_Detail WHERE Voucher_No = ? ORDER BY Sl_No", {number});
    }
    Db::Recordset ledger(const std::string& number) {
        return db().query("SELECT * FROM General_Ledger WHERE Document_No = ? ORDER BY GL_ID", {number});
    }
    double balance(const std::string& account) {
        return db().scalar("SELECT Account_Balance FROM Chart_Of_Accounts WHERE Account_No = ?", {account}).toDouble();
    }
    int64_t counter(const char* column, const char* prefix = "JVR") {
        return db().scalar(std::string("SELECT ") + column + " FROM " + Testing::CounterTable(column) +
                           " WHERE Company_Prefix = 'DC' AND "
                           "Branch_Prefix = 'HO' AND Document_Prefix = ?", {prefix}).toInt64();
    }
    int64_t count(const std::string& sql, const Db::Params& params = {}) { return db().scalar(sql, params).toInt64(); }
};

}  // namespace VoucherTesting
