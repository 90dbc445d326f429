#include <gtest/gtest.h>

#include <random>
#include <tuple>

#include "Database/Invariants/RoundingChecks.h"
#include "Components/AMBAccountsExt/YearEndProcess.h"
#include "Components/AMBInventory/IncreaseStock.h"
#include "Components/AMBInventory/ReduceStock.h"
#include "Components/AMBPurchase/tests/PurchaseReturnFixture.h"

namespace PurchaseReturnProcessingTests {

using AMBPurchase::PurchaseReturn;
using PurchaseTesting::ReturnLine;

constexpr const char* kInventory = "DCHOAS11002";
constexpr const char* kAccrual = "DCHOLI21002";
constexpr const char* kVariance = "DCHOEX51002";

class PurchaseReturnProcessingTest : public PurchaseTesting::PurchaseReturnTest {
protected:
    // Batches of 5 for 50 (1 March) and 10 for 200 (2 March).
    void stockItem(const std::string& code, const std::string& costing) {
        addItem("DC" + code, costing);
        bought({{.item = code.c_str(), .quantity = 5, .amount = 50}}, 1);
        bought({{.item = code.c_str(), .quantity = 10, .amount = 200}}, 2);
    }
    std::vector<std::pair<double, double>> batches(const std::string& item) {
        std::vector<std::pair<double, double>> left;
        Db::Recordset r = row("SELECT Total_Purchase_Qty, Purchase_Item_Amount FROM Purchase_Log WHERE Item_Code = ? "
                              "ORDER BY Purchase_Log_Date",
                              {item});
        for (; !r.eof(); r.moveNext()) left.emplace_back(r["Total_Purchase_Qty"].toDouble(), r["Purchase_Item_Amount"].toDouble());
        return left;
    }
    // Sells qty of the item as the sales documents do (stock at cost, then the ledger's OUT row); what it cost.
    double sold(const std::string& code, double qty) {
        Db::Transaction transaction(db());
        AMBInventory::ReduceStock out;
        out.AdoConnectionObject = &db();
        out.ItemCode = code;
        out.BranchPrefix = "HO";
        out.LastUpdate = PurchaseTesting::kReturned;
        EXPECT_TRUE(out.ReduceStockInHand(qty)) << out.ErrDesc();
        EXPECT_TRUE(ledgerRow(code, "DCHOCSM1", "OUT", qty, out.SellingValue));
        transaction.commit();
        return out.SellingValue;
    }
    // Sold goods that come back as a memo's returned line brings them; what they came back at.
    double soldBack(const std::string& code, double qty) {
        Db::Transaction transaction(db());
        AMBInventory::IncreaseStock back;
        back.AdoConnectionObject = &db();
        back.BranchPrefix = "HO";
        back.LastUpdate = PurchaseTesting::kReturned;
        EXPECT_TRUE(back.Increase(code, qty)) << back.ErrDesc();
        EXPECT_TRUE(ledgerRow(code, "DCHOCSM2", "IN", qty, back.StockValue));
        transaction.commit();
        return back.StockValue;
    }
    static std::function<void(PurchaseReturn&)> taxed(double amount) {
        return [amount](PurchaseReturn& r) {
            r.TaxCode = "DCHOT15";
            r.TaxPercent = 15;
            r.TaxAmount = amount;
        };
    }
    // What each line of the return left stock at, in line order.
    std::vector<double> leftAt(const std::string& number) {
        std::vector<double> values;
        Db::Recordset out = db().query("SELECT Out_Amount FROM Stock_Movement WHERE Document_No = ? ORDER BY ID", {number});
        for (; !out.eof(); out.moveNext()) values.push_back(out["Out_Amount"].toDouble());
        return values;
    }
    // The financial year of April 2023 to March 2024 closed, in a transaction of its own.
    bool closedYear(std::string& errDesc) {
        const Text::DateTime start = Text::DateTime::fromDate(2023, 4, 1), end = Text::DateTime::fromDate(2024, 3, 31);
        if (db().scalar("SELECT 1 FROM Financial_Year WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO'").isNull())
            db().execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Year, Fin_Yr_End_Year,"
                         " Fin_Yr_Start_Date, Fin_Yr_End_Date) VALUES ('DC', 'HO', 2023, 2024, ?, ?)",
                         {start, end});
        Db::Transaction transaction(db());
        AMBAccountsExt::YearEndProcess yearEnd;
        const bool closed = yearEnd.Process_YearEnd(db(), "SQLITE", "DC", "HO", start, end);
        errDesc = yearEnd.ErrDesc();
        if (closed) transaction.commit();
        return closed;
    }
    void memoPreference(bool on) {
        db().execute("UPDATE Default_Purchase_Preferences SET Generate_Debit_Memo = ?", {on ? 1 : 0});
    }
    // Rows of every table processing writes, the counters and the items' figures.
    std::vector<double> snapshot() {
        std::vector<double> figures;
        for (const char* table : {"General_Ledger", "Stock_Movement", "Voucher_Master", "Accounts_Payable_Ledger"})
            figures.push_back(static_cast<double>(count(table)));
        for (const char* prefix : {"PRT", "STM", "DRM"}) figures.push_back(static_cast<double>(nextNumber(prefix)));
        figures.push_back(number("SELECT SUM(Total_Purchase_Qty) + SUM(Purchase_Item_Amount) FROM Purchase_Log"));
        figures.push_back(number("SELECT SUM(Stock_In_Hand) + SUM(Stock_Amount) FROM Item_Master"));
        figures.push_back(number("SELECT SUM(Location_Qty) FROM LocationStock"));
        figures.push_back(static_cast<double>(count("Purchase_Return_Master", "Processed_Flag = 0")));
        return figures;
    }
};

TEST_P(PurchaseReturnProcessingTest, WithoutASourceGoodsLeaveByCostingTypeAtTheirBatchesCost) {
    struct Case {
        const char* item;
        const char* costing;
        std::vector<std::pair<double, double>> left;
        double cost;
    };
    // 8 charged back at 120 out of 5 for 50 and 10 for 200; the average is 250 / 15.
    for (const Case& c : {Case{"F", "fifo", {{0, 0}, {7, 140}}, 110}, Case{"A", "AVEG", {{0, 0}, {7, 140}}, 133.33},
                          Case{"L", "LIFO", {{5, 50}, {2, 40}}, 160}}) {
        SCOPED_TRACE(c.costing);
        const std::string code = std::string("DC") + c.item;
        stockItem(c.item, c.costing);
        const std::string number = processedReturn(savedReturn({{.item = c.item, .quantity = 8, .amount = 120}}));
        EXPECT_EQ(batches(code), c.left);
        EXPECT_DOUBLE_EQ(item("Stock_In_Hand", code), 7);
        EXPECT_NEAR(item("Stock_Amount", code), 250 - c.cost, 1e-9);
        EXPECT_DOUBLE_EQ(located(code), 7);
        const Db::Recordset out = row("SELECT * FROM Stock_Movement WHERE Document_No = ?", {number});
        ASSERT_EQ(out.recordCount(), 1u);
        EXPECT_EQ(out["Document_Type"].toString(), "OUT");
        EXPECT_DOUBLE_EQ(out["Out_Qty"].toDouble(), 8);
        EXPECT_NEAR(out["Out_Amount"].toDouble(), c.cost, 1e-9);
        // The vendor is charged 120 whatever the goods cost.
        EXPECT_NEAR(posted(number, kInventory), -c.cost, 1e-9);
        EXPECT_NEAR(posted(number, kVariance), c.cost - 120, 1e-9);
        EXPECT_DOUBLE_EQ(posted(number, kAccrual), 120);
    }
}

// Bought 10 at 10, then 10 at 20; 5 sent back against one of the two purchases at its price; the
// other 15 sold. Whatever the costing, the item ends at 0 and its inventory with it.
TEST_P(PurchaseReturnProcessingTest, AReturnLeavesItsSourcesLotsAndTheRestSellsOutToNothing) {
    struct Case {
        const char* costing;
        int source;  // 1 or 2: the purchase named
        double cost;  // what the lots give up
        double sold;  // cost of the 15 sold
    };
    const Case cases[] = {{"FIFO", 1, 50, 250}, {"FIFO", 2, 100, 200}, {"LIFO", 1, 50, 250},
                          {"LIFO", 2, 100, 200}, {"AVEG", 1, 75, 225}, {"AVEG", 2, 75, 225}};
    int n = 0;
    for (const Case& c : cases) {
        const std::string code = "S" + std::to_string(++n);
        SCOPED_TRACE(std::string(c.costing) + " against purchase " + std::to_string(c.source));
        addItem("DC" + code, c.costing);
        const std::string purchases[] = {bought({{.item = code.c_str(), .quantity = 10, .amount = 100}}, 1),
                                         bought({{.item = code.c_str(), .quantity = 10, .amount = 200}}, 2)};
        const std::string source = purchases[c.source - 1];
        const std::string identity = Text::Trim(
            row("SELECT Cash_Pur_Inv_Identity FROM Cash_Purchase_Master WHERE Cash_Pur_Inv_No = ?", {source})
                ["Cash_Pur_Inv_Identity"].toString());
        const double charged = c.source == 1 ? 50 : 100;
        const std::string returned =
            processedReturn(savedReturn({{.item = code.c_str(), .quantity = 5, .amount = charged}}, [&](PurchaseReturn& r) {
                r.Ref_Doc_Type = "CAP";
                r.PurchaseRtnRefNo = r.Refno = identity;
            }));
        EXPECT_NEAR(posted(returned, kInventory), -c.cost, 1e-9);
        EXPECT_NEAR(posted(returned, kVariance), c.cost - charged, 1e-9);
        EXPECT_DOUBLE_EQ(posted(returned, kAccrual), charged);
        EXPECT_TRUE(balanced(returned));

        EXPECT_NEAR(sold("DC" + code, 15), c.sold, 1e-9);
        EXPECT_DOUBLE_EQ(item("Stock_In_Hand", "DC" + code), 0);
        EXPECT_NEAR(item("Stock_Amount", "DC" + code), 0, 1e-9);
        // Sales of a moving average item leave its lots alone.
        if (std::string(c.costing) != "AVEG") {
            EXPECT_NEAR(number("SELECT SUM(Total_Purchase_Qty - Sold_Qty) FROM Purchase_Log WHERE Item_Code = ?",
                               {"DC" + code}),
                        0, 1e-9);
        }
        // The inventory took the purchases in, the return and the sale out: nothing is left on it.
        const double inventory = number(
            "SELECT SUM(GL_Debit_Amount - GL_Credit_Amount) FROM General_Ledger WHERE Account_No = ? AND "
            "(Document_No = ? OR Document_No = ? OR Document_No = ?)",
            {kInventory, purchases[0], purchases[1], returned});
        EXPECT_NEAR(inventory - c.sold, 0, 1e-9);
    }
}

// Parts of a lot that leave or come back at a fraction of a cent move the item by what its lot's
// worth changes, so the item stays worth its lot and ends at nothing when it sells out.
TEST_P(PurchaseReturnProcessingTest, PartsOfALotMoveTheItemByWhatTheLotIsWorth) {
    for (const char* costing : {"FIFO", "LIFO"}) {
        SCOPED_TRACE(costing);
        const std::string code = std::string("P") + costing;
        const std::string item = "DC" + code;
        addItem(item, costing);
        const std::string source = bought({{.item = code.c_str(), .quantity = 4, .amount = 1.40}}, 1);
        const std::string identity = Text::Trim(
            row("SELECT Cash_Pur_Inv_Identity FROM Cash_Purchase_Master WHERE Cash_Pur_Inv_No = ?", {source})
                ["Cash_Pur_Inv_Identity"].toString());
        // 2.5 sent back leave the lot's 1.5 worth 0.53 (0.525): 0.87 left, charged 0.88.
        const std::string returned =
            processedReturn(savedReturn({{.item = code.c_str(), .quantity = 2.5, .amount = 0.88}}, [&](PurchaseReturn& r) {
                r.Ref_Doc_Type = "CAP";
                r.PurchaseRtnRefNo = r.Refno = identity;
            }));
        EXPECT_NEAR(posted(returned, kInventory), -0.87, 1e-9);
        EXPECT_NEAR(posted(returned, kVariance), -0.01, 1e-9);
        EXPECT_NEAR(this->item("Stock_Amount", item), 0.53, 1e-9);
        EXPECT_NEAR(sold(item, 1), 0.35, 1e-9);
        // 0.5 of it back make the lot's 1 worth 0.35 again: 0.17.
        EXPECT_NEAR(soldBack(item, 0.5), 0.17, 1e-9);
        EXPECT_NEAR(sold(item, 1), 0.35, 1e-9);
        EXPECT_NEAR(this->item("Stock_Amount", item), 0, 1e-9);

        // 3 bought for 1.00, 1 sold: 0.5 back make the lot's 2.5 worth 0.83, 0.16 more, not 0.5 x 0.3333.
        const std::string thirds = "DCT" + std::string(costing);
        addItem(thirds, costing);
        bought({{.item = thirds.c_str() + 2, .quantity = 3, .amount = 1}}, 1);
        EXPECT_NEAR(sold(thirds, 1), 0.33, 1e-9);
        EXPECT_NEAR(soldBack(thirds, 0.5), 0.16, 1e-9);
        EXPECT_NEAR(sold(thirds, 2.5), 0.83, 1e-9);
        for (const std::string& code : {item, thirds}) {
            EXPECT_DOUBLE_EQ(this->item("Stock_In_Hand", code), 0);
            EXPECT_NEAR(this->item("Stock_Amount", code), 0, 1e-9);
        }
        Invariants::ExpectBalanced(db());
    }
}

// An invoice billed by its order before the goods came names no receipt on its lines: a return
// against it still gives back the lot the order's receipt brought in, not a later one.
TEST_P(PurchaseReturnProcessingTest, AReturnAgainstAnInvoiceOfAnOrderGivesBackTheOrdersReceivedLot) {
    addItem("DCOL", "LIFO");
    const std::string received = bought({{.item = "OL", .quantity = 3, .amount = 9.30}}, 1);
    bought({{.item = "OL", .quantity = 4, .amount = 1.40}}, 2);
    // The first lot as the order's receipt left it, and the order's processed bill.
    db().execute("UPDATE Purchase_Log SET Purchase_Document_No = 'DCHOGRN1001' WHERE Purchase_Document_No = ?", {received});
    db().execute("INSERT INTO Goods_Receive_Master (GRN_No, GRN_Identity, Company_Prefix, Branch_Prefix, "
                 "GRN_Ref_Document_No, Vendor_Code, Processed_Flag) VALUES ('DCHOGRN1001', 1001, 'DC', 'HO', "
                 "'DCHOLPO1001', 'DCV0001', 1)");
    db().execute("INSERT INTO Purchase_Invoice_Master (Purchase_Inv_No, Purchase_Inv_Identity, Company_Prefix, "
                 "Branch_Prefix, Vendor_Code, Processed_Flag) VALUES ('DCHOPIV1001', 1001, 'DC', 'HO', 'DCV0001', 1)");
    db().execute("INSERT INTO Purchase_Invoice_Detail (Purchase_Inv_No, SL_No, Item_Code, Item_Name, Unit_Qty, "
                 "Purchase_Inv_Qty, Return_Qty, Order_No) VALUES ('DCHOPIV1001', 1, 'DCOL', 'Name of OL', 1, 3, 0, "
                 "'DCHOLPO1001')");
    const std::string returned =
        processedReturn(savedReturn({{.item = "OL", .quantity = 2.5, .amount = 7.75}}, [&](PurchaseReturn& r) {
            r.Ref_Doc_Type = "INV";
            r.PurchaseRtnRefNo = r.Refno = "1001";
        }));
    EXPECT_NEAR(posted(returned, kInventory), -7.75, 1e-9);
    EXPECT_NEAR(posted(returned, kVariance), 0, 1e-9);
    EXPECT_DOUBLE_EQ(number("SELECT Total_Purchase_Qty FROM Purchase_Log WHERE Purchase_Document_No = 'DCHOGRN1001'"), 0.5);
    EXPECT_NEAR(item("Stock_Amount", "DCOL"), 2.95, 1e-9);
}

// A seeded run per costing type of purchases, returns against one of them, sales and goods sold
// coming back: after every step the item's figures are those of its open lots, and nothing in
// hand is worth nothing.
TEST_P(PurchaseReturnProcessingTest, ASeededRunOfPurchasesReturnsAndSalesKeepsTheItemAtItsLots) {
    struct Purchase {
        std::string identity;
        double qty, price, returned;
    };
    const double prices[] = {10, 12.5, 20, 7.35, 3.1};
    for (const char* costing : {"FIFO", "LIFO", "AVEG"}) {
        const std::string item = std::string("DCR") + costing;
        const std::string code = item.substr(2);
        addItem(item, costing);
        std::mt19937 random(84);
        auto draw = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        std::vector<Purchase> purchases;
        double inHand = 0, soldOut = 0;
        for (int step = 0; step < 30; ++step) {
            const int kind = purchases.empty() ? 0 : draw(4);
            const double qty = 1 + draw(8);
            SCOPED_TRACE(std::string(costing) + " step " + std::to_string(step) + " kind " + std::to_string(kind));
            if (kind == 0) {
                const double price = prices[draw(5)];
                const std::string number = bought({{.item = code.c_str(), .quantity = qty, .amount = qty * price}}, 1 + draw(28));
                purchases.push_back({row("SELECT Cash_Pur_Inv_Identity FROM Cash_Purchase_Master WHERE Cash_Pur_Inv_No = ?",
                                         {number})["Cash_Pur_Inv_Identity"].toString(),
                                     qty, price, 0});
                inHand += qty;
            } else if (kind == 1) {
                Purchase& source = purchases[static_cast<size_t>(draw(static_cast<int>(purchases.size())))];
                const double back = std::min({qty, source.qty - source.returned, inHand});
                if (back <= 0) continue;
                // Charged back at the purchase price, or a little under it.
                const double charged = back * source.price - draw(2);
                processedReturn(savedReturn({{.item = code.c_str(), .quantity = back, .amount = charged}}, [&](PurchaseReturn& r) {
                    r.Ref_Doc_Type = "CAP";
                    r.PurchaseRtnRefNo = r.Refno = Text::Trim(source.identity);
                }));
                source.returned += back;
                inHand -= back;
            } else if (kind == 2) {
                const double out = std::min(qty, inHand);
                if (out <= 0) continue;
                sold(item, out);
                inHand -= out;
                soldOut += out;
            } else {
                const double back = std::min(qty, soldOut);
                if (back <= 0) continue;
                soldBack(item, back);
                inHand += back;
                soldOut -= back;
            }
            ASSERT_DOUBLE_EQ(this->item("Stock_In_Hand", item), inHand);
            const double value = this->item("Stock_Amount", item);
            if (inHand == 0) {
                EXPECT_NEAR(value, 0, 1e-9);
            }
            if (std::string(costing) != "AVEG") {
                EXPECT_NEAR(number("SELECT SUM(Total_Purchase_Qty - Sold_Qty) FROM Purchase_Log WHERE Item_Code = ?", {item}),
                            inHand, 1e-9);
                EXPECT_NEAR(number("SELECT SUM((Total_Purchase_Qty - Sold_Qty) * Purchase_Item_Amount / Total_Purchase_Qty) "
                                   "FROM Purchase_Log WHERE Item_Code = ? AND Total_Purchase_Qty > 0",
                                   {item}),
                            value, 0.005);
            }
            Invariants::ExpectBalanced(db());
            if (HasFailure()) return;
        }
    }
}

TEST_P(PurchaseReturnProcessingTest, ALineInBoxesLeavesInBaseUnits) {
    addItem("DCI1");
    bought({{.quantity = 3, .amount = 360, .unitQty = 12, .unit = "Box"}}, 1);
    const std::string doc =
        processedReturn(savedReturn({{.quantity = 2, .amount = 240, .unitQty = 12, .unit = "Box"}}));
    EXPECT_EQ(batches("DCI1"), (std::vector<std::pair<double, double>>{{12, 120}}));
    EXPECT_DOUBLE_EQ(item("Stock_In_Hand"), 12);
    EXPECT_DOUBLE_EQ(located(), 12);
    EXPECT_DOUBLE_EQ(number("SELECT Out_Qty FROM Stock_Movement WHERE Document_No = ?", {doc}), 24);
}

TEST_P(PurchaseReturnProcessingTest, InventoryAndTaxAreCreditedAgainstTheAccrual) {
    stockItem("I1", "FIFO");
    stockItem("I2", "FIFO");
    // 15 % of the two taxable lines' 150.
    const std::string number = processedReturn(
        savedReturn({{.quantity = 5, .amount = 100, .taxType = "Taxable"},
                     {.item = "I2", .quantity = 2, .amount = 50, .taxType = "Taxable"}},
                    taxed(0)),
        taxed(0));
    ASSERT_EQ(number.rfind("DCHOPRT", 0), 0u);
    const std::vector<std::pair<std::string, double>> expected = {
        {kInventory, -50}, {"DCHOLI21006", -15}, {"DCHOLI21007", -7.5}, {kInventory, -20}, {kAccrual, 172.5},
        {kVariance, -80}};
    const auto lines = postings(number);
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].first, expected[i].first) << i;
        EXPECT_NEAR(lines[i].second, expected[i].second, 1e-9) << i;
    }
    const Db::Recordset master = row("SELECT * FROM Purchase_Return_Master WHERE Purchase_Rtn_No = ?", {number});
    EXPECT_TRUE(master["Processed_Flag"].toBool());
    EXPECT_FALSE(master["Allow_Cancel_Flag"].toBool());
    EXPECT_EQ(count("Voucher_Master"), 1);  // the vendor's debit memo, which new books raise

    std::string errDesc;
    EXPECT_EQ(processedReturn(number, errDesc), "");
    EXPECT_EQ(errDesc, "Already Processed");
}

// A saved return whose stored line no longer says what its figures were worked from (rewritten
// since) is worked again under its lock when processed: it stores and posts what its lines give.
TEST_P(PurchaseReturnProcessingTest, ProcessingWorksTheFiguresAgainFromTheStoredLines) {
    stockItem("I1", "FIFO");
    const std::string saved = savedReturn({{.quantity = 5, .amount = 100, .taxType = "Taxable"}}, taxed(0));
    db().execute("UPDATE Purchase_Return_Detail SET purchase_rtn_item_amount = 80, purchase_rtn_FC_item_amount = 80"
                 " WHERE Purchase_Rtn_No = ?",
                 {saved});
    const std::string number = processedReturn(saved, taxed(0));
    ASSERT_FALSE(number.empty());
    const Db::Recordset master = row("SELECT * FROM Purchase_Return_Master WHERE Purchase_Rtn_No = ?", {number});
    EXPECT_DOUBLE_EQ(master["Purchase_Rtn_SubTotal"].toDouble(), 80);
    EXPECT_DOUBLE_EQ(master["PR_TaxAmount"].toDouble(), 12);
    EXPECT_DOUBLE_EQ(master["Purchase_Rtn_Amount"].toDouble(), 92);
    EXPECT_NEAR(posted(number, kAccrual), 92, 1e-9);
    EXPECT_TRUE(balanced(number));
}

// A line of 3 whose share of its purchase's discount is 1.00, sent back a unit at a time: the parts
// take 0.33, 0.34 and 0.33 of it by the running total over what was processed before them, the last
// the rest, whether each is saved and processed in turn or all are saved side by side and processed
// the other way round; the vendor is charged back the line's 29.00 to the cent.
TEST_P(PurchaseReturnProcessingTest, ALineSentBackInPartsTakesItsDiscountShareToTheCent) {
    addItem("DCI1", "FIFO");
    for (const bool sideBySide : {false, true}) {
        SCOPED_TRACE(sideBySide ? "saved side by side" : "saved and processed in turn");
        const std::string source = processed(saved({{.quantity = 3, .amount = 30}}, [](AMBPurchase::CashPurchase& p) {
            p.CashPurInvFCDiscAmount = p.CashPurInvDiscAmount = 1;
        }));
        ASSERT_DOUBLE_EQ(number("SELECT Cash_Pur_Inv_Overall_FC_Disc_Amount FROM Cash_Purchase_Detail WHERE "
                                "Cash_Pur_Inv_No = ?",
                                {source}),
                         1);
        const std::string identity = Text::Trim(source.substr(7));
        const auto part = [&] {
            return savedReturn({{.quantity = 1, .amount = 10, .orderPerUnit = 1.0 / 3}}, [&](PurchaseReturn& r) {
                r.Ref_Doc_Type = "CAP";
                r.PurchaseRtnRefNo = r.Refno = identity;
            });
        };
        std::vector<std::string> done;
        if (sideBySide) {
            const std::vector<std::string> parts{part(), part(), part()};
            for (auto it = parts.rbegin(); it != parts.rend(); ++it) done.push_back(processedReturn(*it));
        } else {
            for (int i = 0; i < 3; ++i) done.push_back(processedReturn(part()));
        }
        std::vector<double> shares;
        double charged = 0;
        for (const std::string& number : done) {
            shares.push_back(this->number(
                "SELECT Purchase_Rtn_Overall_FC_Disc_Amount FROM Purchase_Return_Detail WHERE Purchase_Rtn_No = ?",
                {number}));
            charged += posted(number, kAccrual);
            EXPECT_TRUE(balanced(number));
        }
        ASSERT_EQ(shares.size(), 3u);
        for (size_t i = 0; const double share : {0.33, 0.34, 0.33}) EXPECT_DOUBLE_EQ(shares[i++], share) << i;
        EXPECT_NEAR(charged, 29, 1e-9);
    }
}

// Goods that came free go back off the free-goods account at what they leave stock at: the vendor
// is charged back, and its debit memo raised, for the priced goods and the tax it was paid on all
// of them at 15 %, as the cash purchase charged it.
TEST_P(PurchaseReturnProcessingTest, AFreeLineSentBackGoesBackOffTheFreeGoodsAccount) {
    addItem("DCI1", "FIFO");
    addItem("DCI2", "FIFO");
    memoPreference(true);
    const std::string source =
        processed(saved({{.quantity = 5, .amount = 500}, {.item = "I2", .quantity = 2, .amount = 40, .free = true}},
                        [](AMBPurchase::CashPurchase& p) {
                            p.TaxCode = "DCHOT15";
                            p.TaxPercent = 15;
                        }));
    const double owed = number("SELECT COALESCE(SUM(APL_Debit_Amount - APL_Credit_Amount), 0) FROM "
                               "Accounts_Payable_Ledger");
    std::string memo;
    std::string errDesc;
    const std::string number = processedReturn(
        savedReturn({{.quantity = 1, .amount = 100, .taxType = "Taxable"},
                     {.item = "I2", .quantity = 1, .amount = 20, .taxType = "Taxable"}},
                    [&](PurchaseReturn& r) {
                        taxed(0)(r);
                        r.Ref_Doc_Type = "CAP";
                        r.PurchaseRtnRefNo = r.Refno = Text::Trim(source.substr(7));
                    }),
        errDesc, taxed(18), nullptr, &memo);
    ASSERT_FALSE(number.empty()) << errDesc;
    EXPECT_EQ(this->number("SELECT FOC_Flag FROM Purchase_Return_Detail WHERE Purchase_Rtn_No = ? AND Item_Code = 'DCI2'",
                           {number}),
              1);
    EXPECT_DOUBLE_EQ(this->number("SELECT PR_TaxAmount FROM Purchase_Return_Master WHERE Purchase_Rtn_No = ?", {number}),
                     18);
    EXPECT_DOUBLE_EQ(posted(number, "DCHOEX51004"), 20);
    EXPECT_DOUBLE_EQ(posted(number, kInventory), -120);
    EXPECT_DOUBLE_EQ(posted(number, kAccrual), 118);
    EXPECT_DOUBLE_EQ(posted(number, kVariance), 0);
    EXPECT_TRUE(balanced(number));
    ASSERT_FALSE(memo.empty());
    EXPECT_DOUBLE_EQ(posted(memo, "DCHOLI21001"), 118);
    EXPECT_DOUBLE_EQ(this->number("SELECT COALESCE(SUM(APL_Debit_Amount - APL_Credit_Amount), 0) FROM "
                                  "Accounts_Payable_Ledger") - owed,
                     118);
}

// One item bought on two lines, 3 at 10 taking the purchase's discount of 1.00 and 2 free: each
// line sent back by the source line it shows goes back as that line came, the free one off the
// free-goods account and charging the vendor nothing, the other charging its part net of its share
// of the discount. Taken by item, both would fall on the first line.
TEST_P(PurchaseReturnProcessingTest, LinesOfOneItemGoBackAsTheSourceLinesTheyName) {
    addItem("DCI1", "FIFO");
    const std::string source = processed(
        saved({{.quantity = 3, .amount = 30}, {.quantity = 2, .amount = 20, .free = true}},
              [](AMBPurchase::CashPurchase& p) { p.CashPurInvFCDiscAmount = p.CashPurInvDiscAmount = 1; }));
    const std::string number = processedReturn(savedReturn(
        {{.quantity = 1, .amount = 10, .sourceLine = 2}, {.quantity = 1, .amount = 10, .orderPerUnit = 1.0 / 3,
                                                          .sourceLine = 1}},
        [&](PurchaseReturn& r) {
            r.Ref_Doc_Type = "CAP";
            r.PurchaseRtnRefNo = r.Refno = Text::Trim(source.substr(7));
        }));
    ASSERT_FALSE(number.empty());
    const Db::Recordset lines = db().query(
        "SELECT Ref_SL_No, FOC_Flag, Purchase_Rtn_Overall_FC_Disc_Amount FROM Purchase_Return_Detail WHERE "
        "Purchase_Rtn_No = ? ORDER BY SL_No",
        {number});
    ASSERT_EQ(lines.recordCount(), 2u);
    EXPECT_EQ(lines.at(0, "Ref_SL_No").toInt(), 2);
    EXPECT_EQ(lines.at(0, "FOC_Flag").toInt(), 1);
    EXPECT_DOUBLE_EQ(lines.at(0, "Purchase_Rtn_Overall_FC_Disc_Amount").toDouble(), 0);
    EXPECT_EQ(lines.at(1, "Ref_SL_No").toInt(), 1);
    EXPECT_EQ(lines.at(1, "FOC_Flag").toInt(), 0);
    EXPECT_DOUBLE_EQ(lines.at(1, "Purchase_Rtn_Overall_FC_Disc_Amount").toDouble(), 0.33);
    // The free line leaves stock at what its lots give back, off the free-goods account.
    EXPECT_GT(posted(number, "DCHOEX51004"), 0);
    EXPECT_NEAR(posted(number, kAccrual), 9.67, 1e-9);
    EXPECT_EQ(this->number("SELECT Return_Qty FROM Cash_Purchase_Detail WHERE Cash_Pur_Inv_No = ? AND SL_No = 2",
                           {source}),
              1);
    EXPECT_TRUE(balanced(number));
}

// One item bought on two lines, 3 for 30.00 and 2 free worth 9.00, each line in a lot of its own;
// a unit of each sent back by the line it names leaves that line's lot at its own cost, whichever
// lot the costing would take first, inside the year and after it closed. Taken by the costing, the
// free unit would leave at 10.00 (FIFO) or the priced one at 4.50 (LIFO).
TEST_P(PurchaseReturnProcessingTest, EachLineSentBackLeavesTheLotItsSourceLineBroughtIn) {
    struct Case {
        const char* item;
        const char* costing;
        bool yearClosed;
        std::string source = {};
    };
    Case cases[] = {{"LF", "FIFO", false}, {"LL", "LIFO", false}, {"CF", "FIFO", true}, {"CL", "LIFO", true}};
    for (Case& c : cases) {
        addItem(std::string("DC") + c.item, c.costing);
        c.source = bought({{.item = c.item, .quantity = 3, .amount = 30}, {.item = c.item, .quantity = 2, .amount = 9,
                                                                           .free = true}},
                          5);
    }
    const auto sendBack = [&](const Case& c) {
        SCOPED_TRACE(std::string(c.costing) + (c.yearClosed ? " after the close" : " inside the year"));
        const std::string item = std::string("DC") + c.item;
        // The source's lines, priced then free, and what each one's lot holds: quantity x 1000 + value.
        const Db::Recordset lines =
            db().query("SELECT SL_No FROM Cash_Purchase_Detail WHERE Cash_Pur_Inv_No = ? ORDER BY SL_No", {c.source});
        ASSERT_EQ(lines.recordCount(), 2u);
        const int priced = lines.at(0, "SL_No").toInt(), free = lines.at(1, "SL_No").toInt();
        const auto lot = [&](int line) {
            return number("SELECT Total_Purchase_Qty * 1000 + Purchase_Item_Amount FROM Purchase_Log WHERE "
                          "Purchase_Document_No = ? AND Purchase_Document_SL_No = ?",
                          {c.source, line});
        };
        const std::string number = processedReturn(
            savedReturn({{.item = c.item, .quantity = 1, .amount = 4.5, .sourceLine = free},
                         {.item = c.item, .quantity = 1, .amount = 10, .sourceLine = priced}},
                        [&](PurchaseReturn& r) {
                            r.Ref_Doc_Type = "CAP";
                            r.PurchaseRtnRefNo = r.Refno = Text::Trim(c.source.substr(7));
                            if (c.yearClosed) r.PurchaseRtnDate = Text::DateTime::fromDate(2024, 4, 10);
                        }));
        ASSERT_FALSE(number.empty());
        EXPECT_EQ(leftAt(number), (std::vector<double>{4.5, 10}));
        // The free unit off the free-goods account at its own cost; the priced one charged at its cost.
        EXPECT_NEAR(posted(number, "DCHOEX51004"), 4.5, 1e-9);
        EXPECT_NEAR(posted(number, kInventory), -14.5, 1e-9);
        EXPECT_NEAR(posted(number, kVariance), 0, 1e-9);
        EXPECT_TRUE(balanced(number));
        EXPECT_NEAR(lot(priced), 2020, 1e-9);
        EXPECT_NEAR(lot(free), 1004.5, 1e-9);
        EXPECT_NEAR(this->item("Stock_Amount", item), 24.5, 1e-9);
        Invariants::ExpectBalanced(db());
    };
    for (const Case& c : cases)
        if (!c.yearClosed) sendBack(c);
    std::string errDesc;
    ASSERT_TRUE(closedYear(errDesc)) << errDesc;
    for (const Case& c : cases)
        if (c.yearClosed) sendBack(c);
}

// Free goods sent back alone charge the vendor nothing: with the debit memo on, the return is
// processed, leaves the free lot, and raises no memo of nothing (the payable refuses an empty one).
TEST_P(PurchaseReturnProcessingTest, FreeGoodsSentBackAloneRaiseNoMemoOfNothing) {
    addItem("DCFR", "FIFO");
    memoPreference(true);
    const std::string source = bought({{.item = "FR", .quantity = 3, .amount = 30},
                                       {.item = "FR", .quantity = 2, .amount = 9, .free = true}},
                                      5);
    const int free =
        static_cast<int>(number("SELECT MAX(SL_No) FROM Cash_Purchase_Detail WHERE Cash_Pur_Inv_No = ?", {source}));
    std::string errDesc;
    const std::string returned =
        processedReturn(savedReturn({{.item = "FR", .quantity = 1, .amount = 4.5, .sourceLine = free}},
                                    [&](PurchaseReturn& r) {
                                        r.Ref_Doc_Type = "CAP";
                                        r.PurchaseRtnRefNo = r.Refno = Text::Trim(source.substr(7));
                                    }),
                        errDesc);
    ASSERT_FALSE(returned.empty()) << errDesc;
    EXPECT_EQ(count("Voucher_Master"), 0);
    EXPECT_NEAR(posted(returned, "DCHOEX51004"), 4.5, 1e-9);
    EXPECT_TRUE(balanced(returned));
    Invariants::ExpectBalanced(db());
}

// The same lines received on a goods receipt of an order, its priced line 1 and free line 2, and
// billed in the other order, by the receipt's lines or by the order's: each line sent back against
// the bill leaves the lot of the receipt line its bill line took.
TEST_P(PurchaseReturnProcessingTest, ALineSentBackAgainstABillLeavesTheLotOfTheReceiptLineItBilled) {
    DocumentsStoredWithoutPostings();
    const struct {
        const char* item;
        const char* costing;
        bool byOrder;  // the bill names the order's lines, not the receipt's
    } cases[] = {{"BF", "FIFO", false}, {"BL", "LIFO", false}, {"OF", "FIFO", true}, {"OL", "LIFO", true}};
    int identity = 1000;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.costing) + (c.byOrder ? " billed by the order" : " billed by the receipt"));
        const std::string item = std::string("DC") + c.item;
        addItem(item, c.costing);
        ++identity;
        const std::string receipt = "DCHOGRN" + std::to_string(identity), order = "DCHOLPO" + std::to_string(identity);
        db().execute("INSERT INTO Goods_Receive_Master (GRN_No, GRN_Identity, Company_Prefix, Branch_Prefix, "
                     "GRN_Ref_Document_No, Vendor_Code, Processed_Flag) VALUES (?, ?, 'DC', 'HO', ?, 'DCV0001', 1)",
                     {receipt, identity, order});
        const std::string cash =
            bought({{.item = c.item, .quantity = 3, .amount = 30}, {.item = c.item, .quantity = 2, .amount = 9,
                                                                    .free = true}},
                   1);
        // The lots as the receipt's lines would have brought them in.
        db().execute("UPDATE Purchase_Log SET Purchase_Document_No = ?, Purchase_Document_SL_No = 1 + FOC_Flag WHERE "
                     "Purchase_Document_No = ?",
                     {receipt, cash});
        db().execute("INSERT INTO Goods_Receive_Detail (GRN_No, SL_No, Item_Code, Item_Name, Unit_Qty, grn_qty, "
                     "FOC_Flag, POD_SL_NO) VALUES (?, 1, ?, 'Name', 1, 3, 0, 1), (?, 2, ?, 'Name', 1, 2, 1, 2)",
                     {receipt, item, receipt, item});
        const std::string bill = "DCHOPIV" + std::to_string(identity);
        db().execute("INSERT INTO Purchase_Invoice_Master (Purchase_Inv_No, Purchase_Inv_Identity, Company_Prefix, "
                     "Branch_Prefix, Vendor_Code, Processed_Flag) VALUES (?, ?, 'DC', 'HO', 'DCV0001', 1)",
                     {bill, identity});
        for (const auto& [line, received, free] : {std::tuple<int, int, int>{1, 2, 1}, {2, 1, 0}})
            db().execute("INSERT INTO Purchase_Invoice_Detail (Purchase_Inv_No, SL_No, Item_Code, Item_Name, Unit_Qty, "
                         "Purchase_Inv_Qty, Purchase_Inv_Unit_Price, Purchase_Inv_Item_Amount, "
                         "Purchase_Inv_FC_Item_Amount, FOC_Flag, GRN_No, GRN_SL_NO, Order_No) VALUES (?, ?, ?, 'Name', "
                         "1, ?, ?, ?, ?, ?, ?, ?, ?)",
                         {bill, line, item, free ? 2 : 3, free ? 4.5 : 10, free ? 9 : 30, free ? 9 : 30, free,
                          c.byOrder ? Db::Value() : Db::Value(receipt), received, order});
        const std::string number = processedReturn(
            savedReturn({{.item = c.item, .quantity = 1, .amount = 4.5, .sourceLine = 1},
                         {.item = c.item, .quantity = 1, .amount = 10, .sourceLine = 2}},
                        [&](PurchaseReturn& r) {
                            r.Ref_Doc_Type = "INV";
                            r.PurchaseRtnRefNo = r.Refno = std::to_string(identity);
                        }));
        ASSERT_FALSE(number.empty());
        EXPECT_EQ(leftAt(number), (std::vector<double>{4.5, 10}));
        EXPECT_NEAR(this->item("Stock_Amount", item), 24.5, 1e-9);
        EXPECT_TRUE(balanced(number));
    }
}

TEST_P(PurchaseReturnProcessingTest, TheDebitMemoBalancesAndTakesTheNumberGiven) {
    stockItem("I1", "FIFO");
    memoPreference(true);
    db().execute("UPDATE Document_Prefix SET Manual_Flag = 1 WHERE Document_Prefix = 'DRM'");
    // Against the purchase of 10 for 200, bought under the 15 % code.
    const std::string bought = Text::CStr(number("SELECT MAX(Cash_Pur_Inv_Identity) FROM Cash_Purchase_Master"));
    db().execute("UPDATE Cash_Purchase_Master SET TaxCode = 'DCHOT15', CP_TaxRate = 15 WHERE Cash_Pur_Inv_Identity = ?",
                 {Text::Val(bought)});
    auto withDiscount = [&](PurchaseReturn& r) {
        taxed(15)(r);
        r.Ref_Doc_Type = "CAP";
        r.PurchaseRtnRefNo = r.Refno = bought;
        r.PurchaseRtnDiscAmount = r.PurchaseRtnFCDiscAmount = 10;
    };
    // 100 less 10 of the return's own discount, and 15 of tax on the 100.
    const std::string refused = savedReturn({{.quantity = 5, .amount = 100, .taxType = "Taxable"}}, withDiscount);
    std::string errDesc;
    EXPECT_EQ(processedReturn(refused, errDesc), "");
    EXPECT_EQ(errDesc, "Please Enter Valid Numeric Debit Memo No ");

    std::string memo;
    const std::string doc =
        processedReturn(refused, errDesc, [](PurchaseReturn& r) {
            taxed(15)(r);
            r.DebitMemoIdentity = 25;
        }, nullptr, &memo);
    ASSERT_FALSE(doc.empty()) << errDesc;
    EXPECT_EQ(memo, "DCHODRM25");
    EXPECT_TRUE(balanced(memo));
    EXPECT_DOUBLE_EQ(posted(memo, "DCHOLI21001"), 105);
    EXPECT_DOUBLE_EQ(posted(memo, kAccrual), -115);
    EXPECT_DOUBLE_EQ(posted(memo, "DCHOIN41302"), 10);
    EXPECT_DOUBLE_EQ(number("SELECT SUM(APL_Debit_Amount) FROM Accounts_Payable_Ledger WHERE Document_No = ?", {memo}), 105);

    // A goods receipt charged the vendor nothing: its return raises no memo. The receipt it names
    // is stored without its postings, so the accrual has no goods for it to take back.
    DocumentsStoredWithoutPostings();
    db().execute("INSERT INTO Goods_Receive_Master (GRN_No, GRN_Identity, Company_Prefix, Branch_Prefix, Vendor_Code, "
                 "Processed_Flag) VALUES ('DCHOGRN9', 9, 'DC', 'HO', 'DCV0001', 1)");
    db().execute("INSERT INTO Goods_Receive_Detail (GRN_No, SL_No, Item_Code, Item_Name, Unit_Qty, grn_qty, "
                 "GRN_Unit_Price, GRN_Item_Amount, GRN_FC_Item_Amount) VALUES ('DCHOGRN9', 1, 'DCI1', 'Name of I1', 1, 1, 20, 20, 20)");
    const std::string receipt = processedReturn(savedReturn({{.quantity = 1, .amount = 20}}, [](PurchaseReturn& r) {
        r.Ref_Doc_Type = "REC";
        r.PurchaseRtnRefNo = r.Refno = "9";
    }));
    EXPECT_EQ(count("Voucher_Master"), 1);
    EXPECT_TRUE(balanced(receipt));
}

TEST_P(PurchaseReturnProcessingTest, AShortageOrAMissingAccrualLeavesEverythingAsItWas) {
    stockItem("I1", "FIFO");
    stockItem("I2", "LIFO");
    addItem("DCI3");
    bought({{.item = "I3", .quantity = 2, .amount = 20}}, 3);
    const std::string number = savedReturn(
        {{.quantity = 2, .amount = 20}, {.item = "I2", .quantity = 2, .amount = 40}, {.item = "I3", .quantity = 3, .amount = 30}},
        taxed(9));
    const auto before = snapshot();
    std::string errDesc;
    EXPECT_EQ(processedReturn(number, errDesc), "");
    EXPECT_EQ(errDesc, "Unable to Process\rDue to insufficent stock of Item :I3");
    EXPECT_EQ(snapshot(), before);

    const std::string fits = savedReturn({{.quantity = 2, .amount = 20}});
    const auto beforeAccrual = snapshot();
    db().execute("UPDATE Default_Purchase_Preferences SET Pur_Accrual_Account_No = ''");
    EXPECT_EQ(processedReturn(fits, errDesc), "");
    EXPECT_EQ(errDesc, "Set the Default Purchase Accrual account in the Purchase Preferences");
    EXPECT_EQ(snapshot(), beforeAccrual);
}

TEST_P(PurchaseReturnProcessingTest, TwoUsersProcessingOneReturnNumberAndPostItOnce) {
    if (engine() != Testing::Engine::PostgreSQL) GTEST_SKIP() << "one writer at a time on SQLite";
    stockItem("I1", "FIFO");
    const std::string one = savedReturn({{.quantity = 2, .amount = 20}});
    const auto results = twoUsers({one, one}, [&](const std::string& number, std::string& errDesc, Db::Connection* own) {
        return processedReturn(number, errDesc, {}, own);
    });
    EXPECT_EQ((results[0].rfind("DCHOPRT", 0) == 0) + (results[1].rfind("DCHOPRT", 0) == 0), 1)
        << results[0] << " / " << results[1];
    EXPECT_EQ(count("Stock_Movement", "Document_No LIKE 'DCHOPRT%'"), 1);
    EXPECT_DOUBLE_EQ(item("Stock_In_Hand"), 13);
}

// A return saved against a cash purchase and left unprocessed at the year's end: the close lists
// it and waits; deleted, the return gives its source back what it held, the year closes, and the
// whole purchase can go back in the new year.
TEST_P(PurchaseReturnProcessingTest, AReturnSavedAtTheYearEndIsListedAndDeletedGivesItsSourceBack) {
    addItem("DCI1");
    const std::string purchase = bought({{.quantity = 10, .amount = 100}}, 5);
    const std::string identity = Text::Trim(
        row("SELECT Cash_Pur_Inv_Identity FROM Cash_Purchase_Master WHERE Cash_Pur_Inv_No = ?", {purchase})
            ["Cash_Pur_Inv_Identity"].toString());
    const auto against = [&](const Text::DateTime& dated) {
        return [&identity, dated](PurchaseReturn& r) {
            r.Ref_Doc_Type = "CAP";
            r.PurchaseRtnRefNo = r.Refno = identity;
            r.PurchaseRtnDate = dated;
        };
    };
    const auto heldOnSource = [&] {
        return number("SELECT COALESCE(SUM(Return_Qty), 0) FROM Cash_Purchase_Detail WHERE Cash_Pur_Inv_No = ?",
                      {purchase});
    };
    const std::string saved =
        savedReturn({{.quantity = 3, .amount = 30}}, against(Text::DateTime::fromDate(2024, 3, 20)));
    EXPECT_DOUBLE_EQ(heldOnSource(), 3);

    std::string errDesc;
    EXPECT_FALSE(closedYear(errDesc));
    EXPECT_EQ(errDesc, "The financial year cannot be closed while documents dated in it are saved and not processed."
                       " Process or delete each one:\r\nPurchase Return  " + saved + "  20/03/2024  DCV0001");
    EXPECT_EQ(count("Purchase_Return_Master"), 1);

    {
        Db::Transaction transaction(db());
        PurchaseReturn r;
        r.AdoConnectionObject = &db();
        r.PurchaseRtnNo = saved;
        r.LastUpdate = PurchaseTesting::kReturned;
        ASSERT_TRUE(r.Delete_Purchase_Rtn()) << r.ErrDesc();
        transaction.commit();
    }
    EXPECT_EQ(count("Purchase_Return_Master"), 0);
    EXPECT_EQ(count("Purchase_Return_Detail"), 0);
    EXPECT_DOUBLE_EQ(heldOnSource(), 0);
    ASSERT_TRUE(closedYear(errDesc)) << errDesc;

    const std::string all =
        savedReturn({{.quantity = 10, .amount = 100}}, against(Text::DateTime::fromDate(2024, 4, 10)));
    EXPECT_DOUBLE_EQ(heldOnSource(), 10);
    processedReturn(all);
    EXPECT_DOUBLE_EQ(item("Stock_In_Hand"), 0);

    // A processed return is not deleted.
    PurchaseReturn processed;
    processed.AdoConnectionObject = &db();
    processed.PurchaseRtnNo = row("SELECT Purchase_Rtn_No FROM Purchase_Return_Master")["Purchase_Rtn_No"].toString();
    EXPECT_FALSE(processed.Delete_Purchase_Rtn());
    EXPECT_EQ(processed.ErrDesc(), "Already Processed");
    EXPECT_DOUBLE_EQ(heldOnSource(), 10);
}

// Bought at 0.377 in a foreign currency, each line of 10.01 less a share of 1.00 of the purchase's
// discount, and sent back as the form loads the lines (the price at home, the line named): the
// return is kept at home, so the line goes back at what the purchase put it into stock at, and the
// whole return and a line in parts charge back what the purchase posted for those goods.
TEST_P(PurchaseReturnProcessingTest, AForeignPurchaseGoesBackAtWhatItPostedAtHome) {
    addItem("DCI1", "FIFO");
    const struct {
        const char* name;
        std::vector<PurchaseTesting::BoughtLine> bought;
        std::vector<std::vector<double>> returns;  // the quantities of each return, a line each
    } cases[] = {
        {"six lines returned whole", std::vector<PurchaseTesting::BoughtLine>(6, {.amount = 10.01}), {{1, 1, 1, 1, 1, 1}}},
        {"a line of three in two parts", {{.quantity = 3, .amount = 30.03}}, {{1}, {2}}},
        {"a line of three a unit at a time", {{.quantity = 3, .amount = 30.03}}, {{1}, {1}, {1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto foreign = [&](AMBPurchase::CashPurchase& p) {
            p.ForeignCurrencyFlag = true;
            p.ExchangeRate = 0.377;
            p.CashPurInvFCDiscAmount = static_cast<double>(c.bought.size());
        };
        std::string errDesc;
        const std::string source = processed(saved(c.bought, foreign), errDesc, foreign);
        ASSERT_FALSE(source.empty()) << errDesc;
        const double stocked = posted(source, kInventory);
        double charged = 0, credited = 0, varied = 0;
        for (const std::vector<double>& quantities : c.returns) {
            std::vector<ReturnLine> lines;
            for (const double quantity : quantities) lines.push_back({.quantity = quantity});
            auto g = returnGrid(lines);
            Db::Recordset bought = row("SELECT SL_No, Cash_Pur_Inv_Unit_Price, Cash_Pur_Inv_Qty,"
                                       " Cash_Pur_Inv_Overall_FC_Disc_Amount FROM Cash_Purchase_Detail WHERE"
                                       " Cash_Pur_Inv_No = ? ORDER BY SL_No",
                                       {source});
            namespace R = AMBPurchase::PurchaseReturnGrid;
            for (int r = 1; r <= static_cast<int>(lines.size()); ++r, bought.moveNext()) {
                if (bought.eof()) bought.moveFirst();
                g->setText(r, R::SourceLine, Text::CStr(bought["SL_No"].toDouble()));
                g->setText(r, R::FCUnitPrice, Text::CStr(bought["Cash_Pur_Inv_Unit_Price"].toDouble()));
                g->setText(r, R::FCOverallDiscountPerUnit,
                           Text::CStr(bought["Cash_Pur_Inv_Overall_FC_Disc_Amount"].toDouble() /
                                      bought["Cash_Pur_Inv_Qty"].toDouble()));
                AMBPurchase::WorkOutReturnLine(*g, r, 2);
            }
            Db::Transaction transaction(db());
            PurchaseReturn r = purchaseReturn(g.get(), lines);
            r.Ref_Doc_Type = "CAP";
            r.PurchaseRtnRefNo = r.Refno = Text::Trim(source.substr(7));
            ASSERT_TRUE(r.Create_Purchase_Rtn() && r.UpdateReturnSource()) << r.ErrDesc();
            transaction.commit();
            const std::string number = processedReturn(r.PurchaseRtnNo);
            ASSERT_FALSE(number.empty());
            EXPECT_TRUE(balanced(number));
            EXPECT_NEAR(this->number("SELECT Purchase_Rtn_SubTotal FROM Purchase_Return_Master WHERE Purchase_Rtn_No = ?",
                                     {number}),
                        this->number("SELECT SUM(purchase_rtn_item_amount) FROM Purchase_Return_Detail WHERE"
                                     " Purchase_Rtn_No = ?",
                                     {number}),
                        1e-9);
            charged += posted(number, kAccrual);
            credited += posted(number, kInventory);
            // A part leaves its lot at the lot's running total, and is charged at its line's.
            varied += posted(number, kVariance);
        }
        EXPECT_NEAR(varied, 0, 1e-9);
        EXPECT_NEAR(charged, stocked, 1e-9);
        EXPECT_NEAR(credited, -stocked, 1e-9);
    }
}

// A free line received at 0.377, worth 10.01 and taxed 15 %: its receipt credited the free-goods
// account with the tax converted once, 1.50 at 0.377, 0.57, which the line takes back with it,
// not the foreign 1.50.
TEST_P(PurchaseReturnProcessingTest, AForeignFreeLineTakesBackTheTaxItsReceiptCreditedAtHome) {
    stockItem("I1", "FIFO");
    DocumentsStoredWithoutPostings();
    db().execute("INSERT INTO Goods_Receive_Master (GRN_No, GRN_Identity, Company_Prefix, Branch_Prefix, Vendor_Code, "
                 "Processed_Flag, Foreign_Currency_Flag, Exchange_Rate) VALUES ('DCHOGRN9', 9, 'DC', 'HO', 'DCV0001', 1,"
                 " 1, 0.377)");
    db().execute("INSERT INTO Goods_Receive_Detail (GRN_No, SL_No, Item_Code, Item_Name, Unit_Qty, grn_qty, FOC_Flag, "
                 "GRN_Unit_Price, GRN_Item_Amount, GRN_FC_Item_Amount, TaxType, TaxPercent) VALUES ('DCHOGRN9', 1, "
                 "'DCI1', 'Name of I1', 1, 1, 1, 3.77377, 3.77, 10.01, 'Taxable', 15)");
    std::string errDesc;
    const std::string number =
        processedReturn(savedReturn({{.quantity = 1, .amount = 3.77377, .taxType = "Taxable"}},
                                    [](PurchaseReturn& r) {
                                        taxed(0)(r);
                                        r.Ref_Doc_Type = "REC";
                                        r.PurchaseRtnRefNo = r.Refno = "9";
                                    }),
                        errDesc, taxed(0));
    ASSERT_FALSE(number.empty()) << errDesc;
    EXPECT_NEAR(posted(number, "DCHOEX51004") + posted(number, kInventory), 0.57, 1e-9);
    EXPECT_TRUE(balanced(number));
}

// A taxed line of 3 for 9.09 less a share of 1.00 of its document's discount (8.09, taxed 1.21 at
// 15 %: 0.81 to the state, 0.40 to the city), at home and bought at 0.5, sent back a unit at a time
// against its receipt, its bill and its cash purchase: the parts of its amount, of its discount
// share and of each authority's tax add up to what the line came in at, to the cent. Each part
// taxed on its own would give back 1.22.
TEST_P(PurchaseReturnProcessingTest, ALineSentBackInPartsGivesBackEachMoneyFigureOfItsSourceLine) {
    stockItem("I1", "FIFO");
    constexpr const char* kState = "DCHOLI21006";
    constexpr const char* kCity = "DCHOLI21007";
    struct Source {
        double net, share, state, city;  // the line at home as it came in
        std::string number;
        double price;  // a unit, at home, as the return is offered it
        int line = 1;
    };
    int identity = 20;
    // A receipt's or a bill's line as stored, its tax claimed at home. At home its 9.10 for 3 is
    // not its price of 3.03 times 3: its parts give back what it came in at, not 9.09.
    const auto stored = [&](const char* kind, bool foreign) {
        DocumentsStoredWithoutPostings();
        const double rate = foreign ? 0.5 : 1;
        const std::string number = std::string(kind == std::string("REC") ? "DCHOGRN" : "DCHOPIV") + std::to_string(++identity);
        const double fc = foreign ? 9.09 : 9.10, home = foreign ? 4.55 : 9.10, share = foreign ? 0.5 : 1,
                     tax = foreign ? 0.61 : 1.22;
        if (kind == std::string("REC")) {
            db().execute("INSERT INTO Goods_Receive_Master (GRN_No, GRN_Identity, Company_Prefix, Branch_Prefix, "
                         "Vendor_Code, Processed_Flag, Foreign_Currency_Flag, Exchange_Rate) VALUES (?, ?, 'DC', 'HO', "
                         "'DCV0001', 1, ?, ?)",
                         {number, identity, foreign ? 1 : 0, rate});
            db().execute("INSERT INTO Goods_Receive_Detail (GRN_No, SL_No, Item_Code, Item_Name, Unit_Qty, grn_qty, "
                         "GRN_Unit_Price, GRN_Item_Amount, GRN_FC_Item_Amount, PO_Overall_Disc, PO_Overall_FC_Disc, "
                         "TaxType, TaxPercent) VALUES (?, 1, 'DCI1', 'Name of I1', 1, 3, ?, ?, ?, ?, 1, 'Taxable', 15)",
                         {number, foreign ? 1.52 : 3.03, home, fc, share});
        } else {
            db().execute("INSERT INTO Purchase_Invoice_Master (Purchase_Inv_No, Purchase_Inv_Identity, Company_Prefix, "
                         "Branch_Prefix, Vendor_Code, Processed_Flag, Foreign_Currency_Flag, Exchange_Rate) VALUES (?, ?, "
                         "'DC', 'HO', 'DCV0001', 1, ?, ?)",
                         {number, identity, foreign ? 1 : 0, rate});
            db().execute("INSERT INTO Purchase_Invoice_Detail (Purchase_Inv_No, SL_No, Item_Code, Item_Name, Unit_Qty, "
                         "Purchase_Inv_Qty, Purchase_Inv_Unit_Price, Purchase_Inv_Item_Amount, Purchase_Inv_FC_Item_Amount, "
                         "PO_Disc_Amount, PO_FC_Disc_Amount, GRN_Item_Amount, GRN_FC_Item_Amount, GRN_Tax_Amount, "
                         "TaxType, TaxPercent) VALUES (?, 1, 'DCI1', 'Name of I1', 1, 3, ?, ?, ?, ?, 1, ?, ?, ?, "
                         "'Taxable', 15)",
                         {number, foreign ? 1.52 : 3.03, home - share, fc - 1, share, home, fc, tax});
        }
        return Source{.net = home - share, .share = share, .state = foreign ? 0.41 : 0.81, .city = foreign ? 0.20 : 0.41,
                      .number = number, .price = foreign ? 1.52 : 3.03};
    };
    const auto bought = [&](bool foreign) {
        const auto adjust = [foreign](AMBPurchase::CashPurchase& p) {
            p.TaxCode = "DCHOT15";
            p.TaxPercent = 15;
            p.CashPurInvFCDiscAmount = 1;
            p.ForeignCurrencyFlag = foreign;
            if (foreign) p.ExchangeRate = 0.5;
        };
        std::string errDesc;
        const std::string number = processed(saved({{.quantity = 3, .amount = 9.10}}, adjust), errDesc, adjust);
        EXPECT_FALSE(number.empty()) << errDesc;
        const Db::Recordset line = row("SELECT SL_No, Cash_Pur_Inv_Item_Amount, Cash_Pur_Inv_Overall_Disc_Amount, "
                                       "Cash_Pur_Inv_Unit_Price FROM Cash_Purchase_Detail WHERE Cash_Pur_Inv_No = ?",
                                       {number});
        const double share = line["Cash_Pur_Inv_Overall_Disc_Amount"].toDouble();
        return Source{.net = line["Cash_Pur_Inv_Item_Amount"].toDouble() - share, .share = share,
                      .state = posted(number, kState), .city = posted(number, kCity), .number = number,
                      .price = line["Cash_Pur_Inv_Unit_Price"].toDouble(),
                      .line = line["SL_No"].toInt()};
    };
    for (const char* kind : {"REC", "INV", "CAP"})
        for (const bool foreign : {false, true}) {
            SCOPED_TRACE(std::string(kind) + (foreign ? " bought at 0.5" : " at home"));
            const Source source = kind == std::string("CAP") ? bought(foreign) : stored(kind, foreign);
            ASSERT_FALSE(source.number.empty());
            double net = 0, share = 0, state = 0, city = 0;
            for (int part = 0; part < 3; ++part) {
                std::string errDesc;
                const std::string number = processedReturn(
                    savedReturn({{.quantity = 1, .amount = source.price, .taxType = "Taxable",
                                  .orderPerUnit = source.share / 3, .sourceLine = source.line}},
                                [&](PurchaseReturn& r) {
                                    taxed(0)(r);
                                    r.Ref_Doc_Type = kind;
                                    r.PurchaseRtnRefNo = r.Refno = Text::Trim(source.number.substr(7));
                                }),
                    errDesc, taxed(0));
                ASSERT_FALSE(number.empty()) << errDesc;
                net += this->number("SELECT SUM(purchase_rtn_item_amount) FROM Purchase_Return_Detail WHERE "
                                    "Purchase_Rtn_No = ?",
                                    {number});
                share += this->number("SELECT SUM(Purchase_Rtn_Overall_Disc_Amount + COALESCE("
                                      "Purchase_Rtn_Overall_Inv_Disc_Amt, 0)) FROM Purchase_Return_Detail WHERE "
                                      "Purchase_Rtn_No = ?",
                                      {number});
                state -= posted(number, kState);
                city -= posted(number, kCity);
                EXPECT_TRUE(balanced(number));
                EXPECT_TRUE(RoundingChecks::AmountsRoundedToDigits(db()));  // each part's home twins too
            }
            EXPECT_NEAR(net, source.net, 1e-9);
            EXPECT_NEAR(share, source.share, 1e-9);
            EXPECT_NEAR(state, source.state, 1e-9);
            EXPECT_NEAR(city, source.city, 1e-9);
        }
}

// A return is taxed as its source was, whatever rate it is handed: 2 of 10 bought for 100.00 under
// 15 % (10 + 5) give back 3.00, 2.00 and 1.00, also once the code has lost its 5 %; without a
// source it takes its code's rate in the books, at its save and at its processing.
TEST_P(PurchaseReturnProcessingTest, AReturnIsTaxedAsItsSourceWasOrAtItsCodesRateInTheBooks) {
    addItem("DCI1", "FIFO");
    constexpr const char* kState = "DCHOLI21006";
    constexpr const char* kCity = "DCHOLI21007";
    const auto atFifteen = [](AMBPurchase::CashPurchase& p) {
        p.TaxCode = "DCHOT15";
        p.TaxPercent = 15;
    };
    std::string errDesc;
    const std::string purchase = processed(saved({{.quantity = 10, .amount = 100}}, atFifteen), errDesc, atFifteen);
    ASSERT_FALSE(purchase.empty()) << errDesc;
    ASSERT_DOUBLE_EQ(posted(purchase, kCity), 5);
    const std::string identity = Text::CStr(number("SELECT Cash_Pur_Inv_Identity FROM Cash_Purchase_Master"));
    const int line = static_cast<int>(number("SELECT SL_No FROM Cash_Purchase_Detail"));
    const auto handedNine = [](PurchaseReturn& r) {
        r.TaxCode = "DCHOT15";
        r.TaxPercent = 9;
    };
    const struct {
        const char* name;
        bool sourced;
        bool codeLosesItsFive;  // between the save and the processing
        double amount, tax, total, state, city;
    } cases[] = {
        {"of the purchase, handed 9 %", true, false, 20, 3, 23, -2, -1},
        {"of the purchase, its code changed since", true, true, 20, 3, 23, -2, -1},
        {"without a source, handed 9 %", false, false, 100, 15, 115, -10, -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string saved = savedReturn({{.quantity = c.sourced ? 2.0 : 1.0, .amount = c.amount,
                                                .taxType = "Taxable", .sourceLine = c.sourced ? line : 0}},
                                              [&](PurchaseReturn& r) {
                                                  handedNine(r);
                                                  if (!c.sourced) return;
                                                  r.Ref_Doc_Type = "CAP";
                                                  r.PurchaseRtnRefNo = r.Refno = identity;
                                              });
        ASSERT_FALSE(saved.empty());
        const auto stored = [&](const std::string& number) {
            return row("SELECT PR_TaxRate, PR_TaxAmount, Purchase_Rtn_Amount FROM Purchase_Return_Master WHERE "
                       "Purchase_Rtn_No = ?",
                       {number});
        };
        EXPECT_DOUBLE_EQ(stored(saved)["PR_TaxRate"].toDouble(), 15);
        EXPECT_DOUBLE_EQ(stored(saved)["PR_TaxAmount"].toDouble(), c.tax);
        if (c.codeLosesItsFive) db().execute("DELETE FROM TaxCodeDetails WHERE TaxCode = 'DCHOT15' AND TaxAuthorityCode = 'DCHOA2'");
        const std::string number = processedReturn(saved, errDesc, handedNine);
        ASSERT_FALSE(number.empty()) << errDesc;
        EXPECT_DOUBLE_EQ(stored(number)["PR_TaxAmount"].toDouble(), c.tax);
        EXPECT_DOUBLE_EQ(stored(number)["Purchase_Rtn_Amount"].toDouble(), c.total);
        EXPECT_DOUBLE_EQ(posted(number, kState), c.state);
        EXPECT_DOUBLE_EQ(posted(number, kCity), c.city);
        EXPECT_TRUE(balanced(number));
        if (c.codeLosesItsFive)
            db().execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityName, TaxAuthorityRate) "
                         "VALUES ('DCHOT15', 'DCHOA2', 'City', 5)");
    }
}

// A return made at a rate stores its lines' home share of the order's discount rounded once, as
// every home twin: 0.17 at 0.5 is 0.09, not 0.085.
TEST_P(PurchaseReturnProcessingTest, AReturnAtARateStoresItsHomeDiscountShareRounded) {
    stockItem("I1", "FIFO");
    const std::string number = savedReturn({{.quantity = 1, .amount = 3, .orderPerUnit = 0.17}},
                                           [](PurchaseReturn& r) {
                                               r.ForeignCurrencyFlag = true;
                                               r.ExchangeRate = 0.5;
                                           });
    ASSERT_FALSE(number.empty());
    EXPECT_DOUBLE_EQ(this->number("SELECT Purchase_Rtn_Overall_Disc_Amount FROM Purchase_Return_Detail WHERE "
                                  "Purchase_Rtn_No = ?",
                                  {number}),
                     0.09);
    EXPECT_TRUE(RoundingChecks::AmountsRoundedToDigits(db()));
}

AMB_DATABASE_TEST_SUITE(PurchaseReturnProcessingTest);

}  // namespace PurchaseReturnProcessingTests
