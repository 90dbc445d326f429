// A cash purchase or cash memo paid by cheque or card is taken by a payment or receipt only once
// that cheque or card came back, and for no more than it owes: one paid in cash, or whose cheque
// still waits or cleared, is its cheque's to settle. A refusal changes nothing.

#include <gtest/gtest.h>

#include "Components/AMBAccountsExt/tests/MoneyFixture.h"
#include "Database/Invariants/BalancedTest.h"

namespace OwedAgainTesting {
namespace {

using namespace MoneyTesting;

enum class Paid { InCash, ByCheque };
enum class Taken { ByProcessing, ByAdvanceAdjusted };

struct Case {
    const char* name;
    bool memo;           // a customer's cash memo taken by a receipt; else our cash purchase by a payment
    Paid paid;
    const char* status;  // the register's answer on its cheque; none: it still waits
    double taken;        // of its 120
    Taken by = Taken::ByProcessing;
    bool settles = false;
};

const Case kCases[] = {
    {"a dishonoured cash purchase in full", false, Paid::ByCheque, "Returned", 120, Taken::ByProcessing, true},
    {"a dishonoured cash purchase in part", false, Paid::ByCheque, "Dis Honoured", 45, Taken::ByProcessing, true},
    {"an advance adjusted against a dishonoured cash purchase", false, Paid::ByCheque, "Returned", 120,
     Taken::ByAdvanceAdjusted, true},
    {"more than a dishonoured cash purchase owes", false, Paid::ByCheque, "Returned", 120.01},
    {"a cash purchase paid in cash", false, Paid::InCash, nullptr, 120},
    {"a cash purchase whose cheque waits", false, Paid::ByCheque, nullptr, 120},
    {"an advance adjusted against a cash purchase whose cheque waits", false, Paid::ByCheque, nullptr, 120,
     Taken::ByAdvanceAdjusted},
    {"a cash purchase whose cheque cleared", false, Paid::ByCheque, "Cleared", 120},
    {"a dishonoured cash memo in full", true, Paid::ByCheque, "Dis Honoured", 120, Taken::ByProcessing, true},
    {"a cash memo whose cheque waits", true, Paid::ByCheque, nullptr, 120},
};

class OwedAgainTest : public MoneyTest {
protected:
    struct Document {
        const char* table;
        const char* key;
        std::string number;
    };

    // The case's document of 120 (the n-th case's own number), processed on the cheque's day, its
    // cheque as its processing records it.
    Document post(const Case& c, int n) {
        const std::string number = std::to_string(1000 + n);
        const Document d = c.memo ? Document{"Cash_Memo_Master", "Cash_Memo_No", "DCHOCHM" + number}
                                  : Document{"Cash_Purchase_Master", "Cash_Pur_Inv_No", "DCHOCPU" + number};
        const bool cheque = c.paid == Paid::ByCheque;
        db().execute(std::string("INSERT INTO ") + d.table + " (" + d.key + ", " + (c.memo ? "Cash_Memo" : "Cash_Pur_Inv") +
                         "_Identity, Balance_Amount, Balance_FCAmount) VALUES (?, ?, ?, ?)",
                     {d.number, int64_t{1000 + n}, cheque ? 120.0 : 0.0, cheque ? 120.0 : 0.0});
        if (!cheque) {
            // Paid at the counter: settled by its own processing, nothing on the vendor.
            db().execute("UPDATE Cash_Purchase_Master SET process_Flag = 1, Company_Prefix = 'DC', Branch_Prefix = 'HO',"
                         " Document_Prefix = 'CPU', Vendor_Code = ?, Cash_Pur_Inv_Date = ?, Payment_Type = 'Cash',"
                         " Status = 'Processed', Cash_Pur_Inv_Amount = 120, Cash_Pur_Inv_FC_Amount = 120,"
                         " Adjusted_Amount = 120, Adjusted_FCAmount = 120 WHERE Cash_Pur_Inv_No = ?",
                         {kVendor, kChequeDate, d.number});
            return d;
        }
        postOpen(d.table, d.key, d.number);
        Cheque record;
        record.pdcNo = "DCHOPDC" + number;
        record.type = c.memo ? "Cash Memo" : "Cash Purchase";
        record.sourceNo = d.number;
        record.status = "In Transit";
        record.amount = record.fcAmount = 120;
        if (!c.memo) {
            record.party = kVendor;
            record.partyName = "Beta Supplies";
        }
        addCheque(record);
        if (c.status) {
            EXPECT_TRUE(save(record.pdcNo, c.status)) << error;
        }
        return d;
    }

    // The receipt or payment of the taken amount, dated after the register's answer, allocated to
    // the document and processed; or an advance of it processed first and then adjusted against it.
    // Whether it settled the document.
    template <class Money>
    bool take(Money& money, const Case& c, const Document& d) {
        fill(money, c.taken);
        dayOf(money) = kRegisterDay.addDays(1);
        const std::vector<Allocation> rows{{d.number, c.memo ? "Cash Memo" : "Cash Purchase", c.taken}};
        std::string number;
        if (c.by == Taken::ByProcessing) return saveAndProcess(money, number, rows);
        money.AdvancePaymentFlag = true;
        EXPECT_TRUE(saveAndProcess(money, number)) << error;
        // In one transaction, as the window adjusts: a refusal rolls it back.
        Db::Transaction transaction(db());
        Money again;
        const bool adjusted = adjust(again, number, kRegisterDay.addDays(2), rows);
        if (adjusted) transaction.commit();
        return adjusted;
    }
    static Text::DateTime& dayOf(Receipt& r) { return r.ReceiptDate; }
    static Text::DateTime& dayOf(Payment& p) { return p.PaymentDate; }
    bool take(const Case& c, const Document& d) {
        if (c.memo) {
            Receipt r;
            return take(r, c, d);
        }
        Payment p;
        return take(p, c, d);
    }

    std::pair<double, double> storedPart(const Document& d) {
        const Db::Recordset row = db().query(std::string("SELECT Balance_Amount, Adjusted_Amount FROM ") + d.table +
                                                 " WHERE " + d.key + " = ?",
                                             {d.number});
        return {row["Balance_Amount"].toDouble(), row["Adjusted_Amount"].toDouble()};
    }
    // The lines receipts and payments posted on their parties.
    int64_t moneyLines() {
        return db().scalar("SELECT (SELECT COUNT(*) FROM Accounts_Receivable_Ledger WHERE Document_Prefix = 'REC') +"
                           " (SELECT COUNT(*) FROM Accounts_Payable_Ledger WHERE Document_Prefix = 'PAY')")
            .toInt64();
    }
};

TEST_P(OwedAgainTest, OnlyADocumentWhoseChequeCameBackIsTakenAndForNoMoreThanItOwes) {
    for (int n = 0; n < static_cast<int>(std::size(kCases)); ++n) {
        const Case& c = kCases[n];
        SCOPED_TRACE(c.name);
        const Document d = post(c, n);
        const auto before = storedPart(d);
        const int64_t linesBefore = moneyLines();
        const bool taken = take(c, d);
        EXPECT_EQ(taken, c.settles) << error;
        const auto [balance, adjusted] = storedPart(d);
        if (c.settles) {
            EXPECT_DOUBLE_EQ(balance, 120 - c.taken);
            EXPECT_DOUBLE_EQ(adjusted, c.taken);
        } else {
            EXPECT_NE(error.find(d.number), std::string::npos) << error;
            EXPECT_DOUBLE_EQ(balance, before.first);
            EXPECT_DOUBLE_EQ(adjusted, before.second);
            // An advance refused its adjustment stays on account, posted as processed.
            EXPECT_EQ(moneyLines(), linesBefore + (c.by == Taken::ByAdvanceAdjusted ? 1 : 0));
        }
        Invariants::ExpectBalanced(db());
    }
}

AMB_DATABASE_TEST_SUITE(OwedAgainTest);

}  // namespace
}  // namespace OwedAgainTesting
