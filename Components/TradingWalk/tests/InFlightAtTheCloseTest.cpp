// The year closes with work in flight: a cash memo saved and not processed stops the close until it
// is deleted; a memo whose cheque or card was dishonoured stays owed across it and a receipt of the new
// year settles it; a cheque paid out is still in transit and clears in the new year; between the
// steps of the new year's trading the shared checks hold, and the open items equal the ledger.

#include <gtest/gtest.h>

#include "Components/AMBAccountsExt/AllocationStore.h"
#include "Components/AMBAccountsExt/Receipt.h"
#include "Components/AMBSales/CashMemo.h"
#include "Components/AMBSystem/SavedDocumentDeletion.h"
#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Database/Invariants/BalancedTest.h"
#include "Database/Invariants/OpenItemChecks.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"

namespace {

using namespace TradingWalk;
namespace Col = AMBAccountsExt::AllocationGrid;

class InFlightAtTheCloseTest : public Invariants::BalancedTest {
protected:
    // The books are written once for the case by WriteBooks, and the test then works on them
    // through Books values that differ only in their day and name no model, so its expectations
    // rest on SQL figures and the shared checks.
    void SetUpCase() override { WriteBooks(db()); }

    // The day is the business date the steps post at. The test moves it on by assigning to day, so
    // one Books can serve several steps in date order.
    Books books(const Text::DateTime& day) { return {db(), connectionString(), day}; }
    double figure(const std::string& sql, const Db::Params& params = {}) { return db().scalar(sql, params).toDouble(); }

    // The cheque of the document moved in the register.
    std::string moveCheque(Books& on, const std::string& sourceNo, const std::string& status, bool received) {
        // The register has a number of its own, while the test knows only the document that
        // brought the cheque in or paid it out, so the number is looked up by Source_No first.
        // Card payments are moved the same way as cheques.
        return MoveCheque(on, db().scalar("SELECT PDCNo FROM PDC_Master WHERE Source_No = ?", {sourceNo}).toString(),
                          status, received);
    }

    // A cash receipt of the customer settling the memo, its row on the invoices' page naming the
    // memo's own kind, as the receipt window stores it.
    std::string receiptSettling(Books& on, const std::string& memoNo, double amount) {
        // Saving and processing each use a Receipt object of their own, and both need the same
        // connection, prefixes and date, so the set-up is shared here.
        const auto attach = [&](AMBAccountsExt::Receipt& r) {
            r.AdoConnectionObject = &db();
            r.ConnectionString = connectionString();
            r.CompanyPrefix = "DC";
            r.BranchPrefix = "HO";
            r.DocumentPrefix = "REC";
            r.LastUpdate = on.day;
        };
        // Only row 1 is filled, so the receipt settles this one memo and nothing else.
        GridModel::Grid grid(3, Col::Columns);
        grid.setText(1, Col::Selected, "-1");
        grid.setText(1, Col::BranchName, "Head Office");
        grid.setText(1, Col::DocumentNo, memoNo);
        // The first seven characters are the company, branch and document prefixes (two, two and
        // three characters); what follows them is the document's own number.
        grid.setText(1, Col::Identity, memoNo.substr(7));
        grid.setText(1, Col::Currency, "USD");
        // The whole receipt goes to the memo: the allocated figure is the same amount the receipt
        // and its owner record carry, at a rate of 1.
        grid.setText(1, Col::Allocated, Text::CStr(amount));
        grid.setText(1, Col::Rate, "1");
        grid.setRowData(1, "Cash Memo");
        // Declared outside the step because the Receipt that is given the number ends with the
        // lambda, and the second step needs it to process the same receipt.
        std::string number;
        // The receipt and its allocation are stored in one step, so the processing below finds
        // both. A text returned here is the reason for refusal; an empty one means the step went
        // through.
        const std::string saved = Committed(on, [&] {
            AMBAccountsExt::Receipt r;
            attach(r);
            FillCustomerReceipt(r, on.day, amount, "Cash");
            if (!r.Create_Receipt()) return "save: " + r.ErrDesc();
            number = r.ReceiptNo;
            // The owner can be filled only after Create_Receipt, which gives the number that ties
            // the allocation to its receipt. The home and foreign amounts are equal as both
            // currencies are USD.
            AMBAccountsExt::AllocationOwner owner{.documentNo = number,
                                                  .companyPrefix = "DC",
                                                  .branchPrefix = "HO",
                                                  .documentPrefix = "REC",
                                                  .date = on.day,
                                                  .amount = amount,
                                                  .fcAmount = amount,
                                                  .currencyCode = "USD",
                                                  .partyCode = kCustomer,
                                                  .partyName = "Gulf Traders",
                                                  .homeCurrency = "USD",
                                                  .lastUpdate = on.day};
            AMBAccountsExt::StoreAllocation(db(), owner, {{&grid, "Invoice", "Customer"}});
            return std::string();
        });
        // A receipt that was not saved has nothing to process, so its refusal goes straight back
        // to the caller.
        if (!saved.empty()) return saved;
        return Committed(on, [&] {
            AMBAccountsExt::Receipt r;
            attach(r);
            r.ReceiptNo = number;
            return r.Process_Receipt() ? std::string() : "process: " + r.ErrDesc();
        });
    }

    // Closes on the last day of the year and returns the refusal, empty when the close went
    // through. The test calls it twice: once to be refused over the saved memo, and again after
    // that memo is deleted.
    std::string closeTheYear() {
        Books close = books(kYearEnd);
        Draw none(0);
        return YearEndStep(close, none);
    }
};

// The customer's balance is followed all the way: 2 at 15 by cheque and 1 at 20 by card are
// dishonoured and leave 50 owed, the close carries the 50 over, and receipts of 30 and 20 bring it
// to 0. The steps depend on each other, so ASSERT stops the test where a later one could not run,
// while EXPECT lets it go on.
TEST_P(InFlightAtTheCloseTest, TheYearClosesOverWorkInFlightAndTradingGoesOn) {
    const Item& item = kItems[0];
    Books year = books(kYearStart.addDays(10));
    // Goods are bought first so that the memos below have stock to sell.
    ASSERT_EQ(CashPurchaseOf(year, item, 10, 10), "");
    year.day = kYearStart.addDays(20);
    std::string bounced, bouncedCard, saved;
    ASSERT_EQ(CashMemoOf(year, item, 2, 15, {.payment = "Cheque", .number = &bounced}), "");
    ASSERT_EQ(moveCheque(year, bounced, "Dis Honoured", true), "");
    ASSERT_EQ(CashMemoOf(year, item, 1, 20, {.payment = "Credit Card", .number = &bouncedCard}), "");
    ASSERT_EQ(moveCheque(year, bouncedCard, "Dis Honoured", true), "");
    EXPECT_TRUE(OpenItemChecks::OpenItemsMatchBalances(db()));
    year.day = kYearStart.addDays(30);
    ASSERT_EQ(CashPurchaseOf(year, item, 5, 8), "");
    Draw cheque(3);
    ASSERT_EQ(ChequePurchaseStep(year, cheque), "");
    // The step hands back no number, so the purchase whose cheque was just written is read from
    // the register. The check for an empty text below keeps the later steps from running on no
    // document at all.
    const std::string inTransit = db().scalar("SELECT MAX(Source_No) FROM PDC_Master WHERE TransactionType = 'Cash Purchase'").toString();
    ASSERT_FALSE(inTransit.empty());
    year.day = kYearEnd.addDays(-5);
    // Left unprocessed on purpose, five days before the year end: it is the one document here that
    // must stop the close.
    ASSERT_EQ(CashMemoOf(year, item, 1, 15, {.processed = false, .number = &saved}), "");
    EXPECT_TRUE(Invariants::Balanced(db()));
    const double owedBefore = figure("SELECT Customer_Balance FROM Customer_Master WHERE Customer_Code = ?", {kCustomer});
    // 30 of the cheque and 20 of the card. The 15 of the unprocessed memo is not in it, since the
    // customer is not charged by a memo that is only saved.
    EXPECT_DOUBLE_EQ(owedBefore, 50);

    // The saved memo stops the close; deleted, it lets the year close.
    const std::string refused = closeTheYear();
    // The refusal must name the memo, so that a close refused for some other reason does not pass
    // for this one.
    EXPECT_NE(refused.find(saved), std::string::npos) << refused;
    {
        // The deletion is committed in a block of its own, so its transaction has ended before the
        // year is closed again. If the deletion is refused, the ASSERT leaves the test before the
        // commit.
        Db::Transaction transaction(db());
        std::string refusal;
        ASSERT_TRUE(AMBSystem::DeleteSavedDocument(db(), AMBSales::CashMemoTables, saved, "Already Processed", refusal))
            << refusal;
        transaction.commit();
    }
    ASSERT_EQ(closeTheYear(), "");
    EXPECT_TRUE(Invariants::Balanced(db()));
    EXPECT_DOUBLE_EQ(figure("SELECT Customer_Balance FROM Customer_Master WHERE Customer_Code = ?", {kCustomer}), 50);
    // Both dishonoured memos must still be there after the close, since the receipts of the new
    // year are set against them by number.
    EXPECT_EQ(figure("SELECT COUNT(*) FROM Cash_Memo_Master WHERE Cash_Memo_No IN (?, ?)", {bounced, bouncedCard}), 2);
    // The cheque paid out is still in the register, to clear in the new year.
    EXPECT_EQ(figure("SELECT COUNT(*) FROM PDC_Master WHERE Source_No = ? AND Status <> 'Cleared'", {inTransit}), 1);

    // The new year trades on, the shared checks after every step.
    Books newYear = books(kYearEnd.addDays(3));
    // The last argument is false here because this cheque was paid out, where the two dishonoured
    // ones were received.
    ASSERT_EQ(moveCheque(newYear, inTransit, "Cleared", false), "");
    EXPECT_TRUE(Invariants::Balanced(db()));
    // The bank line belongs to the day the cheque cleared, so exactly one line for the purchase
    // must be dated after the year end.
    EXPECT_EQ(figure("SELECT COUNT(*) FROM Bank_Ledger WHERE Document_No = ? AND BL_Date > ?", {inTransit, kYearEnd}), 1);
    newYear.day = kYearEnd.addDays(5);
    ASSERT_EQ(receiptSettling(newYear, bounced, 30), "");
    ASSERT_EQ(receiptSettling(newYear, bouncedCard, 20), "");
    EXPECT_TRUE(Invariants::Balanced(db()));
    // The sum is of absolute balances, so that one memo left short and another settled too far
    // could not cancel out to 0.
    EXPECT_DOUBLE_EQ(figure("SELECT SUM(ABS(Balance_Amount)) FROM Cash_Memo_Master WHERE Cash_Memo_No IN (?, ?)",
                            {bounced, bouncedCard}),
                     0);
    EXPECT_DOUBLE_EQ(figure("SELECT Customer_Balance FROM Customer_Master WHERE Customer_Code = ?", {kCustomer}), 0);
    const StepKind trading[] = {{"cash purchase", CashPurchaseStep},  {"direct delivery", DirectDeliveryStep},
                                {"receipt by cheque", ChequeReceiptStep}, {"cheque register", ChequeRegisterStep},
                                {"receipt", ReceiptStep},                 {"cash memo", CashMemoStep},
                                {"payment", PaymentStep}};
    int taken = 0;
    // The seed gives both the day and the draw: the first step runs with seed 1 on the seventh day
    // after the year end, the last with seed 7 on the thirteenth. Each step thus has a later day
    // than the one before, and a failing run repeats itself.
    uint32_t seed = 0;
    for (const StepKind& step : trading) {
        SCOPED_TRACE(step.name);
        newYear.day = kYearEnd.addDays(6 + static_cast<int>(++seed));
        Draw draw(seed);
        const std::string refusal = step.run(newYear, draw);
        // A step may find nothing to do on these books, which is no failure; any other text is.
        // Only the steps that went through count towards taken.
        EXPECT_TRUE(refusal.empty() || refusal == kNothingToDo) << refusal;
        taken += refusal.empty() ? 1 : 0;
        EXPECT_TRUE(Invariants::Balanced(db()));
        EXPECT_TRUE(OpenItemChecks::OpenItemsMatchBalances(db()));
    }
    // At least five of the seven must really have traded, or the checks in the loop would have
    // passed over books that hardly moved.
    EXPECT_GE(taken, 5);
}

AMB_DATABASE_TEST_SUITE(InFlightAtTheCloseTest);

}  // namespace
