/*
 * Runs saves, loads and deletes of purchase returns against a real database and checks what they
 * store and what they count on the document they return against. A test seeds source invoices or
 * receipts with plain SQL, saves a return through the fixture's savedReturn or a PurchaseReturn of
 * its own, and reads Return_Qty of the source lines back. Quantities are checked in the unit of
 * the source line, so a return in pieces shows up as boxes. The expected numbers build on the
 * saves before them in the same test, so steps cannot be reordered on their own.
 */
#include <gtest/gtest.h>

#include "Components/AMBPurchase/tests/PurchaseReturnFixture.h"
#include "Platform/Grid/GridTypes.h"

namespace PurchaseReturnTests {

using AMBPurchase::PurchaseReturn;
using PurchaseTesting::ReturnLine;
namespace R = AMBPurchase::PurchaseReturnGrid;

// Adds the seeded invoices and a reader of their returned quantity to the fixture, which supplies
// the database, the valid return and the save.
class PurchaseReturnDocumentTest : public PurchaseTesting::PurchaseReturnTest {
protected:
    // Processed invoices numbered 7 of two companies, each with item I1 on two lines of 3 and 4
    // boxes of 12.
    void addInvoices() {
        // Both companies get the same identity 7, so a return against "7" has to find its invoice
        // by company too; the XX invoice is there to show that it stays untouched.
        for (const char* company : {"DC", "XX"}) {
            const std::string number = std::string(company) + "HOPIN7";
            db().execute("INSERT INTO Purchase_Invoice_Master (Purchase_Inv_No, Purchase_Inv_Identity, Company_Prefix, "
                         "Branch_Prefix, Vendor_Code, Processed_Flag) VALUES (?, 7, ?, 'HO', 'DCV0001', 1)",
                         {number, company});
            // Return_Qty is not given, so it starts as NULL. The lines hold 3 + 4 = 7 boxes, which
            // bounds what all returns of the invoice may take together.
            for (int line : {1, 2})
                db().execute("INSERT INTO Purchase_Invoice_Detail (Purchase_Inv_No, SL_No, Item_Code, Item_Name, Unit_Qty, "
                             "Purchase_Inv_Qty) VALUES (?, ?, 'DCI1', 'Name of I1', 12, ?)",
                             {number, line, line == 1 ? 3.0 : 4.0});
        }
    }
    // -1 stands for NULL, a line that no return has counted on; a line whose return was given back
    // reads 0 instead.
    double returned(const std::string& invoice, int line) {
        return number("SELECT COALESCE(Return_Qty, -1) FROM Purchase_Invoice_Detail WHERE Purchase_Inv_No = ? AND SL_No = ?",
                      {invoice, line});
    }
    // Static, so that it can be passed as the callback of savedReturn and also be called inside a
    // lambda that captures nothing.
    static void againstInvoice(PurchaseReturn& r) {
        r.Ref_Doc_Type = "INV";
        r.Refno = "7";
        r.PurchaseRtnRefNo = "7";
    }
};

// Each case breaks a valid return in one place and expects the matching message.
TEST_P(PurchaseReturnDocumentTest, RefusalsComeInOrder) {
    struct Case {
        const char* name;
        std::function<void(PurchaseReturn&)> spoil;
        const char* refusal;
    };
    const std::vector<Case> cases = {
        {"no connection", [](PurchaseReturn& r) { r.AdoConnectionObject = nullptr; }, "Invalid Connection."},
        {"company", [](PurchaseReturn& r) { r.CompanyPrefix.clear(); }, "Invalid Company Prefix."},
        {"vendor before amounts",
         [](PurchaseReturn& r) {
             // Two faults at once: the vendor's message must win over the amount's, which pins the
             // order of the checks.
             r.VendorCode.clear();
             r.PurchaseRtnAmount = -1;
         },
         "Invalid Vendor Code."},
        {"amount", [](PurchaseReturn& r) { r.PurchaseRtnAmount = -0.01; }, "Invalid Purchase Return Amount."},
        {"sub-total", [](PurchaseReturn& r) { r.PurchaseRtnSubTotal = -0.01; }, "Invalid Purchase Return Sub Total."},
        {"currency", [](PurchaseReturn& r) { r.CurrencyCode.clear(); }, "Invalid Currency Code."},
        {"no line ticked", [](PurchaseReturn& r) { againstInvoice(r); }, "Invalid Item Details"},
    };
    // The last case names invoice 7, which this test never stores. The missing item is reported
    // first, so the lines are checked before the source is looked up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string errDesc;
        // An empty number is how savedReturn reports a refusal; the reason arrives in errDesc.
        EXPECT_EQ(savedReturn({{.ticked = false}}, errDesc, c.spoil), "");
        EXPECT_EQ(errDesc, c.refusal);
    }
    // Checked once after all cases, since one stray master row from any of them would show here.
    EXPECT_EQ(count("Purchase_Return_Master"), 0);
}

// Stores a return with an unticked line in the middle, then replaces its lines by hand to test
// loading apart from saving.
TEST_P(PurchaseReturnDocumentTest, OnlyTickedLinesOfASourceAreStoredAndLoadBackInOrderWithTheirProjects) {
    addInvoices();
    const std::string number =
        savedReturn({{}, {.item = "I2", .ticked = false}, {.item = "I3", .project = "DCHOPRJ0042"}}, againstInvoice);
    Db::Recordset lines =
        row("SELECT Item_Code, SL_No FROM Purchase_Return_Detail WHERE Purchase_Rtn_No = ? ORDER BY SL_No", {number});
    // A fatal check, because the reads of rows 0 and 1 below need both rows to exist.
    ASSERT_EQ(lines.recordCount(), 2u);
    EXPECT_EQ(lines.at(0, "Item_Code").toString(), "DCI1");
    EXPECT_EQ(lines.at(1, "Item_Code").toString(), "DCI3");
    // The line numbers are consecutive although the unticked I2 stood between them, so skipped
    // lines leave no gap.
    EXPECT_EQ(lines.at(1, "SL_No").toInt64(), lines.at(0, "SL_No").toInt64() + 1);

    // Lines stored out of order come back by SL_No, with their projects, so a re-save keeps them.
    addItem("DCSV", "FIFO", 2);
    // The master row stays, so the return can still be loaded by its number with the lines
    // inserted next.
    db().execute("DELETE FROM Purchase_Return_Detail");
    for (const auto& [sl, item] : std::vector<std::pair<int, const char*>>{{7, "DCI7"}, {3, "DCSV"}, {5, "DCI5"}})
        db().execute("INSERT INTO Purchase_Return_Detail (Purchase_Rtn_No, SL_No, Item_Code, Item_Name, Unit_Qty, "
                     "pur_rtn_qty, Proj_No, Location_Name) VALUES (?, ?, ?, 'x', 1, 2, ?, 'Location1')",
                     {number, sl, item, "DCHOPRJ" + std::to_string(sl)});
    // Starts with more rows than needed: loading must cut the ten down to a heading row and three
    // lines.
    GridModel::Grid shown(10, R::Columns);
    PurchaseReturn r;
    r.ConnectionString = connectionString();
    r.PurchaseRtnNo = number;
    r.PurRetGridName = &shown;
    ASSERT_TRUE(r.Get_Purchase_Rtn()) << r.ErrDesc();
    EXPECT_EQ(shown.rows(), 4);
    EXPECT_EQ(r.Ref_Doc_Type, "INV");
    // SL_No 3, 5, 7 gives DCSV, DCI5, DCI7, shown without the company prefix. Project numbers keep
    // theirs, as the checks further down show.
    const char* order[] = {"SV", "I5", "I7"};
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(shown.text(row, R::ItemCode), order[row - 1]);
        // "-1" is the grid's text for a ticked row. Loaded lines come back ticked, otherwise a
        // re-save against the source would drop them.
        EXPECT_EQ(shown.text(row, R::Tick), "-1");
        EXPECT_EQ(shown.text(row, R::MaxQuantity), shown.text(row, R::Quantity));
    }
    EXPECT_EQ(shown.text(1, R::ProjectNo), "DCHOPRJ3");
    EXPECT_EQ(shown.text(3, R::ProjectNo), "DCHOPRJ7");
    // Row 1 is DCSV, the item added above; its location is shown in grey although the stored line
    // carries Location1.
    EXPECT_EQ(shown.cellFormat(1, R::LocationName).foreColour, GridModel::GreyText);
}

// Follows the two invoice lines through a save, a re-save, a second return, a smaller re-save and
// a refusal.
TEST_P(PurchaseReturnDocumentTest, TheSourceCountsEachSaveOnceInItsOwnUnit) {
    addInvoices();
    // 2 boxes of 12 come off the first line as 2 of its boxes; saving again changes nothing.
    const std::string number = savedReturn({{.quantity = 2, .unitQty = 12, .unit = "Box"}}, againstInvoice);
    EXPECT_DOUBLE_EQ(returned("DCHOPIN7", 1), 2);
    // Passing the number saves the same return again. Its earlier 2 boxes are given back before 2
    // are taken, so the line stays at 2 and does not reach 4.
    savedReturn({{.quantity = 2, .unitQty = 12, .unit = "Box"}}, againstInvoice, number);
    EXPECT_DOUBLE_EQ(returned("DCHOPIN7", 1), 2);
    EXPECT_DOUBLE_EQ(returned("DCHOPIN7", 2), -1);
    EXPECT_DOUBLE_EQ(returned("XXHOPIN7", 1), -1);

    // A second return fills the first line and spills onto the second; 24 pieces make 2 boxes.
    savedReturn({{.quantity = 24}}, againstInvoice);
    EXPECT_DOUBLE_EQ(returned("DCHOPIN7", 1), 3);
    EXPECT_DOUBLE_EQ(returned("DCHOPIN7", 2), 1);
    // A re-save with less gives back what it took of the line it names, and takes its line again.
    savedReturn({{.quantity = 1, .unitQty = 12, .unit = "Box"}}, againstInvoice, number);
    EXPECT_DOUBLE_EQ(returned("DCHOPIN7", 1), 2);
    EXPECT_DOUBLE_EQ(returned("DCHOPIN7", 2), 1);

    // 4 boxes are open; 5 are refused and nothing of the save stays.
    std::string errDesc;
    // 7 bought less 2 + 1 returned leaves 4, so 5 boxes exceed what both lines together can take.
    EXPECT_EQ(savedReturn({{.quantity = 5, .unitQty = 12, .unit = "Box"}}, errDesc, againstInvoice), "");
    EXPECT_EQ(errDesc, "Return Quantity is more than the Purchased Quantity for Item Name of I1");
    EXPECT_DOUBLE_EQ(returned("DCHOPIN7", 2), 1);
    // The two are the first return and the second; neither the re-saves nor the refused save added
    // a master row.
    EXPECT_EQ(count("Purchase_Return_Master"), 2);
}

// A return stored before its lines named their source lines gives back by item, last lines first;
// one that names its line gives back that line.
TEST_P(PurchaseReturnDocumentTest, AReturnStoredWithoutItsSourceLinesGivesBackByItem) {
    addInvoices();
    // The delete runs on the test's connection inside a transaction. A failed assertion leaves
    // just this lambda, before the commit, and the test itself goes on to its checks.
    const auto deleted = [&](const std::string& number) {
        Db::Transaction transaction(db());
        PurchaseReturn r;
        r.AdoConnectionObject = &db();
        r.PurchaseRtnNo = number;
        ASSERT_TRUE(r.Delete_Purchase_Rtn()) << r.ErrDesc();
        transaction.commit();
    };
    for (const bool older : {true, false}) {
        SCOPED_TRACE(older ? "stored without its source line" : "naming its source line");
        // Clears what the previous round left on the lines, so both rounds start from NULL.
        db().execute("UPDATE Purchase_Invoice_Detail SET Return_Qty = NULL");
        const std::string first = savedReturn({{.quantity = 2, .unitQty = 12, .unit = "Box"}}, againstInvoice);
        savedReturn({{.quantity = 24}}, againstInvoice);
        ASSERT_DOUBLE_EQ(returned("DCHOPIN7", 1), 3);
        ASSERT_DOUBLE_EQ(returned("DCHOPIN7", 2), 1);
        if (older)
            db().execute("UPDATE Purchase_Return_Detail SET Ref_Doc_No = NULL, Ref_SL_No = NULL WHERE Purchase_Rtn_No = ?",
                         {first});
        deleted(first);
        EXPECT_DOUBLE_EQ(returned("DCHOPIN7", 1), older ? 2 : 1);
        EXPECT_DOUBLE_EQ(returned("DCHOPIN7", 2), older ? 0 : 1);
        db().execute("DELETE FROM Purchase_Return_Detail");
        db().execute("DELETE FROM Purchase_Return_Master");
    }
}

// A return that names a kind of source and no source it can count on would never be held to what
// the source has left: it is refused and nothing of it is stored. A return of no source is stored.
TEST_P(PurchaseReturnDocumentTest, ASourceKindWithoutItsSourceIsRefused) {
    addInvoices();
    struct Case {
        const char* name;
        const char* kind;
        const char* identity;
        const char* refusal;
    };
    // The cases go from an unknown kind, through a kind with no number, to numbers that find no
    // document the return may use.
    const std::vector<Case> cases = {
        {"another code", "XYZ", "7", "Invalid Reference Type XYZ"},
        {"no reference", "INV", "", "Invalid Reference No"},
        {"no such receipt", "REC", "7", "Invalid Reference No: no processed goods receipt 7"},
        {"an invoice of another branch", "INV", "8", "Invalid Reference No: no processed purchase invoice 8"},
    };
    // Makes invoice 8 a processed document under company XX and branch BR, so its refusal comes
    // from the prefixes and not from a number that does not exist.
    db().execute("UPDATE Purchase_Invoice_Master SET Purchase_Inv_Identity = 8, Branch_Prefix = 'BR' WHERE "
                 "Purchase_Inv_No = 'XXHOPIN7'");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string errDesc;
        EXPECT_EQ(savedReturn({{.quantity = 1}}, errDesc, [&](PurchaseReturn& r) {
                      r.Ref_Doc_Type = c.kind;
                      r.Refno = r.PurchaseRtnRefNo = c.identity;
                  }),
                  "");
        EXPECT_EQ(errDesc, c.refusal);
    }
    EXPECT_EQ(count("Purchase_Return_Master"), 0);
    EXPECT_EQ(count("Purchase_Return_Detail"), 0);
    // Still NULL, so a refused save has not touched the valid invoice 7 either.
    EXPECT_DOUBLE_EQ(returned("DCHOPIN7", 1), -1);

    // With no kind and no reference the return is stored, and the invoice for the same item is not
    // charged with it.
    savedReturn({{.quantity = 1}});
    EXPECT_EQ(count("Purchase_Return_Master"), 1);
    EXPECT_DOUBLE_EQ(returned("DCHOPIN7", 1), -1);
}

// A receipt line of 4 whose invoice billed 1: 3 are left to send back against the receipt, the
// billed one goes back against its bill.
TEST_P(PurchaseReturnDocumentTest, AReceiptLineBilledInPartTakesBackOnlyWhatNoBillTook) {
    db().execute("INSERT INTO Goods_Receive_Master (GRN_No, GRN_Identity, Company_Prefix, Branch_Prefix, Vendor_Code, "
                 "Processed_Flag) VALUES ('DCHOGRN7', 7, 'DC', 'HO', 'DCV0001', 1)");
    db().execute("INSERT INTO Goods_Receive_Detail (GRN_No, SL_No, Item_Code, Item_Name, Unit_Qty, grn_qty) VALUES "
                 "('DCHOGRN7', 1, 'DCI1', 'Name of I1', 1, 4)");
    db().execute("INSERT INTO Purchase_Invoice_Master (Purchase_Inv_No, Company_Prefix, Branch_Prefix, Vendor_Code, "
                 "Invoice_Type, Processed_Flag) VALUES ('DCHOPIN8', 'DC', 'HO', 'DCV0001', 'GRN', 1)");
    db().execute("INSERT INTO Purchase_Invoice_Detail (Purchase_Inv_No, SL_No, Item_Code, Item_Name, Unit_Qty, "
                 "Purchase_Inv_Qty, GRN_No, GRN_SL_NO, GRN_Flag) VALUES ('DCHOPIN8', 1, 'DCI1', 'Name of I1', 1, 1, "
                 "'DCHOGRN7', 1, 'GRN')");
    const auto againstReceipt = [](PurchaseReturn& r) {
        r.Ref_Doc_Type = "REC";
        r.Refno = "7";
        r.PurchaseRtnRefNo = "7";
    };
    std::string errDesc;
    // Asking for all 4 is refused as a whole; the save does not cut the quantity down to the 3
    // that are open.
    EXPECT_EQ(savedReturn({{.quantity = 4}}, errDesc, againstReceipt), "");
    EXPECT_EQ(errDesc, "The line of Name of I1 has been invoiced: return it against the invoice.");
    EXPECT_EQ(count("Purchase_Return_Master"), 0);
    savedReturn({{.quantity = 3}}, againstReceipt);
    EXPECT_DOUBLE_EQ(number("SELECT Return_Qty FROM Goods_Receive_Detail"), 3);
}

// Two connections each try to return 5 of the 7 boxes. Either fits alone, but 5 + 5 does not, so
// the second must see what the first took.
TEST_P(PurchaseReturnDocumentTest, TwoReturnsOfTheLastUnitsOneIsRefused) {
    if (engine() != Testing::Engine::PostgreSQL) GTEST_SKIP() << "one writer at a time on SQLite";
    addInvoices();
    const auto results = twoUsers({"", ""}, [&](const std::string&, std::string& errDesc, Db::Connection* own) {
        auto g = returnGrid({{.quantity = 5, .unitQty = 12, .unit = "Box"}});
        // One transaction spans the stored return and the count on its source. Leaving without a
        // commit drops the return together with its lines.
        Db::Transaction transaction(*own);
        PurchaseReturn r = purchaseReturn(g.get(), {});
        r.AdoConnectionObject = own;
        againstInvoice(r);
        // The source is counted after the return is stored, and not at all if storing failed.
        if (!r.Create_Purchase_Rtn() || !r.UpdateReturnSource()) {
            errDesc = r.ErrDesc();
            return std::string();
        }
        transaction.commit();
        return r.PurchaseRtnNo;
    });
    // rfind with position 0 tests for the prefix, so the sum counts refused users.
    const int refused = (results[0].rfind("refused: ", 0) == 0) + (results[1].rfind("refused: ", 0) == 0);
    EXPECT_EQ(refused, 1) << results[0] << " / " << results[1];
    EXPECT_DOUBLE_EQ(returned("DCHOPIN7", 1) + returned("DCHOPIN7", 2), 5);
}

AMB_DATABASE_TEST_SUITE(PurchaseReturnDocumentTest);

}  // namespace PurchaseReturnTests
