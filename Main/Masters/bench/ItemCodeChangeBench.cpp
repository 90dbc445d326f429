// What a change of master codes costs for an item with a long history: one grid line renaming an
// item with 10,000 stock ledger rows (and as many purchase and sales log rows) through the item
// library, in one transaction as the form runs it, on SQLite; against the bare updates of the same
// rows. Each run is rolled back, so every run renames the same rows.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Components/AMBInventory/Item.h"
#include "Database/Schema.h"
#include "Platform/Benchmark/Ratio.h"
#include "Platform/Benchmark/Smoke.h"
#include "Platform/Database/Connection.h"
#include "Platform/Database/ConnectionString.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/DateTime.h"

namespace {

const int kRows = Bench::size(10000, 20);
const std::string kFile =
    (std::filesystem::temp_directory_path() / ("ambrel-code-change-bench-" + std::to_string(getpid()) + ".db")).string();

// The tables the item library rewrites; the bare run updates the same ones.
constexpr const char* kItemTables[] = {
    "Item_Master",          "Item_Detail",        "Item_OB",          "Delivery_Detail",
    "Cash_Memo_Detail",     "Goods_Receive_Detail", "Inventory_Adjustment_Detail", "LocationStock",
    "LPO_Detail",           "Purchase_Invoice_Detail", "Purchase_Log", "Purchase_Return_Detail",
    "Sales_Invoice_Detail", "Sales_Log",          "Sales_Order_Detail", "Sales_Return_Detail",
    "Stock_Movement",       "Item_Alias",         "Vendor_Items",     "Customer_Price_List",
    "Item_Reservation",     "Bill_Of_Materials_Stock"};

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
            for (const char* table : {"Stock_Movement", "Purchase_Log", "Sales_Log"})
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
        for (const char* table : kItemTables)
            f.db->execute(std::string("UPDATE ") + table + " SET Item_Code = ?, Last_Update = ? WHERE Item_Code = ?",
                          {"DC70", Text::DateTime::now(), "DC7"});
        if (!Bench::checkedUntimed(state, [&f] { return f.renamed(); }, "the stock ledger was not renamed")) break;
        run.rollback();
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Bench::timed(benchmark::RegisterBenchmark("BM_LibraryCodeChange", BM_LibraryCodeChange), 1.0)
        ->Unit(benchmark::kMillisecond);
    Bench::timed(benchmark::RegisterBenchmark("BM_BareUpdates", BM_BareUpdates), 1.0)->Unit(benchmark::kMillisecond);
    return Bench::runAndCompare("item code change/bare updates", "BM_LibraryCodeChange", "BM_BareUpdates", 3.0);
}
