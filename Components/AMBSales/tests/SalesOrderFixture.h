#pragma once
// A database whose head office numbers sales orders from temporary 17, a customer DCC001, stock
// items DCA (FIFO, 240 base units at 4.00) and DCB (FIFO, 30 at 2.00) at location 1, quotation
// DCHOSQT1, and the sales order form's grid and settings.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Components/AMBInventory/tests/StockFixture.h"
#include "Components/AMBSales/SalesOrder.h"
#include "Components/AMBSales/tests/SalesTesting.h"
#include "Platform/Grid/Grid.h"

namespace SalesOrderTesting {

using AMBSales::SalesOrder;
namespace G = AMBSales::SalesOrderGrid;

using SalesTesting::kSaved;

struct Line {
    const char* code = "A";
    const char* unit = "Box";
    const char* unitQty = "12";
    const char* qty = "2";
    const char* price = "60";
    const char* amount = "120";
};

// Item A 2 boxes of 12 at 60.00 and item B 3 at 10.00.
inline const std::vector<Line> kTwoItems{{}, {"B", "Each", "1", "3", "10", "30"}};

class SalesOrderTest : public StockTesting::StockFixture {
protected:
    void SetUpCase() override {
        StockFixture::SetUpCase();
        db().execute("UPDATE Document_Temp_Counter SET Temp_Next_No = 17 WHERE Company_Prefix = 'DC' AND "
                     "Branch_Prefix = 'HO' AND Document_Prefix = 'SOR'");
        addItem("DCA", "FIFO");
        addItem("DCB", "FIFO");
        receive("DCA", "HO", 240, 960, 1);
        receive("DCB", "HO", 30, 60, 1);
        for (const char* item : {"DCA", "DCB"})
            db().execute("INSERT INTO LocationStock (Item_Code, Inv_Location_Code, Branch_Prefix, Item_Name, "
                         "INV_Location_Name, Company_Prefix, Location_Qty) VALUES (?, 1, 'HO', 'Item', 'Location1', "
                         "'DC', ?)",
                         {std::string(item), std::string(item) == "DCA" ? 240 : 30});
        SalesTesting::AddDinarCustomer(db());
        db().execute("INSERT INTO Sales_Quotation_Master (Sales_Quot_No, process_Flag, Allow_Cancel_Flag) VALUES "
                     "('DCHOSQT1', 0, 1)");
    }

    // Rows for the lines and one spare blank row.
    static std::unique_ptr<GridModel::Grid> grid(const std::vector<Line>& lines, int rows = 0) {
        auto g = std::make_unique<GridModel::Grid>(rows > 0 ? rows : static_cast<int>(lines.size()) + 2, G::Columns);
        for (size_t i = 0; i < lines.size(); ++i) fill(*g, static_cast<int>(i) + 1, lines[i]);
        return g;
    }
    static void fill(GridModel::Grid& g, int r, const Line& l) {
        g.setText(r, G::ItemCode, l.code);
        g.setText(r, G::ItemName, std::string("Item ") + l.code);
        g.setText(r, G::UnitCode, "2");
        g.setText(r, G::Unit, l.unit);
        g.setText(r, G::UnitQty, l.unitQty);
        g.setText(r, G::Qty, l.qty);
        g.setText(r, G::UnitPrice, l.price);
        g.setText(r, G::HomeUnitPrice, l.price);
        g.setText(r, G::FCAmount, l.amount);
        g.setText(r, G::Amount, l.amount);
        g.setText(r, G::QuotationLineNo, "4");
        g.setText(r, G::FreeOfCost, "0");
    }

    // What the sales order form sets for saving: a credit order of 150.00 less 10 % (15.00).
    SalesOrder order(GridModel::Grid* g) {
        SalesOrder o;
        o.AdoConnectionObject = &db();
        o.ADOConnectionString = connectionString();
        o.CompanyPrefix = "DC";
        o.BranchPrefix = "HO";
        o.DocumentPrefix = "SOR";
        o.CustomerCode = "DCC001";
        o.CustomerName = "Gulf Traders";
        o.CurrencyCode = "BHD";
        o.PaymentTerms = "30 days";
        o.PaymentType = "Credit";
        o.SalesOrdDate = Text::DateTime::fromDate(2026, 5, 4);
        o.SalesOrdSubTotal = o.SalesOrdFCSubTotal = 150;
        o.SalesOrdDiscPercent = 10;
        o.SalesOrdDiscAmount = o.SalesOrdFCDiscAmount = 15;
        o.SalesOrdTotalAmount = o.SalesOrdFCTotalAmount = 135;
        o.AllowCancelFlag = true;
        o.ExchangeRate = 3.5;
        o.LastUpdate = kSaved;
        o.OrderGridName = g;
        return o;
    }

    // Saves in a transaction of its own, committed only on success; the verb's result.
    bool save(SalesOrder& o, bool create = true) {
        Db::Transaction transaction(db());
        const bool ok = create ? o.Create_Order() : o.Update_Order();
        if (ok) transaction.commit();
        return ok;
    }
    // Saves the lines as a new order of the payment type; its temporary number.
    std::string saved(const std::vector<Line>& lines, const char* paymentType = "Credit") {
        auto g = grid(lines);
        SalesOrder o = order(g.get());
        o.PaymentType = paymentType;
        EXPECT_TRUE(save(o)) << o.ErrDesc();
        return o.SalesOrdNo;
    }

    Db::Recordset master(const std::string& number) {
        return db().query("SELECT * FROM Sales_Order_Master WHERE Sales_Ord_No = ?", {number});
    }
    Db::Recordset lines(const std::string& number) {
        return db().query("SELECT * FROM Sales_Order_Detail WHERE Sales_Ord_No = ? ORDER BY SL_No", {number});
    }
    double figure(const std::string& sql, const Db::Params& params = {}) { return db().scalar(sql, params).toDouble(); }
    int64_t temporaryNext() {
        return db()
            .scalar("SELECT Temp_Next_No FROM Document_Temp_Counter WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO' "
                    "AND Document_Prefix = 'SOR'")
            .toInt64();
    }
};

}  // namespace SalesOrderTesting
