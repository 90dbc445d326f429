// Every kind of opening sent many times onto one large balance keeps it to the cent: each cent an
// opening adds to nine trillion by a raw sum of doubles loses a quarter of a thousandth, so forty
// of them leave the balance a cent short, where the opening adder keeps it exact.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Components/AMBAccounts/Account.h"
#include "Components/AMBAccounts/PartyOpening.h"
#include "Components/AMBBank/BankOpening.h"
#include "Components/AMBInventory/ItemOB.h"
#include "Components/AMBPurchase/VendorOB.h"
#include "Components/AMBSales/CustomerOB.h"
#include "Database/Invariants/BalancedTest.h"
#include "Database/Invariants/LedgerChecks.h"
#include "Database/Invariants/PartyChecks.h"
#include "Platform/Grid/Grid.h"

namespace {

constexpr int kOpenings = 40;
constexpr int64_t kLarge = 900'000'000'000'000;  // nine trillion, in cents
const Text::DateTime kDay = Text::DateTime::fromDate(2026, 4, 1);
constexpr const char* kReceivable = "DCHOAS11001";
constexpr const char* kPayable = "DCHOLI21001";
constexpr const char* kInventory = "DCHOAS11002";
constexpr const char* kBank = "DCHOAS11102";
// Two accounts of their own for the typed openings, with no head above them.
constexpr const char* kOpenedDebit = "DCHOAS9";
constexpr const char* kOpenedCredit = "DCHOLI9";

class OpeningsOnALargeBalanceTest : public Invariants::BalancedTest {
protected:
    // An opening grid of one line of a cent (reference, date, amount, rate in column 5).
    static std::unique_ptr<GridModel::Grid> centLine() {
        auto g = std::make_unique<GridModel::Grid>(3, 9);
        g->setText(1, 1, "R1");
        g->setText(1, 2, "01/04/2026");
        g->setText(1, 3, "0.01");
        g->setText(1, 5, "1");
        return g;
    }

    // The form's save and process, each in a transaction of its own.
    template <typename Opening>
    void saveAndProcess(const std::function<bool(Opening&, bool process)>& step, Opening& ob) {
        for (const bool process : {false, true}) {
            Db::Transaction transaction(db());
            ASSERT_TRUE(step(ob, process)) << ob.ErrDesc();
            transaction.commit();
        }
    }

    // The form's fields of a party's opening, on its grid.
    void prepare(AMBAccounts::PartyOpening& ob, const char* documentPrefix, GridModel::Grid& g) {
        ob.setCompanyPrefix("DC");
        ob.setBranchPrefix("HO");
        ob.setDocumentPrefix(documentPrefix);
        ob.CurrencyCode = "USD";
        ob.LastUpdate = kDay;
        ob.ConnectionString = connectionString();
        ob.AdoConnectionObject = &db();
        ob.GridName = &g;
    }

    void customer(int n) {
        const std::string code = "DCC" + std::to_string(n);
        PartyChecks::AddCustomer(db(), code);
        auto g = centLine();
        AMBSales::CustomerOB ob;
        ob.CustomerCode = code;
        ob.CustomerName = "Customer " + code;
        prepare(ob, "COB", *g);
        saveAndProcess<AMBSales::CustomerOB>(
            [](AMBSales::CustomerOB& o, bool process) { return process ? o.Process_OB("Debit") : o.Create_OB("Debit"); },
            ob);
    }

    void vendor(int n) {
        const std::string code = "DCV" + std::to_string(n);
        PartyChecks::AddVendor(db(), code);
        auto g = centLine();
        AMBPurchase::VendorOB ob;
        ob.VendorCode = code;
        ob.VendorName = "Vendor " + code;
        ob.setOBType("Credit");
        prepare(ob, "VOB", *g);
        saveAndProcess<AMBPurchase::VendorOB>(
            [](AMBPurchase::VendorOB& o, bool process) { return process ? o.Process_OB() : o.Create_OB(); }, ob);
    }

    void item(int n) {
        const std::string code = "DCI" + std::to_string(n);
        db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, Costing_Type)"
                     " VALUES (?, 'DC', ?, 0, 'FIFO')",
                     {code, "Item " + code});
        AMBInventory::ItemOB ob;
        ob.AdoConnectionObject = &db();
        ob.CompanyPrefix = "DC";
        ob.BranchPrefix = "HO";
        ob.DocumentPrefix = "IOB";
        ob.PurchaseLogPrefix = "PLG";
        ob.StockMovementPrefix = "STM";
        ob.ItemCode = code;
        ob.ItemName = "Item " + code;
        ob.OBQty = 1;
        ob.OBPrice = ob.OBAmount = 0.01;
        ob.OBDate = kDay;
        ob.LastUpdate = kDay;
        saveAndProcess<AMBInventory::ItemOB>(
            [](AMBInventory::ItemOB& o, bool process) { return process ? o.Process_ItemOB() : o.Create_OB(); }, ob);
    }

    // The one bank of the ledger account, booked again once its mark is cleared.
    void bank(int n) {
        const std::string number = "100-200-300";
        if (n == 1)
            db().execute("INSERT INTO Bank_List (Company_Prefix, Branch_Prefix, Bank_Account_No, Bank_Account_Name,"
                         " Account_No, Account_Name, Bank_Name, Next_Check_No) VALUES ('DC', 'HO', ?, 'Main Bank', ?,"
                         " 'Cash At Bank', 'First Bank', 100)",
                         {number, std::string(kBank)});
        db().execute("UPDATE Bank_List SET Processed_Flag = 0 WHERE Account_No = ?", {std::string(kBank)});
        const AMBBank::BankOpening o{.companyPrefix = "DC",
                                     .branchPrefix = "HO",
                                     .bankAccountNo = number,
                                     .accountNo = kBank,
                                     .accountName = "Cash At Bank",
                                     .yearStart = kDay,
                                     .amount = 0.01};
        Db::Transaction transaction(db());
        AMBBank::SaveBankOpening(db(), o);
        std::string booked, refusal;
        ASSERT_TRUE(AMBBank::ProcessBankOpening(db(), o, kDay, booked, refusal)) << "opening " << n << ": " << refusal;
        transaction.commit();
    }

    // A cent typed on each of the two accounts, processed; the accounts open again for the next.
    void account(int) {
        db().execute("UPDATE Chart_Of_Accounts SET Processed_Flag = 0, Opening_Balance_Flag = 1, Opening_Balance = ?"
                     " WHERE Account_No = ?",
                     {0.01, std::string(kOpenedDebit)});
        db().execute("UPDATE Chart_Of_Accounts SET Processed_Flag = 0, Opening_Balance_Flag = 1, Opening_Balance = ?"
                     " WHERE Account_No = ?",
                     {-0.01, std::string(kOpenedCredit)});
        AMBAccounts::Account a;
        a.ADOConnectionString = connectionString();
        a.CompanyPrefix = "DC";
        a.BranchPrefix = "HO";
        a.OpeningDate = a.LastUpdate = kDay;
        ASSERT_TRUE(a.Process_Opening_Balance()) << a.ErrDesc();
    }

    // The typed openings' accounts at nine trillion either way, with the ledger lines that made it.
    void largeTypedAccounts() {
        for (const char* account : {kOpenedDebit, kOpenedCredit}) {
            LedgerChecks::AddAccount(db(), account, "0");
            db().execute("UPDATE Chart_Of_Accounts SET Company_Prefix = 'DC', Branch_Prefix = 'HO' WHERE Account_No = ?",
                         {std::string(account)});
        }
        const double large = static_cast<double>(kLarge) / 100;
        for (const auto& [account, debit] : {std::pair<const char*, bool>{kOpenedDebit, true}, {kOpenedCredit, false}}) {
            db().execute("INSERT INTO General_Ledger (GL_Date, Account_No, GL_Debit_Amount, GL_Credit_Amount,"
                         " FC_GL_Debit_Amount, FC_GL_Credit_Amount, Document_No, Document_Prefix) VALUES (?, ?, ?, ?, ?, ?,"
                         " 'DCHOJRV1', 'JRV')",
                         {kDay, std::string(account), debit ? large : 0.0, debit ? 0.0 : large, debit ? large : 0.0,
                          debit ? 0.0 : large});
            db().execute("UPDATE Chart_Of_Accounts SET Account_Balance = ? WHERE Account_No = ?",
                         {debit ? large : -large, std::string(account)});
        }
    }

    // In whole cents: a sum of doubles drifts at this size.
    int64_t cents(const char* column, const char* account) {
        return std::llround(db().scalar(std::string("SELECT ") + column + " FROM Chart_Of_Accounts WHERE Account_No = ?",
                                        {std::string(account)})
                                .toDouble() *
                            100);
    }
};

TEST_P(OpeningsOnALargeBalanceTest, EveryKindOfOpeningKeepsALargeBalanceToTheCent) {
    struct Kind {
        const char* name;
        std::function<void(int)> send;
        const char* account;
        const char* column;
        int sign;  // of what each opening moves the balance by
    };
    const Kind kinds[] = {
        {"customer", [this](int n) { customer(n); }, kReceivable, "Opening_Balance", 1},
        {"vendor", [this](int n) { vendor(n); }, kPayable, "Opening_Balance", -1},
        {"item", [this](int n) { item(n); }, kInventory, "Opening_Balance", 1},
        {"bank", [this](int n) { bank(n); }, kBank, "Opening_Balance", 1},
        {"account", [this](int n) { account(n); }, kOpenedDebit, "Account_Balance", 1},
    };
    largeTypedAccounts();
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        if (std::string(kind.column) == "Opening_Balance")
            db().execute("UPDATE Chart_Of_Accounts SET Opening_Balance = ? WHERE Account_No = ?",
                         {kind.sign * static_cast<double>(kLarge) / 100, std::string(kind.account)});
        for (int n = 1; n <= kOpenings; ++n) {
            kind.send(n);
            if (HasFatalFailure()) return;
        }
        EXPECT_EQ(cents(kind.column, kind.account), kind.sign * (kLarge + kOpenings));
    }
    EXPECT_EQ(cents("Account_Balance", kOpenedCredit), -(kLarge + kOpenings));
}

AMB_DATABASE_TEST_SUITE(OpeningsOnALargeBalanceTest);

}  // namespace
