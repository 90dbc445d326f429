/*
 * Puts a bank database into the state in which a cheque's status change begins, runs that change
 * through ChequeRegister, and reads the outcome back as balances and ledger lines. A test stores
 * the cheque and, under the same source number, its receipt or payment. It then adds open
 * documents, posts them and allocates the cheque's money to them. The order matters: postOpen
 * updates a row that addDocument has inserted, and allocations must be stored before the save that
 * settles them. The helpers share the connection from db(), while registerOf and save also accept
 * another one, so a second user can be played. The outcome of a save stays behind in the error
 * member.
 */
#pragma once
// The cheque register's tests: the bank fixture with a customer, a vendor and a card clearing
// account, cheques as the receipt and payment processing stores them, receipts and payments
// allocated and settled as their forms leave them, and the register's save of one row.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Components/AMBAccounts/AccountsPayable.h"
#include "Components/AMBAccounts/AccountsReceivable.h"
#include "Components/AMBAccounts/GeneralLedger.h"
#include "Components/AMBBank/ChequeRegister.h"
#include "Components/AMBBank/PDC.h"
#include "Components/AMBBank/tests/BankFixture.h"
#include "Database/Invariants/BankChecks.h"
#include "Database/Invariants/PartyChecks.h"
#include "Platform/Text/Strings.h"

namespace ChequeTesting {

using namespace BankTesting;

// The cheque, due, deposit and register dates all differ, so a date found in a stored row shows
// which of them was used. This one also dates the documents and the applied allocations.
inline const Text::DateTime kChequeDate = Text::DateTime::fromDate(2026, 3, 10);
inline const Text::DateTime kDueDate = Text::DateTime::fromDate(2026, 3, 15);
inline const Text::DateTime kDepositDate = Text::DateTime::fromDate(2026, 3, 16);  // the day after its due date
// The day the user gives the register for a status change.
inline const Text::DateTime kRegisterDay = Text::DateTime::fromDate(2026, 5, 4);

inline const std::string kCustomer = "DC0001";
inline const std::string kVendor = "DC0007";
// postDocumentLines writes the party lines on these two accounts and moves their balances by the
// same amounts, so customer documents meet kReceivable and vendor documents kPayable.
inline const std::string kReceivable = "DCHOAS11001";
inline const std::string kPayable = "DCHOLI21001";
inline const std::string kSalesDiscount = "DCHOIN41102";
inline const std::string kPurchaseDiscount = "DCHOIN41302";
inline const std::string kWriteOff = "DCHOEX51103";
inline const std::string kAdvanceReceived = "DCHOLI21004";
inline const std::string kAdvancePaid = "DCHOAS11003";
inline const std::string kCardAccount = "DCHOAS11106";  // added by the fixture; not a bank account
inline const std::string kGeneral = "DCHOEX51105";     // General Expenses
inline const std::string kCashPurchase = "DCHOAS11101";

// A PDC_Master row as the processing of its document stores it.
struct Cheque {
    std::string pdcNo = "DCHOPDC1001";
    std::string type = "Customer Receipt";
    // Must match the number given to addReceipt or addPayment, since nothing here creates that
    // document. Its fifth to seventh characters become the stored source prefix.
    std::string sourceNo = "DCHOREC0005";
    std::string status = "Outstanding";
    double amount = 100;
    // Not derived from amount: a test that changes one sets the other itself.
    double fcAmount = 100;
    std::string party = kCustomer;
    std::string partyName = "Alpha Traders";
    Db::Value chequeNo = "123456";
    // Null means no card. Setting it makes addCheque store a card name too, but chequeNo and
    // bankName keep their defaults unless the test clears them.
    Db::Value cardNo;
    Db::Value bankName = "First Bank";
    Db::Value depositDate = kDepositDate;
    Text::DateTime dueDate = kDueDate;
};

// One allocation row: the document it settled and the amounts in the allocation's currency.
struct Allocation {
    // Tests fill this struct by position, as in {"DCHOINV0001", "Invoice", 100, 5, 1} for 100
    // allocated, 5 discount and 1 written off, so reordering the fields would silently change what
    // those lists mean.
    std::string documentNo;
    std::string documentType = "Invoice";
    double allocated = 0;
    double discount = 0;
    // Stored for receipts only, like vendorCust: allocate leaves both out of a payment's rows.
    double writeOff = 0;
    Db::Value vendorCust;
};

class ChequeTest : public BankTest {
protected:
    // The base set-up runs first because the rest builds on its database. The UPDATE needs an
    // existing preferences row for company DC and branch HO; without one it would change nothing
    // and raise no error. Receipts and payments by card share one clearing account.
    void SetUpCase() override {
        BankTest::SetUpCase();
        LedgerChecks::AddAccount(db(), kCardAccount, "DCHOAS111");
        PartyChecks::AddCustomer(db(), kCustomer);
        PartyChecks::AddVendor(db(), kVendor);
        db().execute("UPDATE Default_Account_Preferences SET CreditCard_Receipt_Account_No = ?,"
                     " CreditCard_Payment_Account_No = ? WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO'",
                     {kCardAccount, kCardAccount});
    }

    void addCheque(const Cheque& c) {
        // "DCHOREC0005" gives "REC" and "DCHOPAY0003" gives "PAY". A number shorter than four
        // characters makes substr throw std::out_of_range.
        const std::string prefix = c.sourceNo.substr(4, 3);
        // Literals stand between the placeholders, so the parameters follow the question marks and
        // not the columns: sourceNo is the 12th parameter but fills the 16th column, after four
        // literals. The currency is stored as USD with the foreign flag 0 whatever fcAmount holds.
        db().execute(
            "INSERT INTO PDC_Master (PDCNo, Company_Prefix, Branch_Prefix, Document_Prefix, PDCDate, PDCDueDate,"
            " CustomerID, CustomerName, ChequeNo, BankName, BankID, ChequeAmount, TransactionType, Status, Cleared,"
            " Source_No, Source_Prefix, Cheque_FCAmount, Foreign_Currency_Flag, Currency_Code, Currency_Symbol,"
            " PDC_Comments, Last_Update, CreditCard_Name, CreditCard_No, Deposit_Date)"
            " VALUES (?, 'DC', 'HO', 'PDC', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'No', ?, ?, ?, 0, 'USD', '$', 'From the bank', ?,"
            " ?, ?, ?)",
            {c.pdcNo, kChequeDate, c.dueDate, c.party, c.partyName, c.chequeNo, c.bankName, kBank, c.amount, c.type,
             c.status, c.sourceNo, prefix, c.fcAmount, kStamp, c.cardNo.isNull() ? Db::Value() : Db::Value("Visa"),
             c.cardNo, c.depositDate});
    }

    // The whole amount starts as open balance, in both currencies alike, so 100 is stored as
    // amount 100 and balance 100 twice over. The party is kCustomer, regardless of the party set
    // on the Cheque.
    void addReceipt(const std::string& receiptNo, double amount, bool advance = false) {
        db().execute("INSERT INTO Receipt_Master (Receipt_No, Receipt_To_Code, Receipt_Amount, Receipt_FCAmount,"
                     " Balance_Amount, Balance_FCAmount, Advance_Payment_Flag, Receipt_Status)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, 'Outstanding')",
                     {receiptNo, kCustomer, amount, amount, amount, amount, advance ? 1 : 0});
    }
    // The vendor's counterpart of addReceipt. The foreign amount column is spelled
    // Payment_FC_Amount here, against Receipt_FCAmount there.
    void addPayment(const std::string& paymentNo, double amount, bool advance = false) {
        db().execute("INSERT INTO Payment_Master (Payment_No, Payment_To_Code, Payment_Amount, Payment_FC_Amount,"
                     " Balance_Amount, Balance_FCAmount, Advance_Payment_Flag, Payment_Status)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, 'Outstanding')",
                     {paymentNo, kVendor, amount, amount, amount, amount, advance ? 1 : 0});
    }
    // An open document of the given total in its table.
    // A foreign document gives its foreign total too.
    void addDocument(const std::string& table, const std::string& key, const std::string& documentNo, double total,
                     std::optional<double> fcTotal = {}) {
        // Vouchers keep their settled sums in Adjusted columns, the other tables in Paid columns;
        // the balance columns have the same names in both.
        const bool memo = table == "Voucher_Master";
        // Table and column names are joined into the text because SQL cannot bind identifiers; the
        // values are bound. A total of 200 without fcTotal gives 0 settled and 200 open in both
        // currencies.
        db().execute("INSERT INTO " + table + " (" + key + ", " + (memo ? "Adjusted_Amount, Adjusted_FCAmount" :
                     "Paid_Amount, Paid_FC_Amount") + ", Balance_Amount, Balance_FCAmount) VALUES (?, 0, 0, ?, ?)",
                     {documentNo, total, fcTotal.value_or(total)});
    }

    // An open document of addDocument's turned into what its processing leaves: processed, the
    // party's, its total its open balance, with the party's line and the ledger lines on sales (or
    // expenses) that balance it.
    void postOpen(const std::string& table, const std::string& key, const std::string& documentNo) {
        // `set` must hold exactly two placeholders, the party code and then the date, because the
        // UPDATE below binds them in that order ahead of the prefix and document number.
        // `customer` picks the party, the side of its line and the balancing account.
        struct Kind {
            const char* table;
            const char* set;
            bool customer;
        };
        // The document totals are copied from the open balance, so postOpen has to run before
        // anything is settled. With 50 of 200 already paid, the total would become 150.
        static const Kind kinds[] = {
            {"Sales_Invoice_Master", "Processed_Flag = 1, Customer_Code = ?, Sales_Inv_Date = ?,"
             " Sales_Inv_Total_Amount = Balance_Amount, Sales_Inv_FC_Total_Amount = Balance_FCAmount", true},
            {"Purchase_Invoice_Master", "Processed_Flag = 1, Vendor_Code = ?, Purchase_Inv_Date = ?,"
             " Purchase_Inv_Amount = Balance_Amount, Purchase_Inv_FC_Amount = Balance_FCAmount", false},
            {"Cash_Memo_Master", "Process_Flag = 1, Customer_Code = ?, Cash_Memo_Date = ?, Payment_Type = 'Cheque',"
             " Cash_Memo_Total_Amount = Balance_Amount, Cash_Memo_FC_Total_Amount = Balance_Amount", true},
            {"Cash_Purchase_Master", "process_Flag = 1, Vendor_Code = ?, Cash_Pur_Inv_Date = ?, Payment_Type = 'Cheque',"
             " Status = 'In Transit', Cash_Pur_Inv_Amount = Balance_Amount, Cash_Pur_Inv_FC_Amount = Balance_Amount",
             false},
            // a customer's debit memo
            {"Voucher_Master", "process_Flag = 1, Type = 'Customer', Accountno = ?, Voucher_Date = ?,"
             " Voucher_Amount = Balance_Amount, Voucher_FCAmount = Balance_FCAmount", true},
        };
        const Kind* kind = nullptr;
        for (const Kind& k : kinds)
            if (table == k.table) kind = &k;
        // Stops a table without an entry above before the null pointer is used. A fatal assertion
        // only returns from this helper, so the calling test goes on, marked as failed.
        ASSERT_NE(kind, nullptr) << table;
        const std::string prefix = documentNo.substr(4, 3);
        db().execute("UPDATE " + table + " SET " + kind->set + ", Company_Prefix = 'DC', Branch_Prefix = 'HO',"
                     " Document_Prefix = ? WHERE " + key + " = ?",
                     {kind->customer ? kCustomer : kVendor, kChequeDate, prefix, documentNo});
        // Reads the balances back from the row, so the posted lines carry the amounts addDocument
        // stored, including a separate foreign total.
        const Db::Recordset open = db().query("SELECT Balance_Amount, Balance_FCAmount FROM " + table + " WHERE " +
                                                  key + " = ?",
                                              {documentNo});
        // `customer` is passed twice: as the kind of party and as the side, since a customer's
        // document debits the party and a vendor's credits it. A sales invoice of 200 debits
        // kReceivable and credits DCHOIN41002; a purchase invoice of 200 credits kPayable and
        // debits kGeneral.
        postDocumentLines(documentNo, kind->customer, kind->customer, open["Balance_Amount"].toDouble(),
                          open["Balance_FCAmount"].toDouble(), kind->customer ? "DCHOIN41002" : kGeneral);
    }

    // A processed document's lines: the customer's (receivable) or vendor's (payable) line on the
    // side given, and the line on `other` that balances it.
    void postDocumentLines(const std::string& documentNo, bool customer, bool partyDebit, double total, double fcTotal,
                           const std::string& other) {
        const std::string prefix = documentNo.substr(4, 3);
        // Hides the fixture's member of the same name, so a posting failure here does not
        // overwrite the text left by the last save.
        std::string error;
        bool posted = false;
        if (customer) {
            AMBAccounts::AccountsReceivable line;
            line.AdoConnectionObject = &db();
            line.AccountNo = kReceivable;
            line.CustomerCode = kCustomer;
            line.DocumentNo = documentNo;
            line.DocumentPrefix = prefix;
            line.ARLDate = line.LastUpdate = kChequeDate;
            line.CurrencyCode = "USD";
            line.CurrencySymbol = "$";
            (partyDebit ? line.ARLDebitAmount : line.ARLCreditAmount) = total;
            (partyDebit ? line.FCARLDebitAmount : line.FCARLCreditAmount) = fcTotal;
            // The ledger posting runs only if the party line was inserted, and ErrDesc is read
            // while `line` is still in scope.
            posted = line.AR_Insert_Transaction() && line.AR_GLPosting();
            error = line.ErrDesc();
        } else {
            AMBAccounts::AccountsPayable line;
            line.AdoConnectionObject = &db();
            line.AccountNo = kPayable;
            line.VendorCode = kVendor;
            line.DocumentNo = documentNo;
            line.DocumentPrefix = prefix;
            line.APLDate = line.LastUpdate = kChequeDate;
            line.CurrencyCode = "USD";
            line.CurrencySymbol = "$";
            (partyDebit ? line.APLDebitAmount : line.APLCreditAmount) = total;
            (partyDebit ? line.FCAPLDebitAmount : line.FCAPLCreditAmount) = fcTotal;
            posted = line.AP_Insert_Transaction() && line.AP_GLPosting();
            error = line.ErrDesc();
        }
        // A failed party line ends the helper here, before a balancing line could be written
        // without its counterpart.
        ASSERT_TRUE(posted) << error;
        AMBAccounts::GeneralLedger balancing;
        balancing.AdoConnectionObject = &db();
        balancing.AccountNo = other;
        balancing.DocumentNo = documentNo;
        balancing.DocumentPrefix = prefix;
        balancing.GLDate = balancing.LastUpdate = kChequeDate;
        balancing.CurrencyCode = "USD";
        balancing.CurrencySymbol = "$";
        (partyDebit ? balancing.GLCreditAmount : balancing.GLDebitAmount) = total;
        (partyDebit ? balancing.FCGLCreditAmount : balancing.FCGLDebitAmount) = fcTotal;
        // Account balances move with debits positive. A customer debit of 200 gives +200 on the
        // receivable and -200 on `other`; a vendor credit of 200 gives -200 on the payable and
        // +200 on `other`. The two moves always add up to zero.
        const double moved = partyDebit ? total : -total;
        ASSERT_TRUE(balancing.GLInsert() && balancing.COAPosting(other, -moved) &&
                    balancing.COAPosting(customer ? kReceivable : kPayable, moved))
            << balancing.ErrDesc();
    }

    // Stores the allocation as the receipt or payment form does for a cheque: unapplied, for the
    // register to settle when it posts the party line.
    void allocate(bool receipt, const std::string& documentNo, double rate, const std::vector<Allocation>& rows) {
        // Receipts and payments keep their allocations in parallel tables that differ in this
        // prefix and in the receipt's three extra columns.
        const std::string side = receipt ? "AR" : "AP";
        db().execute("INSERT INTO " + side + "_Adjustment_Master (Adj_Document_No, Exchange_Rate) VALUES (?, ?)",
                     {documentNo, rate});
        // The rows hold amounts in the allocation's currency, and the rate turns them into the
        // other column of each pair: 100 at rate 4 stores Adjustment_Amount 400 and
        // Adjustment_FC_Amount 100. The column list, the placeholders (ten for a receipt, seven
        // for a payment) and the parameters all depend on `receipt` and must be changed together.
        // An empty list leaves just the master row.
        for (const Allocation& a : rows)
            db().execute("INSERT INTO " + side + "_Adjustment_Detail (Adj_Document_No, Document_No, Document_Type,"
                         " Adjustment_Amount, Adjustment_FC_Amount, Discount_Amount, Discount_FCAmount" +
                         (receipt ? ", WriteOff_Amount, WriteOff_FCAmount, VendorCust) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                                  : ") VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         receipt ? Db::Params{documentNo, a.documentNo, a.documentType, a.allocated * rate, a.allocated,
                                              a.discount * rate, a.discount, a.writeOff * rate, a.writeOff, a.vendorCust}
                                 : Db::Params{documentNo, a.documentNo, a.documentType, a.allocated * rate, a.allocated,
                                              a.discount * rate, a.discount});
    }

    // The allocation stored and applied, as a cash receipt or payment leaves it.
    void allocateApplied(bool receipt, const std::string& documentNo, double rate, const std::vector<Allocation>& rows) {
        // The rows have to be stored first, because ApplyAllocation is given only the side and the
        // document number, not the rows themselves.
        allocate(receipt, documentNo, rate, rows);
        std::string failure;
        const AMBBank::Settlement settlement{
            receipt ? AMBBank::AllocationSide::Receipt : AMBBank::AllocationSide::Payment, documentNo, 2, kChequeDate};
        ASSERT_TRUE(AMBBank::ApplyAllocation(db(), settlement, kChequeDate, failure)) << failure;
    }

    static std::pair<std::string, std::string> settledTable(const std::string& type, bool receipt) {
        // Both memo types live in the voucher table, so they are matched before the invoice types.
        if (type == "Credit Memo" || type == "Debit Memo") return {"Voucher_Master", "Voucher_No"};
        if (type == "Invoice") return {"Sales_Invoice_Master", "Sales_Inv_No"};
        if (type == "Direct Invoice") return {"Direct_Sales_Invoice_Master", "Dir_Sales_Inv_No"};
        if (type == "Direct Purchase Invoice") return {"Direct_Purchase_Invoice_Master", "Direct_Pur_Inv_No"};
        (void)receipt;
        // Serves "Purchase Invoice" and also any type not matched above, so a misspelt type ends
        // up here without an error.
        return {"Purchase_Invoice_Master", "Purchase_Inv_No"};
    }

    AMBBank::ChequeRegister registerOf(const std::string& pdcNo, Db::Connection& connection) {
        AMBBank::ChequeRegister r;
        // The register keeps a plain pointer, so the connection must outlive the returned object.
        r.AdoConnectionObject = &connection;
        r.PDCNo = pdcNo;
        r.LastUpdate = kStamp;
        r.Day = registerDay;
        return r;
    }
    // Copied into the register on each registerOf call, so a test that needs another day sets it
    // before saving.
    Text::DateTime registerDay = kRegisterDay;  // the day typed into the register

    // The register's save of one row: the status move and its consequences, in one transaction
    // that commits only when they succeed. errDesc_ keeps the refusal.
    bool save(const std::string& pdcNo, const std::string& status, Db::Connection* connection = nullptr) {
        Db::Connection& cn = connection ? *connection : db();
        // Opened before the register does any work, so that all its writes on this connection fall
        // inside the transaction. A refused change leaves without a commit.
        Db::Transaction transaction(cn);
        AMBBank::ChequeRegister r = registerOf(pdcNo, cn);
        const bool done = r.ChangeStatus(status);
        // Copied out because the register ends with this function. It is set on success too, so a
        // test checks a refusal's text before the next save.
        error = r.ErrDesc();
        if (done) transaction.commit();
        return done;
    }
    // Both run the same save on db(); the two names only let a test say whether its cheque is a
    // received or an issued one.
    bool receive(const std::string& pdcNo, const std::string& status) { return save(pdcNo, status); }
    bool issue(const std::string& pdcNo, const std::string& status) { return save(pdcNo, status); }

    // Every balance that a cheque moves: accounts, parties, settled documents and their owners,
    // keyed "tag" + key + "." + column in lower case.
    std::map<std::string, double> balances() {
        std::map<std::string, double> all;
        // The first column of each query is the key and the others become entries, hence the loop
        // from 1. An open invoice of 200 appears as "S:DCHOINV0001.balance_amount" with 200. The
        // tags keep the numbers of different tables apart, and lower case makes the keys
        // independent of how the database spells column names.
        const auto take = [&](const std::string& sql, const std::string& tag) {
            const Db::Recordset rows = db().query(sql);
            for (size_t r = 0; r < rows.recordCount(); ++r)
                for (size_t c = 1; c < rows.fieldCount(); ++c)
                    all[tag + rows.at(r, 0).toString() + "." + Text::LCase(rows.fieldName(c))] = rows.at(r, c).toDouble();
        };
        take("SELECT Account_No, Account_Balance FROM Chart_Of_Accounts", "");
        take("SELECT Customer_Code, Customer_Balance, Customer_FC_Balance FROM Customer_Master", "C:");
        take("SELECT Vendor_Code, Vendor_Balance, Vendor_FC_Balance FROM Vendor_Master", "V:");
        // Starts with a comma because the table's own key column is put in front of it; that
        // column has to stay first for `take`.
        const char* settled = ", Paid_Amount, Paid_FC_Amount, Balance_Amount, Balance_FCAmount FROM ";
        take(std::string("SELECT Sales_Inv_No") + settled + "Sales_Invoice_Master", "S:");
        take(std::string("SELECT Purchase_Inv_No") + settled + "Purchase_Invoice_Master", "P:");
        take("SELECT Voucher_No, Adjusted_Amount, Adjusted_FCAmount, Balance_Amount, Balance_FCAmount FROM Voucher_Master",
             "M:");
        // Receipts and payments count what has been used in Adjusted columns, where the invoices
        // above have Paid ones.
        const char* owner = ", Adjusted_Amount, Adjusted_FCAmount, Balance_Amount, Balance_FCAmount FROM ";
        take(std::string("SELECT Receipt_No") + owner + "Receipt_Master", "R:");
        take(std::string("SELECT Payment_No") + owner + "Payment_Master", "Y:");
        return all;
    }

    // A document's general-ledger lines, "account D|C amount" each, in order.
    std::vector<std::string> lines(const std::string& documentNo) {
        std::vector<std::string> out;
        // Sorting by GL_ID gives the lines a fixed order, so tests can compare whole lists. A
        // document without ledger lines gives an empty list.
        const Db::Recordset rows = db().query(
            "SELECT Account_No, GL_Debit_Amount, GL_Credit_Amount FROM General_Ledger WHERE Document_No = ? ORDER BY GL_ID",
            {documentNo});
        for (size_t r = 0; r < rows.recordCount(); ++r) {
            // A non-zero debit decides the letter, so a line with zero on both sides is shown as a
            // credit of zero.
            const double debit = rows.at(r, 1).toDouble();
            out.push_back(rows.at(r, 0).toString() + (debit != 0 ? " D " + Db::doubleToText(debit)
                                                                 : " C " + Db::doubleToText(rows.at(r, 2).toDouble())));
        }
        return out;
    }
    Db::Value value(const std::string& sql, const Db::Params& params = {}) { return db().scalar(sql, params); }

    // What ErrDesc returned after the latest save, empty before the first. Code that calls
    // ChangeStatus directly on a register does not update it.
    std::string error;
};

}  // namespace ChequeTesting
