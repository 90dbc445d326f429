/*
 * Builds the common frame of the cheque forms: toolbar, status label and grid. Derived forms hand
 * in their steps through onProcess and onClear, add their own content, and then call finishLayout
 * to place the grid.
 */
#include "Main/Bank/ChequeForm.h"

#include <QLabel>

#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/SpellModule.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/frmErrors.h"

namespace Bank {

using Toolkit::FormAction;

// Only a reference to text is kept, and reportFailure reads it later, so it must outlive the form.
ChequeForm::ChequeForm(const ChequeFormText& text, QWidget* parent)
    : DocumentForm(text.objectName, text.caption, parent), text_(text), Flex_(new Toolkit::GridView(this)) {
    declareActions({{FormAction::Process, "&Process", text.processTip},
                    {FormAction::New, "&Clear", text.clearTip},
                    {FormAction::Close, text.closeCaption, "Close this Window"}});
    lblStatus_ = &Toolkit::AddStatusLabel(toolbar(), *this);
    Flex_->setObjectName("Flex");
    Toolkit::HookSpelling(*this, *Flex_);
}

std::function<void()> ChequeForm::clicked(std::function<void()> steps) {
    return [this, steps = std::move(steps)] {
        // Taken before the steps run, so everything they do can share one time through
        // clickTime().
        clickTime_ = Text::DateTime::now();
        steps();
    };
}

void ChequeForm::onProcess(std::function<void()> steps) { onAction(FormAction::Process, clicked(std::move(steps))); }
void ChequeForm::onClear(std::function<void()> steps) { onAction(FormAction::New, clicked(std::move(steps))); }

void ChequeForm::finishLayout() {
    addContent(*Flex_);
    Toolkit::SetFormPosition(*this);
    Toolkit::SetToolbarImages(toolbar(), 10);
}

void ChequeForm::setProcessEnabled(bool enabled) {
    processEnabled_ = enabled;
    // The flag must be set first, as actionAllowed answers from it.
    updateActions();
}

bool ChequeForm::actionAllowed(FormAction action) const {
    if (action == FormAction::Process) return processEnabled_;
    return DocumentForm::actionAllowed(action);
}

void ChequeForm::reportFailure(const std::string& procedure, const std::exception& error) {
    Toolkit::ReportFailure(text_.module, procedure, error, true);
}

// Clears the form's status word and the shared status text before the base class finishes the
// dialog with the result.
void ChequeForm::done(int result) {
    lblStatus_->clear();
    Toolkit::SetStatusText(2, "");
    DocumentForm::done(result);
}

}  // namespace Bank
