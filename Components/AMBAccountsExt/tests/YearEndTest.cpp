// The year end of a branch on both engines: the closed year carried into the next one, refusals and
// failures that leave the books as they were.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <thread>
#include <tuple>

#include "Components/AMBAccounts/Account.h"
#include "Components/AMBAccounts/ChartOfAccounts.h"
#include "Components/AMBAccountsExt/YearEndProcess.h"
#include "Components/AMBInventory/StockMovement.h"
#include "Components/AMBSystem/SavedDocumentDeletion.h"
#include "Components/AMBAccountsExt/tests/YearEndBooks.h"
#include "Database/Invariants/BalancedTest.h"
#include "Platform/Text/Convert.h"
#include "Database/Testing/ChartCopy.h"
#include "Database/Testing/TableSnapshot.h"
#include "Platform/Text/DateText.h"

namespace YearEndTesting {
namespace {

using AMBAccountsExt::YearEndProcess;

// Every row of the tables a run writes, as text: equal before a failed run and after it.
std::string Snapshot(Db::Connection& db) {
    // Sales_Log is not in this list, so the failure case that renames that table away can still
    // take a snapshot while it is gone. A table added to what a run writes belongs here too, or a
    // change left in it by a failed run would go unnoticed.
    return Testing::TableSnapshot(
        db, {"General_Ledger", "Accounts_Receivable_Ledger", "Accounts_Payable_Ledger", "Bank_Ledger", "Stock_Movement",
             "Chart_Of_Accounts", "Financial_Year", "Document_Prefix", "YearEnd_GLTemp", "YearEnd_ARLTemp",
             "YearEnd_APLTemp", "YearEnd_BLTemp", "Customer_Master", "Vendor_Master", "Item_OB", "Customer_OB",
             "Vendor_OB", "Bank_List", "Purchase_Log", "Sales_Invoice_Master"});
}

// Each test starts from the books that SetUpCase() builds, adds the entries its case needs, closes
// the year through run() and reads the tables back with the small query helpers. run() leaves its
// message, profit and opening document number in the fields below, so they describe the latest run
// only. Amounts read from the chart are signed: debit balances are positive and credit balances
// negative.
class YearEnd : public Invariants::BalancedTest {
protected:
    void SetUpCase() override { BuildBooks(db()); }

    // The run in a transaction of its own, committed when it succeeds.
    bool run(const std::string& branch = "HO", const Text::DateTime& start = kYearStart,
             const Text::DateTime& end = kYearEnd) {
        // A refused or failed run leaves this scope without commit(), so whatever it had written
        // is undone with the transaction. The tests that compare snapshots before and after a
        // refusal depend on that.
        Db::Transaction transaction(db());
        YearEndProcess process;
        const bool done = process.Process_YearEnd(db(), "SQLITE", "DC", branch, start, end);
        // The process object ends with this function, so its results are copied out first, and on
        // failure too: the refusal tests read errDesc after a false return.
        errDesc = process.ErrDesc();
        plAmount = process.PLAmount();
        openingNo = process.OpeningDocumentNo();
        if (done) transaction.commit();
        return done;
    }
    // The item's stock ledger entered in the given order, the year closed: its rows as document,
    // opening and closing quantity, closing amount.
    std::vector<std::string> closedStock(const std::vector<Movement>& entered) {
        // The item's rows from the common books go first, so the movements passed in are the whole
        // ledger and the expected rows can be worked out from them alone.
        db().execute("DELETE FROM Stock_Movement");
        AddItemLedger(db(), "HO", entered);
        // A refusal comes back as a single row holding the message, so the caller's comparison
        // fails with the reason in its output instead of an empty list.
        if (!run()) return {errDesc};
        std::vector<std::string> rows;
        // Rows are read in ID order, the order the ledger runs in, not by date. A row reads like
        // "DCHOIOB1 0 2 200": opened at 0, closed at 2 pieces worth 200.
        for (Db::Recordset r = db().query("SELECT * FROM Stock_Movement ORDER BY ID"); !r.eof(); r.moveNext())
            rows.push_back(r["Document_No"].toString() + " " + Text::CStr(r["Ob_Qty"].toDouble()) + " " +
                           Text::CStr(r["Cb_Qty"].toDouble()) + " " + Text::CStr(r["Cb_Amount"].toDouble()));
        return rows;
    }
    // Signed as the chart stores it: payables of 800 read as -800, cash of 3,000 as 3000. A profit
    // of 200 therefore shows as -200 on retained earnings.
    double balance(const std::string& account) {
        return db().scalar("SELECT Account_Balance FROM Chart_Of_Accounts WHERE Account_No = ?", {account}).toDouble();
    }
    double number(const std::string& sql, const Db::Params& params = {}) { return db().scalar(sql, params).toDouble(); }
    // The years in the order they were added, each as its two dates and its state, such as
    // "01/04/2024-31/03/2025 closed". The last entry after a successful run is the year the run
    // opened, unless that year was there before.
    std::vector<std::string> years(const std::string& branch = "HO") {
        std::vector<std::string> rows;
        for (Db::Recordset rs = db().query("SELECT * FROM Financial_Year WHERE Branch_Prefix = ? ORDER BY Fin_Yr_ID",
                                           {branch});
             !rs.eof(); rs.moveNext())
            rows.push_back(Text::Format(rs["Fin_Yr_Start_Date"].toDateTime(), "dd/mm/yyyy") + "-" +
                           Text::Format(rs["Fin_Yr_End_Date"].toDateTime(), "dd/mm/yyyy") +
                           (rs["Fin_Yr_End_Flag"].toBool() ? " closed" : " open"));
        return rows;
    }

    // Set by every run(), successful or not, and overwritten by the next one.
    std::string errDesc;
    double plAmount = 0;
    std::string openingNo;
};

TEST_P(YearEnd, ClosesTheYearIntoRetainedEarningsAndCarriesEveryBalance) {
    // The bank's statement showed the 2,000 paid in; the charges of 150 are not on it yet.
    db().execute("UPDATE Bank_Ledger SET BL_Reconcil_Flag = 1 WHERE Document_No = 'DCHOBKT1'");
    // ASSERT rather than EXPECT, because after a refusal every check that follows would fail for
    // the same reason and hide the message.
    ASSERT_TRUE(run()) << errDesc;
    // Sales Discounts (a debit-type income) and Free Goods Received (a credit-type expense) by
    // their own sides: 1,000 - 100 - (600 - 50) - 150.
    EXPECT_DOUBLE_EQ(plAmount, 200);

    // The expected chart balances by itself: 3,000 + 1,850 + 900 + 250 = 6,000 of assets against
    // 800 + 5,000 + 200. DCHOEQ3 holds capital and retained earnings together, -5,000 - 200 =
    // -5,200. The income and expense accounts, with the headings DCHOIN4 and DCHOEX5 above them,
    // must come out at zero, since their sum has moved into retained earnings.
    const std::map<std::string, double> balances = {
        {kCash, 3000},          {kBank, 1850},         {kReceivable, 900},  {kInventory, 250},
        {kPayable, -800},       {kCapital, -5000},     {kRetained, -200},   {kCreditSales, 0},
        {kSalesDiscounts, 0},   {kCostOfSales, 0},     {kFreeGoodsReceived, 0}, {kBankCharges, 0},
        {"DCHOIN4", 0},         {"DCHOEX5", 0},        {"DCHOAS1", 6000},   {"DCHOEQ3", -5200}};
    for (const auto& [account, expected] : balances) EXPECT_NEAR(balance(account), expected, 1e-9) << account;
    EXPECT_EQ(number("SELECT COUNT(*) FROM Chart_Of_Accounts WHERE Branch_Prefix = 'HO' AND Processed_Flag = 0"), 0);
    // The profit has to reach the opening balance of the new year as well as the running balance
    // checked above; the two are separate columns.
    EXPECT_DOUBLE_EQ(number("SELECT Opening_Balance FROM Chart_Of_Accounts WHERE Account_No = ?", {kRetained}), -200);

    // One opening document on the first day of the new year, and nothing older left.
    EXPECT_EQ(openingNo, "DCHOAOB1001");
    // No WHERE clause, so the query sees the whole ledger. One distinct document whose earliest
    // date is the first day of the new year proves that the lines of the closed year are gone.
    const Db::Recordset document = db().query(
        "SELECT COUNT(DISTINCT Document_No) AS Documents, MIN(GL_Date) AS First, SUM(GL_Debit_Amount) AS Debits,"
        " SUM(GL_Credit_Amount) AS Credits FROM General_Ledger");
    EXPECT_EQ(document["Documents"].toInt64(), 1);
    EXPECT_EQ(document["First"].toDateTime(), kNextStart);
    // Only accounts with a balance add to the opening document: debits 3,000 + 1,850 + 900 + 250,
    // credits 800 + 5,000 + 200.
    EXPECT_DOUBLE_EQ(document["Debits"].toDouble(), 6000);
    EXPECT_DOUBLE_EQ(document["Credits"].toDouble(), 6000);

    // The parties: one opening line each, the cards unchanged.
    const Db::Recordset customer = db().query("SELECT * FROM Accounts_Receivable_Ledger");
    // The reads below take the first row of the set, so the count is settled first.
    ASSERT_EQ(customer.recordCount(), 1u);
    EXPECT_EQ(customer["Document_Prefix"].toString(), "COB");
    EXPECT_EQ(customer["Document_No"].toString(), "DCHOAOB1001");
    EXPECT_DOUBLE_EQ(customer["ARL_Debit_Amount"].toDouble(), 900);
    const Db::Recordset vendor = db().query("SELECT * FROM Accounts_Payable_Ledger");
    ASSERT_EQ(vendor.recordCount(), 1u);
    EXPECT_EQ(vendor["Document_Prefix"].toString(), "VOB");
    EXPECT_DOUBLE_EQ(vendor["APL_Credit_Amount"].toDouble(), 800);
    EXPECT_DOUBLE_EQ(number("SELECT Customer_Balance FROM Customer_Master WHERE Customer_Code = 'DC0001'"), 900);
    EXPECT_DOUBLE_EQ(number("SELECT Vendor_Balance FROM Vendor_Master WHERE Vendor_Code = 'DC0007'"), 800);

    // The bank: its reconciled balance on an opening line of its own ledger, reconciled; the line
    // the statement has not shown carried into the new year as it was, on its own day, open; the
    // opening amount signed, the book's.
    const Db::Recordset bank = db().query("SELECT * FROM Bank_Ledger ORDER BY BL_ID");
    // The carried line keeps its lower BL_ID and sorts before the opening line, which the run adds
    // later. Together they give the book balance: 2,000 reconciled less 150 still open is 1,850.
    ASSERT_EQ(bank.recordCount(), 2u);
    EXPECT_EQ(bank.at(0, "Document_No").toString(), "DCHOBKT2");
    EXPECT_DOUBLE_EQ(bank.at(0, "BL_Credit_Amount").toDouble(), 150);
    EXPECT_EQ(bank.at(0, "BL_Date").toDateTime(), Text::DateTime::fromDate(2024, 9, 30));
    EXPECT_EQ(bank.at(0, "BL_Reconcil_Flag").toInt(), 0);
    EXPECT_EQ(bank.at(1, "Document_No").toString(), "DCHOBOB1001");
    EXPECT_DOUBLE_EQ(bank.at(1, "BL_Debit_Amount").toDouble(), 2000);
    EXPECT_EQ(bank.at(1, "BL_Reconcil_Flag").toInt(), 1);
    // The opening amount on the bank's card is the balance of the books, 1,850, and not the 2,000
    // the statement has confirmed.
    EXPECT_DOUBLE_EQ(number("SELECT Bank_OB_Amount FROM Bank_List"), 1850);

    // The item: unchanged, its ledger one opening row at the closing figures.
    const Db::Recordset stock = db().query("SELECT * FROM Stock_Movement");
    ASSERT_EQ(stock.recordCount(), 1u);
    EXPECT_EQ(stock["Document_No"].toString(), "DCHOIOB2");
    EXPECT_DOUBLE_EQ(stock["In_Qty"].toDouble(), 3);
    EXPECT_DOUBLE_EQ(stock["Cb_Amount"].toDouble(), 250);
    EXPECT_DOUBLE_EQ(number("SELECT Stock_In_Hand FROM Item_Master"), 3);
    // Marked as processed, since the opening row in the stock ledger already carries this amount;
    // it is the same 250 as Cb_Amount above.
    EXPECT_DOUBLE_EQ(number("SELECT Opening_Amount FROM Item_OB WHERE Processed_Flag = 1"), 250);

    // The open items at the year's end.
    EXPECT_DOUBLE_EQ(number("SELECT Balance_Amount FROM Customer_OB WHERE Ref_No = 'DCHOINV1'"), 1000);
    EXPECT_EQ(db().scalar("SELECT OBType FROM Vendor_OB WHERE Ref_No = 'V-77'").toString(), "Credit");

    // Closing flags the old year and adds the next one, open, from the day after the old one ends.
    EXPECT_EQ(years(), (std::vector<std::string>{"01/04/2024-31/03/2025 closed", "01/04/2025-31/03/2026 open"}));
}

TEST_P(YearEnd, NewYearLinesStayInTheBalances) {
    // Bank charges of 20 paid on 2 April 2025, the second day of the next year, and entered while
    // the old year is still open.
    Post(db(), "DCHOBKT3", Text::DateTime::fromDate(2025, 4, 2), {{kBankCharges, 20, 0}, {kBank, 0, 20, 'B'}});
    ASSERT_TRUE(run()) << errDesc;
    // The charges account is cleared of the closed year's 150 but keeps the 20 of April. The bank
    // goes from 1,850 to 1,830, while retained earnings stay at -200, because the 20 belongs to
    // the profit of the next year.
    EXPECT_DOUBLE_EQ(balance(kBankCharges), 20);
    EXPECT_DOUBLE_EQ(balance(kBank), 1830);
    EXPECT_DOUBLE_EQ(balance(kRetained), -200);
    // The bank's own ledger has to agree with its account in the chart after the close: 2,000 -
    // 150 - 20 = 1,830, whichever of the lines were carried over and whichever were summed into an
    // opening.
    EXPECT_DOUBLE_EQ(number("SELECT SUM(BL_Debit_Amount - BL_Credit_Amount) FROM Bank_Ledger"), 1830);
}

// A sale of 2 April entered before the close opens neither the new year nor the ledger twice: the
// opening is the stock of 31 March, whatever was entered after the sale, and the sale follows it.
TEST_P(YearEnd, ANewYearSaleEnteredBeforeTheCloseFollowsTheStockOpening) {
    // A movement is given as document, date, signed quantity and unit price; a negative quantity
    // is goods going out.
    const Movement bought{"DCHOGRN1", Text::DateTime::fromDate(2024, 5, 2), 8, 100};
    const Movement sold{"DCHOINV1", Text::DateTime::fromDate(2024, 6, 10), -6, 100};
    const Movement april{"DCHOINV2", Text::DateTime::fromDate(2025, 4, 2), -1, 100};
    // By 31 March 8 - 6 = 2 pieces at 100 are left, so the opening row closes at 2 worth 200. The
    // April sale then takes 1 and leaves 1 worth 100. The opening must not be taken from the last
    // row of the ledger, which already has the April sale in it.
    EXPECT_EQ(closedStock({bought, sold, april}),
              (std::vector<std::string>{"DCHOIOB1 0 2 200", "DCHOINV2 2 1 100"}));
    EXPECT_DOUBLE_EQ(number("SELECT Stock_In_Hand FROM Item_Master"), 1);
}

TEST_P(YearEnd, AClosedYearRowEnteredAfterANewYearSaleStillOpensTheYear) {
    // The goods received on 20 March are entered last, so their row stands behind the April sale.
    // Its running quantity as entered is 8 - 1 + 2 = 9, which is not the stock of 31 March, so the
    // opening cannot simply copy the closing figures of the last row dated in the year.
    const Movement bought{"DCHOGRN1", Text::DateTime::fromDate(2024, 5, 2), 8, 100};
    const Movement april{"DCHOINV2", Text::DateTime::fromDate(2025, 4, 2), -1, 100};
    const Movement lateMarch{"DCHOGRN3", Text::DateTime::fromDate(2025, 3, 20), 2, 60};
    // The opening sums the rows by date: 8 at 100 and 2 at 60 make 10 worth 920. The sale is then
    // run again from there, 10 to 9 and 920 to 820. The opening row takes the serial of the last
    // document of the closed year, DCHOGRN3 giving DCHOIOB3.
    EXPECT_EQ(closedStock({bought, april, lateMarch}),
              (std::vector<std::string>{"DCHOIOB3 0 10 920", "DCHOINV2 10 9 820"}));
    EXPECT_DOUBLE_EQ(number("SELECT Stock_Amount FROM Item_Master"), 820);
}

// The second branch's goods of the closed year stay in the company's ledger of each item, which
// runs across the branches: the head office opens at what its own rows of the year hold, behind the
// branch's rows, and the ledger replays to the stock it held (checked with the books at the end).
TEST_P(YearEnd, TheSecondBranchsGoodsOfTheClosedYearStayInEachItemsLedger) {
    // HO_Flag 0 makes this an ordinary branch, beside the head office from the common books.
    db().execute("INSERT INTO Branch_Master (Company_Prefix, Branch_Prefix, Branch_Name, HO_Flag, default_Currency_Code)"
                 " VALUES ('DC', 'B2', 'Second', 0, 'USD')");
    db().execute("INSERT INTO Document_Prefix (Company_Prefix, Branch_Prefix, Document_Prefix, Document_Next_No)"
                 " VALUES ('DC', 'B2', 'STM', 1)");
    AddOpenYear(db(), "B2", kYearStart, kYearEnd);
    // A second item, costed by average, so the test covers the ledger under more than one way of
    // costing.
    const std::string average = "DCITEM2";
    db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Costing_Type, Stock_In_Hand,"
                 " Stock_Amount) VALUES (?, 'DC', 'Gadget', 'AVEG', 0, 0)",
                 {average});
    // One row through the ledger's writer, the card following; goods leave at `price`.
    const auto moved = [&](const std::string& item, const char* branch, const Text::DateTime& day, double qty,
                           double price) {
        // The lambda must return void, because the ASSERT_TRUE inside it does a plain return when
        // it fails.
        AMBInventory::StockMovement m;
        m.AdoConnectionObject = &db();
        m.CompanyPrefix = "DC";
        m.BranchPrefix = branch;
        m.DocumentPrefix = "STM";
        m.ItemCode = item;
        m.ItemName = "Goods";
        m.UnitQty = 1;
        // The serial is month and day without padding: 1 October gives 101, 2 April gives 42.
        // Dates for one branch have to be chosen so that they do not run together, as 12 January
        // and 2 November would both give 112.
        m.DocumentNo = std::string("DC") + branch + "ADJ" + std::to_string(day.month()) + std::to_string(day.day());
        m.DocumentDate = day;
        m.LastUpdate = day;
        // The sign of the quantity picks the side. Only the In or the Out fields are filled, with
        // the size of the quantity, and the other side keeps its defaults.
        m.DocumentType = qty > 0 ? "IN" : "OUT";
        (qty > 0 ? m.InQty : m.OutQty) = std::fabs(qty);
        (qty > 0 ? m.InPrice : m.OutPrice) = price;
        (qty > 0 ? m.InAmount : m.OutAmount) = std::fabs(qty) * price;
        ASSERT_TRUE(m.Movement()) << m.ErrDesc();
        // The item's card has to move with the ledger row, or the two would disagree before the
        // close starts. The quantity is signed, so one piece out at 100 takes 1 from the stock and
        // 100 from its amount.
        db().execute("UPDATE Item_Master SET Stock_In_Hand = Stock_In_Hand + ?, Stock_Amount = Stock_Amount + ?"
                     " WHERE Item_Code = ?",
                     {qty, qty * price, item});
    };
    // Months from April on fall in 2024 and January to March in 2025, so any day given this way
    // lies in the year being closed.
    const auto day = [](int month, int d) { return Text::DateTime::fromDate(month >= 4 ? 2024 : 2025, month, d); };
    // The books' item already holds 3 worth 250 of the head office's.
    moved(kItem, "B2", day(10, 1), 2, 40);
    // The head office's own goods go from 3 worth 250 to 2 worth 150, the figures its opening row
    // has to add.
    moved(kItem, "HO", day(11, 1), -1, 100);
    moved(kItem, "B2", day(12, 1), -1, 40);
    moved(kItem, "B2", kNextStart.addDays(1), 1, 40);  // the new year's, entered before the close
    // Four at 10 and four at 20 average to 15, the price at which the branch's three leave below.
    // The branch is left with 80 - 45 = 35 for one piece; the head office holds 4 + 2 = 6 worth 40
    // + 60 = 100.
    moved(average, "HO", day(5, 1), 4, 10);
    moved(average, "B2", day(6, 1), 4, 20);
    moved(average, "B2", day(7, 1), -3, 15);
    moved(average, "HO", day(8, 1), 2, 30);

    const auto ledger = [&] {
        std::vector<std::string> rows;
        for (Db::Recordset r = db().query("SELECT * FROM Stock_Movement ORDER BY Item_Code, ID"); !r.eof(); r.moveNext())
            rows.push_back(r["Item_Code"].toString() + " " + r["Document_No"].toString() + " " +
                           Text::CStr(r["Ob_Qty"].toDouble()) + " " + Text::CStr(r["Cb_Qty"].toDouble()) + " " +
                           Text::CStr(r["Cb_Amount"].toDouble()));
        return rows;
    };
    ASSERT_TRUE(run()) << errDesc;
    // The branch's rows come first and keep their own figures, 2 worth 80 and then 1 worth 40. The
    // head office's opening follows and adds 2 worth 150: from 1 to 3 pieces, amount 190. The
    // branch's April receipt ends at 4 worth 230. For the second item the opening adds 6 worth 100
    // to the branch's 1 worth 35, giving 7 worth 135.
    EXPECT_EQ(ledger(), (std::vector<std::string>{"DCITEM1 DCB2ADJ101 0 2 80", "DCITEM1 DCB2ADJ121 2 1 40",
                                                  "DCITEM1 DCHOIOB111 1 3 190", "DCITEM1 DCB2ADJ42 3 4 230",
                                                  "DCITEM2 DCB2ADJ61 0 4 80", "DCITEM2 DCB2ADJ71 4 1 35",
                                                  "DCITEM2 DCHOIOB81 1 7 135"}));
    // The branch's own close then opens its own goods, the new year's rows (the head office's
    // opening among them) following.
    Testing::CopyFirstChart(db(), "DC", "B2");
    ASSERT_TRUE(run("B2")) << errDesc;
    // The branch's two rows for each item shrink into one opening row with the same closing
    // figures, 1 worth 40 and 1 worth 35. The rows behind them therefore still start at 1, and the
    // head office's openings stand unchanged.
    EXPECT_EQ(ledger(), (std::vector<std::string>{"DCITEM1 DCB2IOB121 0 1 40", "DCITEM1 DCHOIOB111 1 3 190",
                                                  "DCITEM1 DCB2ADJ42 3 4 230", "DCITEM2 DCB2IOB71 0 1 35",
                                                  "DCITEM2 DCHOIOB81 1 7 135"}));
    // The cards never move during either close: 3 + 2 - 1 - 1 + 1 = 4 pieces of the first item,
    // and 40 + 80 - 45 + 60 = 135 for the second.
    EXPECT_DOUBLE_EQ(number("SELECT Stock_In_Hand FROM Item_Master WHERE Item_Code = ?", {kItem}), 4);
    EXPECT_DOUBLE_EQ(number("SELECT Stock_Amount FROM Item_Master WHERE Item_Code = ?", {average}), 135);
}

TEST_P(YearEnd, AnotherBranchCarriesItsOwnAndItsProfitReachesTheHeadOffice) {
    db().execute("INSERT INTO Branch_Master (Company_Prefix, Branch_Prefix, Branch_Name, HO_Flag, default_Currency_Code) VALUES"
                 " ('DC', 'B2', 'Second', 0, 'USD')");
    db().execute("INSERT INTO Document_Prefix (Company_Prefix, Branch_Prefix, Document_Prefix, Document_Next_No)"
                 " VALUES ('DC', 'B2', 'STM', 1)");
    // Gives the branch accounts of its own under the DCB2 prefix, which the postings below use.
    Testing::CopyFirstChart(db(), "DC", "B2");
    AddOpenYear(db(), "B2", kYearStart, kYearEnd);
    Post(db(), "DCB2CHM1", Text::DateTime::fromDate(2024, 6, 1), {{"DCB2AS11101", 300, 0}, {"DCB2IN41001", 0, 300}});
    // A new-year document of the branch on a head-office account rolled when it was posted.
    Post(db(), "DCB2JVR1", kNextStart.addDays(3), {{"DCB2AS11101", 0, 40}, {kCash, 40, 0}});
    // Read before the close and after the posting, so it already includes the 40. The close of the
    // branch must not add that amount again.
    const double headOfficeCash = balance(kCash);

    ASSERT_TRUE(run("B2")) << errDesc;
    // The branch's opening document is numbered under the head office's prefix, not under DCB2.
    EXPECT_EQ(openingNo, "DCHOAOB1001");
    // Cash of the branch is 300 from the closed year less the 40 paid on 4 April 2025, which stays
    // in the balance as an entry of the new year.
    EXPECT_DOUBLE_EQ(balance("DCB2AS11101"), 260);
    EXPECT_DOUBLE_EQ(balance("DCB2IN41001"), 0);
    // Only the branch's profit of 300 arrives here. The head office's own 200 is still in its
    // income and expense accounts, because its year has not been closed.
    EXPECT_DOUBLE_EQ(balance(kRetained), -300);  // the head office's retained earnings
    EXPECT_DOUBLE_EQ(balance(kCash), headOfficeCash);
    EXPECT_EQ(years("B2"), (std::vector<std::string>{"01/04/2024-31/03/2025 closed", "01/04/2025-31/03/2026 open"}));
    // Each branch closes its own year, so the head office neither loses its open year nor gains a
    // new one.
    EXPECT_EQ(years("HO"), (std::vector<std::string>{"01/04/2024-31/03/2025 open"}));
}

TEST_P(YearEnd, AYearClosesOnceAndInOrder) {
    // The next year is already there and open, so both the order of closing and a close that finds
    // its next year present can be tested.
    AddOpenYear(db(), "HO", kNextStart, Text::DateTime::fromDate(2026, 3, 31));
    const std::string before = Snapshot(db());
    EXPECT_FALSE(run("HO", kNextStart, Text::DateTime::fromDate(2026, 3, 31)));
    EXPECT_EQ(errDesc, "Close the earlier Financial Year first..");
    EXPECT_EQ(Snapshot(db()), before);

    ASSERT_TRUE(run()) << errDesc;
    // Still two years: the close uses the one that was already there and does not add a second for
    // the same dates.
    EXPECT_EQ(years(), (std::vector<std::string>{"01/04/2024-31/03/2025 closed", "01/04/2025-31/03/2026 open"}));
    // Taken again after the successful close, since a repeated run has to leave the closed books
    // as they are, not the books from before.
    const std::string closed = Snapshot(db());
    EXPECT_FALSE(run());
    EXPECT_EQ(errDesc, "Financial Year already closed..");
    EXPECT_EQ(Snapshot(db()), closed);
}

TEST_P(YearEnd, AFailureLeavesEveryTableAsItWas) {
    // Each case breaks one thing, expects the refusal that belongs to it and then mends it, so the
    // next case cannot fail for the reason of the one before. The one-sided posting of 0.01 shows
    // that a single cent is enough to stop a close.
    const struct {
        const char* name;
        std::function<void(Db::Connection&)> breakIt;
        std::function<void(Db::Connection&)> mend;
        std::string errDesc;  // empty: only its tail is known
        // Compared with the end of the message only; the text in front of it is left out of the
        // check.
        std::string tail;
    } cases[] = {
        {"trial balance off", [](Db::Connection& db) { Post(db, "DCHOJVR9", kYearEnd, {{kCash, 0.01, 0}}); },
         [](Db::Connection& db) { Post(db, "DCHOJVR9", kYearEnd, {{kCash, 0, 0.01}}); },
         "Trial Balance is not matching, cannot continue Year End Process..", ""},
        {"blank retained earnings",
         [](Db::Connection& db) { db.execute("UPDATE Default_Account_Preferences SET Retained_Earnings_Account_No = ' '"); },
         [](Db::Connection& db) {
             db.execute("UPDATE Default_Account_Preferences SET Retained_Earnings_Account_No = 'DCHOEQ31002'");
         },
         "Set the Retained Earnings Account in Default Account Preferences ", ""},
        {"no BOB counter", [](Db::Connection& db) { db.execute("UPDATE Document_Prefix SET Document_Prefix = 'BOX' WHERE Document_Prefix = 'BOB'"); },
         [](Db::Connection& db) { db.execute("UPDATE Document_Prefix SET Document_Prefix = 'BOB' WHERE Document_Prefix = 'BOX'"); },
         "There is no BOB document counter for company DC, branch HO.", ""},
        {"openings not in the ledger",
         [](Db::Connection& db) {
             // Party and item openings of 450 and 200 with no ledger lines behind them. The
             // message must name both amounts, each with two decimals.
             db.execute("INSERT INTO Customer_OB (OBType, Customer_Code, Ref_Date, Balance_Amount, Company_Prefix,"
                        " Branch_Prefix, OB_Inv_No) VALUES ('Debit', 'DC0001', ?, 450, 'DC', 'HO', 'DCHOCOB1001')",
                        {kYearStart});
             db.execute("INSERT INTO Item_OB (Item_ObNo, Company_Prefix, Branch_Prefix, Item_Code, OB_Date,"
                        " Opening_Amount, Processed_Flag) VALUES ('DCHOIOB1001', 'DC', 'HO', ?, ?, 200, 1)",
                        {kItem, kYearStart});
             // The control accounts move along with the openings, so the only thing wrong is that
             // the ledger does not hold them yet. The mend moves the same amounts back, leaving
             // each account where it began.
             AMBAccounts::MoveOpeningBalance(db, kReceivable, 450, kYearStart);
             AMBAccounts::MoveOpeningBalance(db, kInventory, 200, kYearStart);
         },
         [](Db::Connection& db) {
             db.execute("DELETE FROM Customer_OB");
             db.execute("DELETE FROM Item_OB");
             AMBAccounts::MoveOpeningBalance(db, kReceivable, -450, kYearStart);
             AMBAccounts::MoveOpeningBalance(db, kInventory, -200, kYearStart);
         },
         "Customers' opening balances 450.00 and items' opening balances 200.00 are not in the ledger: process the"
         " account opening balances first.",
         ""},
        {"purge fails", [](Db::Connection& db) { db.execute("ALTER TABLE Sales_Log RENAME TO Sales_Log_Away"); },
         [](Db::Connection& db) { db.execute("ALTER TABLE Sales_Log_Away RENAME TO Sales_Log"); }, "",
         "\r\nError while deleting the closed year's records"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.breakIt(db());
        // Taken after the break and compared before the mend, so the broken state is the baseline
        // and neither of the two steps counts as a change made by the run.
        const std::string before = Snapshot(db());
        EXPECT_FALSE(run());
        if (!c.errDesc.empty()) {
            EXPECT_EQ(errDesc, c.errDesc);
        } else {
            EXPECT_TRUE(errDesc.ends_with(c.tail)) << errDesc;
        }
        EXPECT_EQ(Snapshot(db()), before);
        c.mend(db());
    }
    // With everything mended the same books close, which shows that each refusal came from its own
    // case and that no failed run left anything behind.
    ASSERT_TRUE(run()) << errDesc;
}

// A customer's opening invoice moves the customer's ledger and the control account's opening
// balance; the account openings carry it into the ledger. Only then may the year close.
TEST_P(YearEnd, ACustomersOpeningReachesTheLedgerBeforeTheYearCloses) {
    // The opening invoice is written in the steps below in its parts: the customer's ledger line,
    // the open item in Customer_OB, the invoice itself and the control account's opening balance.
    // All carry the same 450.
    AMBAccounts::AccountsReceivable opening;
    opening.AdoConnectionObject = &db();
    opening.AccountNo = kReceivable;
    opening.DocumentNo = "DCHOCOB1001";
    opening.DocumentPrefix = "COB";
    opening.ARLDate = kYearStart;
    opening.ARLDescription = "Customer Opening Balance";
    opening.CurrencyCode = "USD";
    opening.CurrencySymbol = "$";
    opening.CustomerCode = "DC0001";
    // Home and foreign amounts are equal, because the invoice is in the company's own currency.
    opening.ARLDebitAmount = opening.FCARLDebitAmount = 450;
    ASSERT_TRUE(opening.AR_Insert_Transaction()) << opening.ErrDesc();
    db().execute("INSERT INTO Customer_OB (OBType, Customer_Code, Ref_Date, Balance_Amount, Company_Prefix,"
                 " Branch_Prefix, OB_Inv_No) VALUES ('Debit', 'DC0001', ?, 450, 'DC', 'HO', 'DCHOCOB1001')",
                 {kYearStart});
    // The opening invoice its processing leaves open.
    db().execute("INSERT INTO Sales_Invoice_Master (Sales_Inv_No, Sales_Inv_Identity, Company_Prefix, Branch_Prefix,"
                 " Document_Prefix, Customer_Code, Sales_Inv_Date, Sales_Inv_Total_Amount, Sales_Inv_FC_Total_Amount,"
                 " Balance_Amount, Balance_FCAmount, Currency_Code, Currency_Symbol, Foreign_Currency_Flag,"
                 " Processed_Flag) VALUES ('DCHOCOB1001', 1001, 'DC', 'HO', 'COB', 'DC0001', ?, 450, 450, 450, 450,"
                 " 'USD', '$', 0, 1)",
                 {kYearStart});
    AMBAccounts::MoveOpeningBalance(db(), kReceivable, 450, kYearStart);

    // At this point the 450 is in the customer's ledger and on the control account, but not in the
    // general ledger, so the close has to refuse.
    EXPECT_FALSE(run());
    EXPECT_EQ(errDesc, "Customers' opening balances 450.00 are not in the ledger: process the account opening"
                       " balances first.");
    EXPECT_EQ(years(), std::vector<std::string>{"01/04/2024-31/03/2025 open"});

    // The account openings as their window saves them: the balancing capital typed, both flagged.
    db().execute("UPDATE Chart_Of_Accounts SET Opening_Balance = -450 WHERE Account_No = ?", {kCapital});
    db().execute("UPDATE Chart_Of_Accounts SET Opening_Balance_Flag = 1 WHERE Account_No IN (?, ?)",
                 {kCapital, kReceivable});
    AMBAccounts::Account accounts;
    accounts.ADOConnectionString = db().connectionString();
    accounts.CompanyPrefix = "DC";
    accounts.BranchPrefix = "HO";
    accounts.OpeningDate = kYearStart;
    accounts.LastUpdate = kYearStart;
    // This step posts the flagged openings to the general ledger, which is what the refusal asked
    // for.
    ASSERT_TRUE(accounts.Process_Opening_Balance()) << accounts.ErrDesc();

    ASSERT_TRUE(run()) << errDesc;
    // The opening adds to what the year did: 900 + 450 = 1,350 on the account and on the
    // customer's card, and -5,000 - 450 = -5,450 on capital.
    EXPECT_DOUBLE_EQ(balance(kReceivable), 1350);
    EXPECT_DOUBLE_EQ(number("SELECT Customer_Balance FROM Customer_Master WHERE Customer_Code = 'DC0001'"), 1350);
    EXPECT_DOUBLE_EQ(balance(kCapital), -5450);
}

// Closed early, the year would still hold today and every document dated in the rest of it.
TEST_P(YearEnd, AYearThatHasNotEndedIsNotClosed) {
    // Read once for both rounds, as a date without a time, so the year that ends today is compared
    // by its day.
    const Text::DateTime today = Text::DateTime::now().datePart();
    // The year that ends today is the edge: its last day is not over, so it is refused just like
    // one that ends a month from now.
    for (const Text::DateTime& end : {today, today.addMonths(1)}) {
        // A full year back from its end: an end of 31/03/2025 gives 31/03/2024 plus a day,
        // 01/04/2024.
        const Text::DateTime start = end.addMonths(-12).addDays(1);
        // Clears the year of the previous round, so the count below stays at one and an earlier
        // open year cannot be the reason for the refusal.
        db().execute("DELETE FROM Financial_Year WHERE Branch_Prefix = 'B4'");
        AddOpenYear(db(), "B4", start, end);
        EXPECT_FALSE(run("B4", start, end));
        EXPECT_EQ(errDesc, "The financial year ends on " + Text::Format(end, "dd/mm/yyyy") +
                               ": it can be closed only after its last day.");
        EXPECT_EQ(years("B4").size(), 1u);
    }
}

TEST_P(YearEnd, TheNextYearEndsTheDayBeforeItsStartAYearOn) {
    // The end of February shows why the next end is counted from the start. A year on from
    // 28/02/2023 would be 28/02/2024 and leave 29 February in no year, while a year on from
    // 01/03/2023 less a day is 29/02/2024. The third case goes the other way, from a leap day to
    // 28/02/2025.
    const struct {
        Text::DateTime start, end;
        const char* next;
    } cases[] = {
        {kYearStart, kYearEnd, "01/04/2025-31/03/2026 open"},
        {Text::DateTime::fromDate(2022, 3, 1), Text::DateTime::fromDate(2023, 2, 28), "01/03/2023-29/02/2024 open"},
        {Text::DateTime::fromDate(2023, 3, 1), Text::DateTime::fromDate(2024, 2, 29), "01/03/2024-28/02/2025 open"},
    };
    // The common books come with an open year of their own; the list starts empty so that each
    // case has only its own years.
    db().execute("DELETE FROM Financial_Year");
    db().execute("INSERT INTO Branch_Master (Company_Prefix, Branch_Prefix, Branch_Name, HO_Flag, default_Currency_Code)"
                 " VALUES ('DC', 'B3', 'Third', 0, 'USD')");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        AddOpenYear(db(), "B3", c.start, c.end);
        ASSERT_TRUE(run("B3", c.start, c.end)) << errDesc;
        EXPECT_EQ(years("B3").back(), c.next);
        // The year this case opened would get in the way of the next one: the second case is older
        // than the first, and the third adds the very year the second has just opened.
        db().execute("DELETE FROM Financial_Year");
    }
}

// Cards are set from what their lines sum to: stored rounded, never with the sum's binary noise.
TEST_P(YearEnd, PartyCardsHoldTheirBalancesRounded) {
    PartyChecks::AddCustomer(db(), "DC0002");
    PartyChecks::AddVendor(db(), "DC0008");
    int n = 0;
    // In binary, 0.1 + 0.2 gives 0.30000000000000004, the smallest everyday sum that shows whether
    // a card was rounded.
    for (const double amount : {0.1, 0.2}) {
        // The counter goes up in the first name and is used as it stands in the second, so the
        // pairs are 11 and 11, then 12 and 12. Swapping the two would give the sale and the bill
        // different numbers.
        const std::string sale = "DCHOINV" + std::to_string(10 + ++n), bill = "DCHOPIV" + std::to_string(10 + n);
        Post(db(), sale, kNextStart, {{kReceivable, amount, 0, 'C', "DC0002"}, {kCreditSales, 0, amount}});
        Post(db(), bill, kNextStart, {{kInventory, amount, 0}, {kPayable, 0, amount, 'V', "DC0008"}});
        // The invoice is open for its full amount, so the customer's open invoices add up to the
        // same figure as the ledger lines and the card.
        db().execute("INSERT INTO Sales_Invoice_Master (Sales_Inv_No, Sales_Inv_Identity, Company_Prefix,"
                     " Branch_Prefix, Document_Prefix, Customer_Code, Sales_Inv_Date, Sales_Inv_Total_Amount,"
                     " Sales_Inv_FC_Total_Amount, Balance_Amount, Balance_FCAmount, Currency_Code, Currency_Symbol,"
                     " Foreign_Currency_Flag, Processed_Flag) VALUES (?, ?, 'DC', 'HO', 'INV', 'DC0002', ?, ?, ?, ?, ?,"
                     " 'USD', '$', 0, 1)",
                     {sale, 10 + n, kNextStart, amount, amount, amount, amount});
        db().execute("INSERT INTO Purchase_Invoice_Master (Purchase_Inv_No, Purchase_Inv_Identity, Company_Prefix,"
                     " Branch_Prefix, Document_Prefix, Vendor_Code, Purchase_Inv_Date, Purchase_Inv_Amount,"
                     " Purchase_Inv_FC_Amount, Balance_Amount, Balance_FCAmount, Currency_Code, Currency_Symbol,"
                     " Foreign_Currency_Flag, Processed_Flag) VALUES (?, ?, 'DC', 'HO', 'PIV', 'DC0008', ?, ?, ?, ?, ?,"
                     " 'USD', '$', 0, 1)",
                     {bill, 10 + n, kNextStart, amount, amount, amount, amount});
    }
    ASSERT_TRUE(run()) << errDesc;
    // Compared with EXPECT_EQ on purpose: EXPECT_DOUBLE_EQ accepts values a few units in the last
    // place apart and would let 0.30000000000000004 pass.
    EXPECT_EQ(number("SELECT Customer_Balance FROM Customer_Master WHERE Customer_Code = 'DC0002'"), 0.3);
    EXPECT_EQ(number("SELECT Vendor_Balance FROM Vendor_Master WHERE Vendor_Code = 'DC0008'"), 0.3);
}

// Goods sent back against a bill wait on the accrual for their charge back: the close carries
// that debit in the accrual's opening line and keeps the return it stands on. A return against a
// receipt took back goods the receipt's line still shows, and goes.
TEST_P(YearEnd, AReturnWhoseGoodsWaitOnTheAccrualOutlivesTheClose) {
    const std::string accrual =
        db().scalar("SELECT Pur_Accrual_Account_No FROM Default_Purchase_Preferences WHERE Branch_Prefix = 'HO'")
            .toString();
    const Text::DateTime day = Text::DateTime::fromDate(2024, 10, 1);
    db().execute("INSERT INTO Goods_Receive_Master (GRN_No, Company_Prefix, Branch_Prefix, GRN_Date, Processed_Flag) "
                 "VALUES ('DCHOGRN1', 'DC', 'HO', ?, 1)",
                 {day});
    // Four pieces for 40, one of them marked as returned. That one is the return made against the
    // receipt; the return against the bill is not counted on this line.
    db().execute("INSERT INTO Goods_Receive_Detail (GRN_No, SL_No, Item_Code, grn_qty, Return_Qty, GRN_Item_Amount) "
                 "VALUES ('DCHOGRN1', 1, ?, 4, 1, 40)",
                 {kItem});
    // Goods received before their bill: inventory goes up by 40 and the accrual owes the same 40
    // until the bill comes.
    Post(db(), "DCHOGRN1", day, {{kInventory, 40, 0}, {accrual, 0, 40}});
    // The source decides what happens to the return at the close: "INV" is one made against a
    // bill, "REC" one made against a receipt. The amounts differ so that the accrual's balance
    // shows whether each was carried.
    for (const auto& [number, source, amount] :
         {std::tuple{"DCHOPRT1", "INV", 25.0}, std::tuple{"DCHOPRT2", "REC", 10.0}}) {
        db().execute("INSERT INTO Purchase_Return_Master (Purchase_Rtn_No, Company_Prefix, Branch_Prefix, "
                     "Purchase_Rtn_Date, Purchase_ref_Doc, Processed_Flag) VALUES (?, 'DC', 'HO', ?, ?, 1)",
                     {number, day, source});
        // The source is a plain character pointer, so it is compared through std::string;
        // comparing two pointers would compare addresses and not the text.
        db().execute("INSERT INTO Purchase_Return_Detail (Purchase_Rtn_No, SL_No, Item_Code, pur_rtn_qty, "
                     "purchase_rtn_item_amount) VALUES (?, ?, ?, 1, ?)",
                     {number, source == std::string("INV") ? 1 : 2, kItem, amount});
        Post(db(), number, day, {{kInventory, 0, amount}, {accrual, amount, 0}});
    }
    ASSERT_TRUE(run()) << errDesc;
    // Taken as credit less debit, because the accrual is a liability. Both returns are in the
    // carried balance, 40 - 25 - 10 = 5, even though only one of the two documents is kept.
    EXPECT_DOUBLE_EQ(number("SELECT SUM(GL_Credit_Amount - GL_Debit_Amount) FROM General_Ledger WHERE Account_No = ?",
                            {accrual}),
                     40 - 25 - 10);
    // Header and lines have to survive together, as the return could not be charged back from one
    // without the other.
    EXPECT_EQ(number("SELECT COUNT(*) FROM Purchase_Return_Master WHERE Purchase_Rtn_No = 'DCHOPRT1'"), 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM Purchase_Return_Detail WHERE Purchase_Rtn_No = 'DCHOPRT1'"), 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM Purchase_Return_Master WHERE Purchase_Rtn_No = 'DCHOPRT2'"), 0);
}

// Two batches the closed year bought and sold out: one by a sale of the closed year, purged; one by a
// sale of 2 April entered before the close, which stays for that sale's return to come back into.
TEST_P(YearEnd, ABatchANewYearSaleSoldOutOutlivesTheClose) {
    const std::string item = "DCITEM2";  // an item of its own, none of it left
    db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, Costing_Type) VALUES"
                 " (?, 'DC', 'Sold out', 0, 'FIFO')",
                 {item});
    // Both batches are bought on the same day and sold out in full, 2 of 2, so nothing but the
    // date of the sale can decide which is kept.
    for (const auto& [batch, sold] : {std::pair{"DCHOPLG1", Text::DateTime::fromDate(2024, 6, 10)},
                                      std::pair{"DCHOPLG2", Text::DateTime::fromDate(2025, 4, 2)}}) {
        db().execute("INSERT INTO Purchase_Log (Purchase_Log_No, Purchase_Log_Date, Company_Prefix, Branch_Prefix,"
                     " Item_Code, Total_Purchase_Qty, Sold_Qty, Purchase_Item_Amount) VALUES (?, ?, 'DC', 'HO', ?, 2,"
                     " 2, 20)",
                     {batch, Text::DateTime::fromDate(2024, 5, 2), item});
        // The lot points to its batch by the ID the database gave it, so the insert looks that ID
        // up by the batch's number instead of assuming a value.
        db().execute("INSERT INTO Sold_Lot (Company_Prefix, Branch_Prefix, Sales_Document_No, Sales_SL_No, Sales_Date,"
                     " Item_Code, Purchase_Log_ID, Sold_Qty, Unit_Cost, Returned_Qty) SELECT 'DC', 'HO', 'DCHOINV1',"
                     " 1, ?, ?, Purchase_Log_ID, 2, 10, 0 FROM Purchase_Log WHERE Purchase_Log_No = ?",
                     {sold, item, batch});
    }
    ASSERT_TRUE(run()) << errDesc;
    EXPECT_EQ(number("SELECT COUNT(*) FROM Purchase_Log WHERE Purchase_Log_No = 'DCHOPLG1'"), 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM Purchase_Log WHERE Purchase_Log_No = 'DCHOPLG2'"), 1);
}

// A document of each kind a user saves and later processes.
struct SavedKind {
    // Names the master and detail tables and the columns for number, identity and processed flag.
    // The detail table is nullptr for kinds that have none, such as receipts and payments, and has
    // to be tested before use.
    AMBSystem::DocumentTables tables;
    const char* dateColumn;
    const char* partyColumn;  // nullptr: none
    // The heading under which the refusal message lists a document of this kind.
    const char* listedAs;
};

// The order matters: the test builds its expected message by walking this array and compares the
// whole text, so the kinds must stand in the order in which the close lists them. Column names are
// spelled per table, since the flag is Process_Flag in some and Processed_Flag in others.
const SavedKind kSavedKinds[] = {
    {{"Sales_Order_Master", "Sales_Order_Detail", "Sales_Ord_No", "Sales_Ord_Identity", "Process_Flag"},
     "Sales_Ord_Date", "Customer_Code", "Sales Order"},
    {{"Delivery_Master", "Delivery_Detail", "Delivery_No", "Delivery_Identity", "Processed_Flag"}, "Delivery_Date",
     "Customer_Code", "Delivery Note"},
    {{"Direct_Delivery_Master", "Direct_Delivery_Detail", "Direct_Delivery_No", "Direct_Delivery_Identity",
      "Processed_Flag"},
     "Direct_Delivery_Date", "Customer_Code", "Direct Delivery"},
    {{"Sales_Invoice_Master", "Sales_Invoice_Detail", "Sales_Inv_No", "Sales_Inv_Identity", "Processed_Flag"},
     "Sales_Inv_Date", "Customer_Code", "Sales Invoice"},
    {{"Cash_Memo_Master", "Cash_Memo_Detail", "Cash_Memo_No", "Cash_Memo_Identity", "Process_Flag"}, "Cash_Memo_Date",
     "Customer_Code", "Cash Memo"},
    {{"Sales_Return_Master", "Sales_Return_Detail", "Sales_Rtn_No", "Sales_Rtn_Identity", "Processed_Flag"},
     "Sales_Rtn_Date", "Customer_Code", "Sales Return"},
    {{"LPO_Master", "LPO_Detail", "LPO_No", "LPO_Identity", "Processed_Flag"}, "LPO_Date", "Vendor_Code",
     "Local Purchase Order"},
    {{"Goods_Receive_Master", "Goods_Receive_Detail", "GRN_No", "GRN_Identity", "Processed_Flag"}, "GRN_Date",
     "Vendor_Code", "Goods Received Note"},
    {{"Purchase_Invoice_Master", "Purchase_Invoice_Detail", "Purchase_Inv_No", "Purchase_Inv_Identity",
      "Processed_Flag"},
     "Purchase_Inv_Date", "Vendor_Code", "Purchase Invoice"},
    {{"Cash_Purchase_Master", "Cash_Purchase_Detail", "Cash_Pur_Inv_No", "Cash_Pur_Inv_Identity", "process_Flag"},
     "Cash_Pur_Inv_Date", "Vendor_Code", "Cash Purchase"},
    {{"Purchase_Return_Master", "Purchase_Return_Detail", "Purchase_Rtn_No", "Purchase_Rtn_Identity",
      "Processed_Flag"},
     "Purchase_Rtn_Date", "Vendor_Code", "Purchase Return"},
    {{"Inventory_Adjustment_Master", "Inventory_Adjustment_Detail", "INV_Adj_No", "Inv_Adj_Identity",
      "Processed_Flag"},
     "Inv_Adj_Date", nullptr, "Inventory Adjustment"},
    {{"Receipt_Master", nullptr, "Receipt_No", "Receipt_Identity", "Processed_Flag"}, "Receipt_Date",
     "Receipt_To_Code", "Receipt"},
    {{"Payment_Master", nullptr, "Payment_No", "Payment_Identity", "Processed_Flag"}, "Payment_Date",
     "Payment_To_Code", "Payment"},
    {{"Voucher_Master", "Voucher_Detail", "Voucher_No", "Voucher_Identity", "process_Flag"}, "Voucher_Date",
     "Accountno", "Credit Memo"},
    {{"BankTransaction", nullptr, "BANKTRANSExtDocumentNo", "Bank_Trans_Identity", "BANKTRANSPostedYN"},
     "BANKTRANSDate", nullptr, "Bank Transaction"},
    {{"Bank_Reconcil_Master", "Bank_Reconcil_Detail", "Bank_Reconcil_No", "Bank_Reconcil_Identity",
      "Processed_Flag"},
     "Bank_Reconcil_Date", "Bank_Account_Name", "Bank Reconciliation"},
};

std::string KindsSnapshot(Db::Connection& db) {
    std::string all;
    for (const SavedKind& k : kSavedKinds) {
        all += Testing::TableSnapshot(db, {k.tables.master});
        // Kinds without a detail table are skipped here, as there is no second name to pass on.
        if (k.tables.detail) all += Testing::TableSnapshot(db, {k.tables.detail});
    }
    return all;
}

// Saved and not processed at the close, a document of any kind stops it: it is listed, and
// nothing changes. Once each is deleted the year closes, and a saved document dated later stays.
TEST_P(YearEnd, EveryDocumentSavedAndNotProcessedInTheYearStopsTheClose) {
    const auto add = [&](const SavedKind& k, const std::string& number, const Text::DateTime& date,
                         const std::string& branch, int processed) {
        const AMBSystem::DocumentTables& t = k.tables;
        // Vouchers need a prefix as well: the row is given 'CRM', which is why this table's kind
        // is listed as a Credit Memo.
        const bool voucher = t.master == std::string("Voucher_Master");
        // The statement has five placeholders for every kind. One without a party column fills
        // Last_Update with the date instead, so the list of values keeps its length.
        db().execute(std::string("INSERT INTO ") + t.master + " (Company_Prefix, Branch_Prefix, " + t.numberColumn +
                         ", " + k.dateColumn + ", " + t.processedColumn + ", " +
                         (k.partyColumn ? k.partyColumn : "Last_Update") + (voucher ? ", Document_Prefix" : "") +
                         ") VALUES ('DC', ?, ?, ?, ?, ?" + (voucher ? ", 'CRM'" : "") + ")",
                     {branch, number, date, processed, k.partyColumn ? Db::Value("DC0001") : Db::Value(date)});
    };
    std::string listed;
    int serial = 0;
    for (const SavedKind& k : kSavedKinds) {
        ++serial;
        const std::string number = "DCHOXXXTMP" + std::to_string(serial);
        // A week further on for each kind, from 08/04/2024, so every document has a date of its
        // own and a date listed against the wrong document would show. All of them stay inside the
        // year.
        const Text::DateTime date = kYearStart.addDays(serial * 7);
        add(k, number, date, "HO", 0);
        // One line per document, such as "Sales Order  DCHOXXXTMP1  08/04/2024  DC0001". The party
        // is left off for kinds that have no party column.
        listed += std::string("\r\n") + k.listedAs + "  " + number + "  " + Text::Format(date, "dd/mm/yyyy") +
                  (k.partyColumn ? "  DC0001" : "");
        // Not in the way: processed, another branch's, or dated in the next year.
        add(k, "DCHOXXX" + std::to_string(500 + serial), date, "HO", 1);
        add(k, "DCB2XXXTMP" + std::to_string(serial), date, "B2", 0);
        // Dated on the first day of the next year, the nearest date that must not stop the close.
        add(k, "DCHOXXXTMP" + std::to_string(100 + serial), kNextStart, "HO", 0);
    }
    // Two snapshots, because most of the document tables are not among those that Snapshot()
    // covers.
    const std::string books = Snapshot(db()), documents = KindsSnapshot(db());
    EXPECT_FALSE(run());
    EXPECT_EQ(errDesc,
              "The financial year cannot be closed while documents dated in it are saved and not processed."
              " Process or delete each one:" + listed);
    EXPECT_EQ(Snapshot(db()), books);
    EXPECT_EQ(KindsSnapshot(db()), documents);

    serial = 0;
    for (const SavedKind& k : kSavedKinds) {
        SCOPED_TRACE(k.listedAs);
        ++serial;
        std::string refusal;
        // A processed document has to be refused, with the text handed in by the caller, so that
        // this way out of the refusal cannot remove a posted document.
        EXPECT_FALSE(AMBSystem::DeleteSavedDocument(db(), k.tables, "DCHOXXX" + std::to_string(500 + serial),
                                                    "Already Processed", refusal));
        EXPECT_EQ(refusal, "Already Processed");
        // Deletes only the document that stood in the way. The ones of the other branch and of the
        // next year stay, to be counted after the close.
        ASSERT_TRUE(AMBSystem::DeleteSavedDocument(db(), k.tables, "DCHOXXXTMP" + std::to_string(serial),
                                                   "Already Processed", refusal))
            << refusal;
    }
    ASSERT_TRUE(run()) << errDesc;
    for (const SavedKind& k : kSavedKinds) {
        SCOPED_TRACE(k.listedAs);
        // The two left are the other branch's and the one dated in the next year. COALESCE counts
        // a flag that was never set as not processed.
        EXPECT_EQ(number(std::string("SELECT COUNT(*) FROM ") + k.tables.master + " WHERE COALESCE(" +
                         k.tables.processedColumn + ", 0) = 0"),
                  2);
    }
}

// Two runs of one year at once: the second waits for the first and then finds the year closed.
TEST_P(YearEnd, OfTwoRunsAtOnceOneClosesAndOneIsRefused) {
    // The test needs two open write transactions at once, so it runs only where the engine allows
    // them.
    if (engine() != Testing::Engine::PostgreSQL) GTEST_SKIP() << "SQLite lets one writer in at a time";
    auto first = connect();
    auto second = connect();
    // This transaction stays open after its run has finished, so the second run starts while the
    // close is done but not yet committed.
    first->begin();
    YearEndProcess one;
    ASSERT_TRUE(one.Process_YearEnd(*first, "POSTGRESQL", "DC", "HO", kYearStart, kYearEnd))
        << one.ErrDesc();
    // Starts as true, the value the check below rejects, so the test cannot pass unless the second
    // run really reports its refusal.
    bool secondDone = true;
    std::string secondText;
    // The second run opens its transaction inside the thread, on its own connection. It writes to
    // locals of the test by reference, which is sound only because they are read after join().
    std::thread other([&] {
        Db::Transaction transaction(*second);
        YearEndProcess two;
        secondDone = two.Process_YearEnd(*second, "POSTGRESQL", "DC", "HO", kYearStart, kYearEnd);
        secondText = two.ErrDesc();
    });
    // Gives the second run time to reach the point where it waits. Should it be slower than that,
    // it starts after the commit and is still refused, so the pause decides how much is tested and
    // not whether the test passes.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    first->commit();
    // No ASSERT may stand between the start of the thread and this line: an early return would
    // destroy a thread that has not been joined, and that ends the whole program.
    other.join();
    EXPECT_FALSE(secondDone);
    EXPECT_EQ(secondText, "Financial Year already closed..");
    // The closed year and one new year. A second close that got through would have had to open a
    // further one.
    EXPECT_EQ(number("SELECT COUNT(*) FROM Financial_Year WHERE Branch_Prefix = 'HO'"), 2);
}

AMB_DATABASE_TEST_SUITE(YearEnd);

}  // namespace
}  // namespace YearEndTesting
