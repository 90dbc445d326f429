// What saving and processing a 20-line cash memo of FIFO stock through CashMemo costs over the
// bare SQL of the rows it writes, on SQLite: the layer saves in one transaction and processes in a
// second (sales log, sales ledger lines, tax, cash line, stock issue from the batches, location
// stock, inventory and cost lines, stock-movement rows, balance check); the baseline writes the
// same rows with SQLite's own statements in the same two transactions.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "Components/AMBSales/CashMemo.h"
#include "Components/AMBSales/bench/SalesBench.h"
#include "Database/Schema.h"
#include "Platform/Benchmark/DocumentBench.h"
#include "Platform/Benchmark/RawLedger.h"
#include "Platform/Benchmark/RawSetup.h"
#include "Platform/Benchmark/RawSqlite.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"

namespace {

using SalesBench::item;
using SalesBench::kStamp;
using SalesBench::kStampText;

constexpr int kLines = 20;
// The first company's cash sales, cash memo, inventory and cost of goods accounts, and a tax
// authority's account.
constexpr const char* kSales = "DCHOIN41001";
constexpr const char* kCash = "DCHOAS11101";
constexpr const char* kInventory = "DCHOAS11002";
constexpr const char* kCost = "DCHOEX51001";
constexpr const char* kTax = "DCHOLI21005";
constexpr double kBatch = 1e8;  // base units bought, at 2 each (below the books' bound)

namespace G = AMBSales::CashMemoGrid;

void addFixture(const std::string& cs) {
    Schema::createDatabase(cs);
    auto db = Db::Connection::open(cs);
    SalesBench::addCustomerAndCurrency(*db);
    db->execute("INSERT INTO TaxAuthorities (Company_Prefix, Branch_Prefix, Code, Description, TaxRate, AccountNo) "
                "VALUES ('DC', 'HO', 'DCHOVAT', 'VAT', 5, ?)",
                {kTax});
    db->execute("INSERT INTO TaxCodeMaster (Company_Prefix, Branch_Prefix, Tax_Code, Tax_Rate) VALUES ('DC', 'HO',"
                " 'DCHOT5', 5)");
    db->execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityName, TaxAuthorityRate) VALUES "
                "('DCHOT5', 'DCHOVAT', 'VAT', 5)");
    SalesBench::addFifoStock(*db, kLines, kBatch);
}

// Twenty lines of 3 at 10 (30 each): a memo of 600 with 5% tax, 630 paid in cash.
const Bench::ItemLines kGrid{.lines = kLines,
                             .columns = G::Columns,
                             .shared = {{G::Taxable, "1"}, {G::UnitCode, "1"}, {G::Unit, "Each"}, {G::UnitQty, "1"},
                                        {G::Qty, "3"}, {G::FCUnitPrice, "10"}, {G::HomeUnitPrice, "10"},
                                        {G::FCAmount, "30"}, {G::HomeAmount, "30"}, {G::FreeOfCharge, "0"},
                                        {G::LocationName, "Store"}, {G::LocationCode, "1"}},
                             .codeColumn = G::ItemCode,
                             .nameColumn = G::ItemName,
                             .item = item};

// Saves one document and processes it, each in a transaction of its own.
std::string saveAndProcess(Db::Connection& db, const std::string& cs, GridModel::Grid& lines) {
    AMBSales::CashMemo memo;
    memo.AdoDBConnectionObject = &db;
    SalesBench::sellToCustomer(memo, cs, "CHM", "Cash");
    memo.CashMemoDate = kStamp;
    memo.CashMemoSubTotal = memo.CashMemoFCSubTotal = 600;
    memo.TaxCode = "DCHOT5";
    memo.CashMemoTaxPercent = 5;
    memo.CashMemoTaxAmount = 30;
    memo.CashMemoTotalAmount = memo.CashMemoFCTotalAmount = 630;
    memo.ExchangeRate = 1;
    memo.LastUpdate = kStamp;
    memo.CMGridName = &lines;
    if (auto refusal = Bench::committed(db, memo, &AMBSales::CashMemo::Create_CashMemo, true);
        !refusal.empty())
        return refusal;

    AMBSales::CashMemo processing;
    SalesBench::processOnLine(processing, db, cs);
    processing.CashMemoNo = memo.CashMemoNo;
    processing.SalesLogPrefix = "SLG";
    processing.StockMovementPrefix = "STM";
    return Bench::committed(db, processing, &AMBSales::CashMemo::Process_CashMemo);
}

using Bench::RawStatement;

// The statements and counters of one memo, prepared once per run.
struct RawMemo {
    explicit RawMemo(sqlite3* db)
        : db(db),
          temporaryNo(SalesBench::counter(db, "CHM", "Temp_Next_No")),
          memoNo(SalesBench::counter(db, "CHM", "Document_Next_No")),
          logNo(SalesBench::counter(db, "SLG", "Document_Next_No")),
          movementNo(SalesBench::counter(db, "STM", "Document_Next_No")),
          master(db, "INSERT INTO Cash_Memo_Master (Cash_Memo_No, Cash_Memo_Identity, Company_Prefix, Branch_Prefix, "
                     "Document_Prefix, Customer_Code, Customer_Name, Cash_Memo_Date, Foreign_Currency_Flag, "
                     "Currency_Code, Currency_Symbol, Cash_Memo_SubTotal, Cash_Memo_FC_Sub_Total, "
                     "Cash_Memo_Total_Amount, Cash_Memo_FC_Total_Amount, Balance_Amount, Balance_FCAmount, "
                     "Payment_Type, Exchange_Rate, Last_Update, TaxCode, Cash_Memo_TaxRate, Cash_Memo_TaxAmount) "
                     "VALUES (?, 1, 'DC', 'HO', 'CHM', 'DCC001', 'Gulf Traders', ?, 0, 'BHD', 'BD', 600, 600, 630, "
                     "630, 0, 0, 'Cash', 1, ?, 'DCHOT5', 5, 30)"),
          line(db, "INSERT INTO Cash_Memo_Detail (Cash_Memo_No, SL_No, Item_Code, Item_Name, TaxType, "
                   "Unit_Code, Unit_Name, Unit_Qty, Cash_Memo_Qty, Cash_Memo_Delivered_Qty, "
                   "Cash_Memo_FC_Unit_Price, Cash_Memo_FC_Item_Amount, Cash_Memo_Item_Amount, "
                   "Cash_Memo_Unit_Price, FOC_Flag, Location_Name, Location_ID, Last_Update) VALUES "
                   "(?, ?, ?, ?, 'Taxable', 1, 'Each', 1, 3, 3, 10, 30, 30, 10, 0, 'Store', 1, ?)"),
          numbering(db, "SELECT MAX(SL_No) FROM Cash_Memo_Detail",
                    "UPDATE Cash_Memo_Master SET Cash_Memo_No = ?, Cash_Memo_Identity = ?, Process_Flag = 1, "
                    "Delivered_Flag = 1, Adjusted_Amount = 630, Adjusted_FCAmount = 630, Last_Update = ? WHERE "
                    "Cash_Memo_No = ?",
                    "UPDATE Cash_Memo_Detail SET Cash_Memo_No = ?, Last_Update = ? WHERE Cash_Memo_No = ?"),
          postings(db, {"Cash memo", "CHM", "BHD", "BD"}, kStampText),
          log(db, "INSERT INTO Sales_Log (Sales_Log_No, Sales_Log_Identity, Company_Prefix, Branch_Prefix, "
                  "Document_Prefix, Sales_Log_Date, Item_Code, Item_Name, Unit_Code, Unit_Name, Unit_Qty, "
                  "Sales_Qty, Sales_Unit_Price, Sales_Item_Amount, Sales_Document_No, Sales_Document_Prefix, "
                  "Last_Update, Inventory_Value) VALUES (?, ?, 'DC', 'HO', 'SLG', ?, ?, ?, 1, 'Each', 1, 3, "
                  "10, 30, ?, 'CHM', ?, 0)"),
          lines(db, "SELECT SL_No FROM Cash_Memo_Detail WHERE Cash_Memo_No = ? ORDER BY SL_No"),
          stock(db, "UPDATE Cash_Memo_Detail SET Inventory_Value = 6, Last_Update = ? WHERE Cash_Memo_No = ? AND "
                    "SL_No = ?"),
          setup(db) {}

    // Saves one memo in a transaction and processes it in a second.
    void write() {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        setup.read(2);  // the save and the processing each read it
        const std::string tmpNo = "DCHOCHMTMP" + std::to_string(temporaryNo.draw());
        master.text(1, tmpNo).text(2, kStampText).text(3, kStampText).run();
        for (int i = 0; i < kLines; ++i)
            line.text(1, tmpNo).number(2, numbering.nextLine()).text(3, "DC" + item(i)).text(4, "Item " + item(i))
                .text(5, kStampText).run();
        Bench::CommitSaveBeginProcessing(db);
        const std::string finalNo = numbering.renumber(memoNo, "CHM", tmpNo, kStampText);
        lines.text(1, finalNo);
        std::vector<double> slNos;
        while (lines.step()) slNos.push_back(lines.real(0));
        lines.reset();
        for (int i = 0; i < kLines; ++i) {
            const int64_t logId = logNo.draw();
            log.text(1, "DCHOSLG" + std::to_string(logId)).number(2, static_cast<double>(logId)).text(3, kStampText)
                .text(4, "DC" + item(i)).text(5, "Item " + item(i)).text(6, finalNo).text(7, kStampText).run();
            postings.post(finalNo, kSales, 0, 30);
        }
        postings.post(finalNo, kTax, 0, 30);
        postings.post(finalNo, kCash, 630, 0);
        for (int i = 0; i < kLines; ++i) {
            stock.issue(finalNo, static_cast<int>(slNos[i]), "DC" + item(i));
            postings.post(finalNo, kInventory, 0, 6);
            postings.post(finalNo, kCost, 6, 0);
        }
        for (int i = 0; i < kLines; ++i) moveOut(finalNo, i);
        memoNo.draw();
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }

    // The stock-movement row of line i's issue, carried on from the item's last row.
    void moveOut(const std::string& documentNo, int i) { stock.moveOut(documentNo, i, movementNo.draw()); }

    sqlite3* db;
    Bench::RawCounter temporaryNo, memoNo, logNo, movementNo;
    RawStatement master, line;
    Bench::RawNumbering numbering;
    Bench::RawPostings postings;
    RawStatement log, lines;
    SalesBench::RawStock stock;
    Bench::RawSetup setup;
};

}  // namespace

int main(int argc, char** argv) {
    return Bench::runGridDocumentBench<RawMemo>(
        argc, argv,
        {.label = "Create_CashMemo and Process_CashMemo of a 20-line FIFO cash memo over bare SQL",
         .file = "ambrel-cash-memo-bench",
         .rate = "memos/s",
         .fixture = addFixture,
         .caller = SalesBench::typedUnderBooks},
        kGrid, saveAndProcess);
}
