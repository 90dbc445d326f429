#pragma once
// A database with deliveries numbered from temporary 41, customer DCC001, a stock item DCIT1
// (FIFO), a miscellaneous item DCMS1, a service DCSV1, and processed sales order DCHOSOR5 whose
// lines 1 (DCIT1, 10 boxes of 12, 4 delivered), 2 (DCSV1) and 3 (DCMS1) are open; and the
// delivery form's grid and settings for saving.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Components/AMBInventory/tests/StockFixture.h"
#include "Components/AMBSales/Delivery.h"
#include "Components/AMBSales/tests/SalesTesting.h"
#include "Platform/Grid/Grid.h"

namespace DeliveryTesting {

using AMBSales::Delivery;
namespace G = AMBSales::DeliveryGrid;

using SalesTesting::kSaved;

struct Line {
    const char* tick = "1";
    const char* code = "IT1";
    const char* qty = "2";
    const char* sourceLine = "1";
    const char* unit = "Box";
    const char* overallDisc = "0";
    const char* amount = "50";
    const char* foc = "0";
    const char* name = "Bolt";
};

class DeliveryTest : public StockTesting::StockFixture {
protected:
    void SetUpCase() override {
        StockFixture::SetUpCase();
        db().execute("UPDATE Document_Temp_Counter SET Temp_Next_No = 41 WHERE Company_Prefix = 'DC' AND "
                     "Branch_Prefix = 'HO' AND Document_Prefix = 'DEL'");
        addItem("DCIT1", "FIFO");
        addItem("DCMS1", "FIFO", 3);
        addItem("DCSV1", "FIFO", 2);
        SalesTesting::AddDinarCustomer(db());
        db().execute("INSERT INTO Sales_Order_Master (Sales_Ord_No, Sales_Ord_Date, Document_Prefix, Customer_Code, "
                     "Customer_Name, Payment_Terms, Payment_Type, Foreign_Currency_Flag, Currency_Code, "
                     "Currency_Symbol, Process_Flag, Allow_Cancel_Flag) VALUES ('DCHOSOR5', ?, 'SOR', 'DCC001', "
                     "'Gulf Traders', '30 days', 'Credit', 0, 'BHD', ' BD ', 0, 1)",
                     {Text::DateTime::fromDate(2026, 5, 1)});
        addOrderLines();
    }

    void addOrderLines() {
        addOrderLine(1, "DCIT1", 10, 4);
        addOrderLine(2, "DCSV1", 1, 0);
        addOrderLine(3, "DCMS1", 5, 0);
        addOrderLine(4, "DCIT1", 3, 3);
    }

    void addOrderLine(int sl, const std::string& item, double ordered, double delivered, int foc = 0) {
        db().execute("INSERT INTO Sales_Order_Detail (Sales_Ord_No, SL_No, Item_Code, Item_Name, Unit_Code, Unit_Name, "
                     "Unit_Qty, FOC_Flag, Sales_Ord_Ordered_Qty, Sales_Ord_Delivered_Qty, Sales_Ord_Unit_Price, "
                     "Sales_Ord_FC_Unit_Price, Sales_Ord_Item_Amount, Sales_Ord_FC_Item_Amount) VALUES ('DCHOSOR5', "
                     "?, ?, 'Bolt', 2, 'Box', 12, ?, ?, ?, 25, 25, ?, ?)",
                     {sl, item, foc, ordered, delivered, 25 * ordered, 25 * ordered});
    }

    // Rows for the lines and one spare blank row.
    static std::unique_ptr<GridModel::Grid> grid(const std::vector<Line>& lines) {
        auto g = std::make_unique<GridModel::Grid>(static_cast<int>(lines.size()) + 2, G::Columns);
        for (size_t i = 0; i < lines.size(); ++i) fill(*g, static_cast<int>(i) + 1, lines[i]);
        return g;
    }
    static void fill(GridModel::Grid& g, int r, const Line& l) {
        g.setText(r, G::Selected, l.tick);
        g.setText(r, G::ItemCode, l.code);
        g.setText(r, G::ItemName, l.name);
        g.setText(r, G::UnitCode, "2");
        g.setText(r, G::Unit, l.unit);
        g.setText(r, G::UnitQty, "12");
        g.setText(r, G::Qty, l.qty);
        g.setText(r, G::SourceLineNo, l.sourceLine);
        g.setText(r, G::UnitPrice, "25");
        g.setText(r, G::FCUnitPrice, "25");
        g.setText(r, G::Amount, l.amount);
        g.setText(r, G::FCAmount, l.amount);
        g.setText(r, G::BalanceQty, "6");
        g.setText(r, G::OverallDisc, l.overallDisc);
        g.setText(r, G::LocationName, "Store");
        g.setText(r, G::LocationCode, "1");
        g.setText(r, G::FreeOfCost, l.foc);
    }

    // What the delivery form sets for saving.
    Delivery delivery(GridModel::Grid* g) {
        Delivery d;
        d.AdoDBConnectionObject = &db();
        d.ADOConnectionString = connectionString();
        d.CompanyPrefix = "DC";
        d.BranchPrefix = "HO";
        d.DocumentPrefix = "DEL";
        d.CustomerCode = "DCC001";
        d.CustomerName = "Gulf Traders";
        d.CurrencyCode = "BHD";
        d.PaymentType = "Credit";
        d.DeliveryDate = Text::DateTime::fromDate(2026, 5, 4);
        d.SourceNo = "DCHOSOR5";
        d.SourcePrefix = "SOR";
        d.SourceName = "SalesOrder";
        d.DeliverySubtotal = d.DeliveryFCSubtotal = 200;
        d.DeliveryTotalAmount = d.DeliveryFCTotalAmount = 200;
        d.ExchangeRate = 3.5;
        d.LastUpdate = kSaved;
        d.DeliveryGridName = g;
        return d;
    }

    // Saves in a transaction of its own, committed only on success, with the order marked as the
    // form does; the verb's result.
    bool save(Delivery& d, bool create = true) {
        Db::Transaction transaction(db());
        const bool ok = create ? d.Create_Delivery() && d.Update_Sales_Order() : d.Update_Delivery();
        if (ok) transaction.commit();
        return ok;
    }
    // Saves the lines as a new delivery; its temporary number.
    std::string saved(const std::vector<Line>& lines) {
        auto g = grid(lines);
        Delivery d = delivery(g.get());
        EXPECT_TRUE(save(d)) << d.ErrDesc();
        return d.DeliveryNo;
    }

    Db::Recordset master(const std::string& number) {
        return db().query("SELECT * FROM Delivery_Master WHERE Delivery_No = ?", {number});
    }
    Db::Recordset lines(const std::string& number) {
        return db().query("SELECT * FROM Delivery_Detail WHERE Delivery_No = ? ORDER BY SL_No", {number});
    }
    double figure(const std::string& sql, const Db::Params& params = {}) { return db().scalar(sql, params).toDouble(); }
    double delivered(int orderLine) {
        return figure("SELECT Sales_Ord_Delivered_Qty FROM Sales_Order_Detail WHERE SL_No = ?", {orderLine});
    }
};

}  // namespace DeliveryTesting
