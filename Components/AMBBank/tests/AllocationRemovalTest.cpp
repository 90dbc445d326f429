// Removal of a bounced receipt's or payment's allocation: the settled documents and the receipt or
// payment get back exactly what the settlement took, or nothing changes at all.

#include <gtest/gtest.h>

#include "Components/AMBBank/tests/ChequeFixture.h"

namespace {

using namespace ChequeTesting;
using AMBBank::ChequeRegister;

// Checks that removing an allocation through ChequeRegister exactly undoes what applying it did.
// SetUpCase stores a receipt, a payment and the documents they can settle, then keeps the
// untouched figures in unsettled. A test applies an allocation with allocateApplied, calls
// removeReceipt or removePayment on the same connection, and compares a fresh balances() map with
// unsettled or with a map taken just before the removal. The text of the latest removal is left in
// error for the assertions.
class AllocationRemovalTest : public ChequeTest {
protected:
    void SetUpCase() override {
        ChequeTest::SetUpCase();
        addReceipt("DCHOREC0005", 300);
        addPayment("DCHOPAY0003", 300);
        addDocument("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV0001", 500);
        addDocument("Direct_Sales_Invoice_Master", "Dir_Sales_Inv_No", "DCHODSI0001", 500);
        addDocument("Purchase_Invoice_Master", "Purchase_Inv_No", "DCHOPIN0001", 500);
        addDocument("Direct_Purchase_Invoice_Master", "Direct_Pur_Inv_No", "DCHODPI0001", 500);
        addDocument("Voucher_Master", "Voucher_No", "DCHOCRM0001", 100);
        addDocument("Voucher_Master", "Voucher_No", "DCHODRM0001", 100);
        // Must stay the last step: a document added after this snapshot would appear in balances()
        // but not here, and the comparisons with unsettled would fail.
        unsettled = balances();
    }
    // Works on the test's own connection, so it runs inside a transaction the test has opened. The
    // error text is copied out before the local register goes away.
    bool removeReceipt() {
        ChequeRegister r = registerOf("", db());
        const bool done = r.RemoveARAdjustments(db(), "DCHOREC0005");
        error = r.ErrDesc();
        return done;
    }
    bool removePayment() {
        ChequeRegister r = registerOf("", db());
        const bool done = r.RemoveAPAdjustments(db(), "DCHOPAY0003");
        error = r.ErrDesc();
        return done;
    }
    // Counts both sides together: 0 shows that neither a detail nor its master is left, and 2 is
    // one allocation of a single row, one master plus one detail.
    int64_t allocationRows() {
        return count("SELECT COUNT(*) FROM AR_Adjustment_Detail") + count("SELECT COUNT(*) FROM AR_Adjustment_Master") +
               count("SELECT COUNT(*) FROM AP_Adjustment_Detail") + count("SELECT COUNT(*) FROM AP_Adjustment_Master");
    }
    std::map<std::string, double> unsettled;
};

// Whatever the settlement applied comes back, document by document, home and foreign alike.
TEST_P(AllocationRemovalTest, EveryDocumentGetsBackWhatTheSettlementTook) {
    struct Case {
        const char* name;
        bool receipt;
        std::vector<Allocation> rows;
    };
    // A negative amount is a memo that works against the others. In the second receipt case 50 -
    // 40 + 30 nets to 40, so a removal that dropped the sign of the credit memo could not bring
    // the figures back.
    const Case cases[] = {
        {"receipt: allocated, discount and write-off", true, {{"DCHOINV0001", "Invoice", 100, 5, 2}}},
        {"receipt: direct invoice and memos, a credit memo negated", true,
         {{"DCHODSI0001", "Direct Invoice", 50}, {"DCHOCRM0001", "Credit Memo", -40, 0, 0, "Customer"},
          {"DCHODRM0001", "Debit Memo", 30}}},
        {"payment: allocated and discount", false, {{"DCHOPIN0001", "Purchase Invoice", 100, 5}}},
        {"payment: direct invoice and a negated debit memo", false,
         {{"DCHODPI0001", "Direct Purchase Invoice", 80, 4}, {"DCHODRM0001", "Debit Memo", -50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().begin();
        allocateApplied(c.receipt, c.receipt ? "DCHOREC0005" : "DCHOPAY0003", 1, c.rows);
        // Without this check an allocation that changed nothing would let the comparison below
        // pass without proving anything.
        ASSERT_NE(balances(), unsettled);
        EXPECT_TRUE(c.receipt ? removeReceipt() : removePayment()) << error;
        // The maps are compared with exact double equality, so even a rounding remainder in a
        // single column fails the case.
        EXPECT_EQ(balances(), unsettled);
        EXPECT_EQ(allocationRows(), 0);
        // The cases share the same documents, so each one is rolled back and cannot colour the
        // next.
        db().rollback();
    }
}

TEST_P(AllocationRemovalTest, TheWorkedFigures) {
    allocateApplied(true, "DCHOREC0005", 1, {{"DCHOINV0001", "Invoice", 100, 5, 2}});
    allocateApplied(false, "DCHOPAY0003", 1, {{"DCHOPIN0001", "Purchase Invoice", 100, 5}});
    // Not const, because the lookups below use operator[]. A mistyped key would be inserted as 0
    // in both maps, giving a difference of 0 that fails against the expected figure.
    auto before = balances();
    ASSERT_TRUE(removeReceipt()) << error;
    ASSERT_TRUE(removePayment()) << error;
    auto after = balances();
    // The invoice gets back 100 allocated + 5 discount + 2 write-off = 107, but the receipt only
    // the 100 it paid. Likewise the purchase invoice gets 100 + 5 = 105 and the payment 100. What
    // a balance gains, the paid or adjusted figure loses.
    EXPECT_DOUBLE_EQ(after["S:DCHOINV0001.balance_amount"] - before["S:DCHOINV0001.balance_amount"], 107);
    EXPECT_DOUBLE_EQ(after["S:DCHOINV0001.paid_fc_amount"] - before["S:DCHOINV0001.paid_fc_amount"], -107);
    EXPECT_DOUBLE_EQ(after["R:DCHOREC0005.balance_amount"] - before["R:DCHOREC0005.balance_amount"], 100);
    EXPECT_DOUBLE_EQ(after["R:DCHOREC0005.adjusted_fcamount"] - before["R:DCHOREC0005.adjusted_fcamount"], -100);
    EXPECT_DOUBLE_EQ(after["P:DCHOPIN0001.balance_fcamount"] - before["P:DCHOPIN0001.balance_fcamount"], 105);
    EXPECT_DOUBLE_EQ(after["P:DCHOPIN0001.paid_amount"] - before["P:DCHOPIN0001.paid_amount"], -105);
    EXPECT_DOUBLE_EQ(after["Y:DCHOPAY0003.balance_amount"] - before["Y:DCHOPAY0003.balance_amount"], 100);
    EXPECT_DOUBLE_EQ(after["Y:DCHOPAY0003.adjusted_amount"] - before["Y:DCHOPAY0003.adjusted_amount"], -100);
}

TEST_P(AllocationRemovalTest, NullsCountAsZero) {
    allocateApplied(true, "DCHOREC0005", 1, {{"DCHOINV0001", "Invoice", 100}});
    db().execute("UPDATE AR_Adjustment_Detail SET Discount_Amount = NULL, WriteOff_FCAmount = NULL");
    db().execute("UPDATE Sales_Invoice_Master SET Paid_Amount = NULL");
    db().execute("UPDATE Receipt_Master SET Adjusted_FCAmount = NULL");
    ASSERT_TRUE(removeReceipt()) << error;
    const Db::Recordset invoice = db().query("SELECT * FROM Sales_Invoice_Master");
    // The emptied paid figure is read as 0, and 0 - 100 gives -100. The balance was not emptied
    // and returns to 500, which also shows that the NULL discount and write-off added nothing to
    // the 100.
    EXPECT_DOUBLE_EQ(invoice["Paid_Amount"].toDouble(), -100);
    EXPECT_DOUBLE_EQ(invoice["Balance_Amount"].toDouble(), 500);
    // The receipt is written from its amount, whatever its stored pair held.
    EXPECT_DOUBLE_EQ(value("SELECT Adjusted_FCAmount FROM Receipt_Master").toDouble(), 0);
    EXPECT_DOUBLE_EQ(value("SELECT Balance_FCAmount FROM Receipt_Master").toDouble(), 300);
}

TEST_P(AllocationRemovalTest, NothingChangesWhenSomethingIsMissing) {
    struct Case {
        const char* name;
        bool receipt;
        Allocation row;
        const char* change;
        std::string error;
    };
    const Case cases[] = {
        {"a settled invoice deleted", true, {"DCHOINV0001", "Invoice", 100}, "DELETE FROM Sales_Invoice_Master",
         "Error while Removing Adjustments..."},
        {"an unknown document type", true, {"DCHOINV0001", "Invoice", 100},
         "UPDATE AR_Adjustment_Detail SET Document_Type = 'Sales Order'", "Error while Removing Adjustments..."},
        {"a purchase invoice on a receipt", true, {"DCHOINV0001", "Invoice", 100},
         "UPDATE AR_Adjustment_Detail SET Document_Type = 'Purchase Invoice'", "Error while Removing Adjustments..."},
        {"the receipt deleted", true, {"DCHOINV0001", "Invoice", 100}, "DELETE FROM Receipt_Master",
         "Error while Updating Receipt Balance..."},
        {"the payment deleted", false, {"DCHOPIN0001", "Purchase Invoice", 100, 5}, "DELETE FROM Payment_Master",
         "Error while Updating Receipt Balance..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().begin();
        // The allocation is made on intact data and only then damaged, so the removal meets rows
        // that no longer fit. The snapshot follows the damage and holds what must survive the
        // refusal.
        allocateApplied(c.receipt, c.receipt ? "DCHOREC0005" : "DCHOPAY0003", 1, {c.row});
        db().execute(c.change);
        const auto before = balances();
        EXPECT_FALSE(c.receipt ? removeReceipt() : removePayment());
        EXPECT_EQ(error, c.error);
        // Matters most where the receipt or payment is gone: its invoice is still stored, and an
        // amount already given back to it would show here.
        EXPECT_EQ(balances(), before);
        EXPECT_EQ(allocationRows(), 2);
        db().rollback();
    }
}

// Having nothing to remove counts as success, not as an error.
TEST_P(AllocationRemovalTest, AReceiptWithoutAllocationIsLeftAsItIs) {
    const auto before = balances();
    EXPECT_TRUE(removeReceipt()) << error;
    EXPECT_EQ(balances(), before);
}

AMB_DATABASE_TEST_SUITE(AllocationRemovalTest);

}  // namespace
