#pragma once
// The open items' tests: money of the receipt and payment fixture taken, cleared or dishonoured
// by the register on the days given, memos either way, and what the bank library answers each
// document owes as on a day, as the aged lists read it, beside the parties' sub-ledgers.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Components/AMBAccountsExt/tests/MoneyFixture.h"
#include "Components/AMBBank/OpenItems.h"

namespace OpenItemsTesting {

using namespace MoneyTesting;
using AMBSystem::PartyKind;

// The money comes on 20/04 (kReceived); a day after it and before its cheques clear, the day a
// cheque is dishonoured, and the day the others clear.
inline const Text::DateTime kBetween = Text::DateTime::fromDate(2026, 4, 25);
inline const Text::DateTime kDishonoured = Text::DateTime::fromDate(2026, 5, 2);
inline const Text::DateTime kCleared = Text::DateTime::fromDate(2026, 5, 4);

using Open = std::map<std::string, double>;  // document: what it owes, negative when owed to the party

class OpenItemsTest : public MoneyTest {
protected:
    void SetUpCase() override {
        MoneyTest::SetUpCase();
        // Temporary numbers of their own, so that the next saved receipt takes no processed one's.
        db().execute("UPDATE Document_Temp_Counter SET Temp_Next_No = 5001 WHERE Document_Prefix IN ('REC', 'PAY')");
    }

    // A customer's credit memo (we owe it) or a vendor's debit memo (it owes us), processed, unless
    // told on which side of its party it stands.
    void postMemo(const std::string& number, bool customer, double amount, std::optional<bool> debitsParty = {}) {
        addDocument("Voucher_Master", "Voucher_No", number, amount);
        db().execute("UPDATE Voucher_Master SET process_Flag = 1, Type = ?, Accountno = ?, Voucher_Date = ?,"
                     " Voucher_Amount = ?, Voucher_FCAmount = ?, Company_Prefix = 'DC', Branch_Prefix = 'HO',"
                     " Document_Prefix = ? WHERE Voucher_No = ?",
                     {customer ? "Customer" : "Vendor", customer ? kCustomer : kVendor, kChequeDate, amount, amount,
                      number.substr(4, 3), number});
        postDocumentLines(number, customer, debitsParty.value_or(!customer), amount, amount, kGeneral);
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
    std::string payment(double amount, const std::string& type, const std::string& to,
                        const std::vector<Allocation>& rows) {
        Payment p;
        fill(p, amount, type, to);
        p.AdvancePaymentFlag = rows.empty();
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
    static Open byDocument(Db::Recordset rows, const char* balance = "Balance") {
        Open open;
        for (; !rows.eof(); rows.moveNext()) open[rows["Sdocument_No"].toString()] += rows[balance].toDouble();
        return open;
    }
    Open openOn(const Text::DateTime& day, const char* balance = "Balance") {
        Open open;
        for (const PartyKind party : {PartyKind::Customer, PartyKind::Vendor})
            for (const auto& [document, owed] : byDocument(answer(party, day), balance)) open[document] += owed;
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
    // The rows an aged list (every party) or a statement (one party) prints as on the day.
    Open printedOn(PartyKind party, const Text::DateTime& day, bool statement = false) {
        AMBBank::OpenItemsQuery query{.party = party, .companyPrefix = "DC", .asOn = day};
        if (statement) query.partyCode = party == PartyKind::Customer ? kCustomer : kVendor;
        AMBBank::FillOpenItems(db(), query, "test@here");
        return byDocument(db().query("SELECT Sdocument_No, Balance FROM Cust_Stat_Tbl WHERE Run_Key = ?", {"test@here"}));
    }

    // What the documents owe as on the day, at home and, when given, in their own currency.
    void expectOpen(const Text::DateTime& day, const Open& expected, const Open& expectedFC = {}) {
        for (const auto& [balance, figures] : {std::pair{"Balance", &expected}, std::pair{"Fcbalance", &expectedFC}}) {
            const Open open = openOn(day, balance);
            for (const auto& [document, owed] : *figures) {
                const auto found = open.find(document);
                EXPECT_NEAR(found == open.end() ? 0 : found->second, owed, 0.000001) << document << " " << balance;
            }
        }
    }
    // On the day each party's answers add up to its sub-ledger, and its aged list and statement
    // print them.
    void expectTheLedgerOn(const Text::DateTime& day) {
        for (const PartyKind party : {PartyKind::Customer, PartyKind::Vendor}) {
            SCOPED_TRACE(AMBSystem::PartyKindName(party));
            const Open open = byDocument(answer(party, day));
            double sum = 0;
            for (const auto& [document, owed] : open) sum += owed;
            EXPECT_NEAR(sum, ledgerOn(party, day), 0.000001);
            EXPECT_EQ(printedOn(party, day), open);
            EXPECT_EQ(printedOn(party, day, true), open);
        }
    }
};

}  // namespace OpenItemsTesting
