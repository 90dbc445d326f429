// Money that flows the other way: a vendor's refund (a receipt against the vendor's debit memo) and
// a refund paid to a customer (a payment against its credit memo) are settled and read open as
// their mirror cases are, in cash and by cheque, left on account and adjusted later, and across a
// year end: the aged lists, the memo, the card and the shared open-item checks agree on the day
// and after.

#include <gtest/gtest.h>

#include "Components/AMBAccountsExt/tests/MoneyFixture.h"
#include "Components/AMBAccountsExt/tests/YearEndBooks.h"
#include "Database/Invariants/OpenItemChecks.h"

namespace RefundSettlementTesting {
namespace {

using namespace MoneyTesting;

// Which way a refund flows.
struct Refund {
    bool fromVendor;  // a receipt from the vendor, else a payment to the customer
    const char* type;  // "CASH", "CHEQUE"
    bool onAccount;    // processed as an advance, allocated after
};

class RefundSettlementTest : public MoneyTest {
protected:
    // A processed memo of the amount on the party: a vendor's debit memo or a customer's credit
    // memo, with the party's line and the expense or income line that balances it.
    void postMemo(const std::string& memoNo, bool vendor, double amount, const Text::DateTime& day) {
        db().execute("INSERT INTO Voucher_Master (Voucher_No, Voucher_Identity, Company_Prefix, Branch_Prefix,"
                     " Document_Prefix, Type, Accountno, Voucher_Date, Voucher_Amount, Voucher_FCAmount, Adjusted_Amount,"
                     " Adjusted_FCAmount, Balance_Amount, Balance_FCAmount, process_Flag, Cancel_Flag, Currency_code)"
                     " VALUES (?, ?, 'DC', 'HO', ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, 1, 0, 'USD')",
                     {memoNo, std::stoi(memoNo.substr(7)), vendor ? "DRM" : "CRM", vendor ? "Vendor" : "Customer",
                      vendor ? kVendor : kCustomer, day, amount, amount, amount, amount});
        // Both memos lower what the party's balance shows: the vendor owes us, we owe the customer.
        YearEndTesting::Post(db(), memoNo, day,
                             {{vendor ? kPayable : kReceivable, vendor ? amount : 0, vendor ? 0 : amount,
                               vendor ? 'V' : 'C', vendor ? kVendor : kCustomer},
                              {kGeneral, vendor ? 0 : amount, vendor ? amount : 0}});
    }

    // The refund of the amount processed on the day, its allocation settling the memo by `settled`
    // (unless it is left on account, then adjusted by the memo), its cheque cleared by the register.
    std::string refund(const Refund& r, const std::string& memoNo, double amount, double settled,
                       const Text::DateTime& day, bool adjusted = true) {
        const Allocation row{memoNo, r.fromVendor ? "Debit Memo" : "Credit Memo", settled, 0, 0, {}};
        const std::vector<Allocation> rows = r.onAccount ? std::vector<Allocation>{} : std::vector<Allocation>{row};
        std::string number;
        if (r.fromVendor) {
            Receipt d;
            fill(d, amount, r.type, "Vendor");
            processOn(d, day, r.onAccount, rows, number);
        } else {
            Payment d;
            fill(d, amount, r.type, "Customer");
            processOn(d, day, r.onAccount, rows, number);
        }
        if (std::string(r.type) == "CHEQUE") clear(r.fromVendor, number);
        if (r.onAccount && adjusted) adjust(r.fromVendor, number, row, day);
        return number;
    }

    template <class Document>
    void processOn(Document& d, const Text::DateTime& day, bool advance, const std::vector<Allocation>& rows,
                   std::string& number) {
        d.AdvancePaymentFlag = advance;
        dateOf(d) = day;
        d.LastUpdate = d.DayDone = day;
        ASSERT_TRUE(saveAndProcess(d, number, rows)) << error;
    }
    static Text::DateTime& dateOf(Receipt& r) { return r.ReceiptDate; }
    static Text::DateTime& dateOf(Payment& p) { return p.PaymentDate; }

    void clear(bool received, const std::string& number) {
        if (received) {
            ASSERT_TRUE(receive(deposit(number), "Cleared")) << error;
            return;
        }
        const std::string pdcNo =
            value("SELECT PDCNo FROM PDC_Master WHERE Source_No = ?", {number}).toString();
        ASSERT_TRUE(issue(pdcNo, "Cleared")) << error;
    }

    // The advance's allocation stored anew as the form does and settled.
    void adjust(bool received, const std::string& number, const Allocation& row, const Text::DateTime& day) {
        const auto store = [&](Db::Connection&) {
            const std::string side = received ? "AR" : "AP";
            db().execute("DELETE FROM " + side + "_Adjustment_Detail WHERE Adj_Document_No = ?", {number});
            db().execute("DELETE FROM " + side + "_Adjustment_Master WHERE Adj_Document_No = ?", {number});
            allocateRows(received, number, 1, {row});
        };
        bool done = false;
        if (received) {
            Receipt d;
            reload(d, number);
            d.DayDone = d.LastUpdate = day;
            done = d.Adjust_Allocation(store);
            error = d.ErrDesc();
        } else {
            Payment d;
            reload(d, number);
            d.DayDone = d.LastUpdate = day;
            done = d.Adjust_Allocation(store);
            error = d.ErrDesc();
        }
        ASSERT_TRUE(done) << error;
    }

    // What the aged list leaves open of the party's documents, settlements to the end of the day.
    double agedOpen(bool vendor, const Text::DateTime& asOn) {
        const std::string view = vendor ? "AgedPayables" : "AgedReceivables";
        const std::string code = vendor ? "Vendor_Code" : "Customer_Code";
        return value("SELECT COALESCE(SUM(Open_Part), 0) FROM (SELECT MAX(Sdocument_Amount) - SUM(CASE WHEN"
                     " Settlement_Date < ? THEN Sdpaid_Amount ELSE 0 END) AS Open_Part FROM " + view + " WHERE " +
                         code + " = ? GROUP BY Sdocument_No) o",
                     {asOn.datePart().addDays(1), vendor ? kVendor : kCustomer})
            .toDouble();
    }
    double card(bool vendor) {
        return vendor ? value("SELECT Vendor_Balance FROM Vendor_Master WHERE Vendor_Code = ?", {kVendor}).toDouble()
                      : value("SELECT Customer_Balance FROM Customer_Master WHERE Customer_Code = ?", {kCustomer})
                            .toDouble();
    }
    double memoBalance(const std::string& memoNo) {
        return value("SELECT Balance_Amount FROM Voucher_Master WHERE Voucher_No = ?", {memoNo}).toDouble();
    }
};

// A refund of the memo's 50 settles it: the memo, the money, the card and the aged list read
// nothing open, as on the refund's day and with no day.
TEST_P(RefundSettlementTest, ARefundThatSettlesItsMemoLeavesNothingOpen) {
    const Refund refunds[] = {
        {true, "CASH", false},  {true, "CHEQUE", false},  {true, "CASH", true},
        {false, "CASH", false}, {false, "CHEQUE", false}, {false, "CASH", true},
    };
    int n = 1;
    for (const Refund& r : refunds) {
        const std::string memoNo = std::string("DCHO") + (r.fromVendor ? "DRM" : "CRM") + std::to_string(100 + n++);
        SCOPED_TRACE(memoNo + " " + r.type + (r.onAccount ? " on account" : ""));
        postMemo(memoNo, r.fromVendor, 50, kReceived);
        const std::string number = refund(r, memoNo, 50, 50, kReceived);
        EXPECT_DOUBLE_EQ(memoBalance(memoNo), 0);
        EXPECT_DOUBLE_EQ(card(r.fromVendor), 0);
        EXPECT_DOUBLE_EQ(agedOpen(r.fromVendor, kRegisterDay), 0) << number;
        EXPECT_TRUE(OpenItemChecks::OpenItemsMatchBalances(db(), kRegisterDay));
        EXPECT_TRUE(OpenItemChecks::OpenItemsMatchBalances(db()));
    }
}

// What a vendor's refund by cheque holds of its debit memo until the register clears it is not
// taken by a payment to the vendor in the meantime; the cheque then settles the memo.
TEST_P(RefundSettlementTest, WhatAWaitingRefundHoldsOfAMemoIsNotTakenByAPayment) {
    postMemo("DCHODRM101", true, 50, kReceived);
    postOpen("Purchase_Invoice_Master", "Purchase_Inv_No", "DCHOPIN1");
    Receipt cheque;
    fill(cheque, 50, "CHEQUE", "Vendor");
    std::string chequeNo;
    ASSERT_TRUE(saveAndProcess(cheque, chequeNo, {{"DCHODRM101", "Debit Memo", 50, 0, 0, {}}})) << error;
    {
        Db::Transaction form(db());
        Payment p;
        fill(p, 250);
        std::string paymentNo;
        EXPECT_FALSE(saveAndProcess(p, paymentNo, {{"DCHOPIN1", "Purchase Invoice", 300, 0, 0, {}},
                                                   {"DCHODRM101", "Debit Memo", -50, 0, 0, {}}}));
        EXPECT_EQ(error, "The balance of DCHODRM101 is less than the amount adjusted against it");
    }
    ASSERT_TRUE(receive(deposit(chequeNo), "Cleared")) << error;
    EXPECT_DOUBLE_EQ(memoBalance("DCHODRM101"), 0);
}

// A refund's own unallocated part is written from its amount and the rows it has applied, so a
// stored pair that drifted is mended when its allocation is taken back and applied again.
TEST_P(RefundSettlementTest, ARefundsOwnPartIsWrittenFromItsAmountAndAppliedRows) {
    int n = 1;
    for (const bool fromVendor : {true, false}) {
        const std::string memoNo = std::string("DCHO") + (fromVendor ? "DRM" : "CRM") + std::to_string(100 + n++);
        SCOPED_TRACE(memoNo);
        postMemo(memoNo, fromVendor, 50, kReceived);
        const std::string number = refund({fromVendor, "CASH", false}, memoNo, 80, 50, kReceived);
        const std::string table = fromVendor ? "Receipt_Master" : "Payment_Master";
        const std::string ofNumber = std::string(" WHERE ") + (fromVendor ? "Receipt_No" : "Payment_No") + " = ?";
        const auto ownPart = [&] {
            const Db::Recordset row = db().query("SELECT Adjusted_Amount, Adjusted_FCAmount, Balance_Amount,"
                                                 " Balance_FCAmount FROM " + table + ofNumber,
                                                 {number});
            return std::vector<double>{row.at(0, 0).toDouble(), row.at(0, 1).toDouble(), row.at(0, 2).toDouble(),
                                       row.at(0, 3).toDouble()};
        };
        EXPECT_EQ(ownPart(), (std::vector<double>{50, 50, 30, 30}));
        db().execute("UPDATE " + table +
                         " SET Adjusted_Amount = 0, Adjusted_FCAmount = 0, Balance_Amount = 80, Balance_FCAmount = 80" +
                         ofNumber,
                     {number});
        const auto again = [&](auto& d) {
            reload(d, number);
            d.DayDone = d.LastUpdate = kReceived;
            ASSERT_TRUE(d.ReverseAllocation()) << d.ErrDesc();
            EXPECT_EQ(ownPart(), (std::vector<double>{0, 0, 80, 80}));
            ASSERT_TRUE(d.ApplyAllocation(kReceived)) << d.ErrDesc();
        };
        if (fromVendor) {
            Receipt d;
            again(d);
        } else {
            Payment d;
            again(d);
        }
        EXPECT_EQ(ownPart(), (std::vector<double>{50, 50, 30, 30}));
        EXPECT_DOUBLE_EQ(memoBalance(memoNo), 0);
        EXPECT_TRUE(OpenItemChecks::OpenItemsMatchBalances(db()));
    }
}

AMB_DATABASE_TEST_SUITE(RefundSettlementTest);

const Text::DateTime kClosedStart = Text::DateTime::fromDate(2025, 4, 1);
const Text::DateTime kClosedEnd = Text::DateTime::fromDate(2026, 3, 31);
const Text::DateTime kRefunded = Text::DateTime::fromDate(2026, 3, 20);
const Text::DateTime kOpenStart = Text::DateTime::fromDate(2026, 4, 1);

class RefundAcrossTheYearEndTest : public RefundSettlementTest {
protected:
    void SetUpCase() override {
        RefundSettlementTest::SetUpCase();
        YearEndTesting::AddOpenYear(db(), "HO", kClosedStart, kClosedEnd);
        YearEndTesting::AddOpenYear(db(), "HO", kOpenStart, Text::DateTime::fromDate(2027, 3, 31));
    }
    void expectAgreed(const Text::DateTime& asOn) {
        for (const bool vendor : {true, false}) {
            SCOPED_TRACE(vendor ? "vendor" : "customer");
            EXPECT_DOUBLE_EQ(agedOpen(vendor, asOn), card(vendor));
        }
        EXPECT_TRUE(OpenItemChecks::OpenItemsMatchBalances(db(), asOn));
        EXPECT_TRUE(OpenItemChecks::OpenItemsMatchBalances(db()));
    }
};

// Each way, a refund of 80 that settles its memo of 50 leaves 30 on account, and one of 40 left as
// an advance waits: the year end carries both, the new year's aged lists read them as the cards
// do, and the advance is adjusted against a memo of the new year.
TEST_P(RefundAcrossTheYearEndTest, MoneyOnAccountAndAdvancesComeAcrossTheClose) {
    std::vector<std::string> advances;
    int n = 1;
    for (const bool vendor : {true, false}) {
        const std::string memo = vendor ? "DRM" : "CRM";
        postMemo("DCHO" + memo + std::to_string(100 + n), vendor, 50, kRefunded);
        refund({vendor, "CASH", false}, "DCHO" + memo + std::to_string(100 + n), 80, 50, kRefunded);
        advances.push_back(refund({vendor, "CASH", true}, "", 40, 0, kRefunded, false));
        ++n;
    }
    expectAgreed(kRefunded);
    ASSERT_TRUE(YearEndTesting::CloseYear(db(), kClosedStart, kClosedEnd, error)) << error;
    expectAgreed(kOpenStart);
    n = 1;
    for (const bool vendor : {true, false}) {
        const std::string memoNo = std::string("DCHO") + (vendor ? "DRM" : "CRM") + std::to_string(200 + n);
        postMemo(memoNo, vendor, 40, kReceived);
        adjust(vendor, advances[static_cast<size_t>(n - 1)],
               {memoNo, vendor ? "Debit Memo" : "Credit Memo", 40, 0, 0, {}}, kReceived);
        EXPECT_DOUBLE_EQ(memoBalance(memoNo), 0);
        ++n;
    }
    expectAgreed(kReceived);
}

AMB_DATABASE_TEST_SUITE(RefundAcrossTheYearEndTest);

}  // namespace
}  // namespace RefundSettlementTesting
