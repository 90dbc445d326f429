// Two machines on one set of books: one renames the company, moves the home currency to the
// pound, gives amounts three decimals, turns sales tax on and opens a new year, then saves a debit
// memo; the other still holds the set-up it read before and works the memo with the dollar it took
// for home. Nothing it sends is stored until it reads the set-up again, and then the memo keeps the
// books' currency.

#include "Components/AMBAccountsExt/tests/VoucherFixture.h"
#include "Components/AMBSystem/BooksSetup.h"
#include "Components/AMBSystem/ShownDocument.h"

namespace VoucherTesting {
namespace {

using AMBSystem::BooksSetup;

class MemoOnChangedSetupTest : public VoucherTest {
protected:
    // The memo as a machine's window sends it, on that machine's connection.
    DebitCreditNote memoOn(Db::Connection& machine, GridModel::Grid* g, const std::string& homeCurrency,
                           bool foreign, const AMBSystem::ShownDocument& shown) {
        DebitCreditNote n = voucher<DebitCreditNote>(g);
        n.AdoConnectionObject = &machine;
        n.DocumentPrefix = "DRM";
        n.DocumentName = "Debit Memo";
        n.CurrencyCode = homeCurrency;
        n.CurrencySymbol = homeCurrency == "GBP" ? "£" : "$";
        n.ForeignCurrencyFlag = foreign;
        n.mType = "Customer";
        n.mAccountNo = "DCC001";
        n.mAccountName = "Gulf Traders";
        n.mAmountdr = n.mAmountFCdr = 1200;
        n.VoucherAmount = n.VoucherFCAmount = 1200;
        n.Shown = &shown;
        return n;
    }
    // One verb in a transaction of the machine's own, committed when it went through; its refusal or "".
    template <class Verb>
    static std::string run(Db::Connection& machine, DebitCreditNote& memo, Verb verb) {
        Db::Transaction transaction(machine);
        if (!verb(memo)) return memo.ErrDesc();
        transaction.commit();
        return "";
    }
    std::string storedCurrency(const std::string& number) {
        const Db::Recordset m = db().query(
            "SELECT Currency_code, Foreign_Currency_Flag FROM Voucher_Master WHERE Voucher_No = ?", {number});
        return m["Currency_code"].toString() + "/" + std::to_string(m["Foreign_Currency_Flag"].toInt());
    }
};

TEST_P(MemoOnChangedSetupTest, ASecondMachineStoresNothingOnTheSetUpItReadBeforeTheChange) {
    auto machine2 = Db::Connection::open(connectionString());
    const BooksSetup readAtStart = BooksSetup::Read(*machine2, "DC", "HO");

    // Machine 1 changes the set-up and saves a memo in pounds.
    db().execute("UPDATE Company_Master SET Company_Name = 'Northern Books', AmountDigits = 3 WHERE Company_Prefix = 'DC'");
    db().execute("UPDATE Default_Sales_Preferences SET IncludeSalesTax = 1 WHERE Branch_Prefix = 'HO'");
    db().execute("UPDATE Branch_Master SET default_Currency_Code = 'GBP' WHERE Company_Prefix = 'DC' AND "
                 "Branch_Prefix = 'HO'");
    db().execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Date, Fin_Yr_End_Date, "
                 "Fin_Yr_End_Flag, Fin_Yr_Prefix) VALUES ('DC', 'HO', ?, ?, 0, '2026-27')",
                 {Text::DateTime::fromDate(2027, 4, 1), Text::DateTime::fromDate(2028, 3, 31)});
    auto g = grid({{"General", kExpense, "0", "1200"}});
    AMBSystem::ShownDocument shown1(AMBAccountsExt::VoucherKind.shownTables());
    shown1.workUnder(BooksSetup::Read(db(), "DC", "HO"));
    DebitCreditNote saved = memoOn(db(), g.get(), "GBP", false, shown1);
    ASSERT_EQ(run(db(), saved, [](DebitCreditNote& m) { return m.Create_Voucher(); }), "");
    const std::string number = saved.VoucherNo;

    // Machine 2 shows it, types a comment, updates and processes it; and saves a memo of its own.
    AMBSystem::ShownDocument shown2(AMBAccountsExt::VoucherKind.shownTables());
    shown2.remember(*machine2, number);
    shown2.workUnder(readAtStart);
    DebitCreditNote typed = memoOn(*machine2, g.get(), "USD", true, shown2);
    typed.VoucherNo = number;
    typed.VoucherComments = "Typed on machine 2";
    EXPECT_EQ(run(*machine2, typed, [](DebitCreditNote& m) { return m.Update_Voucher(); }), AMBSystem::kSetupChanged);
    DebitCreditNote processed = memoOn(*machine2, g.get(), "USD", true, shown2);
    processed.VoucherNo = number;
    EXPECT_EQ(run(*machine2, processed, [&](DebitCreditNote& m) { return m.Process_Voucher(number); }),
              AMBSystem::kSetupChanged);
    DebitCreditNote second = memoOn(*machine2, g.get(), "USD", true, shown2);
    EXPECT_EQ(run(*machine2, second, [](DebitCreditNote& m) { return m.Create_Voucher(); }), AMBSystem::kSetupChanged);
    EXPECT_EQ(storedCurrency(number), "GBP/0");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Voucher_Master"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM General_Ledger"), 0);

    // Read again, machine 2 works in the books' currency, and the memo stays open against its customer.
    shown2.workUnder(BooksSetup::Read(*machine2, "DC", "HO"));
    shown2.remember(*machine2, number);
    DebitCreditNote again = memoOn(*machine2, g.get(), "GBP", false, shown2);
    again.VoucherNo = number;
    ASSERT_EQ(run(*machine2, again, [](DebitCreditNote& m) { return m.Update_Voucher(); }), "");
    DebitCreditNote posted = memoOn(*machine2, g.get(), "GBP", false, shown2);
    posted.VoucherNo = number;
    ASSERT_EQ(run(*machine2, posted, [&](DebitCreditNote& m) { return m.Process_Voucher(number); }), "");
    EXPECT_EQ(storedCurrency(posted.VoucherNo), "GBP/0");
    const Db::Recordset receivable = db().query(
        "SELECT Currency_Code, Foreign_Currency_Flag FROM Accounts_Receivable_Ledger WHERE Document_No = ?",
        {posted.VoucherNo});
    ASSERT_EQ(receivable.recordCount(), 1u);
    EXPECT_EQ(receivable["Currency_Code"].toString(), "GBP");
    EXPECT_EQ(receivable["Foreign_Currency_Flag"].toInt(), 0);
}

AMB_DATABASE_TEST_SUITE(MemoOnChangedSetupTest);

}  // namespace
}  // namespace VoucherTesting
