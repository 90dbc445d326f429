// Issued cheques: posted once at their first status change, reversed when returned; and what a
// status change writes into the document a cheque came from.

#include <gtest/gtest.h>

#include "Components/AMBAccounts/AccountsPayable.h"
#include "Components/AMBBank/tests/ChequeFixture.h"

namespace {

using namespace ChequeTesting;
using AMBBank::ChequeRegister;
using Lines = std::vector<std::string>;

// Takes cheques through status changes and compares the ledger lines, balances and document rows
// that result. A test describes a cheque, usually with payment(), and stores it beside its
// document, for example through addPaid() or addCashPurchase(). It then changes the status with
// issue() or save(), or runs Cheque_Process directly on the stored cheque. The document has to be
// stored first, because posting depends on its allocations and its processed flag. Cases of one
// test share a database, so they stay apart by using their own numbers, by rolling back a
// transaction or by deleting their rows.
class IssuedChequeTest : public ChequeTest {
protected:
    // A payment of 120 to the vendor; allocated against a purchase invoice unless an advance.
    Cheque payment(const std::string& type, bool card = false) {
        // The party follows the start of the type in any letter case: GENERAL gives the general
        // account and CUSTOMER the customer. Whatever else comes, Cash Purchase included, falls to
        // the vendor.
        Cheque c;
        c.type = type;
        c.status = "In Transit";
        c.sourceNo = "DCHOPAY0003";
        const std::string upper = Text::UCase(type);
        c.party = upper.find("GENERAL") == 0 ? kGeneral : upper.find("CUSTOMER") == 0 ? kCustomer : kVendor;
        c.partyName = "Beta Supplies";
        c.amount = c.fcAmount = 120;
        if (card) {
            // A card payment has a null cheque number, not an empty text. ReversalTexts needs the
            // full card number here to show that only its last four digits reach a ledger comment.
            c.chequeNo = Db::Value();
            c.cardNo = "4000 1234 5678 4111";  // as rows stored before numbers were masked
        }
        return c;
    }
    // A cash purchase of 120 from the vendor, processed and paid by cheque or card: its payable
    // line against general expenses.
    void addCashPurchase(const std::string& number, const std::string& paymentType) {
        // The identity is read from the digits after the seven-character prefix, so DCHOCPU3000
        // gives 3000. A number with no digit at that position makes std::stoi throw.
        db().execute("INSERT INTO Cash_Purchase_Master (Cash_Pur_Inv_No, Cash_Pur_Inv_Identity, Cash_Pur_Inv_Date,"
                     " Company_Prefix, Branch_Prefix, Document_Prefix, Vendor_Code, process_Flag, Payment_Type,"
                     " Currency_Code, Cash_Pur_Inv_Amount, Cash_Pur_Inv_FC_Amount, Balance_Amount, Balance_FCAmount)"
                     " VALUES (?, ?, ?, 'DC', 'HO', 'CPU', ?, 1, ?, 'USD', 120, 120, 120, 120)",
                     {number, int64_t{std::stoi(number.substr(7))}, kDate, kVendor, paymentType});
        AMBAccounts::AccountsPayable payable;
        payable.AdoConnectionObject = &db();
        payable.AccountNo = kPayable;
        payable.VendorCode = kVendor;
        payable.DocumentNo = number;
        payable.DocumentPrefix = "CPU";
        payable.APLDate = kDate;
        payable.CurrencyCode = "USD";
        payable.CurrencySymbol = "$";
        payable.APLCreditAmount = payable.FCAPLCreditAmount = 120;
        payable.LastUpdate = kStamp;
        ASSERT_TRUE(payable.AP_Insert_Transaction()) << payable.ErrDesc();
        // The payable account is credited 120 and general expenses debited 120, so the pair
        // balances. When the cheque clears, a debit of 120 on the same payable account cancels the
        // first of these lines.
        for (const AMBAccounts::PostingLine& l : {line(kPayable, number, 0, 120), line(kGeneral, number, 120, 0)}) {
            std::string why;
            ASSERT_TRUE(AMBAccounts::PostLedgerLine(l, &db(), why)) << why;
        }
    }
    // Stores the cheque, its payment of 120 and a purchase invoice of 500. The invoice exists even
    // when no rows are given, but the payment settles part of it only through rows, which
    // therefore name DCHOPIN0001. Advances pass an empty list.
    void addPaid(const Cheque& c, bool advance, const std::vector<Allocation>& rows) {
        addCheque(c);
        addPayment(c.sourceNo, 120, advance);
        addDocument("Purchase_Invoice_Master", "Purchase_Inv_No", "DCHOPIN0001", 500);
        if (!rows.empty()) allocate(false, c.sourceNo, 1, rows);
    }
    // Account and party balances only.
    std::map<std::string, double> ledgerBalances() {
        auto all = balances();
        // Drops the keys made of one letter, a colon and more text, unless that letter is C or V.
        // A key whose second character is not a colon stays. Since erase() returns the next
        // iterator, the loop steps forward itself only when it keeps an entry.
        for (auto it = all.begin(); it != all.end();)
            it = it->first.size() > 2 && it->first[1] == ':' && it->first[0] != 'C' && it->first[0] != 'V'
                     ? all.erase(it)
                     : std::next(it);
        return all;
    }
    // There is no WHERE clause, so this suits only tests that hold a single payment row.
    // PostingAndReturnByPayment stores one payment per case and asks by payment number instead.
    int processedFlag() { return value("SELECT PDC_Processed_Flag FROM Payment_Master").toInt(); }
};

// Posted at its first status change, returned in a later save: the return undoes exactly what
// the posting wrote, and the settled invoice and the payment are as before their settlement.
TEST_P(IssuedChequeTest, PostingAndReturnByPayment) {
    struct Case {
        const char* name;
        std::string type;
        bool card = false;
        bool advance = false;
        std::vector<Allocation> allocation;
        Lines posted;
    };
    // Paying 100 with a discount of 5 settles 105 of the invoice: the party's account is debited
    // 105, the bank credited 100 and the discount account credited 5. The remaining 20 of the 120
    // payment is not allocated and posts nothing.
    const std::vector<Allocation> settled{{"DCHOPIN0001", "Purchase Invoice", 100, 5}};
    // An allocated payment posts only what its rows settle, so a row of 60 gives two lines of 60.
    // Advances and general payments have no rows and post the full 120. Paying by card changes
    // only the credit side, from kBank to kCardAccount.
    const Case cases[] = {
        {"vendor payment", "Vendor Payment", false, false, settled,
         {kPayable + " D 105", kBank + " C 100", kPurchaseDiscount + " C 5"}},
        {"vendor card payment", "Vendor Payment", true, false, settled,
         {kPayable + " D 105", kCardAccount + " C 100", kPurchaseDiscount + " C 5"}},
        {"vendor advance", "Vendor Payment", false, true, {}, {kAdvancePaid + " D 120", kBank + " C 120"}},
        {"vendor payment with an open balance", "Vendor Payment", false, false,
         {{"DCHOPIN0001", "Purchase Invoice", 60}}, {kPayable + " D 60", kBank + " C 60"}},
        {"customer payment with a discount", "Customer Payment", false, false, settled,
         {kReceivable + " D 105", kBank + " C 100", kPurchaseDiscount + " C 5"}},
        {"customer advance", "Customer Payment", false, true, {}, {kReceivable + " D 120", kBank + " C 120"}},
        {"general payment", "General Payment", false, false, {}, {kGeneral + " D 120", kBank + " C 120"}},
        {"general card payment", "General Payment", true, false, {}, {kGeneral + " D 120", kCardAccount + " C 120"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cheque cheque = payment(c.type, c.card);
        // Cases are not rolled back, so each needs its own cheque, payment and invoice numbers.
        // The first case gets DCHOPDC2000 and DCHOPAY2000; the invoice is numbered after the
        // increment and becomes DCHOPIN1.
        cheque.pdcNo = "DCHOPDC" + std::to_string(2000 + n);
        cheque.sourceNo = "DCHOPAY" + std::to_string(2000 + n);
        ++n;
        addCheque(cheque);
        addPayment(cheque.sourceNo, 120, c.advance);
        const std::string invoice = "DCHOPIN" + std::to_string(n);
        addDocument("Purchase_Invoice_Master", "Purchase_Inv_No", invoice, 500);
        std::vector<Allocation> rows = c.allocation;
        // The case table names a placeholder invoice. The copied rows are pointed at the invoice
        // just stored for this case, otherwise the settlement would refer to a document that this
        // test does not create.
        for (Allocation& a : rows) a.documentNo = invoice;
        if (!rows.empty()) allocate(false, cheque.sourceNo, 1, rows);
        // Taken after the setup and before the first status change. Balances may carry over from
        // earlier cases, so the return is measured against this snapshot and not against zero.
        const auto before = ledgerBalances();

        ASSERT_TRUE(issue(cheque.pdcNo, "Outstanding")) << error;
        EXPECT_EQ(lines(cheque.sourceNo), c.posted);
        EXPECT_EQ(value("SELECT PDC_Processed_Flag FROM Payment_Master WHERE Payment_No = ?", {cheque.sourceNo}).toInt(), 1);
        ASSERT_TRUE(issue(cheque.pdcNo, "Outstanding")) << error;  // posted once
        EXPECT_EQ(lines(cheque.sourceNo).size(), c.posted.size());

        ASSERT_TRUE(issue(cheque.pdcNo, "Returned")) << error;
        // A return keeps the posted lines and appends their mirror images in the same order. The
        // letter after the found space is swapped, so a line ending in " D 105" is expected again
        // with " C 105", the account and amount unchanged.
        Lines both = c.posted;
        for (std::string line : c.posted) {
            const size_t side = line.find(" D ") != std::string::npos ? line.find(" D ") : line.find(" C ");
            line[side + 1] = line[side + 1] == 'D' ? 'C' : 'D';
            both.push_back(line);
        }
        EXPECT_EQ(lines(cheque.sourceNo), both);
        // The doubles are compared exactly. This works because the amounts posted here, such as
        // 100, 5 and 120, are whole numbers that a double adds and subtracts without rounding.
        EXPECT_EQ(ledgerBalances(), before);
        const Db::Recordset paid = db().query("SELECT * FROM Payment_Master WHERE Payment_No = ?", {cheque.sourceNo});
        // The flag set to 1 by the posting must fall back to 0, and the payment's balance must be
        // the full 120 again, as if no part had been allocated.
        EXPECT_EQ(paid["PDC_Processed_Flag"].toInt(), 0);
        EXPECT_EQ(paid["Payment_Status"].toString(), "Returned");
        EXPECT_EQ(paid["Cheque_NSF_Flag"].toInt(), 1);
        EXPECT_DOUBLE_EQ(paid["Balance_Amount"].toDouble(), 120);
        EXPECT_DOUBLE_EQ(value("SELECT Balance_Amount FROM Purchase_Invoice_Master WHERE Purchase_Inv_No = ?", {invoice})
                             .toDouble(),
                         500);
    }
}

TEST_P(IssuedChequeTest, ReturnedFromInTransitPostsAndReversesInOneSave) {
    // The cheque is still In Transit and nothing has been posted when it is returned. The single
    // save therefore has to write the three posting lines first and then their three reversals;
    // reversing alone would leave the accounts out by the full amounts.
    const Cheque cheque = payment("Vendor Payment");
    addPaid(cheque, false, {{"DCHOPIN0001", "Purchase Invoice", 100, 5}});
    ASSERT_TRUE(issue(cheque.pdcNo, "Returned")) << error;
    EXPECT_EQ(lines(cheque.sourceNo), (Lines{kPayable + " D 105", kBank + " C 100", kPurchaseDiscount + " C 5",
                                             kPayable + " C 105", kBank + " D 100", kPurchaseDiscount + " D 5"}));
    EXPECT_EQ(processedFlag(), 0);
    // The discount account holds two lines by now, the posting and its reversal. Ordering by GL_ID
    // puts the posting first, so this is its text. It gives the party code twice, as DC0007 and
    // then without its first two characters.
    EXPECT_EQ(value("SELECT GL_Description FROM General_Ledger WHERE Account_No = ? ORDER BY GL_ID", {kPurchaseDiscount})
                  .toString(),
              "Payment Discount : Payment To - DC0007 : 0007 - Beta Supplies");
    // The payment credited the bank, so the debit line can only be the reversal. The text ends in
    // 0003, the last digits of DCHOPAY0003.
    EXPECT_EQ(value("SELECT BL_Comments FROM Bank_Ledger WHERE BL_Debit_Amount > 0").toString(),
              "Returned Cheque No.123456 : Payment No. 0003");
    // Undoing the settlement clears the paid amount, restores the invoice balance to 500 and
    // removes the adjustment rows, so no trace of the allocation of 100 plus 5 stays on the
    // payables side.
    EXPECT_DOUBLE_EQ(value("SELECT Paid_Amount FROM Purchase_Invoice_Master").toDouble(), 0);
    EXPECT_DOUBLE_EQ(value("SELECT Balance_Amount FROM Purchase_Invoice_Master").toDouble(), 500);
    EXPECT_EQ(value("SELECT COUNT(*) FROM AP_Adjustment_Detail").toInt(), 0);
}

TEST_P(IssuedChequeTest, AnAlreadyPostedPaymentPostsNothing) {
    const Cheque cheque = payment("Vendor Payment");
    addPaid(cheque, false, {{"DCHOPIN0001", "Purchase Invoice", 100}});
    // Setting the flag by hand imitates a payment that was posted earlier. The status must still
    // reach the payment, although no ledger line is written. The same missing preferences make an
    // unposted payment fail in MissingPreferencesRefuseBeforeAnyLine.
    db().execute("UPDATE Payment_Master SET PDC_Processed_Flag = 1");
    db().execute("DELETE FROM Default_Purchase_Preferences");  // not read
    ASSERT_TRUE(issue(cheque.pdcNo, "Outstanding")) << error;
    EXPECT_TRUE(lines(cheque.sourceNo).empty());
    EXPECT_EQ(value("SELECT Payment_Status FROM Payment_Master").toString(), "Outstanding");
}

TEST_P(IssuedChequeTest, CashPurchasePostsWhenCleared) {
    struct Case {
        const char* name;
        std::string status;
        Db::Value bankName = "First Bank";
        bool card = false;
        Lines lines;
    };
    // Only the exact text "Cleared" posts a cash purchase; "cleared" does not. A return posts
    // nothing either, since there is no clearing to undo. The credit goes to the bank, to
    // kCashPurchase when the bank name is null, or to the card account for a card.
    const Case cases[] = {
        {"cleared", "Cleared", "First Bank", false, {kPayable + " D 120", kBank + " C 120"}},
        {"cleared, no bank name", "Cleared", Db::Value(), false, {kPayable + " D 120", kCashPurchase + " C 120"}},
        {"card, cleared", "Cleared", "First Bank", true, {kPayable + " D 120", kCardAccount + " C 120"}},
        {"status in another case", "cleared", "First Bank", false, {}},
        {"returned", "Returned", "First Bank", false, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cheque cheque = payment("Cash Purchase", c.card);
        cheque.pdcNo = "DCHOPDC" + std::to_string(3000 + n);
        cheque.sourceNo = "DCHOCPU" + std::to_string(3000 + n++);
        cheque.bankName = c.bankName;
        addCheque(cheque);
        addCashPurchase(cheque.sourceNo, c.card ? "Credit Card" : "Cheque");
        // The purchase already has its own two lines before the cheque changes status. Their
        // number is kept so that they can be cut from the front later, leaving only what the
        // status change added.
        const Lines processing = lines(cheque.sourceNo);
        ASSERT_TRUE(issue(cheque.pdcNo, c.status)) << error;
        Lines cleared = lines(cheque.sourceNo);
        cleared.erase(cleared.begin(), cleared.begin() + static_cast<std::ptrdiff_t>(processing.size()));
        EXPECT_EQ(cleared, c.lines);
        // Owed to the vendor until its cheque clears, settled from then on.
        EXPECT_EQ(value("SELECT Settlement_Date FROM Cash_Purchase_Master WHERE Cash_Pur_Inv_No = ?", {cheque.sourceNo})
                      .isNull(),
                  c.lines.empty());
        // The status is copied in the letter case it was given, even where that spelling posts
        // nothing.
        EXPECT_EQ(value("SELECT Status FROM Cash_Purchase_Master WHERE Cash_Pur_Inv_No = ?", {cheque.sourceNo}).toString(),
                  c.status);
        // The money side names the vendor by its code, as the payable line does.
        const Db::Recordset named = db().query(
            "SELECT GL_Description FROM General_Ledger WHERE Document_No = ? AND GL_Description LIKE ? ORDER BY GL_ID",
            {cheque.sourceNo, "Cash Purchase : " + kVendor.substr(2) + " - Beta Supplies%"});
        // Both added lines must carry this text, so a posting case finds two and the others none.
        // The lines written while processing the purchase must not match the pattern.
        EXPECT_EQ(named.recordCount(), c.lines.size());
    }
}

TEST_P(IssuedChequeTest, MissingPreferencesRefuseBeforeAnyLine) {
    struct Case {
        const char* name;
        const char* change;
        bool advance;
        std::string error;
    };
    const Case cases[] = {
        {"no purchase preferences", "DELETE FROM Default_Purchase_Preferences", false,
         "Set the Default Purchase Discount Account in Purchase Preferences.."},
        {"vendor advance without account", "UPDATE Default_Account_Preferences SET AdvPmt_Account_No = NULL", true,
         "Set the Advanced Payment Account in Default Account Preferences."},
        {"discount without account", "UPDATE Default_Purchase_Preferences SET Discount_Account_No = ''", false,
         "Invalid Discount Account set the Account Preferences.."},
        {"card payment without card account",
         "UPDATE Default_Account_Preferences SET CreditCard_Payment_Account_No = NULL", false,
         "Set the Credit Card Payment Account in Default Account Preferences."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes shared preferences and reuses the same document numbers. The rollback
        // at the end restores the preferences and removes the rows before the next case begins.
        db().begin();
        db().execute(c.change);
        // The case name decides the means of payment: rfind at position 0 is a prefix test, so
        // only a name starting with "card" gives a card cheque. Renaming a case can change what it
        // tests.
        const Cheque cheque = payment("Vendor Payment", std::string(c.name).rfind("card", 0) == 0);
        addPaid(cheque, c.advance,
                c.advance ? std::vector<Allocation>{} : std::vector<Allocation>{{"DCHOPIN0001", "Purchase Invoice", 100, 5}});
        ChequeRegister r = registerOf(cheque.pdcNo, db());
        EXPECT_FALSE(r.Cheque_Process());
        EXPECT_EQ(r.ErrDesc(), c.error);
        // Checked before the rollback, so an empty result means that no line was written at all,
        // not that lines were written and then undone.
        EXPECT_TRUE(lines(cheque.sourceNo).empty());
        EXPECT_EQ(processedFlag(), 0);
        db().rollback();
    }
}

// What a status change writes into the cheque's document, by status and document type.
TEST_P(IssuedChequeTest, StatusReachesTheSourceDocument) {
    struct Case {
        std::string type;
        std::string status;
        const char* table;  // nullptr: no document is written
        const char* statusColumn;
        int cleared;
        int bounced;
    };
    // Cleared sets the first flag, Returned and Dis Honoured set the second, and Outstanding
    // leaves both at 0. A value of -1 means the flags are not checked for that table. The
    // upper-case type shows that types match in any letter case, and Petty Cash that an unmatched
    // type succeeds without writing.
    const Case cases[] = {
        {"Customer Receipt", "Cleared", "Receipt_Master", "Receipt_Status", 1, 0},
        {"Customer Receipt", "Outstanding", "Receipt_Master", "Receipt_Status", 0, 0},
        {"Vendor Receipt", "Dis Honoured", "Receipt_Master", "Receipt_Status", 0, 1},
        {"GENERAL RECEIPT", "Returned", "Receipt_Master", "Receipt_Status", 0, 1},
        {"Vendor Payment", "Cleared", "Payment_Master", "Payment_Status", 1, 0},
        {"Customer Payment", "Returned", "Payment_Master", "Payment_Status", 0, 1},
        {"General Payment", "Outstanding", "Payment_Master", "Payment_Status", 0, 0},
        {"Cash Memo", "Dis Honoured", "Cash_Memo_Master", "Status", -1, -1},
        {"Cash Purchase", "Returned", "Cash_Purchase_Master", "Status", -1, -1},
        {"Petty Cash", "Returned", nullptr, nullptr, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " " + c.status);
        db().begin();
        Cheque cheque;
        cheque.type = c.type;
        cheque.status = c.status;
        // All four documents carry this one number, so only the cheque's type can select the
        // table. A wrong choice shows up as a changed status in another table.
        cheque.sourceNo = "DCHODOC0009";
        const std::string upper = Text::UCase(c.type);
        cheque.party = upper.find("GENERAL") == 0 ? kGeneral : upper.find("VENDOR") == 0 ? kVendor : kCustomer;
        addCheque(cheque);
        addReceipt(cheque.sourceNo, 100);
        addPayment(cheque.sourceNo, 100, true);
        db().execute("INSERT INTO Cash_Memo_Master (Cash_Memo_No) VALUES ('DCHODOC0009')");
        db().execute("INSERT INTO Cash_Purchase_Master (Cash_Pur_Inv_No) VALUES ('DCHODOC0009')");
        ChequeRegister r = registerOf(cheque.pdcNo, db());
        EXPECT_TRUE(r.Cheque_Process()) << r.ErrDesc();
        for (const char* table : {"Receipt_Master", "Payment_Master", "Cash_Memo_Master", "Cash_Purchase_Master"}) {
            const Db::Recordset row = db().query(std::string("SELECT * FROM ") + table);
            const bool written = c.table && std::string(table) == c.table;
            const char* column = std::string(table) == "Receipt_Master"   ? "Receipt_Status"
                                 : std::string(table) == "Payment_Master" ? "Payment_Status"
                                                                          : "Status";
            // A table that is not the target must keep what the setup left there: either null,
            // shown as an empty text, or Outstanding. Only the target may hold the new status.
            EXPECT_EQ(row[column].isNull() ? "" : row[column].toString(),
                      written ? c.status : row[column].isNull() ? "" : "Outstanding")
                << table;
            if (written && c.cleared >= 0) {
                EXPECT_EQ(row["Cheque_Cleared_Flag"].toInt(), c.cleared);
                EXPECT_EQ(row["Cheque_NSF_Flag"].toInt(), c.bounced);
            }
        }
        db().rollback();
    }
}

TEST_P(IssuedChequeTest, ReversalTexts) {
    struct Case {
        std::string type;
        std::string status;
        bool card;
        std::string comment;
    };
    // The wording follows the means of payment: a card line says CreditCard No. and masks 4000
    // 1234 5678 4111 down to its last four digits, while a cheque line gives the whole cheque
    // number.
    const Case cases[] = {
        {"General Payment", "Returned", false, "Returned Cheque No.123456 : Payment No. 0003"},
        {"General Payment", "Returned", true, "Returned CreditCard No.**** **** **** 4111 : Payment No. 0003"},
        {"General Receipt", "Dis Honoured", true, "Dis Honoured CreditCard No.**** **** **** 4111 : Receipt No. 0003"},
        {"General Receipt", "Returned", false, "Returned Cheque No.123456 : Payment No. 0003"},
        {"Customer Payment", "Dis Honoured", false, "Dis Honoured Cheque No.123456 : Receipt No. 0003"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " " + c.status);
        db().begin();
        Cheque cheque = payment(c.type, c.card);
        // payment() starts a cheque as In Transit, the state of one that was issued. A received
        // cheque starts as Outstanding.
        if (c.type == "General Receipt") cheque.status = "Outstanding";
        addCheque(cheque);
        addReceipt(cheque.sourceNo, 120);
        addPayment(cheque.sourceNo, 120, true);
        // Once committed, the setup can no longer be rolled back, which is why this test cleans up
        // with deletes at the end of each case.
        db().commit();
        ASSERT_TRUE(save(cheque.pdcNo, c.status)) << error;
        // The highest GL_ID belongs to the line written last, which comes from the reversal and
        // not from the original posting.
        EXPECT_EQ(value("SELECT GL_Comments FROM General_Ledger ORDER BY GL_ID DESC").toString(), c.comment);
        // The next case stores the same cheque, receipt and payment numbers, so these rows have to
        // go first. Balances are kept apart from the ledger lines and are reset separately;
        // customers are included because one case is a customer payment, and no case uses a
        // vendor.
        for (const char* table : {"General_Ledger", "Bank_Ledger", "Accounts_Receivable_Ledger", "PDC_Master",
                                  "Receipt_Master", "Payment_Master"})
            db().execute(std::string("DELETE FROM ") + table);
        db().execute("UPDATE Chart_Of_Accounts SET Account_Balance = 0");
        db().execute("UPDATE Customer_Master SET Customer_Balance = 0, Customer_FC_Balance = 0");
    }
}

AMB_DATABASE_TEST_SUITE(IssuedChequeTest);

}  // namespace
