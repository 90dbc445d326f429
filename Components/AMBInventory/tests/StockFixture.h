#pragma once
// A database for the stock tests: items of each costing type, a second branch "B2" with its own
// stock series, and the receipts, issues and returns the stock-moving documents make (batch,
// ledger row and the item's figures together). Every test ends with the stock replay check.

#include <string>

#include "Components/AMBInventory/IncreaseStock.h"
#include "Components/AMBInventory/PurchaseLog.h"
#include "Components/AMBInventory/ReduceStock.h"
#include "Components/AMBInventory/StockMovement.h"
#include "Database/Invariants/BalancedTest.h"

namespace StockTesting {

inline const Text::DateTime kStamp = Text::DateTime::fromDateTime(2026, 3, 1, 9, 30, 0);

inline Text::DateTime day(int d) { return Text::DateTime::fromDate(2026, 1, 1).addDays(d); }

class StockFixture : public Invariants::BalancedTest {
protected:
    void SetUpCase() override {
        db().execute("INSERT INTO Document_Prefix (Company_Prefix, Branch_Prefix, Document_Prefix, Document_Name,"
                     " Rights_No, Internal_Flag, Document_Next_No)"
                     " SELECT Company_Prefix, 'B2', Document_Prefix, Document_Name, Rights_No, Internal_Flag, 1"
                     " FROM Document_Prefix WHERE Branch_Prefix = 'HO' AND Rights_No IN ('2001', '2002', '2003')");
    }

    void addItem(const std::string& code, const std::string& costing, int type = 0) {
        db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, Costing_Type)"
                     " VALUES (?, 'DC', ?, ?, ?)",
                     {code, "Item " + code, type, costing});
    }
    double itemFigure(const std::string& code, const std::string& column) {
        return db().scalar("SELECT " + column + " FROM Item_Master WHERE Item_Code = ?", {code}).toDouble();
    }
    int64_t counter(const std::string& branch, const std::string& prefix) {
        return db()
            .scalar("SELECT Document_Next_No FROM Document_Prefix WHERE Company_Prefix = 'DC' AND Branch_Prefix = ?"
                    " AND Document_Prefix = ?",
                    {branch, prefix})
            .toInt64();
    }
    int64_t count(const std::string& table) { return db().scalar("SELECT COUNT(*) FROM " + table).toInt64(); }

    // A ledger object of the branch, ready for one movement.
    AMBInventory::StockMovement ledger(const std::string& item, const std::string& branch = "HO") {
        AMBInventory::StockMovement m;
        m.AdoConnectionObject = &db();
        m.CompanyPrefix = "DC";
        m.BranchPrefix = branch;
        m.DocumentPrefix = "STM";
        m.ItemCode = item;
        m.ItemName = "Item " + item;
        m.UnitQty = 1;
        m.DocumentNo = "DC" + branch + "GRN1001";
        m.DocumentDate = day(0);
        m.LastUpdate = kStamp;
        return m;
    }
    // One ledger row, moving the item's figures by what it moved, as the documents do.
    bool move(AMBInventory::StockMovement& m, const std::string& type, double qty, double price, double amount) {
        m.DocumentType = type;
        (type == "IN" ? m.InQty : m.OutQty) = qty;
        (type == "IN" ? m.InPrice : m.OutPrice) = price;
        (type == "IN" ? m.InAmount : m.OutAmount) = amount;
        if (!m.Movement()) return false;
        const double sign = type == "IN" ? 1 : -1;
        db().execute("UPDATE Item_Master SET Stock_In_Hand = Stock_In_Hand + ?, Stock_Amount = Stock_Amount + ?"
                     " WHERE Item_Code = ? AND Item_Type IN (0, 3)",
                     {sign * qty, sign * amount, m.ItemCode});
        return true;
    }

    // A purchase receipt: a batch, its ledger row and the item's figures.
    void receive(const std::string& item, const std::string& branch, double qty, double amount, int onDay) {
        AMBInventory::PurchaseLog batch;
        batch.AdoConnectionObject = &db();
        batch.CompanyPrefix = "DC";
        batch.BranchPrefix = branch;
        batch.DocumentPrefix = "PLG";
        batch.ItemCode = item;
        batch.ItemName = "Item " + item;
        batch.PurchaseDocumentNo = "DC" + branch + "GRN1001";
        batch.PurchaseDocumentPrefix = "GRN";
        batch.PurchaseLogDate = day(onDay);
        batch.UnitQty = 1;
        batch.PurchaseQty = batch.TotalPurchaseQty = qty;
        batch.PurchaseUnitPrice = amount / qty;
        batch.PurchaseItemAmount = amount;
        batch.LastUpdate = kStamp;
        ASSERT_TRUE(batch.Create_PurchaseLog()) << batch.ErrDesc();
        AMBInventory::StockMovement m = ledger(item, branch);
        ASSERT_TRUE(move(m, "IN", qty, amount / qty, amount)) << m.ErrDesc();
        // A receipt sets the average the item's goods come back at once none is in hand.
        db().execute("UPDATE Item_Master SET Average_Cost = Stock_Amount / Stock_In_Hand WHERE Item_Code = ?"
                     " AND Stock_In_Hand > 0",
                     {item});
    }

    // An issue: the cost by the costing type, then its ledger row. False with the refusal.
    bool issue(const std::string& item, const std::string& branch, double qty, AMBInventory::ReduceStock& out) {
        out.AdoConnectionObject = &db();
        out.ItemCode = item;
        out.BranchPrefix = branch;
        out.LastUpdate = kStamp;
        const double before = out.SellingValue;
        if (!out.ReduceStockInHand(qty)) return false;
        // Average costing assigns the value, batch costing adds it to what the object held.
        const double value = out.CostingType == "AVEG" ? out.SellingValue : out.SellingValue - before;
        AMBInventory::StockMovement m = ledger(item, branch);
        m.DocumentType = "OUT";
        m.OutQty = qty;
        m.OutAmount = value;
        m.OutPrice = qty != 0 ? value / qty : 0;
        EXPECT_TRUE(m.Movement()) << m.ErrDesc();
        return true;
    }

    // A return: the value the batches give back, then its ledger row.
    bool giveBack(const std::string& item, const std::string& branch, double qty, AMBInventory::IncreaseStock& back) {
        back.AdoConnectionObject = &db();
        back.BranchPrefix = branch;
        back.LastUpdate = kStamp;
        const double before = back.StockValue;
        if (!back.Increase(item, qty)) return false;
        const double value = back.StockValue - before;
        AMBInventory::StockMovement m = ledger(item, branch);
        m.DocumentType = "IN";
        m.InQty = qty;
        m.InAmount = value;
        m.InPrice = qty != 0 ? value / qty : 0;
        EXPECT_TRUE(m.Movement()) << m.ErrDesc();
        return true;
    }

    double soldQty(const std::string& item, int onDay) {
        return db()
            .scalar("SELECT SUM(Sold_Qty) FROM Purchase_Log WHERE Item_Code = ? AND Purchase_Log_Date = ?",
                    {item, day(onDay)})
            .toDouble();
    }
};

}  // namespace StockTesting
