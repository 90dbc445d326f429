// What each document owes reads alike wherever it is asked: as on each day by the bank library's
// answer, the aged list and the statement (adding up to the party's sub-ledger), and now by the
// stored part, the to-do list and the allocation lists, for every kind a party owes or is owed,
// at home or in euros, settled in part, in full, with a discount or a write-off, reversed, or by a
// cheque or card cleared or dishonoured days later (a cash document then taken again as a bill
// is); and across the year close by its opening row.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "Components/AMBAccountsExt/VoucherAllocation.h"
#include "Components/AMBAccountsExt/YearEndProcess.h"
#include "Components/AMBAccountsExt/tests/OpenItemsFixture.h"
#include "Components/AMBBank/OpenDocuments.h"
#include "Database/Invariants/OpenItemChecks.h"

namespace OwedAlikeTesting {
namespace {

using namespace OpenItemsTesting;

enum class Kind {
    Invoice, DirectInvoice, Opening, DebitMemo, CreditMemo, ChequeMemo, CardMemo, Bill, VendorDebitMemo,
    VendorCreditMemo, ChequePurchase, CardPurchase, OnAccount, Journal, CashMemo, CashPurchase
};
// Cheque and Card clear later; Bounced is a cheque dishonoured or returned; Journal is a journal's
// party line allocated to the document.
enum class By { Cash, Cheque, Card, Bounced, Journal };

// The documents are of 10/03 and the money of 20/04; a cheque is dishonoured on 02/05 and the
// others cleared on 04/05. What is owed as on 10/03, 25/04 and 04/05, which is also what is owed
// now and across the year close.
struct Owed {
    double documentDay, between, cleared;
};

// A document in euros: its amounts at its own rate, the money's at another; what it owes in euros.
// The allocation lists offer documents at home only.
struct Foreign {
    double rate = 1;
    double moneyRate = 1;
    Owed owed{};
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
    double discount = 0;  // allowed with the settlement
    double writeOff = 0;
    Foreign foreign{};    // its total and what is settled in euros
    double inTheNewYear = 0;  // what cash of the new year's second day settles of it after the close
    double takenAgain = 0;    // what cash of the day its cheque came back settles of it then
};

bool inEuros(const Case& c) { return c.foreign.rate != 1; }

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
    // 100 euros at 3.60, 40 of them received at 3.70: the memo is settled at its own 144, the
    // customer's account takes the 148 received, and the receipt keeps the 4 between them.
    {"a foreign debit memo in part at another rate", C, Kind::DebitMemo, "DCHODRM31", 100, 40, By::Cash,
     {360, 216, 216}, {0, -4, -4}, false, false, 0, 0, {3.6, 3.7, {100, 60, 60}}},
    {"a foreign invoice in full at another rate", C, Kind::Invoice, "DCHOINV32", 50, 50, By::Cash, {180, 0, 0},
     {0, 5, 5}, false, false, 0, 0, {3.6, 3.5, {50, 0, 0}}},
    {"a foreign bill in part at another rate", V, Kind::Bill, "DCHOPIN33", 80, 30, By::Cash, {288, 180, 180},
     {0, -3, -3}, false, false, 0, 0, {3.6, 3.7, {80, 50, 50}}},
    {"a foreign bill in full at another rate", V, Kind::Bill, "DCHOPIN34", 20, 20, By::Cash, {72, 0, 0},
     {0, 2, 2}, false, false, 0, 0, {3.6, 3.5, {20, 0, 0}}},
    {"an invoice in part with a discount and a write-off", C, Kind::Invoice, "DCHOINV35", 1000, 500, By::Cash,
     {1000, 450, 450}, {0, 0, 0}, false, true, 30, 20},
    {"a bill in full with a discount", V, Kind::Bill, "DCHOPIN36", 300, 280, By::Cash, {300, 0, 0}, {0, 0, 0}, false,
     true, 20},
    // A card's party lines are dated on the card's own day: once cleared, it settled from then.
    {"a cash memo whose card cleared", C, Kind::CardMemo, "DCHOCHM37", 80, 80, By::Cheque, {0, 0, 0}, {0, 0, 0},
     false, false},
    {"a cash memo whose card was dishonoured", C, Kind::CardMemo, "DCHOCHM38", 80, 80, By::Bounced, {80, 80, 80},
     {0, 0, 0}},
    {"a cash purchase by our cheque cleared later", V, Kind::ChequePurchase, "DCHOCPU39", 120, 120, By::Cheque,
     {120, 120, 0}, {0, 0, 0}, false, false},
    // Offered once its cheque came back, as a bill is.
    {"a cash purchase by our returned cheque", V, Kind::ChequePurchase, "DCHOCPU40", 120, 120, By::Bounced,
     {120, 120, 120}, {0, 0, 0}},
    {"a cash purchase by our returned cheque, paid again", V, Kind::ChequePurchase, "DCHOCPU52", 90, 90, By::Bounced,
     {90, 90, 0}, {0, 0, 0}, false, true, 0, 0, {}, 0, 90},
    {"a cash memo whose cheque was dishonoured, received again in part", C, Kind::ChequeMemo, "DCHOCHM53", 100, 100,
     By::Bounced, {100, 100, 40}, {0, 0, 0}, false, true, 0, 0, {}, 0, 60},
    {"a cash purchase by our card cleared later", V, Kind::CardPurchase, "DCHOCPU41", 60, 60, By::Cheque,
     {0, 0, 0}, {0, 0, 0}, false, false},
    {"a customer's money on account by a journal", C, Kind::Journal, "DCHOJVR42", 55, 55, By::Cash,
     {-55, -55, -55}, {0, 0, 0}, false, false},
    {"our money on account with a vendor by a journal", V, Kind::Journal, "DCHOJVR43", 65, 65, By::Cash,
     {-65, -65, -65}, {0, 0, 0}, false, false},
    {"an invoice in part by a journal's allocation", C, Kind::Invoice, "DCHOINV44", 200, 80, By::Journal,
     {120, 120, 120}, {0, 0, 0}},
    {"a bill in part by a journal's allocation", V, Kind::Bill, "DCHOPIN45", 150, 90, By::Journal, {60, 60, 60},
     {0, 0, 0}},
    // Paid by card on 20/04, cleared later.
    {"an invoice by a card cleared later", C, Kind::Invoice, "DCHOINV48", 400, 400, By::Card, {400, 0, 0},
     {0, 0, 0}},
    {"a bill by our card cleared later", V, Kind::Bill, "DCHOPIN49", 130, 130, By::Card, {130, 0, 0}, {0, 0, 0}},
    {"an invoice open across the close, settled in the new year", C, Kind::Invoice, "DCHOINV46", 700, 300, By::Cash,
     {700, 400, 400}, {0, 0, 0}, false, true, 0, 0, {}, 400},
    {"a bill open across the close, settled in the new year", V, Kind::Bill, "DCHOPIN47", 250, 100, By::Cash,
     {250, 150, 150}, {0, 0, 0}, false, true, 0, 0, {}, 150},
    // Paid in cash at the counter: settled by its own processing, owed by no one.
    {"a cash memo paid in cash", C, Kind::CashMemo, "DCHOCHM50", 70, 70, By::Cash, {0, 0, 0}, {0, 0, 0}, false,
     false},
    {"a cash purchase paid in cash", V, Kind::CashPurchase, "DCHOCPU51", 40, 40, By::Cash, {0, 0, 0}, {0, 0, 0},
     false, false},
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
    {"an invoice in part with a discount and a write-off", 450},
    {"an invoice in part by a journal's allocation", 120},
    {"a bill in part by a journal's allocation", 60},
    {"an invoice open across the close, settled in the new year", 400},
    {"a bill open across the close, settled in the new year", 150},
};

class OwedAlikeTest : public OpenItemsTest {
protected:
    void SetUpCase() override {
        OpenItemsTest::SetUpCase();
        db().execute("INSERT INTO Currency_Master (Currency_Code, Currency_Name, Currency_Symbol) VALUES ('EUR', 'Euro',"
                     " 'E')");
        // The card account of the branch, an asset as the chart's own are, so that the year end
        // carries what a card moved.
        db().execute("UPDATE Chart_Of_Accounts SET Company_Prefix = 'DC', Branch_Prefix = 'HO', Type_Prefix = 'AS',"
                     " Balance_Type = (SELECT s.Balance_Type FROM Chart_Of_Accounts s WHERE s.Account_No = ?),"
                     " Group_Type_Name = (SELECT s.Group_Type_Name FROM Chart_Of_Accounts s WHERE s.Account_No = ?)"
                     " WHERE Account_No = ?",
                     {kCashPurchase, kCashPurchase, kCardAccount});
    }

    static double atHome(double amount, double rate) { return Text::RoundHalfAway(amount * rate, 2); }

    // The case's document as its processing leaves it; a vendor's known to the vendor by its number.
    void postDocument(const Case& c) {
        postDocumentOf(c);
        const std::string number = c.number;
        if (c.party == V && !number.empty()) {
            const auto [table, key] = storedIn(c, number);
            db().execute(table ? std::string("UPDATE ") + table + " SET " +
                                     (std::string(table) == "Voucher_Master" ? "Voucher_Ref_No" : "Vendor_Ref_Invoice_No") +
                                     " = ? WHERE " + key + " = ?"
                               : "UPDATE Voucher_Master SET Voucher_Ref_No = ? WHERE Voucher_No = ?",
                         {number, number});
        }
        if (!inEuros(c)) return;
        const auto [table, key] = storedIn(c, number);
        db().execute(std::string("UPDATE ") + table + " SET Currency_Code = 'EUR', Currency_Symbol = 'E',"
                                                      " Foreign_Currency_Flag = 1, Exchange_Rate = ? WHERE " +
                         key + " = ?",
                     {c.foreign.rate, number});
    }
    void postDocumentOf(const Case& c) {
        const std::string number = c.number;
        const double total = atHome(c.total, c.foreign.rate);
        switch (c.kind) {
            case Kind::Invoice:
            case Kind::Opening:
                addDocument("Sales_Invoice_Master", "Sales_Inv_No", number, total, c.total);
                return postOpen("Sales_Invoice_Master", "Sales_Inv_No", number);
            case Kind::DebitMemo:
                addDocument("Voucher_Master", "Voucher_No", number, total, c.total);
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
                addDocument("Purchase_Invoice_Master", "Purchase_Inv_No", number, total, c.total);
                return postOpen("Purchase_Invoice_Master", "Purchase_Inv_No", number);
            case Kind::ChequeMemo:
            case Kind::CardMemo:
                // Stored with its total outstanding until the register clears its cheque or card.
                db().execute("INSERT INTO Cash_Memo_Master (Cash_Memo_No, Balance_Amount, Balance_FCAmount) VALUES"
                             " (?, ?, ?)",
                             {number, c.total, c.total});
                postOpen("Cash_Memo_Master", "Cash_Memo_No", number);
                db().execute("UPDATE Cash_Memo_Master SET Payment_Type = ? WHERE Cash_Memo_No = ?",
                             {c.kind == Kind::CardMemo ? "Credit Card" : "Cheque", number});
                return addCheque(chequeOf(c, "Cash Memo", kCustomer, "Alpha Traders"));
            case Kind::CashMemo:
                // Cash settles it at once: nothing outstanding, no line on the customer.
                db().execute(
                    "INSERT INTO Cash_Memo_Master (Cash_Memo_No, Cash_Memo_Identity, Cash_Memo_Date, Company_Prefix,"
                    " Branch_Prefix, Document_Prefix, Customer_Code, Process_Flag, Payment_Type, Currency_Code,"
                    " Currency_Symbol, Cash_Memo_Total_Amount, Cash_Memo_FC_Total_Amount, Adjusted_Amount,"
                    " Adjusted_FCAmount, Balance_Amount, Balance_FCAmount) VALUES (?, 50, ?, 'DC', 'HO', 'CHM', ?, 1,"
                    " 'Cash', 'USD', '$', ?, ?, ?, ?, 0, 0)",
                    {number, kChequeDate, kCustomer, c.total, c.total, c.total, c.total});
                return;
            case Kind::CashPurchase:
                db().execute(
                    "INSERT INTO Cash_Purchase_Master (Cash_Pur_Inv_No, Cash_Pur_Inv_Identity, Cash_Pur_Inv_Date,"
                    " Company_Prefix, Branch_Prefix, Document_Prefix, Vendor_Code, process_Flag, Payment_Type,"
                    " Currency_Code, Currency_Symbol, Cash_Pur_Inv_Amount, Cash_Pur_Inv_FC_Amount, Balance_Amount,"
                    " Balance_FCAmount) VALUES (?, 51, ?, 'DC', 'HO', 'CPU', ?, 1, 'Cash', 'USD', '$', ?, ?, 0, 0)",
                    {number, kChequeDate, kVendor, c.total, c.total});
                return;
            case Kind::ChequePurchase:
            case Kind::CardPurchase:
                db().execute("INSERT INTO Cash_Purchase_Master (Cash_Pur_Inv_No, Cash_Pur_Inv_Identity,"
                             " Cash_Pur_Inv_Date, Company_Prefix, Branch_Prefix, Document_Prefix, Vendor_Code,"
                             " process_Flag, Payment_Type, Currency_Code, Currency_Symbol, Cash_Pur_Inv_Amount,"
                             " Cash_Pur_Inv_FC_Amount, Balance_Amount, Balance_FCAmount) VALUES (?, ?, ?, 'DC', 'HO',"
                             " 'CPU', ?, 1, ?, 'USD', '$', ?, ?, ?, ?)",
                             {number, int64_t{std::stoi(number.substr(7))}, kChequeDate, kVendor,
                              c.kind == Kind::CardPurchase ? "Credit Card" : "Cheque", c.total, c.total, c.total,
                              c.total});
                postDocumentLines(number, false, false, c.total, c.total, kGeneral);
                return addCheque(chequeOf(c, "Cash Purchase", kVendor, "Beta Supplies"));
            case Kind::Journal:
                // Money on account by a journal: the party's line against general expenses.
                db().execute("INSERT INTO Voucher_Master (Voucher_No, Voucher_Identity, Voucher_Date, Company_Prefix,"
                             " Branch_Prefix, Document_Prefix, Type, process_Flag, Voucher_Amount, Voucher_FCAmount,"
                             " Balance_Amount, Balance_FCAmount, Currency_code, Currency_Symbol) VALUES (?, ?, ?,"
                             " 'DC', 'HO', 'JVR', 'Journal Voucher', 1, ?, ?, ?, ?, 'USD', '$')",
                             {number, int64_t{std::stoi(number.substr(7))}, kChequeDate, c.total, c.total, c.total,
                              c.total});
                return postDocumentLines(number, c.party == C, c.party == V, c.total, c.total, kGeneral);
            case Kind::OnAccount: return;
        }
    }

    // The cheque or card a cash document was paid by, waiting for the register.
    static Cheque chequeOf(const Case& c, const char* type, const std::string& party, const char* partyName) {
        const std::string number = c.number;
        Cheque cheque;
        cheque.pdcNo = "DCHOPDC" + number.substr(7);
        cheque.type = type;
        cheque.sourceNo = number;
        cheque.status = "In Transit";
        cheque.party = party;
        cheque.partyName = partyName;
        cheque.amount = cheque.fcAmount = c.total;
        if (c.kind == Kind::CardMemo || c.kind == Kind::CardPurchase) {
            cheque.chequeNo = Db::Value();
            cheque.cardNo = "XXXXXXXXXXXX1111";
        }
        return cheque;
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
            case Kind::ChequeMemo:
            case Kind::CardMemo: return "Cash Memo";
            case Kind::ChequePurchase:
            case Kind::CardPurchase: return "Cash Purchase";
            default: return "Invoice";
        }
    }

    // A document that is its own money, or paid by its own cheque or card: no receipt or payment.
    static bool paysItself(Kind kind) {
        return kind == Kind::ChequeMemo || kind == Kind::CardMemo || kind == Kind::ChequePurchase ||
               kind == Kind::CardPurchase || kind == Kind::Journal || kind == Kind::CashMemo ||
               kind == Kind::CashPurchase;
    }
    // Money comes in from a customer, or from a vendor refunding its debit memo; it goes out to a
    // vendor, or to a customer refunding a credit memo.
    static bool comesIn(const Case& c) {
        return c.party == C ? c.kind != Kind::CreditMemo : c.kind == Kind::VendorDebitMemo;
    }

    // The money of the case, processed on 20/04 unless told; its number (none for a document paying
    // itself).
    std::string takeMoney(const Case& c, const Text::DateTime& day = kReceived) {
        if (paysItself(c.kind)) return {};
        if (c.by == By::Journal) return journalOn(c);
        return moneyOn(c, c.by == By::Cash ? "CASH" : c.by == By::Card ? "CREDIT CARD" : "CHEQUE", day);
    }
    // A document paying itself whose cheque or card came back, taken again in cash that day; the
    // money's number.
    std::string takeAgain(const Case& c) {
        Case again = c;
        again.settled = c.takenAgain;
        return moneyOn(again, "CASH", kDishonoured);
    }
    std::string moneyOn(const Case& c, const std::string& type, const Text::DateTime& day) {
        std::vector<Allocation> rows;
        if (c.kind != Kind::OnAccount && !c.reversed)
            rows.push_back({c.number, typeOf(c.kind), c.settled, c.discount, c.writeOff, {}});
        const std::string party = c.party == C ? "Customer" : "Vendor";
        const double amount = c.reversed ? c.settled + 100 : c.settled;
        if (comesIn(c)) {
            Receipt r;
            fill(r, amount, type, party);
            r.ReceiptDate = r.DayDone = day;
            return take(r, c, rows);
        }
        Payment p;
        fill(p, amount, type, party);
        p.PaymentDate = p.DayDone = day;
        return take(p, c, rows);
    }
    // Saved, its allocation stored (each row at its document's rate), and processed.
    template <class Money>
    std::string take(Money& money, const Case& c, const std::vector<Allocation>& rows) {
        money.AdvancePaymentFlag = rows.empty();  // money on account
        if (inEuros(c)) {
            money.CurrencyCode = "EUR";
            money.ForeignCurrencyFlag = true;
            money.ExchangeRate = c.foreign.moneyRate;
            amountOf(money) = atHome(c.settled, c.foreign.moneyRate);
        }
        EXPECT_TRUE(create(money)) << error;
        const std::string saved = numberOf(money);
        if (!rows.empty()) {
            allocateRows(receiving(money), saved, c.foreign.rate, rows);
            db().execute(std::string("UPDATE ") + (receiving(money) ? "AR" : "AP") +
                             "_Adjustment_Master SET Exchange_Rate = ? WHERE Adj_Document_No = ?",
                         {c.foreign.moneyRate, saved});
        }
        Money fresh;
        reload(fresh, saved);
        EXPECT_TRUE(processOf(fresh)) << fresh.ErrDesc();
        return numberOf(fresh);
    }
    // A journal of the document's day whose party line, against general expenses, is allocated to
    // the document whole, as its processing leaves it.
    std::string journalOn(const Case& c) {
        const std::string number = "DCHOJVR" + std::string(c.number).substr(7);
        const bool customer = c.party == C;
        const std::string party = customer ? kCustomer : kVendor;
        db().execute("INSERT INTO Voucher_Master (Voucher_No, Voucher_Identity, Voucher_Date, Company_Prefix,"
                     " Branch_Prefix, Document_Prefix, Type, process_Flag, Voucher_Amount, Voucher_FCAmount,"
                     " Balance_Amount, Balance_FCAmount, Currency_code, Currency_Symbol, Voucher_Ref_No) VALUES (?, ?,"
                     " ?, 'DC', 'HO', 'JVR', 'Journal Voucher', 1, ?, ?, ?, ?, 'USD', '$', ?)",
                     {number, int64_t{std::stoi(number.substr(7))}, kChequeDate, c.settled, c.settled, c.settled,
                      c.settled, number});
        db().execute("INSERT INTO Voucher_Detail (Voucher_No, Sl_No, Voucher_type, Account_No, Debit_Amount,"
                     " Credit_Amount) VALUES (?, 1, ?, ?, ?, ?)",
                     {number, AMBSystem::PartyKindName(c.party), party, customer ? 0 : c.settled,
                      customer ? c.settled : 0});
        postDocumentLines(number, customer, !customer, c.settled, c.settled, kGeneral);
        allocateRows(customer, number, 1, {{c.number, typeOf(c.kind), c.settled, 0, 0, {}}});
        // A voucher's row settles the document its prefix names: the books' prefix of its kind.
        const AMBSystem::AllocationTables& t = AMBSystem::VoucherAllocationTablesOf(c.party);
        db().execute(std::string("UPDATE ") + t.master + " SET " + t.partyCode + " = ? WHERE Adj_Document_No = ?",
                     {party, number});
        db().execute(std::string("UPDATE ") + t.detail + " SET Document_Prefix = ? WHERE Adj_Document_No = ?",
                     {customer ? "INV" : "PIV", number});
        std::string refused;
        EXPECT_TRUE(AMBAccountsExt::ProcessVoucherAllocation(
            db(), customer ? AMBAccountsExt::VoucherParty::Customer : AMBAccountsExt::VoucherParty::Vendor, number,
            number, 2, kChequeDate, refused))
            << refused;
        return number;
    }
    static double& amountOf(Receipt& r) { return r.ReceiptAmount; }
    static double& amountOf(Payment& p) { return p.PaymentAmount; }

    // The cheque of the case's money cleared or dishonoured; a cash settlement reversed.
    void settle(const Case& c, const std::string& money) {
        if (c.by == By::Journal) return;
        if (c.by == By::Cash) {
            if (c.reversed) reverse(c, money);
            return;
        }
        const std::string source = paysItself(c.kind) ? std::string(c.number) : money;
        const bool received = comesIn(c);
        if (received && !paysItself(c.kind)) deposit(source);
        if (c.by != By::Bounced) return registerOn(kCleared, OpenItemsTest::chequeOf(source), "Cleared");
        registerOn(kDishonoured, OpenItemsTest::chequeOf(source), received ? "Dis Honoured" : "Returned");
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

    // Where the stored part of a case's document is kept; a journal keeps none (its balance is
    // its whole amount, whichever accounts its lines name).
    static std::pair<const char*, const char*> storedIn(const Case& c, const std::string& money) {
        switch (c.kind) {
            case Kind::Invoice:
            case Kind::Opening: return {"Sales_Invoice_Master", "Sales_Inv_No"};
            case Kind::DirectInvoice: return {"Direct_Sales_Invoice_Master", "Dir_Sales_Inv_No"};
            case Kind::Bill: return {"Purchase_Invoice_Master", "Purchase_Inv_No"};
            case Kind::ChequeMemo:
            case Kind::CardMemo:
            case Kind::CashMemo: return {"Cash_Memo_Master", "Cash_Memo_No"};
            case Kind::ChequePurchase:
            case Kind::CardPurchase:
            case Kind::CashPurchase: return {"Cash_Purchase_Master", "Cash_Pur_Inv_No"};
            case Kind::Journal: return {nullptr, nullptr};
            case Kind::OnAccount:
                return money.substr(4, 3) == "PAY" ? std::pair{"Payment_Master", "Payment_No"}
                                                   : std::pair{"Receipt_Master", "Receipt_No"};
            default: return {"Voucher_Master", "Voucher_No"};
        }
    }
    // The stored part, home and in the document's currency; none for a journal, nor for a
    // document settled in full that the year end purged.
    std::optional<std::pair<double, double>> stored(const Case& c, const std::string& document,
                                                    const std::string& money) {
        const auto [table, key] = storedIn(c, money);
        if (!table) return std::nullopt;
        const Db::Recordset row = db().query(
            std::string("SELECT Balance_Amount, Balance_FCAmount FROM ") + table + " WHERE " + key + " = ?", {document});
        if (row.empty()) return std::nullopt;
        return std::pair{row["Balance_Amount"].toDouble(), row["Balance_FCAmount"].toDouble()};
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
        for (const AMBBank::OpenDocumentKind* kind :
             {&AMBBank::kOpenPurchaseInvoices, &AMBBank::kOpenDishonouredCashPurchases})
            take(AMBBank::OpenDocumentsOf(db(), *kind, kVendor, "USD"), "Number");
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
    Open openNow(const char* balance = "Balance") {
        Open open;
        for (const PartyKind party : {C, V})
            for (const auto& [document, owed] :
                 byDocument(AMBBank::OpenItemsNow(db(), {.party = party, .companyPrefix = "DC"}), balance))
                open[document] += owed;
        return open;
    }
    // What the case's document owes in its own currency: its euros, or what it owes at home.
    static Owed owedInItsCurrency(const Case& c, const Owed& home) { return inEuros(c) ? c.foreign.owed : home; }

    // Now, as the document owes: the answer, the to-do list and, unless money waits for the
    // register, the allocation lists and the stored part; a document paying itself stores what it
    // owes from its processing on.
    void expectAlikeNow(const Case& c, const std::string& document, const std::string& money, double owed,
                        double owedFC, bool chequesWait = false) {
        const Open toDo = byDocument(AMBBank::OwedByCustomers(db(), "DC", "HO", 0.005));
        EXPECT_NEAR(at(openNow(), document).value_or(0), owed, 0.000001) << "now";
        EXPECT_NEAR(at(openNow("Fcbalance"), document).value_or(0), owedFC, 0.000001) << "now, in its currency";
        if (const auto part = chequesWait && !paysItself(c.kind) ? std::nullopt : stored(c, document, money)) {
            EXPECT_NEAR(std::abs(part->first), std::abs(owed), 0.000001) << "stored";
            EXPECT_NEAR(std::abs(part->second), std::abs(owedFC), 0.000001) << "stored, in its currency";
        }
        const bool owesUs = c.party == C && owed > 0;
        EXPECT_EQ(at(toDo, document), owesUs ? std::optional<double>(owed) : std::nullopt) << "to-do list";
        if (c.offered && !chequesWait) {
            expectOffered(at(offered(), document), owed != 0 ? std::optional(std::abs(owed)) : std::nullopt);
        }
    }
    // What the new year's opening rows of the party carry of the document: home and in its currency.
    std::pair<double, double> carried(const Case& c, const std::string& document) {
        const Db::Recordset sums = db().query(
            std::string("SELECT COALESCE(SUM(Balance_Amount), 0) AS Home, COALESCE(SUM(Balance_FCAmount), 0) AS FC"
                        " FROM ") + (c.party == C ? "Customer_OB" : "Vendor_OB") +
                " WHERE Ref_No = ? AND COALESCE(OB_Inv_No, '') <> ''",
            {document});
        return {sums["Home"].toDouble(), sums["FC"].toDouble()};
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
    const Open offeredWhileChequesWait = offered(), openWhileChequesWait = openNow(),
               openInItsCurrency = openNow("Fcbalance");
    for (size_t i = 0; i < std::size(kCases); ++i) {
        const Case& c = kCases[i];
        SCOPED_TRACE(c.name);
        const std::string document = *c.number ? std::string(c.number) : moneyOf[i];
        if (c.offered) {
            expectOffered(at(offeredWhileChequesWait, document), at(kOfferedWhileChequesWait, c.name));
        }
        // The to-do list reads what the answer reads now.
        SCOPED_TRACE("while cheques wait");
        expectAlikeNow(c, document, *c.number ? std::string() : document, at(openWhileChequesWait, document).value_or(0),
                       at(openInItsCurrency, document).value_or(0), true);
    }
    // Each party's answers now add up to its sub-ledger: a document owed until its cheque or card
    // clears is among them.
    for (const PartyKind party : {C, V}) {
        double sum = 0;
        for (const auto& [document, owed] : byDocument(AMBBank::OpenItemsNow(db(), {.party = party})))
            sum += owed;
        EXPECT_NEAR(sum, ledgerOn(party, Text::DateTime::fromDate(2099, 12, 31)), 0.000001)
            << AMBSystem::PartyKindName(party) << " now, while cheques wait";
    }
    for (size_t i = 0; i < std::size(kCases); ++i) {
        settle(kCases[i], moneyOf[i]);
        if (kCases[i].takenAgain != 0) moneyOf[i] = takeAgain(kCases[i]);
    }
    bool closed = false;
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
                // After the close, what it kept at home is carried into the new year.
                if (closed) expectOpen(Text::DateTime::fromDate(2026, 6, 1), {{moneyOf[i], c.money.cleared}});
            }
        }
    };

    eachCase([&](const Case& c, const std::string& document, const Owed& owed) {
        const Owed fc = owedInItsCurrency(c, owed);
        expectOpen(kChequeDate, {{document, owed.documentDay}}, {{document, fc.documentDay}});
        expectOpen(kBetween, {{document, owed.between}}, {{document, fc.between}});
        expectOpen(kCleared, {{document, owed.cleared}}, {{document, fc.cleared}});
        expectAlikeNow(c, document, document == c.number ? std::string() : document, owed.cleared, fc.cleared);
    });
    for (const Text::DateTime& day : {kChequeDate, kReceived, kBetween, kDishonoured, kCleared}) {
        SCOPED_TRACE(day.toIsoDate());
        expectTheLedgerOn(day);
    }
    EXPECT_TRUE(OpenItemChecks::OpenItemsMatchBalances(db()));

    // Across the close each document owes what it owed at the year's end, as on the new year's
    // first day and now.
    closeTheYear();
    closed = true;
    const Text::DateTime newYear = Text::DateTime::fromDate(2026, 6, 1), secondDay = newYear.addDays(1);
    for (const Case& c : kCases) {
        if (c.inTheNewYear == 0) continue;
        Case rest = c;
        rest.settled = c.inTheNewYear;
        SCOPED_TRACE(c.name);
        takeMoney(rest, secondDay);
    }
    eachCase([&](const Case& c, const std::string& document, const Owed& owed) {
        const Owed fc = owedInItsCurrency(c, owed);
        expectOpen(newYear, {{document, owed.cleared}}, {{document, fc.cleared}});
        const double left = owed.cleared - c.inTheNewYear, leftFC = fc.cleared - c.inTheNewYear;
        expectOpen(secondDay, {{document, left}}, {{document, leftFC}});
        expectAlikeNow(c, document, document == c.number ? std::string() : document, left, leftFC);
        const auto [home, foreign] = carried(c, document);
        EXPECT_NEAR(home, owed.cleared, 0.000001) << "opening row";
        EXPECT_NEAR(foreign, fc.cleared, 0.000001) << "opening row, in its currency";
    });
    expectTheLedgerOn(newYear);
    expectTheLedgerOn(secondDay);
    EXPECT_TRUE(OpenItemChecks::OpenItemsMatchBalances(db()));
}

AMB_DATABASE_TEST_SUITE(OwedAlikeTest);

}  // namespace
}  // namespace OwedAlikeTesting
