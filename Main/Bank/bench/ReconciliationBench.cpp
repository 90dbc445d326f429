// What loading a bank account's open lines into the reconciliation worksheet costs over the bare
// select of the same rows: 10,000 open lines of one account in a month (and as many reconciled
// ones, which the load skips), on SQLite; once through the worksheet's load, which lists them
// with their document type's name and the book balance, once as the select alone, every column
// of every row read.

#include <QApplication>
#include <QDateEdit>

#include <memory>
#include <string>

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

void BM_Worksheet(benchmark::State& state) {
    Bank::frmBankReconciliation sheet;
    sheet.findChild<QDateEdit*>("dtpFromDate")->setDate(QDate(2024, 4, 1));
    sheet.findChild<QDateEdit*>("dtpToDate")->setDate(QDate(2024, 4, 30));
    const GridModel::Grid& grid = sheet.findChild<Toolkit::GridView*>("Flex")->grid();
    for (auto _ : state) {
        sheet.Bank_Transaction(kBank);
        if (!Bench::checkedUntimed(state, [&] { return grid.text(kLines, 8) != "" && grid.text(kLines + 1, 8).empty(); },
                                   "lines lost"))
            break;
    }
}

void BM_BareSelect(benchmark::State& state) {
    for (auto _ : state) {
        auto db = Db::Connection::open(database->connectionString());
        Db::Recordset rows = db->query(
            "SELECT BL_ID, Document_No, BL_Date, BL_Description, BL_Cheque_No, BL_Debit_Amount, BL_Credit_Amount FROM"
            " Bank_Ledger WHERE Account_No = ? AND BL_Reconcil_Flag = 0 AND BL_Date >= ? AND BL_Date < ? ORDER BY"
            " BL_Date, BL_ID",
            {kBank, Text::DateTime::fromDate(2024, 4, 1), Text::DateTime::fromDate(2024, 5, 1)});
        int read = 0;
        for (; !rows.eof(); rows.moveNext(), ++read)
            for (const char* column : {"BL_ID", "Document_No", "BL_Date", "BL_Description", "BL_Cheque_No",
                                       "BL_Debit_Amount", "BL_Credit_Amount"})
                benchmark::DoNotOptimize(rows[column].toString());
        if (!Bench::checkedUntimed(state, [&] { return read == kLines; }, "rows lost")) break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Bench::repeated(benchmark::RegisterBenchmark("BM_BareSelect", BM_BareSelect), 5)->Unit(benchmark::kMillisecond);
    Bench::repeated(benchmark::RegisterBenchmark("BM_Worksheet", BM_Worksheet), 5)->Unit(benchmark::kMillisecond);
    database = std::make_unique<Database>();
    addLines();
    auto& g = Toolkit::Program().Globals;
    g.ConnectionString = database->connectionString();
    g.CompanyPrefix = "DC";
    g.BranchPrefix = "HO";
    g.PricingDigits = 2;
    const int code = Bench::runAndCompare("Reconciliation/select", "BM_Worksheet", "BM_BareSelect", 2.0);
    database.reset();
    return code;
}
