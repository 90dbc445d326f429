// A purchase chain in the vendor's currency at an odd rate: an order less a footer discount, its
// line taxed under a code of two authorities, received whole, billed in two parts and the rest.
// Every home figure is its lines' own, each converted once; the accrual the receipt raised is
// cleared to the cent by its bills, and the vendor is owed what the bills say.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Database/Invariants/BalancedTest.h"

namespace {

using namespace TradingWalk;

class ForeignPurchaseChainTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override { WriteBooks(db()); }
    double figure(const std::string& sql, const Db::Params& params = {}) {
        const Db::Value value = db().scalar(sql, params);
        return value.isNull() ? 0 : value.toDouble();
    }
    double accountBalance(const std::string& account) {
        return figure("SELECT SUM(GL_Debit_Amount) - SUM(GL_Credit_Amount) FROM General_Ledger WHERE Account_No = ?",
                      {account});
    }
    double posted(const std::string& document, const std::string& account) {
        return figure("SELECT SUM(GL_Debit_Amount) - SUM(GL_Credit_Amount) FROM General_Ledger WHERE Document_No = ?"
                      " AND Account_No = ?",
                      {document, account});
    }
    std::string accrualAccount() {
        return Text::Trim(db().scalar("SELECT Pur_Accrual_Account_No FROM Default_Purchase_Preferences WHERE"
                                      " Company_Prefix = 'DC' AND Branch_Prefix = 'HO'")
                              .toString());
    }
    static double home(double fc, double rate) { return AMBAccounts::MoneyRounded(fc * rate, 2); }
};

TEST_P(ForeignPurchaseChainTest, BilledInPartsTheReceiptsHomeFiguresAreItsLinesAndClearTheAccrual) {
    const struct {
        double rate, discountPercent, quantity, price;
        std::vector<double> parts;
    } cases[] = {{2.6589, 5, 7, 13.37, {2, 1.5}}, {0.377, 7.5, 3, 19.99, {1, 1}}};
    Books books{db(), connectionString(), kYearStart.addDays(5)};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        ReceivedOrder chain;
        ASSERT_EQ(ReceiptBilledInPartsOf(books,
                                         {.item = kItems[0], .quantity = c.quantity, .unitPrice = c.price,
                                          .terms = {.rate = c.rate, .discountPercent = c.discountPercent, .taxable = true}},
                                         c.parts, chain),
                  "");
        ASSERT_EQ(chain.bills.size(), c.parts.size() + 1);
        const Db::Recordset grn = db().query("SELECT * FROM Goods_Receive_Master WHERE GRN_No = ?", {chain.receipt});
        const Db::Recordset line = db().query("SELECT * FROM Goods_Receive_Detail WHERE GRN_No = ?", {chain.receipt});
        const double fcAmount = line["GRN_FC_Item_Amount"].toDouble();
        const double fcShare = line["PO_Overall_FC_Disc"].toDouble();
        EXPECT_DOUBLE_EQ(grn["GRN_FC_SubTotal"].toDouble(), Amount(c.quantity, c.price));
        EXPECT_DOUBLE_EQ(grn["GRN_SubTotal"].toDouble(), home(fcAmount, c.rate));
        EXPECT_DOUBLE_EQ(grn["GRN_Discount_Amount"].toDouble(), home(fcShare, c.rate));
        const std::string accrual = accrualAccount();
        double cleared = 0;
        for (const std::string& bill : chain.bills) cleared += posted(bill, accrual);
        EXPECT_NEAR(cleared, -posted(chain.receipt, accrual), 1e-9) << "receipt " << chain.receipt;
        // The receipt's tax, converted once, goes to the authorities; the bills leave it there.
        const double fcTax = AMBAccounts::MoneyRounded((fcAmount - fcShare) * kTaxPercent / 100, 2);
        double taxes = 0;
        for (const TaxAuthority& authority : kTaxAuthorities) taxes += posted(chain.receipt, authority.account);
        EXPECT_NEAR(taxes, home(fcTax, c.rate), 1e-9);
        for (const std::string& bill : chain.bills)
            for (const TaxAuthority& authority : kTaxAuthorities) EXPECT_EQ(posted(bill, authority.account), 0) << bill;
    }
}

AMB_DATABASE_TEST_SUITE(ForeignPurchaseChainTest);

}  // namespace
