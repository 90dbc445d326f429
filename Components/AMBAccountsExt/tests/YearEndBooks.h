/*
 * Fills a test database with a small set of books and runs the year end over them. BuildBooks sets
 * up the year, the parties, the bank and the item, sends every document through Post, which uses
 * the library's own ledger classes, and writes the stock ledger and the open items with plain SQL.
 * The same amounts therefore stand in several places that have to agree: account balances, party
 * and bank ledgers, stock and open items. CloseYear then runs on the same connection, which
 * carries all the state between the calls.
 */
#pragma once
// The books of a year to close, for the year-end tests of the library and of its window: branch HO
// of the first company, its year 01/04/2024-31/03/2025 open, and in it an opening of Cash 5,000
// against Capital; 2,000 of cash paid into the bank (Cash At Bank, also in the bank's own ledger);
// 8 items bought at 100 from vendor DC0007; a sale of 6 of them to customer DC0001 for 1,000 at a
// cost of 600; a credit memo of 100 on Sales Discounts, not set against the sale; one item received
// free at 50; and bank charges of 150. Its profit is 200.

#include <string>
#include <vector>

#include "Components/AMBAccounts/AccountsPayable.h"
#include "Components/AMBAccounts/AccountsReceivable.h"
#include "Components/AMBAccounts/GeneralLedger.h"
#include "Components/AMBAccountsExt/YearEndProcess.h"
#include "Components/AMBBank/BankLedger.h"
#include "Database/Invariants/PartyChecks.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace YearEndTesting {

inline const Text::DateTime kYearStart = Text::DateTime::fromDate(2024, 4, 1);
inline const Text::DateTime kYearEnd = Text::DateTime::fromDate(2025, 3, 31);
// The day after kYearEnd; move the three dates together, or the next year no longer follows on
// from the one being closed.
inline const Text::DateTime kNextStart = Text::DateTime::fromDate(2025, 4, 1);

// Every account here begins with DCHO, the company and branch that CloseYear closes, as do the
// document numbers in BuildBooks.
inline const std::string kCash = "DCHOAS11101";
inline const std::string kBank = "DCHOAS11102";
inline const std::string kReceivable = "DCHOAS11001";
inline const std::string kInventory = "DCHOAS11002";
inline const std::string kPayable = "DCHOLI21001";
inline const std::string kCapital = "DCHOEQ31001";
inline const std::string kRetained = "DCHOEQ31002";
inline const std::string kCreditSales = "DCHOIN41002";
inline const std::string kSalesDiscounts = "DCHOIN41102";
inline const std::string kCostOfSales = "DCHOEX51001";
inline const std::string kFreeGoodsReceived = "DCHOEX51004";
inline const std::string kBankCharges = "DCHOEX51101";
inline const std::string kItem = "DCITEM1";

// One line of a posted document: a general-ledger line, or a customer ('C'), vendor ('V') or bank
// ('B') line with its general-ledger twin.
struct Line {
    std::string account;
    double debit = 0;
    double credit = 0;
    // The defaults let {kCash, 5000, 0} stand for a plain general-ledger line. The party is read
    // for kinds 'C' and 'V' alone; a bank line is known by its account.
    char kind = 'G';
    std::string party = {};
};

// Posts the lines under the document number, rolling each into the account balances.
inline void Post(Db::Connection& db, const std::string& documentNo, const Text::DateTime& date,
                 const std::vector<Line>& lines) {
    // Characters 4 to 6 of the number are the document prefix: DCHOINV1 gives INV. A number
    // shorter than four characters makes substr throw.
    const std::string prefix = documentNo.substr(4, 3);
    for (const Line& l : lines) {
        // Every line gets this object, but for a customer or vendor line it serves only the
        // COAPosting call at the end, because their general-ledger row comes from AR_GLPosting or
        // AP_GLPosting.
        AMBAccounts::GeneralLedger ledger;
        ledger.AdoConnectionObject = &db;
        ledger.LastUpdate = date;
        if (l.kind == 'C') {
            AMBAccounts::AccountsReceivable line;
            line.AdoConnectionObject = &db;
            line.AccountNo = l.account;
            line.DocumentNo = documentNo;
            line.DocumentPrefix = prefix;
            line.ARLDate = date;
            line.ARLDescription = "line";
            line.CurrencyCode = "USD";
            line.CurrencySymbol = "$";
            line.CustomerCode = l.party;
            // The foreign-currency amount is set equal to the base amount here and in the branches
            // below, so no exchange difference can enter the books.
            line.ARLDebitAmount = line.FCARLDebitAmount = l.debit;
            line.ARLCreditAmount = line.FCARLCreditAmount = l.credit;
            // The ledger line goes in first and its general-ledger twin second; a failed insert
            // skips the twin and throws, so a broken set-up stops the test instead of giving wrong
            // figures later.
            if (!line.AR_Insert_Transaction() || !line.AR_GLPosting()) throw std::runtime_error(line.ErrDesc());
        } else if (l.kind == 'V') {
            AMBAccounts::AccountsPayable line;
            line.AdoConnectionObject = &db;
            line.AccountNo = l.account;
            line.DocumentNo = documentNo;
            line.DocumentPrefix = prefix;
            line.APLDate = date;
            line.APLDescription = "line";
            line.CurrencyCode = "USD";
            line.CurrencySymbol = "$";
            line.VendorCode = l.party;
            line.APLDebitAmount = line.FCAPLDebitAmount = l.debit;
            line.APLCreditAmount = line.FCAPLCreditAmount = l.credit;
            if (!line.AP_Insert_Transaction() || !line.AP_GLPosting()) throw std::runtime_error(line.ErrDesc());
        } else {
            // A bank line writes its bank row here and then goes on to the general-ledger insert
            // below, which it shares with plain lines.
            if (l.kind == 'B') {
                AMBBank::BankLedger bank;
                bank.AdoConnectionObject = &db;
                bank.BLDate = date;
                bank.Accountno = l.account;
                bank.DocumentNo = documentNo;
                bank.DocumentPrefix = prefix;
                bank.CurrencyCode = "USD";
                bank.CurrencySymbol = "$";
                bank.BLDebitAmount = bank.BLFCDebitAmount = l.debit;
                bank.BLCreditAmount = bank.BLFCCreditAmount = l.credit;
                if (!bank.BL_Insert()) throw std::runtime_error(bank.ErrDesc());
            }
            ledger.AccountNo = l.account;
            ledger.DocumentNo = documentNo;
            ledger.DocumentPrefix = prefix;
            ledger.GLDate = date;
            ledger.GLDescription = "line";
            ledger.CurrencyCode = "USD";
            ledger.CurrencySymbol = "$";
            ledger.GLDebitAmount = ledger.FCGLDebitAmount = l.debit;
            ledger.GLCreditAmount = ledger.FCGLCreditAmount = l.credit;
            if (!ledger.GLInsert()) throw std::runtime_error(ledger.ErrDesc());
        }
        // Balances move by debit less credit, so a credit of 600 to kInventory is passed as -600.
        // Nothing here checks that a document balances: the caller must pass lines whose debits
        // equal their credits.
        if (!ledger.COAPosting(l.account, l.debit - l.credit)) throw std::runtime_error(ledger.ErrDesc());
    }
}

// One movement of the item: quantity in (positive) or out (negative) at a price.
struct Movement {
    const char* documentNo;
    Text::DateTime date;
    double qty;
    double price;
};

// Writes the movements as a chain in which each row opens at what the row before closed at, so
// they must be passed in date order. The chain starts from zero on each call. For the three
// movements of BuildBooks the closings are 8 for 800, 2 for 200 and 3 for 250.
inline void AddItemLedger(Db::Connection& db, const std::string& branch, const std::vector<Movement>& movements) {
    double qty = 0, amount = 0, price = 0;
    for (const Movement& m : movements) {
        // The sign only chooses between the IN and OUT columns; quantities and amounts are stored
        // positive, so -6 at 100 is written as 6 out for 600.
        const bool in = m.qty > 0;
        const double moved = (in ? m.qty : -m.qty) * m.price;
        // Taken before the totals change: these are the closing figures of the row before, and 0
        // for the first.
        const Db::Params opening = {qty, price, amount};
        qty += m.qty;
        amount += in ? moved : -moved;
        // The closing price is the price of the last movement, not an average: after the free item
        // at 50 it is 50, while 250 over 3 items averages about 83.33.
        price = m.price;
        // The order must match the placeholders below: five identifying values, three opening
        // figures, three for the movement and three closing figures.
        Db::Params values = {branch, kItem, m.documentNo, m.date, in ? "IN" : "OUT"};
        values.insert(values.end(), opening.begin(), opening.end());
        values.insert(values.end(), {in ? m.qty : -m.qty, m.price, moved, qty, price, amount});
        db.execute(std::string("INSERT INTO Stock_Movement (Company_Prefix, Branch_Prefix, Item_Code, Item_Name,"
                               " Unit_Code, Unit_Name, Unit_Qty, Document_No, Document_Date, Document_Type, Location_ID,"
                               " Location_Name, Ob_Qty, Ob_Price, Ob_Amount, ") +
                       (in ? "In_Qty, In_Price, In_Amount" : "Out_Qty, Out_Price, Out_Amount") +
                       ", Cb_Qty, Cb_Price, Cb_Amount) VALUES ('DC', ?, ?, 'Widget', 1, 'PCS', 1, ?, ?, ?, 1, 'Main',"
                       " ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   values);
    }
    // Overwrites the item's totals with those of this call, and needs the Item_Master row to exist
    // already, as an update of a missing row changes nothing. With no stock left the average cost
    // is set to 0 rather than divided by zero.
    db.execute("UPDATE Item_Master SET Stock_In_Hand = ?, Stock_Amount = ?, Average_Cost = ? WHERE Item_Code = ?",
               {qty, amount, qty != 0 ? amount / qty : 0.0, kItem});
}

// The two year columns are taken from the dates, so a year from 01/04/2024 to 31/03/2025 is stored
// as 2024 and 2025.
inline void AddOpenYear(Db::Connection& db, const std::string& branch, const Text::DateTime& start,
                        const Text::DateTime& end) {
    db.execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Year, Fin_Yr_End_Year,"
               " Fin_Yr_Start_Date, Fin_Yr_End_Date) VALUES ('DC', ?, ?, ?, ?, ?)",
               {branch, start.year(), end.year(), start, end});
}

// The year end of branch HO of the first company, in a transaction of its own committed when it
// succeeds; false with its refusal in `error`.
inline bool CloseYear(Db::Connection& db, const Text::DateTime& start, const Text::DateTime& end, std::string& error) {
    Db::Transaction transaction(db);
    AMBAccountsExt::YearEndProcess process;
    const bool closed = process.Process_YearEnd(db, "SQLITE", "DC", "HO", start, end);
    // Copied on success as well as on refusal, since the process object ends with this function.
    error = process.ErrDesc();
    if (closed) transaction.commit();
    return closed;
}

// Expects a database without these keys, so call it once for each. After it Cash stands at 3,000,
// the bank at 1,850, receivables at 900 and inventory at 250, together 6,000, against payables of
// 800, capital of 5,000 and the profit of 200.
inline void BuildBooks(Db::Connection& db) {
    AddOpenYear(db, "HO", kYearStart, kYearEnd);
    PartyChecks::AddCustomer(db, "DC0001");
    PartyChecks::AddVendor(db, "DC0007");
    db.execute("INSERT INTO Bank_List (Company_Prefix, Branch_Prefix, Bank_Account_No, Account_No, Account_Name,"
               " Bank_OB_Amount) VALUES ('DC', 'HO', '0042', ?, 'National Bank', 0)",
               {kBank});
    db.execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Costing_Type) VALUES (?, 'DC', 'Widget',"
               " 'FIFO')",
               {kItem});
    db.execute("INSERT INTO Item_Detail (Item_Code, Unit_Code, Unit_Name, Unit_Qty, Default_Unit_Flag,"
               " Inv_Location_Code, INV_Location_Name) VALUES (?, 1, 'PCS', 1, 1, 1, 'Main')",
               {kItem});

    // Picks the calendar year that puts a month inside the financial year: April to December fall
    // in 2024, January to March in 2025.
    const auto day = [](int month, int d) { return Text::DateTime::fromDate(month >= 4 ? 2024 : 2025, month, d); };
    Post(db, "DCHOAOB1", kYearStart, {{kCash, 5000, 0}, {kCapital, 0, 5000}});
    Post(db, "DCHOBKT1", day(4, 5), {{kBank, 2000, 0, 'B'}, {kCash, 0, 2000}});
    Post(db, "DCHOGRN1", day(5, 2), {{kInventory, 800, 0}, {kPayable, 0, 800, 'V', "DC0007"}});
    // Two balanced pairs in one document: 1,000 for the sale and 600 for its cost, which leaves a
    // margin of 400 before the discount, the free item and the charges.
    Post(db, "DCHOINV1", day(6, 10),
         {{kReceivable, 1000, 0, 'C', "DC0001"}, {kCreditSales, 0, 1000}, {kCostOfSales, 600, 0}, {kInventory, 0, 600}});
    Post(db, "DCHOCRM1", day(7, 1), {{kSalesDiscounts, 100, 0}, {kReceivable, 0, 100, 'C', "DC0001"}});
    Post(db, "DCHOGRN2", day(8, 3), {{kInventory, 50, 0}, {kFreeGoodsReceived, 0, 50}});
    Post(db, "DCHOBKT2", day(9, 30), {{kBankCharges, 150, 0}, {kBank, 0, 150, 'B'}});
    // These movements repeat the kInventory postings above, 800 in, 600 out and 50 in, so that the
    // stock is worth the same 250 in both ledgers. Change one and the other must follow.
    AddItemLedger(db, "HO", {{"DCHOGRN1", day(5, 2), 8, 100}, {"DCHOINV1", day(6, 10), -6, 100},
                             {"DCHOGRN2", day(8, 3), 1, 50}});

    // The open items of the two parties, as their documents left them: nothing settled yet.
    db.execute("INSERT INTO Sales_Invoice_Master (Sales_Inv_No, Sales_Inv_Identity, Company_Prefix, Branch_Prefix,"
               " Document_Prefix, Customer_Code, Sales_Inv_Date, Sales_Inv_Total_Amount, Sales_Inv_FC_Total_Amount,"
               " Balance_Amount, Balance_FCAmount, Currency_Code, Currency_Symbol, Foreign_Currency_Flag,"
               " Processed_Flag) VALUES ('DCHOINV1', 1, 'DC', 'HO', 'INV', 'DC0001', ?, 1000, 1000, 1000, 1000, 'USD',"
               " '$', 0, 1)",
               {day(6, 10)});
    // The memo keeps its whole balance of 100 beside the invoice's 1,000; the two net to the 900
    // that DC0001 owes in the ledger.
    db.execute("INSERT INTO Voucher_Master (Voucher_No, Voucher_Identity, Company_Prefix, Branch_Prefix,"
               " Document_Prefix, Voucher_Date, Type, Accountno, Voucher_Amount, Voucher_FCAmount, Balance_Amount,"
               " Balance_FCAmount, Currency_code, Currency_Symbol, process_Flag) VALUES ('DCHOCRM1', 1, 'DC', 'HO',"
               " 'CRM', ?, 'Customer', 'DC0001', 100, 100, 100, 100, 'USD', '$', 1)",
               {day(7, 1)});
    // The invoice has a number of its own, DCHOPIV1, while the payable was posted under the
    // receipt DCHOGRN1; what ties them is the vendor and the amount of 800.
    db.execute("INSERT INTO Purchase_Invoice_Master (Purchase_Inv_No, Purchase_Inv_Identity, Company_Prefix,"
               " Branch_Prefix, Document_Prefix, Vendor_Code, Vendor_Ref_Invoice_No, Purchase_Inv_Date,"
               " Purchase_Inv_Amount, Purchase_Inv_FC_Amount, Balance_Amount, Balance_FCAmount, Currency_Code,"
               " Currency_Symbol, Foreign_Currency_Flag, Processed_Flag) VALUES ('DCHOPIV1', 1, 'DC', 'HO', 'PIV',"
               " 'DC0007', 'V-77', ?, 800, 800, 800, 800, 'USD', '$', 0, 1)",
               {day(5, 2)});
}

}  // namespace YearEndTesting
