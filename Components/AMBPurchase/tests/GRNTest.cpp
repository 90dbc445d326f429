/*
 * Stores, changes, processes and loads goods receipt notes in a test database and checks the rows
 * and messages that result. The order kOrder has a first line of 10 units for 100.00, and a
 * ReceiptLine left at its defaults receives that whole line. Notes pass through the fixture's
 * saved() and processed(), and a callback given to saved() can change the note before it is
 * stored. An empty number from saved() means nothing was stored. Expected amounts are worked out
 * from the order's lines, so a changed order line changes the figures of the tests that use it.
 */
#include <gtest/gtest.h>

#include "Components/AMBPurchase/tests/GRNFixture.h"

namespace {

using AMBPurchase::GRN;
using PurchaseTesting::ReceiptLine;

class GRNDocumentTest : public PurchaseTesting::GRNTest {
protected:
    void SetUpCase() override {
        GRNTest::SetUpCase();
        addOrderLine(kOrder, 1, 100, 10);
    }
    // Reads the counter without moving it, so that a test can tell whether a save drew a temporary
    // number.
    int64_t temporaryNext() {
        return db().scalar("SELECT Temp_Next_No FROM Document_Temp_Counter WHERE Document_Prefix = 'GRN' AND "
                           "Branch_Prefix = 'HO'")
            .toInt64();
    }
};

// Every case down to the currency also breaks a field that is checked later, so the expected
// message fixes the order of the checks as well as their wording. With a blank company and no
// vendor, for example, only the company may be reported.
TEST_P(GRNDocumentTest, ValidationStopsAtTheFirstFaultAndWritesNothing) {
    struct Case {
        const char* name;
        std::function<void(GRN&)> change;
        const char* refusal;  // "": saved
    };
    // Keep a second fault in a new case where a later check exists, or the case no longer shows
    // which check runs first. An amount of 0 is valid, while an exchange rate of 0 is not.
    const Case cases[] = {
        {"connection", [](GRN& n) { n.AdoConnectionObject = nullptr; n.CompanyPrefix.clear(); }, "Invalid Connection."},
        {"company and vendor", [](GRN& n) { n.CompanyPrefix = " "; n.VendorCode.clear(); }, "Invalid Company Prefix."},
        {"document type", [](GRN& n) { n.DocumentPrefix.clear(); n.BranchPrefix.clear(); }, "Invalid Document Prefix."},
        {"branch", [](GRN& n) { n.BranchPrefix.clear(); n.GRNDate = {}; }, "Invalid Branch Prefix."},
        {"date never set", [](GRN& n) { n.GRNDate = {}; n.VendorCode.clear(); }, "Invalid GRN Date."},
        {"vendor", [](GRN& n) { n.VendorCode = "  "; n.GRNAmount = -1; }, "Invalid Vendor Code."},
        {"amount below 0", [](GRN& n) { n.GRNAmount = -0.01; n.CurrencyCode.clear(); }, "Invalid GRN Amount."},
        {"currency", [](GRN& n) { n.CurrencyCode.clear(); n.ExchangeRate = 0; }, "Invalid Currency Code."},
        {"exchange rate 0", [](GRN& n) { n.ExchangeRate = 0; }, "Invalid Exchange Rate."},
        {"exchange rate below 0", [](GRN& n) { n.ExchangeRate = -2; }, "Invalid Exchange Rate."},
        {"amount 0", [](GRN& n) { n.GRNAmount = 0; }, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Read again in each pass, because the accepted case moves the counter.
        const int64_t next = temporaryNext();
        std::string errDesc;
        const std::string number = saved({{}}, errDesc, k.change);
        EXPECT_EQ(errDesc, k.refusal);
        EXPECT_EQ(number.empty(), *k.refusal != '\0');
        EXPECT_EQ(temporaryNext(), next + (number.empty() ? 0 : 1));
    }
    // Both rows come from the amount 0 case; the ten refusals leave nothing behind.
    EXPECT_EQ(count("Goods_Receive_Master"), 1);
    EXPECT_EQ(count("Goods_Receive_Detail"), 1);
}

TEST_P(GRNDocumentTest, LinesArePricedFromTheirOrderLine) {
    addOrderLine(kOrder, 2, 100, 3);        // 33.33 a unit
    addOrderLine(kOrder, 3, 85, 10, 1.50);  // 8.50 net, 1.50 off a unit
    addOrderLine(kOrder, 4, 120, 12);
    struct Case {
        const char* name;
        ReceiptLine line;
        double rate;
        // The first amount stays in the order's currency, while the others are multiplied by the
        // rate. At 3.5, 17.00 becomes 59.50, the unit price 10 becomes 35 and the discount 1.50
        // becomes 5.25.
        double fcAmount, amount, unitPrice, discount, share;
        const char* unitName;
        // What follows the first dash of the unit; an empty text also matches a NULL column.
        const char* periodType;
        // Stays 0 unless the tax type is spelled exactly "Taxable".
        double taxPercent;
    };
    const Case cases[] = {
        // Two thirds of the line's 100.00, not twice a rounded unit price of 33.33.
        {"a third at 2 decimals", {.ordered = 3, .received = 2, .orderLine = 2}, 1, 66.67, 66.67, 33.33, 0, 0, "Each", "", 0},
        {"discount per unit", {.ordered = 10, .received = 4, .orderLine = 3}, 1, 34, 34, 10, 1.5, 0, "Each", "", 0},
        {"discount share of the received part", {.ordered = 12, .received = 5, .orderLine = 4, .share = 30}, 1, 50, 50,
         10, 0, 12.5, "Each", "", 0},
        {"foreign currency", {.ordered = 10, .received = 2, .orderLine = 3}, 3.5, 17, 59.5, 35, 5.25, 0, "Each", "", 0},
        {"unit and period", {.unit = "Box-Monthly"}, 1, 100, 100, 10, 0, 0, "Box", "Monthly", 0},
        {"second dash kept", {.unit = "A-B-C"}, 1, 100, 100, 10, 0, 0, "A", "B-C", 0},
        {"taxable", {.taxType = "Taxable", .taxRate = 5}, 1, 100, 100, 10, 0, 0, "Each", "", 5},
        {"tax type in other letters", {.taxType = "taxable", .taxRate = 5}, 1, 100, 100, 10, 0, 0, "Each", "", 0},
        {"received 0", {.received = 0, .share = 30}, 1, 0, 0, 10, 0, 0, "Each", "", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::string errDesc;
        const std::string number = saved({k.line}, errDesc, [&](GRN& n) {
            n.ExchangeRate = k.rate;
            // The flag has to go with the rate, since a note without it is read back at rate 1
            // whatever its row holds.
            n.ForeignCurrencyFlag = k.rate != 1;
        });
        ASSERT_FALSE(number.empty()) << errDesc;
        const Db::Recordset line = row("SELECT * FROM Goods_Receive_Detail WHERE GRN_No = ?", {number});
        ASSERT_EQ(line.recordCount(), 1u);
        EXPECT_DOUBLE_EQ(line["GRN_FC_Item_Amount"].toDouble(), k.fcAmount);
        EXPECT_DOUBLE_EQ(line["GRN_Item_Amount"].toDouble(), k.amount);
        EXPECT_DOUBLE_EQ(line["GRN_Unit_Price"].toDouble(), k.unitPrice);
        EXPECT_DOUBLE_EQ(line["GRN_Item_Disc_Amount"].toDouble(), k.discount);
        EXPECT_DOUBLE_EQ(line["PO_Overall_Disc"].toDouble(), k.share);
        EXPECT_EQ(line["Unit_Name"].toString(), k.unitName);
        EXPECT_EQ(line["Period_Type"].isNull() ? "" : line["Period_Type"].toString(), k.periodType);
        EXPECT_DOUBLE_EQ(line["TaxPercent"].toDouble(), k.taxPercent);
        EXPECT_EQ(line["Item_Code"].toString(), "DCI1");
        EXPECT_EQ(line["SL_No"].toInt(), 1);
    }
}

// Handed values give way to derived ones. The total of 500 becomes 100.00 + 380.00 - 20.00 =
// 460.00, and "Fixed Asset" gives way to the order's own type, where NULL counts as "Item".
TEST_P(GRNDocumentTest, TheStoredTotalsFollowTheLinesAndThePurchaseTypeTheOrder) {
    db().execute("UPDATE LPO_Master SET Purchase_Type = NULL");
    addOrderLine(kOrder, 2, 380, 10);
    std::string errDesc;
    const std::string number = saved({{.received = 10, .share = 0}, {.orderLine = 2, .share = 20}}, errDesc,
                                     [&](GRN& n) {
                                         n.GRNAmount = 500;
                                         n.GRNComments = "   ";
                                         n.Purchase_Type = "Fixed Asset";
                                     });
    ASSERT_FALSE(number.empty()) << errDesc;
    const Db::Recordset master = row("SELECT * FROM Goods_Receive_Master WHERE GRN_No = ?", {number});
    EXPECT_DOUBLE_EQ(master["GRN_SubTotal"].toDouble(), 480);
    EXPECT_DOUBLE_EQ(master["GRN_Discount_Amount"].toDouble(), 20);
    EXPECT_DOUBLE_EQ(master["GRN_Total_Amount"].toDouble(), 460);
    EXPECT_DOUBLE_EQ(master["GRN_FC_Total_Amount"].toDouble(), 460);
    EXPECT_EQ(master["Purchase_Type"].toString(), "Item");
    // Comments made of blanks alone are stored as NULL.
    EXPECT_TRUE(master["GRN_Comments"].isNull());
    EXPECT_EQ(master["GRN_No"].toString(), "DCHOGRNTMP1001");
}

TEST_P(GRNDocumentTest, LinesWithoutTickOrOrderedQuantityAreLeftOutAndAMissingOrderLineRefused) {
    const int64_t next = temporaryNext();
    std::string errDesc;
    // With no line left to store there is no note either, and the refusal carries no text.
    EXPECT_EQ(saved({{.ticked = false}, {.ordered = 0}}, errDesc), "");
    EXPECT_EQ(errDesc, "");
    // One missing order line refuses the whole note, including the good line before it.
    EXPECT_EQ(saved({{}, {.item = "I9", .orderLine = 9}}, errDesc), "");
    EXPECT_EQ(errDesc, "Invalid Purchase Order Line for Item Name of I9");
    EXPECT_EQ(temporaryNext(), next);
    EXPECT_EQ(count("Goods_Receive_Master"), 0);
    EXPECT_EQ(count("Goods_Receive_Detail"), 0);
}

TEST_P(GRNDocumentTest, ASaveAgainReplacesTheLinesAndRefusesANoteThatIsGoneOrProcessed) {
    addOrderLine(kOrder, 2, 100, 10);
    addOrderLine(kOrder, 3, 100, 10);
    addItem("DCI1");
    const std::string number = saved({{}, {.orderLine = 2}, {.orderLine = 3}});

    // Saves over the note named by which, in a transaction that is committed only on success.
    // Returns an empty text on success, otherwise the refusal.
    auto update = [&](const std::string& which, const std::vector<ReceiptLine>& lines) {
        auto g = grid(lines);
        Db::Transaction transaction(db());
        GRN n = note(g.get());
        n.GRNNo = which;
        const bool ok = n.Update_GRN();
        if (ok) transaction.commit();
        return ok ? std::string() : n.ErrDesc();
    };
    EXPECT_EQ(update(number, {{}, {.orderLine = 2, .ticked = false}, {.orderLine = 3}}), "");
    Db::Recordset lines = row("SELECT SL_No, POD_SL_NO FROM Goods_Receive_Detail WHERE GRN_No = ? ORDER BY SL_No", {number});
    ASSERT_EQ(lines.recordCount(), 2u);
    lines.moveNext();
    EXPECT_EQ(lines["SL_No"].toInt(), 2);
    EXPECT_EQ(lines["POD_SL_NO"].toInt(), 3);

    EXPECT_EQ(update("DCHOGRNTMP999", {{}}), "Invalid GRN Number");
    // Processing replaces the temporary number with a final one. The old number is then unknown,
    // while the final one is found and refused as processed.
    const std::string finalNo = processed(number);
    EXPECT_EQ(update(number, {{}}), "Invalid GRN Number");
    EXPECT_EQ(update(finalNo, {{}}), "Already Processed");
}

// The comparison with "LPO" is case-sensitive, so "lpo" also leads to the import order. 2 of its
// 10 units for 50.00 give 10.
TEST_P(GRNDocumentTest, AnyOrderPrefixButExactlyLPOPricesFromTheImportOrder) {
    addOrder("DCHOOPO3", "IPO");
    addOrderLine("DCHOOPO3", 1, 50, 10, 0, "IPO");
    for (const char* prefix : {"lpo", "OPO"}) {
        SCOPED_TRACE(prefix);
        std::string errDesc;
        // Called no because a local named number would hide the fixture's number() used below.
        const std::string no = saved({{.received = 2}}, errDesc, [&](GRN& n) {
            n.GRNRefDocumentNo = "DCHOOPO3";
            n.GRNRefDocumentPrefix = prefix;
        });
        ASSERT_FALSE(no.empty()) << errDesc;
        EXPECT_DOUBLE_EQ(number("SELECT GRN_Item_Amount FROM Goods_Receive_Detail WHERE GRN_No = ?", {no}), 10);
    }
}

TEST_P(GRNDocumentTest, TheNoteTakesTheOrdersInvoicedStateAndNeverWritesTheOrder) {
    // The order is stored billed, without the bill that would have debited the accrual.
    DocumentsStoredWithoutPostings();
    addOrder("DCHOLPO8", "LPO", "Item", true);
    addOrderLine("DCHOLPO8", 1, 100, 10);
    addItem("DCI1");
    std::string errDesc;
    const std::string number = saved({{}}, errDesc, [](GRN& n) { n.GRNRefDocumentNo = "DCHOLPO8"; });
    ASSERT_FALSE(number.empty()) << errDesc;
    // No note number is needed in the condition, as this is the only note so far.
    EXPECT_EQ(count("Goods_Receive_Master", "GRN_Invoiced_flag = 1"), 1);
    const std::string finalNo = processed(number);
    // Processing carries the invoiced state on to the lines under the final number.
    EXPECT_EQ(count("Goods_Receive_Detail", "GRN_No = ? AND Invoiced_Flag = 1", {finalNo}), 1);
    EXPECT_EQ(count("LPO_Master", "LPO_No = 'DCHOLPO8' AND Invoiced_Flag = 1"), 1);

    // A fresh note against an order not invoiced leaves it so.
    const std::string other = processed(saved({{}}));
    EXPECT_EQ(count("Goods_Receive_Master", "GRN_No = ? AND GRN_Invoiced_flag = 0", {other}), 1);
    EXPECT_EQ(count("LPO_Master", "LPO_No = ? AND Invoiced_Flag = 0", {kOrder}), 1);
}

TEST_P(GRNDocumentTest, LoadingReadsTheMasterRow) {
    GRN empty;
    empty.AdoConnectionObject = &db();
    // Without a number, loading fails with the same message that an update gives for an unknown
    // one.
    EXPECT_FALSE(empty.Get_GRN());
    EXPECT_EQ(empty.ErrDesc(), "Invalid GRN Number");

    std::string errDesc;
    const std::string number = saved({{}}, errDesc, [](GRN& n) {
        n.VendorRefDocumentNo = "DN-5";
        n.CurrencySymbol = " $ ";
    });
    // Puts two traps in the stored row: a NULL comment, which must not wipe the text the object
    // already holds, and a rate of 4, which must be ignored.
    db().execute("UPDATE Goods_Receive_Master SET GRN_Comments = NULL, Exchange_Rate = 4");
    GRN loaded;
    loaded.AdoConnectionObject = &db();
    loaded.GRNNo = number;
    loaded.GRNComments = "kept";
    ASSERT_TRUE(loaded.Get_GRN()) << loaded.ErrDesc();
    EXPECT_EQ(loaded.GRNComments, "kept");
    EXPECT_DOUBLE_EQ(loaded.ExchangeRate, 1);  // not a foreign-currency note
    EXPECT_DOUBLE_EQ(loaded.GRNAmount, 100);
    EXPECT_EQ(loaded.VendorRefDocumentNo, "DN-5");
    EXPECT_EQ(loaded.CurrencySymbol, "$");
    EXPECT_EQ(loaded.GRNRefDocumentNo, kOrder);
    // Only the date part of the receipt time comes back.
    EXPECT_EQ(loaded.GRNDate, PurchaseTesting::kReceived.datePart());
    EXPECT_FALSE(loaded.ProcessedFlag);
}

// A TEST_P body runs only through an instantiated suite, so tests added above need this line to
// stay.
AMB_DATABASE_TEST_SUITE(GRNDocumentTest);

}  // namespace
