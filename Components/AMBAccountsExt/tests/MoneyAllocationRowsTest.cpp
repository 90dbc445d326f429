// The allocation typed with a receipt or payment goes in with the document through the door: saved
// under its temporary number, rewritten by an update, given the final number at processing and
// settled from there; a refused or failed save stores none of it.

#include <gtest/gtest.h>

#include "Components/AMBAccountsExt/tests/MoneyFixture.h"
#include "Components/AMBSystem/ShownDocument.h"
#include "Platform/Grid/Grid.h"

namespace {

using namespace MoneyTesting;
using namespace AMBAccountsExt;
namespace Col = AMBAccountsExt::AllocationGrid;

// One side's document, its allocation tables and the open invoice it settles.
struct Side {
    const char* name;
    bool receipt;
    const char* adjustments;  // "AR", "AP"
    const char* invoiceTable;
    const char* invoiceKey;
    const char* invoiceNo;
    const char* invoiceType;
    double invoiceTotal;
    AllocationColumns columns;
};

const Side kSides[] = {
    {"receipt", true, "AR", "Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV1", "Invoice", 1000, kReceiptColumns},
    {"payment", false, "AP", "Purchase_Invoice_Master", "Purchase_Inv_No", "DCHOPIN1", "Purchase Invoice", 300,
     kPurchaseInvoiceColumns},
};

class MoneyAllocationRowsTest : public MoneyTest {
protected:
    void SetUpCase() override {
        MoneyTest::SetUpCase();
        for (const Side& side : kSides) postOpen(side.invoiceTable, side.invoiceKey, side.invoiceNo);
    }

    // The party's grid as the form leaves it: the invoice ticked with the amount it settles.
    static void fillGrid(GridModel::Grid& g, const Side& side, double allocated) {
        g.setRows(3);
        g.setColumns(Col::Columns);
        g.setText(1, Col::Selected, "1");
        g.setText(1, Col::BranchName, "Head Office");
        g.setText(1, Col::DocumentNo, side.invoiceNo);
        g.setText(1, Col::Identity, "1");
        g.setText(1, Col::Date, "04/05/2026");
        g.setText(1, Col::Currency, "USD");
        g.setText(1, Col::DocumentAmount, Text::CStr(side.invoiceTotal));
        g.setText(1, side.columns.allocated, Text::CStr(allocated));
        g.setText(1, side.columns.discount, "0");
        g.setText(1, side.columns.listed, Text::CStr(side.invoiceTotal));
        g.setText(1, side.columns.rate, "1");
    }

    // A cash document of the side's party allocating `amount` to its invoice.
    std::unique_ptr<MoneyDocument> document(const Side& side, const GridModel::Grid& grid, double amount) {
        std::unique_ptr<MoneyDocument> d;
        if (side.receipt) {
            auto r = std::make_unique<Receipt>();
            fill(*r, amount);
            d = std::move(r);
        } else {
            auto p = std::make_unique<Payment>();
            fill(*p, amount);
            d = std::move(p);
        }
        d->Allocation = TypedAllocation{.grids = {{&grid, side.invoiceType, side.receipt ? "Customer" : "Vendor", false,
                                                   side.columns}},
                                        .homeCurrency = "USD"};
        return d;
    }
    bool save(const Side& side, MoneyDocument& d, bool update = false) {
        auto* r = dynamic_cast<Receipt*>(&d);
        auto* p = dynamic_cast<Payment*>(&d);
        const bool done = side.receipt ? (update ? r->Update_Receipt() : r->Create_Receipt())
                                       : (update ? p->Update_Payment() : p->Create_Payment());
        error = d.ErrDesc();
        return done;
    }
    bool process(const Side& side, const std::string& number, std::string& finalNo) {
        Receipt r;
        Payment p;
        MoneyDocument& d = side.receipt ? static_cast<MoneyDocument&>(r) : p;
        side.receipt ? reload(r, number) : reload(p, number);
        const bool done = side.receipt ? r.Process_Receipt() : p.Process_Payment();
        error = d.ErrDesc();
        finalNo = d.fields().number;
        return done;
    }
    int64_t rows(const Side& side, const std::string& table, const std::string& number) {
        return count("SELECT COUNT(*) FROM " + std::string(side.adjustments) + "_Adjustment_" + table +
                         " WHERE Adj_Document_No = ?",
                     {number});
    }
    double allocatedOn(const Side& side, const std::string& number) {
        return value("SELECT SUM(Adjustment_Amount) FROM " + std::string(side.adjustments) +
                         "_Adjustment_Detail WHERE Adj_Document_No = ?",
                     {number})
            .toDouble();
    }
    double invoiceBalance(const Side& side) {
        return value(std::string("SELECT Balance_Amount FROM ") + side.invoiceTable + " WHERE " + side.invoiceKey +
                         " = ?",
                     {side.invoiceNo})
            .toDouble();
    }
};

// An amount no window lets be typed is refused as the windows refuse it, not read by its leading
// figures ("1,000" as 1); nothing is stored.
TEST_P(MoneyAllocationRowsTest, AnAllocatedAmountAWindowWouldNotTakeIsRefused) {
    const auto stored = [&] {
        return count("SELECT COUNT(*) FROM Receipt_Master") + count("SELECT COUNT(*) FROM Payment_Master") +
               count("SELECT COUNT(*) FROM AR_Adjustment_Detail") + count("SELECT COUNT(*) FROM AP_Adjustment_Detail");
    };
    const int64_t before = stored();
    for (const Side& side : kSides)
        for (const auto& [column, typed] : {std::pair<int, const char*>{side.columns.allocated, "1,000"},
                                            {side.columns.discount, "12.5%"}}) {
            SCOPED_TRACE(std::string(side.name) + " " + typed);
            GridModel::Grid grid;
            fillGrid(grid, side, 100);
            grid.setText(1, column, typed);
            auto d = document(side, grid, 100);
            EXPECT_FALSE(save(side, *d));
            EXPECT_EQ(error, "Invalid Amount");
        }
    EXPECT_EQ(stored(), before);
}

TEST_P(MoneyAllocationRowsTest, TheTypedAllocationIsSavedRewrittenAndProcessedWithItsDocument) {
    for (const Side& side : kSides) {
        SCOPED_TRACE(side.name);
        GridModel::Grid grid;
        fillGrid(grid, side, 200);
        auto d = document(side, grid, 200);
        ASSERT_TRUE(save(side, *d)) << error;
        const std::string temporaryNo = d->fields().number;
        EXPECT_EQ(rows(side, "Master", temporaryNo), 1);
        EXPECT_DOUBLE_EQ(allocatedOn(side, temporaryNo), 200);

        // An update stores the allocation as now typed, in place of the one saved before.
        fillGrid(grid, side, 250);
        d->fields().amount = d->fields().fcAmount = 250;
        ASSERT_TRUE(save(side, *d, true)) << error;
        EXPECT_EQ(rows(side, "Master", temporaryNo), 1);
        EXPECT_EQ(rows(side, "Detail", temporaryNo), 1);
        EXPECT_DOUBLE_EQ(allocatedOn(side, temporaryNo), 250);

        std::string finalNo;
        ASSERT_TRUE(process(side, temporaryNo, finalNo)) << error;
        EXPECT_EQ(rows(side, "Master", temporaryNo) + rows(side, "Detail", temporaryNo), 0);
        EXPECT_EQ(rows(side, "Detail", finalNo), 1);
        EXPECT_EQ(value("SELECT Adj_Document_Identity FROM " + std::string(side.adjustments) +
                            "_Adjustment_Master WHERE Adj_Document_No = ?",
                        {finalNo})
                      .toString(),
                  finalNo.substr(7));
        EXPECT_DOUBLE_EQ(invoiceBalance(side), side.invoiceTotal - 250);
    }
}

// An update refused by the door (the document changed in another window since it was shown, or
// processed meanwhile) leaves the allocation stored as it was; a save failing half-way through its
// allocation leaves neither the document nor any of its rows once the caller rolls back.
TEST_P(MoneyAllocationRowsTest, ARefusedOrFailedSaveStoresNoRows) {
    for (const Side& side : kSides) {
        SCOPED_TRACE(side.name);
        GridModel::Grid grid;
        fillGrid(grid, side, 100);
        auto shownCopy = document(side, grid, 100);
        ASSERT_TRUE(save(side, *shownCopy)) << error;
        const std::string number = shownCopy->fields().number;
        AMBSystem::ShownDocument shown(side.receipt ? ReceiptKind.shownTables() : PaymentKind.shownTables());
        shown.remember(db(), number);

        auto other = document(side, grid, 100);
        other->fields().number = number;
        fillGrid(grid, side, 60);
        other->fields().amount = other->fields().fcAmount = 60;
        ASSERT_TRUE(save(side, *other, true)) << error;

        fillGrid(grid, side, 80);
        shownCopy->fields().amount = shownCopy->fields().fcAmount = 80;
        shownCopy->Shown = &shown;
        EXPECT_FALSE(save(side, *shownCopy, true));
        EXPECT_EQ(error, AMBSystem::kRowChangedByAnotherUser);
        EXPECT_DOUBLE_EQ(allocatedOn(side, number), 60);

        std::string finalNo;
        ASSERT_TRUE(process(side, number, finalNo)) << error;
        shownCopy->Shown = nullptr;
        EXPECT_FALSE(save(side, *shownCopy, true));
        EXPECT_EQ(rows(side, "Master", number) + rows(side, "Detail", number), 0);
        EXPECT_DOUBLE_EQ(allocatedOn(side, finalNo), 60);
    }

    const std::string refused = "DCHOINV2";
    if (db().dialect() == Db::Dialect::SQLite) {
        db().executeScript("CREATE TRIGGER no_detail BEFORE INSERT ON AR_Adjustment_Detail WHEN NEW.Document_No = '" +
                           refused + "' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    } else {
        db().executeScript("CREATE FUNCTION no_detail() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION"
                           " 'refused'; END $$; CREATE TRIGGER no_detail BEFORE INSERT ON AR_Adjustment_Detail FOR EACH"
                           " ROW WHEN (NEW.Document_No = '" + refused + "') EXECUTE FUNCTION no_detail()");
    }
    const int64_t receipts = count("SELECT COUNT(*) FROM Receipt_Master");
    const int64_t masters = count("SELECT COUNT(*) FROM AR_Adjustment_Master");
    {
        Db::Transaction transaction(db());  // the form's save, never committed
        GridModel::Grid grid;
        fillGrid(grid, kSides[0], 100);
        grid.setText(1, Col::DocumentNo, refused);
        auto d = document(kSides[0], grid, 100);
        EXPECT_FALSE(save(kSides[0], *d));
        EXPECT_NE(error.find("refused"), std::string::npos) << error;
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM Receipt_Master"), receipts);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AR_Adjustment_Master"), masters);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AR_Adjustment_Detail WHERE Adj_Document_No LIKE '%TMP%'"), 0);
}

// One receipt object, as a form keeps it, saves and processes two receipts while another copy
// changes the currency's symbol and the cash account between them: each verb takes them as the
// books hold them then, a cleared cash account too. A refused processing leaves the saved row as
// it was, its status with its processed mark.
TEST_P(MoneyAllocationRowsTest, EachVerbTakesTheSetUpAsTheBooksHoldItThen) {
    const Side& side = kSides[0];
    GridModel::Grid grid;
    fillGrid(grid, side, 100);
    auto d = document(side, grid, 100);
    Receipt processing;
    const auto row = [&](const std::string& number) {
        const Db::Recordset stored = db().query(
            "SELECT Receipt_Status, Processed_Flag FROM Receipt_Master WHERE Receipt_No = ?", {number});
        return stored["Receipt_Status"].toString() + " " + stored["Processed_Flag"].toString();
    };
    const struct {
        const char* symbol;
        std::string cashAccount;
    } setups[] = {{"$", kCash}, {"US$", kBank}};
    for (const auto& setup : setups) {
        SCOPED_TRACE(setup.symbol);
        db().execute("UPDATE Currency_Master SET Currency_Symbol = ? WHERE Currency_Code = 'USD'", {setup.symbol});
        ASSERT_TRUE(save(side, *d)) << error;
        const std::string number = d->fields().number;
        EXPECT_EQ(value("SELECT Currency_Symbol FROM Receipt_Master WHERE Receipt_No = ?", {number}).toString(),
                  setup.symbol);
        EXPECT_EQ(value("SELECT Currency_Symbol FROM AR_Adjustment_Master WHERE Adj_Document_No = ?", {number})
                      .toString(),
                  setup.symbol);

        {
            Db::Transaction refused(db());  // rolled back
            db().execute("UPDATE Default_Account_Preferences SET Cash_Receipt_Account_No = NULL");
            reload(processing, number);
            EXPECT_FALSE(processing.Process_Receipt());
            EXPECT_EQ(processing.ErrDesc(), "Set the Default Account Preferences for Cash Receipt");
        }
        EXPECT_EQ(row(number), "Saved 0");

        db().execute("UPDATE Default_Account_Preferences SET Cash_Receipt_Account_No = ?", {setup.cashAccount});
        reload(processing, number);
        ASSERT_TRUE(processing.Process_Receipt()) << processing.ErrDesc();
        EXPECT_EQ(row(processing.ReceiptNo), "Processed 1");
        EXPECT_EQ(lines(processing.ReceiptNo).front(), setup.cashAccount + " D 100");
    }
}

AMB_DATABASE_TEST_SUITE(MoneyAllocationRowsTest);

}  // namespace
