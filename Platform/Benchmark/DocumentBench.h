#pragma once
// A document's benchmark: documents saved and processed through the layer against the same rows
// written with SQLite's own statements, as many on each side, each side on its own copy of the
// fixture (a document costs more the more lines are already saved, so a baseline run after the
// layer's documents would pay for rows the layer never saw), the two sides round by round
// (Rounds.h). A benchmark gives its rows and its two writers; the runs, the files and the verdict
// are the same for every document. Header only, so that only benchmarks that link SQLite pull it in.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Benchmark/Ratio.h"
#include "Platform/Benchmark/RawSqlite.h"
#include "Platform/Benchmark/Rounds.h"
#include "Platform/Benchmark/Smoke.h"
#include "Platform/Benchmark/TempSqliteFile.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"

namespace Bench {

struct DocumentBench {
    std::string label = {};  // what the ratio line says was measured
    std::string file = {};   // the temporary files' name, e.g. "ambrel-sales-order-bench"
    // On each side in all, spread evenly over the rounds; from size() so the smoke run is quick.
    int documents = size(200, 2);
    std::string rate = {};   // the layer's rate counter, e.g. "orders/s"; empty for none
    double limit = kDocumentLimit;
    // Creates the database at the connection string with the rows both sides start from.
    std::function<void(const std::string& connectionString)> fixture = {};
    // Made once a run: saves and processes the next document through the layer and gives the
    // layer's refusal, or an empty text.
    std::function<std::function<std::string()>(Db::Connection& db, const std::string& connectionString)> layer = {};
    // Made once a run: writes the next document's rows with bare statements.
    std::function<std::function<void()>(sqlite3* db)> bare = {};
    // Each runs its share of the layer's documents and of the floor's side by side (Rounds.h): short
    // rounds, so that a burst of load on the machine rarely falls on one side of a round only.
    int rounds = 20;
    // Made once a run before the layer's first document and kept until the run ends: what the
    // documents' caller declares for the run (the set-up they are typed under); none: nothing.
    std::function<std::shared_ptr<void>(Db::Connection& db)> caller = {};
};

// Fills rows 1..lines of a document grid: the cells every line shares, then each line's own.
inline void fillLines(GridModel::Grid& grid, int lines, int columns,
                      const std::vector<std::pair<int, std::string>>& shared,
                      const std::function<void(int row)>& own = {}) {
    grid.setRows(lines + 2);
    grid.setColumns(columns);
    for (int row = 1; row <= lines; ++row) {
        for (const auto& [column, text] : shared) grid.setText(row, column, text);
        if (own) own(row);
    }
}

// A grid writer's fill of lines that each name one of the benchmark's items, line r item r - 1:
// the cells every line shares, then the item's code and its name "Item <code>".
struct ItemLines {
    int lines = 0;
    int columns = 0;
    std::vector<std::pair<int, std::string>> shared = {};
    int codeColumn = 0;
    int nameColumn = 0;
    std::string (*item)(int index) = nullptr;

    void operator()(GridModel::Grid& grid) const {
        fillLines(grid, lines, columns, shared, [&](int row) {
            grid.setText(row, codeColumn, item(row - 1));
            grid.setText(row, nameColumn, "Item " + item(row - 1));
        });
    }
};

// Runs one verb of a document in a transaction of its own: the document's refusal, or an empty text.
template <class Document, class... Params, class... Args>
std::string committed(Db::Connection& db, Document& document, bool (Document::*verb)(Params...), Args&&... args) {
    Db::Transaction transaction(db);
    if (!(document.*verb)(std::forward<Args>(args)...)) return document.ErrDesc();
    transaction.commit();
    return {};
}

// A document saved by one object's verb and processed by a second object's under the number the
// save gave it, each in a transaction of its own: the first refusal, or an empty text.
template <class Document, class Save, class Number, class Process>
std::string savedThenProcessed(Db::Connection& db, Document& saving, Save save, Document& processing, Number number,
                               Process process) {
    if (std::string refusal = committed(db, saving, save); !refusal.empty()) return refusal;
    processing.*number = saving.*number;
    return committed(db, processing, process);
}

// The usual layer writer: one grid of lines, filled once, handed to every document.
template <class Fill, class Write>
auto gridWriter(Fill fill, Write write) {
    return [fill, write](Db::Connection& db, const std::string& connectionString) {
        auto lines = std::make_shared<GridModel::Grid>();
        fill(*lines);
        return std::function<std::string()>(
            [&db, connectionString, lines, write] { return write(db, connectionString, *lines); });
    };
}

// The usual bare writer: one set of prepared statements writing every document.
template <class Raw>
std::function<void()> bareWriter(sqlite3* db) {
    auto raw = std::make_shared<Raw>(db);
    return [raw] { raw->write(); };
}

inline int runDocumentBench(int argc, char** argv, const DocumentBench& bench) {
    benchmark::Initialize(&argc, argv);
    const TempSqliteFile layerFile(bench.file), bareFile(bench.file + "-bare");
    const int documents = std::max(1, bench.documents / roundsOf(bench.rounds));  // a round's, on each side
    auto layerRun = [&, documents](benchmark::State& state) {
        const std::string cs = layerFile.connectionString();
        auto db = Db::Connection::open(cs);
        const std::shared_ptr<void> caller = bench.caller ? bench.caller(*db) : nullptr;
        const auto next = bench.layer(*db, cs);
        for (auto _ : state)
            for (int n = 0; n < documents; ++n)
                if (const std::string refusal = next(); !refusal.empty()) return state.SkipWithError(refusal.c_str());
        if (!bench.rate.empty())
            state.counters[bench.rate] = benchmark::Counter(
                static_cast<double>(documents) * static_cast<double>(state.iterations()),
                benchmark::Counter::kIsRate);
    };
    auto bareRun = [&, documents](benchmark::State& state) {
        sqlite3* db = OpenRawSqlite(bareFile.path());
        {
            const auto next = bench.bare(db);
            for (auto _ : state)
                for (int n = 0; n < documents; ++n) next();
        }
        sqlite3_close(db);
    };
    repeatedInRounds({{"BM_Layer", layerRun}, {"BM_Bare", bareRun}}, bench.rounds);
    bench.fixture(layerFile.connectionString());
    bench.fixture(bareFile.connectionString());
    return runAndCompare(bench.label, "BM_Layer", "BM_Bare", bench.limit);
}

// The usual document benchmark: the layer writes every document from one grid of lines filled
// once, the floor with one set of prepared statements `Raw`.
template <class Raw, class Fill, class Write>
int runGridDocumentBench(int argc, char** argv, DocumentBench bench, Fill fill, Write write) {
    bench.layer = gridWriter(fill, write);
    bench.bare = bareWriter<Raw>;
    return runDocumentBench(argc, argv, bench);
}

}  // namespace Bench
