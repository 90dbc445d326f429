/*
 * Runs what the tax record forms have in common: setting up the toolbar and code box, switching
 * between new and stored mode, and saving. A derived form supplies the lookup, the store step and
 * the table names. The code box ties these together, because the key for reading the shown rows is
 * built from it, so it must hold the record's code before rememberShownRow() runs.
 */
#include "Main/Masters/TaxMasterForm.h"

#include <QAction>
#include <QLabel>
#include <QToolButton>

#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/ShownRows.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Platform/Text/Strings.h"

namespace Masters {
namespace {

using Toolkit::FormAction;

}  // namespace

TaxMasterForm::TaxMasterForm(const Shape& shape, QWidget* parent)
    : DocumentForm(shape.objectName, shape.caption, parent),
      code_(addField<Toolkit::LookupField>(shape.codeBox, "Code",
                                           [this](const std::string&) {
                                               // lookUp() is pure virtual in this class, so it is
                                               // left to this later callback and not called during
                                               // construction.
                                               lookUp();
                                               return std::optional<std::string>();
                                           })),
      shape_(shape),
      lblStatus_(Toolkit::AddStatusLabel(toolbar(), *this)) {
    toolbar().setObjectName("tBar");
    declareActions({{FormAction::New, "&New", "Create a New Customer"},
                    {FormAction::Save, "&Save", "Save this Customer"},
                    {FormAction::Delete, "&Delete ", "Delete this Customer"},
                    {FormAction::Close, "Clos&e", "Close this Window"}});
    captionSaveByState("&Save", "&Update");
    Toolkit::SetToolbarImages(toolbar(), 5);
    code_.box().setEnabled(false);
    code_.box().setMaxLength(45);
    code_.button().setObjectName(shape.codeImage);
}

bool TaxMasterForm::isNew() const { return state() == Toolkit::DocumentState::New; }

void TaxMasterForm::showMode(bool stored) {
    setState(stored ? Toolkit::DocumentState::Saved : Toolkit::DocumentState::New);
}

// With prefixes DC and 01, a box holding 12 gives DC0112; blanks around the code are trimmed
// first.
std::string TaxMasterForm::storedCode() const {
    const auto& g = Toolkit::Program().Globals;
    return g.CompanyPrefix + g.BranchPrefix + Text::Trim(code_.text());
}

void TaxMasterForm::clearStatus() { lblStatus_.clear(); }

void TaxMasterForm::rememberShownRow() {
    shownRow_ = Toolkit::ReadShownRow(shape_.table, shape_.keyColumn, storedCode());
    // Another user's change may touch only the lines.
    if (!shape_.linesTable.empty())
        shownLines_ = Toolkit::ReadShownRow(shape_.linesTable, shape_.linesKeyColumn, storedCode());
}

void TaxMasterForm::saving() {
    const auto& g = Toolkit::Program().Globals;
    const bool creating = isNew();
    Toolkit::SetStatusText(2, shape_.savingText);
    std::optional<std::string> code;
    if (!runSave([&](Toolkit::SaveContext& context) {
            if (!creating) {
                shownRow_.requireUnchanged(context.db);
                shownLines_.requireUnchanged(context.db);
            }
            // The code here carries no prefixes. When the draw yields none, the save ends before
            // storeRecord() is called.
            code = creating ? Toolkit::DrawMasterCode(context.db, shape_.counter, g.CompanyPrefix, g.BranchPrefix)
                            : std::optional<std::string>(Text::Trim(code_.text()));
            return code && storeRecord(context.db, *code);
        })) {
        Toolkit::SetStatusText(2, "New Record");
        return;
    }
    // Reached only after a successful save. The box is filled first because rememberShownRow()
    // finds the rows through storedCode(), which reads it; that fresh read lets the next update
    // compare with what was just saved.
    code_.setText(*code);
    rememberShownRow();
    const QString word = creating ? "Saved" : "Updated";
    lblStatus_.setText(word);
    Toolkit::SetStatusText(2, word.toStdString());
    showMode(true);
}

}  // namespace Masters
