// The report centre's financial year, chosen in cboYear among the years of the current company and
// branch, and the company's address block for the report headers.

#include <QComboBox>

#include "Components/AMBSystem/CompanyAddress.h"
#include "Main/Reports/frmGeneralReports.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"

namespace Reports {

namespace {

void showFailure(const std::exception& error) {
    Toolkit::ShowInformation(std::to_string(Toolkit::FailureNumber(error)) + " : " + Toolkit::FailureText(error));
}

}  // namespace

// Chooses the open year with the highest number, else the last year; the branch closes its own.
void frmGeneralReports::Populate_FinancialYears() {
    cboYear_->clear();
    years_.clear();
    int chosen = -1;
    try {
        const auto& g = Toolkit::Program().Globals;
        auto db = Db::Connection::open(g.ConnectionString);
        for (Db::Recordset rs = db->query("SELECT Fin_Yr_ID, Fin_Yr_Start_Year, Fin_Yr_End_Year, Fin_Yr_Start_Date,"
                                          " Fin_Yr_End_Date, Fin_Yr_End_Flag FROM Financial_Year"
                                          " WHERE Company_Prefix = ? AND Branch_Prefix = ? ORDER BY Fin_Yr_ID",
                                          {g.CompanyPrefix, g.BranchPrefix});
             !rs.eof(); rs.moveNext()) {
            const int id = rs["Fin_Yr_ID"].toInt();
            cboYear_->addItem(QString::fromStdString(rs["Fin_Yr_Start_Year"].toString() + " - " +
                                                     rs["Fin_Yr_End_Year"].toString()),
                              id);
            years_.push_back({id, rs["Fin_Yr_Start_Date"].toDateTime(), rs["Fin_Yr_End_Date"].toDateTime()});
            if (!rs["Fin_Yr_End_Flag"].toBool()) chosen = cboYear_->count() - 1;
        }
    } catch (const std::exception& error) {
        showFailure(error);
    }
    if (chosen < 0) chosen = cboYear_->count() - 1;
    if (chosen < 0) return;
    cboYear_->setCurrentIndex(chosen);
    cboYearClick();
}

// The pickers take the new year's dates at the next set-up, over the dates typed before.
void frmGeneralReports::cboYearClick() {
    const int index = cboYear_->currentIndex();
    if (index < 0 || index >= static_cast<int>(years_.size())) return;
    typedDates_.clear();
    YearStartDate = years_[static_cast<size_t>(index)].start;
    YearEndDate = years_[static_cast<size_t>(index)].end;
}

void frmGeneralReports::PopulateVariables() {
    const auto& g = Toolkit::Program().Globals;
    try {
        auto db = Db::Connection::open(g.ConnectionString);
        const Db::Recordset rs = db->query(
            "SELECT Company_Phone, Company_Fax FROM Company_Master WHERE Company_Prefix = ?", {g.CompanyPrefix});
        if (rs.empty()) return;
        HeaderBranchName = g.BranchName();
        HeaderBranchPrefix = g.BranchPrefix;
        // As the documents print it, read now so that a changed Company Setup shows.
        HeaderAddress = AMBSystem::CompanyAddressLine(*db, g.CompanyPrefix);
        if (!rs["Company_Phone"].isNull()) HeaderPhone = "Phone : " + rs["Company_Phone"].toString();
        if (!rs["Company_Fax"].isNull()) HeaderFax = " - Fax : " + rs["Company_Fax"].toString();
    } catch (const std::exception& error) {
        Toolkit::ShowInformation(Toolkit::FailureText(error));
        HeaderBranchName = HeaderBranchPrefix = HeaderAddress = HeaderPhone = HeaderFax = "";
    }
}

}  // namespace Reports
