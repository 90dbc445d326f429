#pragma once
// A database test of the report centre: the company "DC" signed in at HO with its open year
// 01/04/2024 to 31/03/2025, the standard templates, and a centre whose RunReport keeps the jobs
// it is sent in `sent` rather than showing them.

#include <memory>
#include <vector>

#include "Main/Reports/ReportsForms.h"
#include "Main/Reports/tests/ReportCentreSteps.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/ProgramFolder.h"
#include "Main/Toolkit/StatusTexts.h"

namespace ReportCentreSteps {

inline const Text::DateTime kOpenYearStart = Text::DateTime::fromDate(2024, 4, 1);
inline const Text::DateTime kOpenYearEnd = Text::DateTime::fromDate(2025, 3, 31);

class ReportCentreTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        db().execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Date, Fin_Yr_End_Date,"
                     " Fin_Yr_End_Flag, Fin_Yr_Start_Year, Fin_Yr_End_Year) VALUES ('DC', 'HO', ?, ?, 0, 2024, 2025)",
                     {kOpenYearStart, kOpenYearEnd});
        Reports::RegisterForms(Toolkit::Forms());
        auto& program = Toolkit::Program();
        auto& g = program.Globals;
        g.PapulateGlobalVariables(program.Errors);
        program.Errors.ClearError();
        g.UserID = "admin";
        g.UserName = "admin";
        g.CompanyName = "Dinar Company";
        g.PricingDigits = 2;
        g.ReportConnectionString = connectionString();
        g.ReportPath = (Toolkit::ProgramFolder() / "Resources" / "Reports").string() + "/";
        g.CustomReportPath = (Toolkit::ProgramFolder() / "no-customised-reports").string() + "/";
        Toolkit::SetStatusWriter([](int, const std::string&) {});
    }
    void TearDownCase() override {
        Toolkit::SetStatusWriter({});
        ProgramDatabaseTest::TearDownCase();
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

    std::vector<Reporting::ReportJob> sent;
};

}  // namespace ReportCentreSteps
