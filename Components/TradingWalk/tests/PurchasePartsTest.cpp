// A purchase line taken in parts that do not come to whole cents (3 at 3.38 less 7.5 %, taxed
// under two authorities), at home and in the vendor's currency, inside the year and across its
// close: an order line received in parts, one receipt line billed in parts, another sent back in
// parts. Summed, the parts give back every money figure of their line, and each authority the tax
// the line gave it.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Database/Invariants/BalancedTest.h"

namespace {

using namespace TradingWalk;

class PurchasePartsTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override { WriteBooks(db()); }

    Books books(const Text::DateTime& day) { return {db(), connectionString(), day}; }
    double figure(const std::string& sql, const Db::Params& params) {
        const Db::Value value = db().scalar(sql, params);
        return value.isNull() ? 0 : value.toDouble();
    }
    double receiptLine(const char* column, const std::string& receipt) {
        return figure(std::string("SELECT ") + column + " FROM Goods_Receive_Detail WHERE GRN_No = ?", {receipt});
    }
    // What the processed bills of the receipt's line took of `column`.
    double billed(const char* column, const std::string& receipt) {
        return figure(std::string("SELECT SUM(d.") + column + ") FROM Purchase_Invoice_Detail d JOIN "
                          "Purchase_Invoice_Master m ON m.Purchase_Inv_No = d.Purchase_Inv_No WHERE d.GRN_No = ? AND "
                          "m.Processed_Flag <> 0",
                      {receipt});
    }
    // What the processed returns of the receipt's line took of `column`.
    double returned(const char* column, const std::string& receipt) {
        return figure(std::string("SELECT SUM(d.") + column + ") FROM Purchase_Return_Detail d JOIN "
                          "Purchase_Return_Master m ON m.Purchase_Rtn_No = d.Purchase_Rtn_No WHERE d.Ref_Doc_No = ? AND "
                          "m.Processed_Flag <> 0",
                      {receipt});
    }
    double posted(const std::string& account, const std::string& documents, const std::string& receipt) {
        return figure("SELECT COALESCE(SUM(GL_Debit_Amount - GL_Credit_Amount), 0) FROM General_Ledger WHERE "
                      "Account_No = ? AND Document_No IN (" + documents + ")",
                      {account, receipt});
    }
};

struct LinesInParts {
    ReceivedOrder billed, returned;
    std::string received;  // an order received in parts
};

OrderedGoods threeAt338(double rate) {
    return {.item = kItems[0],
            .quantity = 3,
            .unitPrice = 3.38,
            .terms = {.rate = rate, .discountPercent = 7.5, .taxable = true}};
}

// The one receipt's line billed 1, 1 and the rest; the other's sent back 1 at a time; the order
// received 1 at a time.
std::string takeEveryPart(Books& day, double rate, LinesInParts& chains) {
    const OrderedGoods goods = threeAt338(rate);
    for (int part = 0; part < 3; ++part)
        if (std::string refused = ReceivedPartOf(day, goods, 1, chains.received); !refused.empty()) return refused;
    if (std::string refused = BilledPartsOf(day, goods, {1, 1}, chains.billed); !refused.empty()) return refused;
    if (std::string refused = BilledRestOf(day, goods, chains.billed); !refused.empty()) return refused;
    for (int part = 0; part < 3; ++part)
        if (std::string refused = PurchaseReturnOf(day, "REC", chains.returned.receipt, 1); !refused.empty())
            return refused;
    return "";
}

TEST_P(PurchasePartsTest, EveryMoneyFigureOfAPurchaseLineComesBackInItsParts) {
    const struct {
        double rate;
        bool acrossTheClose;
    } cases[] = {{1, false}, {0.377, false}, {1, true}, {0.377, true}};
    LinesInParts chains[std::size(cases)];
    // What each receipt gave each authority, read before the close takes the year's ledger away.
    std::map<std::string, std::vector<double>> taxGiven;
    const auto given = [&](const std::string& receipt) {
        for (const TaxAuthority& authority : kTaxAuthorities)
            taxGiven[receipt].push_back(posted(authority.account, "?", receipt));
    };
    // The parts of the line, summed, against the line; the bills' and the returns' documents are
    // read while their year is open.
    const auto expectWholeLines = [&](size_t i) {
        SCOPED_TRACE(testing::Message() << "at " << cases[i].rate << (cases[i].acrossTheClose ? " across the close" : ""));
        const std::string& receipt = chains[i].billed.receipt;
        ASSERT_EQ(chains[i].billed.bills.size(), 3u);
        for (const auto& [column, ofBills] :
             {std::pair{"GRN_Item_Amount", "GRN_Item_Amount"}, {"GRN_FC_Item_Amount", "GRN_FC_Item_Amount"},
              {"PO_Overall_Disc", "PO_Disc_Amount"}, {"PO_Overall_FC_Disc", "PO_FC_Disc_Amount"}})
            EXPECT_NEAR(billed(ofBills, receipt), receiptLine(column, receipt), 1e-9) << ofBills;
        double tax = 0;
        for (const double share : taxGiven[receipt]) tax += share;
        EXPECT_NEAR(billed("GRN_Tax_Amount", receipt), tax, 1e-9);
        EXPECT_GT(tax, 0);

        // An order's figures are in its currency; each receipt converts its own part once.
        const std::string& ordered = chains[i].received;
        for (const auto& [column, ofReceipts] :
             {std::pair{"LPO_FCItem_Amount", "GRN_FC_Item_Amount"}, {"LPO_Overall_FC_Disc", "PO_Overall_FC_Disc"}})
            EXPECT_NEAR(figure(std::string("SELECT SUM(d.") + ofReceipts + ") FROM Goods_Receive_Detail d JOIN "
                                   "Goods_Receive_Master m ON m.GRN_No = d.GRN_No WHERE m.GRN_Ref_Document_No = ? AND "
                                   "m.Processed_Flag <> 0",
                               {ordered}),
                        figure(std::string("SELECT ") + column + " FROM LPO_Detail WHERE LPO_No = ?", {ordered}), 1e-9)
                << ofReceipts;

        const std::string& sentBack = chains[i].returned.receipt;
        EXPECT_NEAR(returned("purchase_rtn_item_amount", sentBack),
                    receiptLine("GRN_Item_Amount - PO_Overall_Disc", sentBack), 1e-9);
        EXPECT_NEAR(returned("Purchase_Rtn_Overall_Disc_Amount", sentBack), receiptLine("PO_Overall_Disc", sentBack),
                    1e-9);
        const std::string returnsOf = "SELECT Purchase_Rtn_No FROM Purchase_Return_Detail WHERE Ref_Doc_No = ?";
        for (size_t a = 0; a < std::size(kTaxAuthorities); ++a)
            EXPECT_NEAR(posted(kTaxAuthorities[a].account, returnsOf, sentBack), -taxGiven[sentBack][a], 1e-9)
                << kTaxAuthorities[a].code;
    };
    Books year = books(kYearStart.addDays(10));
    Draw none(0);
    ASSERT_EQ(NextYearSetUpStep(year, none), "");
    for (size_t i = 0; i < std::size(cases); ++i) {
        const OrderedGoods goods = threeAt338(cases[i].rate);
        ASSERT_EQ(ReceivedOrderOf(year, goods, chains[i].billed), "");
        ASSERT_EQ(ReceivedOrderOf(year, goods, chains[i].returned), "");
        ASSERT_EQ(OrderedOf(year, goods, chains[i].received), "");
        given(chains[i].billed.receipt);
        given(chains[i].returned.receipt);
        if (!cases[i].acrossTheClose) {
            ASSERT_EQ(takeEveryPart(year, cases[i].rate, chains[i]), "");
            expectWholeLines(i);
        }
    }
    Books close = books(kYearEnd);
    ASSERT_EQ(YearEndStep(close, none), "");
    Books newYear = books(kYearEnd.addDays(3));
    for (size_t i = 0; i < std::size(cases); ++i)
        if (cases[i].acrossTheClose) {
            ASSERT_EQ(takeEveryPart(newYear, cases[i].rate, chains[i]), "");
            expectWholeLines(i);
        }
}

AMB_DATABASE_TEST_SUITE(PurchasePartsTest);

}  // namespace
