// An order billed once along its chain: order → receipts → invoices of the order or of its
// receipts, in any order and racing each other.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Components/AMBAccounts/IncomeStatement.h"
#include "Components/AMBPurchase/PurchaseReturn.h"
#include "Components/AMBSystem/SavedDocumentDeletion.h"
#include "Components/AMBPurchase/tests/PurchaseInvoiceFixture.h"
#include "Database/Invariants/ChainChecks.h"
#include "Database/Testing/TableSnapshot.h"

namespace {

using AMBPurchase::PurchaseInvoice;
using PurchaseTesting::InvoiceLine;
using PurchaseTesting::ReceiptLine;
namespace Col = AMBPurchase::PurchaseInvoiceGrid;

constexpr const char* kOverBilled = "Quantity is more than the quantity left to invoice for Item Name of I1";

class OrderBillingTest : public PurchaseTesting::PurchaseInvoiceTest {
protected:
    // A processed order of the vendor's, without lines.
    void addVendorOrder(const std::string& order) {
        addOrder(order);
        db().execute("UPDATE LPO_Master SET Vendor_name = 'Harbour Supplies', Currency_Code = 'USD' WHERE LPO_No = ?",
                     {order});
    }
    // An order of 2 × 100 of I1 and 3 × 100 of I2, processed.
    void addOrderOf500(const std::string& order) {
        addVendorOrder(order);
        for (int line : {1, 2}) {
            const double quantity = line == 1 ? 2 : 3;
            db().execute("INSERT INTO LPO_Detail (LPO_No, SL_No, Item_Code, Item_Name, Unit_Code, Unit_Name, Unit_Qty, "
                         "LPO_Qty, LPO_Unit_Price, LPO_Item_Amount, LPO_FCItem_Amount, TaxType, Received_Qty) VALUES "
                         "(?, ?, ?, ?, '1', 'Each', 1, ?, 100, ?, ?, 'Exempted', 0)",
                         {order, line, "DCI" + std::to_string(line), "Name of I" + std::to_string(line), quantity,
                          quantity * 100, quantity * 100});
        }
    }

    // An order of 2 of I1 for `amount`, `share` of the order's discount on it, on `account`, processed.
    void addOrderOfTwo(const std::string& order, double amount, double share, const std::string& account) {
        addVendorOrder(order);
        db().execute("INSERT INTO LPO_Detail (LPO_No, SL_No, Item_Code, Item_Name, Unit_Code, Unit_Name, Unit_Qty, LPO_Qty, "
                     "LPO_Unit_Price, LPO_Item_Amount, LPO_FCItem_Amount, LPO_Overall_Disc, LPO_Overall_FC_Disc, TaxType, "
                     "Received_Qty, Account_No) VALUES (?, 1, 'DCI1', 'Name of I1', '1', 'Each', 1, 2, ?, ?, ?, ?, ?, "
                     "'Exempted', 0, ?)",
                     {order, amount / 2, amount, amount, share, share, account});
    }

    // A note of the order receiving the given quantities of its two lines, processed.
    void receive(const std::string& order, double first, double second) {
        std::vector<ReceiptLine> lines;
        if (first > 0) lines.push_back({.item = "I1", .ordered = 2, .received = first, .orderLine = 1});
        if (second > 0) lines.push_back({.item = "I2", .ordered = 3, .received = second, .orderLine = 2});
        std::string errDesc;
        const std::string note = saved(lines, errDesc, [&](AMBPurchase::GRN& n) { n.GRNRefDocumentNo = order; });
        ASSERT_FALSE(note.empty()) << errDesc;
        ASSERT_FALSE(processed(note).empty());
    }

    // The invoice form's grid filled by a source, as the form's lookup leaves it.
    std::unique_ptr<GridModel::Grid> offered(const std::function<bool(PurchaseInvoice&)>& load) {
        auto g = std::make_unique<GridModel::Grid>(2, Col::Columns);
        PurchaseInvoice source;
        source.ConnectionString = connectionString();
        source.PInvoiceGridName = g.get();
        source.VendorCode = "DCV0001";
        source.Purchase_Type = "Item";
        EXPECT_TRUE(load(source)) << source.ErrDesc();
        return g;
    }
    std::unique_ptr<GridModel::Grid> orderLines(const std::string& order) {
        return offered([&](PurchaseInvoice& i) {
            i.InvoiceType = i.RefInvoiceType = "LPO";
            i.PONo = order;
            return i.Get_PO_details();
        });
    }
    std::unique_ptr<GridModel::Grid> receiptLines(const std::string& order) {
        auto g = offered([](PurchaseInvoice& i) { return i.Get_GRN_details(); });
        // The user ticks the lines of this order.
        for (int r = 1; r < g->rows(); ++r) g->setText(r, Col::Tick, g->text(r, Col::FullOrderNo) == order ? "-1" : "0");
        return g;
    }
    // What the grid offers: item and quantity per line.
    static std::vector<std::string> offer(const GridModel::Grid& g) {
        std::vector<std::string> lines;
        for (int r = 1; r < g.rows() && !g.text(r, Col::ItemCode).empty(); ++r)
            lines.push_back(g.text(r, Col::ItemCode) + " x " + g.text(r, Col::Quantity));
        return lines;
    }

    // Saves the ticked lines of the grid with the totals the form shows; the temporary number.
    // Saved as the form totals it, the lines' tax (`tax`) on top.
    std::string save(GridModel::Grid& g, const Adjust& adjust = {}, double tax = 0) {
        double total = 0;
        for (int r = 1; r < g.rows(); ++r)
            if (g.isTicked(r, Col::Tick))
                total += g.value(r, Col::FCNetAmount) != 0 ? g.value(r, Col::FCNetAmount) : g.value(r, Col::FCAmount);
        Db::Transaction saving(db());
        PurchaseInvoice inv = invoice(&g, {});
        if (adjust) adjust(inv);
        inv.PurchaseInvSubTotal = inv.PurchaseInvFCSubTotal = total;
        inv.PurchaseInvAmount = inv.PurchaseInvFCAmount = total + tax;
        EXPECT_TRUE(inv.Create_Purchase_Invoice()) << inv.ErrDesc();
        saving.commit();
        return inv.PurchaseInvNo;
    }
    // An invoice of the order's lines offered, all but the rows left unticked.
    std::string savedOrderInvoice(const std::string& order, const std::set<int>& unticked = {}) {
        auto g = orderLines(order);
        for (int r : unticked) g->setText(r, Col::Tick, "0");
        return save(*g, fromOrder("LPO", order));
    }
    std::string process(const std::string& saved, std::string& errDesc, const std::string& order = "") {
        return processedInvoice(saved, errDesc, order.empty() ? Adjust{} : fromOrder("LPO", order));
    }
    void billOrder(const std::string& order, const std::set<int>& unticked = {}) {
        std::string errDesc;
        EXPECT_NE(process(savedOrderInvoice(order, unticked), errDesc, order), "") << errDesc;
    }
    void billReceipts(const std::string& order) {
        auto g = receiptLines(order);
        std::string errDesc;
        EXPECT_NE(process(save(*g), errDesc), "") << errDesc;
    }

    // Goods of I2 sent back, as the return form saves them against a receipt ("REC") or an invoice
    // ("INV") and counts them on it, then processed; "" or what was refused.
    std::string sendBack(const char* kind, const std::string& source, double quantity) {
        namespace R = AMBPurchase::PurchaseReturnGrid;
        GridModel::Grid g(3, R::Columns);
        const std::vector<std::pair<int, std::string>> cells = {
            {R::Tick, "-1"},           {R::ItemCode, "I2"},      {R::ItemName, "Name of I2"},
            {R::UnitCode, "1"},        {R::Unit, "Each"},        {R::UnitQty, "1"},
            {R::Quantity, Text::CStr(quantity)}, {R::FCUnitPrice, "100"}, {R::FCAmount, Text::CStr(quantity * 100)},
            {R::Amount, Text::CStr(quantity * 100)}, {R::LocationCode, "1"}, {R::LocationName, "Location1"}};
        for (const auto& [col, text] : cells) g.setText(1, col, text);
        std::string number;
        {
            Db::Transaction saving(db());
            AMBPurchase::PurchaseReturn r;
            r.AdoConnectionObject = &db();
            r.ConnectionString = connectionString();
            r.CompanyPrefix = "DC";
            r.BranchPrefix = "HO";
            r.DocumentPrefix = "PRT";
            r.CurrencyCode = "USD";
            r.ExchangeRate = 1;
            r.PurchaseRtnDate = PurchaseTesting::kInvoiced.datePart();
            r.VendorCode = "DCV0001";
            r.VendorName = "Harbour Supplies";
            r.Ref_Doc_Type = kind;
            r.Refno = r.PurchaseRtnRefNo = source.substr(7);
            r.PurchaseRtnSubTotal = r.PurchaseRtnFCSubTotal = r.PurchaseRtnAmount = r.PurchaseRtnFCAmount = quantity * 100;
            r.LastUpdate = PurchaseTesting::kInvoiced;
            r.PurRetGridName = &g;
            if (!r.Create_Purchase_Rtn() || !r.UpdateReturnSource()) return r.ErrDesc();
            saving.commit();
            number = r.PurchaseRtnNo;
        }
        Db::Transaction processing(db());
        AMBPurchase::PurchaseReturn r;
        r.PurchaseRtnNo = number;
        r.AdoConnectionObject = &db();
        r.ConnectionString = connectionString();
        r.TaxType = "PR";
        r.StockMovementPrefix = "STM";
        r.LastUpdate = PurchaseTesting::kInvoiced;
        if (!r.Process_Return()) return r.ErrDesc();
        processing.commit();
        return "";
    }
    std::string receiptOf(const std::string& order) {
        return db().scalar("SELECT MAX(GRN_No) FROM Goods_Receive_Master WHERE GRN_Ref_Document_No = ?", {order}).toString();
    }
    std::string lastInvoice() {
        return db().scalar("SELECT MAX(Purchase_Inv_No) FROM Purchase_Invoice_Master WHERE Processed_Flag = 1").toString();
    }
    double stockOfI2() { return number("SELECT Stock_In_Hand FROM Item_Master WHERE Item_Code = 'DCI2'"); }

    double accrual() {
        return number("SELECT COALESCE(SUM(GL_Debit_Amount - GL_Credit_Amount), 0) FROM General_Ledger WHERE "
                      "Account_No = ?",
                      {kAccrual});
    }
};

TEST_P(OrderBillingTest, AnOrderIsBilledOnceWhicheverWayItsInvoicesCome) {
    addItem("DCI1");
    addItem("DCI2");
    struct Case {
        const char* name;
        std::function<void(const std::string& order)> flow;
    };
    const std::vector<Case> cases = {
        {"whole, by its receipt",
         [&](const std::string& o) {
             receive(o, 2, 3);
             billReceipts(o);
         }},
        {"whole, by the order before the goods",
         [&](const std::string& o) {
             billOrder(o);
             receive(o, 2, 3);
         }},
        {"two invoices by line",
         [&](const std::string& o) {
             billOrder(o, {2});
             EXPECT_EQ(offer(*orderLines(o)), (std::vector<std::string>{"I2 x 3"}));
             billOrder(o);
             receive(o, 2, 3);
         }},
        {"two invoices by quantity",
         [&](const std::string& o) {
             receive(o, 1, 3);
             billReceipts(o);
             const auto rest = orderLines(o);
             EXPECT_EQ(offer(*rest), (std::vector<std::string>{"I1 x 1"}));
             EXPECT_DOUBLE_EQ(rest->value(1, Col::FCNetAmount), 100);
             billOrder(o);
             receive(o, 1, 0);
         }},
        {"an order invoice racing a receipt",
         [&](const std::string& o) {
             const std::string ofOrder = savedOrderInvoice(o);
             receive(o, 2, 3);
             const std::string ofReceipt = save(*receiptLines(o));
             std::string errDesc;
             EXPECT_NE(process(ofOrder, errDesc, o), "") << errDesc;
             EXPECT_EQ(process(ofReceipt, errDesc), "");
             EXPECT_EQ(errDesc, "GRN Already Processed For Item Name of I1");
         }},
        {"a receipt invoice winning the race",
         [&](const std::string& o) {
             const std::string ofOrder = savedOrderInvoice(o);
             receive(o, 2, 3);
             billReceipts(o);
             std::string errDesc;
             EXPECT_EQ(process(ofOrder, errDesc, o), "");
             EXPECT_EQ(errDesc, kOverBilled);
         }},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string order = "DCHOLPO1" + std::to_string(++n);
        addOrderOf500(order);
        const double owed = vendorBalance();
        const double accrued = accrual();
        k.flow(order);
        EXPECT_DOUBLE_EQ(vendorBalance() - owed, 500);
        EXPECT_NEAR(accrual() - accrued, 0, 1e-9);
        EXPECT_EQ(count("LPO_Master", "LPO_No = ? AND Invoiced_Flag = 1", {order}), 1);
        // Nothing is left to offer, and an invoice billing a line again is refused naming it.
        EXPECT_EQ(count("GRNforInvoicing", "\"Order No\" = ?", {order}), 0);
        EXPECT_TRUE(offer(*orderLines(order)).empty());
        std::string errDesc;
        const std::string again = savedInvoice(
            {{.qty = 2, .price = 100, .amount = 200, .sourceAmount = 200, .sourcePrice = 100, .order = order.c_str()}},
            fromOrder("LPO", order), true);
        EXPECT_EQ(process(again, errDesc, order), "");
        EXPECT_EQ(errDesc, kOverBilled);
    }
}

TEST_P(OrderBillingTest, AWholeReceiptTakesTheOrdersAmountThatItsBillClears) {
    addItem("DCI1");
    addItem("DCI2");
    const std::string order = "DCHOLPO31";
    addOrderOf500(order);
    // Three for 10.00: a unit price of 3.33 would receive 9.99.
    db().execute("UPDATE LPO_Detail SET LPO_Unit_Price = 3.3333333, LPO_Item_Amount = 10, LPO_FCItem_Amount = 10 WHERE"
                 " LPO_No = ? AND SL_No = 2",
                 {order});
    billOrder(order);
    receive(order, 2, 3);
    EXPECT_DOUBLE_EQ(vendorBalance(), 210);
    EXPECT_NEAR(accrual(), 0, 1e-9);
}

// Three for 10.00 received in parts: each receipt its quantity's share, the one that completes the
// line what is left, so that the receipts and their bills come to the line to the cent.
TEST_P(OrderBillingTest, PartialReceiptsOfALineAndTheirBillsAddUpToIt) {
    addItem("DCI1");
    addItem("DCI2");
    const std::vector<std::vector<double>> cases = {{1, 2}, {2, 1}, {1, 1, 1}};
    for (size_t c = 0; c < cases.size(); ++c) {
        const std::string order = "DCHOLPO4" + std::to_string(c);
        SCOPED_TRACE(order);
        addOrderOf500(order);
        db().execute("UPDATE LPO_Detail SET LPO_Unit_Price = 3.3333333, LPO_Item_Amount = 10, LPO_FCItem_Amount = 10"
                     " WHERE LPO_No = ? AND SL_No = 2",
                     {order});
        const double owed = vendorBalance();
        for (const double part : cases[c]) receive(order, 0, part);
        EXPECT_DOUBLE_EQ(number("SELECT SUM(d.GRN_FC_Item_Amount) FROM Goods_Receive_Detail d JOIN Goods_Receive_Master m"
                                " ON m.GRN_No = d.GRN_No WHERE m.GRN_Ref_Document_No = ?",
                                {order}),
                         10);
        billReceipts(order);
        EXPECT_DOUBLE_EQ(vendorBalance() - owed, 10);
        EXPECT_NEAR(accrual(), 0, 1e-9);
    }
}

TEST_P(OrderBillingTest, AnOrderInvoiceAndAReceiptInvoiceProcessedAtOnceBillTheGoodsOnce) {
    if (engine() != Testing::Engine::PostgreSQL) GTEST_SKIP() << "one writer at a time on SQLite";
    addItem("DCI1");
    addItem("DCI2");
    const std::string order = "DCHOLPO21";
    addOrderOf500(order);
    const std::string ofOrder = savedOrderInvoice(order);
    receive(order, 2, 3);
    const std::string ofReceipt = save(*receiptLines(order));
    // Typed numbers: the two take no counter lock that would queue them.
    const int typed = 70;
    const auto results = twoUsers({ofOrder, ofReceipt}, [&](const std::string& saved, std::string& errDesc,
                                                             Db::Connection* own) {
        const Adjust byOrder = saved == ofOrder ? fromOrder("LPO", order) : Adjust{};
        const int identity = saved == ofOrder ? typed : typed + 1;
        return processedInvoice(saved, errDesc,
                                [&](PurchaseInvoice& i) {
                                    if (byOrder) byOrder(i);
                                    i.DocFlag = true;
                                    i.manualDocIdentity = identity;
                                },
                                own);
    });
    const int refused = (results[0].rfind("refused: ", 0) == 0) + (results[1].rfind("refused: ", 0) == 0);
    EXPECT_EQ(refused, 1) << results[0] << " / " << results[1];
    EXPECT_DOUBLE_EQ(vendorBalance(), 500);
    EXPECT_NEAR(accrual(), 0, 1e-9);
}

// An order of 2 + 3 received whole and 1 of the 3 sent back against the receipt: the 4 kept are
// billed (400.00) by the receipt or by the order, and the order is billed in full.
TEST_P(OrderBillingTest, GoodsSentBackAgainstTheirReceiptAreNotBilled) {
    addItem("DCI1");
    addItem("DCI2");
    int n = 0;
    for (const bool byOrder : {false, true}) {
        SCOPED_TRACE(byOrder ? "billed by the order" : "billed by the receipt");
        const std::string order = "DCHOLPO5" + std::to_string(++n);
        addOrderOf500(order);
        const double owed = vendorBalance();
        receive(order, 2, 3);
        EXPECT_DOUBLE_EQ(-accrual(), 500);  // a credit
        ASSERT_EQ(sendBack("REC", receiptOf(order), 1), "");
        EXPECT_DOUBLE_EQ(-accrual(), 400);
        EXPECT_DOUBLE_EQ(stockOfI2(), 2 * n);
        const auto offer = byOrder ? orderLines(order) : receiptLines(order);
        EXPECT_EQ(this->offer(*offer), (std::vector<std::string>{"I1 x 2", "I2 x 2"}));
        EXPECT_DOUBLE_EQ(offer->value(2, Col::FCNetAmount), 200);
        if (byOrder) billOrder(order);
        else billReceipts(order);
        EXPECT_DOUBLE_EQ(vendorBalance() - owed, 400);
        EXPECT_NEAR(accrual(), 0, 1e-9);
        EXPECT_EQ(count("LPO_Master", "LPO_No = ? AND Invoiced_Flag = 1", {order}), 1);
        EXPECT_TRUE(this->offer(*orderLines(order)).empty());
        EXPECT_EQ(count("GRNforInvoicing", "\"Order No\" = ?", {order}), 0);
        EXPECT_TRUE(ChainChecks::PurchaseAccrualHoldsUnbilledGoods(db()));
    }
}

// A billed receipt line goes back against its bill, which charges the vendor back; the receipt
// refuses it, and what went back against either counts once.
TEST_P(OrderBillingTest, ABilledReceiptLineIsReturnedAgainstItsBillAndCountedOnce) {
    addItem("DCI1");
    addItem("DCI2");
    db().execute("UPDATE Default_Purchase_Preferences SET Generate_Debit_Memo = 1");
    const std::string order = "DCHOLPO61";
    addOrderOf500(order);
    receive(order, 2, 3);
    const std::string receipt = receiptOf(order);
    billReceipts(order);
    const std::string bill = lastInvoice();
    EXPECT_DOUBLE_EQ(vendorBalance(), 500);
    EXPECT_EQ(count("QueryPurchaseReturnPurchaseReceive", "GRN_No = ?", {receipt}), 0);

    const std::string before = Testing::TableSnapshot(db(), {"Goods_Receive_Detail", "General_Ledger"});
    EXPECT_EQ(sendBack("REC", receipt, 1), "The line of Name of I2 has been invoiced: return it against the invoice.");
    EXPECT_EQ(Testing::TableSnapshot(db(), {"Goods_Receive_Detail", "General_Ledger"}), before);

    ASSERT_EQ(sendBack("INV", bill, 1), "");
    EXPECT_DOUBLE_EQ(vendorBalance(), 400);
    EXPECT_NEAR(accrual(), 0, 1e-9);
    EXPECT_DOUBLE_EQ(stockOfI2(), 2);
    EXPECT_EQ(sendBack("INV", bill, 3), "Return Quantity is more than the Purchased Quantity for Item Name of I2");
    ASSERT_EQ(sendBack("INV", bill, 2), "");
    EXPECT_DOUBLE_EQ(vendorBalance(), 200);
    EXPECT_DOUBLE_EQ(stockOfI2(), 0);
    EXPECT_TRUE(ChainChecks::PurchaseAccrualHoldsUnbilledGoods(db()));
}

// A bill of the receipt saved, then 1 sent back against the receipt before the bill is processed:
// the bill no longer fits and is refused; a new one bills the 4 kept.
TEST_P(OrderBillingTest, ABillSavedBeforeAReturnAgainstItsReceiptBillsOnlyWhatWasKept) {
    addItem("DCI1");
    addItem("DCI2");
    const std::string order = "DCHOLPO71";
    addOrderOf500(order);
    receive(order, 2, 3);
    const std::string stale = save(*receiptLines(order));
    ASSERT_EQ(sendBack("REC", receiptOf(order), 1), "");
    std::string errDesc;
    EXPECT_EQ(process(stale, errDesc), "");
    EXPECT_EQ(errDesc, "Quantity is more than the quantity left to invoice for Item Name of I2");
    // The refused bill holds its lines while it stands: given up, they are offered again.
    db().execute("UPDATE Purchase_Invoice_Master SET Cancel_Flag = 1 WHERE Purchase_Inv_No = ?", {stale});
    billReceipts(order);
    EXPECT_DOUBLE_EQ(vendorBalance(), 400);
    EXPECT_NEAR(accrual(), 0, 1e-9);
    EXPECT_EQ(count("LPO_Master", "LPO_No = ? AND Invoiced_Flag = 1", {order}), 1);
    EXPECT_TRUE(ChainChecks::PurchaseAccrualHoldsUnbilledGoods(db()));
}

// Two receipts of one line of 2 for 1.55 (less 0.06 of the order's discount) saved side by side,
// each worked out at its save (0.78, then the rest 0.77): the one processed first takes its share,
// 0.78, and the one that completes the line the rest, whichever was saved first. Kept at its save,
// a receipt processed before another that is then given up leaves the next one short: 1.54.
TEST_P(OrderBillingTest, ReceiptsSavedSideBySideTakeTheirSharesInTheOrderTheyAreProcessed) {
    addItem("DCI1");
    struct Case {
        const char* name;
        bool firstGivenUp;  // the first saved deleted once the second is processed, a third received
    };
    int n = 0;
    for (const Case& c : {Case{"the later processed first", false}, Case{"the first given up", true}}) {
        SCOPED_TRACE(c.name);
        const std::string order = "DCHOLPO9" + std::to_string(++n);
        addOrderOfTwo(order, 1.55, 0.06, "DCHOAS11002");
        const auto save = [&] {
            std::string errDesc;
            const std::string note = saved({{.ordered = 2, .received = 1, .share = 0.06}}, errDesc,
                                           [&](AMBPurchase::GRN& r) { r.GRNRefDocumentNo = order; });
            EXPECT_FALSE(note.empty()) << errDesc;
            return note;
        };
        const std::string first = save(), second = save();
        std::vector<std::string> receipts = {processed(second)};
        if (c.firstGivenUp) {
            std::string refusal;
            Db::Transaction deleting(db());
            ASSERT_TRUE(AMBSystem::DeleteSavedDocument(db(), AMBPurchase::GRNTables, first, "Already Processed", refusal))
                << refusal;
            deleting.commit();
            receipts.push_back(processed(save()));
        } else {
            receipts.push_back(processed(first));
        }
        const auto figure = [&](const char* column, const std::string& receipt) {
            return number(std::string("SELECT ") + column + " FROM Goods_Receive_Detail WHERE GRN_No = ?", {receipt});
        };
        EXPECT_DOUBLE_EQ(figure("GRN_FC_Item_Amount", receipts[0]), 0.78);
        EXPECT_DOUBLE_EQ(figure("GRN_FC_Item_Amount", receipts[1]), 0.77);
        EXPECT_DOUBLE_EQ(figure("PO_Overall_FC_Disc", receipts[0]), 0.03);
        EXPECT_DOUBLE_EQ(figure("PO_Overall_Disc", receipts[1]), 0.03);
        EXPECT_DOUBLE_EQ(number("SELECT GRN_Total_Amount FROM Goods_Receive_Master WHERE GRN_No = ?", {receipts[0]}), 0.75);
        EXPECT_DOUBLE_EQ(number("SELECT GRN_Total_Amount FROM Goods_Receive_Master WHERE GRN_No = ?", {receipts[1]}), 0.74);
        const double owed = vendorBalance();
        billReceipts(order);
        EXPECT_DOUBLE_EQ(vendorBalance() - owed, 1.49);
        EXPECT_NEAR(accrual(), 0, 1e-9);
        EXPECT_TRUE(ChainChecks::PurchaseAccrualHoldsUnbilledGoods(db()));
    }
}

// An order of 3 of a LIFO item received 2, then 1, on one day and billed whole; 1 sent back against
// the bill is counted on its first line, so it leaves the lot of the first receipt, whether the bill
// named the receipts or billed the order: the lot the newest-first order would reach is not the one
// the return took back.
TEST_P(OrderBillingTest, AReturnAgainstABillOfTwoReceiptsLeavesTheLotOfTheLineItIsCountedOn) {
    addItem("DCI1");
    addItem("DCI2", "LIFO");
    int n = 0;
    for (const bool byOrder : {false, true}) {
        SCOPED_TRACE(byOrder ? "billed by the order" : "billed by the receipts");
        const std::string order = "DCHOLPO10" + std::to_string(++n);
        addOrderOf500(order);
        receive(order, 0, 2);
        const std::string firstReceipt = receiptOf(order);
        receive(order, 0, 1);
        const std::string secondReceipt = receiptOf(order);
        if (byOrder) billOrder(order);
        else billReceipts(order);
        ASSERT_EQ(sendBack("INV", lastInvoice(), 1), "");
        const auto open = [&](const std::string& receipt) {
            return number("SELECT Total_Purchase_Qty - Sold_Qty FROM Purchase_Log WHERE Purchase_Document_No = ?",
                          {receipt});
        };
        EXPECT_DOUBLE_EQ(open(firstReceipt), 1);
        EXPECT_DOUBLE_EQ(open(secondReceipt), 1);
        EXPECT_DOUBLE_EQ(number("SELECT Return_Qty FROM Purchase_Invoice_Detail WHERE Purchase_Inv_No = ? AND "
                                "Item_Code = 'DCI2' ORDER BY SL_No",
                                {lastInvoice()}),
                         1);
        // Both gone back, a second return leaves the second receipt's lot.
        ASSERT_EQ(sendBack("INV", lastInvoice(), 1.5), "");
        EXPECT_DOUBLE_EQ(open(firstReceipt), 0);
        EXPECT_DOUBLE_EQ(open(secondReceipt), 0.5);
    }
}

// Office supplies (an item that moves no stock) ordered on an expense account: billed from the
// order, received or not, in any order, the expense reaches profit once and the accrual holds
// nothing.
TEST_P(OrderBillingTest, SuppliesBilledFromTheOrderAreExpensedWhetherOrNotReceived) {
    constexpr const char* kOffice = "DCHOEX51002";
    addItem("DCI1", "FIFO", 1);
    auto receiveSupplies = [&](const std::string& order, double quantity) {
        std::string errDesc;
        const std::string note = saved({{.ordered = 2, .received = quantity, .account = kOffice}}, errDesc,
                                       [&](AMBPurchase::GRN& n) { n.GRNRefDocumentNo = order; });
        ASSERT_FALSE(note.empty()) << errDesc;
        ASSERT_FALSE(processed(note).empty());
    };
    auto profit = [&] {
        GridModel::Grid grid;
        AMBAccounts::IncomeStatement statement(grid);
        statement.CompanyPrefix = "DC";
        statement.BranchPrefix = "HO";
        statement.ConsolidationLevel = "Branch";
        statement.FromDate = Text::DateTime::fromDate(2024, 1, 1);
        statement.ToDate = Text::DateTime::fromDate(2024, 12, 31);
        statement.FlexSettings({});
        return statement.GenerateIncomeStatement(db());
    };
    struct Case {
        const char* name;
        std::function<void(const std::string& order)> flow;
    };
    const std::vector<Case> cases = {
        {"billed, nothing received", [&](const std::string& o) { billOrder(o); }},
        {"billed, then received",
         [&](const std::string& o) {
             billOrder(o);
             receiveSupplies(o, 2);
         }},
        {"1 received, billed, 1 received",
         [&](const std::string& o) {
             receiveSupplies(o, 1);
             billOrder(o);
             receiveSupplies(o, 1);
         }},
        {"received, then billed",
         [&](const std::string& o) {
             receiveSupplies(o, 2);
             billOrder(o);
         }},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string order = "DCHOLPO8" + std::to_string(++n);
        addOrderOfTwo(order, 412.36, 0, kOffice);
        const double owed = vendorBalance(), before = profit();
        const double expensed = number("SELECT COALESCE(SUM(GL_Debit_Amount - GL_Credit_Amount), 0) FROM General_Ledger "
                                       "WHERE Account_No = ?",
                                       {kOffice});
        k.flow(order);
        EXPECT_DOUBLE_EQ(vendorBalance() - owed, 412.36);
        EXPECT_NEAR(accrual(), 0, 1e-9);
        EXPECT_NEAR(number("SELECT SUM(GL_Debit_Amount - GL_Credit_Amount) FROM General_Ledger WHERE Account_No = ?",
                           {kOffice}) - expensed,
                    412.36, 1e-9);
        EXPECT_NEAR(profit() - before, -412.36, 1e-9);
        EXPECT_TRUE(ChainChecks::PurchaseAccrualHoldsUnbilledGoods(db()));
    }
}

// Taxed supplies billed from the order ahead of any receipt: the expense takes the amount and the
// tax goes to the authorities of the order's tax code, as the receipt would have put them; the
// later receipt posts nothing again.
TEST_P(OrderBillingTest, TheTaxOfSuppliesBilledAheadGoesToTheTaxAuthorities) {
    constexpr const char* kOffice = "DCHOEX51002";
    addItem("DCI1", "FIFO", 1);
    addOrder("DCHOLPO81");
    db().execute("UPDATE LPO_Master SET Vendor_name = 'Harbour Supplies', Currency_Code = 'USD', TaxCode = 'DCHOT5', "
                 "LPO_TaxRate = 5 WHERE LPO_No = 'DCHOLPO81'");
    db().execute("INSERT INTO LPO_Detail (LPO_No, SL_No, Item_Code, Item_Name, Unit_Code, Unit_Name, Unit_Qty, LPO_Qty, "
                 "LPO_Unit_Price, LPO_Item_Amount, LPO_FCItem_Amount, TaxType, Received_Qty, Account_No) VALUES "
                 "('DCHOLPO81', 1, 'DCI1', 'Name of I1', '1', 'Each', 1, 2, 206.18, 412.36, 412.36, 'Taxable', 0, ?)",
                 {std::string(kOffice)});
    const double owed = vendorBalance();
    auto posted = [&](const char* account) {
        return number("SELECT COALESCE(SUM(GL_Debit_Amount - GL_Credit_Amount), 0) FROM General_Ledger WHERE "
                      "Account_No = ?",
                      {std::string(account)});
    };
    // 412.36 and 5 % of it, 20.62, split 3 to 2.
    auto lines = orderLines("DCHOLPO81");
    std::string errDesc;
    ASSERT_NE(process(save(*lines, fromOrder("LPO", "DCHOLPO81"), 20.62), errDesc, "DCHOLPO81"), "") << errDesc;
    const std::string note = saved({{.ordered = 2, .received = 2, .account = kOffice}}, errDesc,
                                   [&](AMBPurchase::GRN& n) { n.GRNRefDocumentNo = "DCHOLPO81"; });
    ASSERT_FALSE(note.empty()) << errDesc;
    ASSERT_FALSE(processed(note).empty());
    EXPECT_NEAR(vendorBalance() - owed, 432.98, 1e-9);
    EXPECT_NEAR(posted(kOffice), 412.36, 1e-9);
    EXPECT_NEAR(posted("DCHOLI21006"), 12.37, 1e-9);
    EXPECT_NEAR(posted("DCHOLI21007"), 8.25, 1e-9);
    EXPECT_NEAR(accrual(), 0, 1e-9);
}

AMB_DATABASE_TEST_SUITE(OrderBillingTest);

}  // namespace
