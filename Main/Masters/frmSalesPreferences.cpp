#include "Main/Masters/frmSalesPreferences.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/TaxMenuCaptions.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Database/DatabaseError.h"
#include "Platform/Text/Strings.h"

namespace Masters {
namespace {

using SalesPrefs = AMBAccounts::SalesPreferences;

const std::vector<Toolkit::AccountRowEntry<SalesPrefs>> kSalesRows = {
    {{"Cash Sales", "txtCashSalesID", "txtCashSales", "lblCashSalesName", "ImgCashSales"},
     &SalesPrefs::CashSalesAccountNo},
    {{"Credit Sales", "txtCreditSalesID", "txtCreditSales", "lblCreditSalesName", "ImgCreditSales"},
     &SalesPrefs::CreditSalesAccountNo},
    {{"Cost of Goods Sold", "txtCOGSoldID", "txtCOGSold", "lblCOGSoldName", "ImgCOGSold"}, &SalesPrefs::COGAccountNo},
    {{"Sales Discount", "txtSalesDiscountID", "txtSalesDiscount", "lblSalesDiscountName", "ImgSalesDiscount"},
     &SalesPrefs::SalesDiscAccountNo},
    {{"Sales Return", "txtSalesReturnID", "txtSalesReturn", "lblSalesReturnName", "ImgSalesReturn"},
     &SalesPrefs::SalesReturnAccountNo},
    {{"FOC Sales", "txtFOCId", "mFOCAccountNumber", "lblFOCName", "ImgFOC"}, &SalesPrefs::FOCAccountNo},
};

constexpr const char* kSalesPrefsModule = "AMB.SalesPreferences";
constexpr const char* kMissingRow = "Invalid Company or Branch";


QLineEdit* captionBox(QGridLayout& grid, int line, int column, const QString& name, const QString& text,
                      const QString& note) {
    auto* box = new QLineEdit(text);
    box->setObjectName(name);
    box->setMaxLength(20);
    grid.addWidget(box, line, column);
    grid.addWidget(new QLabel(note), line, column + 1);
    return box;
}

std::string qtext(const QLineEdit& box) { return box.text().toStdString(); }

}  // namespace

frmSalesPreferences::frmSalesPreferences(QWidget* parent)
    : PreferenceForm("frmSalesPreferences", "Sales Preferences", parent) {
    Toolkit::AccountRowsFrame& frame = addAccountFrame(addTab("&Default Preferences"));
    accounts_ = Toolkit::AddAccountRows(frame, kSalesRows);
    buildSalesProcessTab();
    DisplayPreferences(Toolkit::Program().Globals.BranchPrefix);
}

void frmSalesPreferences::buildSalesProcessTab() {
    QWidget& tab = addTab("Sales Process");
    QGroupBox& salesReturn = addFrame(tab, "Sales Return");
    chkGenCreditMemo_ = &addTickBox(salesReturn, "chkGenCreditMemo", "Generate and Print Credit Memo");
    chkRS_ = &addTickBox(salesReturn, "chkRS", "Increase the stocks");
    chkSalesTax_ = &addTickBox(tab, "chkSalesTax", "Include Sales Tax");

    FrameSalesTax_ = &addFrame(tab, "");
    FrameSalesTax_->setObjectName("FrameSalesTax");
    FrameSalesTax_->layout()->addWidget(
        new QLabel("Change the entries inside the text boxes to change the captions in the sales forms"));
    auto* captions = new QGridLayout;
    static_cast<QVBoxLayout*>(FrameSalesTax_->layout())->addLayout(captions);
    txtTaxCode_ = captionBox(*captions, 0, 0, "txtTaxCode", "Tax Code", "(Default Tax Code)");
    TxtTaxRate_ = captionBox(*captions, 0, 2, "TxtTaxRate", "Tax Rate", "(Default Tax Rate)");
    txtTaxAuthority_ = captionBox(*captions, 1, 0, "txtTaxAuthority", "Tax Authority", "(Default Tax Authority)");
    txtTaxAmount_ = captionBox(*captions, 1, 2, "txtTaxAmount", "Tax Amount", "(Default Tax Amount)");
    FrameSalesTax_->setEnabled(false);
    connect(chkSalesTax_, &QCheckBox::toggled, FrameSalesTax_, &QWidget::setEnabled);
}

void frmSalesPreferences::DisplayPreferences(const std::string& branchPrefix) {
    rememberShownRow("Default_Sales_Preferences");
    try {
        auto preferences = Toolkit::NewPreferences<SalesPrefs>();
        preferences.BranchPrefix = branchPrefix;
        if (!preferences.Get_Sales_Preferences(Toolkit::Program().Globals.CompanyPrefix, branchPrefix)) return;
        Toolkit::ShowAccounts(accounts_, preferences);
        chkGenCreditMemo_->setChecked(preferences.GenerateCreditMemo);
        chkRS_->setChecked(preferences.ReduceStocks);
        chkSalesTax_->setChecked(preferences.IncludeSalesTax);
        FrameSalesTax_->setEnabled(preferences.IncludeSalesTax);
        txtTaxAmount_->setText(QString::fromStdString(preferences.TaxAmountCaption));
        TxtTaxRate_->setText(QString::fromStdString(preferences.TaxRateCaption));
        txtTaxCode_->setText(QString::fromStdString(preferences.TaxCodeCaption));
        txtTaxAuthority_->setText(QString::fromStdString(preferences.TaxAuthorityCaption));
    } catch (...) {
        // Stops quietly; what was filled stays.
    }
}

bool frmSalesPreferences::captionsValid() {
    for (QLineEdit* caption : {txtTaxAuthority_, txtTaxCode_}) {
        if (!Text::Trim(qtext(*caption)).empty()) continue;
        Toolkit::ShowInformation("Invalid Entry");
        FrameSalesTax_->setEnabled(true);  // so the box named can take the user's correction
        caption->setFocus();
        return false;
    }
    return true;
}

bool frmSalesPreferences::store(SalesPrefs& preferences) {
    const auto& globals = Toolkit::Program().Globals;
    if (!preferences.Get_Sales_Preferences(globals.CompanyPrefix, globals.BranchPrefix) &&
        preferences.ErrDesc() != kMissingRow)
        return false;
    Toolkit::StoreAccounts(accounts_, preferences);
    preferences.CompanyPrefix = globals.CompanyPrefix;
    preferences.BranchPrefix = globals.BranchPrefix;
    preferences.GenerateCreditMemo = chkGenCreditMemo_->isChecked();
    preferences.ReduceStocks = chkRS_->isChecked();
    preferences.IncludeSalesTax = chkSalesTax_->isChecked();
    preferences.TaxCodeCaption = qtext(*txtTaxCode_);
    preferences.TaxAuthorityCaption = qtext(*txtTaxAuthority_);
    preferences.TaxRateCaption = qtext(*TxtTaxRate_);
    preferences.TaxAmountCaption = qtext(*txtTaxAmount_);
    preferences.LastUpdate = Text::DateTime::now();
    preferences.Shown = shownRow();
    return preferences.Save_Sales_Preferences();
}

bool frmSalesPreferences::SaveRecord() {
    if (!captionsValid()) return false;
    try {
        auto preferences = Toolkit::NewPreferences<SalesPrefs>();
        if (!store(preferences)) {
            reportRefusedSave(kSalesPrefsModule, "Save Record", preferences.ErrDesc());
            return false;
        }
    } catch (const std::exception& failure) {
        const auto* database = dynamic_cast<const Db::DatabaseError*>(&failure);
        Toolkit::ShowInformation(std::to_string(database ? database->number() : 0) + " : " +
                                 Toolkit::FailureText(failure));
        return false;
    }
    // The program follows the row only once it is stored.
    showSaved();
    Toolkit::Program().Globals.IncludeSalesTax = chkSalesTax_->isChecked();
    Toolkit::SetTaxMenuCaptions(qtext(*txtTaxAuthority_), qtext(*txtTaxCode_));
    return true;
}

}  // namespace Masters
