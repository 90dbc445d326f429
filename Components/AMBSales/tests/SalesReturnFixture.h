#pragma once
// A database with sales returns numbered from temporary 1001, customer DCC001, a stock item DCIT1
// (FIFO), a miscellaneous item DCMS1 and a service DCSV1, processed invoice DCHOINV5 whose line 1
// bills 5 boxes of 12 of DCIT1 delivered on DCHODEL3; and the return form's grid and settings.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Components/AMBInventory/tests/StockFixture.h"
#include "Components/AMBSales/SalesReturn.h"
#include "Components/AMBSales/tests/SalesTesting.h"
#include "Database/Testing/FirstCompany.h"
#include "Platform/Grid/Grid.h"

namespace SalesReturnTesting {

using AMBSales::SalesReturn;
namespace G = AMBSales::SalesReturnGrid;

using SalesTesting::kSaved;

// One line of the return grid.
struct Line {
    const char* tick = "1";
    const char* code = "IT1";
    const char* qty = "2";
    const char* unitQty = "12";
    const char* unit = "Box";
    const char* amount = "50";
    const char* value = "96";
    const char* sourceLine = "1";
    const char* locationCode = "";
    const char* locationName = "";
    const char* project = "";
    const char* overall = "0";
    const char* unitDiscount = "5";  // as the invoice sold it
};

class SalesReturnTest : public StockTesting::StockFixture {
protected:
    void SetUpCase() override {
        StockFixture::SetUpCase();
        addItem("DCIT1", "FIFO");
        addItem("DCMS1", "FIFO", 3);
        addItem("DCSV1", "FIFO", 2);
        SalesTesting::AddDinarCustomer(db());
        addInvoice("DCHOINV5", {{1, "DCIT1", 5}});
    }

    // A processed invoice's lines (line number, item, quantity in boxes of 12), each billed from
    // the delivery line of the same number on DCHODEL3.
    struct InvoiceLine {
        int sl;
        const char* item;
        double qty;
    };
    void addInvoice(const std::string& number, const std::vector<InvoiceLine>& lines) {
        db().execute("INSERT INTO Sales_Invoice_Master (Sales_Inv_No, Sales_Inv_Date, Customer_Code, Customer_Name, "
                     "Currency_Code, Payment_Type, Exchange_Rate, Foreign_Currency_Flag, TaxCode, TaxDescription, "
                     "Sales_Inv_Tax_Percent, Sales_Inv_Disc_Percent, Processed_Flag) VALUES (?, ?, 'DCC001', "
                     "'Gulf Traders', 'BHD', 'Credit', 1, 0, 'DCHOT15', 'Tax 15', 15, 10, 1)",
                     {number, Text::DateTime::fromDate(2026, 5, 2)});
        for (const InvoiceLine& l : lines)
            db().execute("INSERT INTO Sales_Invoice_Detail (Sales_Inv_No, SL_No, Item_Code, Item_Name, Unit_Code, "
                         "Unit_Name, Unit_Qty, Sales_Inv_Qty, Return_Qty, Sales_Inv_FC_Unit_Price, "
                         "Sales_Inv_Unit_Price, Sales_Inv_Dtl_FC_Disc_Amount, Sales_Inv_Dtl_Disc_Amount, "
                         "Sales_Ord_Overall_FC_Disc, Sales_Ord_Overall_Disc, Sales_Inv_Overall_Disc_Amount, "
                         "Sales_Inv_FC_Item_Amount, Sales_Inv_Item_Amount, Delivery_No, Delivery_Dtl_SL_No, TaxType) "
                         "VALUES (?, ?, ?, 'Bolt', 2, 'Box', 12, ?, 0, 25, 25, 5, 5, 3, 3, 3, ?, ?, 'DCHODEL3', ?, "
                         "'Taxable')",
                         {number, l.sl, std::string(l.item), l.qty, 20 * l.qty - 3, 20 * l.qty - 3, l.sl});
    }

    // Rows for the lines and one spare blank row.
    static std::unique_ptr<GridModel::Grid> grid(const std::vector<Line>& lines) {
        auto g = std::make_unique<GridModel::Grid>(static_cast<int>(lines.size()) + 2, G::Columns);
        for (size_t i = 0; i < lines.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            const Line& l = lines[i];
            g->setText(r, G::Selected, l.tick);
            g->setText(r, G::ItemCode, l.code);
            g->setText(r, G::ItemName, "Bolt");
            g->setText(r, G::UnitCode, "2");
            g->setText(r, G::Unit, l.unit);
            g->setText(r, G::UnitQty, l.unitQty);
            g->setText(r, G::ReturnQty, l.qty);
            g->setText(r, G::FCUnitPrice, "25");
            g->setText(r, G::HomeUnitPrice, "25");
            g->setText(r, G::FCUnitDiscount, l.unitDiscount);
            g->setText(r, G::HomeUnitDiscount, l.unitDiscount);
            g->setText(r, G::FCAmount, l.amount);
            g->setText(r, G::HomeAmount, l.amount);
            g->setText(r, G::FCOverallShare, l.overall);
            g->setText(r, G::HomeOverallShare, l.overall);
            g->setText(r, G::InventoryValue, l.value);
            g->setText(r, G::SourceLineNo, l.sourceLine);
            g->setText(r, G::LocationCode, l.locationCode);
            g->setText(r, G::LocationName, l.locationName);
            g->setText(r, G::ProjectNo, l.project);
        }
        return g;
    }

    // What the return form sets for saving a return against invoice DCHOINV5.
    SalesReturn salesReturn(GridModel::Grid* g, const std::string& refNo = "DCHOINV5", const std::string& kind = "INV") {
        SalesReturn s;
        s.AdoConnectionObject = &db();
        s.ConnectionString = connectionString();
        s.CompanyPrefix = "DC";
        s.BranchPrefix = "HO";
        s.DocumentPrefix = "SRT";
        s.CustomerCode = "DCC001";
        s.CustomerName = "Gulf Traders";
        s.CurrencyCode = "BHD";
        s.PaymentType = "Credit";
        s.SalesRtnDate = Text::DateTime::fromDate(2026, 5, 6);
        s.SalesRtnSubTotal = s.SalesRtnFCSubTotal = 50;
        s.SalesRtnTotalAmount = s.SalesRtnFCTotalAmount = 50;
        s.RefNo = refNo;
        s.RefDocType = kind;
        s.RefDate = Text::DateTime::fromDate(2026, 5, 2);
        s.LastUpdate = kSaved;
        s.SalRetGridName = g;
        return s;
    }

    // Saves in a transaction of its own, committed only on success; the verb's result.
    bool save(SalesReturn& s, bool create = true) {
        Db::Transaction transaction(db());
        const bool ok = create ? s.Create_Sales_Rtn() : s.Update_Sales_Rtn();
        if (ok) transaction.commit();
        return ok;
    }
    // Saves the lines as a new return against the source; its temporary number.
    std::string saved(const std::vector<Line>& lines, const std::string& refNo = "DCHOINV5",
                      const std::string& kind = "INV") {
        auto g = grid(lines);
        SalesReturn s = salesReturn(g.get(), refNo, kind);
        EXPECT_TRUE(save(s)) << s.ErrDesc();
        return s.SalesRtnNo;
    }

    // What the return form sets for processing, in a transaction of its own committed on success.
    bool process(SalesReturn& s, const std::string& number, Db::Connection* connection = nullptr) {
        Db::Connection& c = connection != nullptr ? *connection : db();
        Db::Transaction transaction(c);
        s.AdoConnectionObject = &c;
        s.ConnectionString = connectionString();
        s.SalesRtnNo = number;
        s.StockMovementPrefix = "STM";
        s.SalesLogPrefix = "SLG";
        s.LastUpdate = kSaved;
        const bool done = s.Return_Process();
        if (done) transaction.commit();
        return done;
    }
    // Processed on line; the object afterwards.
    SalesReturn processed(const std::string& number) {
        SalesReturn s;
        EXPECT_TRUE(process(s, number)) << s.ErrDesc();
        return s;
    }

    Db::Recordset master(const std::string& number) {
        return db().query("SELECT * FROM Sales_Return_Master WHERE Sales_Rtn_No = ?", {number});
    }
    Db::Recordset lines(const std::string& number) {
        return db().query("SELECT * FROM Sales_Return_Detail WHERE Sales_Rtn_No = ? ORDER BY SL_No", {number});
    }
    double figure(const std::string& sql, const Db::Params& params = {}) { return db().scalar(sql, params).toDouble(); }
    int64_t series(const char* column, const std::string& prefix) {
        return db()
            .scalar(std::string("SELECT ") + column + " FROM " + Testing::CounterTable(column) +
                        " WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO' AND "
                        "Document_Prefix = ?",
                    {prefix})
            .toInt64();
    }

    // Every row of the tables a return touches, as text.
    std::string snapshot() {
        return Testing::TableSnapshot(
            db(), {"General_Ledger", "Chart_Of_Accounts", "Stock_Movement", "Item_Master", "LocationStock", "Purchase_Log",
                   "Document_Prefix", "Sales_Return_Master", "Sales_Return_Detail", "Sales_Invoice_Detail", "Sales_Log",
                   "Voucher_Master", "Voucher_Detail", "Customer_Master", "Accounts_Receivable_Ledger"});
    }
};

}  // namespace SalesReturnTesting
