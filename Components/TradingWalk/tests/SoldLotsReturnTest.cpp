// Goods a customer brings back go into the lots their own sale took, whichever other sale took from
// the item's lots in between: the sale line records its lots, and the return gives back to them,
// its newest part first. Goods that name no sale come back in the costing order, an average item at
// its average in hand. The card, the lots, the stock-ledger row and the inventory line move by one
// value, and selling out what is left leaves the item worth 0.00.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Components/AMBInventory/Item.h"
#include "Components/AMBSales/CashMemo.h"
#include "Components/TradingWalk/tests/WalkCommit.h"
#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Database/Invariants/BalancedTest.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace {

using namespace TradingWalk;

// What a sale is made by, and what its return names.
enum class SoldBy { Delivery, DirectDelivery, Invoice, CashMemo, TillTypedBack };

const char* nameOf(SoldBy kind) {
    switch (kind) {
        case SoldBy::Delivery: return "a delivery";
        case SoldBy::DirectDelivery: return "a direct delivery";
        case SoldBy::Invoice: return "an invoice";
        case SoldBy::CashMemo: return "a cash memo";
        case SoldBy::TillTypedBack: return "a till's line naming no sale";
    }
    return "";
}

// The figures goods coming back move, each read after the return less before it.
struct Moved {
    double card = 0;
    double lots = 0;
    double ledgerRow = 0;  // the return's stock-ledger IN row
    double inventoryLine = 0;
};

class SoldLotsReturnTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override { WriteBooks(db()); }

    Books on(int day) { return {db(), connectionString(), kYearStart.addDays(day)}; }
    double figure(const std::string& sql, const Db::Params& params = {}) { return db().scalar(sql, params).toDouble(); }

    void addItem(const Item& item) {
        db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, Costing_Type) VALUES "
                     "(?, 'DC', ?, 0, ?)",
                     {code(item), std::string("Item ") + item.code, item.costing});
    }
    static std::string code(const Item& item) { return std::string("DC") + item.code; }

    double card(const Item& item) {
        return figure("SELECT Stock_Amount FROM Item_Master WHERE Item_Code = ?", {code(item)});
    }
    // Each lot's open quantity at its unit cost, to the cent.
    double lots(const Item& item) {
        Db::Recordset lot = db().query("SELECT Total_Purchase_Qty - Sold_Qty AS Open_Qty, Total_Purchase_Qty,"
                                       " Purchase_Item_Amount FROM Purchase_Log WHERE Item_Code = ?",
                                       {code(item)});
        double value = 0;
        for (; !lot.eof(); lot.moveNext())
            value += Text::RoundHalfAway(lot["Open_Qty"].toDouble() * lot["Purchase_Item_Amount"].toDouble() /
                                             lot["Total_Purchase_Qty"].toDouble(),
                                         2);
        return Text::RoundHalfAway(value, 2);
    }
    // What is still sold of the lot the item's purchase of that amount made.
    double soldOfLot(const Item& item, double amount) {
        return figure("SELECT Sold_Qty FROM Purchase_Log WHERE Item_Code = ? AND Purchase_Item_Amount = ?",
                      {code(item), amount});
    }

    // The item's last sale of the kind, of the quantity at the unit price; what a return names.
    struct Sold {
        const char* refDocType = "";
        std::string number;
    };
    Sold sell(SoldBy kind, const Item& item, double quantity, double unitPrice, int day) {
        Books books = on(day);
        Sold sold;
        switch (kind) {
            case SoldBy::Delivery: {
                std::string order;
                EXPECT_EQ(SalesOrderOf(books, item, quantity, unitPrice, order), "");
                EXPECT_EQ(DeliveryOf(books, order, sold.number), "");
                sold.refDocType = "DEL";
                break;
            }
            case SoldBy::DirectDelivery:
            case SoldBy::Invoice: {
                const bool billed = kind == SoldBy::Invoice;
                EXPECT_EQ(DirectDeliveryOf(books,
                                           {.item = item, .quantity = quantity, .price = unitPrice, .percent = 0,
                                            .footerPercent = 0, .billed = billed},
                                           sold.number),
                          "");
                sold.refDocType = "DDL";
                if (billed) {
                    sold.number = Text::Trim(db().scalar("SELECT Sales_Inv_No FROM Sales_Invoice_Detail WHERE"
                                                         " Delivery_No = ?",
                                                         {sold.number})
                                                 .toString());
                    sold.refDocType = "INV";
                }
                break;
            }
            case SoldBy::CashMemo:
            case SoldBy::TillTypedBack:
                EXPECT_EQ(CashMemoOf(books, item, quantity, unitPrice), "");
                sold.number = Text::Trim(db().scalar("SELECT Cash_Memo_No FROM Cash_Memo_Master WHERE Process_Flag"
                                                     " <> 0 ORDER BY Cash_Memo_Identity DESC LIMIT 1")
                                             .toString());
                sold.refDocType = "CHM";
                break;
        }
        return sold;
    }

    // Processes the saved memo; the number becomes its final one.
    std::string processMemo(const Books& books, std::string& number) {
        AMBSales::CashMemo m;
        m.AdoDBConnectionObject = &db();
        m.ADOConnectionString = connectionString();
        m.CashMemoNo = number;
        m.SalesLogPrefix = "SLG";
        m.StockMovementPrefix = "STM";
        m.LastUpdate = Text::DateTime::now();
        if (!m.Process_CashMemo()) return m.ErrDesc();
        number = m.CashMemoNo;
        return std::string();
    }

    // A till's memo taking the quantity back on a line of its own, naming no sale.
    std::string tillTakesBack(const Item& item, double quantity, int day) {
        Books books = on(day);
        namespace G = AMBSales::CashMemoGrid;
        GridModel::Grid grid(3, G::Columns);
        const std::string back = Text::CStr(-quantity), amount = Text::CStr(-Amount(quantity, 10));
        grid.setText(1, G::ItemCode, item.code);
        grid.setText(1, G::ItemName, std::string("Item ") + item.code);
        grid.setText(1, G::Taxable, "0");
        grid.setText(1, G::UnitCode, "1");
        grid.setText(1, G::Unit, "Each");
        grid.setText(1, G::UnitQty, "1");
        grid.setText(1, G::Qty, back);
        grid.setText(1, G::DeliveredQty, back);
        grid.setText(1, G::FCUnitPrice, "10");
        grid.setText(1, G::HomeUnitPrice, "10");
        grid.setText(1, G::FCAmount, amount);
        grid.setText(1, G::HomeAmount, amount);
        grid.setText(1, G::FreeOfCharge, "0");
        std::string number;
        return saveThenProcess(
            books,
            [&] {
                AMBSales::CashMemo m;
                m.AdoDBConnectionObject = &db();
                m.ADOConnectionString = connectionString();
                m.CompanyPrefix = "DC";
                m.BranchPrefix = "HO";
                m.DocumentPrefix = "CHM";
                m.ReferencePrefix = "POS";
                m.LocationCode = 1;
                m.LocationName = "Location1";
                m.CustomerCode = kCustomer;
                m.CustomerName = "Gulf Traders";
                m.CurrencyCode = "BHD";
                m.PaymentType = "Cash";
                m.CashMemoDate = books.day;
                m.CashMemoSubTotal = m.CashMemoFCSubTotal = -Amount(quantity, 10);
                m.CashMemoTotalAmount = m.CashMemoFCTotalAmount = -Amount(quantity, 10);
                m.ExchangeRate = 1;
                m.LastUpdate = Text::DateTime::now();
                m.CMGridName = &grid;
                if (!m.Create_CashMemo()) return m.ErrDesc();
                number = m.CashMemoNo;
                return std::string();
            },
            [&] { return processMemo(books, number); });
    }

    // A memo made from the delivery, paid in cash: the goods left with the delivery, so the memo
    // issues nothing itself; a return names the memo.
    Sold memoOfDelivery(const std::string& deliveryNo, int day) {
        Books books = on(day);
        GridModel::Grid grid(3, AMBSales::CashMemoGrid::Columns);
        grid.setText(1, AMBSales::CashMemoGrid::Taxable, "0");
        Sold memo{.refDocType = "CHM", .number = {}};
        EXPECT_EQ(saveThenProcess(
                      books,
                      [&] {
                          AMBSales::CashMemo m;
                          m.AdoDBConnectionObject = &db();
                          m.ADOConnectionString = connectionString();
                          m.ReferenceNo = deliveryNo;
                          m.CMGridName = &grid;
                          if (!m.Get_Delivery_Details()) return m.ErrDesc();
                          m.CompanyPrefix = "DC";
                          m.BranchPrefix = "HO";
                          m.DocumentPrefix = "CHM";
                          m.ReferenceDocumentName = "Delivery";
                          m.PaymentType = "Cash";
                          m.CashMemoDate = books.day;
                          m.ExchangeRate = 1;
                          m.LastUpdate = Text::DateTime::now();
                          if (!m.Create_CashMemo()) return m.ErrDesc();
                          memo.number = m.CashMemoNo;
                          return std::string();
                      },
                      [&] { return processMemo(books, memo.number); }),
                  "");
        return memo;
    }

    // The quantity brought back against the sale, or typed back at a till; what each figure moved.
    Moved bringBack(const Item& item, const Sold& sold, SoldBy kind, double quantity, int day) {
        const double cardBefore = card(item), lotsBefore = lots(item);
        if (kind == SoldBy::TillTypedBack) {
            EXPECT_EQ(tillTakesBack(item, quantity, day), "");
        } else {
            Books books = on(day);
            EXPECT_EQ(SalesReturnOf(books, sold.refDocType, sold.number, quantity), "");
        }
        const Db::Recordset row = db().query(
            "SELECT Document_No, In_Amount FROM Stock_Movement WHERE Item_Code = ? AND Document_Type = 'IN' ORDER BY"
            " ID DESC LIMIT 1",
            {code(item)});
        return {.card = Text::RoundHalfAway(card(item) - cardBefore, 2),
                .lots = Text::RoundHalfAway(lots(item) - lotsBefore, 2),
                .ledgerRow = row["In_Amount"].toDouble(),
                .inventoryLine = figure("SELECT COALESCE(SUM(GL_Debit_Amount), 0) FROM General_Ledger WHERE Document_No"
                                        " = ? AND GL_Description LIKE 'Inventory Account%'",
                                        {row["Document_No"]})};
    }

    // Each figure moved by the value; lots only for an item costed by them.
    void expectMovedBy(const Moved& moved, double value, bool byLots = true) {
        EXPECT_DOUBLE_EQ(moved.ledgerRow, value);
        EXPECT_DOUBLE_EQ(moved.card, value);
        EXPECT_DOUBLE_EQ(moved.inventoryLine, value);
        if (byLots) {
            EXPECT_DOUBLE_EQ(moved.lots, value);
        }
    }

    // Sells what is left: nothing in hand is worth nothing, and no lot of an item costed by its lots
    // stays open.
    void sellOut(const Item& item, int day) {
        Books books = on(day);
        const double rest = InHand(db(), item);
        if (rest > 0) {
            ASSERT_EQ(CashMemoOf(books, item, rest, 25), "");
        }
        EXPECT_DOUBLE_EQ(InHand(db(), item), 0);
        EXPECT_DOUBLE_EQ(card(item), 0);
        if (std::string(item.costing) != "AVEG") {
            EXPECT_DOUBLE_EQ(lots(item), 0);
        }
    }
};

// Bought 2 at 4.00 and 2 at 6.00, 3 delivered and paid by a memo made from the delivery, 1 sold by
// another memo; 1 brought back against the first memo goes into the lots the delivery took, its newest
// part first (FIFO: the 6.00 lot; LIFO: the 4.00 lot), not into the costing order's first sold lot.
TEST_P(SoldLotsReturnTest, GoodsOfAMemoMadeFromADeliveryComeBackIntoTheLotsTheDeliveryTook) {
    struct Case {
        const char* code;
        const char* costing;
        double value;
    };
    for (const Case& c : {Case{"MF", "FIFO", 6}, Case{"ML", "LIFO", 4}}) {
        SCOPED_TRACE(c.costing);
        const Item item{c.code, c.costing};
        addItem(item);
        Books books = on(1);
        ASSERT_EQ(CashPurchaseOf(books, item, 2, 4), "");
        ASSERT_EQ(CashPurchaseOf(books, item, 2, 6), "");
        const Sold delivery = sell(SoldBy::Delivery, item, 3, 10, 2);
        const Sold memo = memoOfDelivery(delivery.number, 3);
        EXPECT_DOUBLE_EQ(InHand(db(), item), 1);  // the memo took nothing more
        sell(SoldBy::CashMemo, item, 1, 10, 3);
        expectMovedBy(bringBack(item, memo, SoldBy::CashMemo, 1, 4), c.value);
        EXPECT_DOUBLE_EQ(soldOfLot(item, c.value * 2), 1);
        sellOut(item, 5);
    }
}

// Bought at 4.00 and at 6.00, one sold by a cash memo and one by a direct delivery; the delivery's
// goods come back into the lot it took, whichever lot the costing order would reach first.
TEST_P(SoldLotsReturnTest, ADirectDeliverysGoodsComeBackIntoTheLotItTookNotTheCostingOrdersFirst) {
    const Item fifo{"SF", "FIFO"}, lifo{"SL", "LIFO"};
    addItem(fifo);
    addItem(lifo);
    Books books = on(1);

    ASSERT_EQ(CashPurchaseOf(books, fifo, 1, 4), "");
    ASSERT_EQ(CashPurchaseOf(books, fifo, 1, 6), "");
    sell(SoldBy::CashMemo, fifo, 1, 10, 2);                                // the 4.00 lot
    const Sold fifoDelivery = sell(SoldBy::DirectDelivery, fifo, 1, 10, 3);  // the 6.00 lot
    expectMovedBy(bringBack(fifo, fifoDelivery, SoldBy::DirectDelivery, 1, 4), 6);
    EXPECT_DOUBLE_EQ(soldOfLot(fifo, 6), 0);
    EXPECT_DOUBLE_EQ(soldOfLot(fifo, 4), 1);

    ASSERT_EQ(CashPurchaseOf(books, lifo, 1, 4), "");
    const Sold lifoDelivery = sell(SoldBy::DirectDelivery, lifo, 1, 10, 2);  // the 4.00 lot
    books.day = kYearStart.addDays(3);
    ASSERT_EQ(CashPurchaseOf(books, lifo, 1, 6), "");
    sell(SoldBy::CashMemo, lifo, 1, 10, 3);  // the 6.00 lot
    expectMovedBy(bringBack(lifo, lifoDelivery, SoldBy::DirectDelivery, 1, 4), 4);
    EXPECT_DOUBLE_EQ(soldOfLot(lifo, 4), 0);
    EXPECT_DOUBLE_EQ(soldOfLot(lifo, 6), 1);

    sellOut(fifo, 5);
    sellOut(lifo, 5);
}

// A delivery of 3 took 2 of the 4.00 lot and 1 of the 6.00 lot; it comes back in two parts, its
// last part first, while a cash memo holds the 6.00 lot's other unit.
TEST_P(SoldLotsReturnTest, ASaleOfSeveralLotsComesBackInPartsItsNewestPartFirst) {
    const Item item{"SP", "FIFO"};
    addItem(item);
    Books books = on(1);
    ASSERT_EQ(CashPurchaseOf(books, item, 2, 4), "");
    ASSERT_EQ(CashPurchaseOf(books, item, 2, 6), "");
    const Sold delivery = sell(SoldBy::DirectDelivery, item, 3, 10, 2);
    sell(SoldBy::CashMemo, item, 1, 10, 3);

    // 1 at 6.00 and 0.5 at 4.00.
    expectMovedBy(bringBack(item, delivery, SoldBy::DirectDelivery, 1.5, 4), 8);
    EXPECT_DOUBLE_EQ(soldOfLot(item, 8), 1.5);
    EXPECT_DOUBLE_EQ(soldOfLot(item, 12), 1);
    // The rest of the 4.00 lot's part.
    expectMovedBy(bringBack(item, delivery, SoldBy::DirectDelivery, 1.5, 5), 6);
    EXPECT_DOUBLE_EQ(soldOfLot(item, 8), 0);
    EXPECT_DOUBLE_EQ(card(item), 14);
    sellOut(item, 6);
}

// Bought 2 at 4.00 and 2 at 6.00, 2 sold by a cash memo, then 1 by the kind of sale, which comes
// back: into the lot that sale took, or, naming no sale, into the costing order's first sold lot;
// an average item at the average in hand (5.00, not a lot's cost).
TEST_P(SoldLotsReturnTest, EachKindOfSaleComesBackAtTheValueItsCostingGives) {
    struct Case {
        const char* costing;
        SoldBy kind;
        double value;
    };
    const Case cases[] = {
        {"FIFO", SoldBy::Delivery, 6},      {"FIFO", SoldBy::DirectDelivery, 6}, {"FIFO", SoldBy::Invoice, 6},
        {"FIFO", SoldBy::CashMemo, 6},      {"FIFO", SoldBy::TillTypedBack, 4},  {"LIFO", SoldBy::Delivery, 4},
        {"LIFO", SoldBy::DirectDelivery, 4}, {"LIFO", SoldBy::Invoice, 4},       {"LIFO", SoldBy::CashMemo, 4},
        {"LIFO", SoldBy::TillTypedBack, 6}, {"AVEG", SoldBy::Delivery, 5},      {"AVEG", SoldBy::DirectDelivery, 5},
        {"AVEG", SoldBy::Invoice, 5},       {"AVEG", SoldBy::CashMemo, 5},       {"AVEG", SoldBy::TillTypedBack, 5},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.costing) + ", " + nameOf(c.kind));
        const std::string itemCode = "K" + std::to_string(++n);
        const Item item{itemCode.c_str(), c.costing};
        addItem(item);
        Books books = on(1);
        ASSERT_EQ(CashPurchaseOf(books, item, 2, 4), "");
        ASSERT_EQ(CashPurchaseOf(books, item, 2, 6), "");
        sell(SoldBy::CashMemo, item, 2, 10, 2);
        const Sold sold = sell(c.kind, item, 1, 10, 3);
        expectMovedBy(bringBack(item, sold, c.kind, 1, 4), c.value, std::string(c.costing) != "AVEG");
        sellOut(item, 5);
    }
}

// The item's code changed between the sale and the return: the sale's lots, lines and log follow
// the new code, so the goods still come back into the lot their sale took (the 6.00 one).
TEST_P(SoldLotsReturnTest, EachKindOfSaleComesBackIntoItsLotAfterTheItemsCodeChanged) {
    int n = 0;
    for (const SoldBy kind : {SoldBy::Delivery, SoldBy::DirectDelivery, SoldBy::Invoice, SoldBy::CashMemo}) {
        SCOPED_TRACE(nameOf(kind));
        const std::string oldCode = "C" + std::to_string(++n), newCode = "N" + std::to_string(n);
        const Item before{oldCode.c_str(), "FIFO"}, after{newCode.c_str(), "FIFO"};
        addItem(before);
        Books books = on(1);
        ASSERT_EQ(CashPurchaseOf(books, before, 2, 4), "");
        ASSERT_EQ(CashPurchaseOf(books, before, 2, 6), "");
        sell(SoldBy::CashMemo, before, 2, 10, 2);  // the 4.00 lot
        const Sold sold = sell(kind, before, 1, 10, 3);

        GridModel::Grid grid(2, 4);
        grid.setText(1, AMBInventory::CodeChangeColumn::Name, "Item " + oldCode);
        grid.setText(1, AMBInventory::CodeChangeColumn::Current, oldCode);
        grid.setText(1, AMBInventory::CodeChangeColumn::New, newCode);
        AMBInventory::Item change;
        change.setCompanyPrefix("DC");
        change.GridName = &grid;
        change.AdoConnectionObject = &db();
        {
            Db::Transaction transaction(db());
            ASSERT_TRUE(change.Change_Item_Code()) << change.ErrDesc();
            transaction.commit();
        }

        expectMovedBy(bringBack(after, sold, kind, 1, 4), 6);
        sellOut(after, 5);
    }
}

// An average item typed back at a till with something in hand comes back at the average in hand,
// with nothing in hand at its last average: never at a lot's cost.
TEST_P(SoldLotsReturnTest, AnAverageItemTypedBackComesBackAtItsAverage) {
    struct Case {
        double firstQty, firstPrice, secondQty, secondPrice, sold, back, value;
    };
    const Case cases[] = {
        // 25 for 37.63 (1.5052), 9.5 sold for 14.30: 15.5 for 23.33 in hand, 5 back at 7.53.
        {14.5, 0.3503, 10.5, 3.1, 9.5, 5, 7.53},
        // 18.5 for 98.05 (5.30) all sold: 0.5 back at 2.65.
        {14, 6.2, 4.5, 2.5, 18.5, 0.5, 2.65},
        // 20 for 73.00 (3.65), 4 sold: 16 for 58.40 in hand, 2.5 back at 9.125, a half rounded away.
        {10, 3.65, 10, 3.65, 4, 2.5, 9.13},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string itemCode = "A" + std::to_string(++n);
        const Item item{itemCode.c_str(), "AVEG"};
        addItem(item);
        Books books = on(1);
        ASSERT_EQ(CashPurchaseOf(books, item, c.firstQty, c.firstPrice), "");
        ASSERT_EQ(CashPurchaseOf(books, item, c.secondQty, c.secondPrice), "");
        const Sold sold = sell(SoldBy::CashMemo, item, c.sold, 10, 2);
        expectMovedBy(bringBack(item, sold, SoldBy::TillTypedBack, c.back, 3), c.value, false);
        sellOut(item, 4);
    }
}

// An average item brought back against its sale comes back at the average in hand, not at what the
// sale took out: 2 bought for 8.00, 1 sold (4.00), 2 more for 24.00 leave 3 for 28.00 in hand, so 1
// back is 9.33; with everything sold since, at the last average (28.00 / 3).
TEST_P(SoldLotsReturnTest, AnAverageItemNamedBackComesBackAtTheAverageInHand) {
    int n = 0;
    for (const SoldBy kind : {SoldBy::Delivery, SoldBy::DirectDelivery, SoldBy::Invoice, SoldBy::CashMemo}) {
        for (const bool soldOut : {false, true}) {
            SCOPED_TRACE(std::string(nameOf(kind)) + (soldOut ? ", all sold since" : ""));
            const std::string itemCode = "V" + std::to_string(++n);
            const Item item{itemCode.c_str(), "AVEG"};
            addItem(item);
            Books books = on(1);
            ASSERT_EQ(CashPurchaseOf(books, item, 2, 4), "");
            const Sold sold = sell(kind, item, 1, 10, 2);
            ASSERT_EQ(CashPurchaseOf(books, item, 2, 12), "");
            if (soldOut) sellOut(item, 3);
            expectMovedBy(bringBack(item, sold, kind, 1, 4), 9.33, false);
            sellOut(item, 5);
        }
    }
}

AMB_DATABASE_TEST_SUITE(SoldLotsReturnTest);

}  // namespace
