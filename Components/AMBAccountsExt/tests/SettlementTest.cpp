// Settlement of a receipt's or payment's allocation: each settled document and the receipt or
// payment moved once, exactly reversed, and refused as a whole when a balance would fall below 0.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "Components/AMBAccountsExt/tests/MoneyFixture.h"

namespace {

using namespace MoneyTesting;

const Text::DateTime kSettledOn = Text::DateTime::fromDate(2026, 4, 21);

class SettlementTest : public MoneyTest {
protected:
    double column(const std::string& table, const std::string& key, const std::string& number, const std::string& name) {
        return value("SELECT " + name + " FROM " + table + " WHERE " + key + " = ?", {number}).toDouble();
    }
    // A saved receipt with its allocation rows; not processed.
    std::string savedReceipt(Receipt& r, double amount, const std::vector<Allocation>& rows,
                             const std::string& type = "CASH") {
        fill(r, amount, type);
        EXPECT_TRUE(r.Create_Receipt()) << r.ErrDesc();
        allocateRows(true, r.ReceiptNo, 1, rows);
        return r.ReceiptNo;
    }
    // Plants a stored part on a document `first` settled: the receipt `over` saves asks more than
    // the books leave of it and is refused, and reversing `first` writes back `whole`.
    void expectPlantedPartIgnored(const std::string& table, const std::string& key, const std::string& number,
                                  double planted, Receipt& first, const std::function<void(Receipt&)>& saveOver,
                                  double whole) {
        db().execute("UPDATE " + table + " SET Balance_Amount = ?, Balance_FCAmount = ? WHERE " + key + " = ?",
                     {planted, planted, number});
        Receipt over;
        saveOver(over);
        EXPECT_FALSE(over.ApplyAllocation(kSettledOn));
        EXPECT_EQ(over.ErrDesc(), "The balance of " + number + " is less than the amount adjusted against it");
        ASSERT_TRUE(first.ReverseAllocation()) << first.ErrDesc();
        for (const char* name : {"Balance_Amount", "Balance_FCAmount"})
            EXPECT_DOUBLE_EQ(column(table, key, number, name), whole) << name;
    }
};

TEST_P(SettlementTest, EachDocumentAndTheReceiptMoveOnce) {
    Receipt r;
    const std::string number = savedReceipt(r, 100, {{"DCHOINV1", "Invoice", 100, 5, 0, {}}});
    ASSERT_TRUE(r.ApplyAllocation(kSettledOn)) << r.ErrDesc();
    EXPECT_DOUBLE_EQ(column("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV1", "Paid_Amount"), 105);
    EXPECT_DOUBLE_EQ(column("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV1", "Balance_Amount"), 895);
    EXPECT_DOUBLE_EQ(column("Receipt_Master", "Receipt_No", number, "Adjusted_Amount"), 100);
    EXPECT_DOUBLE_EQ(column("Receipt_Master", "Receipt_No", number, "Balance_Amount"), 0);
    EXPECT_EQ(value("SELECT Settlement_Date FROM AR_Adjustment_Detail WHERE Adj_Document_No = ?", {number}).toDateTime(),
              kSettledOn);
}

// Two rows on one invoice are checked against the balance the first one leaves; parts of one
// invoice leave its balance stored rounded.
TEST_P(SettlementTest, ADocumentIsCheckedByItsRunningBalanceAndStoredRounded) {
    Receipt twice;
    savedReceipt(twice, 1200, {{"DCHOINV1", "Invoice", 600, 0, 0, {}}, {"DCHOINV1", "Invoice", 600, 0, 0, {}}});
    const auto before = balances();
    EXPECT_FALSE(twice.ApplyAllocation(kSettledOn));
    EXPECT_EQ(twice.ErrDesc(), "The balance of DCHOINV1 is less than the amount adjusted against it");
    EXPECT_EQ(balances(), before);

    db().execute("UPDATE Sales_Invoice_Master SET Balance_Amount = 105, Balance_FCAmount = 105 WHERE Sales_Inv_No ="
                 " 'DCHOINV1'");
    Receipt parts;
    savedReceipt(parts, 105, {{"DCHOINV1", "Invoice", 35.10, 0, 0, {}}, {"DCHOINV1", "Invoice", 34.90, 0, 0, {}},
                              {"DCHOINV1", "Invoice", 35.00, 0, 0, {}}});
    ASSERT_TRUE(parts.ApplyAllocation(kSettledOn)) << parts.ErrDesc();
    EXPECT_EQ(column("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV1", "Balance_Amount"), 0.0);
}

// A document the books list starts from what they leave of it, whatever its stored part says: a
// part that drifted (as a reversal that forgot a discount leaves it) neither guards the next
// settlement nor survives it.
TEST_P(SettlementTest, AListedDocumentsStoredPartIsWrittenFromWhatItStillOwes) {
    postOpen("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV1");
    Receipt first;
    savedReceipt(first, 300, {{"DCHOINV1", "Invoice", 300, 5, 0, {}}});
    ASSERT_TRUE(first.ApplyAllocation(kSettledOn)) << first.ErrDesc();
    EXPECT_DOUBLE_EQ(column("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV1", "Balance_Amount"), 695);
    expectPlantedPartIgnored(
        "Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV1", 700, first,
        [&](Receipt& over) { savedReceipt(over, 700, {{"DCHOINV1", "Invoice", 700, 0, 0, {}}}); }, 1000);
}

// A customer's credit memo a receipt settles by the size of its signed row: what the books leave
// of it counts the row by its size too, whatever its stored part says.
TEST_P(SettlementTest, AListedMemoIsLeftWhatItsRowsSettledBySize) {
    addDocument("Voucher_Master", "Voucher_No", "DCHOCRM1", 80);
    db().execute("UPDATE Voucher_Master SET process_Flag = 1, Type = 'Customer', Accountno = ?, Voucher_Date = ?,"
                 " Voucher_Amount = 80, Voucher_FCAmount = 80, Company_Prefix = 'DC', Branch_Prefix = 'HO',"
                 " Document_Prefix = 'CRM' WHERE Voucher_No = 'DCHOCRM1'",
                 {kCustomer, kChequeDate});
    postDocumentLines("DCHOCRM1", true, false, 80, 80, "DCHOIN41002");
    postOpen("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV1");
    Receipt first;
    savedReceipt(first, 70, {{"DCHOINV1", "Invoice", 100, 0, 0, {}}, {"DCHOCRM1", "Credit Memo", -30, 0, 0, {}}});
    ASSERT_TRUE(first.ApplyAllocation(kSettledOn)) << first.ErrDesc();
    EXPECT_DOUBLE_EQ(column("Voucher_Master", "Voucher_No", "DCHOCRM1", "Balance_Amount"), 50);
    expectPlantedPartIgnored(
        "Voucher_Master", "Voucher_No", "DCHOCRM1", 80, first,
        [&](Receipt& over) {
            savedReceipt(over, 40, {{"DCHOINV1", "Invoice", 100, 0, 0, {}}, {"DCHOCRM1", "Credit Memo", -60, 0, 0, {}}});
        },
        80);
}

TEST_P(SettlementTest, APaymentSettlesADebitMemoBySize) {
    Payment p;
    fill(p, 500);
    ASSERT_TRUE(p.Create_Payment()) << p.ErrDesc();
    allocateRows(false, p.PaymentNo, 1,
                 {{"DCHOPIN1", "Purchase Invoice", 300, 0, 0, {}}, {"DCHODRM1", "Debit Memo", -50, 0, 0, {}}});
    const auto before = balances();
    ASSERT_TRUE(p.ApplyAllocation(kSettledOn)) << p.ErrDesc();
    EXPECT_DOUBLE_EQ(column("Payment_Master", "Payment_No", p.PaymentNo, "Adjusted_Amount"), 250);
    EXPECT_DOUBLE_EQ(column("Payment_Master", "Payment_No", p.PaymentNo, "Balance_Amount"), 250);
    EXPECT_DOUBLE_EQ(column("Voucher_Master", "Voucher_No", "DCHODRM1", "Adjusted_Amount"), 50);
    EXPECT_DOUBLE_EQ(column("Purchase_Invoice_Master", "Purchase_Inv_No", "DCHOPIN1", "Balance_Amount"), 0);
    ASSERT_TRUE(p.ReverseAllocation()) << p.ErrDesc();
    EXPECT_EQ(balances(), before);
}

// Each kind a payment settles, by its table: paid part up and balance down by allocated +
// discount (a debit memo by its size), and all of it given back by the reverse.
TEST_P(SettlementTest, APaymentSettlesEachKindOfDocumentAndGivesItBack) {
    addDocument("Direct_Purchase_Invoice_Master", "Direct_Pur_Inv_No", "DCHODPI1", 200);
    addDocument("Voucher_Master", "Voucher_No", "DCHOCRM1", 80);
    struct Kind {
        const char* table;
        const char* key;
        const char* paid;
        Allocation row;
        double settled;
    };
    const std::vector<Kind> kinds{
        {"Purchase_Invoice_Master", "Purchase_Inv_No", "Paid_Amount", {"DCHOPIN1", "Purchase Invoice", 290, 10, 0, {}}, 300},
        {"Direct_Purchase_Invoice_Master", "Direct_Pur_Inv_No", "Paid_Amount",
         {"DCHODPI1", "Direct Purchase Invoice", 150, 5, 0, {}}, 155},
        {"Voucher_Master", "Voucher_No", "Adjusted_Amount", {"DCHOCRM1", "Credit Memo", 60, 0, 0, {}}, 60},
        {"Voucher_Master", "Voucher_No", "Adjusted_Amount", {"DCHODRM1", "Debit Memo", -40, 0, 0, {}}, 40}};
    Payment p;
    fill(p, 460);
    ASSERT_TRUE(p.Create_Payment()) << p.ErrDesc();
    std::vector<Allocation> rows;
    for (const Kind& k : kinds) rows.push_back(k.row);
    allocateRows(false, p.PaymentNo, 1, rows);
    std::map<std::string, std::pair<double, double>> before;
    for (const Kind& k : kinds)
        before[k.row.documentNo] = {column(k.table, k.key, k.row.documentNo, k.paid),
                                    column(k.table, k.key, k.row.documentNo, "Balance_FCAmount")};
    ASSERT_TRUE(p.ApplyAllocation(kSettledOn)) << p.ErrDesc();
    for (const Kind& k : kinds) {
        const auto& [paid, open] = before[k.row.documentNo];
        EXPECT_DOUBLE_EQ(column(k.table, k.key, k.row.documentNo, k.paid), paid + k.settled) << k.row.documentNo;
        EXPECT_DOUBLE_EQ(column(k.table, k.key, k.row.documentNo, "Balance_FCAmount"), open - k.settled) << k.row.documentNo;
    }
    EXPECT_DOUBLE_EQ(column("Payment_Master", "Payment_No", p.PaymentNo, "Adjusted_Amount"), 460);
    ASSERT_TRUE(p.ReverseAllocation()) << p.ErrDesc();
    for (const Kind& k : kinds) {
        EXPECT_DOUBLE_EQ(column(k.table, k.key, k.row.documentNo, k.paid), before[k.row.documentNo].first);
        EXPECT_DOUBLE_EQ(column(k.table, k.key, k.row.documentNo, "Balance_FCAmount"), before[k.row.documentNo].second);
    }
}

TEST_P(SettlementTest, ASettlementThatWouldOverpayChangesNothing) {
    Receipt first;
    savedReceipt(first, 1000, {{"DCHOINV1", "Invoice", 1000, 0, 0, {}}});
    ASSERT_TRUE(first.ApplyAllocation(kSettledOn)) << first.ErrDesc();
    Receipt second;
    savedReceipt(second, 100, {{"DCHOINV2", "Invoice", 50, 0, 0, {}}, {"DCHOINV1", "Invoice", 50, 0, 0, {}}});
    const auto before = balances();
    EXPECT_FALSE(second.ApplyAllocation(kSettledOn));
    EXPECT_EQ(second.ErrDesc(), "The balance of DCHOINV1 is less than the amount adjusted against it");
    EXPECT_EQ(balances(), before);
}

TEST_P(SettlementTest, ABouncedChequeGivesBackExactlyWhatWasSettled) {
    const auto before = balances();
    Receipt r;
    fill(r, 993, "CHEQUE");
    std::string number;
    ASSERT_TRUE(saveAndProcess(r, number, {{"DCHOINV1", "Invoice", 600, 5, 0, {}}, {"DCHOINV2", "Invoice", 393, 0, 2, {}}}))
        << error;
    Receipt settle;
    reload(settle, number);
    ASSERT_TRUE(settle.ApplyAllocation(kSettledOn)) << settle.ErrDesc();
    // Dishonoured on deposit: the register posts the cheque and reverses it.
    ASSERT_TRUE(receive(deposit(number), "Dis Honoured")) << error;
    EXPECT_EQ(ledgerLines(number), 8);
    auto after = balances();
    // The receipt itself is back to unsettled; every other balance as before it was saved.
    EXPECT_DOUBLE_EQ(after["R:" + number + ".balance_amount"], 993);
    EXPECT_DOUBLE_EQ(after["R:" + number + ".adjusted_amount"], 0);
    for (auto it = after.begin(); it != after.end();)
        it = it->first.rfind("R:", 0) == 0 ? after.erase(it) : std::next(it);
    EXPECT_EQ(after, before);
}

AMB_DATABASE_TEST_SUITE(SettlementTest);

}  // namespace
