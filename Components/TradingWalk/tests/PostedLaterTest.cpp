// A document numbered while the branch is off line is posted later, on the sync path. The tax
// code's rate cut in between, from 20 % (10 + 10) to 17.5 % (10 + 7.5), neither refuses that
// posting nor changes it: the document keeps the figures it stored and posts them, its tax split
// over the authorities as they stood when it was numbered.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Components/AMBPurchase/GRN.h"
#include "Components/AMBSales/CashMemo.h"
#include "Components/AMBSales/SalesInvoice.h"
#include "Components/AMBSales/SalesReturn.h"
#include "Components/TradingWalk/tests/SecondWindow.h"
#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Database/Invariants/BalancedTest.h"
#include "Database/Testing/FirstCompany.h"

namespace {

using namespace TradingWalk;

// Each kind of document goes through the same course: its source is made on line at 20 %, the
// document is numbered off line, the tax code's rate is changed, and the component itself is then
// run with SyncFlag set. The table of kinds gives the calls and column names, and the test reads
// the stored rate and total before and after the posting. The rounds share one database, so rates
// and on line flag are set anew at the top of each, and the authorities' accounts are compared by
// difference.
const Item& kItem = kItems[0];

class PostedLaterTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override {
        // The books come first, since setRates updates rows and inserts none.
        WriteNewBooks(db());
        setRates(20, {10, 10});
    }
    // The rate is kept in three tables, and all three are changed together: the code's whole rate,
    // each authority's own rate, and the authority's rate within the code. Authorities are matched
    // to kTaxAuthorities by position, so the list may not be longer than that one. Nothing here
    // checks that the parts add up to the rate; the caller sees to it.
    void setRates(double rate, const std::vector<double>& authorities) {
        db().execute("UPDATE TaxCodeMaster SET Tax_Rate = ? WHERE Tax_Code = ?", {rate, kTaxCode});
        for (size_t i = 0; i < authorities.size(); ++i) {
            const Db::Value code(kTaxAuthorities[i].code), share(authorities[i]);
            db().execute("UPDATE TaxAuthorities SET TaxRate = ? WHERE Code = ?", {share, code});
            db().execute("UPDATE TaxCodeDetails SET TaxAuthorityRate = ? WHERE TaxCode = ? AND TaxAuthorityCode = ?",
                         {share, kTaxCode, code});
        }
    }
    // What the ledger moved each authority's account by, debits less credits.
    std::vector<double> authorityMoves() {
        // The sums run over the whole ledger, earlier rounds included, so a caller takes them
        // before and after a posting and subtracts. An account with no entries counts as 0, and
        // the order is that of kTaxAuthorities.
        std::vector<double> moves;
        for (const TaxAuthority& authority : kTaxAuthorities)
            moves.push_back(db()
                                .scalar("SELECT COALESCE(SUM(GL_Debit_Amount - GL_Credit_Amount), 0) FROM General_Ledger"
                                        " WHERE Account_No = ?",
                                        {authority.account})
                                .toDouble());
        return moves;
    }

    // A kind that is numbered off line and posted later, with the master figures it stores.
    struct LaterKind {
        const char* kind;
        const char* master;
        const char* key;
        // newest takes the row with the highest value here, so the document looked for must be the
        // last one put into its master.
        const char* identity;
        // An SQL expression rather than a column name: the goods receipt finds its rate in its
        // detail lines by a subquery.
        const char* rate;  // over the master m: the rate it stored
        const char* total;
        // A sale or receipt of 2 at 50 is 100, taxed 20; the return takes back 1 of the 2, so 50,
        // taxed 10.
        double tax;  // what it was taxed at 20 %
        double authoritySign;  // a sale credits its authorities, a purchase or a return debits them
        // Its sources, made on line.
        std::function<std::string(Books&, std::string& source)> source;
        // The document of that source saved and processed off line.
        std::function<std::string(Books&, const std::string& source)> numbered;
        // The numbered document posted on the sync path.
        std::function<bool(Db::Connection&, const std::string& number, std::string& refusal)> posted;
    };
    std::vector<LaterKind> laterKinds() {
        // Goods to sell: 10 bought for cash at 40. The second parameter is there to fit the
        // signature of a source and stays as it was, so the cash memo is given an empty source.
        const auto stock = [](Books& books, std::string&) { return CashPurchaseOf(books, kItem, 10, 40); };
        return {
            {"cash memo", "Cash_Memo_Master", "Cash_Memo_No", "Cash_Memo_Identity", "m.Cash_Memo_TaxRate",
             "Cash_Memo_Total_Amount", 20, -1, stock,
             [](Books& books, const std::string&) { return CashMemoOfLines(books, {{&kItem, 2, 50, true}}); },
             [this](Db::Connection& on, const std::string& number, std::string& refusal) {
                 // A new object is given the number, the prefixes and the sync settings, but no
                 // rate and no amount, so the figures it posts have to come from the database.
                 AMBSales::CashMemo m;
                 m.AdoDBConnectionObject = &on;
                 m.ADOConnectionString = connectionString();
                 m.CashMemoNo = number;
                 m.SalesLogPrefix = "SLG";
                 m.StockMovementPrefix = "STM";
                 m.SyncFlag = true;
                 m.LastUpdate = kYearStart.addDays(9);
                 // The right side runs after a failure: it hands the error text over, and the
                 // comma makes the whole expression false.
                 return m.Process_CashMemo() || (refusal = m.ErrDesc(), false);
             }},
            {"sales invoice", "Sales_Invoice_Master", "Sales_Inv_No", "Sales_Inv_Identity", "m.Sales_Inv_Tax_Percent",
             "Sales_Inv_Total_Amount", 20, -1,
             [stock](Books& books, std::string& delivery) {
                 // The order string is passed to stock as a filler; SalesOrderOf then puts the
                 // order's number in it for the delivery.
                 std::string order, refused = stock(books, order);
                 if (refused.empty()) refused = SalesOrderOf(books, kItem, 2, 50, order);
                 return refused.empty() ? DeliveryOf(books, order, delivery) : refused;
             },
             [](Books& books, const std::string& delivery) {
                 MarkCard(books.db, kItem, true);
                 SavedDocument saved;
                 if (std::string refused = SavedBillOf(books, delivery, saved); !refused.empty()) return refused;
                 // The user gives the bill the code, as its window would before the save.
                 books.db.execute("UPDATE Sales_Invoice_Master SET TaxCode = ? WHERE Sales_Inv_No = ?",
                                  {kTaxCode, saved.number});
                 return saved.process(nullptr);
             },
             [this](Db::Connection& on, const std::string& number, std::string& refusal) {
                 AMBSales::SalesInvoice i;
                 i.AdoDBConnectionObject = &on;
                 i.ADOConnectionString = connectionString();
                 i.SalesInvNo = number;
                 i.SalesLogPrefix = "SLG";
                 i.SyncFlag = true;
                 i.LastUpdate = kYearStart.addDays(9);
                 return i.Process_Invoice() || (refusal = i.ErrDesc(), false);
             }},
            {"sales return of a memo", "Sales_Return_Master", "Sales_Rtn_No", "Sales_Rtn_Identity", "m.TaxRate",
             "Sales_Rtn_Total_Amount", 10, 1,
             [stock](Books& books, std::string& memo) {
                 std::string refused = stock(books, memo);
                 // The memo's number comes back through the pointer, and the return names it later
                 // as its source.
                 return refused.empty() ? CashMemoOfLines(books, {{&kItem, 2, 50, true}}, {.number = &memo}) : refused;
             },
             [](Books& books, const std::string& memo) { return SalesReturnOf(books, "CHM", memo, 1); },
             [this](Db::Connection& on, const std::string& number, std::string& refusal) {
                 AMBSales::SalesReturn r;
                 r.AdoConnectionObject = &on;
                 r.ConnectionString = connectionString();
                 r.SalesInvoiceType = "CHM";
                 r.SalesRtnNo = number;
                 r.StockMovementPrefix = "STM";
                 r.SalesLogPrefix = "SLG";
                 r.SyncFlag = true;
                 r.LastUpdate = kYearStart.addDays(9);
                 return r.Return_Process() || (refusal = r.ErrDesc(), false);
             }},
            {"goods receipt", "Goods_Receive_Master", "GRN_No", "GRN_Identity",
             "(SELECT MAX(d.TaxPercent) FROM Goods_Receive_Detail d WHERE d.GRN_No = m.GRN_No)", "GRN_Total_Amount", 20, 1,
             [](Books& books, std::string& order) {
                 return OrderedOf(books, {kItem, 2, 50, {.taxable = true}}, order);
             },
             [](Books& books, const std::string& order) {
                 // The quantity is given twice: the goods tell what was ordered, the 2 after them
                 // what is received, here the whole line.
                 return ReceivedPartOf(books, {kItem, 2, 50, {.taxable = true}}, 2, order);
             },
             [this](Db::Connection& on, const std::string& number, std::string& refusal) {
                 AMBPurchase::GRN n;
                 n.AdoConnectionObject = &on;
                 n.ConnectionString = connectionString();
                 n.GRNNo = number;
                 n.TaxType = "GRN";
                 n.PurchaseLogPrefix = "PLG";
                 n.StockMovementPrefix = "STM";
                 n.SyncFlag = true;
                 n.LastUpdate = kYearStart.addDays(9);
                 return n.ProcessGRN() || (refusal = n.ErrDesc(), false);
             }},
        };
    }
    Db::Recordset newest(const LaterKind& k) {
        return db().query(std::string("SELECT m.") + k.key + " AS Number, " + k.rate + " AS Rate, m." + k.total +
                          " AS Total FROM " + k.master + " m ORDER BY m." + k.identity + " DESC LIMIT 1");
    }
};

TEST_P(PostedLaterTest, ADocumentNumberedOffLinePostsWhatItStoredAfterItsCodesRateChanged) {
    for (const LaterKind& k : laterKinds()) {
        SCOPED_TRACE(k.kind);
        setRates(20, {10, 10});
        Testing::SetOnLineFlag(db(), true);
        Books books{db(), connectionString(), kYearStart.addDays(5)};
        std::string source;
        ASSERT_EQ(k.source(books, source), "");
        Testing::SetOnLineFlag(db(), false);
        ASSERT_EQ(k.numbered(books, source), "");
        const Db::Recordset stored = newest(k);
        const std::string number = Text::Trim(stored["Number"].toString());
        // A document still under a temporary number would not be the case meant here, so the
        // number must be a final one before the rates change.
        ASSERT_EQ(number.find("TMP"), std::string::npos) << number;
        ASSERT_DOUBLE_EQ(stored["Rate"].toDouble(), 20);
        const double total = stored["Total"].toDouble();

        setRates(17.5, {10, 7.5});
        // Taken right before the posting, because the earlier kinds have already moved the same
        // accounts.
        const std::vector<double> before = authorityMoves();
        std::string refusal;
        Db::Transaction transaction(db());
        const bool posted = k.posted(db(), number, refusal);
        EXPECT_TRUE(posted) << refusal;
        // A refused posting is not committed, and the loop goes on to the next kind.
        if (!posted) continue;
        transaction.commit();
        const Db::Recordset after = newest(k);
        EXPECT_DOUBLE_EQ(after["Rate"].toDouble(), 20);
        EXPECT_DOUBLE_EQ(after["Total"].toDouble(), total);
        // Half the tax to each authority, as at 10 + 10, not 10 : 7.5.
        const std::vector<double> moves = authorityMoves();
        // For the cash memo's 20 each account must move by -1 * 20 / 2 = -10. A split by the new
        // rates would give about -11.43 and -8.57 and fail.
        for (size_t i = 0; i < moves.size(); ++i)
            EXPECT_NEAR(moves[i] - before[i], k.authoritySign * k.tax / 2, 1e-9) << kTaxAuthorities[i].code;
        // Once the document is posted, no share row may be left under its number.
        EXPECT_TRUE(db().query("SELECT 1 FROM Document_Tax_Share WHERE Document_No = ?", {number}).empty());
    }
}

AMB_DATABASE_TEST_SUITE(PostedLaterTest);

}  // namespace
