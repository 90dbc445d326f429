// report_bench: the example ledger listing over synthetic ledgers of about 1,000 and 5,000 pages,
// written to PDF (time per page, peak memory) and opened in the preview (time to the first page).
// Limits: at most 5 ms a page, peak memory at 5,000 pages within 20% of that at 1,000 (the rows
// are streamed, not held), the first preview page within 0.5 s. Exits 1 when one is missed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "Platform/Database/Connection.h"
#include "Platform/Reporting/Preview/PreviewWindow.h"
#include "Platform/Reporting/Preview/ReportRunner.h"
#include "Platform/Reporting/Report.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLinesPerPage = 40;  // about, in the example listing
const fs::path kFolder = fs::temp_directory_path() / ("ambrel-report-bench-" + std::to_string(::getpid()));

std::string connectionFor(int pages) { return "Driver=SQLITE;Database=" + (kFolder / ("ledger-" + std::to_string(pages) + ".db")).string(); }

void fillLedger(int pages) {
    auto db = Db::Connection::open(connectionFor(pages), Db::OpenMode::CreateIfMissing);
    db->executeScript(
        "CREATE TABLE Report_Ledger (Ledger_ID INTEGER PRIMARY KEY, Branch_Prefix TEXT, Account_Code TEXT, "
        "Account_Name TEXT, Doc_Date DATETIME, Doc_No TEXT, Narration TEXT, Debit REAL, Credit REAL)");
    Db::Transaction tx(*db);
    const int lines = pages * kLinesPerPage;
    for (int i = 0; i < lines; ++i) {
        const int account = i / 1000;
        const auto date = Text::DateTime::fromDate(2024, 4, 1).addDays(i % 365).addSeconds(i % 86400);
        db->execute("INSERT INTO Report_Ledger (Branch_Prefix, Account_Code, Account_Name, Doc_Date, Doc_No, Narration, "
                    "Debit, Credit) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                    {account < lines / 2000 ? "HO" : "BR", std::to_string(1100 + account), "Account " + std::to_string(account),
                     date, "JV-" + std::to_string(100000 + i), "Synthetic ledger line " + std::to_string(i),
                     i % 3 ? (i % 997) * 1.25 : 0.0, i % 3 ? 0.0 : (i % 991) * 2.5});
    }
    tx.commit();
    // The ledger's own order, as a real ledger table is indexed.
    db->executeScript("CREATE INDEX Report_Ledger_Order ON Report_Ledger (Branch_Prefix, Account_Code, Doc_Date, Doc_No)");
}

Reporting::ReportJob ledgerJob(int pages) {
    Reporting::ReportJob job;
    job.connectionString = connectionFor(pages);
    job.reportFile = std::string(AMB_REPORT_EXAMPLES) + "/ledgerlisting.rpt";
    job.setText(1, "CompanyName", "O'Neil Trading");
    return job;
}

// The process's peak resident memory since the last reset, in MB (Linux).
long statusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
    return 0;
}
void resetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Read a line at a time: holding the whole file would raise the memory of the next run.
size_t pdfPages(const fs::path& pdf) {
    std::ifstream in(pdf, std::ios::binary);
    size_t count = 0;
    for (std::string line; std::getline(in, line);) count += line == "/Type /Page";
    return count;
}

struct Measured {
    double msPerPage = 0;
    double peakMb = 0;
    double firstPageSeconds = 0;
};
std::map<int, Measured> measured;

void BM_LedgerToPdf(benchmark::State& state) {
    const int pages = static_cast<int>(state.range(0));
    const fs::path pdf = kFolder / "ledger.pdf";
    for (auto _ : state) {
        resetPeakMemory();
        const auto start = std::chrono::steady_clock::now();
        const Reporting::Result result = Reporting::writePdf(ledgerJob(pages), pdf.string());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!result) state.SkipWithError(result.description.c_str());
        const double peak = statusKb("VmHWM:") / 1024.0;
        const size_t printed = pdfPages(pdf);
        state.SetIterationTime(seconds);
        state.counters["pages"] = static_cast<double>(printed);
        state.counters["ms_per_page"] = 1000 * seconds / static_cast<double>(printed);
        state.counters["peak_MB"] = peak;
        measured[pages].msPerPage = 1000 * seconds / static_cast<double>(printed);
        measured[pages].peakMb = peak;
    }
}

void BM_PreviewFirstPage(benchmark::State& state) {
    const int pages = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Reporting::PreviewWindow* window = nullptr;
        const Reporting::Result result = Reporting::runReport(ledgerJob(pages), nullptr, &window);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!result) state.SkipWithError(result.description.c_str());
        state.SetIterationTime(seconds);
        measured[pages].firstPageSeconds = seconds;
        delete window;  // cancels the layout still going
    }
}

BENCHMARK(BM_LedgerToPdf)->Arg(1000)->Arg(5000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewFirstPage)->Arg(5000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

bool check(const char* what, double value, double limit, const char* unit) {
    const bool ok = value > 0 && value <= limit;
    std::printf("%-40s %9.3f %s (limit %.3f) %s\n", what, value, unit, limit, ok ? "ok" : "MISSED");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    fs::create_directories(kFolder);
    for (int pages : {1000, 5000}) fillLedger(pages);
    benchmark::RunSpecifiedBenchmarks();

    bool ok = true;
    ok &= check("time per page, 1,000 pages", measured[1000].msPerPage, 5, "ms");
    ok &= check("time per page, 5,000 pages", measured[5000].msPerPage, 5, "ms");
    const double growth = measured[1000].peakMb > 0 ? measured[5000].peakMb / measured[1000].peakMb - 1 : -1;
    std::printf("peak memory 1,000 / 5,000 pages          %.1f / %.1f MB\n", measured[1000].peakMb, measured[5000].peakMb);
    ok &= check("peak memory growth, 1,000 to 5,000 pages", std::max(growth, 1e-9) * 100, 20, "%");
    ok &= check("preview first page, 5,000 pages", measured[5000].firstPageSeconds, 0.5, "s");
    fs::remove_all(kFolder);
    return ok ? 0 : 1;
}
