/*
 * Looks up, adds, renames and deletes countries, keeping the country on show in one visible name
 * field and five hidden boxes. The hidden code box is the shared key: lookUp fills it, showCountry
 * loads the row it points to, and store and deleteCountry read it through shownId. The document
 * state decides whether a save inserts or updates, and whether a delete touches the database. Both
 * kinds of write go through runSave, and shownRow_ is read again after a load or a save so that
 * the next update checks against the row last shown.
 */
#include "Main/Masters/frmCountryMaster.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/NextKey.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/SharedPictures.h"
#include "Main/Toolkit/ShownRows.h"
#include "Main/Toolkit/SpellModule.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/country.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace Masters {
namespace {

using Toolkit::FormAction;

std::string textOf(const QLineEdit& box) { return box.text().toStdString(); }
// An empty code box counts as 0, which store takes to mean that the country has no id yet.
double valueOf(const QLineEdit& box) { return Text::Val(textOf(box)); }

}  // namespace

// The currency boxes are hidden because the user edits only the name here; they carry the stored
// currency values from showCountry to store, so that a rename writes them back as they were.
frmCountryMaster::frmCountryMaster(QWidget* parent)
    : DocumentForm("frmCountryMaster", "Country Master", parent),
      txtCountryName_(addField<Toolkit::LookupField>("txtCountryName", "Name",
                                                     [this](const std::string&) { return lookUp(); })),
      txtCountryCode_(Toolkit::HiddenBox(*this, "txtCountryCode", 10)),
      txtCurrency_(Toolkit::HiddenBox(*this, "txtCurrency", 100)),
      txtCurrencySymbol_(Toolkit::HiddenBox(*this, "txtCurrencySymbol", 15)),
      txtcurrencySubDivision_(Toolkit::HiddenBox(*this, "txtcurrencySubDivision", 100)),
      txtCurrencyDigit_(Toolkit::HiddenBox(*this, "txtCurrencyDigit", 3)),
      lblStatus_(Toolkit::AddStatusLabel(toolbar(), *this)) {
    toolbar().setObjectName("tBar");
    declareActions({{FormAction::New, "&New", "New Currency"},
                    {FormAction::Save, "&Save", "Save Currency"},
                    {FormAction::Delete, "&Delete"},
                    {FormAction::Close, "&Close", "Close this Window"}});
    captionSaveByState("&Save", "&Update");
    Toolkit::SetToolbarImages(toolbar(), 5);
    txtCountryName_.box().setMaxLength(200);
    txtCountryName_.button().setObjectName("ImgCountry");
    txtCountryName_.button().setIcon(QIcon(Toolkit::SharedPicture("ImgClosed")));
    Toolkit::HookSpelling(*this, txtCountryName_.box());
    onAction(FormAction::New, [this] { newCountry(); });
    onAction(FormAction::Save, [this] { save(); });
    onAction(FormAction::Delete, [this] { deleteCountry(); });
    // Delete stays available for a country not stored yet, because deleteCountry then serves as a
    // way to clear the form.
    allowDeleteWhenNew();
    clearCountry();
    Toolkit::SetFormPosition(*this);
}

double frmCountryMaster::shownId() const { return valueOf(txtCountryCode_); }

// Clearing the code box and shownRow_ together with the state matters: a leftover id would make
// store write a new country under the previous country's id instead of taking the next key.
void frmCountryMaster::clearCountry() {
    for (QLineEdit* box : {&txtCountryCode_, &txtCurrency_, &txtCurrencySymbol_, &txtcurrencySubDivision_,
                           &txtCurrencyDigit_})
        box->clear();
    txtCountryName_.clear();
    shownRow_ = {};
    setState(Toolkit::DocumentState::New);
    setChanged(false);
}

void frmCountryMaster::newCountry() {
    lblStatus_.clear();
    Toolkit::SetStatusText(2, {});
    clearCountry();
    txtCountryName_.focusAndSelect();
}

std::optional<std::string> frmCountryMaster::lookUp() {
    auto& g = Toolkit::Program().Globals;
    g.LookupCriteria = 8;
    g.LookupSelected(false);
    g.LookupSql1 = "SELECT Country_id AS Country_Code, Country_Name AS \"Country Name\" FROM Country_Master WHERE 1 = 1";
    g.LookupColumn1 = "Country_Id";
    g.LookupColumn2 = "Country_Name";
    g.LookupOrder = "Country_Name";
    try {
        if (!Toolkit::ShowPurchaseLookup({.Caption = "Country Lookup", .DisplayName = "Country Names"}, this))
            return std::nullopt;
        // The code box must be filled before showCountry runs, since showCountry takes the id from
        // that box and not from a parameter.
        txtCountryCode_.setText(QString::fromStdString(g.Result1));
        showCountry();
    } catch (const std::exception& error) {
        Toolkit::ShowInformation(Toolkit::FailureText(error));
        return std::nullopt;
    }
    // The name returned is the one showCountry has just read from the country's row. After a
    // cancelled lookup or a failure the result is nullopt.
    return txtCountryName_.text();
}

// Loads the currency fields as well as the name, because store writes all of them; one left out
// here would be overwritten with an old or empty value on the next update. The row snapshot is
// taken under the same id, ready for requireUnchanged.
void frmCountryMaster::showCountry() {
    Toolkit::country shown;
    shown.Country_id = shownId();
    shown.Get_Country_Details();
    txtCountryName_.setText(shown.Country_Name);
    txtCurrency_.setText(QString::fromStdString(shown.Currency_Name));
    txtCurrencyDigit_.setText(QString::fromStdString(Text::CStr(shown.Currency_Digits)));
    txtcurrencySubDivision_.setText(QString::fromStdString(shown.Currency_Subdivision));
    txtCurrencySymbol_.setText(QString::fromStdString(shown.Currency_Symbol));
    shownRow_ = Toolkit::ReadShownRow("Country_Master", "Country_id", shownId());
    setState(Toolkit::DocumentState::Saved);
}

void frmCountryMaster::save() {
    // Taken once before the save, so that store's id, row check and choice of insert or update all
    // rest on the same state.
    const bool isNew = state() == Toolkit::DocumentState::New;
    if (Text::Trim(txtCountryName_.text()).empty()) {
        Prompt::message("Country Name cannot be blank", Toolkit::Program().ProductTitle, Prompt::Buttons::OK,
                        Prompt::Icon::None);
        txtCountryName_.focusAndSelect();
        return;
    }
    Toolkit::SetStatusText(2, "Saving...");
    lblStatus_.clear();
    // When the save does not go through, the form keeps its state and boxes, so the user can
    // correct the entry and try again.
    if (!runSave([&](Toolkit::SaveContext& context) { return store(context, isNew); })) {
        Toolkit::SetStatusText(2, {});
        return;
    }
    lblStatus_.setText("Saved");
    Toolkit::SetStatusText(2, "Saved");
    // The snapshot must follow the write: with the older one, a second save in the same session
    // would compare the row with its contents before the first save.
    shownRow_ = Toolkit::ReadShownRow("Country_Master", "Country_id", shownId());
    setState(Toolkit::DocumentState::Saved);
}

bool frmCountryMaster::store(Toolkit::SaveContext& context, bool isNew) {
    Toolkit::country row;
    row.AdoConnectionObject = &context.db;
    // Only an update has a row shown earlier to compare with; the check runs on the save's own
    // connection before anything is written.
    if (!isNew) shownRow_.requireUnchanged(context.db);
    // A new id is read in the transaction that inserts it, so two users never take one.
    row.Country_id = shownId() == 0 ? Toolkit::NextKeyForInsert(context.db, "Country_Master", "Country_id") : shownId();
    row.Country_Name = Text::Trim(txtCountryName_.text());
    row.Currency_Name = Text::Trim(textOf(txtCurrency_));
    row.Currency_Symbol = Text::Trim(textOf(txtCurrencySymbol_));
    row.Currency_Subdivision = Text::Trim(textOf(txtcurrencySubDivision_));
    row.Currency_Digits = valueOf(txtCurrencyDigit_);
    if (!(isNew ? row.Save_Country() : row.Update_Country())) return false;
    // A new name that is there already rewrites that country under its own id: show that id. An
    // update keeps the id shown.
    txtCountryCode_.setText(QString::fromStdString(Text::CStr(row.Country_id)));
    return true;
}

// A single customer or vendor row with this country is enough to refuse. The table names come from
// the fixed list in the loop, while the id is passed as a parameter.
bool frmCountryMaster::countryIsUnused(Db::Connection& db, double id) {
    for (const char* table : {"Customer_Master", "Vendor_Master"})
        if (!db.query(std::string("SELECT 1 FROM ") + table + " WHERE country_Id = ?", {id}).empty()) return false;
    return true;
}

void frmCountryMaster::deleteCountry() {
    const double id = shownId();
    // A country not stored yet has no row to delete: Delete only clears the form.
    if (state() == Toolkit::DocumentState::New) return clearCountry();
    // The check for use and the delete share one save and one connection. Returning false leaves
    // deleted false, so a refused country stays on the form.
    const bool deleted = runSave([&](Toolkit::SaveContext& context) {
        if (!countryIsUnused(context.db, id)) {
            Toolkit::ShowInformation("Cannot Delete Due to existing Transactions");
            return false;
        }
        context.db.execute("DELETE FROM Country_Master WHERE Country_id = ?", {id});
        return true;
    });
    if (deleted) clearCountry();
}

}  // namespace Masters
