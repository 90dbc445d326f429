// What a change of master codes costs for an item with a long history: one grid line renaming an
// item with 10,000 stock ledger rows (and as many purchase and sales log rows) through the item
// library, in one transaction as the form runs it, on SQLite; against the bare updates of the same
// rows. Each run is rolled back, so every run renames the same rows.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <span>
#include <string>

#include "Components/AMBInventory/Item.h"
#include "Database/Schema.h"
#include "Platform/Benchmark/Ratio.h"
#include "Platform/Benchmark/Rounds.h"
#include "Platform/Benchmark/Smoke.h"
#include "Platform/Database/Connection.h"
#include "Platform/Database/ConnectionString.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/DateTime.h"

namespace {

const int kRows = Bench::size(10000, 20);
const std::string kFile =
    (std::filesystem::temp_directory_path() / ("ambrel-code-change-bench-" + std::to_string(getpid()) + ".db")).string();

// The tables that hold the item's rows; the library rewrites these and the empty ones.
constexpr const char* kTablesWithRows[] = {"Item_Master", "Stock_Movement", "Purchase_Log", "Sales_Log"};

std::string connectionString() {
    Db::ConnectionString cs;
    cs.set("Driver", "SQLITE");
    cs.set("Database", kFile);
    return cs.toString();
}

struct Fixture {
    Fixture() {
        std::filesystem::remove(kFile);
        Schema::createDatabase(connectionString());
        db = Db::Connection::open(connectionString());
        Db::Transaction transaction(*db);
        db->execute("INSERT INTO Item_Master (Item_Code, Item_Name, Company_Prefix) VALUES ('DC7', 'Bolt', 'DC')");
        for (int row = 0; row < kRows; ++row)
            for (const char* table : std::span(kTablesWithRows).subspan(1))  // Item_Master has its row
                db->execute(std::string("INSERT INTO ") + table + " (Item_Code) VALUES ('DC7')");
        transaction.commit();
        grid.setText(1, 1, "Bolt");
        grid.setText(1, 2, "7");
        grid.setText(1, 3, "70");
    }
    ~Fixture() {
        db.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(kFile + suffix);
    }
    bool renamed() {
        return db->scalar("SELECT COUNT(*) FROM Stock_Movement WHERE Item_Code = 'DC70'").toInt() == kRows;
    }
    std::unique_ptr<Db::Connection> db;
    GridModel::Grid grid{3, 4};
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_LibraryCodeChange(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        Db::Transaction run(*f.db);
        AMBInventory::Item item;
        item.setCompanyPrefix("DC");
        item.AdoConnectionObject = f.db.get();
        item.GridName = &f.grid;
        if (!item.Change_Item_Code()) {
            state.SkipWithError(item.ErrDesc().c_str());
            break;
        }
        if (!Bench::checkedUntimed(state, [&f] { return f.renamed(); }, "the stock ledger was not renamed")) break;
        run.rollback();
    }
}

void BM_BareUpdates(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        Db::Transaction run(*f.db);
        for (const char* table : kTablesWithRows)
            f.db->execute(std::string("UPDATE ") + table + " SET Item_Code = ?, Last_Update = ? WHERE Item_Code = ?",
                          {"DC70", Text::DateTime::now(), "DC7"});
        if (!Bench::checkedUntimed(state, [&f] { return f.renamed(); }, "the stock ledger was not renamed")) break;
        run.rollback();
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Bench::timedInRounds({{"BM_LibraryCodeChange", BM_LibraryCodeChange}, {"BM_BareUpdates", BM_BareUpdates}}, 1.0);
    return Bench::runAndCompare("item code change/bare updates", "BM_LibraryCodeChange", "BM_BareUpdates", 2.0);
}
