/*
 * Edits one tax authority at a time on top of TaxMasterForm, which brings the code field, the
 * saving and runSave. Save runs validation and then the inherited saving, for which storeRecord
 * does the writing; Delete removes a stored authority unless a tax code uses it. A pick takes
 * code, description and rate from the lookup results in the shared globals, then reads the account
 * by that code. The account number is held twice, shortened in the visible field and in full in a
 * hidden box, and the full one is what gets stored.
 */
#include "Main/Masters/frmAuthorities.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "Components/AMBSales/TaxAuthorities.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Masters/TaxFormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace Masters {
namespace {

using Toolkit::FormAction;

}  // namespace

frmAuthorities::frmAuthorities(QWidget* parent)
    : TaxMasterForm({"frmAuthorities", "Tax Authorities", "txtCode", "imgAuthorityCode",
                     Toolkit::MasterCounter::TaxAuthority, "Saving...", "TaxAuthorities", "Code"},
                    parent),
      txtDescription_(addField<Toolkit::TextField>("txtDescription", "Description",
                                                   Toolkit::TextField::Options{.maxLength = 255})),
      txtTaxRate_(addField<Toolkit::TextField>("txtTaxRate", "Tax Rate", Toolkit::TextField::Options{.maxLength = 10})),
      txtAccountIdentity_(addField<Toolkit::LookupField>("txtAccountIdentity", "A/c  No.",
                                                         [this](const std::string&) {
                                                             // Writes the picked account into the widgets itself,
                                                             // which is why the callback then returns an empty
                                                             // optional and no text.
                                                             lookUpAccount();
                                                             return std::optional<std::string>();
                                                         })),
      lblAccountName_(*new QLabel(this)),
      txtAccountNo_(Toolkit::HiddenBox(*this, "txtAccountNo", 100)) {
    // The number can be picked but not typed, so the visible number, the hidden full number and
    // the name beside them belong to the same account.
    txtAccountIdentity_.box().setEnabled(false);
    txtAccountIdentity_.box().setMaxLength(100);
    txtAccountIdentity_.button().setObjectName("ImgAccountNo");
    txtTaxRate_.box().setAlignment(Qt::AlignRight);
    Toolkit::CaptionOf(*this, txtTaxRate_)->setObjectName("lblTaxRate");
    lblAccountName_.setObjectName("lblAccountName");
    lblAccountName_.setFrameShape(QFrame::Box);
    addContent(lblAccountName_);
    onAction(FormAction::New, [this] {
        clearing();
        txtDescription_.focusAndSelect();
    });
    onAction(FormAction::Save, [this] {
        if (validation()) saving();
    });
    onAction(FormAction::Delete, [this] { deleting(); });
    allowDeleteWhenNew();
    Toolkit::SetFormPosition(*this);
    clearing();
}

void frmAuthorities::clearing() {
    for (Toolkit::Field* field : std::initializer_list<Toolkit::Field*>{&code_, &txtDescription_, &txtTaxRate_,
                                                                         &txtAccountIdentity_})
        field->clear();
    txtAccountNo_.clear();
    clearStatus();
    lblAccountName_.clear();
    Toolkit::SetStatusText(2, "New Record");
    showMode(false);
    // Follows the clears above, so that emptying the fields does not leave the form marked as
    // changed.
    setChanged(false);
    // The captions are loaded afresh at each clearing; without a result the present ones stay.
    if (const auto captions = LoadTaxCaptions()) {
        Toolkit::CaptionOf(*this, txtTaxRate_)->setText(QString::fromStdString(captions->rate));
        setWindowTitle(QString::fromStdString(captions->authority));
    }
}

void frmAuthorities::lookUp() {
    auto& g = Toolkit::Program().Globals;
    try {
        if (!ShowAuthorityLookup(this)) return;
    } catch (const std::exception& error) {
        Toolkit::ShowInformation(Toolkit::FailureText(error));
        return;
    }
    // The code has to be in its field before showAuthority runs, because that method reads it back
    // from there to find the record.
    code_.setText(g.Result1);
    txtDescription_.setText(g.Result3);
    txtTaxRate_.setText(g.Result4);
    showAuthority();
}

// Completes a pick: reads the authority by the code on the form, fills the account widgets and
// only then switches to the mode of a stored record. A failed read shows the library's message and
// returns before that switch.
void frmAuthorities::showAuthority() {
    const auto& g = Toolkit::Program().Globals;
    AMBSales::TaxAuthorities authority;
    authority.CompanyPrefix = g.CompanyPrefix;
    authority.BranchPrefix = g.BranchPrefix;
    authority.AuthorityCode = Text::Trim(code_.text());
    authority.ConnectionString = g.ConnectionString;
    if (!authority.GetAuthorities()) {
        Toolkit::ShowInformation(authority.ErrDesc());
        return;
    }
    // Shows the number without its first six characters: "ABCDEF1200" appears as "1200", and a
    // number of six characters or fewer as empty. The length test also keeps substr from throwing
    // on a number shorter than six.
    txtAccountIdentity_.setText(authority.AccountNo.size() > 6 ? authority.AccountNo.substr(6) : std::string());
    lblAccountName_.setText(QString::fromStdString(authority.AccountName));
    txtAccountNo_.setText(QString::fromStdString(authority.AccountNo));
    showMode(true);
    rememberShownRow();
}

void frmAuthorities::lookUpAccount() {
    auto& g = Toolkit::Program().Globals;
    // The flag is shared by the lookups, so it is reset before the dialog and again after it; a
    // choice made in one lookup is then not taken for a choice in another.
    g.LookupSelected(false);
    g.LookupCriteria = 0;
    try {
        if (Toolkit::ShowCOALookup({.Caption = "Account Number Lookup"}, this)) {
            // Result1 is the number to show and Result2 the one storeRecord saves. When the dialog
            // is cancelled, all three widgets keep the former account.
            txtAccountIdentity_.setText(g.Result1);
            txtAccountNo_.setText(QString::fromStdString(g.Result2));
            lblAccountName_.setText(QString::fromStdString(g.Result3));
        }
    } catch (const std::exception& error) {
        Toolkit::ShowInformation(Toolkit::FailureText(error));
    }
    g.LookupSelected(false);
}

bool frmAuthorities::validation() {
    const double rate = Text::Val(txtTaxRate_.text());
    // The first check that fails decides the message, in the order description, rate, account.
    // With a description present, a rate of 0 or 120 gives "Invalid TaxRate", while 100 goes on to
    // the account check.
    const char* refusal = txtDescription_.trimmedText().empty() ? "Invalid Description"
                          : rate == 0 || rate > 100               ? "Invalid TaxRate"
                          : Text::Trim(txtAccountIdentity_.text()).empty() ? "Invalid Account No"
                                                                          : nullptr;
    if (refusal) Toolkit::ShowInformation(refusal);
    return refusal == nullptr;
}

bool frmAuthorities::storeRecord(Db::Connection& db, const std::string& code) {
    const auto& g = Toolkit::Program().Globals;
    AMBSales::TaxAuthorities authority;
    authority.CompanyPrefix = g.CompanyPrefix;
    authority.BranchPrefix = g.BranchPrefix;
    // The code is the one the caller passes, not the text of code_.
    authority.AuthorityCode = code;
    authority.AuthorityDesc = txtDescription_.trimmedText();
    authority.TaxRate = Text::Val(txtTaxRate_.text());
    authority.AccountNo = Text::Trim(txtAccountNo_.text().toStdString());
    authority.AccountName = Text::Trim(lblAccountName_.text().toStdString());
    authority.ConnectionString = g.ConnectionString;
    // The write goes through the connection the caller passed in, so it belongs to the same run as
    // the caller's other work.
    authority.AdoConnectionObject = &db;
    if (authority.SaveAuthorities()) return true;
    Toolkit::ShowInformation(authority.ErrDesc());
    return false;
}

void frmAuthorities::deleting() {
    const std::string code = storedCode();
    // In new mode no stored authority is touched: Delete only clears the form.
    const bool deleted = isNew() || runSave([&](Toolkit::SaveContext& context) {
        // Looked up on the same connection as the delete below. A code still used in
        // TaxCodeDetails ends the run with false, before anything is deleted.
        if (!context.db.query("SELECT 1 FROM TaxCodeDetails WHERE TaxAuthorityCode = ?", {code}).empty()) {
            Toolkit::ShowInformation("Cannot delete due to existing transactions");
            return false;
        }
        context.db.execute("DELETE FROM TaxAuthorities WHERE Code = ?", {code});
        return true;
    });
    // After a refusal or a failed run the form keeps showing the authority; it is emptied only
    // when the record is gone or was never stored.
    if (!deleted) return;
    clearing();
    txtDescription_.focusAndSelect();
}

}  // namespace Masters
