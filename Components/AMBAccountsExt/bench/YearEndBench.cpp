// What the year end and the foreign-currency revaluation cost over the bare SQL of their reads and
// writes, on SQLite. The books: 300 accounts, 200 customers, 200 vendors, 500 items and 20,000
// ledger lines in the year (receivable, payable and bank documents among them); 1,000 allocations
// of foreign-currency receipts. Each timed run works inside a transaction that is rolled back
// untimed, so every run starts from the same books: once through Process_YearEnd and
// Adjustment_Posting, once with SQLite's own prepared statements running the same selections,
// inserts, updates and deletes.

#include <sqlite3.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Components/AMBAccounts/GeneralLedger.h"
#include "Components/AMBAccountsExt/FCRevaluation.h"
#include "Components/AMBAccountsExt/YearEndProcess.h"
#include "Components/AMBBank/bench/BankBench.h"
#include "Platform/Benchmark/Ratio.h"
#include "Platform/Benchmark/Rounds.h"

namespace {

// Has to be at least 2: buildBooks picks accounts with d % (kExtraAccounts / 2), and a half of
// zero would divide by zero. Even indexes become asset accounts, odd ones expense accounts.
const int kExtraAccounts = Bench::size(240, 6);
// d % 5 shares the documents out: one fifth invoices, one fifth purchase invoices, one fifth bank
// documents and two fifths journals.
const int kDocuments = Bench::size(10000, 40);  // two lines each
const int kParties = Bench::size(200, 4);
const int kItems = Bench::size(500, 5);
const int kAllocations = Bench::size(1000, 5);
const Text::DateTime kStart = Text::DateTime::fromDate(2024, 4, 1);
// The last day of the year, itself included. The raw queries therefore test for dates below kEnd
// plus one day, which also takes in any time of day on 31 March.
const Text::DateTime kEnd = Text::DateTime::fromDate(2025, 3, 31);
// buildBooks adds no chart rows for these accounts or the ones below; it posts to them and relies
// on the new database having them already.
const std::string kReceivable = "DCHOAS11001", kPayable = "DCHOLI21001", kBank = "DCHOAS11102";
const std::string kCash = "DCHOAS11101", kSales = "DCHOIN41002", kVariance = "DCHOEX51104";

// Shared by all four benchmarks, which receive nothing but the benchmark state. main has to fill
// it before buildBooks or any benchmark runs, since they dereference it unchecked.
std::unique_ptr<BankBench::Database> database;

// Index 0 gives DCHOAS110500 and index 1 gives DCHOEX511501. The part before the number is also
// the head account the row is inserted under in buildBooks.
std::string extraAccount(int i) { return (i % 2 == 0 ? "DCHOAS110" : "DCHOEX511") + std::to_string(500 + i); }
// party("C", 0) is DCC1000 and party("V", 3) is DCV1003. The leading DC matters: the closing
// balance updates in rawYearEnd pick parties with LIKE 'DC%'.
std::string party(const char* kind, int i) { return std::string("DC") + kind + std::to_string(1000 + i); }

// The books, written once through the layer.
void buildBooks() {
    auto db = Db::Connection::open(database->connectionString());
    // One transaction around all the inserts; in SQLite each statement would otherwise commit by
    // itself, and building the books would take far longer.
    Db::Transaction transaction(*db);
    db->execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Date, Fin_Yr_End_Date,"
                " Fin_Yr_Start_Year, Fin_Yr_End_Year) VALUES ('DC', 'HO', ?, ?, 2024, 2025)",
                {kStart, kEnd});
    db->execute("INSERT INTO Bank_List (Company_Prefix, Branch_Prefix, Bank_Account_No, Account_No, Account_Name)"
                " VALUES ('DC', 'HO', '1', ?, 'Bank')",
                {kBank});
    for (int i = 0; i < kExtraAccounts; ++i) {
        const bool asset = i % 2 == 0;
        db->execute("INSERT INTO Chart_Of_Accounts (Account_No, Account_Name, Head_Account_Number, Balance_Type,"
                    " Company_Prefix, Branch_Prefix, Type_Prefix, Group_Type_Name, Account_Balance, Opening_Balance)"
                    " VALUES (?, 'Extra', ?, 'Debit', 'DC', 'HO', ?, ?, 0, 0)",
                    {extraAccount(i), asset ? "DCHOAS110" : "DCHOEX511", asset ? "AS" : "EX",
                     asset ? "Current Assets" : "Expense"});
    }
    // Cards start at zero and are raised beside each invoice below, so that card and party ledger
    // agree when the year end reads them.
    for (int p = 0; p < kParties; ++p) {
        db->execute("INSERT INTO Customer_Master (Customer_Code, Customer_Name, Customer_Balance, Customer_FC_Balance)"
                    " VALUES (?, 'C', 0, 0)",
                    {party("C", p)});
        db->execute("INSERT INTO Vendor_Master (Vendor_Code, Vendor_Name, Vendor_Balance, Vendor_FC_Balance) VALUES (?,"
                    " 'V', 0, 0)",
                    {party("V", p)});
    }
    // Net movement per account, debits positive. It is gathered here so the chart is posted once
    // per account at the end instead of once for each of the 20,000 lines.
    std::map<std::string, double> moved;
    // Writes one ledger line and adds it to moved. The document number has to be two letters of
    // company, two of branch and three of type, as substr(4, 3) cuts the prefix out: DCHOINV25
    // gives INV. Foreign amounts equal the local ones because the lines are in USD.
    const auto line = [&](const std::string& doc, const Text::DateTime& date, const std::string& account, double debit,
                          double credit) {
        db->execute("INSERT INTO General_Ledger (GL_Date, Account_No, GL_Debit_Amount, GL_Credit_Amount,"
                    " FC_GL_Debit_Amount, FC_GL_Credit_Amount, Document_No, Document_Prefix, Currency_Code,"
                    " Currency_Symbol) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'USD', '$')",
                    {date, account, debit, credit, debit, credit, doc, doc.substr(4, 3)});
        moved[account] += debit - credit;
    };
    for (int d = 0; d < kDocuments; ++d) {
        // The year from 1 April 2024 to 31 March 2025 has 365 days, so offsets 0 to 364 keep all
        // documents inside it.
        const Text::DateTime date = kStart.addDays(d % 365);
        // Whole amounts from 10 to 99. Their sums are exact in a double, so the test for a zero
        // balance in rawYearEnd can compare directly.
        const double amount = 10 + d % 90;
        // The step of five between invoices shows here: with 200 parties, invoices land on
        // customers 0, 5, up to 195, and purchases on vendors 1, 6, up to 196. So 40 customers and
        // 40 vendors carry a balance, and the others stay at zero.
        const int p = d % kParties;
        if (d % 5 == 0) {
            const std::string doc = "DCHOINV" + std::to_string(d);
            // An invoice debits the receivable and credits sales, then repeats the debit in the
            // customer's ledger and card. Document 0 is DCHOINV0 for 10 on customer DCC1000, and
            // it is the invoice the allocations further down refer to.
            line(doc, date, kReceivable, amount, 0);
            line(doc, date, kSales, 0, amount);
            db->execute("INSERT INTO Accounts_Receivable_Ledger (ARL_Date, Account_No, ARL_Debit_Amount,"
                        " ARL_Credit_Amount, FC_ARL_Debit_Amount, FC_ARL_Credit_Amount, Document_No, Document_Prefix,"
                        " Customer_Code) VALUES (?, ?, ?, 0, ?, 0, ?, 'INV', ?)",
                        {date, kReceivable, amount, amount, doc, party("C", p)});
            db->execute("UPDATE Customer_Master SET Customer_Balance = Customer_Balance + ?, Customer_FC_Balance ="
                        " Customer_FC_Balance + ? WHERE Customer_Code = ?",
                        {amount, amount, party("C", p)});
        } else if (d % 5 == 1) {
            const std::string doc = "DCHOPIV" + std::to_string(d);
            // 1 + 2 * n is odd, so this is an expense account: d = 1 gives index 3, DCHOEX511503.
            // The highest index is 1 + 2 * 119 = 239, the last of the 240 accounts.
            line(doc, date, extraAccount(1 + 2 * (d % (kExtraAccounts / 2))), amount, 0);
            line(doc, date, kPayable, 0, amount);
            db->execute("INSERT INTO Accounts_Payable_Ledger (APL_Date, Account_No, APL_Debit_Amount,"
                        " APL_Credit_Amount, FC_APL_Debit_Amount, FC_APL_Credit_Amount, Document_No, Document_Prefix,"
                        " Vendor_Code) VALUES (?, ?, 0, ?, 0, ?, ?, 'PIV', ?)",
                        {date, kPayable, amount, amount, doc, party("V", p)});
            // A vendor's balance grows with credits, the reverse of a customer's. The recount at
            // the end of rawYearEnd uses the same sign, credit minus debit.
            db->execute("UPDATE Vendor_Master SET Vendor_Balance = Vendor_Balance + ?, Vendor_FC_Balance ="
                        " Vendor_FC_Balance + ? WHERE Vendor_Code = ?",
                        {amount, amount, party("V", p)});
        } else if (d % 5 == 2) {
            const std::string doc = "DCHOBKT" + std::to_string(d);
            // Money moved from cash to bank. These are the only lines that reach Bank_Ledger, all
            // on one account, so the year end finds a single bank balance to carry forward.
            line(doc, date, kBank, amount, 0);
            line(doc, date, kCash, 0, amount);
            db->execute("INSERT INTO Bank_Ledger (BL_Date, Account_No, Account_Name, BL_Debit_Amount, BL_Credit_Amount,"
                        " Document_No, Document_Prefix) VALUES (?, ?, 'Bank', ?, 0, ?, 'BKT')",
                        {date, kBank, amount, doc});
        } else {
            const std::string doc = "DCHOJVR" + std::to_string(d);
            // 2 * n is even, so the journal goes to an asset account: d = 3 gives index 6,
            // DCHOAS110506.
            line(doc, date, extraAccount(2 * (d % (kExtraAccounts / 2))), amount, 0);
            line(doc, date, kCash, 0, amount);
        }
    }
    for (int i = 0; i < kItems; ++i) {
        const std::string item = "DCIT" + std::to_string(1000 + i);
        // 10 pieces at 5 make 50, the same figures as the closing columns of the item's stock
        // movement below, so both sources of opening stock agree.
        db->execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Stock_In_Hand, Stock_Amount,"
                    " Average_Cost) VALUES (?, 'DC', 'Item', 10, 50, 5)",
                    {item});
        // Exactly one unit per item. The year end joins items to their units, and a second unit
        // would give the item a second opening row.
        db->execute("INSERT INTO Item_Detail (Item_Code, Unit_Code, Unit_Name, Unit_Qty, Inv_Location_Code,"
                    " INV_Location_Name) VALUES (?, 1, 'PCS', 1, 1, 'Main')",
                    {item});
        // Dated on the first day of the year, so it serves as the item's latest movement when
        // stock is carried forward and is then deleted by the purge.
        db->execute("INSERT INTO Stock_Movement (Company_Prefix, Branch_Prefix, Item_Code, Item_Name, Document_No,"
                    " Document_Date, Document_Type, In_Qty, In_Price, In_Amount, Cb_Qty, Cb_Price, Cb_Amount) VALUES"
                    " ('DC', 'HO', ?, 'Item', 'DCHOGRN1', ?, 'IN', 10, 5, 50, 10, 5, 50)",
                    {item, kStart});
    }
    for (int a = 0; a < kAllocations; ++a) {
        // A receipt of its own for each allocation, so the revaluation has as many adjustment
        // masters to mark as it has rows to post.
        const std::string receipt = "DCHOREC" + std::to_string(1000 + a);
        db->execute("INSERT INTO Receipt_Master (Receipt_No, Receipt_Date, Document_Prefix, Receipt_To,"
                    " Receipt_To_Code, Foreign_Currency_Flag, Currency_Code, Currency_Symbol, Exchange_Rate,"
                    " Processed_Flag, Company_Prefix, Branch_Prefix) VALUES (?, ?, 'REC', 'Customer', ?, 1, 'EUR', 'E',"
                    " 3.6725, 1, 'DC', 'HO')",
                    {receipt, kStart.addDays(a % 365), party("C", a % kParties)});
        db->execute("INSERT INTO AR_Adjustment_Master (Adj_Document_No, Adj_Document_Prefix, Customer_Code,"
                    " Customer_Name, Company_Prefix, Branch_Prefix) VALUES (?, 'REC', ?, 'C', 'DC', 'HO')",
                    {receipt, party("C", a % kParties)});
        // 1000 in foreign currency was booked at 3670, while the receipt's rate of 3.6725 makes it
        // 3672.50. The gap of 2.50 is there so that the revaluation has something to post.
        db->execute("INSERT INTO AR_Adjustment_Detail (Adj_Document_No, Document_No, Adjustment_FC_Amount,"
                    " Adjustment_Amount) VALUES (?, 'DCHOINV0', 1000, 3670)",
                    {receipt});
    }
    for (const auto& [account, amount] : moved) {
        AMBAccounts::GeneralLedger roll;
        // The connection is lent as a plain pointer and stays owned by db. Using the same one
        // keeps the chart postings inside the open transaction.
        roll.AdoConnectionObject = db.get();
        roll.COAPosting(account, amount);
    }
    // The benchmarks open connections of their own and see only what has been committed here.
    transaction.commit();
}

// Runs the layer's work once per iteration between begin and rollback. The begin is inside the
// timing, as it is in rawRolledBack, so both sides of the comparison carry it.
template <class Run>
void timedAndRolledBack(benchmark::State& state, Db::Connection& db, Run run) {
    for (auto _ : state) {
        db.begin();
        const bool done = run();
        // The rollback comes before the result is looked at, so a run that failed halfway leaves
        // the books as they were for the benchmarks that follow.
        BankBench::Untimed(state, [&] { db.rollback(); });
        if (!done) {
            // SkipWithError does not leave the loop by itself, hence the return.
            state.SkipWithError("the run failed");
            return;
        }
    }
}

void BM_YearEndLayer(benchmark::State& state) {
    // Opened before the loop, so the cost of connecting stays out of the figures.
    auto db = Db::Connection::open(database->connectionString());
    timedAndRolledBack(state, *db, [&] {
        // A new object for each iteration, so nothing it remembers from one run can shorten or
        // change the next.
        AMBAccountsExt::YearEndProcess run;
        return run.Process_YearEnd(*db, "SQLITE", "DC", "HO", kStart, kEnd);
    });
}

void BM_RevaluationLayer(benchmark::State& state) {
    auto db = Db::Connection::open(database->connectionString());
    timedAndRolledBack(state, *db, [&] {
        AMBAccountsExt::FCRevaluation run;
        // Company, branch, prefix and period match the constants written into rawRevaluation's
        // SQL; changing them on one side only would make the two benchmarks do different work.
        run.AdoConnectionObject = db.get();
        run.CompanyPrefix = "DC";
        run.BranchPrefix = "HO";
        run.DocumentPrefix = "FCR";
        run.FromDate = kStart;
        run.CutOffDate = kEnd;
        return run.Adjustment_Posting();
    });
}

using Bench::RawStatement;

// One statement run to its end with text parameters.
void Exec(sqlite3* db, const char* sql, const std::vector<std::string>& texts = {}) {
    RawStatement s(db, sql);
    // SQLite numbers parameters from 1, the vector from 0.
    for (size_t i = 0; i < texts.size(); ++i) s.text(static_cast<int>(i) + 1, texts[i]);
    s.run();
}

// The counter raise of one numbered row.
void RaiseCounter(RawStatement& counter, const char* prefix) { counter.text(1, prefix).run(); }

// Closes the year in the order the data demands: balances into work tables, the old year flagged,
// opening rows written from the work tables, the chart rebuilt, old rows deleted, party balances
// recounted. The caller holds the transaction. Several SELECTs have their results dropped; they
// are run for the cost of the read alone.
void rawYearEnd(sqlite3* db) {
    // Both after and next are 2025-04-01: one is the exclusive end of the old year, the other the
    // date of the opening rows. Because they are equal, the purge's test for dates below after
    // spares all rows dated next. ISO text sorts in date order, so comparing strings is enough.
    const std::string start = kStart.toIso(), after = kEnd.addDays(1).toIso(), next = kEnd.addDays(1).toIso();
    const std::string stamp = Text::DateTime::now().toIso();
    Exec(db, "SELECT Fin_Yr_ID, Fin_Yr_End_Flag FROM Financial_Year WHERE Company_Prefix = 'DC' AND Branch_Prefix ="
             " 'HO' AND Fin_Yr_Start_Date >= ? AND Fin_Yr_End_Date < ?",
         {start, after});
    // Characters 3 and 4 of the document number are the branch: DCHOINV0 gives HO.
    Exec(db, "SELECT SUM(GL_Debit_Amount), SUM(GL_Credit_Amount) FROM General_Ledger WHERE GL_Date >= ? AND GL_Date < ?"
             " AND SUBSTR(Document_No, 3, 2) = 'HO'",
         {start, after});
    // Credits minus debits over the income and expense accounts, so a profit is positive and a
    // loss negative.
    RawStatement profit(db, "SELECT SUM(g.GL_Credit_Amount - g.GL_Debit_Amount) FROM General_Ledger g JOIN"
                            " Chart_Of_Accounts c ON c.Account_No = g.Account_No WHERE g.GL_Date >= ? AND g.GL_Date < ?"
                            " AND c.Branch_Prefix = 'HO' AND c.Type_Prefix IN ('IN', 'EX')");
    profit.text(1, start).text(2, after);
    profit.step();
    // Rounded to two decimals: 12.346 becomes 1234.6, then 1235, then 12.35.
    const double pl = std::round(profit.real(0) * 100) / 100;
    // The query was stepped once and not to its end, so it is still active; the reset releases its
    // read of General_Ledger before the writes start.
    profit.reset();
    Exec(db, "SELECT Branch_Prefix FROM Branch_Master WHERE Company_Prefix = 'DC' AND HO_Flag <> 0");
    Exec(db, "SELECT Retained_Earnings_Account_No FROM Default_Account_Preferences WHERE Company_Prefix = 'DC' AND"
             " Branch_Prefix = 'HO'");
    // The work tables.
    struct Table {
        const char* select;
        // Holds the whole DELETE statement that empties the work table, not a table name.
        const char* table;
        const char* insert;
        // Number of key columns after Balance_Type: 1 for the account alone, 2 for account and
        // party. The sums are then at columns keys + 1 and keys + 2, and the balance is the
        // insert's parameter keys + 2.
        int keys;
    };
    // These selections have an upper date but no lower one, as a balance carries everything from
    // earlier years. Income and expense accounts are left out because their result goes forward as
    // one profit row. COALESCE keeps accounts with no type: NULL NOT IN (...) is not true and
    // would drop them.
    const Table tables[] = {
        {"SELECT c.Balance_Type, g.Account_No, SUM(g.GL_Debit_Amount), SUM(g.GL_Credit_Amount) FROM General_Ledger g"
         " JOIN Chart_Of_Accounts c ON c.Account_No = g.Account_No WHERE g.GL_Date < ? AND c.Branch_Prefix = 'HO' AND"
         " COALESCE(c.Type_Prefix, '') NOT IN ('IN', 'EX') GROUP BY c.Balance_Type, g.Account_No",
         "DELETE FROM YearEnd_GLTemp", "INSERT INTO YearEnd_GLTemp (Account_No, Balance_Type, Balance) VALUES (?, ?, ?)",
         1},
        {"SELECT c.Balance_Type, l.Account_No, l.Customer_Code, SUM(l.ARL_Debit_Amount), SUM(l.ARL_Credit_Amount) FROM"
         " Accounts_Receivable_Ledger l JOIN Chart_Of_Accounts c ON c.Account_No = l.Account_No JOIN Customer_Master p"
         " ON p.Customer_Code = l.Customer_Code WHERE l.ARL_Date < ? AND c.Branch_Prefix = 'HO' AND"
         " COALESCE(c.Type_Prefix, '') NOT IN ('IN', 'EX') GROUP BY c.Balance_Type, l.Account_No, l.Customer_Code",
         "DELETE FROM YearEnd_ARLTemp",
         "INSERT INTO YearEnd_ARLTemp (Account_No, Customer_Code, Balance_Type, Balance) VALUES (?, ?, ?, ?)", 2},
        {"SELECT c.Balance_Type, l.Account_No, l.Vendor_Code, SUM(l.APL_Debit_Amount), SUM(l.APL_Credit_Amount) FROM"
         " Accounts_Payable_Ledger l JOIN Chart_Of_Accounts c ON c.Account_No = l.Account_No JOIN Vendor_Master p ON"
         " p.Vendor_Code = l.Vendor_Code WHERE l.APL_Date < ? AND c.Branch_Prefix = 'HO' AND"
         " COALESCE(c.Type_Prefix, '') NOT IN ('IN', 'EX') GROUP BY c.Balance_Type, l.Account_No, l.Vendor_Code",
         "DELETE FROM YearEnd_APLTemp",
         "INSERT INTO YearEnd_APLTemp (Account_No, Vendor_Code, Balance_Type, Balance) VALUES (?, ?, ?, ?)", 2},
    };
    for (const Table& t : tables) {
        RawStatement select(db, t.select), insert(db, t.insert);
        select.text(1, after);
        // The whole result is held in memory before the work table is emptied and filled, so
        // reading and writing do not interleave.
        std::vector<std::vector<std::string>> rows;
        std::vector<double> balances;
        while (select.step()) {
            const std::string type = select.column(0);
            const double debit = select.real(t.keys + 1), credit = select.real(t.keys + 2);
            // The balance is counted in the account's own direction: debits of 300 and credits of
            // 120 give 180 on a Debit account and -180 on any other type.
            const double balance = type == "Debit" ? debit - credit : credit - debit;
            // Settled accounts and parties get no work row, and so no opening row either.
            if (balance == 0) continue;
            std::vector<std::string> row;
            // The select returns the balance type first, but the insert takes the keys first and
            // the type after them.
            for (int k = 0; k < t.keys; ++k) row.push_back(select.column(k + 1));
            row.push_back(type);
            rows.push_back(row);
            balances.push_back(balance);
        }
        Exec(db, t.table);
        for (size_t r = 0; r < rows.size(); ++r) {
            for (size_t k = 0; k < rows[r].size(); ++k) insert.text(static_cast<int>(k) + 1, rows[r][k]);
            insert.number(static_cast<int>(rows[r].size()) + 1, balances[r]).run();
        }
    }
    RawStatement bank(db, "SELECT Account_No, MAX(Account_Name), SUM(BL_Debit_Amount), SUM(BL_Credit_Amount) FROM"
                          " Bank_Ledger WHERE BL_Date < ? AND Account_No LIKE 'DCHO%' GROUP BY Account_No");
    bank.text(1, after);
    Exec(db, "DELETE FROM YearEnd_BLTemp");
    // Kept in memory because the balances are used twice: for the work table here and for the
    // opening bank rows further down.
    std::vector<std::pair<std::string, double>> banks;
    while (bank.step()) banks.push_back({bank.column(0), bank.real(2) - bank.real(3)});
    bank.reset();
    // Exec binds nothing but text, so the balance travels as to_string writes it, with six
    // decimals: 1234.5 goes in as 1234.500000.
    for (const auto& [account, balance] : banks)
        Exec(db, "INSERT INTO YearEnd_BLTemp (Account_No, Balance, TRType) VALUES (?, ?, 'Debit')",
             {account, std::to_string(balance)});
    // The year's result stands in for the income and expense accounts left out above; without it
    // the opening document would not balance. It has to follow the loop over the tables, which
    // empties YearEnd_GLTemp and would delete it.
    RawStatement plRow(db, "INSERT INTO YearEnd_GLTemp (Account_No, Balance_Type, Balance) VALUES ('DCHOEQ31002',"
                           " 'Credit', ?)");
    plRow.number(1, pl).run();
    // Has to run before the new year is inserted. The condition sets no upper limit on the start
    // date, so the new row would be flagged as ended too.
    Exec(db, "UPDATE Financial_Year SET Fin_Yr_End_Flag = 1 WHERE Branch_Prefix = 'HO' AND Fin_Yr_Start_Date >= ?",
         {start});
    Exec(db, "INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Date) VALUES ('DC', 'HO', ?)",
         {next});
    // The balances are rebuilt from zero further down, out of the opening document; Processed_Flag
    // goes back to 1 once the opening balances are in.
    Exec(db, "UPDATE Chart_Of_Accounts SET Account_Balance = 0, Opening_Balance = 0, Processed_Flag = 0 WHERE"
             " Branch_Prefix = 'HO'");

    // The opening document and records, each row numbered from its counter.
    RawStatement counter(db, "UPDATE Document_Prefix SET Document_Next_No = Document_Next_No + 1 WHERE Company_Prefix ="
                             " 'DC' AND Branch_Prefix = 'HO' AND Document_Prefix = ?");
    RawStatement gl(db, "INSERT INTO General_Ledger (GL_Date, Account_No, GL_Debit_Amount, GL_Credit_Amount,"
                        " FC_GL_Debit_Amount, FC_GL_Credit_Amount, Document_No, Document_Prefix, GL_Description,"
                        " Currency_Code, Currency_Symbol, Last_Update) VALUES (?, ?, ?, ?, ?, ?, 'DCHOAOB1001', 'AOB',"
                        " 'Balance brought forward', 'USD', '$', ?)");
    RawStatement glRows(db, "SELECT Account_No, Balance_Type, Balance FROM YearEnd_GLTemp ORDER BY Account_No");
    // Reads one table and inserts into another, so the open cursor never meets the rows being
    // written.
    while (glRows.step()) {
        const double balance = glRows.real(2);
        // The side follows from type and sign together. Debit with 50 gives a debit of 50, Debit
        // with -50 a credit of 50, Credit with 50 a credit, and Credit with -50 a debit. A loss,
        // stored as a negative Credit, is thus brought forward as a debit.
        const bool debit = (glRows.column(1) == "Debit") == (balance > 0);
        const double amount = std::fabs(balance);
        gl.text(1, next).text(2, glRows.column(0)).number(3, debit ? amount : 0).number(4, debit ? 0 : amount);
        gl.number(5, debit ? amount : 0).number(6, debit ? 0 : amount).text(7, stamp).run();
    }
    glRows.reset();
    // Both entries number their parameters alike, so one loop serves customers and vendors. The
    // SQL decides the side: the amount goes to the debit columns for customers and the credit
    // columns for vendors, with a literal 0 opposite. The sign is kept, so an overpaid customer
    // gets a negative debit.
    const struct {
        const char* select;
        const char* insert;
        const char* card;
    } parties[] = {
        {"SELECT Account_No, Customer_Code, Balance FROM YearEnd_ARLTemp ORDER BY Customer_Code",
         "INSERT INTO Accounts_Receivable_Ledger (ARL_Date, Account_No, Customer_Code, ARL_Debit_Amount,"
         " ARL_Credit_Amount, FC_ARL_Debit_Amount, FC_ARL_Credit_Amount, Document_No, Document_Prefix, Currency_Code,"
         " Currency_Symbol, Last_Update) VALUES (?, ?, ?, ?, 0, ?, 0, 'DCHOAOB1001', 'COB', 'USD', '$', ?)",
         "UPDATE Customer_Master SET Customer_Balance = Customer_Balance + ?, Customer_FC_Balance = Customer_FC_Balance"
         " + ? WHERE Customer_Code = ?"},
        {"SELECT Account_No, Vendor_Code, Balance FROM YearEnd_APLTemp ORDER BY Vendor_Code",
         "INSERT INTO Accounts_Payable_Ledger (APL_Date, Account_No, Vendor_Code, APL_Debit_Amount, APL_Credit_Amount,"
         " FC_APL_Debit_Amount, FC_APL_Credit_Amount, Document_No, Document_Prefix, Currency_Code, Currency_Symbol,"
         " Last_Update) VALUES (?, ?, ?, 0, ?, 0, ?, 'DCHOAOB1001', 'VOB', 'USD', '$', ?)",
         "UPDATE Vendor_Master SET Vendor_Balance = Vendor_Balance + ?, Vendor_FC_Balance = Vendor_FC_Balance + ? WHERE"
         " Vendor_Code = ?"},
    };
    for (const auto& p : parties) {
        RawStatement rows(db, p.select), insert(db, p.insert), card(db, p.card);
        while (rows.step()) {
            const double amount = rows.real(2);
            insert.text(1, next).text(2, rows.column(0)).text(3, rows.column(1)).number(4, amount).number(5, amount);
            insert.text(6, stamp).run();
            // This adds to a balance that still contains the old year. Customer_Balance and
            // Vendor_Balance are set anew from the ledgers after the purge.
            card.number(1, amount).number(2, amount).text(3, rows.column(1)).run();
        }
    }
    Exec(db, "SELECT GL_ID, GL_Debit_Amount, GL_Credit_Amount FROM General_Ledger WHERE Document_No = 'DCHOAOB1001'");
    // Raised once, since all the opening ledger lines share one document number. Bank, item and
    // stock openings below raise their counters once per row.
    RaiseCounter(counter, "AOB");
    for (const auto& [account, balance] : banks) {
        RawStatement line(db, "INSERT INTO Bank_Ledger (BL_Date, Account_No, Account_Name, BL_Debit_Amount,"
                              " BL_Credit_Amount, BL_FC_Debit_Amount, BL_FC_Credit_Amount, Document_No, Document_Prefix,"
                              " Currency_Code, Currency_Symbol, Last_Update) VALUES (?, ?, 'Bank', ?, 0, ?, 0,"
                              " 'DCHOBOB1001', 'BOB', 'USD', '$', ?)");
        line.text(1, next).text(2, account).number(3, balance).number(4, balance).text(5, stamp).run();
        Exec(db, "UPDATE Bank_List SET Bank_OB_Amount = ? WHERE Account_No = ?", {std::to_string(balance), account});
        RaiseCounter(counter, "BOB");
    }
    // Clears the item openings of an earlier run, so the new ones do not pile up beside them.
    Exec(db, "DELETE FROM Item_OB WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO' AND Processed_Flag <> 0");
    RawStatement items(db, "SELECT i.Item_Code, i.Item_Name, i.Stock_In_Hand, i.Average_Cost, i.Stock_Amount FROM"
                           " Item_Master i JOIN Item_Detail d ON d.Item_Code = i.Item_Code WHERE i.Item_Code LIKE 'DC%'"
                           " ORDER BY i.Item_Code, d.Default_Unit_Flag DESC, d.Unit_Code");
    RawStatement itemOB(db, "INSERT INTO Item_OB (Item_ObNo, Company_Prefix, Branch_Prefix, Document_Prefix, Item_Code,"
                            " Item_Name, OB_Date, Opening_Qty, Opening_Price, Opening_Amount, Processed_Flag,"
                            " Last_Update) VALUES (?, 'DC', 'HO', 'IOB', ?, ?, ?, ?, ?, ?, 1, ?)");
    // Numbers run on from DCHOIOB1001. With one counter update per row, 500 items cost 500 inserts
    // and 500 updates.
    for (int n = 0; items.step(); ++n) {
        itemOB.text(1, "DCHOIOB" + std::to_string(1001 + n)).text(2, items.column(0)).text(3, items.column(1));
        itemOB.text(4, next).number(5, items.real(2)).number(6, items.real(3)).number(7, items.real(4));
        itemOB.text(8, stamp).run();
        RaiseCounter(counter, "IOB");
    }
    // The string built here is a temporary, but it lives until the end of the full expression, so
    // the pointer from c_str() stays valid throughout the Exec call.
    for (const char* view : {"AgedPayables", "AgedReceivables"})
        Exec(db, (std::string("SELECT Sdocument_No, MAX(Sdocument_Amount), SUM(Sdpaid_Amount) FROM ") + view +
                  " WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO' AND Sdocument_Date < ? GROUP BY Sdocument_No")
                     .c_str(),
             {after});
    // The movement with the highest ID is the item's last one, and its closing quantity, price and
    // amount become the opening figures of the new year.
    RawStatement latest(db, "SELECT s.Item_Code, s.Cb_Qty, s.Cb_Price, s.Cb_Amount FROM Stock_Movement s WHERE"
                            " s.Branch_Prefix = 'HO' AND s.Item_Code LIKE 'DC%' AND s.ID = (SELECT MAX(m.ID) FROM"
                            " Stock_Movement m WHERE m.Item_Code = s.Item_Code) ORDER BY s.Item_Code");
    // Collected before anything is inserted, because the openings go into the table being read. A
    // new row would have the highest ID for its item, and an open scan could pick it up as the
    // latest movement.
    std::vector<std::vector<double>> closes;
    std::vector<std::string> codes;
    while (latest.step()) {
        codes.push_back(latest.column(0));
        closes.push_back({latest.real(1), latest.real(2), latest.real(3)});
    }
    RawStatement opening(db, "INSERT INTO Stock_Movement (Stock_Movement_No, Company_Prefix, Branch_Prefix,"
                             " Document_Prefix, Item_Code, Document_No, Document_Date, Document_Type, In_Qty, In_Price,"
                             " In_Amount, Cb_Qty, Cb_Price, Cb_Amount, Last_Update) VALUES (?, 'DC', 'HO', 'STM', ?,"
                             " 'DCHOIOB1', ?, 'IN', ?, ?, ?, ?, ?, ?, ?)");
    for (size_t i = 0; i < codes.size(); ++i) {
        opening.text(1, "DCHOSTM" + std::to_string(1001 + i)).text(2, codes[i]).text(3, next);
        // Binds quantity, price and amount twice, as incoming in parameters 4 to 6 and as closing
        // in 7 to 9: an item with 10, 5 and 50 opens with the same three figures in both places.
        for (int f = 0; f < 3; ++f) opening.number(4 + f, closes[i][f]).number(7 + f, closes[i][f]);
        opening.text(10, stamp).run();
        RaiseCounter(counter, "STM");
    }
    // The chart: opening balances, then the new year's lines rolled up.
    RawStatement openingBalance(db, "UPDATE Chart_Of_Accounts SET Opening_Balance = COALESCE(Opening_Balance, 0) + ?"
                                    " WHERE Account_No = ?");
    // Debit minus credit whatever the account's type, so accounts with a credit balance get a
    // negative opening balance.
    RawStatement sums(db, "SELECT Account_No, SUM(GL_Debit_Amount - GL_Credit_Amount) FROM General_Ledger WHERE"
                          " Document_No = 'DCHOAOB1001' GROUP BY Account_No");
    while (sums.step()) openingBalance.number(1, sums.real(1)).text(2, sums.column(0)).run();
    sums.reset();
    Exec(db, "UPDATE Chart_Of_Accounts SET Processed_Flag = 1 WHERE Branch_Prefix = 'HO'");
    // RETURNING hands over the head account together with the update, so going up the chart needs
    // no separate SELECT.
    RawStatement move(db, "UPDATE Chart_Of_Accounts SET Account_Balance = Account_Balance + ?, Last_Update = ? WHERE"
                          " Account_No = ? RETURNING Head_Account_Number");
    // Takes lines dated on or after the first day of the new year. In these books that is the
    // opening document alone.
    RawStatement newYear(db, "SELECT g.Account_No, SUM(g.GL_Debit_Amount - g.GL_Credit_Amount) FROM General_Ledger g"
                             " JOIN Chart_Of_Accounts c ON c.Account_No = g.Account_No WHERE c.Branch_Prefix = 'HO' AND"
                             " g.GL_Date >= ? GROUP BY g.Account_No");
    newYear.text(1, next);
    std::vector<std::pair<std::string, double>> moved;
    while (newYear.step()) moved.push_back({newYear.column(0), newYear.real(1)});
    // A zero movement would leave the balances along the chart unchanged, so its updates are
    // saved.
    for (const auto& [account, amount] : moved)
        if (amount != 0) BankBench::RollUp(move, account, amount, stamp);
    // The purge.
    for (const char* purge :
         {"DELETE FROM Accounts_Payable_Ledger WHERE APL_Date < ? AND Account_No LIKE 'DCHO%'",
          "DELETE FROM Accounts_Receivable_Ledger WHERE ARL_Date < ? AND Account_No LIKE 'DCHO%'",
          "DELETE FROM Sales_Log WHERE Sales_Log_Date < ? AND Branch_Prefix = 'HO'",
          "DELETE FROM Purchase_Log WHERE Purchase_Log_Date < ? AND Branch_Prefix = 'HO' AND"
          " COALESCE(Total_Purchase_Qty, 0) - COALESCE(Sold_Qty, 0) <= 0",
          "DELETE FROM General_Ledger WHERE GL_Date < ? AND Account_No LIKE 'DCHO%'",
          "DELETE FROM Bank_Ledger WHERE BL_Date < ? AND Account_No LIKE 'DCHO%'",
          "DELETE FROM Stock_Movement WHERE Document_Date < ? AND Company_Prefix = 'DC' AND Branch_Prefix = 'HO'"})
        Exec(db, purge, {after});
    // Has to follow the purge. Before it, a customer with invoices of 100 would count them and the
    // opening row of 100, giving 200. COALESCE turns the NULL sum of a customer with no ledger
    // rows into 0.
    Exec(db, "UPDATE Customer_Master SET Customer_Balance = COALESCE((SELECT SUM(l.ARL_Debit_Amount -"
             " l.ARL_Credit_Amount) FROM Accounts_Receivable_Ledger l WHERE l.Customer_Code ="
             " Customer_Master.Customer_Code), 0) WHERE Customer_Code LIKE 'DC%'");
    Exec(db, "UPDATE Vendor_Master SET Vendor_Balance = COALESCE((SELECT SUM(l.APL_Credit_Amount - l.APL_Debit_Amount)"
             " FROM Accounts_Payable_Ledger l WHERE l.Vendor_Code = Vendor_Master.Vendor_Code), 0) WHERE Vendor_Code"
             " LIKE 'DC%'");
}

// Posts the exchange difference of each allocation in the period: two general ledger lines, one
// customer ledger line, the card, two roll-ups of the chart and the mark on the adjustment.
void rawRevaluation(sqlite3* db) {
    const std::string stamp = Text::DateTime::now().toIso();
    RawStatement rows(db, "SELECT Adj_Document_No, Adj_Document_Date, Adjustment_FC_Amount, ReceiptExchangeRate,"
                          " Adjustment_Amount, Customer_Code FROM ExchangeVariance WHERE Rec_Company_Prefix = 'DC' AND"
                          " Rec_Branch_Prefix = 'HO' AND Adj_Document_Date >= ? AND Adj_Document_Date < ? ORDER BY"
                          " Adj_Document_No");
    rows.text(1, kStart.toIso()).text(2, kEnd.addDays(1).toIso());
    // The foreign amounts are a fixed 0, as a revaluation changes the local value and not the
    // foreign debt. All lines share one document number, so its counter is raised once, after the
    // loop.
    RawStatement gl(db, "INSERT INTO General_Ledger (GL_Date, Account_No, GL_Debit_Amount, GL_Credit_Amount,"
                        " FC_GL_Debit_Amount, FC_GL_Credit_Amount, Document_No, Document_Prefix, GL_Description,"
                        " Currency_Code, Currency_Symbol, Last_Update) VALUES (?, ?, ?, ?, 0, 0, 'DCHOFCR1001', 'FCR',"
                        " 'Sales Variance', 'EUR', 'E', ?)");
    RawStatement arl(db, "INSERT INTO Accounts_Receivable_Ledger (ARL_Date, Account_No, Customer_Code, ARL_Debit_Amount,"
                         " ARL_Credit_Amount, FC_ARL_Debit_Amount, FC_ARL_Credit_Amount, Document_No, Document_Prefix,"
                         " Currency_Code, Currency_Symbol, Last_Update) VALUES (?, ?, ?, ?, 0, 0, 0, 'DCHOFCR1001',"
                         " 'FCR', 'EUR', 'E', ?)");
    RawStatement card(db, "UPDATE Customer_Master SET Customer_Balance = Customer_Balance + ? WHERE Customer_Code = ?");
    RawStatement mark(db, "UPDATE AR_Adjustment_Master SET FC_Revaluation_Flag = 1 WHERE Adj_Document_No = ?");
    RawStatement move(db, "UPDATE Chart_Of_Accounts SET Account_Balance = Account_Balance + ?, Last_Update = ? WHERE"
                          " Account_No = ? RETURNING Head_Account_Number");
    // This and the next two reads have their results dropped; the postings below use two decimals
    // and the account constants instead.
    Exec(db, "SELECT Currency_Decimal FROM Currency_Master WHERE Default_Currency_Flag <> 0");
    Exec(db, "SELECT AR_Account_No FROM Default_Account_Preferences WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO'");
    Exec(db, "SELECT Exch_Variance_Account_No FROM Default_Sales_Preferences WHERE Company_Prefix = 'DC' AND"
             " Branch_Prefix = 'HO'");
    while (rows.step()) {
        // The foreign amount at the receipt's rate, less the amount booked, to two decimals. The
        // figures in the books give 1000 * 3.6725 - 3670 = 2.50, a gain.
        const double variance = std::round((rows.real(2) * rows.real(3) - rows.real(4)) * 100) / 100;
        const std::string date = rows.column(1), receipt = rows.column(0), customer = rows.column(5);
        gl.text(1, date).text(2, kVariance).number(3, 0).number(4, variance).text(5, stamp).run();
        // Roll-up amounts count debits as positive, so the credit just written goes up the chart
        // as a negative.
        BankBench::RollUp(move, kVariance, -variance, stamp);
        arl.text(1, date).text(2, kReceivable).text(3, customer).number(4, variance).text(5, stamp).run();
        card.number(1, variance).text(2, customer).run();
        // The debit that matches the credit to the variance account, so the pair balances for any
        // variance. A loss keeps the same sides and is posted with negative amounts.
        gl.text(1, date).text(2, kReceivable).number(3, variance).number(4, 0).text(5, stamp).run();
        BankBench::RollUp(move, kReceivable, variance, stamp);
        mark.text(1, receipt).run();
    }
    Exec(db, "SELECT GL_ID, GL_Debit_Amount, GL_Credit_Amount FROM General_Ledger WHERE Document_No = 'DCHOFCR1001'");
    Exec(db, "UPDATE Document_Prefix SET Document_Next_No = Document_Next_No + 1 WHERE Document_Prefix = 'FCR'");
}

// The counterpart of timedAndRolledBack for a bare SQLite handle. The connection is opened and
// closed outside the loop, so neither is timed.
template <class Work>
void rawRolledBack(benchmark::State& state, Work work) {
    sqlite3* db = Bench::OpenRawSqlite(database->path());
    for (auto _ : state) {
        // IMMEDIATE takes SQLite's write lock at the start instead of at the first write, so the
        // work does not have to upgrade a read lock midway.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        work(db);
        BankBench::Untimed(state, [&] { sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr); });
    }
    sqlite3_close(db);
}

void BM_YearEndRaw(benchmark::State& state) { rawRolledBack(state, rawYearEnd); }
void BM_RevaluationRaw(benchmark::State& state) { rawRolledBack(state, rawRevaluation); }

}  // namespace

// Registering only records the functions, so it can come before the database exists. Creating the
// database and building the books have to come before runAndCompare, which runs the benchmarks.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Bench::repeatedInRounds({{"BM_YearEndRaw", BM_YearEndRaw}, {"BM_YearEndLayer", BM_YearEndLayer}}, 3);
    Bench::repeatedInRounds({{"BM_RevaluationRaw", BM_RevaluationRaw}, {"BM_RevaluationLayer", BM_RevaluationLayer}}, 3);
    database = std::make_unique<BankBench::Database>("ambrel-year-end-bench");
    buildBooks();
    // The benchmarks are looked up by name here, so these strings have to match the ones
    // registered above.
    const int code = Bench::runAndCompare({{"YearEnd/raw", "BM_YearEndLayer", "BM_YearEndRaw", 2.0},
                                           {"FCRevaluation/raw", "BM_RevaluationLayer", "BM_RevaluationRaw", 2.0}});
    // Destroyed while main is still running instead of with the other statics after it; the result
    // code has been saved by then.
    database.reset();
    return code;
}
