// Money on account across the year end: taken in the closed year, carried as an open item of its
// own, and allocated against an invoice of the new year through the one settlement; the shared
// checks hold on both sides of the close.

#include <gtest/gtest.h>

#include <memory>

#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Database/Invariants/BalancedTest.h"
#include "Database/Invariants/OpenItemChecks.h"
#include "Database/Testing/TestDatabase.h"

namespace {

using namespace TradingWalk;
using AMBBank::AllocationSide;

struct Side {
    const char* name;
    AllocationSide side;
    const char* money;       // its table, number and amount
    const char* moneyNo;
    const char* invoices;    // where the new year's invoice is found
    const char* invoiceNo;
    const char* openings;    // the year end's next open items
    // The new year's invoice: the steps that make one, from the seed.
    std::string (*invoice)(Books&, uint32_t seed);
    const char* openItems;   // the open-item view, its party column
    const char* partyColumn;
    const char* moneyParty;  // the money document's party
    const char* lines;       // the party's ledger, its day and what a line moves the party by
    const char* lineDate;
    const char* moved;
};

std::string salesInvoice(Books& books, uint32_t seed) {
    Draw purchase(seed), sale(seed);
    const std::string refused = CashPurchaseStep(books, purchase);
    return refused.empty() ? DirectDeliveryStep(books, sale) : refused;
}

std::string purchaseInvoice(Books& books, uint32_t seed) {
    Draw draw(seed);
    return PurchaseChainStep(books, draw);
}

const Side kSides[] = {
    {"receipt from the customer", AllocationSide::Receipt, "Receipt_Master", "Receipt_No", "Sales_Invoice_Master",
     "Sales_Inv_No", "Customer_OB", salesInvoice, "AgedReceivables", "Customer_Code", "Receipt_To_Code",
     "Accounts_Receivable_Ledger", "ARL_Date", "ARL_Debit_Amount - ARL_Credit_Amount"},
    {"payment to the vendor", AllocationSide::Payment, "Payment_Master", "Payment_No", "Purchase_Invoice_Master",
     "Purchase_Inv_No", "Vendor_OB", purchaseInvoice, "AgedPayables", "Vendor_Code", "Payment_To_Code",
     "Accounts_Payable_Ledger", "APL_Date", "APL_Credit_Amount - APL_Debit_Amount"},
};

class MoneyOnAccountTest : public Testing::DatabaseTest {
protected:
    // Fresh books of the walk, the day early in the year; one set per case.
    Books& freshBooks() {
        database_ = std::make_unique<Testing::TestDatabase>(engine());
        connection_ = database_->connect();
        WriteBooks(*connection_);
        books_ = std::make_unique<Books>(Books{*connection_, database_->connectionString(), kYearStart.addDays(60)});
        return *books_;
    }
    std::string closeTheYear() {
        books_->day = kYearEnd;
        Draw none(0);
        return YearEndStep(*books_, none);
    }

private:
    std::unique_ptr<Testing::TestDatabase> database_;
    std::unique_ptr<Db::Connection> connection_;
    std::unique_ptr<Books> books_;
};

TEST_P(MoneyOnAccountTest, StaysOpenAcrossTheCloseAndSettlesAnInvoiceOfTheNewYear) {
    constexpr double kOnAccount = 3;
    for (const Side& s : kSides) {
        SCOPED_TRACE(s.name);
        Books& books = freshBooks();
        Db::Connection& db = books.db;
        const auto scalar = [&](const std::string& sql, const Db::Params& params = {}) { return db.scalar(sql, params); };
        ASSERT_EQ(TakeOnAccount(books, s.side, kOnAccount), "");
        const std::string number = scalar(std::string("SELECT ") + s.moneyNo + " FROM " + s.money).toString();
        Invariants::ExpectBalanced(db);

        ASSERT_EQ(closeTheYear(), "");
        Invariants::ExpectBalanced(db);
        // The year end's next open items name the money with what of it is open, against the party.
        EXPECT_DOUBLE_EQ(scalar(std::string("SELECT Balance_Amount FROM ") + s.openings + " WHERE Ref_No = ?", {number})
                             .toDouble(),
                         -kOnAccount);

        books.day = kYearEnd.addDays(2);
        ASSERT_EQ(s.invoice(books, 17), "");
        const Db::Recordset invoice = db.query(std::string("SELECT ") + s.invoiceNo + " AS Number, Balance_Amount FROM " +
                                                s.invoices + " WHERE Balance_Amount > 0");
        ASSERT_EQ(invoice.recordCount(), 1u);
        const double owed = invoice["Balance_Amount"].toDouble();
        ASSERT_GT(owed, kOnAccount) << "the money settles part of the invoice";
        const double allocated = kOnAccount;
        ASSERT_EQ(AllocateOnAccount(books, s.side, number, invoice["Number"].toString(), allocated), "");
        Invariants::ExpectBalanced(db);
        EXPECT_NEAR(scalar(std::string("SELECT Balance_Amount FROM ") + s.invoices + " WHERE " + s.invoiceNo + " = ?",
                           {invoice["Number"]})
                        .toDouble(),
                    owed - allocated, 1e-9);
        // Wholly allocated, the advance has moved to the party's own account.
        EXPECT_EQ(scalar(std::string("SELECT Balance_Amount FROM ") + s.money + " WHERE " + s.moneyNo + " = ?", {number})
                      .toDouble(),
                  0);
        EXPECT_TRUE(scalar(std::string("SELECT Advance_Adjusted_Flag FROM ") + s.money + " WHERE " + s.moneyNo + " = ?",
                           {number})
                        .toBool());
    }
}

// Money taken on account moves the party's line at once: the aged lists and the statements (one
// view) read it as an open item of its own, so they say what the ledger and the card say on every
// day; allocated, the item is settled.
TEST_P(MoneyOnAccountTest, TheOpenItemsCountMoneyOnAccountAsTheLedgerDoes) {
    constexpr double kOnAccount = 3;
    for (const Side& s : kSides) {
        SCOPED_TRACE(s.name);
        Books& books = freshBooks();
        Db::Connection& db = books.db;
        const Text::DateTime invoiced = books.day;
        ASSERT_EQ(s.invoice(books, 17), "");
        const Db::Recordset invoice = db.query(std::string("SELECT ") + s.invoiceNo + " AS Number, Balance_Amount FROM " +
                                               s.invoices + " WHERE Balance_Amount > 0");
        ASSERT_EQ(invoice.recordCount(), 1u);
        books.day = invoiced.addDays(2);
        ASSERT_EQ(TakeOnAccount(books, s.side, kOnAccount), "");
        const Db::Recordset money = db.query(std::string("SELECT ") + s.moneyNo + " AS Number, " + s.moneyParty +
                                             " AS Party FROM " + s.money);
        const std::string number = money["Number"].toString();
        const Db::Value party = money["Party"];
        books.day = invoiced.addDays(4);
        ASSERT_EQ(AllocateOnAccount(books, s.side, number, invoice["Number"].toString(), kOnAccount), "");
        Invariants::ExpectBalanced(db);

        // As on the end of a day: the party's open items as the view gives them, and its lines.
        const auto openItems = [&](const Text::DateTime& day) {
            const Text::DateTime after = day.datePart().addDays(1);
            return db.scalar(std::string("SELECT SUM(Open_Part) FROM (SELECT MAX(Sdocument_Amount) - SUM(CASE WHEN "
                                         "Settlement_Date < ? THEN Sdpaid_Amount ELSE 0 END) AS Open_Part FROM ") +
                                 s.openItems + " WHERE " + s.partyColumn + " = ? AND Sdocument_Date < ? "
                                 "GROUP BY Sdocument_No) o",
                             {after, party, after})
                .toDouble();
        };
        const auto ledger = [&](const Text::DateTime& day) {
            return db.scalar(std::string("SELECT SUM(") + s.moved + ") FROM " + s.lines + " WHERE " + s.partyColumn +
                                 " = ? AND " + s.lineDate + " < ?",
                             {party, day.datePart().addDays(1)})
                .toDouble();
        };
        const struct {
            const char* when;
            Text::DateTime day;
        } kDays[] = {{"invoiced", invoiced}, {"money on account", invoiced.addDays(2)}, {"allocated", invoiced.addDays(4)}};
        for (const auto& d : kDays) {
            SCOPED_TRACE(d.when);
            EXPECT_NEAR(openItems(d.day), ledger(d.day), 0.005);
        }
        EXPECT_NEAR(ledger(invoiced.addDays(2)) - ledger(invoiced), -kOnAccount, 0.005) << "the money moved the party";
        const std::string moneyRow = std::string("SELECT MAX(Sdocument_Amount) - SUM(Sdpaid_Amount) FROM ") +
                                     s.openItems + " WHERE Sdocument_No = ?";
        EXPECT_NEAR(db.scalar(moneyRow, {number}).toDouble(), 0, 0.005) << "allocated, the money is settled";
        const std::string card = std::string("SELECT ") + (s.side == AllocationSide::Receipt
                                                               ? "Customer_Balance FROM Customer_Master WHERE Customer_Code"
                                                               : "Vendor_Balance FROM Vendor_Master WHERE Vendor_Code") +
                                 " = ?";
        EXPECT_NEAR(db.scalar(card, {party}).toDouble(), openItems(books.day), 0.005);
        EXPECT_TRUE(OpenItemChecks::OpenItemsMatchBalances(db, invoiced.addDays(2)));
    }
}

// The voucher stays in the aged payables at what it was listed at, and among the next open items.
TEST_P(MoneyOnAccountTest, AJournalVouchersPartyLineOnAccountStaysListedAcrossTheClose) {
    Books& books = freshBooks();
    Draw draw(1);
    ASSERT_EQ(UnallocatedJournalStep(books, draw), "");
    const Db::Value voucher = books.db.scalar("SELECT Voucher_No FROM Voucher_Master");
    const auto listed = [&] {
        return books.db.scalar("SELECT SUM(Sdocument_Amount) FROM AgedPayables WHERE Sdocument_No = ?", {voucher})
            .toDouble();
    };
    const double before = listed();
    ASSERT_LT(before, 0);  // it debits the vendor
    ASSERT_EQ(closeTheYear(), "");
    Invariants::ExpectBalanced(books.db);
    EXPECT_DOUBLE_EQ(listed(), before);
    EXPECT_EQ(books.db.scalar("SELECT COUNT(*) FROM Vendor_OB WHERE Balance_Amount = ?", {before}).toInt(), 1);
}

AMB_DATABASE_TEST_SUITE(MoneyOnAccountTest);

}  // namespace
