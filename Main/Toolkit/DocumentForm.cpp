/*
 * Runs the life of an entry form: its toolbar actions, its fields, the changed flag, the save in a
 * transaction and the closing. Document state and user rights meet in actionAllowed, which decides
 * both what is enabled and what a click may still run. Field callbacks and grid edits set
 * changed_, a committed runSave clears it, and the save question before closing depends on it.
 * When the set-up is read again, the open forms are rebuilt on it one after another. A form
 * declares its actions before it attaches steps to them, since onAction throws for an action it
 * does not find.
 */
#include "Main/Toolkit/DocumentForm.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include <algorithm>

#include "Components/AMBSystem/BooksSetup.h"
#include "Components/AMBSystem/Messages.h"
#include "Components/AMBSystem/ShownRow.h"
#include "Main/Toolkit/AmountKeyFilter.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/DateBox.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/SetupInUse.h"
#include "Platform/Prompt/Prompter.h"

namespace Toolkit {
namespace {

struct ActionName {
    FormAction action;
    const char* name;
    QKeySequence::StandardKey key;
};

// UnknownKey stands for no shortcut. An action added to the enum needs a row here too, or entryOf
// throws as soon as a form declares it.
constexpr ActionName kActionNames[] = {
    {FormAction::New, "New", QKeySequence::New},
    {FormAction::Save, "Save", QKeySequence::Save},
    {FormAction::Process, "Process", QKeySequence::UnknownKey},
    {FormAction::Delete, "Delete", QKeySequence::UnknownKey},
    {FormAction::Print, "Print", QKeySequence::Print},
    {FormAction::Preview, "Preview", QKeySequence::UnknownKey},
    {FormAction::Options, "Options", QKeySequence::UnknownKey},
    {FormAction::Close, "Close", QKeySequence::UnknownKey},  // Escape closes every form
    {FormAction::Adjust, "Adjust", QKeySequence::UnknownKey},
};

const ActionName& entryOf(FormAction action) {
    for (const ActionName& entry : kActionNames)
        if (entry.action == action) return entry;
    throw std::logic_error("unknown form action");
}

bool editable(DocumentState state) { return state == DocumentState::New || state == DocumentState::Saved; }

}  // namespace

const char* NameOf(FormAction action) { return entryOf(action).name; }

// The counter is kept in counters_ only after it was read and gave its number, so a failed read
// leaves nothing behind to raise. The number is merely drawn here; it counts as used once
// RaiseCounters has run in the same transaction.
std::string SaveContext::NextNumber(const std::string& documentPrefix, bool temporary) {
    const AMBSystem::GlobalVariables& globals = Program().Globals;
    auto counter = std::make_unique<AMBSystem::CounterTransaction>();
    counter->CompanyPrefix = globals.CompanyPrefix;
    counter->BranchPrefix = globals.BranchPrefix;
    counter->DocumentPrefix = documentPrefix;
    if (!counter->Get_Last_Counter(db, temporary))
        throw std::runtime_error(counter->ErrDesc().empty() ? "There is no counter for the documents " + documentPrefix
                                                            : counter->ErrDesc());
    std::string number = counter->NextDocumentNo();
    counters_.push_back(std::move(counter));
    return number;
}

// Throwing on the first counter that cannot be raised makes runSave give up the whole save, so no
// document is committed with a number its counter would hand out again. The list is emptied at the
// end, so a second call raises nothing twice.
void SaveContext::RaiseCounters() {
    for (const auto& counter : counters_)
        if (!counter->Increase_Counter()) throw std::runtime_error(counter->ErrDesc());
    counters_.clear();
}

// The form under construction is left out when the others follow a new set-up: its derived
// constructor has not run yet and will build on the new values anyway. The toolbar stays hidden
// until declareActions, so a form without actions shows none.
DocumentForm::DocumentForm(const QString& objectName, const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      toolbar_(new FormToolbar(this)),
      fields_(new QFormLayout),
      body_(new QVBoxLayout(this)) {
    // Built on the set-up as the books hold it now, not as the program read it at its start; the
    // windows open already follow what was read.
    if (FollowBooksSetup()) FollowSetupInEveryWindow(this);
    setObjectName(objectName);
    setWindowTitle(caption);
    toolbar_->setObjectName("Toolbar1");
    toolbar_->hide();
    body_->setMenuBar(toolbar_);
    body_->addLayout(fields_);
}

DocumentForm::~DocumentForm() {
    // The widgets outlive the form's fields and steps; a focus change while they go (an editable
    // list commits its text on losing the focus) must not call into what is gone.
    for (QWidget* child : findChildren<QWidget*>()) child->blockSignals(true);
}

void DocumentForm::declareActions(const std::vector<ActionDeclaration>& actions) {
    toolbar_->show();
    for (const ActionDeclaration& declared : actions) {
        // A gap goes before each button and one more after the loop: two actions give gap, button,
        // gap, button, gap, with the buttons at positions 2 and 4.
        toolbar_->addGap();
        const ActionName& entry = entryOf(declared.action);
        QAction* action = toolbar_->Button(toolbar_->addButton(declared.caption, declared.toolTip));
        action->setObjectName(entry.name);
        if (entry.key != QKeySequence::UnknownKey) {
            action->setShortcut(entry.key);
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        actions_[declared.action] = action;
        if (declared.action == FormAction::Close) connect(action, &QAction::triggered, this, &QDialog::reject);
    }
    toolbar_->addGap();
    // Called from a derived constructor, this already reaches that class's own actionAllowed,
    // which must then cope with fields not declared yet.
    updateActions();
}

QAction* DocumentForm::action(FormAction action) const {
    const auto found = actions_.find(action);
    return found == actions_.end() ? nullptr : found->second;
}

Field* DocumentForm::field(const QString& objectName) const {
    for (const auto& field : fieldList_)
        if (field->objectName() == objectName) return field.get();
    return nullptr;
}

void DocumentForm::onAction(FormAction which, std::function<void()> steps) {
    QAction* declared = action(which);
    if (!declared) throw std::logic_error(std::string("the form has no action ") + NameOf(which));
    // This also drops the connection to reject that declareActions made for Close, so steps given
    // for Close have to close the form themselves.
    disconnect(declared, &QAction::triggered, nullptr, nullptr);
    // An exception must not reach Qt's event loop: it is told once, as a failed save is.
    connect(declared, &QAction::triggered, this, [this, which, steps = std::move(steps)] {
        // The enabled look dates from the last updateActions; conditions may have changed since,
        // so the rule is asked again at the click.
        if (!actionAllowed(which)) return;
        // A toolbar button takes no focus: the date being typed is taken first, or refused.
        if (auto* date = qobject_cast<DateBox*>(focusWidget()); date && !date->settleTyping()) return;
        if (!AmountKeyFilter::SettleTyping(focusWidget())) return;
        try {
            steps();
        } catch (const FieldError& error) {
            ShowInformation(error.what());
            error.field().focusAndSelect();
        } catch (const std::exception& error) {
            tellFailure({}, error);
        }
    });
}

void DocumentForm::setState(DocumentState state) {
    state_ = state;
    if (QAction* save = action(FormAction::Save); save && saveCaptions_)
        save->setText(state == DocumentState::New ? saveCaptions_->first : saveCaptions_->second);
    updateActions();
}

// The captions reach the button through setState, which passes over a missing Save action. Called
// before declareActions, they would show only at the next change of state.
void DocumentForm::captionSaveByState(QString newCaption, QString storedCaption) {
    saveCaptions_.emplace(std::move(newCaption), std::move(storedCaption));
    setState(state_);
}

void DocumentForm::setRights(const FormRights& rights) {
    rights_ = rights;
    updateActions();
}

void DocumentForm::setChanged(bool changed) { changed_ = changed; }

// Save needs a different right by state: with add granted and edit denied, a New document can be
// saved, but once it is Saved the same button goes off. Processed and ReadOnly documents refuse
// Save, Process and Delete, yet can still be printed.
bool DocumentForm::actionAllowed(FormAction action) const {
    switch (action) {
        case FormAction::New: return rights_.add;
        case FormAction::Save: return editable(state_) && (state_ == DocumentState::New ? rights_.add : rights_.edit);
        case FormAction::Process: return editable(state_) && rights_.process;
        case FormAction::Delete:
            return (state_ == DocumentState::Saved || (deleteWhenNew_ && state_ == DocumentState::New)) && rights_.remove;
        case FormAction::Print:
        case FormAction::Preview: return state_ != DocumentState::New && rights_.print;
        default: return true;
    }
}

void DocumentForm::updateActions() {
    for (const auto& [which, declared] : actions_) declared->setEnabled(actionAllowed(which));
}

void DocumentForm::allowDeleteWhenNew() {
    deleteWhenNew_ = true;
    updateActions();
}

void DocumentForm::adopt(std::unique_ptr<Field> field, FieldFrame* frame) {
    // The callback holds the form's pointer; the form owns the field through fieldList_, so the
    // field does not outlive it.
    field->changed = [this] { changed_ = true; };
    if (frame)
        frame->place(*field);
    else if (field->caption().isEmpty())
        fields_->addRow(&field->widget());
    else
        fields_->addRow(field->caption(), &field->widget());
    fieldList_.push_back(std::move(field));
}

void DocumentForm::moveOnWithEnter(Field& field) {
    // Key presses arrive at the widget that really has the focus, so for a compound field the
    // filter must sit on its focus proxy.
    QWidget* box = field.widget().focusProxy() ? field.widget().focusProxy() : &field.widget();
    box->installEventFilter(this);
    enterMovesOn_.push_back(box);
}

bool DocumentForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && std::ranges::find(enterMovesOn_, watched) != enterMovesOn_.end()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            // Swallowing the key keeps the dialog from also pressing its default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DocumentForm::addContent(QWidget& widget) { body_->addWidget(&widget); }

void DocumentForm::addContentRow(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets) row->addWidget(widget);
    body_->addLayout(row);
}

// A spontaneous show comes from the window system, such as a restore from the task bar; the size
// the user gave the dialog is then left alone.
void DocumentForm::showEvent(QShowEvent* event) {
    // Over the window that opened it, a dialog opens at the size its contents want, as a child
    // window of the main area does.
    if (isWindow() && parentWidget() && !event->spontaneous()) FitDialogToContents(*this);
    QDialog::showEvent(event);
    markChangedByGrids();
}

void DocumentForm::markChangedByGrids() {
    // The search goes down through all descendants, so it also finds grids inside dialogs this
    // form holds. The nearest QDialog above a grid decides whose flag it sets.
    for (GridView* grid : findChildren<GridView*>()) {
        QWidget* owner = grid->parentWidget();
        while (owner && !qobject_cast<QDialog*>(owner)) owner = owner->parentWidget();
        // Each showing runs this again; the unique connection keeps a grid from being connected
        // twice, and grids added since are picked up.
        if (owner == this) connect(grid, &GridView::edited, this, &DocumentForm::markChanged, Qt::UniqueConnection);
    }
}

bool DocumentForm::runSave(const std::string& procedure, const std::function<bool(SaveContext&)>& steps) {
    Field* failedField = nullptr;
    try {
        // Connection, transaction and context live inside the try block, so they are already
        // destroyed when a handler shows its message. A message left open on the screen therefore
        // holds no locks.
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        Db::Transaction transaction(*db);
        RequireSetupInUse(*db);
        SaveContext context(*db);
        if (!steps(context)) {
            transaction.rollback();
            // The context still has the connection here, after the rollback, so the released steps
            // work outside the refused transaction.
            context.runAfterRefusal();
            return false;
        }
        // The counters are raised after the steps and before the commit, so document and counter
        // are stored together or not at all.
        context.RaiseCounters();
        const bool setupSaved = SetupChangedBySave(*db);
        transaction.commit();
        changed_ = false;
        if (setupSaved) {
            ReadSetupAgain();
            FollowSetupInEveryWindow(this);
        }
        return true;
    } catch (const FieldError& error) {
        // FieldError is itself a std::exception, so its handler has to stand before the general
        // one.
        ShowInformation(error.what());
        failedField = &error.field();
    } catch (const std::exception& error) {
        tellFailure(procedure, error);
    }
    if (failedField) failedField->focusAndSelect();
    return false;
}

void DocumentForm::reportFailure(const std::string&, const std::exception& error) {
    ShowInformation(FailureText(error));
}

void DocumentForm::tellFailure(const std::string& procedure, const std::exception& error) {
    if (dynamic_cast<const AMBSystem::RowChangedError*>(&error)) return ShowInformation(error.what());
    if (dynamic_cast<const AMBSystem::SetupChangedError*>(&error)) {
        // The windows are rebuilt before the message appears, so the user reads it over the new
        // set-up.
        setupRefused();
        return ShowInformation(error.what());
    }
    reportFailure(procedure, error);
}

void DocumentForm::setupRefused() {
    ReadSetupAgain();
    FollowSetupInEveryWindow();
}

void DocumentForm::followReadSetup() {
    // What was typed stays even where the rebuild shows a box's figures again.
    const bool typed = changed_;
    try {
        followSetup();
    } catch (const std::exception& error) {
        // This goes to reportFailure and not tellFailure, which on a SetupChangedError would make
        // every window follow again and could come back here without end. As the failure stops
        // here, the remaining windows still get their turn.
        reportFailure({}, error);
    }
    changed_ = typed;
}

void FollowSetupInEveryWindow(const DocumentForm* except) {
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* form = qobject_cast<DocumentForm*>(widget); form && form != except) form->followReadSetup();
}

bool DocumentForm::asksBeforeClosing() const {
    const QAction* save = action(FormAction::Save);
    return changed_ && !documentName_.empty() && save && actionAllowed(FormAction::Save);
}

bool DocumentForm::confirmClose() { return askToSave(); }

bool DocumentForm::askToSave() {
    if (!asksBeforeClosing()) return true;
    const Prompt::Answer answer =
        Prompt::message(AMBSystem::Messages::SaveAsMsg(documentName_), Program().ProductTitle,
                        Prompt::Buttons::YesNoCancel, Prompt::Icon::Question, Prompt::DefaultButton::Third);
    // Cancel keeps the form as it is; No lets the caller go on without storing, and changed_ stays
    // set.
    if (answer == Prompt::Answer::Cancel) return false;
    if (answer != Prompt::Answer::Yes) return true;
    return storeOnYes();
}

// The trigger runs the save steps before it returns, and the changed flag tells how they ended.
// Save steps that do not go through runSave must clear the flag with setChanged, or the form stays
// open after Yes. The action is known to exist because asksBeforeClosing tested it.
bool DocumentForm::storeOnYes() {
    action(FormAction::Save)->trigger();
    return !changed_;
}

void DocumentForm::done(int result) {
    // Closing the frame below can make the dialog reject itself and arrive here again; the guard
    // stops a second question and a second close. It is set only after confirmClose agrees, so a
    // cancelled close can be tried again.
    if (closing_) return;
    if (result != QDialog::Accepted && !confirmClose()) return;
    closing_ = true;
    QDialog::done(result);
    // As a child window of the main window, its frame goes too.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->close();
    closing_ = false;
}

}  // namespace Toolkit
