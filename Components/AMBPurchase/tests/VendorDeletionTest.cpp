/*
 * Checks when a vendor may be deleted and how its opening document is tested and removed.
 * DeleteRecord is tried against one document kind at a time; Adjusted and Delete_Previous_OB work
 * on an opening document made by VendorOB; Can_Delete is asked before and after that document
 * goes. Some vendors get a connection string and others the test's own connection, which matters
 * where a check has to see changes that are not yet committed.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "Components/AMBPurchase/Vendor.h"
#include "Components/AMBPurchase/VendorOB.h"
#include "Components/AMBPurchase/tests/PurchaseFixture.h"
#include "Platform/Grid/Grid.h"

namespace {

using AMBPurchase::Vendor;

// Supplies vendors set up for either kind of connection and a processed opening document to work
// on.
class VendorDeletionTest : public PurchaseTesting::PurchaseTest {
protected:
    // Carries a connection string and no connection object, so DeleteRecord does not depend on a
    // transaction of the test.
    Vendor deleting(const std::string& code = "DCV0001") {
        Vendor v;
        v.ConnectionString = connectionString();
        v.VendorCode = code;
        return v;
    }
    // Shares the test's connection, so it works on the same uncommitted state as the test's own
    // statements.
    Vendor onCallerConnection() {
        Vendor v;
        v.AdoConnectionObject = &db();
        return v;
    }

    // Processes one opening line of the type for DCV0001; its document number.
    std::string processedOpening(const std::string& type, const char* amount) {
        // One line is filled in at row 1; row 2 stays empty.
        GridModel::Grid g(3, 9);
        g.setText(1, 1, "R1");
        g.setText(1, 2, "05/12/2025");
        g.setText(1, 3, amount);
        AMBPurchase::VendorOB ob;
        ob.VendorCode = "DCV0001";
        ob.setOBType(type);
        ob.setCompanyPrefix("DC");
        ob.setBranchPrefix("HO");
        ob.setDocumentPrefix("VOB");
        ob.CurrencyCode = "USD";
        ob.AdoConnectionObject = &db();
        ob.GridName = &g;
        // Processing is tried only if the line was created. EXPECT is used because a fatal
        // assertion cannot be used in a function that returns a value.
        EXPECT_TRUE(ob.Create_OB() && ob.Process_OB()) << ob.ErrDesc();
        // Reads without a condition, so Vendor_OB must have been empty before the call for this to
        // be the new line's document.
        return db().scalar("SELECT OB_Inv_No FROM Vendor_OB").toString();
    }
};

// Tries DeleteRecord with one document at a time, so each table is shown to block the deletion by
// itself.
TEST_P(VendorDeletionTest, AVendorNamedByAnyDocumentStays) {
    struct Case {
        const char* name;
        const char* document;  // empty: none
        bool deleted;
    };
    // The last two payments differ in Payment_To: 'Vendor' keeps the vendor, while 'Customer'
    // under the same code does not.
    const Case cases[] = {
        {"no documents", "", true},
        {"only a purchase order", "INSERT INTO LPO_Master (LPO_No, Vendor_Code) VALUES ('L1', 'DCV0001')", false},
        {"a goods receipt", "INSERT INTO Goods_Receive_Master (GRN_No, Vendor_Code) VALUES ('DCHOGRN1', 'DCV0001')", false},
        {"a purchase invoice", "INSERT INTO Purchase_Invoice_Master (Purchase_Inv_No, Vendor_Code) VALUES ('P1', 'DCV0001')",
         false},
        {"a purchase return", "INSERT INTO Purchase_Return_Master (Purchase_Rtn_No, Vendor_Code) VALUES ('R1', 'DCV0001')", false},
        {"an opening line", "INSERT INTO Vendor_OB (Vendor_Code, OBType) VALUES ('DCV0001', 'Credit')", false},
        {"payables lines", "INSERT INTO Accounts_Payable_Ledger (Vendor_Code, Document_No) VALUES ('DCV0001', 'X1')",
         false},
        {"a payment", "INSERT INTO Payment_Master (Payment_No, Payment_To, Payment_To_Code) VALUES ('PM1', 'Vendor', 'DCV0001')",
         false},
        {"a cash purchase", "INSERT INTO Cash_Purchase_Master (Cash_Pur_Inv_No, Vendor_Code) VALUES ('CP1', 'DCV0001')",
         false},
        {"a customer's payment under the same code",
         "INSERT INTO Payment_Master (Payment_No, Payment_To, Payment_To_Code) VALUES ('PM2', 'Customer', 'DCV0001')",
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // An empty text means that the case stores no document.
        if (*k.document) db().execute(k.document);
        Vendor v = deleting();
        EXPECT_EQ(v.DeleteRecord(), k.deleted) << v.ErrDesc();
        EXPECT_EQ(count("Vendor_Master", "Vendor_Code = 'DCV0001'"), k.deleted ? 0 : 1);
        if (!k.deleted) {
            EXPECT_EQ(v.ErrDesc(), "Cannot delete this Vendor Due to existing transactions");
            // A refusal is also written down: the vendor's row gets Allow_Delete_Flag 0, and the
            // object reports the same as "False".
            EXPECT_EQ(count("Vendor_Master", "Vendor_Code = 'DCV0001' AND Allow_Delete_Flag = 0"), 1);
            EXPECT_EQ(v.AllowDeleteFlag(), "False");
        }
        // Back to a vendor without documents.
        for (const char* table : {"LPO_Master", "Goods_Receive_Master", "Purchase_Invoice_Master", "Purchase_Return_Master",
                                  "Vendor_OB", "Accounts_Payable_Ledger", "Payment_Master", "Cash_Purchase_Master",
                                  "Vendor_Master"})
            db().execute(std::string("DELETE FROM ") + table);
        // The vendor table was emptied as well, so the next case gets a fresh vendor whether the
        // last one was deleted or just flagged.
        PartyChecks::AddVendor(db(), "DCV0001");
    }

    // An unknown code also fails, but with an empty message, which tells it apart from a refusal
    // because of documents.
    Vendor nobody = deleting("DCV0404");
    EXPECT_FALSE(nobody.DeleteRecord());
    EXPECT_EQ(nobody.ErrDesc(), "");
}

// Takes a Credit opening, which becomes a purchase invoice, and then a Debit one, which is a
// payment, through the adjusted test and the removal.
TEST_P(VendorDeletionTest, TheOpeningDocumentIsTestedAndRemovedWithItsPayablesLines) {
    const std::string invoice = processedOpening("Credit", "100");
    Vendor v = onCallerConnection();
    // Lower case here and upper case in the removal below: the type is matched without regard to
    // case.
    v.VendorOBType = "credit";
    v.VendorOBDocumentNo = invoice;
    EXPECT_FALSE(v.Adjusted());  // untouched
    // A payment's allocation settled 60 of it.
    db().execute("INSERT INTO AP_Adjustment_Detail (Adj_Document_No, Document_No, Document_Type, Adjustment_Amount,"
                 " Adjustment_FC_Amount, Discount_Amount, Discount_FCAmount, Settlement_Date) VALUES ('DCHOPAY9', ?,"
                 " 'Purchase Invoice', 60, 60, 0, 0, ?)",
                 {invoice, Text::DateTime::fromDate(2025, 12, 20)});
    // The allocation row alone turns the answer from false to true.
    EXPECT_TRUE(v.Adjusted());
    v.VendorOBDocumentNo = "DCHOVOB999";
    // A document number that does not exist also counts as adjusted, so true does not prove that
    // an allocation was found.
    EXPECT_TRUE(v.Adjusted());

    Vendor remover = onCallerConnection();
    // Blanks around the number are trimmed. The allocation is still stored and the removal
    // succeeds, so a caller who cares must ask Adjusted first.
    ASSERT_TRUE(remover.Delete_Previous_OB("CREDIT", "  " + invoice + " ")) << remover.ErrDesc();
    EXPECT_EQ(count("Purchase_Invoice_Master"), 0);
    EXPECT_EQ(count("Accounts_Payable_Ledger"), 0);
    // Removal takes the opening amount of 100 back out of the vendor's balance, not just out of
    // the ledger.
    EXPECT_DOUBLE_EQ(number("SELECT Vendor_Balance FROM Vendor_Master"), 0);

    // A payment without payables lines still goes.
    db().execute("INSERT INTO Payment_Master (Payment_No, Payment_Amount, Balance_Amount, Processed_Flag) VALUES ('DCHOVOB5', 9, 9, 1)");
    v.VendorOBType = "Debit";
    v.VendorOBDocumentNo = "DCHOVOB5";
    // The payment's balance equals its amount, 9 of 9, and nothing is allocated to it.
    EXPECT_FALSE(v.Adjusted());
    ASSERT_TRUE(remover.Delete_Previous_OB("Debit", "DCHOVOB5")) << remover.ErrDesc();
    EXPECT_EQ(count("Payment_Master"), 0);

    Vendor blank = onCallerConnection();
    // The number is blank after trimming and is refused before it can match anything.
    EXPECT_FALSE(blank.Delete_Previous_OB("Debit", "   "));
    EXPECT_EQ(blank.ErrDesc(), "Invalid Document No");
}

// The guard has to look through the caller's connection, or it would still find the document that
// the open transaction has just removed.
TEST_P(VendorDeletionTest, TheGuardAnswersForWhatTheCallersTransactionHasRemoved) {
    const std::string payment = processedOpening("Debit", "100");
    db().execute("DELETE FROM Vendor_OB");  // the opening lines themselves keep a vendor too
    // The first round has the opening payment alone; the second adds a purchase order that must
    // keep the vendor.
    for (const bool otherDocument : {false, true}) {
        SCOPED_TRACE(otherDocument ? "and a purchase order" : "only the opening document");
        if (otherDocument) db().execute("INSERT INTO LPO_Master (LPO_No, Vendor_Code) VALUES ('L1', 'DCV0001')");
        // Never committed, so each round ends in a rollback. That brings the payment back for the
        // second round; the purchase order is inserted before this line and is not undone.
        Db::Transaction callers(db());
        Vendor v = deleting();
        v.AdoConnectionObject = &db();
        // Asked before the removal, to show that the payment does block the deletion at first.
        EXPECT_FALSE(v.Can_Delete(db()));
        EXPECT_EQ(v.ErrDesc(), "Cannot delete this Vendor Due to existing transactions");
        ASSERT_TRUE(v.Delete_Previous_OB("Debit", payment)) << v.ErrDesc();
        // True in the first round, where nothing is left, and false in the second because of the
        // order.
        EXPECT_EQ(v.Can_Delete(db()), !otherDocument);
    }
    EXPECT_EQ(count("Payment_Master"), 1);  // both rolled back
    EXPECT_EQ(count("Vendor_Master"), 1);
}

AMB_DATABASE_TEST_SUITE(VendorDeletionTest);

}  // namespace
