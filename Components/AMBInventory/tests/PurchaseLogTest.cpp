// Purchase batches: numbering, validation, the check-only verb, existence and reshaping.

#include <gtest/gtest.h>

#include <functional>

#include "Components/AMBInventory/tests/StockFixture.h"

namespace {

using AMBInventory::PurchaseLog;
using StockTesting::StockFixture;

// Runs PurchaseLog against the fixture's database. The tests start from the valid purchase that
// batch() builds, change a few fields and then compare the result, the message, the stored rows
// and the PLG counter, since a refused batch must neither leave a row nor use up a number.
class PurchaseLogTest : public StockFixture {
protected:
    // The figures agree with each other: 2 boxes of 12 make 24 units, and 2 boxes at 6 make 12.
    // PLG is the series the batch draws its own number from, while GRN belongs to the document the
    // goods came in with.
    PurchaseLog batch() {
        PurchaseLog b;
        b.AdoConnectionObject = &db();
        // The blanks are deliberate test input: the stored prefix must come out as "DC".
        b.CompanyPrefix = " DC ";
        b.BranchPrefix = "HO";
        b.DocumentPrefix = "PLG";
        b.ItemCode = "DCPEN";
        b.ItemName = "Pen";
        b.UnitName = "Box";
        b.UnitCode = 2;
        b.UnitQty = 12;
        b.PurchaseQty = 2;
        b.TotalPurchaseQty = 24;
        b.PurchaseUnitPrice = 6;
        b.PurchaseItemAmount = 12;
        b.PurchaseDocumentNo = "DCHOGRN1001";
        b.PurchaseDocumentPrefix = "GRN";
        b.PurchaseLogDate = StockTesting::day(3);
        b.LastUpdate = StockTesting::kStamp;
        return b;
    }
};

TEST_P(PurchaseLogTest, BatchIsNumberedFromTheFinalCounter) {
    // The counter holds the next number to give out, not the last one given, so the batch must
    // become 1005 and leave 1006.
    db().execute("UPDATE Document_Prefix SET Document_Next_No = 1005 WHERE Branch_Prefix = 'HO' AND Document_Prefix = 'PLG'");
    PurchaseLog b = batch();
    b.ProjNo = "  P1 ";
    ASSERT_TRUE(b.Create_PurchaseLog()) << b.ErrDesc();
    EXPECT_EQ(b.PurchaseLogNo, "DCHOPLG1005");
    EXPECT_EQ(b.PurchaseLogIdentity, 1005);
    EXPECT_TRUE(b.SkipChecking);
    EXPECT_EQ(counter("HO", "PLG"), 1006);
    // The second line on the same object keeps what was not set again, the project included.
    b.PurchaseItemAmount = 30;
    ASSERT_TRUE(b.Create_PurchaseLog()) << b.ErrDesc();
    const Db::Recordset rows = db().query("SELECT * FROM Purchase_Log ORDER BY Purchase_Log_ID");
    ASSERT_EQ(rows.recordCount(), 2u);
    EXPECT_EQ(rows.at(1, "Purchase_Log_No").toString(), "DCHOPLG1006");
    // The project is stored with its blanks as given, although the company prefix is trimmed.
    EXPECT_EQ(rows.at(1, "Proj_No").toString(), "  P1 ");
    EXPECT_EQ(rows.at(0, "Company_Prefix").toString(), "DC");
    EXPECT_DOUBLE_EQ(rows.at(1, "Total_Purchase_Qty").toDouble(), 24);
    EXPECT_DOUBLE_EQ(rows.at(1, "Purchase_Item_Amount").toDouble(), 30);
    // A new batch starts with nothing sold, the state in which it can still be reshaped.
    EXPECT_DOUBLE_EQ(rows.at(0, "Sold_Qty").toDouble(), 0);
}

TEST_P(PurchaseLogTest, ValidationRefusesWithoutWritingOrNumbering) {
    struct Case {
        const char* name;
        std::function<void(PurchaseLog&)> spoil;
        const char* error;  // empty: accepted
    };
    // The cases that break two fields fix the order of the checks: company before branch, series
    // before branch and unit price before amount. The unknown series XYZ passes the field checks
    // and fails when its counter is looked up.
    const Case cases[] = {
        {"no connection", [](PurchaseLog& b) { b.AdoConnectionObject = nullptr; }, "Invalid Connection."},
        {"company and branch", [](PurchaseLog& b) { b.CompanyPrefix = " "; b.BranchPrefix = ""; }, "Invalid Company Prefix."},
        {"series and branch", [](PurchaseLog& b) { b.DocumentPrefix = ""; b.BranchPrefix = ""; }, "Invalid Document Prefix."},
        {"branch", [](PurchaseLog& b) { b.BranchPrefix = ""; }, "Invalid Branch Prefix."},
        {"item", [](PurchaseLog& b) { b.ItemCode = "  "; }, "Invalid Item Code."},
        {"name", [](PurchaseLog& b) { b.ItemName = ""; }, "Invalid Item Name."},
        {"source document", [](PurchaseLog& b) { b.PurchaseDocumentNo = ""; }, "Invalid Purchase Document Number."},
        {"source prefix", [](PurchaseLog& b) { b.PurchaseDocumentPrefix = ""; }, "Invalid Purchase Document Prefix."},
        {"quantity", [](PurchaseLog& b) { b.PurchaseQty = 0; }, "Invalid Purchase Quantity."},
        {"total quantity", [](PurchaseLog& b) { b.TotalPurchaseQty = 0; }, "Invalid Total Purchase Quantity."},
        {"price", [](PurchaseLog& b) { b.PurchaseUnitPrice = 0; b.PurchaseItemAmount = 0; }, "Invalid Purchase Unit Price."},
        {"amount", [](PurchaseLog& b) { b.PurchaseItemAmount = -1; }, "Invalid Purchase Item Amount."},
        {"series without a counter", [](PurchaseLog& b) { b.DocumentPrefix = "XYZ"; },
         "There is no Purchase Log counter (XYZ) for company DC, branch HO."},
    };
    for (const Case& c : cases) {
        PurchaseLog b = batch();
        c.spoil(b);
        EXPECT_FALSE(b.Create_PurchaseLog()) << c.name;
        EXPECT_EQ(b.ErrDesc(), c.error) << c.name;
    }
    EXPECT_EQ(count("Purchase_Log"), 0);
    // A number drawn for a refused batch would leave a gap in the series, so the counter must
    // still stand at its start.
    EXPECT_EQ(counter("HO", "PLG"), 1001);
}

TEST_P(PurchaseLogTest, FreeOfChargeAndAssembledBatchesNeedLess) {
    PurchaseLog free = batch();
    // The flag lets price and amount be 0, which is refused as an invalid unit price without it.
    free.FOC_Flag = true;
    free.PurchaseUnitPrice = free.PurchaseItemAmount = 0;
    EXPECT_TRUE(free.Create_PurchaseLog()) << free.ErrDesc();
    PurchaseLog assembled = batch();
    // An assembled batch may lack the number and prefix of a source document, both of which are
    // required otherwise.
    assembled.Assembly_Flag = true;
    assembled.PurchaseDocumentNo = assembled.PurchaseDocumentPrefix = "";
    EXPECT_TRUE(assembled.Create_PurchaseLog()) << assembled.ErrDesc();
    EXPECT_EQ(count("Purchase_Log"), 2);

    // The check alone writes and numbers nothing.
    PurchaseLog check = batch();
    // This method applies the same field rules and reports through ErrDesc() but stops there. The
    // two batches above took 1001 and 1002, so the counter must still be at 1003 after both
    // checks.
    EXPECT_TRUE(check.Create_PurchaseLog_Decrease());
    check.ItemName = "";
    EXPECT_FALSE(check.Create_PurchaseLog_Decrease());
    EXPECT_EQ(check.ErrDesc(), "Invalid Item Name.");
    EXPECT_EQ(count("Purchase_Log"), 2);
    EXPECT_EQ(counter("HO", "PLG"), 1003);
}

TEST_P(PurchaseLogTest, OnlyABatchNothingWasIssuedFromCanBeReshaped) {
    PurchaseLog created = batch();
    ASSERT_TRUE(created.Create_PurchaseLog());
    // Creating has put the new number on the object, and that number is what the existence check
    // looks for.
    ASSERT_TRUE(created.Exist_PurchaseLog());

    // A fresh object that knows nothing of the batch, so what the update needs has to be set step
    // by step: first a number, then a number that exists, then the matching source prefix.
    PurchaseLog change;
    change.AdoConnectionObject = &db();
    EXPECT_FALSE(change.Exist_PurchaseLog());
    EXPECT_EQ(change.ErrDesc(), "Invalid Purchase Log Number. ");
    change.PurchaseLogNo = "DCHOPLG9999";
    EXPECT_FALSE(change.Update_PurchaseLog());
    EXPECT_EQ(change.ErrDesc(), "Purchase Log Number does not exists");
    change.PurchaseLogNo = created.PurchaseLogNo.str();
    // The number is right but the batch came in under GRN. Number and source prefix must both
    // match, and a wrong prefix has its own message.
    change.PurchaseDocumentPrefix = "CPU";
    EXPECT_FALSE(change.Update_PurchaseLog());
    EXPECT_EQ(change.ErrDesc(), "PurchaseLog Does not exist");

    change.PurchaseDocumentPrefix = "GRN";
    // Three boxes instead of two, with the totals moved along: 3 × 12 = 36 units and 3 × 6 = 18.
    change.PurchaseQty = 3;
    change.TotalPurchaseQty = 36;
    change.PurchaseItemAmount = 18;
    ASSERT_TRUE(change.Update_PurchaseLog()) << change.ErrDesc();
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Total_Purchase_Qty FROM Purchase_Log").toDouble(), 36);
    // The item code was not set on the changing object, and the stored one must survive the
    // update.
    EXPECT_EQ(db().scalar("SELECT Item_Code FROM Purchase_Log").toString(), "DCPEN");

    // Two units are marked as sold directly in the table, without an issue. A new total of 1 would
    // be less than what has gone out, so the update is refused and 36 stays.
    db().execute("UPDATE Purchase_Log SET Sold_Qty = 2");
    change.TotalPurchaseQty = 1;
    EXPECT_FALSE(change.Update_PurchaseLog());
    EXPECT_EQ(change.ErrDesc(), " Due to Sold Quantity,Updation is not Possible");
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Total_Purchase_Qty FROM Purchase_Log").toDouble(), 36);
}

AMB_DATABASE_TEST_SUITE(PurchaseLogTest);

}  // namespace
