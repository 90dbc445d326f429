// What each document owes reads alike wherever it is asked: as on each day by the bank library's
// answer, the aged list and the statement (adding up to the party's sub-ledger), and now by the
// stored part, the to-do list and the allocation lists, for every kind a party owes or is owed,
// settled in part, in full, reversed, or by a cheque cleared or dishonoured days later.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "Components/AMBAccountsExt/YearEndProcess.h"
#include "Components/AMBAccountsExt/tests/OpenItemsFixture.h"
#include "Components/AMBBank/OpenDocuments.h"
#include "Database/Invariants/OpenItemChecks.h"

namespace OwedAlikeTesting {
namespace {

using namespace OpenItemsTesting;

enum class Kind {
    Invoice, DirectInvoice, Opening, DebitMemo, CreditMemo, ChequeMemo, Bill, VendorDebitMemo, VendorCreditMemo, OnAccount
};
enum class By { Cash, Cheque, Bounced };

// The documents are of 10/03 and the money of 20/04; a cheque is dishonoured on 02/05 and the
// others cleared on 04/05. What is owed as on 10/03, 25/04 and 04/05, which is also what is owed
// now and across the year close.
struct Owed {
    double documentDay, between, cleared;
};

struct Case {
    const char* name;
    PartyKind party;
    Kind kind;
    const char* number;  // the document's; empty: the money is the document
    double total;
    double settled;  // what the money settles of it; the money's amount when it is the document
    By by;
    Owed document;
    Owed money;  // the money's own open part, from the day it came
    // An advance of 100 more allocated to the document after processing, and the allocation taken
    // off again.
    bool reversed = false;
    bool offered = true;  // an allocation list offers it while it is open
};

const PartyKind C = PartyKind::Customer;
const PartyKind V = PartyKind::Vendor;

const Case kCases[] = {
    {"an invoice in part by cash", C, Kind::Invoice, "DCHOINV11", 1000, 400, By::Cash, {1000, 600, 600}, {0, 0, 0}},
    {"an invoice in full by cash", C, Kind::Invoice, "DCHOINV12", 1000, 1000, By::Cash, {1000, 0, 0}, {0, 0, 0}},
    {"an invoice by a cheque cleared later", C, Kind::Invoice, "DCHOINV13", 1000, 1000, By::Cheque, {1000, 1000, 0},
     {0, 0, 0}},
    {"an invoice by a dishonoured cheque", C, Kind::Invoice, "DCHOINV14", 1000, 1000, By::Bounced,
     {1000, 1000, 1000}, {0, 0, 0}},
    {"an invoice whose settlement was reversed", C, Kind::Invoice, "DCHOINV15", 1000, 300, By::Cash,
     {1000, 1000, 1000}, {0, -400, -400}, true},
    {"a direct invoice in part by cash", C, Kind::DirectInvoice, "DCHODSI26", 90, 40, By::Cash, {90, 50, 50},
     {0, 0, 0}},
    {"an opening in part by cash", C, Kind::Opening, "DCHOCOB16", 500, 200, By::Cash, {500, 300, 300}, {0, 0, 0}},
    {"a debit memo in part by cash", C, Kind::DebitMemo, "DCHODRM17", 50, 20, By::Cash, {50, 30, 30}, {0, 0, 0}},
    {"a credit memo refunded in part by our cheque", C, Kind::CreditMemo, "DCHOCRM18", 25.90, 18.13, By::Cheque,
     {-25.90, -25.90, -7.77}, {0, 0, 0}},
    {"a cash memo whose cheque cleared", C, Kind::ChequeMemo, "DCHOCHM19", 100, 100, By::Cheque, {100, 100, 0},
     {0, 0, 0}, false, false},
    {"a cash memo whose cheque was dishonoured", C, Kind::ChequeMemo, "DCHOCHM20", 100, 100, By::Bounced,
     {100, 100, 100}, {0, 0, 0}},
    {"a customer's cash on account", C, Kind::OnAccount, "", 0, 21.45, By::Cash, {0, 0, 0}, {0, -21.45, -21.45}},
    {"a customer's cheque on account", C, Kind::OnAccount, "", 0, 30, By::Cheque, {0, 0, 0}, {0, 0, -30}},
    {"a bill in part by cash", V, Kind::Bill, "DCHOPIN21", 300, 100, By::Cash, {300, 200, 200}, {0, 0, 0}},
    {"a bill by our cheque cleared later", V, Kind::Bill, "DCHOPIN22", 300, 300, By::Cheque, {300, 300, 0}, {0, 0, 0}},
    {"a bill by our returned cheque", V, Kind::Bill, "DCHOPIN23", 300, 300, By::Bounced, {300, 300, 300}, {0, 0, 0}},
    {"a bill whose settlement was reversed", V, Kind::Bill, "DCHOPIN25", 300, 120, By::Cash, {300, 300, 300},
     {0, -220, -220}, true},
    {"a vendor's debit memo refunded by its cheque", V, Kind::VendorDebitMemo, "DCHODRM24", 9.99, 9.99, By::Cheque,
     {-9.99, -9.99, 0}, {0, 0, 0}},
    {"a vendor's credit memo in full by our cash", V, Kind::VendorCreditMemo, "DCHOCRM27", 45, 45, By::Cash,
     {45, 0, 0}, {0, 0, 0}},
    {"our cash on account with a vendor", V, Kind::OnAccount, "", 0, 70, By::Cash, {0, 0, 0}, {0, -70, -70}, false,
     false},
};

// What the allocation lists offer of each case's document once the money is in, before the
// register clears or dishonours any cheque: what a cheque waiting for the register holds is not
// offered, nor money that has not come; a case not named is offered nothing.
const Open kOfferedWhileChequesWait{
    {"an invoice in part by cash", 600},
    {"an invoice whose settlement was reversed", 1000},
    {"a direct invoice in part by cash", 50},
    {"an opening in part by cash", 300},
    {"a debit memo in part by cash", 30},
    {"a credit memo refunded in part by our cheque", 7.77},
    {"a customer's cash on account", 21.45},
    {"a bill in part by cash", 200},
    {"a bill whose settlement was reversed", 300},
};

class OwedAlikeTest : public OpenItemsTest {
protected:
    // The case's document as its processing leaves it.
    void postDocument(const Case& c) {
        const std::string number = c.number;
        switch (c.kind) {
            case Kind::Invoice:
            case Kind::Opening:
                addDocument("Sales_Invoice_Master", "Sales_Inv_No", number, c.total);
                return postOpen("Sales_Invoice_Master", "Sales_Inv_No", number);
            case Kind::DebitMemo:
                addDocument("Voucher_Master", "Voucher_No", number, c.total);
                postOpen("Voucher_Master", "Voucher_No", number);
                return nameTheParty(number, kCustomer);
            case Kind::CreditMemo:
                postMemo(number, true, c.total);
                return nameTheParty(number, kCustomer);
            case Kind::VendorDebitMemo:
                postMemo(number, false, c.total);
                return nameTheParty(number, kVendor);
            case Kind::VendorCreditMemo:
                postMemo(number, false, c.total, false);
                return nameTheParty(number, kVendor);
            case Kind::DirectInvoice:
                db().execute("INSERT INTO Direct_Sales_Invoice_Master (Dir_Sales_Inv_No, Dir_Sales_Inv_Identity,"
                             " Dir_Sales_Inv_Date, Company_Prefix, Branch_Prefix, Customer_Code, Processed_Flag,"
                             " Cancel_Flag, Currency_Code, Exchange_Rate, Dir_Sales_Inv_Total_Amount,"
                             " Dir_Sales_Inv_FC_Total_Amount, Paid_Amount, Paid_FC_Amount, Balance_Amount,"
                             " Balance_FCAmount) VALUES (?, 26, ?, 'DC', 'HO', ?, 1, 0, 'USD', 1, ?, ?, 0, 0, ?, ?)",
                             {number, kChequeDate, kCustomer, c.total, c.total, c.total, c.total});
                return postDocumentLines(number, true, true, c.total, c.total, "DCHOIN41002");
            case Kind::Bill:
                addDocument("Purchase_Invoice_Master", "Purchase_Inv_No", number, c.total);
                return postOpen("Purchase_Invoice_Master", "Purchase_Inv_No", number);
            case Kind::ChequeMemo: {
                db().execute("INSERT INTO Cash_Memo_Master (Cash_Memo_No, Balance_Amount, Balance_FCAmount) VALUES"
                             " (?, ?, ?)",
                             {number, c.total, c.total});
                postOpen("Cash_Memo_Master", "Cash_Memo_No", number);
                Cheque cheque;
                cheque.pdcNo = "DCHOPDC" + number.substr(7);
                cheque.type = "Cash Memo";
                cheque.sourceNo = number;
                cheque.status = "In Transit";
                cheque.amount = cheque.fcAmount = c.total;
                addCheque(cheque);
                return;
            }
            case Kind::OnAccount: return;
        }
    }

    // A memo's voucher line on its party, by which the allocation lists find it.
    void nameTheParty(const std::string& memo, const std::string& party) {
        db().execute("INSERT INTO Voucher_Detail (Voucher_No, Sl_No, Account_No) VALUES (?, 1, ?)", {memo, party});
    }

    static const char* typeOf(Kind kind) {
        switch (kind) {
            case Kind::DebitMemo:
            case Kind::VendorDebitMemo: return "Debit Memo";
            case Kind::CreditMemo:
            case Kind::VendorCreditMemo: return "Credit Memo";
            case Kind::DirectInvoice: return "Direct Invoice";
            case Kind::Bill: return "Purchase Invoice";
            default: return "Invoice";
        }
    }

    // The money of the case, processed on 20/04; its number (none for a cash memo's own cheque).
    std::string takeMoney(const Case& c) {
        if (c.kind == Kind::ChequeMemo) return {};
        const std::string type = c.by == By::Cash ? "CASH" : "CHEQUE";
        std::vector<Allocation> rows;
        if (c.kind != Kind::OnAccount && !c.reversed) rows.push_back({c.number, typeOf(c.kind), c.settled, 0, 0, {}});
        // Money comes in from a customer, or from a vendor refunding its debit memo; it goes out
        // to a vendor, or to a customer refunding a credit memo.
        const bool comesIn = c.party == C ? c.kind != Kind::CreditMemo : c.kind == Kind::VendorDebitMemo;
        const std::string party = c.party == C ? "Customer" : "Vendor";
        const double amount = c.reversed ? c.settled + 100 : c.settled;
        return comesIn ? receipt(amount, type, party, rows) : payment(amount, type, party, rows);
    }

    // The cheque of the case's money cleared or dishonoured; a cash settlement reversed.
    void settle(const Case& c, const std::string& money) {
        const std::string source = c.kind == Kind::ChequeMemo ? std::string(c.number) : money;
        if (c.by == By::Cash) {
            if (c.reversed) reverse(c, money);
            return;
        }
        const bool received = source.substr(4, 3) != "PAY";
        if (received && c.kind != Kind::ChequeMemo) deposit(source);
        if (c.by == By::Cheque) return registerOn(kCleared, chequeOf(source), "Cleared");
        registerOn(kDishonoured, chequeOf(source), received ? "Dis Honoured" : "Returned");
    }
    void reverse(const Case& c, const std::string& money) {
        const std::vector<Allocation> rows{{c.number, typeOf(c.kind), c.settled, 0, 0, {}}};
        if (money.substr(4, 3) == "PAY") {
            Payment p, again;
            ASSERT_TRUE(adjust(p, money, kReceived, rows)) << error;
            ASSERT_TRUE(adjust(again, money, kBetween, {})) << error;
        } else {
            Receipt r, again;
            ASSERT_TRUE(adjust(r, money, kReceived, rows)) << error;
            ASSERT_TRUE(adjust(again, money, kBetween, {})) << error;
        }
    }

    // Where the stored part of a case's document is kept.
    static std::pair<const char*, const char*> storedIn(const Case& c, const std::string& money) {
        switch (c.kind) {
            case Kind::Invoice:
            case Kind::Opening: return {"Sales_Invoice_Master", "Sales_Inv_No"};
            case Kind::DirectInvoice: return {"Direct_Sales_Invoice_Master", "Dir_Sales_Inv_No"};
            case Kind::Bill: return {"Purchase_Invoice_Master", "Purchase_Inv_No"};
            case Kind::ChequeMemo: return {"Cash_Memo_Master", "Cash_Memo_No"};
            case Kind::OnAccount:
                return money.substr(4, 3) == "PAY" ? std::pair{"Payment_Master", "Payment_No"}
                                                   : std::pair{"Receipt_Master", "Receipt_No"};
            default: return {"Voucher_Master", "Voucher_No"};
        }
    }
    double stored(const Case& c, const std::string& document, const std::string& money) {
        const auto [table, key] = storedIn(c, money);
        return value(std::string("SELECT Balance_Amount FROM ") + table + " WHERE " + key + " = ?", {document})
            .toDouble();
    }

    // What the allocation lists of the receipt, payment and voucher windows offer, by document.
    Open offered() {
        Open all;
        const auto take = [&](Db::Recordset rows, const char* number) {
            for (; !rows.eof(); rows.moveNext()) all[rows[number].toString()] += rows["Balance_FCAmount"].toDouble();
        };
        for (const AMBBank::OpenDocumentKind* kind :
             {&AMBBank::kOpenSalesInvoices, &AMBBank::kOpenDirectSalesInvoices, &AMBBank::kOpenDishonouredCashMemos,
              &AMBBank::kOpenAdvanceReceipts})
            take(AMBBank::OpenDocumentsOf(db(), *kind, kCustomer, "USD"), "Number");
        take(AMBBank::OpenDocumentsOf(db(), AMBBank::kOpenPurchaseInvoices, kVendor, "USD"), "Number");
        const AMBBank::OpenMemoKind memos[] = {{"Customer_Master", "Customer_Code", "CRM", "Customer"},
                                               {"Customer_Master", "Customer_Code", "DRM", "Customer"},
                                               {"Vendor_Master", "Vendor_Code", "DRM", "Vendor"},
                                               {"Vendor_Master", "Vendor_Code", "CRM", "Vendor"}};
        for (const AMBBank::OpenMemoKind& memo : memos)
            take(AMBBank::OpenMemosOf(db(), memo, "DC", memo.partyTable[0] == 'C' ? kCustomer : kVendor, "USD"),
                 "Voucher_No");
        return all;
    }

    static void expectOffered(std::optional<double> listed, std::optional<double> expected) {
        ASSERT_EQ(listed.has_value(), expected.has_value()) << "allocation list: " << listed.value_or(0);
        if (expected) {
            EXPECT_NEAR(*listed, *expected, 0.000001) << "allocation list";
        }
    }
    static std::optional<double> at(const Open& open, const std::string& document) {
        const auto found = open.find(document);
        return found == open.end() ? std::optional<double>() : std::optional<double>(found->second);
    }
    Open openNow() {
        Open open;
        for (const PartyKind party : {C, V})
            for (const auto& [document, owed] :
                 byDocument(AMBBank::OpenItemsNow(db(), {.party = party, .companyPrefix = "DC"})))
                open[document] += owed;
        return open;
    }
    // Now, as the document owes on 04/05: the answer, the stored part, the to-do list and the
    // allocation lists.
    void expectAlikeNow(const Case& c, const std::string& document, const std::string& money, double owed) {
        const Open toDo = byDocument(AMBBank::OwedByCustomers(db(), "DC", "HO", 0.005));
        EXPECT_NEAR(at(openNow(), document).value_or(0), owed, 0.000001) << "now";
        EXPECT_NEAR(std::abs(stored(c, document, money)), std::abs(owed), 0.000001) << "stored";
        const bool owesUs = c.party == C && owed > 0;
        EXPECT_EQ(at(toDo, document), owesUs ? std::optional<double>(owed) : std::nullopt) << "to-do list";
        if (c.offered) {
            expectOffered(at(offered(), document), owed != 0 ? std::optional(std::abs(owed)) : std::nullopt);
        }
    }
    // The year to 31/05/2026 closed.
    void closeTheYear() {
        const Text::DateTime start = Text::DateTime::fromDate(2025, 6, 1), end = Text::DateTime::fromDate(2026, 5, 31);
        db().execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Date, Fin_Yr_End_Date)"
                     " VALUES ('DC', 'HO', ?, ?)",
                     {start, end});
        Db::Transaction transaction(db());
        AMBAccountsExt::YearEndProcess close;
        ASSERT_TRUE(close.Process_YearEnd(db(), "SQLITE", "DC", "HO", start, end)) << close.ErrDesc();
        transaction.commit();
    }
};

TEST_P(OwedAlikeTest, EveryReaderSeesWhatEachDocumentOwesAlike) {
    std::vector<std::string> moneyOf;  // each case's receipt or payment
    for (const Case& c : kCases) postDocument(c);
    for (const Case& c : kCases) moneyOf.push_back(takeMoney(c));
    const Open offeredWhileChequesWait = offered();
    for (size_t i = 0; i < std::size(kCases); ++i) {
        SCOPED_TRACE(kCases[i].name);
        if (kCases[i].offered) {
            expectOffered(at(offeredWhileChequesWait, *kCases[i].number ? std::string(kCases[i].number) : moneyOf[i]),
                          at(kOfferedWhileChequesWait, kCases[i].name));
        }
    }
    for (size_t i = 0; i < std::size(kCases); ++i) settle(kCases[i], moneyOf[i]);
    const auto eachCase = [&](const std::function<void(const Case&, const std::string&, const Owed&)>& check) {
        for (size_t i = 0; i < std::size(kCases); ++i) {
            const Case& c = kCases[i];
            SCOPED_TRACE(c.name);
            const std::string document = *c.number ? std::string(c.number) : moneyOf[i];
            check(c, document, *c.number ? c.document : c.money);
            if (*c.number && !moneyOf[i].empty()) {
                SCOPED_TRACE("its money " + moneyOf[i]);
                expectOpen(kBetween, {{moneyOf[i], c.money.between}});
                expectOpen(kCleared, {{moneyOf[i], c.money.cleared}});
            }
        }
    };

    eachCase([&](const Case& c, const std::string& document, const Owed& owed) {
        expectOpen(kChequeDate, {{document, owed.documentDay}});
        expectOpen(kBetween, {{document, owed.between}});
        expectOpen(kCleared, {{document, owed.cleared}});
        expectAlikeNow(c, document, document == c.number ? std::string() : document, owed.cleared);
    });
    for (const Text::DateTime& day : {kChequeDate, kReceived, kBetween, kDishonoured, kCleared}) {
        SCOPED_TRACE(day.toIsoDate());
        expectTheLedgerOn(day);
    }
    EXPECT_TRUE(OpenItemChecks::OpenItemsMatchBalances(db()));

    // Across the close each document owes what it owed at the year's end, as on the new year's
    // first day and now.
    closeTheYear();
    const Text::DateTime newYear = Text::DateTime::fromDate(2026, 6, 1);
    eachCase([&](const Case& c, const std::string& document, const Owed& owed) {
        expectOpen(newYear, {{document, owed.cleared}});
        expectAlikeNow(c, document, document == c.number ? std::string() : document, owed.cleared);
    });
    expectTheLedgerOn(newYear);
    EXPECT_TRUE(OpenItemChecks::OpenItemsMatchBalances(db()));
}

AMB_DATABASE_TEST_SUITE(OwedAlikeTest);

}  // namespace
}  // namespace OwedAlikeTesting
