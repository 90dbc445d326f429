// What a lookup's rowset costs over the bare query: 20,000 invoice rows read into a rowset and
// narrowed by a keyword search over its text, date and number columns, against the same select
// stepped through SQLite's own API with every value read.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Database/Schema.h"
#include "Platform/Benchmark/Ratio.h"
#include "Platform/Benchmark/Rounds.h"
#include "Platform/Benchmark/Smoke.h"
#include "Platform/DataSources/LookupQuery.h"
#include "Platform/DataSources/Rowset.h"
#include "Platform/Database/ConnectionString.h"

namespace {

// Both sizes are multiples of 50, which the exact check against kRowCount / 50 in
// BM_RowsetWithKeyword relies on.
const int kRows = Bench::size(20000, 200);
const size_t kRowCount = static_cast<size_t>(kRows);
// The process id in the name keeps two runs at the same time from sharing or deleting each other's
// database.
const std::string kFile =
    (std::filesystem::temp_directory_path() / ("ambrel-rowset-bench-" + std::to_string(getpid()) + ".db")).string();
// The aliases are the names that the keyword columns use below, and BM_BareSelect reads the
// columns by their order here. Each inserted row has the branch HO, so the WHERE keeps them all.
const char* const kSelect =
    "SELECT Invoice_No AS \"Invoice No\", Invoice_Date AS \"Invoice Date\", Customer_Name AS \"Customer Name\", "
    "Amount, Processed_Flag AS Lookup_Processed_Flag FROM Bench_Invoice WHERE Branch_Prefix = 'HO'";

std::string connectionString() {
    Db::ConnectionString cs;
    cs.set("Driver", "SQLITE");
    cs.set("Database", kFile);
    return cs.toString();
}

// Builds the database file that the benchmarks open and removes it at the end, so it has to live
// for as long as they run.
struct Fixture {
    Fixture() {
        std::filesystem::remove(kFile);
        auto db = Db::Connection::open(connectionString(), Db::OpenMode::CreateIfMissing);
        Schema::Table t("Bench_Invoice");
        t.identity("Invoice_ID").text("Invoice_No").dateTime("Invoice_Date").text("Customer_Name").real("Amount");
        t.integer("Processed_Flag").text("Branch_Prefix");
        db->executeScript(Schema::createTableSql(t, db->dialect()));
        // One transaction spans all the inserts; without it SQLite would commit each row on its
        // own, which is far slower.
        Db::Transaction transaction(*db);
        // Every 50th row, starting with row 0, is an O'Brien: 400 of 20,000. The remainders keep
        // months within 1 to 12 and days within 1 to 28, so each date exists in its month.
        for (int i = 0; i < kRows; ++i)
            db->execute("INSERT INTO Bench_Invoice (Invoice_No, Invoice_Date, Customer_Name, Amount, Processed_Flag, "
                        "Branch_Prefix) VALUES (?, ?, ?, ?, ?, 'HO')",
                        {"DCHOSI" + std::to_string(100000 + i), Text::DateTime::fromDate(2024, 1 + i % 12, 1 + i % 28),
                         (i % 50 == 0 ? "O'Brien Trading " : "Customer ") + std::to_string(i % 997), i * 1.25, i % 2});
        transaction.commit();
    }
    ~Fixture() {
        // In write-ahead mode SQLite keeps a log and a shared-memory file beside the database.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(kFile + suffix);
    }
};

void BM_RowsetWithKeyword(benchmark::State& state) {
    auto db = Db::Connection::open(connectionString());
    const std::vector<DataSources::KeywordColumn> shown = {{"Invoice No", DataSources::FieldType::Text},
                                                           {"Invoice Date", DataSources::FieldType::Date},
                                                           {"Customer Name", DataSources::FieldType::Text},
                                                           {"Amount", DataSources::FieldType::Number}};
    for (auto _ : state) {
        DataSources::Rowset rows;
        rows.open(*db, kSelect);
        // The keyword reads as neither a date nor a number, so only the two text columns are
        // searched. Opening has already made all rows visible once; this goes over them a second
        // time.
        rows.setFilter(DataSources::KeywordFilter(shown, "o'brien"));
        if (rows.totalCount() != kRowCount || rows.recordCount() != kRowCount / 50) state.SkipWithError("wrong rows");
    }
}

// The same rows through the database layer alone: what the rowset and its filter add is the rest.
void BM_DatabaseLayer(benchmark::State& state) {
    auto db = Db::Connection::open(connectionString());
    for (auto _ : state) {
        const Db::Recordset rows = db->query(kSelect);
        if (rows.recordCount() != kRowCount) state.SkipWithError("wrong rows");
    }
}

void BM_BareSelect(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open(kFile.c_str(), &db);
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, kSelect, -1, &stmt, nullptr);
        int rows = 0;
        size_t bytes = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            // Sizes and numbers are summed and passed to DoNotOptimize so that the compiler cannot
            // drop the column reads.
            for (int c : {0, 1, 2}) bytes += static_cast<size_t>(sqlite3_column_bytes(stmt, c));
            benchmark::DoNotOptimize(sqlite3_column_double(stmt, 3) + sqlite3_column_int(stmt, 4));
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(bytes);
        if (rows != kRows) state.SkipWithError("wrong rows");
    }
    sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Bench::timedInRounds({{"BM_BareSelect", BM_BareSelect},
                          {"BM_DatabaseLayer", BM_DatabaseLayer},
                          {"BM_RowsetWithKeyword", BM_RowsetWithKeyword}},
                         2.0);
    // Has to exist before runAndCompare, since the benchmarks open the file without asking for it
    // to be created; it is removed when main returns.
    Fixture fixture;
    return Bench::runAndCompare({{"Rowset+keyword/bare select", "BM_RowsetWithKeyword", "BM_BareSelect", 4.0},
                                 {"database layer/bare select", "BM_DatabaseLayer", "BM_BareSelect", 2.0}});
}
