// The checks that follow goods and money from one document to the next, each on consistent books
// written by hand and then on one fault planted in them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Database/Invariants/BalancedTest.h"
#include "Database/Invariants/ChainChecks.h"
#include "Database/Invariants/LotChecks.h"
#include "Database/Invariants/OpenItemChecks.h"
#include "Database/Invariants/RoundingChecks.h"
#include "Platform/Text/DateTime.h"

namespace {

// The invoice, its ledger line and the vendor documents carry the first day; the cash memo, the
// receipt and its settlement carry the second. The customer's ledger lines therefore add up to
// 1000.00 as on kDay1 and to 1000 - 900 + 50 = 150.00 as on kDay2, which is the stored
// Customer_Balance.
const Text::DateTime kDay1 = Text::DateTime::fromDate(2026, 3, 1);
const Text::DateTime kDay2 = Text::DateTime::fromDate(2026, 3, 2);

// One statement and the values bound to its ? marks in order. A row that gives only the text gets
// empty params.
struct Row {
    const char* sql;
    Db::Params params;
};

// A FIFO item in two lots (5 at 10.00, then 5 for 60.00 of which 4 sold) and an average item;
// a delivery of 5 billed by an invoice of 2.5 pairs; a credit invoice of 1,000.00 settled 900.00 by
// a receipt on the next day; a cash memo of 50.00 on the next day whose card was dishonoured; a
// vendor credit memo of 100.00 settled by a payment.
std::vector<Row> books() {
    return {
        {"INSERT INTO Item_Master (Item_Code, Item_Type, Costing_Type, Stock_In_Hand, Stock_Amount) VALUES "
         "('DCFIFO', 0, 'FIFO', 6, 62), ('DCAVG', 0, 'AVEG', 2, 7.5)"},
        {"INSERT INTO Purchase_Log (Purchase_Log_No, Item_Code, Purchase_Log_Date, Total_Purchase_Qty, "
         "Purchase_Item_Amount, Sold_Qty) VALUES ('DCHOPUR1', 'DCFIFO', ?, 5, 50, 0), ('DCHOPUR2', 'DCFIFO', ?, 5, 60, 4)",
         {kDay1, kDay2}},
        {"INSERT INTO Stock_Movement (Item_Code, Document_Type, In_Qty, In_Amount) VALUES ('DCAVG', 'IN', 2, 7.5)"},
        {"INSERT INTO Delivery_Master (Delivery_No, Processed_Flag, Cancel_Flag) VALUES ('DCHODEL1', 1, 0)"},
        {"INSERT INTO Delivery_Detail (Delivery_No, SL_No, Unit_Qty, Delivery_Qty, Invoiced_Qty) VALUES "
         "('DCHODEL1', 7, 1, 5, 5)"},
        {"INSERT INTO Customer_Master (Customer_Code, Customer_Balance) VALUES ('DCC001', 150)"},
        {"INSERT INTO Cash_Memo_Master (Cash_Memo_No, Company_Prefix, Branch_Prefix, Customer_Code, Cash_Memo_Date,"
         " Cash_Memo_Total_Amount, Balance_Amount, Payment_Type, Status, Process_Flag) VALUES "
         "('DCHOCHM1', 'DC', 'HO', 'DCC001', ?, 50, 50, 'Credit Card', 'Dis Honoured', 1)",
         {kDay2}},
        {"INSERT INTO Sales_Invoice_Master (Sales_Inv_No, Company_Prefix, Branch_Prefix, Customer_Code, Sales_Inv_Date,"
         " Sales_Inv_Total_Amount, Paid_Amount, Balance_Amount, Processed_Flag, Cancel_Flag) VALUES "
         "('DCHOINV1', 'DC', 'HO', 'DCC001', ?, 1000, 900, 100, 1, 0)",
         {kDay1}},
        {"INSERT INTO Sales_Invoice_Detail (Sales_Inv_No, SL_No, Unit_Qty, Sales_Inv_Qty, Delivery_No, "
         "Delivery_Dtl_SL_No) VALUES ('DCHOINV1', 1, 2, 2.5, 'DCHODEL1', 7)"},
        {"INSERT INTO Receipt_Master (Receipt_No, Receipt_To, Receipt_To_Code, Receipt_Date, Receipt_Amount, "
         "Adjusted_Amount, Balance_Amount, Processed_Flag) VALUES ('DCHOREC1', 'Customer', 'DCC001', ?, 900, 900, 0, 1)",
         {kDay2}},
        {"INSERT INTO AR_Adjustment_Master (Adj_Document_No, Customer_Code) VALUES ('DCHOREC1', 'DCC001')"},
        {"INSERT INTO AR_Adjustment_Detail (Adj_Document_No, Customer_Code, Document_No, Document_Type, "
         "Adjustment_Amount, Settlement_Date) VALUES ('DCHOREC1', 'DCC001', 'DCHOINV1', 'Invoice', 900, ?)",
         {kDay2}},
        {"INSERT INTO Accounts_Receivable_Ledger (Document_No, Customer_Code, ARL_Date, ARL_Debit_Amount, "
         "ARL_Credit_Amount) VALUES ('DCHOINV1', 'DCC001', ?, 1000, 0), ('DCHOREC1', 'DCC001', ?, 0, 900), "
         "('DCHOCHM1', 'DCC001', ?, 50, 0)",
         {kDay1, kDay2, kDay2}},
        {"INSERT INTO Vendor_Master (Vendor_Code, Vendor_Balance) VALUES ('DCV001', 0)"},
        {"INSERT INTO Voucher_Master (Voucher_No, Company_Prefix, Branch_Prefix, Document_Prefix, Type, Accountno, "
         "Voucher_Date, Voucher_Amount, Adjusted_Amount, Balance_Amount, process_Flag) VALUES "
         "('DCHOCRM1', 'DC', 'HO', 'CRM', 'Vendor', 'DCV001', ?, 100, 100, 0, 1)",
         {kDay1}},
        {"INSERT INTO Payment_Master (Payment_No, Payment_To, Payment_To_Code, Payment_Amount, Adjusted_Amount, "
         "Balance_Amount, Processed_Flag) VALUES ('DCHOPAY1', 'Vendor', 'DCV001', 100, 100, 0, 1)"},
        {"INSERT INTO AP_Adjustment_Master (Adj_Document_No, Vendor_Code) VALUES ('DCHOPAY1', 'DCV001')"},
        {"INSERT INTO AP_Adjustment_Detail (Adj_Document_No, Vendor_Code, Document_No, Document_Type, "
         "Adjustment_Amount, Settlement_Date) VALUES ('DCHOPAY1', 'DCV001', 'DCHOCRM1', 'Credit Memo', 100, ?)",
         {kDay1}},
        {"INSERT INTO Accounts_Payable_Ledger (Document_No, Vendor_Code, APL_Date, APL_Debit_Amount, APL_Credit_Amount)"
         " VALUES ('DCHOCRM1', 'DCV001', ?, 0, 100), ('DCHOPAY1', 'DCV001', ?, 100, 0)",
         {kDay1, kDay1}},
        {"INSERT INTO General_Ledger (Document_No, Account_No, GL_Debit_Amount, GL_Credit_Amount) VALUES "
         "('DCHOINV1', 'DCHOAS11001', 1000, 0), ('DCHOINV1', 'DCHOIN41001', 0, 1000), "
         "('DCHOJV1', 'DCHOAS11001', 33.33, 0), ('DCHOJV1', 'DCHOIN41001', 0, 33.33)"},
    };
}

// Each test opens a transaction, writes the books inside it and leaves it uncommitted, so no test
// finds the rows of another.
class CrossDocumentChecksTest : public Invariants::BalancedTest {
protected:
    // Call it once per transaction: the document numbers are fixed, and a second DCHOCRM1 would
    // break the primary key of Voucher_Master.
    void writeBooks() {
        for (const Row& row : books()) db().execute(row.sql, row.params);
    }
};

// Each case runs its check twice on the same books, before and after one statement spoils them, so
// a failure can only come from that statement. The message is compared as well, since a check that
// failed for another reason would otherwise pass for a good one.
TEST_P(CrossDocumentChecksTest, EachCheckFailsOnAPlantedFaultNamingTheRow) {
    using Check = std::function<::testing::AssertionResult(Db::Connection&)>;
    const Check lots = LotChecks::StockMatchesLots;
    // This check is also called with a day further down, while a Check takes the connection alone;
    // the lambda makes the call without a day.
    const Check openItems = [](Db::Connection& db) { return OpenItemChecks::OpenItemsMatchBalances(db); };
    const Check chains = ChainChecks::SourceLinesCoverFollowers;
    const Check rounding = RoundingChecks::AmountsRoundedToDigits;
    // The plant runs without bound values, so its figures stand in the SQL text. Every entry of
    // names must occur in the failure message letter for letter, number format included.
    struct Case {
        const char* plant;
        Check check;
        std::vector<const char*> names;  // what the failure names
    };
    // How the expected figures arise: with 1 sold from the first lot, 4 + 1 = 5 stay open, worth
    // 40 + 12 = 52.00 against 62.00 in stock. A cancelled invoice leaves only the memo's 50.00
    // open against lines of 150.00. An invoice quantity of 2.75 pairs bills 5.5 of 5 delivered. A
    // returned quantity of 1 on top of 5 gives 6, both by the stored Invoiced_Qty and by the
    // invoice lines, hence two names. Plants without a WHERE change every row of their table, so a
    // second invoice in the books would be spoilt too.
    const Case cases[] = {
        {"UPDATE Purchase_Log SET Sold_Qty = 1 WHERE Purchase_Log_No = 'DCHOPUR1'", lots,
         {"item DCFIFO (FIFO), Stock_In_Hand 6, lots open 5, Stock_Amount 62.00, lots worth 52.00",
          "(DCHOPUR1): bought 5, sold 1"}},
        {"UPDATE Purchase_Log SET Sold_Qty = 6 WHERE Purchase_Log_No = 'DCHOPUR2'", lots,
         {"of DCFIFO: bought 5, sold 6"}},
        {"UPDATE Item_Master SET Stock_Amount = 0 WHERE Item_Code = 'DCAVG'", lots, {"item DCAVG (AVEG), 2 in hand worth 0.00"}},
        {"DELETE FROM AP_Adjustment_Detail WHERE Document_No = 'DCHOCRM1'", openItems,
         {"Credit Memo DCHOCRM1: open 100.00 as the aged lists read it, stored balance 0.00"}},
        {"UPDATE Sales_Invoice_Master SET Cancel_Flag = 1", openItems,
         {"Customer_Master DCC001: open 50.00 (documents DCHOCHM1 50.00), lines 150.00, card 150.00"}},
        {"UPDATE Cash_Memo_Master SET Balance_Amount = 0", openItems,
         {"Cash Memo DCHOCHM1: open 50.00 as the aged lists read it, stored balance 0.00"}},
        {"UPDATE Sales_Invoice_Detail SET Sales_Inv_Qty = 2.75", chains,
         {"DCHODEL1 line 7: delivered 5, billed by invoices and returned 5.5"}},
        {"UPDATE Delivery_Detail SET Return_Qty = 1", chains,
         {"DCHODEL1 line 7: delivered 5, invoiced and returned 6", "DCHODEL1 line 7: delivered 5, billed by invoices and returned 6"}},
        {"UPDATE Sales_Invoice_Master SET Balance_Amount = 1e-15", rounding,
         {"Sales_Invoice_Master DCHOINV1: Balance_Amount 1e-15"}},
        {"UPDATE General_Ledger SET GL_Debit_Amount = 33.335 WHERE Document_No = 'DCHOJV1'", rounding,
         {": GL_Debit_Amount 33.335"}},
    };
    for (const Case& c : cases) {
        // Adds the planted statement to any failure below, which tells the cases apart.
        SCOPED_TRACE(c.plant);
        Db::Transaction transaction(db());  // rolled back: each case plants one fault in clean books
        // Written anew for each case, because the rollback at the end of the previous pass took
        // the books along with the fault.
        writeBooks();
        // Without this a check that fails on any books would satisfy the expectations below.
        EXPECT_TRUE(c.check(db()));
        db().execute(c.plant);
        // Kept in a variable because the verdict and its message are both needed, the message once
        // for each name.
        const ::testing::AssertionResult planted = c.check(db());
        EXPECT_FALSE(planted);
        for (const char* name : c.names)
            EXPECT_NE(std::string(planted.message()).find(name), std::string::npos) << planted.message();
    }
}

// As on a day only the documents, lines and settlements of that day and before count: an invoice
// dated after its line is missing from the day of the line and no other.
TEST_P(CrossDocumentChecksTest, OpenItemsAsOnADayCountOnlyWhatWasThere) {
    // One transaction spans the whole test, so the redated invoice goes with the books when it
    // ends.
    Db::Transaction transaction(db());
    writeBooks();
    // As on kDay1 the receipt and its settlement are still to come: the invoice counts with its
    // full 1000.00, although its stored balance is already 100.
    EXPECT_TRUE(OpenItemChecks::OpenItemsMatchBalances(db(), kDay1));
    EXPECT_TRUE(OpenItemChecks::OpenItemsMatchBalances(db(), kDay2));
    // Only the document moves; its ledger line stays on kDay1. Without a day, and as on kDay2,
    // both still count and agree at 150.00.
    db().execute("UPDATE Sales_Invoice_Master SET Sales_Inv_Date = ?", {kDay2});
    EXPECT_TRUE(OpenItemChecks::OpenItemsMatchBalances(db()));
    EXPECT_TRUE(OpenItemChecks::OpenItemsMatchBalances(db(), kDay2));
    // Here the line of 1000.00 is in and its invoice is not, so the customer has no open document
    // to set against it.
    const ::testing::AssertionResult early = OpenItemChecks::OpenItemsMatchBalances(db(), kDay1);
    EXPECT_FALSE(early);
    EXPECT_NE(std::string(early.message()).find("Customer_Master DCC001: open 0.00 (documents none), lines 1000.00"),
              std::string::npos)
        << early.message();
}

// The bodies of a TEST_P run only for a suite that is instantiated with parameters, so the suite
// has to be named here.
AMB_DATABASE_TEST_SUITE(CrossDocumentChecksTest);

}  // namespace
