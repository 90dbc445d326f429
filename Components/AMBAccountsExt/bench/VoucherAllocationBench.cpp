// What storing and applying a journal voucher's customer allocation costs over the bare SQL rows
// the same work writes: vouchers of 50 allocated invoices each, saved before, in one transaction
// on SQLite; once through StoreVoucherAllocation (from the grid the voucher form leaves) and
// ProcessVoucherAllocation, once with SQLite's own prepared statements writing the same
// allocation master and rows, their settlement day, their renaming and the settled invoices.

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "Components/AMBAccountsExt/VoucherAllocation.h"
#include "Components/AMBAccountsExt/bench/InvoiceGrid.h"
#include "Components/AMBBank/bench/BankBench.h"
#include "Platform/Benchmark/Ratio.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"

namespace {

namespace Col = AMBAccountsExt::AllocationGrid;

// Each run settles 20 * 50 = 1000 invoices, or 2 * 50 = 100 at the small size. Both sides and the
// counts in complete() take their numbers from here, so they stay in step when it changes.
const int kVouchers = Bench::size(20, 2);
constexpr int kInvoices = 50;
// What each invoice is settled by, out of the 100 it opens with. The queries in complete() hold
// the results as plain numbers, 100 - 40 = 60 and -40, so a change here has to be made there too.
constexpr double kSettled = 40;
const Text::DateTime kDate = Text::DateTime::fromDate(2026, 3, 14);
const Text::DateTime kStamp = Text::DateTime::fromDateTime(2026, 3, 14, 9, 30, 0);
const std::string kCustomer = "DCC001";

// Both benchmarks dereference this, so it has to be filled before either runs; main passes it to
// RunAgainstRaw for that.
std::unique_ptr<BankBench::Database> database;

// The TMP in the number is what complete() looks for: an allocation still carrying it was stored
// but never renamed.
std::string temporaryNo(int v) { return "DCHOJVRTMP" + std::to_string(v + 1); }
std::string finalNo(int v) { return "DCHOJVR" + std::to_string(v + 1); }
// Numbers run on across vouchers, so no two vouchers share an invoice: v = 0 has 1 to 50, and v =
// 1, i = 0 gives 1 * 50 + 0 + 1 = 51.
std::string invoiceNo(int v, int i) { return "DCHOINV" + std::to_string(v * kInvoices + i + 1); }

// Untimed: each run starts from saved vouchers crediting the customer and open invoices.
void reset(Db::Connection& db) {
    // One transaction spares SQLite a commit for every statement; at 20 vouchers the loops below
    // insert 20 * (1 + 1 + 50) = 1040 rows.
    Db::Transaction transaction(db);
    for (const char* table : {"AR_Adjustment_Master", "AR_Adjustment_Detail", "Sales_Invoice_Master", "Voucher_Master",
                              "Voucher_Detail"})
        db.execute(std::string("DELETE FROM ") + table);
    // 40 * 50 = 2000, exactly what the voucher's invoices take, so nothing of the voucher is left
    // unallocated. The raw master row relies on this when it writes its balances as 0.
    const double total = kSettled * kInvoices;
    for (int v = 0; v < kVouchers; ++v) {
        db.execute("INSERT INTO Voucher_Master (Voucher_No, Voucher_Identity, Company_Prefix, Branch_Prefix,"
                   " Document_Prefix, Voucher_Date, Voucher_Amount, Voucher_FCAmount, Exchange_Rate) VALUES (?, ?, 'DC',"
                   " 'HO', 'JVR', ?, ?, ?, 1)",
                   {temporaryNo(v), int64_t{v + 1}, kDate, total, total});
        // The one line saved for the voucher, numbered 2, credits the customer with the whole
        // 2000.
        db.execute("INSERT INTO Voucher_Detail (Voucher_No, Sl_No, Voucher_type, Account_No, Account_Name,"
                   " Debit_Amount, Credit_Amount) VALUES (?, 2, 'Customer', ?, 'Customer', 0, ?)",
                   {temporaryNo(v), kCustomer, total});
        for (int i = 0; i < kInvoices; ++i)
            db.execute("INSERT INTO Sales_Invoice_Master (Sales_Inv_No, Customer_Code, Balance_Amount, Balance_FCAmount)"
                       " VALUES (?, ?, 100, 100)",
                       {invoiceNo(v, i), kCustomer});
    }
    transaction.commit();
}

// Tells whether a run did all its work. A balance of 60 means an invoice was settled exactly once:
// untouched it would be 100, settled twice 20. The other two counts leave out temporary numbers,
// so an allocation that was stored but not renamed fails the check. The amounts are whole numbers,
// which floating point holds exactly, so the SQL may compare them with =.
bool complete(Db::Connection& db) {
    return db.scalar("SELECT COUNT(*) FROM Sales_Invoice_Master WHERE Balance_Amount = 60 AND Voucher_Amount = -40")
                   .toInt64() == kVouchers * kInvoices &&
           db.scalar("SELECT COUNT(*) FROM AR_Adjustment_Detail WHERE Adj_Document_No NOT LIKE '%TMP%'").toInt64() ==
               kVouchers * kInvoices &&
           db.scalar("SELECT COUNT(*) FROM AR_Adjustment_Master WHERE Adj_Document_No NOT LIKE '%TMP%'").toInt64() ==
               kVouchers;
}

// The voucher form's grid of one voucher's invoices, each ticked down by what it settles.
void fillInvoiceGrid(GridModel::Grid& grid, int v) {
    for (int i = 0; i < kInvoices; ++i) {
        // Invoices take rows 1 to 50 of the 52 that BM_Layer asks for; row 0 and the last row are
        // not written here.
        const int row = i + 1;
        MoneyBench::TickedInvoice(grid, row, invoiceNo(v, i), v * kInvoices + i + 1);
        // Negative because the voucher credits the customer: the -40 allocated here is the
        // Voucher_Amount complete() expects on the invoice, while the balance in the next column
        // falls to 60.
        grid.setText(row, Col::Allocated, Text::CStr(-kSettled));
        grid.setText(row, Col::Balance, Text::CStr(100 - kSettled));
    }
}

void BM_Layer(benchmark::State& state) {
    auto db = Db::Connection::open(database->connectionString());
    // Kept outside the lambdas because settle hands out plain pointers into it. They hold until
    // prepare next replaces the grids, so no allocation may outlive its run.
    std::vector<std::unique_ptr<GridModel::Grid>> grids;
    const auto prepare = [&] {
        reset(*db);
        grids = BankBench::FormGrids(kVouchers, kInvoices + 2, Col::Columns, fillInvoiceGrid);
    };
    // Stores one voucher's allocation under the temporary number, then processes it to the final
    // one. The && keeps processing from running after a refused store, so the refusal text is
    // still the one the store gave.
    const auto settle = [&](Db::Connection& connection, int v) {
        AMBAccountsExt::VoucherAllocation allocation;
        allocation.voucherNo = temporaryNo(v);
        allocation.partyCode = kCustomer;
        allocation.currencyCode = "USD";
        allocation.homeCurrency = "USD";
        allocation.lastUpdate = kStamp;
        allocation.grids = {{grids[v].get(), "Invoice", "", false, AMBAccountsExt::kVoucherSalesColumns, true}};
        std::string refusal;
        const bool done =
            AMBAccountsExt::StoreVoucherAllocation(connection, allocation, refusal) &&
            AMBAccountsExt::ProcessVoucherAllocation(connection, AMBAccountsExt::VoucherParty::Customer, temporaryNo(v),
                                                     finalNo(v), 2, kStamp, refusal);
        return BankBench::Refusal(done, refusal);
    };
    BankBench::LayerRuns(state, *db, kVouchers, prepare, settle, [&] { return complete(*db); }, "settlements lost");
}

using Bench::RawStatement;

// The statements are prepared once and run again for each voucher with new values. Placeholders
// count from 1 within each statement, and rawVoucher binds by those positions, so a column added
// with a ? shifts every number after it.
struct RawStatements {
    explicit RawStatements(sqlite3* db)
        : master(db,
                 "INSERT INTO AR_Adjustment_Master (Adj_Document_No, Adj_Document_Type, Company_Prefix, Branch_Prefix,"
                 " Adj_Document_Identity, Adj_Document_Prefix, Adj_Document_Date, Adj_Document_Amount,"
                 " Adj_Document_Adjusted_Amount, Adj_Document_Bal_Amount, Adj_Document_FC_Amount,"
                 " Adj_Document_Adjusted_FC_Amount, Adj_Document_Bal_FC_Amount, Foreign_Currency_Flag, Exchange_Rate,"
                 " Currency_Code, Currency_Symbol, Customer_Code, Customer_Name, Last_Update) VALUES (?, 'Voucher', 'DC',"
                 " 'HO', ?, 'JVR', ?, ?, ?, 0, ?, ?, 0, 0, 1, 'USD', '$', ?, 'Customer', ?)"),
          cleared(db, "DELETE FROM AR_Adjustment_Detail WHERE Adj_Document_No = ?"),
          row(db,
              "INSERT INTO AR_Adjustment_Detail (Adj_Document_No, Document_Type, Company_Prefix, Branch_Prefix,"
              " Document_Prefix, Branch_Name, Document_No, Document_Identity, Document_Date, Currency_Code,"
              " Document_Amount, Document_FC_Amount, Adjustment_Amount, Adjustment_FC_Amount, Discount_Amount,"
              " Discount_FCAmount, Customer_Code, Customer_Name, Exchange_Rate, Last_Update, WriteOff_Amount,"
              " WriteOff_FCAmount) VALUES (?, 'Invoice', 'DC', 'HO', 'INV', 'Head Office', ?, ?, ?, 'USD', 100, 100,"
              " ?, ?, 0, 0, ?, 'Customer', 1, ?, 0, 0)"),
          invoice(db,
                  "UPDATE Sales_Invoice_Master SET Voucher_Amount = ?, Voucher_FCAmount = ?, Balance_Amount ="
                  " Balance_Amount - ?, Balance_FCAmount = Balance_FCAmount - ?, Last_Update = ? WHERE Sales_Inv_No = ?"),
          settled(db, "UPDATE AR_Adjustment_Detail SET Settlement_Date = ? WHERE Adj_Document_No = ?"),
          renameMaster(db, "UPDATE AR_Adjustment_Master SET Adj_Document_No = ? WHERE Adj_Document_No = ?"),
          renameRows(db, "UPDATE AR_Adjustment_Detail SET Adj_Document_No = ? WHERE Adj_Document_No = ?") {}

    // Declared in the order rawVoucher runs them for a voucher.
    RawStatement master, cleared, row, invoice, settled, renameMaster, renameRows;
};

// Writes one voucher with 1 + 1 + 50 + 50 + 1 + 2 = 105 statement runs.
void rawVoucher(RawStatements& s, int v, const std::string& date, const std::string& stamp) {
    const std::string temporary = temporaryNo(v), final = finalNo(v);
    const double total = kSettled * kInvoices;
    s.master.text(1, temporary).text(2, std::to_string(v + 1)).text(3, date).number(4, total).number(5, total);
    s.master.number(6, total).number(7, total).text(8, kCustomer).text(9, stamp).run();
    // Finds nothing to delete, as reset emptied the table and each voucher has its own number, but
    // the statement's cost still counts. It has to come before the inserts, or it would remove the
    // rows just written.
    s.cleared.text(1, temporary).run();
    for (int i = 0; i < kInvoices; ++i) {
        s.row.text(1, temporary).text(2, invoiceNo(v, i)).text(3, std::to_string(v * kInvoices + i + 1)).text(4, date);
        s.row.number(5, kSettled).number(6, kSettled).text(7, kCustomer).text(8, stamp).run();
    }
    for (int i = 0; i < kInvoices; ++i) {
        // The signs differ on purpose of the SQL: Voucher_Amount is set to -40, while the balance
        // has +40 subtracted, 100 - 40 = 60.
        s.invoice.number(1, -kSettled).number(2, -kSettled).number(3, kSettled).number(4, kSettled);
        s.invoice.text(5, stamp).text(6, invoiceNo(v, i)).run();
    }
    // Finds the rows by their temporary number, so it must run before the renames; afterwards it
    // would match none.
    s.settled.text(1, date).text(2, temporary).run();
    s.renameMaster.text(1, final).text(2, temporary).run();
    s.renameRows.text(1, final).text(2, temporary).run();
}

void BM_RawSqlite(benchmark::State& state) {
    // Formatted once for all vouchers, so the loop binds ready text.
    const std::string date = kDate.toIso(), stamp = kStamp.toIso();
    BankBench::RawRunsOver<RawStatements>(state, *database, reset, complete, [&](RawStatements& s) {
        for (int v = 0; v < kVouchers; ++v) rawVoucher(s, v, date, stamp);
    });
}

}  // namespace

// The null pointer stands where the voucher benchmark passes its function for adding parties; here
// reset writes the rows the runs start from.
int main(int argc, char** argv) {
    return BankBench::RunAgainstRaw(argc, argv, database, "ambrel-voucher-allocation-bench", BM_RawSqlite, BM_Layer,
                                    nullptr, "VoucherAllocation/raw", Bench::kDocumentLimit);
}
