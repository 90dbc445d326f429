// What a posting in the home currency stores comes from the books, never from its caller: with the
// head office's home currency moved to the dinar, every row each kind writes carries BHD and "BD",
// though the party openings, the purchase documents and the memos are handed USD and "$", and the
// other kinds no currency at all. On books naming no home currency no document is stored.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Components/AMBAccounts/OpeningSet.h"
#include "Components/TradingWalk/tests/WalkModel.h"
#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Database/Invariants/BalancedTest.h"

namespace {

using namespace TradingWalk;

// An order of goods at home, received whole and billed by the order.
std::string OrderReceivedAndBilled(Books& books, Draw& draw) {
    const Item& item = draw.item();
    std::string order;
    if (std::string refused = PurchaseOrderOf(books, item, 4, 2.5, order); !refused.empty()) return refused;
    if (std::string refused = ReceiptOf(books, item, 4, 2.5, order); !refused.empty()) return refused;
    return OrderBillOf(books, order, 10);
}

// Goods bought for cash and one of them sent back.
std::string BoughtAndSentBack(Books& books, Draw& draw) {
    const Item& item = draw.item();
    if (std::string refused = CashPurchaseOf(books, item, 4, 2.5); !refused.empty()) return refused;
    return CashPurchaseReturnOf(books, 1, &item);
}

class HomeCurrencyTakenTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override {
        WriteNewBooks(db());
        db().execute("UPDATE Branch_Master SET default_Currency_Code = ? WHERE Company_Prefix = 'DC' AND"
                     " Branch_Prefix = 'HO'",
                     {kForeignCurrency});
    }

    // The walk's books, its model and its draw.
    Books walkBooks() { return {db(), connectionString(), kYearStart, &model}; }
    int64_t count(const std::string& sql) { return db().scalar(sql).toInt64(); }
    // Rows of the table in any other currency than the books' dinar.
    int64_t strays(const std::string& table) {
        return count("SELECT COUNT(*) FROM " + table +
                     " WHERE COALESCE(Currency_Code, '') <> 'BHD' OR COALESCE(Currency_Symbol, '') <> 'BD'");
    }

    Model model;
    Draw draw{7};
};

TEST_P(HomeCurrencyTakenTest, EveryKindStoresTheBooksHomeCurrency) {
    Books books = walkBooks();
    struct Kind {
        const char* name;
        StepRun run;
        std::string written;  // counts rows the kind surely writes
        std::vector<std::string> tables;
    };
    const Kind kinds[] = {
        {"openings", OpeningsStep, "SELECT COUNT(*) FROM Bank_Ledger",
         {"Bank_Ledger", "General_Ledger", "Customer_OB", "Vendor_OB", "Accounts_Receivable_Ledger",
          "Accounts_Payable_Ledger"}},
        {"adjustment", AdjustmentIncreaseStep, "SELECT COUNT(*) FROM General_Ledger", {"General_Ledger"}},
        {"bank transaction", BankTransactionStep, "SELECT COUNT(*) FROM BankTransaction",
         {"BankTransaction", "Bank_Ledger", "General_Ledger"}},
        {"purchase order, receipt and bill", OrderReceivedAndBilled, "SELECT COUNT(*) FROM Purchase_Invoice_Master",
         {"LPO_Master", "Goods_Receive_Master", "Purchase_Invoice_Master"}},
        {"cash purchase and its return", BoughtAndSentBack, "SELECT COUNT(*) FROM Purchase_Return_Master",
         {"Cash_Purchase_Master", "Purchase_Return_Master"}},
        {"customer's credit memo", CustomerCreditMemoStep, "SELECT COUNT(*) FROM Voucher_Master",
         {"Voucher_Master", "Voucher_Detail"}},
        {"vendor's debit memo", VendorDebitMemoStep, "SELECT COUNT(*) FROM Voucher_Master",
         {"Voucher_Master", "Voucher_Detail"}},
        {"sales order, delivery and invoice", SalesChainStep, "SELECT COUNT(*) FROM Sales_Order_Master",
         {"Sales_Order_Master", "Delivery_Master", "Sales_Invoice_Master"}},
        {"direct delivery", DirectDeliveryStep, "SELECT COUNT(*) FROM Direct_Delivery_Master",
         {"Direct_Delivery_Master", "Sales_Invoice_Master"}},
        {"year end", YearEndStep, "SELECT COUNT(*) FROM General_Ledger WHERE Document_Prefix = 'AOB'",
         {"General_Ledger", "Accounts_Receivable_Ledger", "Accounts_Payable_Ledger"}},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        books.day = books.day.addDays(1);
        const int64_t before = count(kind.written);
        ASSERT_EQ(kind.run(books, draw), "");
        EXPECT_GT(count(kind.written), before);
        for (const std::string& table : kind.tables) EXPECT_EQ(strays(table), 0) << table;
    }
}

// Each kind's save refused whole: its home figures would be in no currency.
TEST_P(HomeCurrencyTakenTest, BooksNamingNoHomeCurrencyStoreNoDocument) {
    db().execute("UPDATE Branch_Master SET default_Currency_Code = NULL WHERE Company_Prefix = 'DC' AND"
                 " Branch_Prefix = 'HO'");
    Books books = walkBooks();
    struct Kind {
        const char* name;
        StepRun run;
        const char* master;
    };
    const Kind kinds[] = {
        {"purchase order", OrderReceivedAndBilled, "LPO_Master"},
        {"cash purchase", CashPurchaseStep, "Cash_Purchase_Master"},
        {"customer's credit memo", CustomerCreditMemoStep, "Voucher_Master"},
        {"vendor's debit memo", VendorDebitMemoStep, "Voucher_Master"},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        books.day = books.day.addDays(1);
        EXPECT_NE(kind.run(books, draw).find(AMBAccounts::NoHomeCurrency("HO")), std::string::npos);
        EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + kind.master), 0);
    }
}

AMB_DATABASE_TEST_SUITE(HomeCurrencyTakenTest);

}  // namespace
