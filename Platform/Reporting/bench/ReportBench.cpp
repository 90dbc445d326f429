// report_bench [lines]: the example ledger listing over a synthetic ledger, written to PDF.
// Prints pages, time per page and peak memory; the engine streams pages, so memory stays flat.
// Its ratio is the time per page against the 5 ms target.
#include <sys/resource.h>
#include <unistd.h>

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Platform/Benchmark/Ratio.h"
#include "Platform/Benchmark/Smoke.h"
#include "Platform/Database/Connection.h"
#include "Platform/Reporting/Report.h"

namespace {

namespace fs = std::filesystem;

void fillLedger(Db::Connection& db, int lines) {
    db.executeScript(
        "CREATE TABLE Report_Ledger (Ledger_ID INTEGER PRIMARY KEY, Branch_Prefix TEXT, Account_Code TEXT, "
        "Account_Name TEXT, Doc_Date DATETIME, Doc_No TEXT, Narration TEXT, Debit REAL, Credit REAL)");
    Db::Transaction tx(db);
    for (int i = 0; i < lines; ++i) {
        const int account = i / 1000;
        const auto date = Text::DateTime::fromDate(2024, 4, 1).addDays(i % 365).addSeconds(i % 86400);
        db.execute("INSERT INTO Report_Ledger (Branch_Prefix, Account_Code, Account_Name, Doc_Date, Doc_No, Narration, "
                   "Debit, Credit) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   {account < 20 ? "HO" : "BR", std::to_string(1100 + account), "Account " + std::to_string(account),
                    date, "JV-" + std::to_string(100000 + i), "Synthetic ledger line " + std::to_string(i),
                    i % 3 ? (i % 997) * 1.25 : 0.0, i % 3 ? 0.0 : (i % 991) * 2.5});
    }
    tx.commit();
}

// Pages of the written file, read after the memory is measured.
size_t pageCount(const std::string& pdf) {
    std::ifstream in(pdf, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t count = 0;
    for (size_t at = text.find("/Type /Page\n"); at != std::string::npos; at = text.find("/Type /Page\n", at + 1)) ++count;
    return count;
}

long peakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int lines = argc > 1 ? std::stoi(argv[1]) : Bench::size(40000, 200);

    const fs::path folder = fs::temp_directory_path() / ("ambrel-report-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string connection = "Driver=SQLITE;Database=" + (folder / "bench.db").string();
    fillLedger(*Db::Connection::open(connection, Db::OpenMode::CreateIfMissing), lines);
    const long memoryBefore = peakMemoryKb();

    Reporting::ReportJob job;
    job.connectionString = connection;
    job.reportFile = std::string(AMB_REPORT_EXAMPLES) + "/ledgerlisting.rpt";
    job.setText(1, "CompanyName", "O'Neil Trading");
    const std::string pdf = (folder / "ledger.pdf").string();

    const auto start = std::chrono::steady_clock::now();
    const Reporting::Result result = Reporting::writePdf(job, pdf);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!result) {
        std::fprintf(stderr, "report failed: %s\n", result.description.c_str());
        return 1;
    }
    const long memoryAfter = peakMemoryKb();
    const size_t pages = pageCount(pdf);
    const double pdfMb = static_cast<double>(fs::file_size(pdf)) / 1e6;
    std::printf("ledger lines        %d\n", lines);
    std::printf("pages               %zu\n", pages);
    std::printf("PDF run             %.3f s (%.2f MB)\n", seconds, pdfMb);
    const double msPerPage = 1000 * seconds / static_cast<double>(pages);
    std::printf("time per page       %.3f ms (target under 5 ms)\n", msPerPage);
    std::printf("peak memory         %.1f MB (%.1f MB before the run)\n", memoryAfter / 1024.0, memoryBefore / 1024.0);
    fs::remove_all(folder);
    if (pages == 0) {
        std::fprintf(stderr, "report wrote no pages\n");
        return 1;
    }
    return Bench::reportRatio("ms per page", msPerPage, 5.0) ? 0 : 1;
}
