#pragma once
// A database with a small ledger table, and jobs that run the example ledger listing over it.

#include <string>

#include "Database/Testing/TestDatabase.h"
#include "Platform/Reporting/ReportJob.h"

namespace ReportingTests {

std::string exampleTemplate(const std::string& name);
std::string testTemplate(const std::string& name);

class LedgerTest : public Testing::DatabaseTest {
protected:
    void SetUpCase() override;

    // A preview job of a template, over the test database.
    Reporting::ReportJob job(const std::string& reportFile) const;
    Reporting::ReportJob ledgerJob() const { return job(exampleTemplate("ledgerlisting.rpt")); }
    // The job's text rendering; fails the test when the run fails.
    std::vector<std::string> lines(const Reporting::ReportJob& job) const;
    // The text rendering page by page.
    std::vector<std::vector<std::string>> pageLines(const Reporting::ReportJob& job) const;
    // The description of a run that must fail.
    std::string failure(const Reporting::ReportJob& job) const;
};

}  // namespace ReportingTests
