/*
 * Shows the row of the current company and updates it, without a way to add or delete one.
 * DisplayCompany reads the company, puts it into the fields and remembers the row as stored.
 * SaveCompany collects the fields into a fresh Company and, in one transaction, compares the
 * stored row with the remembered one before updating it. After a save the row is remembered again
 * and the shared globals are reloaded, so the running program works with the stored company data.
 */
#include "Main/Masters/frmCompanySetup.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "Components/AMBSystem/Company.h"
#include "Components/AMBSystem/GlobalVariablesLoader.h"
#include "Main/Toolkit/ComboFillers.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/MainCaption.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/ShownRows.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

using Toolkit::Program;
using Toolkit::TextField;

namespace Masters {
namespace {

TextField::Options limit(int characters) { return {.maxLength = characters}; }

// What the form writes: another user's change of any of them since the form showed the row
// refuses the save, so that it is not silently undone.
const std::vector<std::string> kEditedColumns = {
    "Company_Name",  "Company_Address", "Company_Postal", "Company_City",  "Company_Phone",
    "Company_Fax",   "Company_Website", "Country_ID",     "Company_Email", "Company_state"};

}  // namespace

frmCompanySetup::frmCompanySetup(QWidget* parent)
    : DocumentForm("frmCompanySetup", "Company Setup", parent),
      txtCompanyName_(addField<TextField>("txtCompanyName", "Name", limit(100))),
      txtCompanyAddress_(addField<TextField>("txtCompanyAddress", "Address", limit(100))),
      txtCompanyCity_(addField<TextField>("txtCompanyCity", "City", limit(50))),
      txtcompanyState_(addField<TextField>("txtcompanyState", "State", limit(50))),
      cboCompanyCountry_(addField<Toolkit::CodeNameField>("cboCompanyCountry", "Country", Toolkit::CountryList())),
      txtCompanyPostal_(addField<TextField>("txtCompanyPostal", "Postal", limit(50))),
      txtCompanyPhone_(addField<TextField>("txtCompanyPhone", "Phone", limit(50))),
      txtCompanyFax_(addField<TextField>("txtCompanyFax", "Fax", limit(50))),
      txtCompanyEmail_(addField<TextField>("txtCompanyEmail", "Email", limit(100))),
      txtCompanyWebsite_(addField<TextField>("txtCompanyWebsite", "Website", limit(100))),
      txtCompanyPrefix_(new QLineEdit(this)) {
    toolbar().setObjectName("tBar");
    declareActions({{Toolkit::FormAction::Save, "&Save", "Edit this Category"},
                    {Toolkit::FormAction::Close, "Clos&e", "Close this Window"}});
    lblStatus_ = &Toolkit::AddStatusLabel(toolbar(), *this);
    onAction(Toolkit::FormAction::Save, [this] { SaveCompany(); });
    // The loaded company's key, which the save sends; the user never sees it.
    txtCompanyPrefix_->setObjectName("txtCompanyPrefix");
    txtCompanyPrefix_->hide();

    // The list has to be filled before DisplayCompany, because showCompany searches its entries
    // for the stored country.
    cboCompanyCountry_.fill(true);
    DisplayCompany();
    Toolkit::SetFormPosition(*this);
    Toolkit::SetToolbarImages(toolbar(), 4);
}

void frmCompanySetup::DisplayCompany() {
    AMBSystem::Company company;
    company.ADOConnectionString = Program().Globals.ConnectionString;
    company.CompanyPrefix = Program().Globals.CompanyPrefix;
    // On a failed read the library's message is shown and the method ends: no field is filled and
    // no row is remembered.
    if (!company.Get_Company()) {
        Toolkit::ShowInformation(company.ErrDesc());
        return;
    }
    showCompany(company);
    rememberShownRow();
    txtCompanyPrefix_->setEnabled(false);
    action(Toolkit::FormAction::Save)->setText("&Update");
}

void frmCompanySetup::showCompany(const AMBSystem::Company& company) {
    txtCompanyName_.setText(company.CompanyName);
    txtCompanyAddress_.setText(company.CompanyAddress);
    txtCompanyCity_.setText(company.CompanyCity);
    txtCompanyEmail_.setText(company.CompanyEmail);
    txtCompanyFax_.setText(company.CompanyFax);
    txtCompanyPhone_.setText(company.CompanyPhone);
    txtCompanyPostal_.setText(company.CompanyPostal);
    txtCompanyPrefix_->setText(QString::fromStdString(company.CompanyPrefix));
    txtcompanyState_.setText(company.CompanyState);
    txtCompanyWebsite_.setText(company.CompanyWebsite);
    // The country of the stored key; the filler's choice stays when no key is equal.
    if (!company.CountryID) return;
    const QComboBox& codes = cboCompanyCountry_.codes();
    // Keys are compared as numbers, so an entry written "05" matches a stored 5. The search runs
    // from the end and stops at the first match, so of two equal entries the later one in the list
    // is chosen.
    for (int i = codes.count() - 1; i >= 0; --i)
        if (Text::Val(codes.itemText(i).toStdString()) == *company.CountryID)
            return cboCompanyCountry_.setCode(codes.itemText(i).toStdString());
}

void frmCompanySetup::fillCompany(AMBSystem::Company& company) const {
    // The key comes from the hidden box, which showCompany filled, so the save names the company
    // that was loaded. It is trimmed and put in upper case: "ab " is sent as "AB".
    company.CompanyPrefix = Text::UCase(Text::Trim(txtCompanyPrefix_->text().toStdString()));
    company.CompanyAddress = txtCompanyAddress_.trimmedText();
    company.CompanyCity = txtCompanyCity_.trimmedText();
    company.CompanyEmail = txtCompanyEmail_.trimmedText();
    company.CompanyFax = txtCompanyFax_.trimmedText();
    company.CompanyPhone = txtCompanyPhone_.trimmedText();
    company.CompanyPostal = txtCompanyPostal_.trimmedText();
    company.CompanyState = txtcompanyState_.trimmedText();
    // With no country chosen, CountryID stays as a new Company has it; an empty text is not turned
    // into a number.
    if (const std::string country = cboCompanyCountry_.code(); !country.empty()) company.CountryID = Text::Val(country);
    company.CompanyWebsite = txtCompanyWebsite_.trimmedText();
    company.LastUpdate = Text::DateTime::now();
    company.CompanyName = txtCompanyName_.trimmedText();
}

void frmCompanySetup::SaveCompany() {
    // One transaction around the update, so the company row never stands half written.
    const bool updated = runSave([this](Toolkit::SaveContext& save) {
        AMBSystem::Company company;
        company.ADOConnectionString = Program().Globals.ConnectionString;
        // The update must use the connection of the run; on one of its own it would stand outside
        // the transaction.
        company.AdoConnectionObject = &save.db;
        fillCompany(company);
        // Has to come before the update: afterwards the row would hold this form's own values, and
        // another user's change could no longer be told from them. It runs on the same connection,
        // inside the same transaction.
        shownRow_.requireUnchanged(save.db);
        if (company.Update_Company()) return true;
        Toolkit::ShowInformation(company.ErrDesc());
        return false;
    });
    // Remembering the row again lets the user save twice in a row. If the name went from "Alpha"
    // to "Beta" and the old row were kept, the next save would find "Beta" where it expects
    // "Alpha" and refuse the user's own change.
    if (updated) {
        lblStatus_->setText("Updated");
        rememberShownRow();
    }
    // Done after a refused save as well as after a good one; the globals are reloaded first, and
    // the window caption is built after that.
    refreshCompanyHeader();
    Toolkit::SetMainWindowCaption(Toolkit::MainWindowCaption());
    action(Toolkit::FormAction::Save)->setText("&Update");
}

// Reads the row from the database, not from the fields, and limits it to kEditedColumns, so a
// change to some other column does not block the save. A column added to the form has to be added
// to that list too.
void frmCompanySetup::rememberShownRow() {
    shownRow_ = Toolkit::ReadShownRow("Company_Master", "Company_Prefix", Program().Globals.CompanyPrefix, kEditedColumns);
}

// The loader is given the shared globals themselves, so what it loads is at once visible wherever
// they are read.
void frmCompanySetup::refreshCompanyHeader() {
    // Documents printed from now on carry the saved name, address, phone and fax.
    AMBSystem::GlobalVariablesLoader(Program().Globals, Program().Errors).LoadCompany();
}

}  // namespace Masters
