// What each document owes as on a day, for both party kinds: money counts from the day it came, a
// cheque's from its clearing (or the day a dishonoured one is taken again), cash from its own
// day. On every day the open documents of a party add up to its sub-ledger lines of that day, and
// the aged list's rows are the answer's.

#include <gtest/gtest.h>

#include <map>

#include "Components/AMBAccountsExt/tests/MoneyFixture.h"
#include "Components/AMBBank/OpenItems.h"
#include "Database/Invariants/OpenItemChecks.h"

namespace {

using namespace MoneyTesting;
using AMBSystem::PartyKind;

const Text::DateTime kBetween = Text::DateTime::fromDate(2026, 4, 25);  // after the money, before its cheques clear
const Text::DateTime kDishonoured = Text::DateTime::fromDate(2026, 5, 2);
const Text::DateTime kCleared = Text::DateTime::fromDate(2026, 5, 4);
const Text::DateTime kTakenAgain = Text::DateTime::fromDate(2026, 5, 6);

using Open = std::map<std::string, double>;  // document: what it owes, negative when owed to the party

class OpenAsOnDayTest : public MoneyTest {
protected:
    void SetUpCase() override {
        MoneyTest::SetUpCase();
        // Temporary numbers of their own, so that the next saved receipt takes no processed one's.
        db().execute("UPDATE Document_Temp_Counter SET Temp_Next_No = 5001 WHERE Document_Prefix IN ('REC', 'PAY')");
        addDocument("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV3", 30);
        for (const char* invoice : {"DCHOINV1", "DCHOINV2", "DCHOINV3"})
            postOpen("Sales_Invoice_Master", "Sales_Inv_No", invoice);
        postOpen("Purchase_Invoice_Master", "Purchase_Inv_No", "DCHOPIN1");
        postMemo("DCHOCRM1", true, 25.90);
        db().execute("DELETE FROM Voucher_Master WHERE Voucher_No = 'DCHODRM1'");
        postMemo("DCHODRM1", false, 9.99);
        postMemo("DCHODRM2", false, 9.99);
    }

    // A customer's credit memo (we owe it) or a vendor's debit memo (it owes us), processed.
    void postMemo(const std::string& number, bool customer, double amount) {
        addDocument("Voucher_Master", "Voucher_No", number, amount);
        db().execute("UPDATE Voucher_Master SET process_Flag = 1, Type = ?, Accountno = ?, Voucher_Date = ?,"
                     " Voucher_Amount = ?, Voucher_FCAmount = ?, Company_Prefix = 'DC', Branch_Prefix = 'HO',"
                     " Document_Prefix = ? WHERE Voucher_No = ?",
                     {customer ? "Customer" : "Vendor", customer ? kCustomer : kVendor, kChequeDate, amount, amount,
                      number.substr(4, 3), number});
        postDocumentLines(number, customer, !customer, amount, amount, kGeneral);
    }

    std::string receipt(double amount, const std::string& type, const std::string& from,
                        const std::vector<Allocation>& rows) {
        Receipt r;
        fill(r, amount, type, from);
        r.AdvancePaymentFlag = rows.empty();  // money on account
        std::string number;
        EXPECT_TRUE(saveAndProcess(r, number, rows)) << error;
        return number;
    }
    std::string payment(double amount, const std::string& to, const std::vector<Allocation>& rows) {
        Payment p;
        fill(p, amount, "CHEQUE", to);
        std::string number;
        EXPECT_TRUE(saveAndProcess(p, number, rows)) << error;
        return number;
    }
    std::string chequeOf(const std::string& source) {
        return value("SELECT PDCNo FROM PDC_Master WHERE Source_No = ?", {source}).toString();
    }
    void registerOn(const Text::DateTime& day, const std::string& pdcNo, const std::string& status) {
        registerDay = day;
        ASSERT_TRUE(save(pdcNo, status)) << pdcNo << " " << status << ": " << error;
    }

    Db::Recordset answer(PartyKind party, const Text::DateTime& day) {
        return AMBBank::OpenItemsAsOn(db(), {.party = party, .companyPrefix = "DC", .asOn = day});
    }
    Open openOn(const Text::DateTime& day) {
        Open open;
        for (const PartyKind party : {PartyKind::Customer, PartyKind::Vendor})
            for (Db::Recordset rows = answer(party, day); !rows.eof(); rows.moveNext())
                open[rows["Sdocument_No"].toString()] += rows["Balance"].toDouble();
        return open;
    }
    // The party's sub-ledger lines dated by the end of the day, as the party owes.
    double ledgerOn(PartyKind party, const Text::DateTime& day) {
        const bool customer = party == PartyKind::Customer;
        return value(customer ? "SELECT COALESCE(SUM(ARL_Debit_Amount - ARL_Credit_Amount), 0) FROM"
                                " Accounts_Receivable_Ledger WHERE Customer_Code = ? AND ARL_Date < ?"
                              : "SELECT COALESCE(SUM(APL_Credit_Amount - APL_Debit_Amount), 0) FROM"
                                " Accounts_Payable_Ledger WHERE Vendor_Code = ? AND APL_Date < ?",
                     {customer ? kCustomer : kVendor, day.addDays(1)})
            .toDouble();
    }
    // The aged list's rows of the run, by document.
    Open agedListOn(PartyKind party, const Text::DateTime& day) {
        AMBBank::FillOpenItems(db(), {.party = party, .companyPrefix = "DC", .asOn = day}, "test@here");
        Open open;
        for (Db::Recordset rows = db().query("SELECT Sdocument_No, Balance FROM Cust_Stat_Tbl WHERE Run_Key = ?",
                                             {"test@here"});
             !rows.eof(); rows.moveNext())
            open[rows["Sdocument_No"].toString()] += rows["Balance"].toDouble();
        return open;
    }

    void expectOpen(const Text::DateTime& day, const Open& expected) {
        const Open open = openOn(day);
        for (const auto& [document, owed] : expected) {
            const auto found = open.find(document);
            EXPECT_NEAR(found == open.end() ? 0 : found->second, owed, 0.000001) << document;
        }
    }
    void expectTheLedgerOn(const Text::DateTime& day) {
        for (const PartyKind party : {PartyKind::Customer, PartyKind::Vendor}) {
            double open = 0;
            Open byDocument;
            for (Db::Recordset rows = answer(party, day); !rows.eof(); rows.moveNext()) {
                open += rows["Balance"].toDouble();
                byDocument[rows["Sdocument_No"].toString()] += rows["Balance"].toDouble();
            }
            EXPECT_NEAR(open, ledgerOn(party, day), 0.000001) << AMBSystem::PartyKindName(party);
            EXPECT_EQ(agedListOn(party, day), byDocument) << AMBSystem::PartyKindName(party);
        }
    }
};

// The fixture's documents are of 10/03, the money of 20/04: a customer's cheque on account, our
// refund cheque against a customer's credit memo, a vendor's refund cheques against its debit
// memos (one dishonoured and taken again in cash), a customer's cheque settling an invoice, our
// cheque settling a purchase invoice, and cash settling an invoice in part.
TEST_P(OpenAsOnDayTest, MoneyIsOpenFromTheDayItCame) {
    const std::string onAccount = receipt(21.45, "CHEQUE", "Customer", {});
    const std::string refund = payment(18.13, "Customer", {{"DCHOCRM1", "Credit Memo", 18.13, 0, 0, {}}});
    const std::string vendorRefund = receipt(9.99, "CHEQUE", "Vendor", {{"DCHODRM1", "Debit Memo", 9.99, 0, 0, {}}});
    const std::string bounced = receipt(9.99, "CHEQUE", "Vendor", {{"DCHODRM2", "Debit Memo", 9.99, 0, 0, {}}});
    const std::string settling = receipt(30, "CHEQUE", "Customer", {{"DCHOINV3", "Invoice", 30, 0, 0, {}}});
    const std::string paid = payment(300, "Vendor", {{"DCHOPIN1", "Purchase Invoice", 300, 0, 0, {}}});
    const std::string cash = receipt(400, "CASH", "Customer", {{"DCHOINV1", "Invoice", 400, 0, 0, {}}});
    for (const std::string& received : {onAccount, vendorRefund, bounced, settling}) deposit(received);

    registerOn(kDishonoured, chequeOf(bounced), "Dis Honoured");
    for (const std::string& received : {onAccount, vendorRefund, settling}) registerOn(kCleared, chequeOf(received), "Cleared");
    for (const std::string& issued : {refund, paid}) registerOn(kCleared, chequeOf(issued), "Cleared");
    {
        Db::Transaction again(db());
        allocateRows(true, bounced, 1, {{"DCHODRM2", "Debit Memo", 9.99, 0, 0, {}}});
        Receipt inCash;
        reload(inCash, bounced);
        inCash.DayDone = kTakenAgain;
        ASSERT_TRUE(inCash.Re_Process("CASH", false)) << inCash.ErrDesc();
        again.commit();
    }

    expectOpen(kBetween, {{onAccount, 0}, {"DCHOCRM1", -25.90}, {"DCHODRM1", -9.99}, {"DCHODRM2", -9.99},
                          {"DCHOINV3", 30}, {"DCHOPIN1", 300}, {"DCHOINV1", 600}, {cash, 0}});
    expectOpen(kCleared, {{onAccount, -21.45}, {"DCHOCRM1", -7.77}, {refund, 0}, {"DCHODRM1", 0},
                          {"DCHODRM2", -9.99}, {"DCHOINV3", 0}, {"DCHOPIN1", 0}});
    expectOpen(kTakenAgain, {{"DCHODRM2", 0}, {bounced, 0}});
    for (const Text::DateTime& day : {kChequeDate, kReceived, kBetween, kDishonoured, kCleared, kTakenAgain}) {
        SCOPED_TRACE(day.toIsoDate());
        expectTheLedgerOn(day);
    }
    EXPECT_TRUE(OpenItemChecks::OpenItemsMatchBalances(db()));
}

AMB_DATABASE_TEST_SUITE(OpenAsOnDayTest);

}  // namespace
