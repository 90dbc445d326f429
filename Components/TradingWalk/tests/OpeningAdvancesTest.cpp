// Money a party paid or was paid ahead, typed as its opening, is money on account like any
// advance: allocated in full against an open invoice through the money's allocation, it settles
// the invoice and moves from the advance account to the party's account.

#include <gtest/gtest.h>

#include <string>

#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Database/Invariants/BalancedTest.h"

namespace {

using namespace TradingWalk;

struct AdvanceSide {
    const char* name;
    bool customer;
    AMBBank::AllocationSide side;
    const char* money;  // the advance's table and number
    const char* moneyNo;
    const char* invoices;  // the opening invoices' table and number
    const char* invoiceNo;
    const char* prefix;
    const char* card;          // what the party's card holds
    const char* advances;      // the account the advance waits on
    double advanceMoves;       // what the adjustment moves it by, debits less credits
};

const AdvanceSide kAdvanceSides[] = {
    {"the customer's advance receipt", true, AMBBank::AllocationSide::Receipt, "Receipt_Master", "Receipt_No",
     "Sales_Invoice_Master", "Sales_Inv_No", "COB",
     "SELECT Customer_Balance FROM Customer_Master WHERE Customer_Code = 'DCC001'", "DCHOLI21004", 40},
    {"the vendor's advance payment", false, AMBBank::AllocationSide::Payment, "Payment_Master", "Payment_No",
     "Purchase_Invoice_Master", "Purchase_Inv_No", "VOB",
     "SELECT Vendor_Balance FROM Vendor_Master WHERE Vendor_Code = 'DCV0001'", "DCHOAS11003", -40},
};

class OpeningAdvancesTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override { WriteNewBooks(db()); }

    std::string numberIn(const char* table, const char* column, const char* prefix) {
        return db().scalar(std::string("SELECT ") + column + " FROM " + table + " WHERE Document_Prefix = ?",
                           {std::string(prefix)})
            .toString();
    }
    double balanceOf(const char* table, const char* column, const std::string& number) {
        return db().scalar(std::string("SELECT Balance_Amount FROM ") + table + " WHERE " + column + " = ?", {number})
            .toDouble();
    }
};

TEST_P(OpeningAdvancesTest, AnOpeningAdvanceAllocatedInFullSettlesTheInvoiceAndLeavesTheAdvanceAccount) {
    for (const AdvanceSide& s : kAdvanceSides) {
        SCOPED_TRACE(s.name);
        Books books{db(), connectionString(), kYearStart, nullptr};
        ASSERT_EQ(PartyOpeningOf(books, s.customer, false, {100}), "");
        ASSERT_EQ(PartyOpeningOf(books, s.customer, true, {40}), "");
        const std::string invoice = numberIn(s.invoices, s.invoiceNo, s.prefix);
        const std::string advance = numberIn(s.money, s.moneyNo, s.prefix);
        EXPECT_DOUBLE_EQ(db().scalar(s.card).toDouble(), 60);

        books.day = kYearStart.addDays(3);
        ASSERT_EQ(AllocateOnAccount(books, s.side, advance, invoice, 40), "");
        EXPECT_DOUBLE_EQ(balanceOf(s.invoices, s.invoiceNo, invoice), 60);
        EXPECT_DOUBLE_EQ(balanceOf(s.money, s.moneyNo, advance), 0);
        EXPECT_DOUBLE_EQ(db().scalar(s.card).toDouble(), 60);
        EXPECT_DOUBLE_EQ(db().scalar("SELECT SUM(GL_Debit_Amount - GL_Credit_Amount) FROM General_Ledger WHERE"
                                     " Document_No = ? AND Account_No = ?",
                                     {advance, std::string(s.advances)})
                             .toDouble(),
                         s.advanceMoves);
    }
}

AMB_DATABASE_TEST_SUITE(OpeningAdvancesTest);

}  // namespace
