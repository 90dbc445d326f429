// A quantity finer than the company's quantity digits that reaches a document's library is refused
// and writes nothing; the grids take a typed one to the digits. Each kind is handed 0.4 at 0
// digits, typed on it or carried from a source saved while the company kept more digits.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Database/Invariants/BalancedTest.h"

namespace {

using namespace TradingWalk;

// Walks a table of document kinds through one loop: each kind's source is saved at 3 digits, the
// company is turned to 0, the kind's own document is tried, and its refusal text and the balance
// of the books are checked. The kinds share one database, so what one source saves stays for the
// kinds after it. Stock bought once in the set-up serves them all.
const Item kBolt{"WF", "FIFO"};

class QuantityDigitsTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override {
        WriteBooks(db());
        Books stock = books();
        // A whole quantity, and enough that no kind runs short: the sources that deliver directly
        // ask for 0.4 and 1, so 1.4 of the 10. It also gives the purchase return an open cash
        // purchase line, without which that kind would answer that there is none.
        ASSERT_EQ(CashPurchaseOf(stock, kBolt, 10, 10), "");
    }

    Books books() { return {db(), connectionString(), kYearStart.addDays(40)}; }
    // Writes the company's row itself, so the setting holds for every document tried until the
    // next call.
    void keepDigits(int digits) {
        db().execute("UPDATE Company_Master SET QtyDigits = ? WHERE Company_Prefix = 'DC'", {digits});
    }
};

// `before` hands the number of what it saved to `refused` through `source`; both return "" for
// success or the refusal's text.
struct Kind {
    const char* name;
    // What the source saves while the company keeps 3 digits ("" when none is needed).
    std::function<std::string(Books&, std::string& source)> before;
    // The kind's own document, handed 0.4 at 0 digits.
    std::function<std::string(Books&, const std::string& source)> refused;
};

TEST_P(QuantityDigitsTest, EveryDocumentRefusesAQuantityFinerThanTheCompanysDigits) {
    const auto none = [](Books&, std::string&) { return std::string(); };
    const Kind kinds[] = {
        {"sales order", none,
         [](Books& b, const std::string&) {
             std::string number;
             return SalesOrderOf(b, kBolt, 0.4, 15, number);
         }},
        {"delivery", [](Books& b, std::string& order) { return SalesOrderOf(b, kBolt, 0.4, 15, order); },
         [](Books& b, const std::string& order) {
             std::string number;
             // No quantity is passed: the 0.4 comes from the saved order.
             return DeliveryOf(b, order, number);
         }},
        {"direct delivery", none,
         [](Books& b, const std::string&) {
             std::string number;
             return DirectDeliveryOf(b, {kBolt, 0.4, 15, 0, 0, false}, number);
         }},
        {"sales invoice",
         [](Books& b, std::string& delivery) { return DirectDeliveryOf(b, {kBolt, 0.4, 15, 0, 0, false}, delivery); },
         [](Books& b, const std::string& delivery) {
             Draw whole(0);
             std::vector<std::string> invoices;
             return BillDeliveries(b, {delivery}, false, whole, invoices);
         }},
        {"cash memo", none, [](Books& b, const std::string&) { return CashMemoOf(b, kBolt, 0.4, 15); }},
        {"sales return",
         [](Books& b, std::string& delivery) { return DirectDeliveryOf(b, {kBolt, 1, 15, 0, 0, false}, delivery); },
         [](Books& b, const std::string& delivery) { return SalesReturnOf(b, "DDL", delivery, 0.4); }},
        {"purchase order", none,
         [](Books& b, const std::string&) {
             std::string number;
             return PurchaseOrderOf(b, kBolt, 0.4, 10, number);
         }},
        {"goods receipt", [](Books& b, std::string& order) { return PurchaseOrderOf(b, kBolt, 0.4, 10, order); },
         [](Books& b, const std::string& order) { return ReceiptOf(b, kBolt, 0.4, 10, order); }},
        {"purchase invoice", [](Books& b, std::string& order) { return PurchaseOrderOf(b, kBolt, 0.4, 10, order); },
         [](Books& b, const std::string& order) { return OrderBillOf(b, order, 4); }},
        {"cash purchase", none, [](Books& b, const std::string&) { return CashPurchaseOf(b, kBolt, 0.4, 10); }},
        {"purchase return", none, [](Books& b, const std::string&) { return CashPurchaseReturnOf(b, 0.4); }},
        {"inventory adjustment", none,
         [](Books& b, const std::string&) { return AdjustmentOf(b, "Increase", kBolt, 0.4, 10); }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Books b = books();
        // Must come before the source is saved, since at 0 digits the source's own 0.4 would be
        // refused.
        keepDigits(3);
        std::string source;
        ASSERT_EQ(kind.before(b, source), "");
        keepDigits(0);
        const std::string refused = kind.refused(b, source);
        // Looks for the digits message itself: an accepted document returns "" and fails here, as
        // does one refused for another reason.
        EXPECT_NE(refused.find("Invalid Quantity 0.4: quantities take 0 decimals"), std::string::npos) << refused;
        EXPECT_TRUE(Invariants::Balanced(db()));
    }
    // The loop leaves the company at 0 digits.
    keepDigits(3);
}

AMB_DATABASE_TEST_SUITE(QuantityDigitsTest);

}  // namespace
