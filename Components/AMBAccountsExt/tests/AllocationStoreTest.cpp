// The allocation as the receipt form stores it from its grids, and the later allocation of a
// processed advance: reversed, stored and applied again, moved to the customer once it covers the
// advance, and refused while the cheque that paid it has not cleared.

#include <gtest/gtest.h>

#include "Components/AMBAccountsExt/AllocationStore.h"
#include "Components/AMBAccountsExt/tests/MoneyFixture.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"

namespace {

using namespace MoneyTesting;
using namespace AMBAccountsExt;
namespace Col = AMBAccountsExt::AllocationGrid;

// One document as a test wants it listed. The defaults make a ticked row in the home currency at
// rate 1, so a test spells out only what differs.
struct Listed {
    // Holds seven characters of prefix and then the identity. fillGrid cuts it with substr(7), so
    // "DCHOINV1" gives "1", and a number shorter than seven characters would throw
    // std::out_of_range.
    std::string number;
    double total;
    double allocated;
    double discount = 0;
    double writeOff = 0;
    bool ticked = true;
    std::string currency = "USD";
    std::string rate = "1";
};

// Each test fills grids, has StoreAllocation write them under an owner, and reads the tables back.
// Tests of a processed advance go through adjust instead, which lets the receipt decide whether
// the storing may happen.
class AllocationStoreTest : public MoneyTest {
protected:
    // A grid as the form leaves it: one row per document, the pass ending at the first empty branch.
    static void fillGrid(GridModel::Grid& g, const std::vector<Listed>& rows) {
        // Two rows more than the data: row 0 is left unfilled, and one empty row after the last
        // document ends the pass. Without that last row a test would not show the pass stopping at
        // an empty branch.
        g.setRows(static_cast<int>(rows.size()) + 2);
        g.setColumns(Col::Columns);
        int r = 1;
        for (const Listed& l : rows) {
            g.setText(r, Col::Selected, l.ticked ? "1" : "0");
            g.setText(r, Col::BranchName, "Head Office");
            g.setText(r, Col::DocumentNo, l.number);
            g.setText(r, Col::Identity, l.number.substr(7));
            g.setText(r, Col::Date, "04/05/2026");
            g.setText(r, Col::Currency, l.currency);
            g.setText(r, Col::DocumentAmount, Text::CStr(l.total));
            g.setText(r, Col::Allocated, Text::CStr(l.allocated));
            g.setText(r, Col::Discount, Text::CStr(l.discount));
            g.setText(r, Col::WriteOff, Text::CStr(l.writeOff));
            // The listed balance is the document's total, as if nothing had been settled on it
            // before. The tables are not asked, so a test can list an amount that differs from the
            // stored balance.
            g.setText(r, Col::Listed, Text::CStr(l.total));
            // This is the rate column of the default layout. The purchase invoice layout reads its
            // rate from column 14, so tests using that layout set that cell as well.
            g.setText(r, Col::Rate, l.rate);
            ++r;
        }
    }
    // Describes a receipt of the fixture's customer in the home currency. The payment tests start
    // from it and then replace the side, the document type and the party.
    AllocationOwner owner(const std::string& number, double amount) {
        AllocationOwner o;
        o.documentNo = number;
        o.companyPrefix = "DC";
        o.branchPrefix = "HO";
        o.documentPrefix = "REC";
        o.date = kReceived;
        // Both amounts are equal because the document is in the home currency. A foreign owner has
        // to set fcAmount apart afterwards.
        o.amount = o.fcAmount = amount;
        o.currencyCode = "USD";
        o.partyCode = kCustomer;
        o.partyName = "Alpha Traders";
        o.homeCurrency = "USD";
        o.lastUpdate = kStamp;
        return o;
    }
    void store(const std::string& number, double amount, const std::vector<Listed>& invoices,
               const std::vector<Listed>& creditMemos = {}, const std::vector<Listed>& debitMemos = {}, int digits = 2) {
        // The grid kinds built below only point at these grids, so the grids must live until
        // StoreAllocation returns. Credit memos carry the reducing flag, which makes their amounts
        // count against the invoices and debit memos.
        GridModel::Grid inv, crm, drm;
        fillGrid(inv, invoices);
        fillGrid(crm, creditMemos);
        fillGrid(drm, debitMemos);
        AllocationOwner o = owner(number, amount);
        o.pricingDigits = digits;
        StoreAllocation(db(), o,
                        {{&inv, "Invoice", "Customer"}, {&crm, "Credit Memo", "Customer", true}, {&drm, "Debit Memo", "Customer"}});
    }
    double detail(const std::string& number, const std::string& column) {
        // The column name is joined into the text because SQL cannot bind a name as a parameter;
        // the document number is bound. The lookup is by document number alone, so it suits tests
        // where one stored row carries that number.
        return value("SELECT " + column + " FROM AR_Adjustment_Detail WHERE Document_No = ?", {number}).toDouble();
    }
    double open(const std::string& table, const std::string& key, const std::string& number) {
        return value("SELECT Balance_Amount FROM " + table + " WHERE " + key + " = ?", {number}).toDouble();
    }
    // A processed advance receipt of the customer.
    std::string advance(double amount, const std::string& type = "CASH") {
        Receipt r;
        fill(r, amount, type);
        r.AdvancePaymentFlag = true;
        std::string number;
        // EXPECT and not ASSERT, since gtest's fatal assertions cannot be used in a function that
        // returns a value. After a failure the test runs on with whatever number was set.
        EXPECT_TRUE(saveAndProcess(r, number)) << error;
        return number;
    }
    bool adjust(const std::string& number, const std::vector<Listed>& invoices, const std::vector<Listed>& debitMemos,
                bool* full = nullptr) {
        GridModel::Grid inv, crm, drm;
        fillGrid(inv, invoices);
        fillGrid(crm, {});
        fillGrid(drm, debitMemos);
        // The receipt is read back from the database on each call, so a second adjustment sees
        // what the first one stored and not an object kept from before.
        Receipt r;
        reload(r, number);
        // Adjust_Allocation decides if and when this callback runs, and the allocation is written
        // on the connection it hands over. The owner's amount is fixed at 100, so callers need an
        // advance of 100.
        const bool done = r.Adjust_Allocation([&](Db::Connection& cn) {
            StoreAllocation(cn, owner(number, 100), {{&inv, "Invoice", "Customer"},
                                                     {&crm, "Credit Memo", "Customer", true},
                                                     {&drm, "Debit Memo", "Customer"}});
        });
        // The receipt is local, so its refusal text and its FullyAdjusted flag are copied out
        // before it goes.
        error = r.ErrDesc();
        if (full) *full = r.FullyAdjusted;
        return done;
    }
};

TEST_P(AllocationStoreTest, TickedRowsAreStoredSignedAtTheirRateAndReplacedBySavingAgain) {
    store("DCHORECTMP7", 100, {{"DCHOINV1", 150, 150}, {"DCHOINV2", 1000, 40, 0, 0, false}},
          {{"DCHOCRM1", 100, 50, 2, 1}});
    EXPECT_EQ(count("SELECT COUNT(*) FROM AR_Adjustment_Detail"), 2);  // the unticked invoice writes nothing
    // The credit memo was typed as 50 with discount 2 and write-off 1. All three are stored
    // negated, and at rate 1 the home and foreign amounts are the same.
    EXPECT_DOUBLE_EQ(detail("DCHOCRM1", "Adjustment_Amount"), -50);
    EXPECT_DOUBLE_EQ(detail("DCHOCRM1", "Adjustment_FC_Amount"), -50);
    EXPECT_DOUBLE_EQ(detail("DCHOCRM1", "Discount_FCAmount"), -2);
    EXPECT_DOUBLE_EQ(detail("DCHOCRM1", "WriteOff_Amount"), -1);
    // Only the settlement is signed: the memo's own amount stays 100, as listed.
    EXPECT_DOUBLE_EQ(detail("DCHOCRM1", "Document_Amount"), 100);
    // The identity is the number at the end: "DCHORECTMP7" gives 7 although TMP stands before it,
    // and "DCHOREC12" in the next test gives 12.
    EXPECT_EQ(value("SELECT Adj_Document_Identity FROM AR_Adjustment_Master").toString(), "7");
    EXPECT_EQ(value("SELECT Document_Prefix FROM AR_Adjustment_Detail WHERE Document_No = 'DCHOINV1'").toString(), "INV");

    // The same owner number again, now with one row. The master is reused or replaced, not
    // doubled, and the earlier rows for DCHOINV1 and DCHOCRM1 must be gone.
    store("DCHORECTMP7", 60, {{"DCHOINV2", 1000, 60}});
    EXPECT_EQ(count("SELECT COUNT(*) FROM AR_Adjustment_Master"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AR_Adjustment_Detail"), 1);
    EXPECT_DOUBLE_EQ(detail("DCHOINV2", "Adjustment_Amount"), 60);
    EXPECT_DOUBLE_EQ(value("SELECT Adj_Document_FC_Amount FROM AR_Adjustment_Master").toDouble(), 60);
}

TEST_P(AllocationStoreTest, AForeignDocumentIsStoredAtHomeAtItsOwnRate) {
    db().execute("UPDATE Company_Master SET AmountDigits = 3");  // the home amounts' digits
    // 333.33 at 0.377 is 125.66541, which is 125.665 at three digits; at two digits it would be
    // 125.67. The rate comes from the row, as the owner here is in USD.
    store("DCHOREC12", 125.665, {{"DCHOINV1", 333.33, 333.33, 0, 0, true, "EUR", "0.377"}}, {}, {}, 3);
    EXPECT_DOUBLE_EQ(detail("DCHOINV1", "Document_Amount"), 125.665);
    EXPECT_DOUBLE_EQ(detail("DCHOINV1", "Adjustment_Amount"), 125.665);
    EXPECT_DOUBLE_EQ(detail("DCHOINV1", "Exchange_Rate"), 0.377);
    EXPECT_EQ(value("SELECT Adj_Document_Identity FROM AR_Adjustment_Master").toString(), "12");
}

TEST_P(AllocationStoreTest, TheSignedTotalCountsEveryGridOfTheParty) {
    GridModel::Grid inv, crm, drm;
    fillGrid(inv, {{"DCHOINV1", 100, 100}, {"DCHOINV2", 100, 30, 0, 0, false}});
    fillGrid(crm, {{"DCHOCRM1", 30, 30}});
    fillGrid(drm, {{"DCHODRM1", 40, 40}});
    const std::vector<AllocationGridKind> grids{
        {&inv, "Invoice", "Customer"}, {&crm, "Credit Memo", "Customer", true}, {&drm, "Debit Memo", "Customer"}};
    // Invoices 100, less credit memo 30, plus debit memo 40 gives 110. The unticked invoice's 30
    // is left out; counting it would give 140.
    EXPECT_DOUBLE_EQ(SignedAllocatedTotal(grids), 110);
    // A row after the first without a branch name is never counted.
    inv.setText(2, Col::BranchName, "");
    // Row 3 is the spare row fillGrid left at the end. Ticked and with 500 it would bring the
    // total to 610 if the pass went on beyond the blank row 2.
    inv.setText(3, Col::BranchName, "Head Office");
    inv.setText(3, Col::Selected, "1");
    inv.setText(3, Col::Allocated, "500");
    EXPECT_DOUBLE_EQ(SignedAllocatedTotal(grids), 110);
}

// A payment's allocation: purchase invoices in their own layout (no write-off, the rate in column
// 14), the vendor's debit memos stored negated, every row with an amount or a discount stored.
TEST_P(AllocationStoreTest, APaymentStoresItsRowsByAmountAtTheirRateWithDebitMemosNegated) {
    GridModel::Grid inv, drm, crm;
    fillGrid(drm, {{"DCHODRM1", 250, 250}});
    fillGrid(crm, {});
    inv.setRows(5);
    // Columns count from 0, so 15 of them are needed for the rate in column 14.
    inv.setColumns(15);
    const auto invoice = [&inv](int r, const std::string& number, const std::string& currency, double allocated,
                                double discount, const std::string& rate) {
        // The tick follows the allocation alone, so the row settled only by a discount stays
        // unticked. That it is stored all the same shows that a payment goes by amounts, unlike a
        // receipt.
        inv.setText(r, Col::Selected, allocated != 0 ? "1" : "0");
        inv.setText(r, Col::BranchName, "Head Office");
        inv.setText(r, Col::DocumentNo, number);
        inv.setText(r, Col::Comments, "V-77");
        inv.setText(r, Col::RefDate, "02/05/2026");
        inv.setText(r, Col::Currency, currency);
        inv.setText(r, Col::DocumentAmount, "300");
        inv.setText(r, Col::Allocated, Text::CStr(allocated));
        inv.setText(r, Col::Discount, Text::CStr(discount));
        inv.setText(r, 14, rate);
    };
    invoice(1, "DCHOPIN1", "EUR", 100, 0, "3.5");
    invoice(2, "DCHOPIN2", "USD", 0, 10, "1");  // settled by its discount alone: kept
    invoice(3, "DCHOPIN3", "USD", 0, 0, "1");
    AllocationOwner o = owner("DCHOPAYTMP12", 90);
    // The side selects the tables: with Payment the rows are read back below from
    // AP_Adjustment_Master and AP_Adjustment_Detail. The reducing flag also changes places, from
    // the credit memos to the debit memos.
    o.side = AMBBank::AllocationSide::Payment;
    o.documentType = "Payment";
    o.partyCode = kVendor;
    o.partyName = "Beta Supplies";
    const std::vector<AllocationGridKind> grids{{&inv, "Purchase Invoice", "Vendor", false, kPurchaseInvoiceColumns},
                                                {&drm, "Debit Memo", "Vendor", true},
                                                {&crm, "Credit Memo", "Vendor"}};
    StoreAllocation(db(), o, grids);
    const auto ap = [this](const std::string& number, const std::string& column) {
        return value("SELECT " + column + " FROM AP_Adjustment_Detail WHERE Document_No = ?", {number});
    };
    // DCHOPIN1 by its amount, DCHOPIN2 by its discount, and the debit memo. DCHOPIN3 has neither
    // amount nor discount and is not written.
    EXPECT_EQ(count("SELECT COUNT(*) FROM AP_Adjustment_Detail"), 3);
    // 100 EUR at 3.5 is 350 at home, while the foreign amount below stays 100.
    EXPECT_DOUBLE_EQ(ap("DCHOPIN1", "Adjustment_Amount").toDouble(), 350);
    EXPECT_DOUBLE_EQ(ap("DCHOPIN1", "Adjustment_FC_Amount").toDouble(), 100);
    EXPECT_DOUBLE_EQ(ap("DCHOPIN1", "Exchange_Rate").toDouble(), 3.5);
    EXPECT_EQ(ap("DCHOPIN1", "Ref_Doc_No").toString(), "V-77");
    // The grid's text is read day first: 02/05/2026 is 2 May.
    EXPECT_EQ(ap("DCHOPIN1", "Ref_Doc_Date").toDateTime(), Text::DateTime::fromDate(2026, 5, 2));
    EXPECT_DOUBLE_EQ(ap("DCHOPIN2", "Discount_FCAmount").toDouble(), 10);
    EXPECT_DOUBLE_EQ(ap("DCHODRM1", "Adjustment_Amount").toDouble(), -250);
    EXPECT_DOUBLE_EQ(ap("DCHODRM1", "Adjustment_FC_Amount").toDouble(), -250);
    EXPECT_EQ(ap("DCHODRM1", "Vendor_Code").toString(), kVendor);
    EXPECT_EQ(value("SELECT Adj_Document_Identity FROM AP_Adjustment_Master").toString(), "12");
    EXPECT_EQ(value("SELECT Adj_Document_Type FROM AP_Adjustment_Master").toString(), "Payment");
    EXPECT_EQ(value("SELECT Vendor_Name FROM AP_Adjustment_Master").toString(), "Beta Supplies");

    // Saved again: the second save's rows only.
    invoice(1, "DCHOPIN1", "EUR", 0, 0, "3.5");
    // The grid kinds point at the grids, so the cleared amount is seen without building them
    // again. DCHOPIN1 now has nothing to settle, which leaves DCHOPIN2 and the debit memo.
    StoreAllocation(db(), o, grids);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AP_Adjustment_Detail"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AP_Adjustment_Master"), 1);
}

TEST_P(AllocationStoreTest, AnAdvanceAdjustedInFullPostsItsTransferOnceAndAnEarlierAllocationIsTakenBack) {
    addDocument("Voucher_Master", "Voucher_No", "DCHODRM2", 40);
    postOpen("Voucher_Master", "Voucher_No", "DCHODRM2");
    for (const char* invoice : {"DCHOINV1", "DCHOINV2"}) postOpen("Sales_Invoice_Master", "Sales_Inv_No", invoice);
    const std::string number = advance(100);
    // Starts as true so that the EXPECT_FALSE below proves adjust wrote the flag.
    bool full = true;
    ASSERT_TRUE(adjust(number, {{"DCHOINV1", 1000, 30}}, {}, &full)) << error;
    EXPECT_FALSE(full);
    EXPECT_DOUBLE_EQ(open("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV1"), 970);
    // 30 of 100 does not cover the advance, so no transfer is posted yet: the two lines are those
    // of the advance itself.
    EXPECT_EQ(ledgerLines(number), 2);

    // The second adjustment leaves only its own allocation on the documents.
    ASSERT_TRUE(adjust(number, {{"DCHOINV2", 1000, 60}}, {{"DCHODRM2", 40, 40}}, &full)) << error;
    // 60 on the invoice and 40 on the debit memo make up the 100. The earlier 30 is not part of
    // it, as it was taken back first, which puts DCHOINV1 at 1000 again below.
    EXPECT_TRUE(full);
    EXPECT_DOUBLE_EQ(open("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV1"), 1000);
    EXPECT_DOUBLE_EQ(open("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV2"), 940);
    EXPECT_DOUBLE_EQ(open("Voucher_Master", "Voucher_No", "DCHODRM2"), 0);
    EXPECT_DOUBLE_EQ(open("Receipt_Master", "Receipt_No", number), 0);
    // The transfer debits the advance account and credits the receivable for the whole 100, in one
    // pair of lines, whatever number of adjustments led to it.
    EXPECT_EQ(lines(number), (std::vector<std::string>{kCash + " D 100", kAdvanceReceived + " C 100",
                                                       kAdvanceReceived + " D 100", kReceivable + " C 100"}));

    EXPECT_FALSE(adjust(number, {{"DCHOINV1", 1000, 100}}, {}));
    EXPECT_EQ(error, "Advance Already Adjusted");
    EXPECT_EQ(ledgerLines(number), 4);
}

// The caller rolls back a refused adjustment: the transfer that fails takes the allocation with it.
TEST_P(AllocationStoreTest, ATransferThatFailsLeavesNothingOnceRolledBack) {
    const std::string number = advance(100);
    // Done after the advance is processed, so only the transfer to the receivable lacks its
    // account. The adjustment must cover the full 100 to get that far, since a partial one posts
    // no transfer.
    db().execute("UPDATE Default_Account_Preferences SET AR_Account_No = NULL");
    const auto before = balances();
    db().begin();
    EXPECT_FALSE(adjust(number, {{"DCHOINV1", 1000, 100}}, {}));
    EXPECT_EQ(error, "Set the Accounts Receivable Account in Default Account Preferences.");
    db().rollback();
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AR_Adjustment_Detail"), 0);
    EXPECT_EQ(ledgerLines(number), 2);
}

TEST_P(AllocationStoreTest, AnAdvanceByAChequeNotYetClearedIsNotAdjusted) {
    const std::string number = advance(100, "CHEQUE");
    const auto before = balances();
    // The test opens no transaction and rolls nothing back, so the unchanged balances and the
    // empty detail table show that the refusal itself leaves nothing behind.
    EXPECT_FALSE(adjust(number, {{"DCHOINV1", 1000, 100}}, {}));
    EXPECT_EQ(error, "The cheque of this advance has not cleared yet.");
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AR_Adjustment_Detail"), 0);
}

// A settled receipt's allocation was posted with it; allocating it again would move documents
// without a line (a discount least of all).
TEST_P(AllocationStoreTest, AProcessedReceiptThatIsNoAdvanceIsNotAllocatedAgain) {
    postOpen("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV1");
    Receipt r;
    fill(r, 100);
    std::string number;
    // The invoice is allocated when the receipt is processed and the receipt is no advance, so
    // Adjust_Allocation has to refuse it on that ground, whatever the new rows hold.
    ASSERT_TRUE(saveAndProcess(r, number, {{"DCHOINV1", "Invoice", 100, 0, 0, {}}})) << error;
    const auto before = balances();
    EXPECT_FALSE(adjust(number, {{"DCHOINV2", 1000, 90, 10}}, {}));
    EXPECT_EQ(error, "Not a processed Advance Receipt");
    EXPECT_EQ(balances(), before);
}

TEST_P(AllocationStoreTest, AnAdjustmentBeyondADocumentsBalanceNamesItAndIsRefused) {
    // The advance of 100 is large enough for the 100 allocated below, so the document's balance is
    // the limit that is passed.
    const std::string number = advance(100);
    EXPECT_FALSE(adjust(number, {}, {{"DCHODRM1", 50, 100}}));  // the debit memo has 50 open
    // Only the document's number is looked for, so the wording around it may change without
    // breaking the test.
    EXPECT_NE(error.find("DCHODRM1"), std::string::npos) << error;
}

// A foreign bill of 102.00 at 3.6725 stands at 374.60 at home (374.595, its half rounded away, not
// the 374.59 its binary product gives): a payment of 102.00 at that rate settles it at home and abroad.
TEST_P(AllocationStoreTest, AForeignBillsHomeAmountIsItsHalfRoundedAwaySoItsPaymentSettlesIt) {
    addDocument("Purchase_Invoice_Master", "Purchase_Inv_No", "DCHOPIN2", 374.60, 102);
    postOpen("Purchase_Invoice_Master", "Purchase_Inv_No", "DCHOPIN2");
    Payment p;
    fill(p, 374.60);
    p.CurrencyCode = "EUR";
    p.ExchangeRate = 3.6725;
    p.PaymentFCAmount = 102;
    p.CurrencySymbol = "EUR";
    ASSERT_TRUE(create(p)) << error;
    GridModel::Grid inv, drm, crm;
    fillGrid(inv, {{"DCHOPIN2", 102, 102, 0, 0, true, "EUR", "3.6725"}});
    // fillGrid puts the rate in the default layout's column; the purchase layout used below takes
    // it from here.
    inv.setText(1, 14, "3.6725");
    fillGrid(drm, {});
    fillGrid(crm, {});
    AllocationOwner o = owner(p.PaymentNo, 374.60);
    // The owner is foreign here: 374.60 stays as the home amount, and 102 is what was paid in EUR.
    o.fcAmount = 102;
    o.currencyCode = "EUR";
    o.exchangeRate = 3.6725;
    o.foreignCurrency = true;
    o.side = AMBBank::AllocationSide::Payment;
    o.documentType = "Payment";
    o.partyCode = kVendor;
    StoreAllocation(db(), o,
                    {{&inv, "Purchase Invoice", "Vendor", false, kPurchaseInvoiceColumns},
                     {&drm, "Debit Memo", "Vendor", true},
                     {&crm, "Credit Memo", "Vendor"}});
    // Were 374.59 stored, the bill would keep 0.01 open at home while its foreign balance was
    // already zero.
    EXPECT_DOUBLE_EQ(value("SELECT Adjustment_Amount FROM AP_Adjustment_Detail WHERE Document_No = 'DCHOPIN2'").toDouble(),
                     374.60);
    // A new object is loaded so that processing works from what was stored, not from the fields
    // set above.
    Payment fresh;
    reload(fresh, p.PaymentNo);
    ASSERT_TRUE(processOf(fresh)) << fresh.ErrDesc();
    EXPECT_DOUBLE_EQ(open("Purchase_Invoice_Master", "Purchase_Inv_No", "DCHOPIN2"), 0);
    EXPECT_DOUBLE_EQ(value("SELECT Balance_FCAmount FROM Purchase_Invoice_Master WHERE Purchase_Inv_No = 'DCHOPIN2'")
                         .toDouble(),
                     0);
}

// TEST_P tests run only once their suite is instantiated with parameters, and that is left to this
// macro; it must name the fixture class used above.
AMB_DATABASE_TEST_SUITE(AllocationStoreTest);

}  // namespace
