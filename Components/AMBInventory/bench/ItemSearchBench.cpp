// What finding an item through Get_Item_Details costs over the bare SQL of its queries: 100,000
// items, each with a barcoded default unit and an alias, searched by code, barcode, name and
// alias in turn on SQLite. The verb reads on a connection of its own, so the baseline opens one
// per search too, with the same session settings, and runs the same statements prepared by hand.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "Components/AMBInventory/Inventory.h"
#include "Database/Schema.h"
#include "Platform/Benchmark/Ratio.h"
#include "Platform/Benchmark/RawSqlite.h"
#include "Platform/Benchmark/Rounds.h"
#include "Platform/Benchmark/Smoke.h"
#include "Platform/Benchmark/TempSqliteFile.h"
#include "Platform/Database/Connection.h"

namespace {

const int kItems = Bench::size(100000, 500);
const int kSearches = Bench::size(400, 10);
const Bench::TempSqliteFile kFile("ambrel-item-bench");

std::string connectionString() { return kFile.connectionString(); }

std::string number(int i) { return std::to_string(100000 + i); }

struct Fixture {
    Fixture() {
        Schema::createDatabase(connectionString());
        auto db = Db::Connection::open(connectionString());
        Db::Transaction transaction(*db);
        for (int i = 0; i < kItems; ++i) {
            const std::string n = number(i);
            db->execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type) VALUES (?, 'DC', ?, 0)",
                        {"DCI" + n, "ITEM " + n});
            db->execute("INSERT INTO Item_Detail (Item_Code, Unit_Code, Unit_Name, Unit_Qty, Barcode, Cash_Sales_Price,"
                        " Credit_Sales_Price, Default_Unit_Flag) VALUES (?, 1, 'Each', 1, ?, 2, 3, 1)",
                        {"DCI" + n, "B" + n});
            db->execute("INSERT INTO Item_Alias (Item_Alias_Name, Item_Code) VALUES (?, ?)", {"ALIAS " + n, "DCI" + n});
        }
        transaction.commit();
    }
};

// The text typed for search s: code, barcode, name and alias in turn, of items spread over the table.
std::string typed(int s) {
    const std::string n = number(s * 241 % kItems);
    switch (s % 4) {
    case 0: return "DCI" + n;
    case 1: return "DCB" + n;
    case 2: return "DCITEM " + n;
    default: return "DCALIAS " + n;
    }
}

void BM_Layer(benchmark::State& state) {
    const std::string cs = connectionString();
    for (auto _ : state) {
        for (int s = 0; s < kSearches; ++s) {
            AMBInventory::Inventory inv;
            inv.ADOConnectionString = cs;
            if (!inv.Get_Item_Details(typed(s), "Cash") || inv.ItemDefaultUnitPrice != 2) {
                state.SkipWithError(("not found: " + typed(s) + " " + inv.ErrDesc()).c_str());
                return;
            }
        }
    }
}

using Bench::RawStatement;

constexpr const char* kUnits =
    "SELECT Item_Code, Unit_Code, Unit_Name, Unit_Qty, Barcode, Cash_Sales_Price, Credit_Sales_Price, SPL_Price_Flag,"
    " SPL_Price, SPL_Price_Start_Date, SPL_Price_End_Date, Min_Negotiation_Price, FOC_Flag FROM Item_Detail ";

// One search as the verb makes it, on a connection opened for it.
bool rawSearch(const std::string& path, const std::string& whole) {
    sqlite3* db = Bench::OpenRawSqlite(path);
    const std::string text = whole.substr(2);
    bool found = false;
    {
        RawStatement byCode(db, "SELECT Item_Code, Item_Name FROM Item_Master WHERE Item_Code = ?");
        RawStatement byBarcode(db, (std::string(kUnits) + "WHERE Barcode = ? ORDER BY Item_Code, Unit_Code").c_str());
        RawStatement byName(db, "SELECT Item_Code, Item_Name FROM Item_Master WHERE Item_Name = ? ORDER BY Item_Code");
        RawStatement byAlias(db, "SELECT Item_Code, Item_Alias_Name FROM Item_Alias WHERE Item_Alias_Name = ?");
        RawStatement name(db, "SELECT Item_Name FROM Item_Master WHERE Item_Code = ?");
        RawStatement defaultUnit(
            db, (std::string(kUnits) + "WHERE Item_Code = ? AND Default_Unit_Flag = 1 ORDER BY Unit_Code").c_str());
        std::string code;
        bool viaBarcode = false;
        if (byCode.text(1, whole).step()) {
            code = byCode.column(0);
        } else if (byBarcode.text(1, text).step()) {
            code = byBarcode.column(0);
            viaBarcode = true;
            found = byBarcode.real(5) == 2;
        } else if (byName.text(1, text).step()) {
            code = byName.column(0);
        } else if (byAlias.text(1, text).step()) {
            code = byAlias.column(0);
        }
        if (!code.empty() && (viaBarcode || byCode.column(0).empty())) name.text(1, code).step();
        if (!code.empty() && !viaBarcode) found = defaultUnit.text(1, code).step() && defaultUnit.real(5) == 2;
    }
    sqlite3_close(db);
    return found;
}

void BM_Bare(benchmark::State& state) {
    for (auto _ : state) {
        for (int s = 0; s < kSearches; ++s) {
            if (!rawSearch(kFile.path(), typed(s))) {
                state.SkipWithError(("not found: " + typed(s)).c_str());
                return;
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // One second at least, as the library's default; one iteration in the smoke run.
    Bench::timedInRounds({{"BM_Layer", BM_Layer}, {"BM_Bare", BM_Bare}}, 1.0);
    Fixture fixture;
    return Bench::runAndCompare("Get_Item_Details over bare SQL", "BM_Layer", "BM_Bare", 2.0);
}
