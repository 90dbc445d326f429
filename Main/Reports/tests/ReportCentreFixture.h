#pragma once
// A database test of the report centre: the program's state for reporting (company "Dinar
// Company" DC/HO, the admin user, the standard report folder), one financial year of HO, and a
// centre whose RunReport keeps the jobs it is sent instead of running them.

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Database/Invariants/BalancedTest.h"
#include "Main/Reports/ReportsForms.h"
#include "Main/Reports/tests/ReportCentreSteps.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/ErrorLog.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/ProgramFolder.h"
#include "Main/Toolkit/StatusTexts.h"

namespace ReportCentreSteps {

template <class Database>
class ReportCentreTestOn : public ProgramTesting::ProgramDatabaseTestOn<Database> {
protected:
    using Base = ProgramTesting::ProgramDatabaseTestOn<Database>;
    ReportCentreTestOn(Text::DateTime yearStart, Text::DateTime yearEnd) : yearStart_(yearStart), yearEnd_(yearEnd) {}

    void SetUpCase() override {
        Base::SetUpCase();
        this->db().execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Date, Fin_Yr_End_Date,"
                     " Fin_Yr_End_Flag, Fin_Yr_Start_Year, Fin_Yr_End_Year) VALUES ('DC', 'HO', ?, ?, 0, ?, ?)",
                     {yearStart_, yearEnd_, yearStart_.year(), yearEnd_.year()});
        Reports::RegisterForms(Toolkit::Forms());
        auto& program = Toolkit::Program();
        auto& g = program.Globals;
        g.PapulateGlobalVariables(program.Errors);
        program.Errors.ClearError();
        g.UserID = "admin";
        g.UserName = "admin";
        g.CompanyName = "Dinar Company";
        g.PricingDigits = 2;
        g.ReportConnectionString = this->connectionString();
        g.ReportPath = (Toolkit::ProgramFolder() / "Resources" / "Reports").string() + "/";
        g.CustomReportPath = (Toolkit::ProgramFolder() / "no-customised-reports").string() + "/";
        Toolkit::SetStatusWriter([](int, const std::string&) {});
    }
    void TearDownCase() override {
        Toolkit::SetStatusWriter({});
        Base::TearDownCase();
    }

    // Opens the centre with RunReport kept from the engine: the jobs land in `sent`.
    std::unique_ptr<Testing::FormDriver> openCentre() {
        auto f = std::make_unique<Testing::FormDriver>("frmGeneralReports");
        centre(*f).RunReport = [this](Reporting::ReportJob job) {
            sent.push_back(std::move(job));
            return true;
        };
        return f;
    }

    // A print set-up row with the Header unticked for every report of the centre: a report nobody
    // has set up prints the company header.
    void untickEveryHeader() {
        this->db().execute("INSERT INTO Document_Print_Setup (Document_Name, Number_Of_Copies, Print_Flag, Header_Flag)"
                           " SELECT DISTINCT Report_Name, 1, 0, 0 FROM Report_Mapping");
    }

    std::string errorLog() {
        std::ifstream in(Toolkit::ErrorLog::InFolder(Toolkit::Program().DataFolder).file());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::vector<Reporting::ReportJob> sent;

private:
    Text::DateTime yearStart_;
    Text::DateTime yearEnd_;
};

class ReportCentreTest : public ReportCentreTestOn<Testing::DatabaseTest> {
protected:
    using ReportCentreTestOn::ReportCentreTestOn;
};

// A centre test whose book is checked balanced after every test.
using BalancedCentreTest = ReportCentreTestOn<Invariants::BalancedTest>;

}  // namespace ReportCentreSteps
