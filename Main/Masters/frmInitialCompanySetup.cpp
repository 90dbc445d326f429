#include "Main/Masters/frmInitialCompanySetup.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>

#include "Main/Toolkit/ComboFillers.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

using Toolkit::Program;

namespace Masters {
namespace {

QComboBox* digitList(const char* objectName) {
    auto* list = new QComboBox;
    list->setObjectName(objectName);
    return list;
}

int digitsOf(const QComboBox& list) { return static_cast<int>(Text::Val(list.currentText().toStdString())); }

}  // namespace

frmInitialCompanySetup::frmInitialCompanySetup(QWidget* parent)
    : DocumentForm("frmInitialCompanySetup", "Initial Company Settings", parent),
      Frame1_(new QGroupBox("Currency Settings", this)),
      currency_(*Frame1_),
      cboCompanyCountry_(
          addField<Toolkit::CodeNameField>(currency_, "cboCompanyCountry", "Default Country", Toolkit::CountryList())),
      cboCurrency_(addField<Toolkit::CodeNameField>(currency_, "cboCurrency", "Default Currency", Toolkit::CurrencyList())),
      cboQtyDigits_(digitList("cboQtyDigits")),
      cboAmountDigits_(digitList("cboAmountDigits")),
      cboPricingDigits_(digitList("cboPricingDigits")) {
    toolbar().setObjectName("tBar");
    declareActions({{Toolkit::FormAction::Save, "&Save"}, {Toolkit::FormAction::Close, "Clos&e   ", "Close this Window"}});
    action(Toolkit::FormAction::Close)->setVisible(false);
    onAction(Toolkit::FormAction::Save, [this] { accept(); });

    Frame1_->setObjectName("Frame1");
    currency_.addRow(*cboQtyDigits_, "Quantity Decimal Digits");
    currency_.addRow(*cboAmountDigits_, "Amount Decimal Digits");
    cboPricingDigits_->setParent(Frame1_);  // always the amount digits: the user never sees it
    cboPricingDigits_->hide();
    addContent(*Frame1_);

    cboCompanyCountry_.picked = [this] { countryChosen(); };
    cboCurrency_.picked = [this] { currencyChosen(); };
    connect(cboAmountDigits_, &QComboBox::activated, this, [this](int index) { selectAmountDigits(index); });

    FillDigitLists();
    cboCompanyCountry_.fill(true);
    if (const std::optional<std::string> country = companyCountry()) cboCompanyCountry_.setCode(*country);
    countryChosen();  // the currency list is still empty: only the digits can follow the country
    cboCurrency_.fill(true);
    currencyChosen();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move((screen->geometry().width() - width()) / 2, (screen->geometry().height() - height()) / 2);
    Toolkit::SetToolbarImages(toolbar(), 8);
}

// The country the company was given (its details may have set it since the branch's); none when
// it has none or it cannot be read.
std::optional<std::string> frmInitialCompanySetup::companyCountry() {
    try {
        const Db::Value country =
            Db::Connection::open(Program().Globals.ConnectionString)
                ->scalar("SELECT Country_ID FROM Company_Master WHERE Company_Prefix = ?", {Program().Globals.CompanyPrefix});
        if (country.isNull()) return std::nullopt;
        return std::to_string(static_cast<long long>(country.toDouble()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void frmInitialCompanySetup::FillDigitLists() {
    cboQtyDigits_->clear();
    cboAmountDigits_->clear();
    cboPricingDigits_->clear();
    cboQtyDigits_->addItem("0");
    for (int digits = 1; digits <= 8; ++digits) {
        const QString text = QString::number(digits);
        cboPricingDigits_->addItem(text);
        cboAmountDigits_->addItem(text);
        cboQtyDigits_->addItem(text);
    }
    cboPricingDigits_->setCurrentIndex(1);
    cboAmountDigits_->setCurrentIndex(1);
    cboQtyDigits_->setCurrentIndex(3);
}

void frmInitialCompanySetup::countryChosen() {
    if (cboCompanyCountry_.names().currentIndex() >= 0) ShowCountryCurrency(cboCompanyCountry_.name());
}

// A failure ends it quietly; the choices made so far stay.
void frmInitialCompanySetup::ShowCountryCurrency(const std::string& countryName) {
    try {
        const Db::Recordset rs = Db::Connection::open(Program().Globals.ConnectionString)
                                     ->query("SELECT Currency_Name, Currency_Decimal FROM Currency_Master "
                                             "WHERE Country_Name = ? ORDER BY Currency_Code",
                                             {countryName});
        if (rs.empty()) return;
        const int currency = cboCurrency_.names().findText(
            QString::fromStdString(Text::Trim(rs["Currency_Name"].toString())), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (currency >= 0) {
            cboCurrency_.setCode(cboCurrency_.codes().itemText(currency).toStdString());
            currencyChosen();
        }
        const int digits = cboAmountDigits_->findText(QString::fromStdString(rs["Currency_Decimal"].toString()));
        if (digits >= 0) selectAmountDigits(digits);
    } catch (const std::exception&) {
    }
}

// A currency whose decimal places are unreadable, or are none of the list's, leaves the digits alone.
void frmInitialCompanySetup::currencyChosen() {
    const std::string code = cboCurrency_.code();
    if (code.empty()) return;
    try {
        const Db::Value decimals = Db::Connection::open(Program().Globals.ConnectionString)
                                       ->scalar("SELECT Currency_Decimal FROM Currency_Master WHERE Currency_Code = ?", {code});
        const std::optional<double> digits = Text::ParseNumber(decimals.toString());
        if (!digits) return;
        for (int i = 0; i < cboAmountDigits_->count(); ++i)
            if (Text::Val(cboAmountDigits_->itemText(i).toStdString()) == *digits) return selectAmountDigits(i);
    } catch (const std::exception& error) {
        Toolkit::ShowInformation(Toolkit::FailureText(error));
    }
}

void frmInitialCompanySetup::selectAmountDigits(int index) {
    cboAmountDigits_->setCurrentIndex(index);
    cboPricingDigits_->setCurrentIndex(index);
}

void frmInitialCompanySetup::done(int result) {
    if (!stored_) {
        stored_ = true;
        storeChoice();
    }
    DocumentForm::done(result);
}

void frmInitialCompanySetup::storeChoice() {
    auto& globals = Program().Globals;
    const std::string country = cboCompanyCountry_.code();
    const std::string currency = cboCurrency_.code();
    const Db::Value countryKey = country.empty() ? Db::Value() : Db::Value(Text::Val(country));
    const bool stored = runSave([&](Toolkit::SaveContext& save) {
        save.db.execute("UPDATE Company_Master SET Country_ID = ?, QtyDigits = ?, PricingDigits = ?, AmountDigits = ?, "
                        "InitialSetup = 1 WHERE Company_Prefix = ?",
                        {countryKey, digitsOf(*cboQtyDigits_), digitsOf(*cboPricingDigits_), digitsOf(*cboAmountDigits_),
                         globals.CompanyPrefix});
        save.db.execute("UPDATE Branch_Master SET default_Currency_Code = ?, Country_ID = ? WHERE Branch_Prefix = ?",
                        {currency, countryKey, globals.BranchPrefix});
        return true;
    });
    if (!stored) return;
    globals.HomeCurrencyCode = currency;
    try {
        const Db::Recordset rs = Db::Connection::open(globals.ConnectionString)
                                     ->query("SELECT Currency_Name, Currency_Symbol FROM Currency_Master WHERE Currency_Code = ?",
                                             {currency});
        if (!rs.empty()) {
            globals.HomeCurrencyName = Text::Trim(rs["Currency_Name"].toString());
            globals.HomeCurrencySymbol = Text::Trim(rs["Currency_Symbol"].toString());
        }
    } catch (const std::exception& error) {
        Toolkit::ShowInformation(Toolkit::FailureText(error));
    }
    globals.CountryID = country;
    globals.QtyDigits = digitsOf(*cboQtyDigits_);
    globals.PricingDigits = digitsOf(*cboPricingDigits_);
    globals.AmountDigits = digitsOf(*cboAmountDigits_);
}

}  // namespace Masters
