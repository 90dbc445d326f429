// What loading a bank account's open lines into the reconciliation worksheet costs over the bare
// select of the same rows: 10,000 open lines of one account in a month (and as many reconciled
// ones, which the load skips), on SQLite; once through the worksheet's load, which lists them
// with their document type's name and the book balance, once as the worksheet's own select alone
// (the lines with their document type's name, and the reconciled balance), every field of every
// row read. A load lasts about as long as one stall of a busy machine, and the machine's load
// moves over seconds: so each round loads the worksheet and runs the select side by side, and the
// verdict is the median of the rounds' ratios.

#include <QApplication>
#include <QDateEdit>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Database/Schema.h"
#include "Main/Bank/frmBankReconciliation.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Benchmark/Ratio.h"
#include "Platform/Benchmark/Smoke.h"
#include "Platform/Benchmark/TempSqliteFile.h"
#include "Platform/Grid/Grid.h"

namespace {

const int kLines = Bench::size(10000, 50);
const int kRounds = Bench::size(11, 1);
const std::string kBank = "DCHOAS11102";

class Database : public Bench::TempSqliteFile {
public:
    Database() : TempSqliteFile("ambrel-reconciliation-bench") { Schema::createDatabase(connectionString()); }
};
std::unique_ptr<Database> database;

void addLines() {
    auto db = Db::Connection::open(database->connectionString());
    Db::Transaction transaction(*db);
    for (int i = 0; i < 2 * kLines; ++i) {
        const bool open = i % 2 == 0;
        db->execute("INSERT INTO Bank_Ledger (BL_Date, Account_No, Account_Name, BL_Description, BL_Debit_Amount,"
                    " BL_Credit_Amount, Document_No, Document_Prefix, BL_Cheque_No, BL_Reconcil_Flag) VALUES (?, ?,"
                    " 'Bank', ?, ?, ?, ?, ?, ?, ?)",
                    {Text::DateTime::fromDate(2024, 4, 1 + i % 30), kBank, "Line " + std::to_string(i),
                     i % 3 == 0 ? 0.0 : 10 + i % 97 * 0.25, i % 3 == 0 ? 5 + i % 13 * 0.5 : 0.0,
                     "DCHOREC" + std::to_string(1000 + i), i % 5 == 0 ? "ZZZ" : "REC", std::to_string(100000 + i),
                     open ? 0 : 1});
    }
    transaction.commit();
}

// The rows the worksheet's select reads, with their document type's name and the reconciled
// balance the book balance starts from, on a connection of its own as the worksheet's load opens
// one; every field of every row read by its place, as what it holds (a number, a day, a text).
int selectOnce() {
    auto db = Db::Connection::open(database->connectionString());
    Db::Recordset rows = db->query(
        "SELECT L.BL_ID, L.Document_No, L.BL_Date, L.BL_Description, L.BL_Cheque_No, L.BL_Debit_Amount,"
        " L.BL_Credit_Amount, P.Document_Name FROM Bank_Ledger L LEFT JOIN Document_Prefix P ON P.Document_Prefix ="
        " L.Document_Prefix AND P.Company_Prefix = ? AND P.Branch_Prefix = ? WHERE L.Account_No = ? AND"
        " L.BL_Reconcil_Flag = 0 AND L.BL_Date < ? ORDER BY L.BL_Date, L.BL_ID",
        {"DC", "HO", kBank, Text::DateTime::fromDate(2024, 5, 1)});
    benchmark::DoNotOptimize(db->scalar("SELECT COALESCE(SUM(BL_Debit_Amount - BL_Credit_Amount), 0) FROM Bank_Ledger"
                                        " WHERE Account_No = ? AND BL_Reconcil_Flag <> 0",
                                        {kBank})
                                 .toDouble());
    int read = 0;
    for (; !rows.eof(); rows.moveNext(), ++read) {
        benchmark::DoNotOptimize(rows.field(size_t{0}).toInt64());
        benchmark::DoNotOptimize(rows.field(2).toDateTime());
        for (const size_t amount : {5, 6}) benchmark::DoNotOptimize(rows.field(amount).toDouble());
        for (const size_t text : {1, 3, 4, 7})
            if (!rows.field(text).isNull()) benchmark::DoNotOptimize(rows.field(text).toString());
    }
    return read;
}

template <class Work>
double secondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The worksheet's time over the select's, round by round; empty when a load lost lines.
std::vector<double> ratiosOfRounds(int rounds) {
    Bank::frmBankReconciliation sheet;
    sheet.findChild<QDateEdit*>("dtpFromDate")->setDate(QDate(2024, 4, 1));
    sheet.findChild<QDateEdit*>("dtpToDate")->setDate(QDate(2024, 4, 30));
    const GridModel::Grid& grid = sheet.findChild<Toolkit::GridView*>("Flex")->grid();
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        // Load, select, select, load: what runs second runs on what the first left behind.
        double sheetTime = 0, selectTime = 0;
        bool allRead = true;
        auto load = [&] { sheetTime += secondsOf([&] { sheet.Bank_Transaction(kBank); }); };
        auto select = [&] { selectTime += secondsOf([&] { allRead = selectOnce() == kLines && allRead; }); };
        load();
        select();
        select();
        load();
        if (!allRead || grid.text(kLines, 8).empty() || !grid.text(kLines + 1, 8).empty()) return {};
        std::printf("round %d: worksheet %.1f ms, select %.1f ms\n", round + 1, sheetTime * 1e3, selectTime * 1e3);
        ratios.push_back(sheetTime / selectTime);
    }
    return ratios;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    database = std::make_unique<Database>();
    addLines();
    auto& g = Toolkit::Program().Globals;
    g.ConnectionString = database->connectionString();
    g.CompanyPrefix = "DC";
    g.BranchPrefix = "HO";
    g.PricingDigits = 2;
    // A first load and select warm the caches and are not counted.
    if (!Bench::smoke()) ratiosOfRounds(1);
    const std::vector<double> ratios = ratiosOfRounds(kRounds);
    const bool measured = !ratios.empty();
    if (!measured) std::printf("ratio Reconciliation/select: not measured\n");
    const bool within = measured && Bench::reportRatio("Reconciliation/select", Bench::median(ratios), Bench::kDocumentLimit);
    database.reset();
    return within ? 0 : 1;
}
