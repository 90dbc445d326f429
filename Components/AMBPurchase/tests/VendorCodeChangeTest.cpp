/*
 * Runs changes of vendor codes from a grid of name, current code and new code, and checks that a
 * run is done as a whole or not at all. change() fills the grid, opens the transaction and calls
 * Change_Vendor_Code; codes() then shows which vendors exist. One test goes through refused and
 * accepted runs, the other checks that a new code reaches the tables that hold vendors and leaves
 * rows of other parties alone.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "Components/AMBPurchase/Vendor.h"
#include "Components/AMBPurchase/tests/PurchaseFixture.h"
#include "Platform/Grid/Grid.h"

namespace {

using AMBPurchase::Vendor;

using Row = std::array<const char*, 3>;  // name, current code, new code (without the prefix)

// Works with two vendors, since clashes and swaps need a second code that is taken.
class VendorCodeChangeTest : public PurchaseTesting::PurchaseTest {
protected:
    // The base set-up must run first: it prepares the database that the second vendor is added to.
    void SetUpCase() override {
        PurchaseTest::SetUpCase();
        PartyChecks::AddVendor(db(), "DCV0002");
    }

    // The set-up form's run: the grid, one transaction, commit on True, roll back on False.
    bool change(const std::vector<Row>& rows, std::string& errDesc) {
        // Row 0 and column 0 are left free, so the data starts at 1: two rows of input need a grid
        // of three rows, and the three texts go to columns 1 to 3.
        GridModel::Grid grid(static_cast<int>(rows.size()) + 1, 4);
        for (size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 3; ++c) grid.setText(static_cast<int>(r) + 1, c + 1, rows[r][c]);
        Db::Transaction transaction(db());
        Vendor v;
        v.CompanyPrefix = "DC";
        v.GridName = &grid;
        v.AdoConnectionObject = &db();
        if (!v.Change_Vendor_Code()) {
            // Returning here skips the commit, so rows already changed in this run are undone when
            // the transaction goes out of scope.
            errDesc = v.ErrDesc();
            return false;
        }
        transaction.commit();
        return true;
    }
    // Each code is followed by a blank, including the last, which is why the expected strings end
    // in one. The sort keeps the comparison independent of storage order.
    std::string codes() {
        std::string all;
        for (Db::Recordset r = db().query("SELECT Vendor_Code FROM Vendor_Master ORDER BY Vendor_Code"); !r.eof(); r.moveNext())
            all += r["Vendor_Code"].toString() + " ";
        return all;
    }
};

// Covers which runs are refused, with which message, and what the vendor table holds afterwards.
TEST_P(VendorCodeChangeTest, RefusedRowsRollTheWholeRunBack) {
    struct Case {
        const char* name;
        std::vector<Row> rows;
        const char* refusal;  // empty: done
        const char* codesAfter;
    };
    // V0009 is free until the first row claims it, so the second row is the one refused. The swap
    // fails because V0002 is still held, even though a later row would free it. A row whose new
    // code equals its old one clashes with itself. An unknown current code is no error and changes
    // nothing, while an empty name ends the reading, so V0002 keeps its code in the last case.
    const Case cases[] = {
        {"two rows with one new code", {{"One", "V0001", "V0009"}, {"Two", "V0002", "V0009"}},
         "This V0009 code already in use", "DCV0001 DCV0002 "},
        {"a swap", {{"One", "V0001", "V0002"}, {"Two", "V0002", "V0001"}}, "This V0002 code already in use",
         "DCV0001 DCV0002 "},
        {"new equals old", {{"One", "V0001", "V0001"}}, "This V0001 code already in use", "DCV0001 DCV0002 "},
        {"an empty new code", {{"One", "V0001", ""}}, "Invalid New Vendor Code for V0001", "DCV0001 DCV0002 "},
        {"an unknown current code", {{"Ghost", "V0404", "V0405"}}, "", "DCV0001 DCV0002 "},
        {"rows after an empty name are not read", {{"One", "V0001", "V0007"}, {"", "V0002", "V0008"}, {"Two", "V0002", "V0008"}},
         "", "DCV0002 DCV0007 "},
    };
    // The cases share one database. The last is the one that really renames a vendor, so a case
    // placed after it would start from DCV0002 and DCV0007.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::string error;
        // An empty refusal text means the run must succeed; the error then has to stay empty too.
        EXPECT_EQ(change(k.rows, error), !*k.refusal);
        EXPECT_EQ(error, k.refusal);
        EXPECT_EQ(codes(), k.codesAfter);
    }
}

// Puts one row under DCV0001 in each table, renames the vendor, and counts the rows under the new
// code.
TEST_P(VendorCodeChangeTest, TheNewCodeReachesEveryVendorRowAndNoOtherPartysRow) {
    const char* vendorRows[] = {
        "INSERT INTO Vendor_OB (Vendor_Code, OBType) VALUES ('DCV0001', 'Credit')",
        "INSERT INTO Accounts_Payable_Ledger (Vendor_Code, Document_No) VALUES ('DCV0001', 'X1')",
        "INSERT INTO AP_Adjustment_Detail (Vendor_Code) VALUES ('DCV0001')",
        "INSERT INTO AP_Adjustment_Master (Adj_Document_No, Vendor_Code) VALUES ('A1', 'DCV0001')",
        "INSERT INTO PDC_Master (PDCNo, CustomerID, TransactionType) VALUES ('Q1', 'DCV0001', 'Vendor Payment')",
        "INSERT INTO Payment_Master (Payment_No, Payment_To, Payment_To_Code) VALUES ('PM1', 'Vendor', 'DCV0001')",
        "INSERT INTO Goods_Receive_Master (GRN_No, Vendor_Code) VALUES ('DCHOGRN1', 'DCV0001')",
        "INSERT INTO LPO_Master (LPO_No, Vendor_Code) VALUES ('L1', 'DCV0001')",
        "INSERT INTO Purchase_Invoice_Master (Purchase_Inv_No, Vendor_Code) VALUES ('P1', 'DCV0001')",
        "INSERT INTO Purchase_Invoice_Detail (Purchase_Inv_No, SL_No, Vendor_Code) VALUES ('P1', 1, 'DCV0001')",
        "INSERT INTO Direct_Goods_Receive_Master (Direct_GRN_No, Vendor_Code) VALUES ('D1', 'DCV0001')",
        "INSERT INTO Purchase_Return_Master (Purchase_Rtn_No, Vendor_Code) VALUES ('R1', 'DCV0001')",
        "INSERT INTO Cash_Purchase_Master (Cash_Pur_Inv_No, Vendor_Code) VALUES ('CP1', 'DCV0001')",
        "INSERT INTO Item_Master (Item_Code, Vendor_Code) VALUES ('DCI1', 'DCV0001')",
        "INSERT INTO Vendor_Items (Vendor_Code, Item_Code) VALUES ('DCV0001', 'DCI1')",
    };
    // Vendor_Master needs no insert, as the set-up has already stored the vendor there. A table
    // added to this list also needs an entry in the renamed list, or its row goes unchecked.
    for (const char* sql : vendorRows) db().execute(sql);
    // A customer and a bank account that happen to carry the same code.
    db().execute("INSERT INTO Payment_Master (Payment_No, Payment_To, Payment_To_Code) VALUES ('PM2', 'Customer', 'DCV0001')");
    // PDC_Master keeps vendors and customers in the same CustomerID column, so TransactionType is
    // what tells Q1 from Q2, as Payment_To does for PM1 and PM2.
    db().execute("INSERT INTO PDC_Master (PDCNo, CustomerID, TransactionType) VALUES ('Q2', 'DCV0001', 'CUSTOMER PAYMENT')");

    std::string error;
    // The grid holds codes without the company prefix; W0001 is stored as DCW0001.
    ASSERT_TRUE(change({{"One", "V0001", "W0001"}}, error)) << error;
    // Table and column pairs, because PDC_Master and Payment_Master hold the vendor under another
    // column name.
    const char* renamed[][2] = {
        {"Vendor_Master", "Vendor_Code"},         {"Vendor_OB", "Vendor_Code"},
        {"Accounts_Payable_Ledger", "Vendor_Code"}, {"AP_Adjustment_Detail", "Vendor_Code"},
        {"AP_Adjustment_Master", "Vendor_Code"},  {"PDC_Master", "CustomerID"},
        {"Payment_Master", "Payment_To_Code"},    {"Goods_Receive_Master", "Vendor_Code"},
        {"LPO_Master", "Vendor_Code"},            {"Purchase_Invoice_Master", "Vendor_Code"},
        {"Purchase_Return_Master", "Vendor_Code"}, {"Cash_Purchase_Master", "Vendor_Code"},
        {"Item_Master", "Vendor_Code"},           {"Vendor_Items", "Vendor_Code"},
        {"Purchase_Invoice_Detail", "Vendor_Code"}, {"Direct_Goods_Receive_Master", "Vendor_Code"},
    };
    for (const auto& [table, column] : renamed) {
        SCOPED_TRACE(table);
        // Exactly one row must match. The inserts above leave Last_Update out, so a value there
        // shows that the rename stamped the row as well.
        EXPECT_EQ(count(table, std::string(column) + " = 'DCW0001' AND Last_Update IS NOT NULL"), 1);
    }
    // The customer's rows must keep the old code, although it equals the vendor's former one.
    EXPECT_EQ(count("Payment_Master", "Payment_No = 'PM2' AND Payment_To_Code = 'DCV0001'"), 1);
    EXPECT_EQ(count("PDC_Master", "PDCNo = 'Q2' AND CustomerID = 'DCV0001'"), 1);
}

AMB_DATABASE_TEST_SUITE(VendorCodeChangeTest);

}  // namespace
