// A purchase chain in the vendor's currency at an odd rate: an order less a footer discount, its
// line taxed under a code of two authorities, received whole, billed in two parts and the rest,
// part of the first bill sent back, and the bills paid at another rate. Every home figure is its
// lines' own, each converted once; the accrual the receipt raised is cleared to the cent by its
// bills and the return, the tax goes to the authorities and comes back from them, and the vendor
// is owed what the bills leave.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Database/Invariants/BalancedTest.h"

namespace {

using namespace TradingWalk;

constexpr const char* kAccrual = "DCHOLI21002";
constexpr const char* kPayable = "DCHOLI21001";
constexpr const char* kVariance = "DCHOEX51002";
constexpr const char* kInventory = "DCHOAS11002";

class ForeignPurchaseChainTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override {
        WriteBooks(db());
        // Goods sent back against a bill are owed back by the vendor through a debit memo.
        db().execute("UPDATE Default_Purchase_Preferences SET Generate_Debit_Memo = 1 WHERE Company_Prefix = 'DC' AND"
                     " Branch_Prefix = 'HO'");
    }
    double figure(const std::string& sql, const Db::Params& params = {}) {
        const Db::Value value = db().scalar(sql, params);
        return value.isNull() ? 0 : value.toDouble();
    }
    double balance(const std::string& account) {
        return figure("SELECT SUM(GL_Debit_Amount) - SUM(GL_Credit_Amount) FROM General_Ledger WHERE Account_No = ?",
                      {account});
    }
    double posted(const std::string& document, const std::string& account) {
        return figure("SELECT SUM(GL_Debit_Amount) - SUM(GL_Credit_Amount) FROM General_Ledger WHERE Document_No = ?"
                      " AND Account_No = ?",
                      {document, account});
    }
    double taxPosted(const std::string& document) {
        double tax = 0;
        for (const TaxAuthority& authority : kTaxAuthorities) tax += posted(document, authority.account);
        return tax;
    }
    // The document's tax on each authority by its rate, the last taking the rest.
    void expectTaxSplit(const std::string& document, double tax) {
        double left = tax;
        for (const TaxAuthority& authority : kTaxAuthorities) {
            const double share = &authority == &std::end(kTaxAuthorities)[-1]
                                     ? left
                                     : AMBAccounts::MoneyRounded(authority.rate * tax / kTaxPercent, 2);
            EXPECT_NEAR(posted(document, authority.account), share, 1e-9) << document << " on " << authority.code;
            left = AMBAccounts::MoneyRounded(left - share, 2);
        }
    }
    static double home(double fc, double rate) { return AMBAccounts::MoneyRounded(fc * rate, 2); }
    // The newest return, processed: its number, subtotal, tax and total.
    Db::Recordset lastReturn() {
        return db().query(
            "SELECT Purchase_Rtn_No, Purchase_Rtn_SubTotal, PR_TaxAmount, Purchase_Rtn_Amount FROM Purchase_Return_Master"
            " ORDER BY Purchase_Rtn_Identity DESC LIMIT 1");
    }
    // A return charges the vendor its subtotal's tax at the code's rate; each authority gives back,
    // within the running total's cent, its share of `claimed`, what the goods' tax was claimed at.
    void expectTaxGivenBack(const Db::Recordset& back, double claimed) {
        EXPECT_DOUBLE_EQ(back["PR_TaxAmount"].toDouble(),
                         AMBAccounts::MoneyRounded(back["Purchase_Rtn_SubTotal"].toDouble() * kTaxPercent / 100, 2));
        const std::string number = Text::Trim(back["Purchase_Rtn_No"].toString());
        for (const TaxAuthority& authority : kTaxAuthorities)
            EXPECT_NEAR(posted(number, authority.account), -claimed * authority.rate / kTaxPercent, 0.011)
                << number << " on " << authority.code;
    }
    double taxBalance(const TaxAuthority& authority) { return balance(authority.account); }
    double stockValue(const Item& item) {
        return figure("SELECT Stock_Amount FROM Item_Master WHERE Item_Code = ?", {std::string("DC") + item.code});
    }
};

TEST_P(ForeignPurchaseChainTest, BilledInPartsSentBackAndPaidEveryHomeFigureIsItsLinesAndTheAccrualClears) {
    // Billed at the receipt's rate, or at another: then what the bill owes at its own rate beside
    // what the receipt credited the accrual is the bill's purchase variance.
    const struct {
        double rate, discountPercent, quantity, price;
        std::vector<double> parts;
        double billedAt, paidAt;
    } cases[] = {{2.6589, 5, 7, 13.37, {2, 1.5}, 2.6589, 2.7013},
                 {0.377, 7.5, 3, 19.99, {1, 1}, 0.377, 0.3712},
                 {2.6589, 5, 7, 13.37, {2, 1.5}, 2.7013, 2.6589},
                 {0.377, 7.5, 3, 19.99, {1, 1}, 0.3712, 0.377}};
    Books books{db(), connectionString(), kYearStart.addDays(5)};
    double owed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " billed at " << c.billedAt);
        ReceivedOrder chain;
        ASSERT_EQ(ReceiptBilledInPartsOf(books,
                                         {.item = kItems[0],
                                          .quantity = c.quantity,
                                          .unitPrice = c.price,
                                          .terms = {.rate = c.rate, .discountPercent = c.discountPercent, .taxable = true},
                                          .billedAt = c.billedAt},
                                         c.parts, chain),
                  "");
        ASSERT_EQ(chain.bills.size(), c.parts.size() + 1);
        const Db::Recordset grn = db().query("SELECT * FROM Goods_Receive_Master WHERE GRN_No = ?", {chain.receipt});
        const Db::Recordset line = db().query("SELECT * FROM Goods_Receive_Detail WHERE GRN_No = ?", {chain.receipt});
        const double fcAmount = line["GRN_FC_Item_Amount"].toDouble();
        const double fcShare = line["PO_Overall_FC_Disc"].toDouble();
        EXPECT_DOUBLE_EQ(fcAmount, Amount(c.quantity, c.price));
        EXPECT_DOUBLE_EQ(grn["GRN_SubTotal"].toDouble(), home(fcAmount, c.rate));
        EXPECT_DOUBLE_EQ(grn["GRN_Discount_Amount"].toDouble(), home(fcShare, c.rate));
        // The receipt's tax, converted once, goes to the authorities; the bills leave it there.
        const double fcTax = AMBAccounts::MoneyRounded((fcAmount - fcShare) * kTaxPercent / 100, 2);
        expectTaxSplit(chain.receipt, home(fcTax, c.rate));

        double cleared = 0;
        for (const std::string& bill : chain.bills) {
            SCOPED_TRACE(bill);
            const Db::Recordset billed =
                db().query("SELECT Purchase_Inv_Item_Amount, Purchase_Inv_FC_Item_Amount FROM Purchase_Invoice_Detail"
                           " WHERE Purchase_Inv_No = ?",
                           {bill});
            EXPECT_DOUBLE_EQ(billed["Purchase_Inv_Item_Amount"].toDouble(),
                             home(billed["Purchase_Inv_FC_Item_Amount"].toDouble(), c.billedAt));
            EXPECT_EQ(taxPosted(bill), 0);
            const Db::Recordset master = db().query(
                "SELECT Purchase_Inv_Amount, Purchase_Inv_FC_Amount FROM Purchase_Invoice_Master WHERE Purchase_Inv_No = ?",
                {bill});
            const double payable = master["Purchase_Inv_Amount"].toDouble();
            EXPECT_DOUBLE_EQ(payable, home(master["Purchase_Inv_FC_Amount"].toDouble(), c.billedAt));
            EXPECT_NEAR(posted(bill, kPayable), -payable, 1e-9);
            EXPECT_NEAR(posted(bill, kVariance), payable - posted(bill, kAccrual), 1e-9);
            // At the receipt's rate only the cent of converting the line and its tax at once.
            if (c.billedAt == c.rate) {
                EXPECT_LE(std::fabs(posted(bill, kVariance)), 0.01 + 1e-9);
            }
            cleared += posted(bill, kAccrual);
            owed += payable;
        }
        EXPECT_NEAR(cleared, -posted(chain.receipt, kAccrual), 1e-9);

        // One unit of the first bill goes back at what it was billed at home, with the tax it carried.
        ASSERT_EQ(PurchaseReturnOf(books, "INV", chain.bills.front(), 1), "");
        const Db::Recordset back = lastReturn();
        const double unitCost = home(Text::RoundHalfAway((fcAmount - fcShare) / c.quantity, 2), c.billedAt);
        EXPECT_NEAR(back["Purchase_Rtn_SubTotal"].toDouble(), unitCost, 0.011);
        expectTaxGivenBack(back, taxPosted(chain.receipt) / c.quantity);
        owed -= back["Purchase_Rtn_Amount"].toDouble();
        EXPECT_NEAR(balance(kAccrual), 0, 1e-9);

        // Paid at another rate, the bills settle whole at home and in their currency; the vendor's
        // account takes each bill's money converted once at the payment's rate, and keeps what sets it
        // apart from the bills' home figures until the revaluation.
        double billedHome = 0, paid = 0;
        for (const std::string& bill : chain.bills) {
            const Db::Recordset open =
                db().query("SELECT Balance_Amount, Balance_FCAmount FROM Purchase_Invoice_Master WHERE Purchase_Inv_No = ?",
                           {bill});
            billedHome += open["Balance_Amount"].toDouble();
            paid += home(open["Balance_FCAmount"].toDouble(), c.paidAt);
        }
        ASSERT_EQ(ForeignPaymentOf(books, chain.bills, c.paidAt), "");
        const std::string payment = LastNumber(db(), "Payment");
        for (const std::string& bill : chain.bills)
            EXPECT_EQ(figure("SELECT ABS(Balance_Amount) + ABS(Balance_FCAmount) FROM Purchase_Invoice_Master WHERE"
                             " Purchase_Inv_No = ?",
                             {bill}),
                      0)
                << bill;
        EXPECT_NEAR(posted(payment, kPayable), paid, 1e-9);
        EXPECT_GT(std::fabs(paid - billedHome), 0.1);
        owed -= paid;
    }
    EXPECT_NEAR(figure("SELECT Vendor_Balance FROM Vendor_Master WHERE Vendor_Code = ?", {kVendor}), owed, 1e-9);
    EXPECT_NEAR(-balance(kPayable), owed, 1e-9);
}

// Part of a foreign receipt's line sent back before it is billed, part of its first bill after,
// then the rest billed: each return is kept at home at its source's home figures, takes its goods
// out of the lots the receipt made and gives back the tax the goods were claimed at, by the running
// total; the accrual clears to the cent. A line sent back whole, in parts, leaves every tax
// authority where it was before the purchase.
TEST_P(ForeignPurchaseChainTest, SentBackAroundItsBillsTheAccrualAndTheReceiptsLotsClear) {
    const struct {
        const Item& item;
        double rate, billedAt, discountPercent, quantity, price, beforeBill, billed;
        std::vector<double> afterBill;
    } cases[] = {{kItems[0], 2.6589, 2.6589, 5, 7, 13.37, 1.5, 2, {1}},
                 {kItems[1], 2.6589, 2.7013, 5, 7, 13.37, 1.5, 2, {1}},
                 {kItems[0], 0.377, 0.3712, 7.5, 3, 19.99, 0.5, 1, {0.5}},
                 {kItems[1], 2.6589, 2.7013, 5, 7, 13.37, 0, 7, {3, 4}},
                 {kItems[0], 0.377, 0.3712, 7.5, 3, 19.99, 0, 3, {1, 2}}};
    Books books{db(), connectionString(), kYearStart.addDays(5)};
    double owed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " billed at " << c.billedAt << " after " << c.beforeBill);
        const OrderedGoods goods{.item = c.item,
                                 .quantity = c.quantity,
                                 .unitPrice = c.price,
                                 .terms = {.rate = c.rate, .discountPercent = c.discountPercent, .taxable = true},
                                 .billedAt = c.billedAt};
        const double valueBefore = stockValue(c.item);
        std::vector<double> taxBefore;
        for (const TaxAuthority& authority : kTaxAuthorities) taxBefore.push_back(taxBalance(authority));
        ReceivedOrder chain;
        ASSERT_EQ(ReceivedOrderOf(books, goods, chain), "");
        const double stocked = posted(chain.receipt, kInventory);
        const double claimed = taxPosted(chain.receipt);
        const Db::Recordset line = db().query(
            "SELECT GRN_Item_Amount - PO_Overall_Disc AS Net FROM Goods_Receive_Detail WHERE GRN_No = ?", {chain.receipt});
        const double receivedNet = line["Net"].toDouble();
        std::vector<std::string> returns;

        // Before its bill, at the receipt's home figures, out of its lots; no memo: nothing is owed yet.
        if (c.beforeBill > 0) {
            ASSERT_EQ(PurchaseReturnOf(books, "REC", chain.receipt, c.beforeBill), "");
            const Db::Recordset early = lastReturn();
            const std::string earlyNo = Text::Trim(early["Purchase_Rtn_No"].toString());
            const double share = AMBAccounts::MoneyRounded(receivedNet * c.beforeBill / c.quantity, 2);
            EXPECT_NEAR(early["Purchase_Rtn_SubTotal"].toDouble(), share, 0.011);
            EXPECT_NEAR(posted(earlyNo, kInventory), -AMBAccounts::MoneyRounded(stocked * c.beforeBill / c.quantity, 2),
                        0.011);
            expectTaxGivenBack(early, claimed * c.beforeBill / c.quantity);
            EXPECT_EQ(posted(earlyNo, kPayable), 0);
            returns.push_back(earlyNo);
        }

        ASSERT_EQ(BilledPartsOf(books, goods, {c.billed}, chain), "");
        const double billedNet = figure("SELECT Purchase_Inv_Item_Amount FROM Purchase_Invoice_Detail WHERE"
                                        " Purchase_Inv_No = ?",
                                        {chain.bills.front()});
        double lineTaxBack = 0;
        for (const double back : c.afterBill) {
            ASSERT_EQ(PurchaseReturnOf(books, "INV", chain.bills.front(), back), "");
            const Db::Recordset late = lastReturn();
            const std::string lateNo = Text::Trim(late["Purchase_Rtn_No"].toString());
            EXPECT_NEAR(late["Purchase_Rtn_SubTotal"].toDouble(), AMBAccounts::MoneyRounded(billedNet * back / c.billed, 2),
                        0.011);
            EXPECT_NEAR(posted(lateNo, kInventory), -AMBAccounts::MoneyRounded(stocked * back / c.quantity, 2), 0.011);
            expectTaxGivenBack(late, claimed * back / c.quantity);
            lineTaxBack += taxPosted(lateNo);
            owed -= late["Purchase_Rtn_Amount"].toDouble();
            returns.push_back(lateNo);
        }
        const bool billedWhole = c.beforeBill + c.billed >= c.quantity;
        if (!billedWhole) {
            ASSERT_EQ(BilledRestOf(books, goods, chain), "");
        }
        ASSERT_EQ(chain.bills.size(), billedWhole ? 1u : 2u);

        double billedQuantity = 0;
        for (const std::string& bill : chain.bills) {
            billedQuantity += figure("SELECT SUM(Purchase_Inv_Qty) FROM Purchase_Invoice_Detail WHERE Purchase_Inv_No = ?",
                                     {bill});
            owed += figure("SELECT Purchase_Inv_Amount FROM Purchase_Invoice_Master WHERE Purchase_Inv_No = ?", {bill});
        }
        EXPECT_NEAR(billedQuantity, c.quantity - c.beforeBill, 1e-9);
        EXPECT_NEAR(balance(kAccrual), 0, 1e-9);
        // What stays in stock is the receipt's lots less what went back.
        double sentBack = 0;
        for (const std::string& number : returns) sentBack += posted(number, kInventory);
        EXPECT_NEAR(stockValue(c.item) - valueBefore, stocked + sentBack, 1e-9);
        // The bill's whole line sent back gives back every cent its line claimed, each authority its own.
        if (billedWhole && c.beforeBill == 0) {
            EXPECT_NEAR(lineTaxBack, -claimed, 1e-9);
            for (size_t i = 0; i < std::size(kTaxAuthorities); ++i)
                EXPECT_NEAR(taxBalance(kTaxAuthorities[i]), taxBefore[i], 1e-9) << kTaxAuthorities[i].code;
        }
    }
    EXPECT_NEAR(figure("SELECT Vendor_Balance FROM Vendor_Master WHERE Vendor_Code = ?", {kVendor}), owed, 1e-9);
    EXPECT_NEAR(-balance(kPayable), owed, 1e-9);
}

AMB_DATABASE_TEST_SUITE(ForeignPurchaseChainTest);

}  // namespace
