// The open-item views: which documents they deliver and what each row counts as settled.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "Database/Testing/TestDatabase.h"
#include "Platform/Text/DateTime.h"

namespace {

using Row = std::tuple<std::string, double, double, bool>;  // number, paid, FC paid, has a settlement day

class AgedViewsTest : public Testing::DatabaseTest {
protected:
    const Text::DateTime jan10 = Text::DateTime::fromDate(2025, 1, 10);
    const Text::DateTime apr5 = Text::DateTime::fromDate(2025, 4, 5);

    void SetUpCase() override {
        db().execute("INSERT INTO Branch_Master (Company_Prefix, Branch_Prefix, Branch_Name) VALUES ('DC', 'B2', 'Second')");
        db().execute("INSERT INTO Customer_Master (Customer_Code, Company_Prefix, Customer_Name, Customer_City, "
                     "Customer_Payment_Terms, Payment_Terms_ID) VALUES ('DCC001', 'DC', 'First', 'Town', '30 Days', 4)");
        db().execute("INSERT INTO Vendor_Master (Vendor_Code, Company_Prefix, Vendor_Name) VALUES ('DCV001', 'DC', 'Supplier')");
    }

    void invoice(const std::string& no, double amount, int processed, int cancelled) {
        db().execute("INSERT INTO Sales_Invoice_Master (Sales_Inv_No, Sales_Inv_Identity, Sales_Inv_Date, "
                     "Sales_Inv_Total_Amount, Sales_Inv_FC_Total_Amount, Processed_Flag, Cancel_Flag, Customer_Code, "
                     "Company_Prefix, Branch_Prefix, Document_Prefix) VALUES (?, 1, ?, ?, ?, ?, ?, 'DCC001', 'DC', 'B2', 'SIN')",
                     {no, jan10, amount, amount, processed, cancelled});
    }
    void memo(const std::string& no, const char* prefix, const char* party, const char* code, double amount) {
        db().execute("INSERT INTO Voucher_Master (Voucher_No, Voucher_Identity, Company_Prefix, Branch_Prefix, "
                     "Document_Prefix, Voucher_Date, Type, Accountno, Voucher_Amount, Voucher_FCAmount, process_Flag) "
                     "VALUES (?, 1, 'DC', 'B2', ?, ?, ?, ?, ?, ?, 1)",
                     {no, prefix, jan10, party, code, amount, amount});
    }
    // An allocation row; an unapplied one has no settlement day.
    void settle(const char* table, const std::string& document, double amount, double discount,
                const Db::Value& settledOn) {
        db().execute(std::string("INSERT INTO ") + table + " (Adj_Document_No, Document_No, Adjustment_Amount, "
                     "Adjustment_FC_Amount, Discount_Amount, Discount_FCAmount, Settlement_Date) VALUES ('R1', ?, ?, ?, ?, ?, ?)",
                     {document, amount, amount, discount, discount, settledOn});
    }

    // A cash memo paid by cheque or card; cleared on settledOn, or not yet.
    void cashMemo(const std::string& no, const char* paidBy, double amount, const Db::Value& settledOn) {
        db().execute("INSERT INTO Cash_Memo_Master (Cash_Memo_No, Cash_Memo_Identity, Cash_Memo_Date, "
                     "Cash_Memo_Total_Amount, Cash_Memo_FC_Total_Amount, Process_Flag, Customer_Code, Company_Prefix, "
                     "Branch_Prefix, Document_Prefix, Payment_Type, Adjusted_Amount, Adjusted_FCAmount, "
                     "Settlement_Date) VALUES (?, 1, ?, ?, ?, 1, 'DCC001', 'DC', 'B2', 'CSM', ?, ?, ?, ?)",
                     {no, jan10, amount, amount, paidBy, settledOn.isNull() ? 0.0 : amount,
                      settledOn.isNull() ? 0.0 : amount, settledOn});
    }
    double amountOf(const std::string& view, const std::string& no) {
        return db().scalar("SELECT MAX(Sdocument_Amount) FROM " + view + " WHERE Sdocument_No = ?", {no}).toDouble();
    }

    std::vector<Row> rows(const std::string& view) {
        const Db::Recordset r = db().query("SELECT Sdocument_No, Sdpaid_Amount, Sdfc_Paid_Amount, Settlement_Date FROM " +
                                           view + " ORDER BY Sdocument_No, Sdpaid_Amount");
        std::vector<Row> out;
        for (size_t i = 0; i < r.recordCount(); ++i)
            out.emplace_back(r.at(i, "Sdocument_No").toString(), r.at(i, "Sdpaid_Amount").toDouble(),
                             r.at(i, "Sdfc_Paid_Amount").toDouble(), !r.at(i, "Settlement_Date").isNull());
        return out;
    }
};

// Every document that moves the customer, with its sign: a credit memo and what settles it count
// negative; a cash memo paid by cheque or card is owed until its cheque clears.
TEST_P(AgedViewsTest, ReceivablesListEveryDocumentThatMovesTheCustomerWithOneRowPerAppliedSettlement) {
    invoice("DCHOSIN1", 1000, 1, 0);
    invoice("DCHOSIN2", 500, 1, 0);
    invoice("DCHOSIN3", 300, 0, 0);  // not processed
    invoice("DCHOSIN4", 300, 1, 1);  // cancelled
    memo("DCHODRM1", "DRM", "Customer", "DCC001", 200);
    memo("DCHOCRM1", "CRM", "Customer", "DCC001", 90);
    cashMemo("DCB2CSM1", "Cheque", 60, apr5);
    cashMemo("DCB2CSM2", "Credit Card", 40, Db::Value());
    cashMemo("DCB2CSM3", "Cash", 25, Db::Value());  // paid on the spot: never owed
    settle("AR_Adjustment_Detail", "DCHOSIN1", 400, 10, apr5);
    settle("AR_Adjustment_Detail", "DCHOSIN1", 600, 0, Db::Value());  // saved, never applied
    settle("AP_Adjustment_Detail", "DCHODRM1", -50, 0, jan10);        // a refund's memo row, signed
    settle("AR_Adjustment_Detail", "DCHOCRM1", -30, 0, apr5);         // a receipt's memo row, by size

    const std::vector<Row> expected = {{"DCB2CSM1", 60, 60, true},      {"DCB2CSM2", 0, 0, false},
                                       {"DCHOCRM1", -30, -30, true},    {"DCHODRM1", 50, 50, true},
                                       {"DCHOSIN1", 410, 410, true},    {"DCHOSIN2", 0, 0, false}};
    EXPECT_EQ(rows("AgedReceivables"), expected);
    EXPECT_DOUBLE_EQ(amountOf("AgedReceivables", "DCHOCRM1"), -90);
    EXPECT_DOUBLE_EQ(amountOf("AgedReceivables", "DCB2CSM2"), 40);

    const Db::Recordset first =
        db().query("SELECT * FROM AgedReceivables WHERE Sdocument_No = 'DCHOSIN2'");
    EXPECT_EQ(first["Customer_Code"].toString(), "DCC001");
    EXPECT_EQ(first["Branch_Name"].toString(), "Second");
    EXPECT_EQ(first["Payment_Terms"].toString(), "30 Days");
    EXPECT_EQ(first["Days"].toInt(), 30);
    EXPECT_EQ(first["Customer_City"].toString(), "Town");
    EXPECT_DOUBLE_EQ(first["Sdocument_Amount"].toDouble(), 500);
    EXPECT_EQ(first["Sdocument_Date"].toDateTime(), jan10);
}

TEST_P(AgedViewsTest, PayablesListPurchaseInvoicesAndMemosWithTheVendorsNumber) {
    db().execute("INSERT INTO Purchase_Invoice_Master (Purchase_Inv_No, Purchase_Inv_Identity, Purchase_Inv_Date, "
                 "Purchase_Inv_Amount, Purchase_Inv_FC_Amount, Processed_Flag, Vendor_Code, Company_Prefix, "
                 "Branch_Prefix, Document_Prefix, Vendor_Ref_Invoice_No) VALUES ('DCHOPIN1', 1, ?, 800, 800, 1, "
                 "'DCV001', 'DC', 'HO', 'PIN', 'V-77')",
                 {jan10});
    memo("DCHOCRM2", "CRM", "Vendor", "DCV001", 120);
    memo("DCHODRM2", "DRM", "Vendor", "DCV001", 70);  // lowers what is owed: counts negative
    settle("AP_Adjustment_Detail", "DCHOPIN1", 300, 0, apr5);
    settle("AR_Adjustment_Detail", "DCHOCRM2", -120, 0, apr5);  // a receipt's memo row, signed
    settle("AP_Adjustment_Detail", "DCHODRM2", -70, 0, apr5);   // a payment's memo row, by size

    const std::vector<Row> expected = {
        {"DCHOCRM2", 120, 120, true}, {"DCHODRM2", -70, -70, true}, {"DCHOPIN1", 300, 300, true}};
    EXPECT_EQ(rows("AgedPayables"), expected);
    EXPECT_DOUBLE_EQ(amountOf("AgedPayables", "DCHODRM2"), -70);
    const Db::Recordset invoice = db().query("SELECT * FROM AgedPayables WHERE Sdocument_No = 'DCHOPIN1'");
    EXPECT_EQ(invoice["Vendor_Ref_Invoice_No"].toString(), "V-77");
    EXPECT_EQ(invoice["Vendor_Name"].toString(), "Supplier");
    EXPECT_EQ(invoice["Days"].toInt(), 0) << "a vendor without terms falls due on the document's day";
}

// A journal voucher's party lines are money on the party: one row per voucher and party, signed as
// the lines move the party, settled by what the voucher's own allocation rows applied; what they
// leave is on account. An unprocessed voucher is not listed.
TEST_P(AgedViewsTest, AJournalVouchersUnallocatedPartyLinesAreOpenOnAccount) {
    struct Voucher {
        const char* no;
        int processed;
        bool allocated;
    };
    for (const Voucher& v : {Voucher{"DCB2JVR1", 1, false}, Voucher{"DCB2JVR2", 1, true}, Voucher{"DCB2JVR3", 0, false}}) {
        db().execute("INSERT INTO Voucher_Master (Voucher_No, Voucher_Identity, Company_Prefix, Branch_Prefix, "
                     "Document_Prefix, Voucher_Date, Voucher_Ref_No, process_Flag) VALUES (?, 1, 'DC', 'B2', 'JVR', ?, "
                     "'J-5', ?)",
                     {v.no, jan10, v.processed});
        if (v.allocated) {
            db().execute("INSERT INTO AR_Adjustment_Master (Adj_Document_No) VALUES (?)", {v.no});
            db().execute("INSERT INTO AR_Adjustment_Detail (Adj_Document_No, Customer_Code, Document_No, "
                         "Adjustment_Amount, Adjustment_FC_Amount, Settlement_Date) VALUES (?, 'DCC001', 'DCB2SIN1', "
                         "10, 10, ?)",
                         {v.no, jan10});
        }
        for (const auto& [debit, credit] : {std::pair{0.0, 20.0}, std::pair{5.0, 0.0}})
            db().execute("INSERT INTO Accounts_Receivable_Ledger (Document_No, Customer_Code, ARL_Debit_Amount, "
                         "ARL_Credit_Amount, FC_ARL_Debit_Amount, FC_ARL_Credit_Amount) VALUES (?, 'DCC001', ?, ?, ?, ?)",
                         {v.no, debit, credit, debit, credit});
        db().execute("INSERT INTO Accounts_Payable_Ledger (Document_No, Vendor_Code, APL_Debit_Amount, "
                     "FC_APL_Debit_Amount) VALUES (?, 'DCV001', 50, 50)",
                     {v.no});
    }
    EXPECT_EQ(rows("AgedReceivables"), (std::vector<Row>{{"DCB2JVR1", 0, 0, false}, {"DCB2JVR2", -10, -10, true}}));
    EXPECT_DOUBLE_EQ(amountOf("AgedReceivables", "DCB2JVR1"), -15);
    EXPECT_DOUBLE_EQ(amountOf("AgedReceivables", "DCB2JVR2"), -15);
    EXPECT_EQ(rows("AgedPayables"), (std::vector<Row>{{"DCB2JVR1", 0, 0, false}, {"DCB2JVR2", 0, 0, false}}));
    const Db::Recordset vendor = db().query("SELECT * FROM AgedPayables WHERE Sdocument_No = 'DCB2JVR1'");
    EXPECT_DOUBLE_EQ(vendor["Sdocument_Amount"].toDouble(), -50);
    EXPECT_DOUBLE_EQ(vendor["Sdocument_Fcamount"].toDouble(), -50);
    EXPECT_EQ(vendor["Sdocument_Type"].toString(), "Journal Voucher");
    EXPECT_EQ(vendor["Vendor_Ref_Invoice_No"].toString(), "J-5");
}

AMB_DATABASE_TEST_SUITE(AgedViewsTest);

}  // namespace
