/*
 * Saves, updates and loads cash purchases against a test database and compares the messages, the
 * stored rows and the grid cells that come back. The fixture's grid() and purchase() make a
 * complete document that a test then bends, while saved() stores one and gives its number for
 * later queries or a load. Saving is done inside a transaction on the object's connection; loading
 * uses a fresh object with a connection string and an empty grid to fill. The document number is
 * what ties these steps together, so a save has to come before its load or update.
 */
#include <gtest/gtest.h>

#include "Components/AMBPurchase/tests/CashPurchaseFixture.h"
#include "Platform/Grid/GridTypes.h"

namespace CashPurchaseTests {

using AMBPurchase::CashPurchase;
using PurchaseTesting::BoughtLine;
namespace G = AMBPurchase::CashPurchaseGrid;

class CashPurchaseDocumentTest : public PurchaseTesting::CashPurchaseTest {};

TEST_P(CashPurchaseDocumentTest, RefusalsComeInOrderAndLeaveNothingStored) {
    struct Case {
        const char* name;
        // Runs on a document that is already complete, so a case's message can be put down to what
        // this function changed.
        std::function<void(CashPurchase&, GridModel::Grid&)> spoil;
        const char* refusal;
    };
    const std::vector<Case> cases = {
        {"no connection", [](CashPurchase& p, GridModel::Grid&) { p.AdoConnectionObject = nullptr; }, "Invalid Connection."},
        {"company", [](CashPurchase& p, GridModel::Grid&) { p.CompanyPrefix = " "; }, "Invalid Company Prefix."},
        {"document", [](CashPurchase& p, GridModel::Grid&) { p.DocumentPrefix.clear(); }, "Invalid Document Prefix."},
        {"branch", [](CashPurchase& p, GridModel::Grid&) { p.BranchPrefix.clear(); }, "Invalid Branch Prefix."},
        {"vendor before amounts",
         [](CashPurchase& p, GridModel::Grid&) {
             // Vendor and amount are both wrong here; getting the vendor's message shows that the
             // vendor is checked first.
             p.VendorCode.clear();
             p.CashPurInvAmount = -1;
         },
         "Invalid Vendor Code."},
        {"amount", [](CashPurchase& p, GridModel::Grid&) { p.CashPurInvAmount = -0.01; }, "Invalid Purchase Invoice Amount."},
        {"sub-total", [](CashPurchase& p, GridModel::Grid&) { p.CashPurInvFCSubTotal = -0.01; },
         "Invalid Purchase Invoice Sub Total."},
        {"currency", [](CashPurchase& p, GridModel::Grid&) { p.CurrencyCode.clear(); }, "Invalid Currency Code."},
        {"payment type", [](CashPurchase& p, GridModel::Grid&) { p.Payment_Type = "Bank Transfer"; }, "Invalid Payment Type"},
        {"no line", [](CashPurchase&, GridModel::Grid& g) { g.setRows(1); }, "Invalid Item Details"},
        {"quantity 0", [](CashPurchase&, GridModel::Grid& g) { g.setText(2, G::Quantity, "0"); }, "Invalid quantity in row 2"},
        {"discount beyond the goods", [](CashPurchase& p, GridModel::Grid&) { p.CashPurInvFCDiscAmount = 1000; },
         "Discount Amount cannot be more than the Sub Total."},
    };
    // Read before the loop, so the last check can tell whether refused documents used up a number.
    const int64_t counter = nextNumber("CAP");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two lines sit in rows 1 and 2, row 0 being the header. That is why setRows(1) means
        // no lines at all and the quantity case is reported for row 2. A default line is worth
        // 100, so the discount of 1000 is well beyond the 200 of goods.
        auto g = grid({{}, {.item = "I2"}});
        // Each case has a transaction of its own, which is still uncommitted when the iteration
        // ends.
        Db::Transaction transaction(db());
        CashPurchase p = purchase(g.get());
        c.spoil(p, *g);
        EXPECT_FALSE(p.Create_Cash_Purchase_Invoice());
        EXPECT_EQ(p.ErrDesc(), c.refusal);
    }
    EXPECT_EQ(count("Cash_Purchase_Master"), 0);
    EXPECT_EQ(count("Cash_Purchase_Detail"), 0);
    EXPECT_EQ(nextNumber("CAP"), counter);
}

TEST_P(CashPurchaseDocumentTest, SavesNumberOneAfterTheOtherWithOnePaymentSpellingAndSharedDiscount) {
    // The next temporary number before anything is saved: with n = 7 the two saves must give
    // DCHOCAPTMP7 and DCHOCAPTMP8.
    const int64_t n = db().scalar("SELECT Temp_Next_No FROM Document_Temp_Counter WHERE Document_Prefix = 'CAP'").toInt64();
    // The payment type is matched without regard to case or outer blanks and stored in one
    // spelling, Cheque. CASH below becomes Cash in the same way.
    const std::string first = saved({{}}, [](CashPurchase& p) { p.Payment_Type = " cheque "; });
    // 50 % over 0.25, 0.25 and 0.50: the halves round away from zero and the last takes the rest.
    const std::string second = saved({{.amount = 0.25}, {.item = "I2", .amount = 0.25}, {.item = "I3", .amount = 0.5}},
                                     [](CashPurchase& p) {
                                         p.Payment_Type = "CASH";
                                         p.CashPurInvDiscPercent = 50;
                                         p.CashPurInvFCDiscAmount = p.CashPurInvDiscAmount = 0.5;
                                     });
    EXPECT_EQ(first, "DCHOCAPTMP" + std::to_string(n));
    EXPECT_EQ(second, "DCHOCAPTMP" + std::to_string(n + 1));
    // The braces {{}} make a list of one default line, not an empty list, hence one detail row.
    EXPECT_EQ(count("Cash_Purchase_Detail", "Cash_Pur_Inv_No = ?", {first}), 1);

    const Db::Recordset cheque = row("SELECT * FROM Cash_Purchase_Master WHERE Cash_Pur_Inv_No = ?", {first});
    EXPECT_EQ(cheque["Payment_Type"].toString(), "Cheque");
    // The date goes with the payment type: stored for a cheque, null for cash.
    EXPECT_FALSE(cheque["Cheque_Date"].isNull());
    EXPECT_EQ(cheque["Status"].toString(), "Saved");
    EXPECT_EQ(row("SELECT Payment_Type FROM Cash_Purchase_Master WHERE Cash_Pur_Inv_No = ?", {second})["Payment_Type"].toString(),
              "Cash");
    EXPECT_TRUE(row("SELECT Cheque_Date FROM Cash_Purchase_Master WHERE Cash_Pur_Inv_No = ?", {second})["Cheque_Date"].isNull());

    Db::Recordset shares = row("SELECT Cash_Pur_Inv_Overall_Disc_Amount AS Home, Cash_Pur_Inv_Overall_FC_Disc_Amount AS FC "
                               "FROM Cash_Purchase_Detail WHERE Cash_Pur_Inv_No = ? ORDER BY SL_No",
                               {second});
    // 50 % of 0.25 is 0.125, stored as 0.13 twice; the last line gets 0.50 - 0.26 = 0.24 instead
    // of its own 0.25, so the shares add up to the discount exactly. The query's ORDER BY matters
    // because the remainder belongs to the last line.
    for (double expected : {0.13, 0.13, 0.24}) {
        // Stops the test when a line is missing, before a field is read past the end.
        ASSERT_FALSE(shares.eof());
        EXPECT_DOUBLE_EQ(shares["Home"].toDouble(), expected);
        EXPECT_DOUBLE_EQ(shares["FC"].toDouble(), expected);
        shares.moveNext();
    }
    // SL_No runs over the table: the second purchase's lines follow the first's.
    EXPECT_EQ(number("SELECT MIN(SL_No) FROM Cash_Purchase_Detail WHERE Cash_Pur_Inv_No = ?", {second}),
              number("SELECT MAX(SL_No) FROM Cash_Purchase_Detail WHERE Cash_Pur_Inv_No = ?", {first}) + 1);
}

TEST_P(CashPurchaseDocumentTest, CostingExpenseCodesCarryTheBranchAndLoadWithoutIt) {
    struct Case {
        const char* type;
        const char* stored;
    };
    // The branch goes into the stored code for the expense type and not for the item type: DC + HO
    // + EXP01 against DC + EXP01.
    for (const Case c : {Case{"Costing Expense", "DCHOEXP01"}, Case{"Item", "DCEXP01"}}) {
        SCOPED_TRACE(c.type);
        // This local hides the fixture's number() query helper until the end of the loop body.
        const std::string number = saved({{.item = "EXP01"}}, [&](CashPurchase& p) { p.Purchase_Type = c.type; });
        EXPECT_EQ(count("Cash_Purchase_Detail", "Cash_Pur_Inv_No = ? AND Item_Code = ?", {number, c.stored}), 1);
        // Declared before p, which is given a plain pointer to it, so the grid is destroyed after
        // p.
        GridModel::Grid shown(3, G::Columns);
        CashPurchase p;
        p.ConnectionString = connectionString();
        p.CashPurInvNo = number;
        p.GridName = &shown;
        ASSERT_TRUE(p.Get_Direct_PInvoice()) << p.ErrDesc();
        EXPECT_EQ(p.Purchase_Type, c.type);
        // Both stored forms come back as the code that was entered, so loading has to strip the
        // branch as well as the company for the expense type.
        EXPECT_EQ(shown.text(1, G::ItemCode), "EXP01");
    }
}

TEST_P(CashPurchaseDocumentTest, LoadSizesTheGridAndMarksFreeAndNonStockLines) {
    // Codes in the item table carry the company prefix, while the purchase lines name the items
    // without it.
    addItem("DCI1");
    addItem("DCSV", "FIFO", 2);
    std::vector<BoughtLine> twenty(20, BoughtLine{});
    // Index 1 is grid row 2 and lies within the first five lines, so both cases contain the free
    // non-stock line.
    twenty[1] = {.item = "SV", .free = true};
    struct Case {
        size_t lines;
        int gridRows;
        int shownRows;
    };
    // 20 lines need 22 rows, for the header, the lines and one blank row, so a grid of 20 grows. 5
    // lines would need 7, and the grid keeps its 20 rows: loading enlarges a grid but does not
    // shrink it.
    for (const Case c : {Case{20, 20, 22}, Case{5, 20, 20}}) {
        SCOPED_TRACE(c.lines);
        const std::string number = saved(std::vector<BoughtLine>(twenty.begin(), twenty.begin() + c.lines));
        GridModel::Grid shown(c.gridRows, G::Columns);
        CashPurchase p;
        p.ConnectionString = connectionString();
        p.CashPurInvNo = number;
        p.GridName = &shown;
        ASSERT_TRUE(p.Get_Direct_PInvoice()) << p.ErrDesc();
        EXPECT_EQ(shown.rows(), c.shownRows);
        EXPECT_EQ(p.Status, "Saved");
        EXPECT_EQ(shown.text(2, G::FreeOfCharge), "1");
        // Bold marks a free line, checked here at two columns; grey location text marks an item
        // that holds no stock. The marks are separate, though row 2 shows both.
        EXPECT_TRUE(shown.cellFormat(2, 0).bold);
        EXPECT_TRUE(shown.cellFormat(2, G::FreeOfCharge).bold);
        EXPECT_FALSE(shown.cellFormat(1, G::ItemCode).bold);
        EXPECT_EQ(shown.cellFormat(2, G::LocationName).foreColour, GridModel::GreyText);
        EXPECT_EQ(shown.cellFormat(1, G::LocationName).foreColour, GridModel::Black);
        EXPECT_EQ(shown.text(1, G::Amount), "100");
        EXPECT_EQ(shown.text(1, G::UnitPrice), "100");
    }

    // No grid is given to this object, so the refusal of an unknown number has to come without
    // one.
    CashPurchase missing;
    missing.ConnectionString = connectionString();
    missing.CashPurInvNo = "DCHOCAPTMP999";
    EXPECT_FALSE(missing.Get_Direct_PInvoice());
    EXPECT_EQ(missing.ErrDesc(), "Cash Purchase Number does Not Exists.");
}

TEST_P(CashPurchaseDocumentTest, SavingAgainReplacesTheLinesAndRefusesAProcessedOne) {
    const std::string number = saved({{}, {.item = "I2"}});
    // Built outside the block below, since the update and the later refused attempt use the same
    // grid.
    auto g = grid({{.item = "I3", .amount = 70}});
    {
        Db::Transaction transaction(db());
        CashPurchase p = purchase(g.get());
        // Setting the number of a stored document makes the freshly filled object a replacement
        // for that document.
        p.CashPurInvNo = number;
        ASSERT_TRUE(p.Update_Cash_Purchase_Invoice()) << p.ErrDesc();
        transaction.commit();
    }
    // One row in total and one row for DCI3 together mean that the two earlier lines are gone, not
    // merely joined by a third.
    EXPECT_EQ(count("Cash_Purchase_Detail", "Cash_Pur_Inv_No = ?", {number}), 1);
    EXPECT_EQ(count("Cash_Purchase_Detail", "Cash_Pur_Inv_No = ? AND Item_Code = 'DCI3'", {number}), 1);

    // The flag is set straight in the table, after the block above has closed its transaction, so
    // the refusal can be tested without processing the purchase.
    db().execute("UPDATE Cash_Purchase_Master SET process_Flag = 1 WHERE Cash_Pur_Inv_No = ?", {number});
    Db::Transaction transaction(db());
    CashPurchase p = purchase(g.get());
    p.CashPurInvNo = number;
    EXPECT_FALSE(p.Update_Cash_Purchase_Invoice());
    EXPECT_EQ(p.ErrDesc(), "Already Processed");
}

// TEST_P bodies run once their suite is instantiated with parameter values, which is left to this
// macro for the tests above.
AMB_DATABASE_TEST_SUITE(CashPurchaseDocumentTest);

}  // namespace CashPurchaseTests
