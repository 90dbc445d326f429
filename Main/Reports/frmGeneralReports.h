#pragma once
// "Reporting", the report centre: the categories, the reports of the chosen category, a footer of
// filter frames that the chosen report needs, and Preview, which sends the report through its
// procedure. One class in several files:
//   frmGeneralReports.cpp        the frame: load, the two lists, the toolbar, the dispatch
//   GeneralReportsFilters.cpp    the filter panel: frames, all-boxes, set-up per report row
//   GeneralReportsYears.cpp      the financial year combo and the company header values
//   GeneralReportsLookups.cpp    the lookup images of the filter boxes
//   GeneralReportsDriver.cpp     the template driver every report procedure starts with
// The report procedures live in files of their own families and are reached through the dispatch
// table of ReportRoutes.h; see Main/Reports/README.md.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Main/Reports/ReportRoutes.h"
#include "Main/Toolkit/DocumentForm.h"
#include "Platform/Reporting/ReportJob.h"
#include "Platform/Text/DateTime.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

namespace Toolkit {
class GridView;
class LookupImage;
}  // namespace Toolkit

namespace Reports {

enum class PeriodPlace;
enum class SelectionFrame;
struct FilterSetup;
struct FilterLookup;

// The rows of the category list (Module_Index of Report_Mapping).
enum Category : int {
    kAccounts = 0,
    kFinancial,
    kBank,
    kAccountsReceivable,
    kAccountsPayable,
    kSales,
    kPurchase,
    kInventory,
    kPersonnel,
};

class frmGeneralReports : public Toolkit::DocumentForm {
    Q_OBJECT
public:
    explicit frmGeneralReports(QWidget* parent = nullptr);
    ~frmGeneralReports() override;

    // ---- the state the report procedures read ----
    int CategoryIndex = 0;
    int ReportRow = 0;            // the chosen report's Report_Index
    std::string ReportName;       // empty: no report chosen since the category changed
    bool ConsolidatedFlag = false;  // False in every run: reports cover the current branch
    bool PrintHeaderFlag = false;
    int BaseHeight = 0;           // twips, the form without its footer
    int ReportQtyDigits = 0;
    int ReportPriceDigits = 0;
    int ReportAmountDigits = 0;
    std::string TaxCaption;       // the branch's word for the tax amount
    double NetProfit = 0;         // the cash flow statement keeps its period's figure here
    // The year chosen in cboYear; nothing while the company and branch have no year.
    std::optional<Text::DateTime> YearStartDate;
    std::optional<Text::DateTime> YearEndDate;
    std::string HeaderBranchName;
    std::string HeaderBranchPrefix;
    std::string HeaderAddress;    // AMBSystem::CompanyAddressLine
    std::string HeaderPhone;      // "Phone : <phone>"
    std::string HeaderFax;        // " - Fax : <fax>"

    // ---- the run ----
    // The job of the run under way: fresh for every Preview, filled by InitializeCrystalReport and
    // the procedure, then sent with RunReport.
    Reporting::ReportJob& job() { return job_; }
    // Sends a filled job to the report engine; tests replace it to capture the job.
    std::function<bool(Reporting::ReportJob)> RunReport;
    // The template's path, the window title and formula 0 "Title", the company header (formulas 1
    // to 4, empty while the report's header flag is off), a maximised preview.
    void InitializeCrystalReport(const std::string& file, const std::string& title);
    // PrintHeaderFlag from the chosen report's print settings.
    void get_Header_Val();
    // Adds or replaces a report procedure by its name in the dispatch table.
    void setProcedure(const std::string& name, ReportProcedure procedure);

    // ---- the frame ----
    void ReportCategory(int category);
    void Reports(int category, int reportIndex);
    void ReportProcess();
    // The base height and the footer's below it.
    void FormResize();

    // ---- the filter panel ----
    void FalseFlag();

    // ---- financial years and header ----
    void Populate_FinancialYears();
    void PopulateVariables();

    // ---- the controls the report procedures read ----
    Toolkit::GridView& FlexCategories() const { return *flexCategories_; }
    Toolkit::GridView& FlexReports() const { return *flexReports_; }
    QWidget& fraFooter() const { return *fraFooter_; }
    QComboBox& cboYear() const { return *cboYear_; }
    Toolkit::DateField& DTPFrom() const { return *dtpFrom_; }
    Toolkit::DateField& DTPTo() const { return *dtpTo_; }
    Toolkit::DateField& dtpASOn() const { return *dtpAsOn_; }
    QComboBox& cboBank() const { return *cboBank_; }
    QComboBox& cboVoucher() const { return *cboVoucher_; }
    QComboBox& cboVoucherPrefix() const { return *cboVoucherPrefix_; }
    QCheckBox& chkAllCustomers() const { return *chkAllCustomers_; }
    QCheckBox& chkAllVendors() const { return *chkAllVendors_; }
    QCheckBox& chkAllBanks() const { return *chkAllBanks_; }
    QCheckBox& chkAuthority() const { return *chkAuthority_; }
    // A filter box by its object name, shown or out of view ("txtCustNoFrom").
    QLineEdit& box(const char* objectName) const;
    std::string boxText(const char* objectName) const;

protected:
    bool actionAllowed(Toolkit::FormAction action) const override;

private:
    // frmGeneralReports.cpp
    void buildLists();
    void AddReportCategories();
    void categoryClicked();
    void categoryChanged();
    void reportPicked();
    void chooseHighlighted();
    void showOptions();
    std::string chosenReportName() const;
    void setHeightTwips(int twips);
    void dispatch(const ReportRoute& route);

    // GeneralReportsFilters.cpp
    void buildFilterPanel();
    Toolkit::FieldFrame& addFrame(const char* objectName, const char* caption, int widthTwips);
    QCheckBox& addAllBox(const char* frame, const char* objectName, void (frmGeneralReports::*clicked)());
    QGroupBox& frame(const char* objectName) const { return *frames_.at(objectName); }
    void SetUpFilters(int category, int reportIndex);
    void showPeriod(PeriodPlace place);
    void showSelection(SelectionFrame frame);
    void moveTo(QGroupBox& frame, const QGroupBox& place);
    void fraPeriodTrue();
    void fraPeriodFalse();
    void fraPeriod2True();
    void fraPeriod2False();
    void fraAccountTrue();
    void fraAccountFalse();
    void fraCustomerTrue();
    void fraCustomerFalse();
    void fraCustTrue();
    void fraCustFalse();
    void fraVendorTrue();
    void fraVendorFalse();
    void fraVenTrue();
    void fraVenfalse();
    void fraItemTrue();
    void fraItemFalse();
    void fraBankTrue();
    void fraBankFalse();
    void fraBAnktypetrue();
    void fraBAnktypefalse();
    void fraVouchersTrue();
    void fraVouchersFalse();
    void fraAuthorityTrue();
    void fraAuthorityFalse();
    void chkAllCustomersClick();
    void chkAllVendorsClick();
    void chkAllBanksClick();
    void chkAuthorityClick();
    void tickAll(QCheckBox& box, void (frmGeneralReports::*clicked)());
    void switchBoxes(bool allTicked, const std::vector<const char*>& boxes, const std::vector<const char*>& images);
    void budgetRule(bool from);
    void closeImages();
    void keepTypedDates();

    // GeneralReportsYears.cpp
    void cboYearClick();

    // GeneralReportsLookups.cpp
    void connectLookups();
    void runLookup(const FilterLookup& lookup);
    void takeTypedCode(const FilterLookup& lookup);

    struct Year {
        int id;
        Text::DateTime start;
        Text::DateTime end;
    };

    Toolkit::GridView* flexCategories_ = nullptr;
    Toolkit::GridView* flexReports_ = nullptr;
    QComboBox* cboYear_ = nullptr;
    std::vector<Year> years_;
    QWidget* fraFooter_ = nullptr;
    std::map<std::string, QGroupBox*> frames_;
    std::map<std::string, std::unique_ptr<Toolkit::FieldFrame>> fieldFrames_;
    std::map<std::string, Toolkit::LookupImage*> images_;
    Toolkit::DateField* dtpFrom_ = nullptr;
    Toolkit::DateField* dtpTo_ = nullptr;
    Toolkit::DateField* dtpAsOn_ = nullptr;
    QComboBox* cboBank_ = nullptr;
    QComboBox* cboVoucher_ = nullptr;
    QComboBox* cboVoucherPrefix_ = nullptr;
    QCheckBox* chkAllCustomers_ = nullptr;
    QCheckBox* chkAllVendors_ = nullptr;
    QCheckBox* chkAllBanks_ = nullptr;
    QCheckBox* chkAuthority_ = nullptr;
    // The dates the user typed, which stay while other reports are chosen, until another year is.
    std::map<Toolkit::DateField*, Text::DateTime> typedDates_;
    Reporting::ReportJob job_;
    std::map<std::string, ReportProcedure> procedures_;
    bool filling_ = false;  // the lists are written by code: their events wait
    bool reportRowMoved_ = false;  // the current press moved the report list to its row
};

}  // namespace Reports
