// Two users at the same moment, each in a process and connection of its own: a document that posts
// to a party and takes from a source document (a return and its memo, a bill), and money settling
// the same party's invoice. Each verb takes the party before its documents, its counter and the
// ledger, so the second waits for the first and both end; a verb taking the ledger before the
// party would deadlock with the money.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "Components/AMBBank/tests/BankFixture.h"
#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Database/Invariants/BalancedTest.h"

namespace {

using namespace TradingWalk;
using BankTesting::ExitCode;
using BankTesting::InChildProcess;
using BankTesting::WaitForLockWaits;

// The counter row a verb draws from, held by a third user to stop the verb there a moment.
struct Gate {
    const char* table = nullptr;  // Document_Prefix (final numbers) or Document_Temp_Counter
    const char* series = nullptr;
};

// A document of a kind, and the money settling its party's invoice.
struct Pair {
    const char* name;
    // The books both verbs work on, on the books' day: what the document takes, and the invoice the
    // money settles (its master and number column), its party's oldest open one.
    void (*prepare)(Books& books, std::string& source, std::string& settled);
    const char* settledMaster;
    const char* settledNumber;
    std::string (*document)(Books& books, const std::string& source);
    // Where the document stops once it holds what it takes first; none: it holds nothing the money
    // takes before the party, and is tried second only.
    Gate documentGate;
    std::string (*money)(Books& books);
    Gate moneyGate;  // where the money stops once it holds the party and what it settles
};

std::string lastProcessed(Db::Connection& db, const char* master, const char* number) {
    return db.scalar(std::string("SELECT ") + number + " FROM " + master + " WHERE Processed_Flag = 1 ORDER BY " +
                     number + " DESC LIMIT 1")
        .toString();
}

// Goods in hand sold and billed: the invoice a return names and a receipt settles.
void soldAndBilled(Books& books, std::string& invoice, std::string& settled) {
    ASSERT_EQ(CashPurchaseOf(books, kItems[0], 10, 5), "");
    std::string delivery;
    ASSERT_EQ(DirectDeliveryOf(books, {.item = kItems[0], .quantity = 4, .price = 20, .percent = 0,
                                       .footerPercent = 0, .billed = true},
                               delivery),
              "");
    settled = invoice = lastProcessed(books.db, "Sales_Invoice_Master", "Sales_Inv_No");
}

// Goods ordered, received and billed by the order: the bill a return names and a payment settles.
void boughtAndBilled(Books& books, std::string& bill, std::string& settled) {
    std::string order;
    ASSERT_EQ(PurchaseOrderOf(books, kItems[0], 10, 5, order), "");
    ASSERT_EQ(ReceiptOf(books, kItems[0], 10, 5, order), "");
    ASSERT_EQ(OrderBillOf(books, order, 50), "");
    settled = bill = lastProcessed(books.db, "Purchase_Invoice_Master", "Purchase_Inv_No");
}

// An invoice the customer owes, and goods delivered and not billed yet.
void billedAndDelivered(Books& books, std::string& delivery, std::string& settled) {
    std::string invoice;
    soldAndBilled(books, invoice, settled);
    ASSERT_EQ(DirectDeliveryOf(books, {.item = kItems[0], .quantity = 3, .price = 20, .percent = 0,
                                       .footerPercent = 0, .billed = false},
                               delivery),
              "");
}

std::string receipt(Books& books) {
    Draw draw(7);
    return ReceiptStep(books, draw);
}
std::string payment(Books& books) {
    Draw draw(7);
    return PaymentStep(books, draw);
}

const Pair kPairs[] = {
    {"a sales return raising its credit memo, and a receipt", soldAndBilled, "Sales_Invoice_Master", "Sales_Inv_No",
     [](Books& books, const std::string& invoice) { return SalesReturnOf(books, "INV", invoice, 1); },
     {"Document_Temp_Counter", "CRM"}, receipt, {"Document_Prefix", "REC"}},
    {"a purchase return raising its debit memo, and a payment", boughtAndBilled, "Purchase_Invoice_Master",
     "Purchase_Inv_No",
     [](Books& books, const std::string& bill) { return PurchaseReturnOf(books, "INV", bill, 2); },
     {"Document_Temp_Counter", "DRM"}, payment, {"Document_Prefix", "PAY"}},
    {"a sales invoice of a delivery, and a receipt", billedAndDelivered, "Sales_Invoice_Master", "Sales_Inv_No",
     [](Books& books, const std::string& delivery) {
         std::string invoice;
         return BillDeliveryPart(books, delivery, 3, invoice);
     },
     {}, receipt, {"Document_Prefix", "REC"}},
};

class PartyLockOrderTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override { WriteNewBooks(db()); }

    // The verb run by a user of its own, in a process of its own; a refusal told before it exits.
    pid_t user(const std::function<std::string(Books&)>& verb, const Text::DateTime& day) {
        return InChildProcess([this, verb, day] {
            const std::unique_ptr<Db::Connection> cn = connect();
            Books books{*cn, connectionString(), day};
            const std::string refused = verb(books);
            if (!refused.empty()) std::fprintf(stderr, "%s\n", refused.c_str());
            return refused.empty();
        });
    }

    double balanceOf(const Pair& pair, const std::string& settled) {
        return db().scalar(std::string("SELECT Balance_Amount FROM ") + pair.settledMaster + " WHERE " +
                               pair.settledNumber + " = ?",
                           {settled})
            .toDouble();
    }

};

// The first verb stops at its gate holding what it takes first; the second comes meanwhile and
// waits for it; the gate opens and both end. Each round works on documents of its own, dated
// before the last round's so that the money settles the round's invoice first.
TEST_P(PartyLockOrderTest, ADocumentAndMoneyOfOneParty) {
    if (dialect() != Db::Dialect::PostgreSQL) GTEST_SKIP() << "SQLite has one writer: no two verbs hold rows at once";
    int round = 0;
    for (const Pair& pair : kPairs) {
        for (const bool documentFirst : {true, false}) {
            if (documentFirst && pair.documentGate.table == nullptr) continue;
            SCOPED_TRACE(std::string(pair.name) + (documentFirst ? ", the document first" : ", the money first"));
            Books books{db(), connectionString(), kYearStart.addDays(100 - 10 * round++)};
            std::string source, settled;
            pair.prepare(books, source, settled);
            ASSERT_FALSE(source.empty());
            const double owed = balanceOf(pair, settled);
            const auto document = [&](Books& b) { return pair.document(b, source); };
            const std::function<std::string(Books&)> first =
                documentFirst ? std::function<std::string(Books&)>(document) : pair.money;
            const std::function<std::string(Books&)> second =
                documentFirst ? pair.money : std::function<std::string(Books&)>(document);
            const Gate gate = documentFirst ? pair.documentGate : pair.moneyGate;
            const std::unique_ptr<Db::Connection> gateUser = connect();
            Db::Transaction holding(*gateUser);
            gateUser->queryForUpdate(std::string("SELECT * FROM ") + gate.table +
                                         " WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO' AND Document_Prefix = ?",
                                     {gate.series});
            const pid_t firstUser = user(first, books.day);
            WaitForLockWaits(db(), 1);
            const pid_t secondUser = user(second, books.day);
            WaitForLockWaits(db(), 2);
            holding.rollback();
            EXPECT_EQ(ExitCode(firstUser), 0);
            EXPECT_EQ(ExitCode(secondUser), 0);
            EXPECT_LT(balanceOf(pair, settled), owed) << settled;
            EXPECT_TRUE(Invariants::Balanced(db()));
        }
    }
}

AMB_DATABASE_TEST_SUITE(PartyLockOrderTest);

}  // namespace
