/*
 * Drives a small code/name table through one form whose state decides what Save does: New leads to
 * an INSERT, any other state to an UPDATE. showNew() and showStored() are the two ways into those
 * states, and both keep shownRow_ in step with what is on screen. save() has runSave() call
 * insertOrRename(), which leaves the row's code in currentCode_, and then refills the lists and
 * selects the row by that code. Delete goes its own way: it finds the row by the typed name and
 * works over a separate connection.
 */
#include "Main/Toolkit/CodeNameMasterForm.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>

#include "Components/AMBSystem/SqlIdentifier.h"
#include "Main/Toolkit/FieldLookup.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/NextKey.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/ShownRows.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace Toolkit {
// The base reads its texts from master before the move empties it. names_ is built from master_,
// not from the parameter, so master_ must stay declared before names_.
CodeNameMasterForm::CodeNameMasterForm(CodeNameMaster master, QWidget* parent)
    : DocumentForm(master.formName, master.caption, parent),
      master_(std::move(master)),
      names_(addField<CodeNameField>(master_.nameBox, master_.nameLabel, master_.list)) {
    declareActions({{FormAction::New, "&New"},
                    {FormAction::Save, "&Save", master_.saveToolTip},
                    {FormAction::Delete, "&Delete", master_.deleteToolTip},
                    {FormAction::Close, "Clos&e", "Close this Window"}});
    captionSaveByState("&Save", "&Update");
    SetToolbarImages(toolbar(), master_.toolbarLayout);
    status_ = &AddStatusLabel(toolbar(), *this);

    names_.setEditable(true);
    names_.picked = [this] {
        if (names_.typedName().empty())
            showNew();
        else
            showStored("Saved");
    };
    // Opening the list reads the table afresh; the row shown before gives way to the New state
    // until a name is picked.
    names_.droppingDown = [this] {
        names_.fill(false);
        showNew();
    };
    onAction(FormAction::New, [this] { clearAll(); });
    onAction(FormAction::Save, [this] { save(); });
    onAction(FormAction::Delete, [this] { deleteRecord(); });

    names_.fill(true);
    // An index of -1 after the fill, as with an empty table, starts the form in the New state.
    if (names_.codes().currentIndex() >= 0)
        showStored("Saved");
    else
        showNew();
}

void CodeNameMasterForm::showStored(const QString& status) {
    shownRow_ = ReadShownRow(master_.list.table, master_.list.codeColumn,
                             static_cast<int32_t>(Text::Val(names_.code())));
    status_->setText(status);
    setState(DocumentState::Saved);
}

void CodeNameMasterForm::showNew() {
    shownRow_ = {};
    status_->clear();
    setState(DocumentState::New);
}

// Both lists stay empty after this until the name list is dropped down, which refills them. The
// changed mark is taken off after the boxes are emptied, so that clearing them does not count as
// an edit.
void CodeNameMasterForm::clearAll() {
    names_.names().clear();
    names_.codes().clear();
    names_.clear();
    showNew();
    action(FormAction::Save)->setToolTip("Save Current Record");
    setChanged(false);
    SetStatusText(2, "New Record");
}

void CodeNameMasterForm::save() {
    const std::string typed = names_.typedName();
    if (typed.empty()) {
        ShowInformation(master_.invalidName);
        names_.focusAndSelect();
        return;
    }
    // Taken once before the save, so that the statement run and the texts shown afterwards speak
    // of the same case.
    const bool isNew = state() == DocumentState::New;
    SetStatusText(1, "Saving ...");
    if (!runSave([&](SaveContext& context) { return insertOrRename(context, isNew); })) {
        SetStatusText(1, isNew ? "New Record" : "");
        return;
    }
    const std::string outcome = isNew ? "Saved" : "Updated";
    if (isNew) SetStatusText(1, outcome);
    SetStatusText(2, outcome);
    // The refill brings the saved name into the list, and the code then selects the row.
    // showStored() comes last because it reads the row by names_.code().
    names_.fill(false);
    names_.setCode(std::to_string(currentCode_));
    names_.setTypedName(typed);
    showStored(QString::fromStdString(outcome));
}

bool CodeNameMasterForm::insertOrRename(SaveContext& context, bool isNew) {
    using AMBSystem::CheckedIdentifier;
    // Table and column names cannot be bound as parameters, so they are checked before they are
    // joined into the statements; the values go in through "?".
    const std::string table(CheckedIdentifier(master_.list.table));
    const std::string code(CheckedIdentifier(master_.list.codeColumn));
    const std::string name(CheckedIdentifier(master_.list.nameColumn));
    const std::string typed = names_.typedName();
    if (isNew) {
        // Taken first: it holds the table, so the name is still free when the row goes in.
        currentCode_ = NextKeyForInsert(context.db, table, code);
    } else {
        // Checked before the UPDATE, on the same connection, so that a rename does not overwrite a
        // row that has changed since it was shown.
        shownRow_.requireUnchanged(context.db);
        currentCode_ = static_cast<int32_t>(Text::Val(names_.code()));
        if (currentCode_ == 0) currentCode_ = 1;
    }
    // Another row of that name, also for a rename: two rows the lists cannot tell apart.
    if (!context.db.query("SELECT 1 FROM " + table + " WHERE " + name + " = ? AND " + code + " <> ?",
                          {typed, currentCode_})
             .empty()) {
        // The search leaves out the row's own code: row 3 saved again as "Visa" passes, while row
        // 5 saved as "Visa" finds row 3 and is refused here.
        Prompt::message(master_.duplicateName, "Information", Prompt::Buttons::OK, Prompt::Icon::Information);
        return false;
    }
    if (isNew) {
        context.db.execute("INSERT INTO " + table + " (" + code + ", " + name + ", Last_Update) VALUES (?, ?, ?)",
                           {currentCode_, typed, Db::DateTime::now()});
        return true;
    }
    const int64_t renamed = context.db.execute(
        "UPDATE " + table + " SET " + name + " = ?, Last_Update = ? WHERE " + code + " = ?",
        {typed, Db::DateTime::now(), currentCode_});
    // No row had that code any more. Throwing keeps the save from being reported as "Updated".
    if (renamed == 0) throw std::runtime_error("The record shown is no longer there.");
    return true;
}

void CodeNameMasterForm::deleteRecord() {
    using AMBSystem::CheckedIdentifier;
    const std::string table(CheckedIdentifier(master_.list.table));
    const std::string code(CheckedIdentifier(master_.list.codeColumn));
    const std::string name(CheckedIdentifier(master_.list.nameColumn));
    try {
        const auto found = FindFieldValue({.table = table, .column = code, .keys = {{name, Text::Trim(names_.typedName())}}});
        // A name that is not stored ends here, before the question and with the form untouched.
        if (!found) return;
        if (Prompt::message("Are you sure you want to delete this record ?", "Warning", Prompt::Buttons::YesNo,
                            Prompt::Icon::Information, Prompt::DefaultButton::Second) != Prompt::Answer::Yes)
            return;
        Db::Connection::open(Program().Globals.ConnectionString)
            ->execute("DELETE FROM " + table + " WHERE " + code + " = ?", {*found});
    } catch (const std::exception& error) {
        // Told, not skipped: the form would otherwise show the row as gone.
        ShowInformation(FailureText(error));
        return;
    }
    clearAll();
}

void CodeNameMasterForm::done(int result) {
    // A form still visible after the base's done() has not closed, and so keeps its text in panel
    // 2.
    DocumentForm::done(result);
    if (!isVisible()) SetStatusText(2, {});
}

bool CodeNameMasterForm::actionAllowed(FormAction action) const {
    // The right to remove alone decides on Delete; the base's rules apply to the other actions.
    return action == FormAction::Delete ? rights().remove : DocumentForm::actionAllowed(action);
}

void CodeNameMasterForm::reportFailure(const std::string&, const std::exception& error) {
    // The procedure passed in is ignored: failures of adding and renaming alike are logged under
    // the descriptor's names.
    ReportError(master_.moduleName, master_.insertProcedure, FailureText(error));
}

}  // namespace Toolkit
