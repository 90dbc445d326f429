// Cheques still in transit when their year was closed: deposited or due in the closed year, they
// are settled in the open one, on the register's day, and the books stay whole.

#include <gtest/gtest.h>

#include <algorithm>

#include "Components/AMBBank/tests/ChequeFixture.h"
#include "Components/AMBSystem/ClosedYear.h"
#include "Database/Invariants/OpenItemChecks.h"
#include "Platform/Text/DateText.h"

namespace {

using namespace ChequeTesting;

// The year to 31/03/2026 is closed; the cheques are dated in March, the register runs on kStamp.
class ChequeAcrossCloseTest : public ChequeTest {
protected:
    void SetUpCase() override {
        ChequeTest::SetUpCase();
        addYear(Text::DateTime::fromDate(2025, 4, 1), Text::DateTime::fromDate(2026, 3, 31), true);
        addYear(Text::DateTime::fromDate(2026, 4, 1), Text::DateTime::fromDate(2027, 3, 31), false);
    }
    // The documents of the closed year are posted while it is open: the ledger takes no line into
    // a closed year.
    void closeFirstYear(bool closed) {
        db().execute("UPDATE Financial_Year SET Fin_Yr_End_Flag = ? WHERE Fin_Yr_End_Date = ?",
                     {closed ? 1 : 0, Text::DateTime::fromDate(2026, 3, 31)});
    }
    void postWhileOpen(const std::string& table, const std::string& key, const std::string& documentNo) {
        closeFirstYear(false);
        postOpen(table, key, documentNo);
        closeFirstYear(true);
    }
    void addYear(const Text::DateTime& start, const Text::DateTime& end, bool closed) {
        db().execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Date, Fin_Yr_End_Date,"
                     " Fin_Yr_End_Flag) VALUES ('DC', 'HO', ?, ?, ?)",
                     {start, end, closed ? 1 : 0});
    }
    // Every distinct date of the lines the cheque's document has in the ledger and its sub-ledgers.
    std::vector<Text::DateTime> lineDates(const std::string& documentNo) {
        std::vector<Text::DateTime> dates;
        const Db::Recordset rows = db().query(
            "SELECT GL_Date AS D FROM General_Ledger WHERE Document_No = ? UNION SELECT BL_Date FROM Bank_Ledger"
            " WHERE Document_No = ? UNION SELECT ARL_Date FROM Accounts_Receivable_Ledger WHERE Document_No = ?"
            " UNION SELECT APL_Date FROM Accounts_Payable_Ledger WHERE Document_No = ?",
            {documentNo, documentNo, documentNo, documentNo});
        for (size_t r = 0; r < rows.recordCount(); ++r) dates.push_back(rows.at(r, 0).toDateTime().datePart());
        std::sort(dates.begin(), dates.end());
        return dates;
    }
};

TEST_P(ChequeAcrossCloseTest, SettledInTheOpenYearOnTheRegistersDay) {
    struct Case {
        const char* name;
        std::string type;
        const char* status;
        bool received;
        bool allocated;  // the receipt or payment settled an invoice before the close
    };
    const Case cases[] = {
        {"received, cleared", "Customer Receipt", "Cleared", true, true},
        {"received, dishonoured", "Customer Receipt", "Dis Honoured", true, true},
        {"received advance, dishonoured", "Customer Receipt", "Dis Honoured", true, false},
        {"issued, cleared", "Vendor Payment", "Cleared", false, true},
        {"issued, left outstanding", "Vendor Payment", "Outstanding", false, true},
        {"issued, returned", "Vendor Payment", "Returned", false, true},
        {"issued general payment, returned", "General Payment", "Returned", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cheque cheque;
        cheque.type = c.type;
        cheque.status = "In Transit";
        if (!c.received) {
            cheque.sourceNo = "DCHOPAY0003";
            cheque.party = c.type == "General Payment" ? kGeneral : kVendor;
            cheque.depositDate = Db::Value();
        }
        addCheque(cheque);
        closeFirstYear(false);
        if (c.received) {
            addReceipt(cheque.sourceNo, 100, !c.allocated);
            addDocument("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV0001", 200);
            postOpen("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV0001");
            if (c.allocated) allocate(true, cheque.sourceNo, 1, {{"DCHOINV0001", "Invoice", 100}});
        } else {
            addPayment(cheque.sourceNo, 100, !c.allocated);
            addDocument("Purchase_Invoice_Master", "Purchase_Inv_No", "DCHOPIN0001", 200);
            postOpen("Purchase_Invoice_Master", "Purchase_Inv_No", "DCHOPIN0001");
            if (c.allocated) allocate(false, cheque.sourceNo, 1, {{"DCHOPIN0001", "Purchase Invoice", 100}});
        }
        closeFirstYear(true);

        ASSERT_TRUE(save(cheque.pdcNo, c.status)) << error;
        EXPECT_EQ(value("SELECT Status FROM PDC_Master").toString(), c.status);
        EXPECT_FALSE(lines(cheque.sourceNo).empty());
        EXPECT_EQ(lineDates(cheque.sourceNo), std::vector<Text::DateTime>{kStamp.datePart()});
        Invariants::ExpectBalanced(db());
        for (const char* table : {"PDC_Master", "Receipt_Master", "Payment_Master", "Sales_Invoice_Master",
                                  "Purchase_Invoice_Master", "AR_Adjustment_Master", "AR_Adjustment_Detail",
                                  "AP_Adjustment_Master", "AP_Adjustment_Detail", "General_Ledger", "Bank_Ledger",
                                  "Accounts_Receivable_Ledger", "Accounts_Payable_Ledger"})
            db().execute(std::string("DELETE FROM ") + table);
        db().execute("UPDATE Chart_Of_Accounts SET Account_Balance = 0");
        db().execute("UPDATE Customer_Master SET Customer_Balance = 0, Customer_FC_Balance = 0");
        db().execute("UPDATE Vendor_Master SET Vendor_Balance = 0, Vendor_FC_Balance = 0");
    }
}

// A cash memo's cheque dated and due in the closed year clears on the register's day: the memo is
// settled that day, with its lines, so its open part equals the ledger on every day between.
TEST_P(ChequeAcrossCloseTest, AMemosChequeClearedAfterTheCloseSettlesItOnTheRegistersDay) {
    Cheque cheque;
    cheque.type = "Cash Memo";
    cheque.sourceNo = "DCHOCHM0002";
    cheque.status = "In Transit";
    addCheque(cheque);
    db().execute("INSERT INTO Cash_Memo_Master (Cash_Memo_No, Balance_Amount, Balance_FCAmount) VALUES (?, 100, 100)",
                 {cheque.sourceNo});
    postWhileOpen("Cash_Memo_Master", "Cash_Memo_No", cheque.sourceNo);

    ASSERT_TRUE(receive(cheque.pdcNo, "Cleared")) << error;
    EXPECT_EQ(lineDates(cheque.sourceNo),
              (std::vector<Text::DateTime>{kChequeDate.datePart(), kStamp.datePart()}));
    EXPECT_EQ(value("SELECT Settlement_Date FROM Cash_Memo_Master").toDateTime().datePart(), kStamp.datePart());
    for (Text::DateTime day = Text::DateTime::fromDate(2026, 3, 31); day <= kStamp.datePart(); day = day.addDays(1))
        EXPECT_TRUE(OpenItemChecks::OpenItemsMatchBalances(db(), day)) << Text::Format(day, "dd/mm/yyyy");
}

// The settlement day: the item's own date in an open year, else the register's day, never before
// the first open day.
TEST_P(ChequeAcrossCloseTest, SettlementDateOfAnItem) {
    const auto day = [](int y, int m, int d) { return Text::DateTime::fromDate(y, m, d); };
    struct Case {
        Text::DateTime date, settledOn, expected;
    };
    const Case cases[] = {
        {day(2026, 4, 20), day(2026, 5, 4), day(2026, 4, 20)},  // open: its own date
        {day(2026, 3, 15), day(2026, 5, 4), day(2026, 5, 4)},   // closed: the register's day
        {day(2026, 3, 15), day(2026, 3, 20), day(2026, 4, 1)},  // never inside the closed year
    };
    for (const Case& c : cases)
        EXPECT_EQ(AMBSystem::OpenSettlementDate(db(), "DC", "HO", c.date, c.settledOn), c.expected)
            << Text::Format(c.date, "dd/mm/yyyy");
}

// Dates the guard refuses: in the closed year, and outside every open year of the branch.
TEST_P(ChequeAcrossCloseTest, ADateInNoOpenYearIsRefused) {
    struct Case {
        Text::DateTime date;
        const char* refusal;
    };
    const Case cases[] = {
        {Text::DateTime::fromDate(2026, 3, 31), "The financial year of 31/03/2026 is closed."},
        {Text::DateTime::fromDate(2026, 4, 1), ""},
        {Text::DateTime::fromDateTime(2027, 3, 31, 18, 0, 0), ""},
        {Text::DateTime::fromDate(2027, 4, 1), "The date 01/04/2027 lies in no open financial year."},
    };
    for (const Case& c : cases) {
        std::string refusal;
        EXPECT_EQ(AMBSystem::RefuseClosedYear(db(), "DC", "HO", c.date, refusal), *c.refusal == 0) << c.refusal;
        EXPECT_EQ(refusal, c.refusal);
    }
    std::string refusal;
    EXPECT_TRUE(AMBSystem::RefuseClosedYear(db(), "DC", "BR", Text::DateTime::fromDate(2030, 1, 1), refusal))
        << "a branch that keeps no years";
}

AMB_DATABASE_TEST_SUITE(ChequeAcrossCloseTest);

}  // namespace
