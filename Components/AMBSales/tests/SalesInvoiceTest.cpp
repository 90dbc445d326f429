#include "Components/AMBSales/SalesInvoice.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Database/Invariants/BalancedTest.h"
#include "Platform/Grid/Grid.h"

namespace {

using AMBSales::SalesInvoice;
namespace G = AMBSales::InvoiceGrid;

const Text::DateTime kSaved = Text::DateTime::fromDateTime(2026, 5, 4, 9, 30, 0);

// One offered delivery line of the invoice grid.
struct GridLine {
    const char* ticked = "1";
    const char* unit = "Box";
    const char* amount = "33.33";
    const char* deliveryNo = "DCHODEL5";
};

class SalesInvoiceTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override {
        db().execute("UPDATE Document_Prefix SET Temp_Next_No = 41, Document_Next_No = 7 WHERE Company_Prefix = 'DC' "
                     "AND Branch_Prefix = 'HO' AND Document_Prefix = 'INV'");
        db().execute("INSERT INTO Currency_Master (Currency_Code, Currency_Name, Currency_Symbol) VALUES "
                     "('BHD', 'Dinar', ' BD ')");
    }

    static std::unique_ptr<GridModel::Grid> grid(const std::vector<GridLine>& lines) {
        auto g = std::make_unique<GridModel::Grid>(static_cast<int>(lines.size()) + 2, G::Columns);
        for (size_t i = 0; i < lines.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            const GridLine& l = lines[i];
            g->setText(r, G::Selected, l.ticked);
            g->setText(r, G::BranchName, "Head Office");
            g->setText(r, G::DeliveryIdentity, std::to_string(r + 4));
            g->setText(r, G::DeliveryDate, "03/05/2026");
            g->setText(r, G::ItemCode, "IT" + std::to_string(r));
            g->setText(r, G::ItemName, "Item " + std::to_string(r));
            g->setText(r, G::Taxable, "1");
            g->setText(r, G::UnitCode, "2");
            g->setText(r, G::Unit, l.unit);
            g->setText(r, G::UnitQty, "1");
            g->setText(r, G::InvoiceQty, "3");
            g->setText(r, G::DeliveryQty, "3");
            g->setText(r, G::FCUnitPrice, "11.11");
            g->setText(r, G::HomeUnitPrice, "11.11");
            g->setText(r, G::HomeAmount, l.amount);
            g->setText(r, G::FCAmount, l.amount);
            g->setText(r, G::DeliveryLineNo, std::to_string(r));
            g->setText(r, G::DeliveryKind, "SalesOrder");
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
        i.SalesInvSubtotal = i.SalesInvFCsubtotal = 100;
        i.SalesInvDiscPercent = 10;
        i.SalesInvDiscAmount = i.SalesInvFCDiscAmount = 10;
        i.SalesInvTotalAmount = i.SalesInvFCTotalAmount = 90;
        i.SalesInvComments = "   ";
        i.ExchangeRate = 2.5;
        i.AmtDig = 2;
        i.LastUpdate = kSaved;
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

    Db::Recordset lines(const std::string& number) {
        return db().query("SELECT * FROM Sales_Invoice_Detail WHERE Sales_Inv_No = ? ORDER BY SL_No", {number});
    }
    int64_t tempNext() {
        return db().scalar("SELECT Temp_Next_No FROM Document_Prefix WHERE Company_Prefix = 'DC' AND "
                           "Branch_Prefix = 'HO' AND Document_Prefix = 'INV'").toInt64();
    }
};

TEST_P(SalesInvoiceTest, CreatesDrawConsecutiveTemporaryNumbers) {
    EXPECT_EQ(created({{}}), "DCHOINVTMP41");
    EXPECT_EQ(created({{}}, false), "DCHOINVTMP42");
    EXPECT_EQ(tempNext(), 43);
    EXPECT_EQ(lines("DCHOINVTMP42").recordCount(), 0u);  // the caller writes those lines

    const auto master = db().query("SELECT * FROM Sales_Invoice_Master WHERE Sales_Inv_No = 'DCHOINVTMP41'");
    EXPECT_EQ(master["Sales_Inv_Identity"].toInt(), 41);
    EXPECT_TRUE(master["Sales_Inv_Comments"].isNull());
    EXPECT_EQ(master["Exchange_Rate"].toDouble(), 1);
    EXPECT_EQ(master["Currency_Symbol"].toString(), "BD");
    EXPECT_EQ(master["Balance_Amount"].toDouble(), 90);
    EXPECT_EQ(master["Processed_Flag"].toInt(), 0);
}

TEST_P(SalesInvoiceTest, StoresTickedLinesUnderTheirRowNumbersWithDiscountShares) {
    const std::string number = created({{.unit = "Box-Monthly"},
                                        {.ticked = "0"},
                                        {.unit = "A-B-C"},
                                        {.amount = "33.34"}});
    Db::Recordset l = lines(number);
    ASSERT_EQ(l.recordCount(), 3u);
    struct Expected {
        int slNo;
        const char* unit;
        const char* period;  // "" for Null
        double share;
    };
    for (const Expected& e : {Expected{1, "Box", "Monthly", 3.33}, Expected{3, "A", "B-C", 3.33},
                              Expected{4, "Box", "", 3.34}}) {
        EXPECT_EQ(l["SL_No"].toInt(), e.slNo);
        EXPECT_EQ(l["Unit_Name"].toString(), e.unit);
        EXPECT_EQ(l["Period_Type"].isNull() ? "" : l["Period_Type"].toString(), e.period);
        EXPECT_DOUBLE_EQ(l["Sales_Inv_Overall_Disc_Amount"].toDouble(), e.share);
        EXPECT_EQ(l["Item_Code"].toString(), "DCIT" + std::to_string(e.slNo));
        EXPECT_EQ(l["TaxType"].toString(), "Taxable");
        EXPECT_EQ(l["Delivery_Date"].toDateTime(), Text::DateTime::fromDate(2026, 5, 3));
        l.moveNext();
    }
}

TEST_P(SalesInvoiceTest, ReloadGivesTheStoredInvoiceBackInLineOrder) {
    const std::string number = created({{.unit = "Box-Monthly"}, {.ticked = "0"}, {.amount = "33.34"}});
    db().execute("UPDATE Sales_Invoice_Master SET Sales_Inv_Tax_Percent = NULL, TaxCode = NULL");

    GridModel::Grid g(2, G::Columns);
    SalesInvoice shown;
    shown.ADOConnectionString = connectionString();
    shown.SalesInvNo = number;
    shown.CustomerCode = "DCC001";
    shown.InvoiceGridName = &g;
    ASSERT_TRUE(shown.Get_Invoice()) << shown.ErrDesc();
    EXPECT_EQ(shown.CustomerName, "Gulf Traders");
    EXPECT_EQ(shown.SalesInvTotalAmount, 90);
    EXPECT_EQ(shown.ExchangeRate, 1);
    EXPECT_EQ(shown.SalesInvTaxPercent, 0);
    EXPECT_EQ(shown.TaxCode, "");
    EXPECT_EQ(shown.SalesInvComments, "");
    EXPECT_FALSE(shown.ProcessFlag);

    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(g.text(1, G::Unit), "Box-Monthly");
    EXPECT_EQ(g.text(1, G::DeliveryDate), "03/05/2026");
    EXPECT_EQ(g.text(1, G::ItemCode), "IT1");
    EXPECT_EQ(g.text(1, G::Taxable), "True");
    EXPECT_EQ(g.text(1, G::Selected), "1");
    EXPECT_EQ(g.text(2, G::HomeAmount), "33.34");
    EXPECT_EQ(g.text(2, G::ItemCode), "IT3");
}

TEST_P(SalesInvoiceTest, UpdateReplacesTheLinesOfAnUnprocessedInvoiceOnly) {
    const std::string number = created({{}, {}, {}});
    auto g = grid({{.amount = "50"}});
    {
        Db::Transaction transaction(db());
        SalesInvoice again = invoice(g.get());
        again.SalesInvNo = number;
        ASSERT_TRUE(again.Update_Sales_Invoice()) << again.ErrDesc();
        transaction.commit();
    }
    EXPECT_EQ(lines(number).recordCount(), 1u);
    EXPECT_EQ(tempNext(), 42);

    {
        Db::Transaction transaction(db());
        SalesInvoice unknown = invoice(g.get());
        unknown.SalesInvNo = "DCHOINVTMP99";
        unknown.SalesInvIdentity = 99;
        ASSERT_TRUE(unknown.Update_Sales_Invoice()) << unknown.ErrDesc();
        EXPECT_EQ(db().scalar("SELECT Sales_Inv_Identity FROM Sales_Invoice_Master WHERE Sales_Inv_No = "
                              "'DCHOINVTMP99'").toInt(), 99);
    }

    db().execute("UPDATE Sales_Invoice_Master SET Processed_Flag = 1, Balance_Amount = 0 WHERE Sales_Inv_No = ?",
                 {number});
    Db::Transaction transaction(db());
    SalesInvoice processed = invoice(g.get());
    processed.SalesInvNo = number;
    EXPECT_FALSE(processed.Update_Sales_Invoice());
    EXPECT_EQ(processed.ErrDesc(), "Invoice already processed");
    EXPECT_EQ(db().scalar("SELECT Balance_Amount FROM Sales_Invoice_Master WHERE Sales_Inv_No = ?", {number})
                  .toDouble(), 0);
}

TEST_P(SalesInvoiceTest, RefusalsChangeNothing) {
    auto g = grid({{}});
    SalesInvoice unconnected = invoice(g.get());
    unconnected.AdoDBConnectionObject = nullptr;
    EXPECT_FALSE(unconnected.Create_Sales_Invoice());
    EXPECT_EQ(unconnected.ErrDesc(), "Connection not opened");
    EXPECT_FALSE(unconnected.Update_Sales_Invoice());

    SalesInvoice blank;
    blank.SalesInvNo = "   ";
    EXPECT_FALSE(blank.Get_Invoice());
    EXPECT_EQ(blank.ErrDesc(), "Invalid Invoice No");

    SalesInvoice unknown;
    unknown.ADOConnectionString = connectionString();
    unknown.SalesInvNo = "DCHOINVTMP1";
    EXPECT_FALSE(unknown.Get_Invoice());
    EXPECT_EQ(unknown.ErrDesc(), "Invalid Invoice No");

    Db::Transaction transaction(db());
    SalesInvoice noCounter = invoice(g.get());
    noCounter.DocumentPrefix = "XYZ";
    EXPECT_FALSE(noCounter.Create_Sales_Invoice());
    EXPECT_EQ(noCounter.ErrDesc(), "There is no XYZ document counter for company DC, branch HO.");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Sales_Invoice_Master").toInt(), 0);
}

AMB_DATABASE_TEST_SUITE(SalesInvoiceTest);

}  // namespace
