#pragma once
// A database with cash memos numbered from temporary 41, a customer DCC001, a stock item DCIT1
// (FIFO) and a service DCSV1, and the cash memo form's grid and settings for saving.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Components/AMBInventory/tests/StockFixture.h"
#include "Components/AMBSales/CashMemo.h"
#include "Components/AMBSales/tests/SalesTesting.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"

namespace CashMemoTesting {

using AMBSales::CashMemo;
namespace G = AMBSales::CashMemoGrid;

using SalesTesting::kSaved;

struct Line {
    const char* code = "IT1";
    const char* qty = "3";
    const char* delivered = "";
    const char* amount = "33.33";
    const char* project = "";
};

class CashMemoTest : public StockTesting::StockFixture {
protected:
    void SetUpCase() override {
        StockFixture::SetUpCase();
        db().execute("UPDATE Document_Temp_Counter SET Temp_Next_No = 41 WHERE Company_Prefix = 'DC' AND "
                     "Branch_Prefix = 'HO' AND Document_Prefix = 'CHM'");
        // Taxable on their cards, as the lines are handed.
        db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, Costing_Type, TaxType) "
                     "VALUES ('DCIT1', 'DC', 'Bolt', '0', 'FIFO', 'Taxable'), ('DCSV1', 'DC', 'Fitting', '2', 'FIFO', "
                     "'Taxable')");
        SalesTesting::AddDinarCustomer(db());
    }

    // Rows for the lines and one spare blank row.
    static std::unique_ptr<GridModel::Grid> grid(const std::vector<Line>& lines) {
        auto g = std::make_unique<GridModel::Grid>(static_cast<int>(lines.size()) + 2, G::Columns);
        for (size_t i = 0; i < lines.size(); ++i) fill(*g, static_cast<int>(i) + 1, lines[i]);
        return g;
    }
    static void fill(GridModel::Grid& g, int r, const Line& l) {
        g.setText(r, G::ItemCode, l.code);
        g.setText(r, G::ItemName, "Item");
        g.setText(r, G::Taxable, "1");
        g.setText(r, G::UnitCode, "2");
        g.setText(r, G::Unit, "Box-Monthly");
        g.setText(r, G::UnitQty, "12");
        g.setText(r, G::Qty, l.qty);
        // Priced to give the line's amount, as the memo works it out.
        const double qty = Text::Val(l.qty);
        const std::string price = qty == 0 ? "11.11" : Text::CStr(Text::Val(l.amount) / qty);
        g.setText(r, G::FCUnitPrice, price);
        g.setText(r, G::HomeUnitPrice, price);
        g.setText(r, G::FCAmount, l.amount);
        g.setText(r, G::HomeAmount, l.amount);
        g.setText(r, G::DeliveredQty, l.delivered);
        g.setText(r, G::ProjectNo, l.project);
        g.setText(r, G::FreeOfCharge, "0");
        g.setText(r, G::LocationName, " Store ");
        g.setText(r, G::LocationCode, "1");
    }

    // What the cash memo form sets for saving.
    CashMemo memo(GridModel::Grid* g) {
        CashMemo m;
        m.AdoDBConnectionObject = &db();
        m.ADOConnectionString = connectionString();
        m.CompanyPrefix = "DC";
        m.BranchPrefix = "HO";
        m.DocumentPrefix = "CHM";
        m.CustomerCode = "DCC001";
        m.CustomerName = "Gulf Traders";
        m.CurrencyCode = "BHD";
        m.PaymentType = "Cash";
        m.CashMemoDate = Text::DateTime::fromDate(2026, 5, 4);
        m.CashMemoSubTotal = m.CashMemoFCSubTotal = 100;
        m.CashMemoTotalAmount = m.CashMemoFCTotalAmount = 100;
        m.ExchangeRate = 1;
        m.LastUpdate = kSaved;
        m.CMGridName = g;
        return m;
    }

    // Saves in a transaction of its own, committed only on success; the verb's result.
    bool save(CashMemo& m, bool create = true) {
        Db::Transaction transaction(db());
        const bool ok = create ? m.Create_CashMemo() : m.Update_CashMemo();
        if (ok) transaction.commit();
        return ok;
    }

    Db::Recordset master(const std::string& number) {
        return db().query("SELECT * FROM Cash_Memo_Master WHERE Cash_Memo_No = ?", {number});
    }
    Db::Recordset lines(const std::string& number) {
        return db().query("SELECT * FROM Cash_Memo_Detail WHERE Cash_Memo_No = ? ORDER BY SL_No", {number});
    }
};

}  // namespace CashMemoTesting
