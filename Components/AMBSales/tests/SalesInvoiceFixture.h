/*
 * Prepares a test database and builds what an invoice test hands to SalesInvoice. grid() turns
 * short line descriptions into the form's grid, invoice() fills in the header around that grid,
 * and created() uses both inside a committed transaction and returns the number drawn. lines() and
 * tempNext() then read back what was stored. SetUpCase has to run before these helpers, since the
 * counters, the customer and the item cards come from it.
 */
#pragma once
// A database whose head office numbers invoices from temporary 41 and final 7, a customer DCC001,
// and the invoice form's grid and settings for saving.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Components/AMBSales/SalesInvoice.h"
#include "Components/AMBSales/tests/SalesTesting.h"
#include "Database/Invariants/BalancedTest.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"

namespace SalesTesting {

using AMBSales::SalesInvoice;
namespace G = AMBSales::InvoiceGrid;

// One offered delivery line of the invoice grid.
struct GridLine {
    const char* ticked = "1";
    const char* unit = "Box";
    // Divided by qty to give the unit price, so qty must not be zero: 33.33 over 3 is 11.11.
    const char* amount = "33.33";
    const char* deliveryNo = "DCHODEL5";
    const char* kind = "SalesOrder";
    const char* qty = "3";
};

// A derived fixture that overrides SetUpCase calls this one first and then adds its own rows.
class InvoiceTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override {
        // Fixed starting counters make the numbers predictable: the first invoice created is
        // DCHOINVTMP41 and the first one processed is DCHOINV7.
        db().execute("UPDATE Document_Temp_Counter SET Temp_Next_No = 41 WHERE Company_Prefix = 'DC' "
                     "AND Branch_Prefix = 'HO' AND Document_Prefix = 'INV'");
        db().execute("UPDATE Document_Prefix SET Document_Next_No = 7 WHERE Company_Prefix = 'DC' "
                     "AND Branch_Prefix = 'HO' AND Document_Prefix = 'INV'");
        AddDinarCustomer(db());
        // Taxable on their cards, as the grid's lines say.
        for (int n = 1; n <= 4; ++n)
            db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, TaxType) VALUES (?,"
                         " 'DC', ?, 0, 'Taxable')",
                         {"DCIT" + std::to_string(n), "Item " + std::to_string(n)});
    }

    static std::unique_ptr<GridModel::Grid> grid(const std::vector<GridLine>& lines) {
        // Line i sits in row i + 1; row 0 and the last row stay unwritten, so two lines make a
        // grid of four rows.
        auto g = std::make_unique<GridModel::Grid>(static_cast<int>(lines.size()) + 2, G::Columns);
        for (size_t i = 0; i < lines.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            const GridLine& l = lines[i];
            g->setText(r, G::Selected, l.ticked);
            g->setText(r, G::BranchName, "Head Office");
            g->setText(r, G::DeliveryIdentity, std::to_string(r + 4));
            g->setText(r, G::DeliveryDate, "03/05/2026");
            // The grid holds codes without the company prefix: IT1 here is the card DCIT1.
            g->setText(r, G::ItemCode, "IT" + std::to_string(r));
            g->setText(r, G::ItemName, "Item " + std::to_string(r));
            g->setText(r, G::Taxable, "1");
            g->setText(r, G::UnitCode, "2");
            g->setText(r, G::Unit, l.unit);
            g->setText(r, G::UnitQty, "1");
            g->setText(r, G::InvoiceQty, l.qty);
            g->setText(r, G::DeliveryQty, l.qty);
            // Priced to give the line's amount, as a line without its delivery line works it out.
            const std::string price = Text::CStr(Text::Val(l.amount) / Text::Val(l.qty));
            g->setText(r, G::FCUnitPrice, price);
            g->setText(r, G::HomeUnitPrice, price);
            g->setText(r, G::HomeAmount, l.amount);
            g->setText(r, G::FCAmount, l.amount);
            g->setText(r, G::DeliveryLineNo, std::to_string(r));
            g->setText(r, G::DeliveryKind, l.kind);
            g->setText(r, G::DeliveryNo, l.deliveryNo);
            g->setText(r, G::FreeOfCharge, "0");
        }
        return g;
    }

    // What the invoice form sets for saving.
    SalesInvoice invoice(GridModel::Grid* g) {
        SalesInvoice i;
        i.AdoDBConnectionObject = &db();
        i.ADOConnectionString = connectionString();
        i.CompanyPrefix = "DC";
        i.BranchPrefix = "HO";
        i.DocumentPrefix = "INV";
        i.CustomerCode = "DCC001";
        i.CustomerName = "Gulf Traders";
        i.CurrencyCode = "BHD";
        i.PaymentType = "Credit";
        i.SalesInvDate = Text::DateTime::fromDate(2026, 5, 4);
        // These totals fit lines of 33.33, 33.33 and 33.34. With other lines they disagree with
        // the grid, which lets a test see that the stored totals come from the lines and not from
        // here.
        i.SalesInvSubtotal = i.SalesInvFCsubtotal = 100;
        i.SalesInvDiscPercent = 10;
        i.SalesInvDiscAmount = i.SalesInvFCDiscAmount = 10;
        i.SalesInvTotalAmount = i.SalesInvFCTotalAmount = 90;
        i.SalesInvComments = "   ";
        i.ExchangeRate = 2.5;
        i.LastUpdate = kSaved;
        // The invoice holds a bare pointer, so the caller's grid must outlive it.
        i.InvoiceGridName = g;
        return i;
    }

    // Creates an invoice in a transaction of its own; its temporary number.
    std::string created(const std::vector<GridLine>& lines, bool saveDetails = true) {
        auto g = grid(lines);
        Db::Transaction transaction(db());
        SalesInvoice i = invoice(g.get());
        EXPECT_TRUE(i.Create_Sales_Invoice(saveDetails)) << i.ErrDesc();
        transaction.commit();
        return i.SalesInvNo;
    }

    // Ordered by SL_No, the grid row a line was saved from, so a test can walk the lines in grid
    // order.
    Db::Recordset lines(const std::string& number) {
        return db().query("SELECT * FROM Sales_Invoice_Detail WHERE Sales_Inv_No = ? ORDER BY SL_No", {number});
    }
    int64_t tempNext() {
        return db().scalar("SELECT Temp_Next_No FROM Document_Temp_Counter WHERE Company_Prefix = 'DC' AND "
                           "Branch_Prefix = 'HO' AND Document_Prefix = 'INV'").toInt64();
    }
};

}  // namespace SalesTesting
