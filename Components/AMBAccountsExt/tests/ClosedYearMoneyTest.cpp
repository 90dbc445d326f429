// Money across a real year end: every verb that posts refuses a day of the closed year, with the
// year's text and nothing stored; a cheque dishonoured after the close and received again in cash,
// and an advance adjusted after it, post and settle on the day they are done, and the next year
// closes.

#include <gtest/gtest.h>

#include "Components/AMBAccounts/Account.h"
#include "Components/AMBAccountsExt/tests/MoneyFixture.h"
#include "Components/AMBAccountsExt/tests/YearEndBooks.h"
#include "Database/Testing/TableSnapshot.h"
#include "Platform/Text/DateText.h"

namespace {

using namespace MoneyTesting;

Text::DateTime Day(int year, int month, int day) { return Text::DateTime::fromDate(year, month, day); }

// The first year is closed in the fixture; the second is closed by the tests.
const Text::DateTime kFirstStart = Day(2024, 4, 1);
const Text::DateTime kFirstEnd = Day(2025, 3, 31);
const Text::DateTime kSecondStart = Day(2025, 4, 1);
const Text::DateTime kSecondEnd = Day(2026, 3, 31);
const Text::DateTime kInvoiced = Day(2025, 2, 10);
const Text::DateTime kPaid = Day(2025, 3, 10);
const Text::DateTime kBounced = Day(2025, 5, 4);
const Text::DateTime kDone = Day(2025, 5, 20);  // the day of the re-process or the adjustment
const Text::DateTime kClosedDay = Day(2025, 3, 25);
const std::string kClosedText = "The financial year of 25/03/2025 is closed.";

class ClosedYearMoneyTest : public MoneyTest {
protected:
    void SetUpCase() override {
        MoneyTest::SetUpCase();
        YearEndTesting::AddOpenYear(db(), "HO", kFirstStart, kFirstEnd);
        YearEndTesting::AddOpenYear(db(), "HO", kSecondStart, kSecondEnd);
        for (const char* invoice : {"DCHOINV1", "DCHOINV2"})
            openOn("Sales_Invoice_Master", "Sales_Inv_No", invoice, "Sales_Inv_Date");
        openOn("Purchase_Invoice_Master", "Purchase_Inv_No", "DCHOPIN1", "Purchase_Inv_Date");
    }

    // An open invoice of the fixture, processed and posted on the invoice day of the first year.
    void openOn(const std::string& table, const std::string& key, const std::string& number, const std::string& date) {
        postOpen(table, key, number);
        db().execute("UPDATE " + table + " SET " + date + " = ? WHERE " + key + " = ?", {kInvoiced, number});
        for (const char* lines : {"General_Ledger SET GL_Date", "Accounts_Receivable_Ledger SET ARL_Date",
                                  "Accounts_Payable_Ledger SET APL_Date"})
            db().execute(std::string("UPDATE ") + lines + " = ? WHERE Document_No = ?", {kInvoiced, number});
    }

    bool closeYear(const Text::DateTime& start, const Text::DateTime& end) {
        return YearEndTesting::CloseYear(db(), start, end, error);
    }

    template <class Document>
    std::string processed(Document& d, const Text::DateTime& date, const std::vector<Allocation>& rows = {}) {
        d.LastUpdate = date;
        std::string number;
        EXPECT_TRUE(saveAndProcess(d, number, rows)) << error;
        return number;
    }
    // A cheque receipt of 980 + 20 discount on the invoice, paid in the first year and deposited.
    std::string chequeInTransit() {
        Receipt r;
        fill(r, 980, "CHEQUE");
        r.ReceiptDate = kPaid;
        r.ChequeDate = Day(2025, 3, 15);
        const std::string number = processed(r, kPaid, {{"DCHOINV1", "Invoice", 980, 20, 0, {}}});
        db().execute("UPDATE PDC_Master SET BankID = ?, Deposit_Date = ? WHERE Source_No = ?", {kBank, kPaid, number});
        return number;
    }
    // The register dishonours the cheque after the close; the form writes the allocation again.
    void dishonourAfterTheClose(const std::string& receiptNo) {
        const std::string pdcNo = value("SELECT PDCNo FROM PDC_Master WHERE Source_No = ?", {receiptNo}).toString();
        Db::Transaction transaction(db());
        AMBBank::ChequeRegister r = registerOf(pdcNo, db());
        r.LastUpdate = kBounced;
        r.Day = kBounced.datePart();
        ASSERT_TRUE(r.ChangeStatus("Dis Honoured")) << r.ErrDesc();
        transaction.commit();
        allocateRows(true, receiptNo, 1, {{"DCHOINV1", "Invoice", 980, 20, 0, {}}});
    }
    // The document dated on the day, saved and processed; false with the refusal.
    template <class Document>
    bool processedOn(Document& d, const Text::DateTime& day, std::string& refusal) {
        dateOf(d) = day;
        std::string number;
        const bool done = saveAndProcess(d, number);
        refusal = error;
        return done;
    }
    template <class Document>
    std::string cashAdvance(Document& d, double amount) {
        fill(d, amount);
        d.AdvancePaymentFlag = true;
        dateOf(d) = kPaid;
        return processed(d, kPaid);
    }
    static Text::DateTime& dateOf(Receipt& r) { return r.ReceiptDate; }
    static Text::DateTime& dateOf(Payment& p) { return p.PaymentDate; }

    // Every distinct day of the document's lines in the ledger and its sub-ledgers, and of its
    // allocation's settlement.
    std::vector<Text::DateTime> days(const std::string& documentNo) {
        std::vector<Text::DateTime> found;
        const Db::Recordset rows = db().query(
            "SELECT GL_Date FROM General_Ledger WHERE Document_No = ? UNION SELECT ARL_Date FROM"
            " Accounts_Receivable_Ledger WHERE Document_No = ? UNION SELECT APL_Date FROM Accounts_Payable_Ledger"
            " WHERE Document_No = ? UNION SELECT Settlement_Date FROM AR_Adjustment_Detail WHERE Adj_Document_No = ?"
            " UNION SELECT Settlement_Date FROM AP_Adjustment_Detail WHERE Adj_Document_No = ?",
            {documentNo, documentNo, documentNo, documentNo, documentNo});
        for (size_t r = 0; r < rows.recordCount(); ++r)
            if (!rows.at(r, 0).isNull()) found.push_back(rows.at(r, 0).toDateTime().datePart());
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return found;
    }
    double number(const std::string& sql, const Db::Params& params = {}) { return value(sql, params).toDouble(); }

    std::string snapshot() {
        return Testing::TableSnapshot(db(), {"General_Ledger", "Accounts_Receivable_Ledger", "Accounts_Payable_Ledger",
                                             "Bank_Ledger", "Chart_Of_Accounts", "Customer_Master", "Vendor_Master",
                                             "Receipt_Master", "Payment_Master", "AR_Adjustment_Detail",
                                             "AP_Adjustment_Detail", "Sales_Invoice_Master", "Purchase_Invoice_Master",
                                             "PDC_Master", "Document_Prefix"});
    }
};

// Whatever posts a line dated in the closed year is refused with the year's text, nothing stored;
// the same verbs on their own day in the open year go through, and the open year closes after them.
TEST_P(ClosedYearMoneyTest, EveryVerbThatPostsRefusesADayOfTheClosedYear) {
    const std::string bounced = chequeInTransit();
    Receipt advance;
    const std::string advanceNo = cashAdvance(advance, 980);
    ASSERT_TRUE(closeYear(kFirstStart, kFirstEnd)) << error;
    dishonourAfterTheClose(bounced);

    struct Verb {
        const char* name;
        std::function<bool(std::string&)> run;  // false with the refusal
        bool ownConnection = false;             // the verb runs in a transaction of its own
    };
    const std::vector<Verb> verbs = {
        {"a ledger line",
         [&](std::string& refusal) {
             AMBAccounts::PostingLine posted = line(kCash, "DCHOJVR9", 10, 0);
             posted.date = kClosedDay;
             return AMBAccounts::PostLedgerLine(posted, &db(), refusal);
         }},
        {"a receipt",
         [&](std::string& refusal) {
             Receipt r;
             fill(r, 100, "CASH", "General");
             return processedOn(r, kClosedDay, refusal);
         }},
        {"a payment",
         [&](std::string& refusal) {
             Payment p;
             fill(p, 100, "CASH", "General");
             return processedOn(p, kClosedDay, refusal);
         }},
        {"the re-process of the dishonoured cheque",
         [&](std::string& refusal) {
             Receipt again;
             reload(again, bounced);
             again.DayDone = kClosedDay;
             const bool done = again.Re_Process("CASH", false);
             refusal = again.ErrDesc();
             return done;
         }},
        {"the adjustment of the advance",
         [&](std::string& refusal) {
             Receipt r;
             const bool done = adjust(r, advanceNo, kClosedDay, {{"DCHOINV2", "Invoice", 980, 0, 0, {}}});
             refusal = error;
             return done;
         }},
        {"the account openings",
         [&](std::string& refusal) {
             AMBAccounts::Account a;
             a.ADOConnectionString = connectionString();
             a.CompanyPrefix = "DC";
             a.BranchPrefix = "HO";
             a.OpeningDate = kClosedDay;
             const bool done = a.Process_Opening_Balance();
             refusal = a.ErrDesc();
             return done;
         },
         true},
    };
    for (const Verb& verb : verbs) {
        SCOPED_TRACE(verb.name);
        const std::string before = snapshot();
        std::string refusal;
        if (!verb.ownConnection) db().begin();
        EXPECT_FALSE(verb.run(refusal));
        if (!verb.ownConnection) db().rollback();
        EXPECT_EQ(refusal, kClosedText);
        EXPECT_EQ(snapshot(), before);
    }

    Receipt again;
    reload(again, bounced);
    again.DayDone = kDone;
    ASSERT_TRUE(again.Re_Process("CASH", false)) << again.ErrDesc();
    Receipt adjusted;
    ASSERT_TRUE(adjust(adjusted, advanceNo, kDone, {{"DCHOINV2", "Invoice", 980, 0, 0, {}}})) << error;
    ASSERT_TRUE(closeYear(kSecondStart, kSecondEnd)) << error;
}

// The two faults of the books after a close: a cheque dishonoured after it and received again in
// cash, and advances of a customer and of a vendor adjusted after it, each with a discount. Their
// lines and settlements are dated on the day they are done, and the next year closes.
TEST_P(ClosedYearMoneyTest, AReprocessAndAnAdjustmentPostOnTheirOwnDayAfterTheClose) {
    const std::string bounced = chequeInTransit();
    Receipt customerAdvance;
    const std::string receiptNo = cashAdvance(customerAdvance, 980);
    Payment vendorAdvance;
    const std::string paymentNo = cashAdvance(vendorAdvance, 290);
    ASSERT_TRUE(closeYear(kFirstStart, kFirstEnd)) << error;
    dishonourAfterTheClose(bounced);

    Receipt again;
    reload(again, bounced);
    again.DayDone = kDone;
    ASSERT_TRUE(again.Re_Process("CASH", false)) << again.ErrDesc();
    EXPECT_EQ(days(bounced), (std::vector<Text::DateTime>{kBounced, kDone}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM General_Ledger WHERE Document_No = ? AND GL_Date = ?", {bounced, kDone}), 3);
    EXPECT_DOUBLE_EQ(number("SELECT Balance_Amount FROM Sales_Invoice_Master WHERE Sales_Inv_No = 'DCHOINV1'"), 0);

    Receipt r;
    ASSERT_TRUE(adjust(r, receiptNo, kDone, {{"DCHOINV2", "Invoice", 980, 20, 0, {}}})) << error;
    EXPECT_TRUE(r.FullyAdjusted);
    Payment p;
    ASSERT_TRUE(adjust(p, paymentNo, kDone, {{"DCHOPIN1", "Purchase Invoice", 290, 10, 0, {}}})) << error;
    EXPECT_TRUE(p.FullyAdjusted);
    for (const std::string& advanceNo : {receiptNo, paymentNo}) {
        SCOPED_TRACE(advanceNo);
        // The advance's own lines were carried into the open year's first day by the close.
        EXPECT_EQ(days(advanceNo), (std::vector<Text::DateTime>{kSecondStart, kDone}));
        expectBalanced(advanceNo);
    }
    EXPECT_DOUBLE_EQ(number("SELECT Balance_Amount FROM Sales_Invoice_Master WHERE Sales_Inv_No = 'DCHOINV2'"), 0);
    EXPECT_DOUBLE_EQ(number("SELECT Balance_Amount FROM Purchase_Invoice_Master WHERE Purchase_Inv_No = 'DCHOPIN1'"),
                     0);
    ASSERT_TRUE(closeYear(kSecondStart, kSecondEnd)) << error;
}

// An advance of 1,764.30 adjusted in part (1,425.60 of an invoice of 2,032.75) before the close and
// for the rest after it: each settlement counts in the open items from its own day, the first
// keeping its day when the second adjustment stores the allocation again.
TEST_P(ClosedYearMoneyTest, TheOpenItemsSeeEachAdjustmentFromItsDay) {
    addDocument("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV3", 2032.75);
    openOn("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV3", "Sales_Inv_Date");
    Receipt advance;
    const std::string advanceNo = cashAdvance(advance, 1764.30);
    const Text::DateTime firstDay = Day(2025, 3, 20);
    const auto open = [&](const std::string& documentNo, const Text::DateTime& asOn) {
        const Text::DateTime dayAfter = asOn.addDays(1);
        return Text::RoundHalfAway(
            number("SELECT MAX(Sdocument_Amount) - SUM(CASE WHEN Settlement_Date < ? THEN Sdpaid_Amount ELSE 0 END)"
                   " FROM AgedReceivables WHERE Sdocument_No = ? AND Sdocument_Date < ?",
                   {dayAfter, documentNo, dayAfter}),
            2);
    };

    Receipt first;
    ASSERT_TRUE(adjust(first, advanceNo, firstDay, {{"DCHOINV3", "Invoice", 1425.60, 0, 0, {}}})) << error;
    EXPECT_EQ(open("DCHOINV3", firstDay.addDays(-1)), 2032.75);
    EXPECT_EQ(open(advanceNo, firstDay.addDays(-1)), -1764.30);
    EXPECT_EQ(open("DCHOINV3", firstDay), 607.15);
    EXPECT_EQ(open(advanceNo, firstDay), -338.70);
    ASSERT_TRUE(closeYear(kFirstStart, kFirstEnd)) << error;

    Receipt rest;
    ASSERT_TRUE(adjust(rest, advanceNo, kDone,
                       {{"DCHOINV3", "Invoice", 1425.60, 0, 0, {}}, {"DCHOINV2", "Invoice", 338.70, 0, 0, {}}}))
        << error;
    EXPECT_TRUE(rest.FullyAdjusted);
    EXPECT_EQ(open("DCHOINV3", kDone.addDays(-1)), 607.15);
    EXPECT_EQ(open(advanceNo, kDone.addDays(-1)), -338.70);
    EXPECT_EQ(open("DCHOINV2", kDone.addDays(-1)), 1000);
    EXPECT_EQ(open(advanceNo, kDone), 0);
    EXPECT_EQ(open("DCHOINV2", kDone), 661.30);
    EXPECT_EQ(days(advanceNo), (std::vector<Text::DateTime>{firstDay, kSecondStart, kDone}));
    ASSERT_TRUE(closeYear(kSecondStart, kSecondEnd)) << error;
}

AMB_DATABASE_TEST_SUITE(ClosedYearMoneyTest);

}  // namespace
