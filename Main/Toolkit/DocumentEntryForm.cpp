/*
 * Turns a DocumentDescription into a working document window: the constructor builds the toolbar
 * from it, and the deriving form supplies the steps behind the buttons. showState is the hub: it
 * sets the entry state, and from that state, the lock set by Locking and the user's rights,
 * actionAllowed decides which buttons are enabled. Once a form has called checksShownDocument,
 * showState also remembers the stored document, so that requireShownUnchanged can later compare it
 * within the update's transaction. saveThenProcess runs the save first and the processing second,
 * and tellRefusal puts off its message until the refused save has rolled back.
 */
#include "Main/Toolkit/DocumentEntryForm.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <utility>

#include "Components/AMBSystem/BooksSetup.h"
#include "Components/AMBSystem/ShownRow.h"
#include "Main/Toolkit/FormBoxes.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/ReportHost.h"
#include "Main/Toolkit/StatusOnDeactivate.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/frmErrors.h"
#include "Main/Toolkit/frmPrintOption.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Strings.h"

namespace Toolkit {

namespace {

// The verb brings its own trailing space: "Save this " and "Sales Invoice" give "Save this Sales
// Invoice".
QString tip(const char* verb, const std::string& document) {
    return QString::fromStdString(verb + document);
}

// For Cancelled the pointer leads into the description's own string, so it holds only while that
// description lives unchanged; showState copies it at once.
const char* wordOf(EntryState state, const DocumentDescription& description) {
    switch (state) {
        case EntryState::New: return "";
        case EntryState::Saved: return "Saved";
        case EntryState::Updated: return "Updated";
        case EntryState::Processed: return "Processed";
        case EntryState::Cancelled: return description.cancelledWord.c_str();
    }
    // Reached only by a value outside the enum, as each named state returns above.
    return "";
}

// Folds the five entry states into the base form's own: Saved and Updated become one, and
// Cancelled becomes ReadOnly.
DocumentState baseState(EntryState state) {
    switch (state) {
        case EntryState::New: return DocumentState::New;
        case EntryState::Saved:
        case EntryState::Updated: return DocumentState::Saved;
        case EntryState::Processed: return DocumentState::Processed;
        case EntryState::Cancelled: return DocumentState::ReadOnly;
    }
    return DocumentState::New;
}

// A button that never shows takes the gap before it along.
void hideWithGap(FormToolbar& bar, QAction& button) {
    const QList<QAction*> items = bar.actions();
    // A button not on the bar gives -1 and the first button gives 0; both fail the test below, so
    // no item before the first is ever read.
    const qsizetype at = items.indexOf(&button);
    if (at > 0 && items[at - 1]->isSeparator()) items[at - 1]->setVisible(false);
    button.setVisible(false);
}

// A stored number as the number box shows it: without the company's, branch's and document's
// prefixes ("DCHOBKVTMP1001" is TMP1001).
std::string shownNumber(const std::string& stored) {
    const auto& g = Program().Globals;
    const std::string branch = g.CompanyPrefix + g.BranchPrefix;
    constexpr size_t kDocumentPrefix = 3;
    // A number too short to have anything left after the prefixes, or one of another branch, comes
    // back whole. With "DCHO" as company and branch, "DCHOBKVTMP1001" loses 4 + 3 characters,
    // while "DCHOBKV", just 7 long, stays as it is.
    if (stored.size() <= branch.size() + kDocumentPrefix || stored.compare(0, branch.size(), branch) != 0) return stored;
    return stored.substr(branch.size() + kDocumentPrefix);
}

}  // namespace

// The picture is a child of the frame's container, which deletes it; the caller only borrows the
// reference.
LookupImage& AddLookupBeside(FieldFrame& frame, const char* objectName) {
    auto* image = new LookupImage(objectName, &frame.container());
    frame.addBeside(*image);
    return *image;
}

DocumentEntryForm::DocumentEntryForm(DocumentDescription description, QWidget* parent)
    : DocumentForm(description.objectName, description.caption, parent), description_(std::move(description)) {
    // Read from the member, since the parameter has been moved from by now.
    const std::string& name = description_.documentName;
    std::vector<ActionDeclaration> actions{{FormAction::New, "&New", tip("Create a New ", name)},
                                           {FormAction::Save, "&Save", tip("Save this ", name)},
                                           {FormAction::Process, description_.processCaption, tip("Process this ", name)}};
    const ActionDeclaration adjust{FormAction::Adjust, "&Adjust", description_.adjustTip};
    const bool adjusts = !description_.adjustTip.isEmpty();
    // Adjust is added here or after Option, never twice, and not at all when its tip is empty.
    if (adjusts && description_.adjustBeforePrint) actions.push_back(adjust);
    actions.push_back({FormAction::Print, "&Print", tip("Print this ", name)});
    actions.push_back({FormAction::Options, description_.optionCaption, description_.optionTip});
    if (adjusts && !description_.adjustBeforePrint) actions.push_back(adjust);
    actions.push_back({FormAction::Close, description_.closeCaption, "Close this Window"});
    // The actions must be declared before the lines below fetch them with action() or attach steps
    // to them.
    declareActions(actions);
    if (description_.saveHidden) hideWithGap(toolbar(), *action(FormAction::Save));
    toolbar().setObjectName("tBar");
    lblStatus_ = &AddStatusLabel(toolbar(), *this);
    setDocumentName(description_.saveQuestionName);
    buildPrintMenu();
    // The member has the same name as the free function, so the call needs its namespace: without
    // it the lambda would call itself without end.
    RunReport = [this](Reporting::ReportJob job) { return Toolkit::RunReport(std::move(job), this); };
    // The button itself only stamps the click; its menu prints.
    onButton(FormAction::Print, [] {});
    onButton(FormAction::Options, [this] { showOptions(); });
}

void DocumentEntryForm::stamp() { lastUpdate_ = Text::DateTime::now(); }

// New asks before it drops unsaved typing, as closing does, and Cancel keeps it.
void DocumentEntryForm::onButton(FormAction action, std::function<void()> steps) {
    // A New the user cancels returns before the stamp, so lastUpdate() keeps the time of the click
    // before. The stamp comes ahead of the steps because they may read it.
    onAction(action, [this, action, steps = std::move(steps)] {
        if (action == FormAction::New && !confirmNewRecord()) return;
        stamp();
        steps();
    });
}

void DocumentEntryForm::buildPrintMenu() {
    auto* menu = new QMenu(this);
    QAction* preview = menu->addAction(description_.previewCaption);
    preview->setObjectName("mnuPreview");
    menu->addSeparator();
    QAction* print = menu->addAction(description_.printCaption);
    print->setObjectName("mnuPrint");
    // Menu entries do not pass through onButton, so each stamps the time itself before it prints.
    connect(preview, &QAction::triggered, this, [this] {
        stamp();
        Printing("Preview");
    });
    connect(print, &QAction::triggered, this, [this] {
        stamp();
        Printing("Print");
    });
    QAction* button = action(FormAction::Print);
    button->setMenu(menu);
    if (auto* tool = qobject_cast<QToolButton*>(toolbar().widgetForAction(button)))
        tool->setPopupMode(QToolButton::InstantPopup);  // a click on the button itself opens the menu too
}

void DocumentEntryForm::showOptions() {
    // Set before the dialog is built, and left in the shared globals after it closes.
    Program().Globals.FormName = description_.printKey;
    frmPrintOption options(this);
    options.exec();
}

// The state is stored first, because updateActions and an overridden Locking may read it.
// Processed and Cancelled lock the form, but no state unlocks it: a form that goes on to a new or
// saved document must call Locking(false) itself.
void DocumentEntryForm::showState(EntryState state) {
    entryState_ = state;
    const std::string word = wordOf(state, description_);
    lblStatus_->setText(QString::fromStdString(word));
    SetStatusText(2, state == EntryState::New ? std::string("New Record") : word);
    setState(baseState(state));
    const bool stored = state == EntryState::Saved || state == EntryState::Updated;
    action(FormAction::Save)->setText(stored ? "&Update" : "&Save");
    // A processed or cancelled document takes no more typing, however it came to be shown.
    if (state == EntryState::Processed || state == EntryState::Cancelled) Locking(true);
    updateActions();
    // A form that never called checksShownDocument has nothing to remember. Where shown_ is set,
    // the number box is set too, so it needs no test of its own.
    if (!shown_) return;
    if (stored) {
        // The number comes from the box, so the box must already hold this document's number when
        // the state is shown.
        rememberShown(Text::Trim(shownNumberBox_->text().toStdString()));
    } else {
        shown_->forget();
    }
}

void DocumentEntryForm::rememberShown(const std::string& number) {
    try {
        // A connection of its own, apart from any save's transaction: call this after the save has
        // committed, so that what is read is what was stored.
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        shown_->remember(*db, number);
    } catch (const Db::DatabaseError&) {
        shown_->forget();  // nothing read: the update goes unchecked, as before anything was shown
    }
}

// Nothing is read yet; the next showState with a stored state does that. Only the address of the
// box is kept, so the box must live as long as the form uses it.
void DocumentEntryForm::checksShownDocument(const AMBSystem::DocumentTables& tables, const QLineEdit& numberBox) {
    shown_.emplace(tables);
    shownNumberBox_ = &numberBox;
}

void DocumentEntryForm::checksShownDocument(ShownTables tables, const QLineEdit& numberBox) {
    shown_.emplace(std::move(tables));
    shownNumberBox_ = &numberBox;
}

// Does nothing for a form that checks no document.
void DocumentEntryForm::requireShownUnchanged(Db::Connection& db, const std::string& number) const {
    if (shown_) shown_->requireUnchanged(db, number);
}

void DocumentEntryForm::tellRefusal(SaveContext& save, const AMBSystem::DocumentTables& tables,
                                    const std::string& number, const std::string& procedure,
                                    const std::string& refusal, std::function<void(const std::string&)> show,
                                    std::string module) {
    if (module.empty()) module = description_.module;
    // The lambda runs after the save's steps have returned, so it holds copies of its arguments;
    // references to them could dangle by then.
    save.afterRefusal([this, tables, number, procedure, refusal, show = std::move(show),
                       module = std::move(module)](Db::Connection& db) {
        // A changed set-up is told apart by the library's exact text and has its own path, with no
        // search for a processed number.
        if (refusal == AMBSystem::kSetupChanged) {
            setupRefused();
            return ShowInformation(refusal);
        }
        // Whatever the library's words for it, the number is gone when it was processed under another.
        const std::optional<std::string> processedAs =
            number.empty() ? std::nullopt : AMBSystem::ProcessedNumberOf(db, tables, number);
        // An empty number, as of a document never saved, skips the search and ends here, as does a
        // number that was not processed.
        if (!processedAs) return ReportError(module, procedure, refusal);
        // On No the window stays as it is, with what was typed still in it.
        if (Prompt::message("The document " + shownNumber(number) + " was processed by another user as " +
                                shownNumber(*processedAs) + ". Show it?",
                            Program().ProductTitle, Prompt::Buttons::YesNo,
                            Prompt::Icon::Question) == Prompt::Answer::Yes)
            show(*processedAs);
    });
}

// The display must come first: showState reads the number box, which would otherwise still hold
// the earlier number, and that document would be remembered in place of this one.
void DocumentEntryForm::showStoredDocument(const std::function<void(const std::string&)>& display, const std::string& number,
                                   EntryState state) {
    display(number);
    showState(state);
}

// Changes the words alone; the entry state and the buttons it allows stay as they were.
void DocumentEntryForm::showStatusWord(const std::string& word) {
    lblStatus_->setText(QString::fromStdString(word));
    SetStatusText(2, word);
}

void DocumentEntryForm::clearStatusAfterRefusal() {
    if (entryState_ != EntryState::Processed) showStatusWord("");
}

void DocumentEntryForm::captionReprocess(bool reprocess) {
    reprocess_ = reprocess;
    action(FormAction::Process)->setText(reprocess ? "&Re Process" : description_.processCaption);
    updateActions();
}

void DocumentEntryForm::allowAdjust(bool allowed) {
    adjustAllowed_ = allowed;
    updateActions();
}

// Keeps only the flag and the buttons. A form that overrides this to lock its fields must still
// call this version, or Save and Process would follow the old flag.
void DocumentEntryForm::Locking(bool flag) {
    editable_ = !flag;
    updateActions();
}

bool DocumentEntryForm::actionAllowed(FormAction action) const {
    const bool open = entryState_ == EntryState::New || entryState_ == EntryState::Saved ||
                      entryState_ == EntryState::Updated;
    switch (action) {
        // A new document needs the right to add, a stored one the right to edit.
        case FormAction::Save: return open && editable_ && (entryState_ == EntryState::New ? rights().add : rights().edit);
        // Reprocessing overrides both the state and the lock: a processed, locked document still
        // offers Process while reprocess_ is set, given the right to process.
        case FormAction::Process: return (reprocess_ || (open && editable_)) && rights().process;
        case FormAction::Adjust: return adjustAllowed_ && rights().process;
        case FormAction::Print:
            return rights().print && (entryState_ != EntryState::Cancelled || description_.printsCancelled);
        default: return DocumentForm::actionAllowed(action);
    }
}

// Where Save is hidden, a Yes could store only through Process, so the question is not asked while
// Process is not allowed.
bool DocumentEntryForm::asksBeforeClosing() const {
    return Program().Globals.AskSaveQuestion() == AMBSystem::gTrue && DocumentForm::asksBeforeClosing() &&
           (!description_.saveHidden || actionAllowed(FormAction::Process));
}

bool DocumentEntryForm::storeOnYes() {
    if (!description_.saveHidden) return DocumentForm::storeOnYes();
    // trigger() runs the button's steps before it returns and does nothing when the action is
    // disabled, so the outcome is read from the form. The change flag matters for a reprocessed
    // document: its state was Processed already, and only the cleared flag shows that the typing
    // went in.
    action(FormAction::Process)->trigger();
    return entryState_ == EntryState::Processed && !isChanged();
}

bool DocumentEntryForm::saveThenProcess(const std::function<bool()>& save, const std::function<bool()>& beforeProcess,
                                        const std::string& procedure,
                                        const std::function<bool(SaveContext&)>& steps) {
    if (!save()) return false;
    // Made only once the save has succeeded, since its note says the document is saved, and alive
    // until this function returns, so it spans both the question and the processing.
    const StoredDespiteFailure saved(savedNote());
    try {
        // A false here is the user's choice and shows no message; an exception is reported under
        // the procedure's name. Either way the saved document stays.
        if (!beforeProcess()) return false;
    } catch (const std::exception& error) {
        tellFailure(procedure, error);
        return false;
    }
    SetStatusText(2, "Processing...");
    // Failure empties the panel again; on success this function leaves its text alone.
    if (!runSave(procedure, steps)) {
        SetStatusText(2, "");
        return false;
    }
    // Cleared only after the second transaction succeeds; storeOnYes relies on this to tell a
    // finished processing from a refused one.
    setChanged(false);
    return true;
}

// The save went in before the processing failed: what the user finds stored, by the number the
// window shows (the stored one less its company, branch and document prefixes).
std::string DocumentEntryForm::savedNote() const {
    const std::string shown =
        shownNumberBox_ ? TextAfter(Text::Trim(shownNumberBox_->text().toStdString()), 7) : std::string();
    // With no documentName and no number box the note begins "The document is saved, not
    // processed".
    const std::string name = description_.documentName.empty() ? "document" : description_.documentName;
    return "The " + name + " is saved" + (shown.empty() ? "" : " as " + shown) +
           ", not processed: press Process again once this is put right.";
}

void DocumentEntryForm::reportFailure(const std::string& procedure, const std::exception& error) {
    ReportError(description_.module, procedure, FailureText(error));
}

void DocumentEntryForm::showEvent(QShowEvent* event) {
    DocumentForm::showEvent(event);
    ClearStatusWhenDeactivated(*this);
}

GridView& DocumentEntryForm::addDocumentGrid(const std::vector<int>& figureColumns) {
    auto* grid = new GridView(this);
    grid->setObjectName("Flex");
    // An empty list leaves the grid's handling of typed text untouched.
    if (!figureColumns.empty()) grid->takeFigures(figureColumns);
    addContent(*grid);
    return *grid;
}

// Names first, codes second; neither pointer is ever null, as both are taken from references.
std::pair<QComboBox*, QComboBox*> DocumentEntryForm::hiddenCurrencyLists() {
    return {&HiddenCombo(*this, "cboCurrency"), &HiddenCombo(*this, "cboCurrencyCode")};
}

}  // namespace Toolkit
