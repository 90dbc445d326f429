#pragma once
// The frame every entry form shares: its toolbar of standard actions (fixed object names, the
// captions and tool tips the form gives), enabled by the document's state and the user's rights;
// its fields, laid out in the order declared (which is the Tab order); room below them for a grid
// or anything else the form adds; the changed flag and the save question before a changed form
// closes; and one save that runs in a transaction and reports a failure once.
//
// A form declares its actions and fields in its constructor and connects its steps to the
// actions; see Main/Toolkit/README.md.

#include <QDialog>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Components/AMBSystem/CounterTransaction.h"
#include "Main/Toolkit/FieldFrame.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/FormToolbar.h"
#include "Platform/Database/Connection.h"

class QAction;
class QFormLayout;
class QVBoxLayout;

namespace Toolkit {

// After the program read the set-up again: every open form but `except` follows it (followSetup),
// keeping what was typed in it, so that none goes on showing, or saving, what the books no longer
// hold.
class DocumentForm;
void FollowSetupInEveryWindow(const DocumentForm* except = nullptr);

// The object names are the actions' names ("New", "Save", ...).
enum class FormAction { New, Save, Process, Delete, Print, Preview, Options, Close, Adjust };
const char* NameOf(FormAction action);

enum class DocumentState { New, Saved, Processed, ReadOnly };

// What the user's rights allow on the form's documents.
struct FormRights {
    bool add = true;
    bool edit = true;
    bool remove = true;
    bool process = true;
    bool print = true;
};

struct ActionDeclaration {
    FormAction action;
    QString caption;
    QString toolTip = {};
};

// A check that failed on a field: the save shows the message and puts the focus on the field.
class FieldError : public std::runtime_error {
public:
    FieldError(Field& field, const std::string& message) : std::runtime_error(message), field_(field) {}
    Field& field() const { return field_; }

private:
    Field& field_;
};

// What a save's steps work with: the transaction's connection and the document counters, which
// are raised when the save commits.
class SaveContext {
public:
    explicit SaveContext(Db::Connection& db) : db(db) {}
    Db::Connection& db;
    // Reads and locks the next number of the branch's counter of the document prefix.
    std::string NextNumber(const std::string& documentPrefix, bool temporary = false);
    void RaiseCounters();
    // Runs on the same connection after the steps refused and their transaction rolled back (a
    // lock the refused work left to release).
    void afterRefusal(std::function<void(Db::Connection&)> steps) { afterRefusal_ = std::move(steps); }
    void runAfterRefusal() const {
        if (afterRefusal_) afterRefusal_(db);
    }

private:
    std::vector<std::unique_ptr<AMBSystem::CounterTransaction>> counters_;
    std::function<void(Db::Connection&)> afterRefusal_;
};

class DocumentForm : public QDialog {
    Q_OBJECT
public:
    DocumentForm(const QString& objectName, const QString& caption, QWidget* parent = nullptr);
    ~DocumentForm() override;

    // nullptr when the form does not have the action.
    QAction* action(FormAction action) const;
    // The field of that object name, or nullptr.
    Field* field(const QString& objectName) const;

    DocumentState state() const { return state_; }
    // Also gives Save the caption of the state, where the form declared them.
    void setState(DocumentState state);
    void setRights(const FormRights& rights);
    const FormRights& rights() const { return rights_; }
    bool isChanged() const { return changed_; }
    void setChanged(bool changed);

    // The steps of an action; replaces earlier ones. What they throw is shown once, as by runSave.
    void onAction(FormAction action, std::function<void()> steps);

    // Opens a connection on the program's connection string and runs the steps in one transaction:
    // committed (with the counters the steps read raised) when they return true, rolled back when
    // they return false (they told the user why, or had nothing to do). A FieldError or any other
    // failure rolls back and is shown once; a FieldError then focuses its field. True when
    // committed; the form is then unchanged. The procedure names the save in a failure's record.
    bool runSave(const std::string& procedure, const std::function<bool(SaveContext&)>& steps);
    bool runSave(const std::function<bool(SaveContext&)>& steps) { return runSave({}, steps); }

protected:
    // A party's frame and a number's frame declare their fields as the form's own.
    friend class PartyFrame;
    friend class NumberFrame;

    // The toolbar "Toolbar1": a separator before each action and after the last, as the forms'
    // toolbars stand (actions at the even positions).
    void declareActions(const std::vector<ActionDeclaration>& actions);

    // A field placed in the next row of the field layout under its caption.
    template <class F, class... Args>
    F& addField(const QString& objectName, const QString& caption, Args&&... args) {
        auto field = std::make_unique<F>(*this, objectName, caption, std::forward<Args>(args)...);
        F& added = *field;
        adopt(std::move(field), nullptr);
        return added;
    }
    // A field placed in the next row of a frame (a group box, a tab page) under its caption.
    template <class F, class... Args>
    F& addField(FieldFrame& frame, const QString& objectName, const QString& caption, Args&&... args) {
        auto field = std::make_unique<F>(frame.container(), objectName, caption, std::forward<Args>(args)...);
        F& added = *field;
        adopt(std::move(field), &frame);
        return added;
    }
    // Save reads newCaption while the document is new and storedCaption once it is stored
    // ("&Save", "&Update"); setState keeps it so.
    void captionSaveByState(QString newCaption, QString storedCaption);
    // Enter in the field moves the focus to the next one, where the form's description says so.
    void moveOnWithEnter(Field& field);
    // A widget below the fields: a grid, a status line.
    void addContent(QWidget& widget);
    // Frames side by side in one row below the fields, so that a form fits a small screen.
    void addContentRow(std::initializer_list<QWidget*> widgets);
    FormToolbar& toolbar() const { return *toolbar_; }
    // How a failed save is told to the user; by default its text in an information box. A form
    // whose description reports through the error collection records it under the procedure.
    virtual void reportFailure(const std::string& procedure, const std::exception& error);
    // A failure as every form tells it: another user's change since the record was shown in the
    // cards' words, a set-up changed on another machine by reading it again and rebuilding the
    // window on it, anything else through reportFailure.
    void tellFailure(const std::string& procedure, const std::exception& error);
    // After a verb was refused for a set-up changed on another machine: the program reads the set-up
    // again and every open window follows it.
    void setupRefused();
    // The set-up was read again: the window rebuilds itself on it (its columns, boxes, rates and
    // digits, its figures worked out again) and keeps every line and box the user typed.
    virtual void followSetup() {}
    // Whether the action may run now: New with the right to add; Save while the document can be
    // changed (add or edit right); Process likewise; Delete for a saved document; Print and
    // Preview once it is saved; the others always.
    virtual bool actionAllowed(FormAction action) const;
    // Enables the actions by actionAllowed; the form calls it when its own conditions change.
    void updateActions();
    // Delete stays on for a new document too, where the form's steps only clear it.
    void allowDeleteWhenNew();

    // The document's name in the save question ("Do you want to Save changes this <name> ? ");
    // without one the form never asks. The question offers Yes, No and Cancel (the default),
    // which keeps the form and its typing.
    void setDocumentName(std::string name) { documentName_ = std::move(name); }
    // Whether closing asks the save question now: the form is changed, its document can still be
    // saved and it has a document name.
    virtual bool asksBeforeClosing() const;
    // What Yes to the save question runs: the Save action. True when the typing is stored, so that
    // the form may go on; a refused save keeps it.
    virtual bool storeOnYes();

    // Before a new record replaces unsaved typing: the save question when it is due, with Cancel.
    // True when the form may go on (saved, or the typing given up).
    bool confirmNewRecord() { return askToSave(); }
    // Before the form closes on the user's word: the save question when it is due. False when the
    // close is called off.
    bool confirmClose();

    // Every close but a successful one's (accept) asks the save question when it is due.
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Its grids are watched from the first showing on (see markChangedByGrids).
    void showEvent(QShowEvent* event) override;

private:
    friend void FollowSetupInEveryWindow(const DocumentForm* except);
    // followSetup, its failure told and the changed flag kept.
    void followReadSetup();
    // A cell the user changes in any grid of the form marks it changed, as a field does; a grid of
    // a dialog the form holds belongs to that dialog.
    void markChangedByGrids();
    void markChanged() { changed_ = true; }
    bool askToSave();
    void adopt(std::unique_ptr<Field> field, FieldFrame* frame);

    FormToolbar* toolbar_;
    QFormLayout* fields_;
    QVBoxLayout* body_;
    std::map<FormAction, QAction*> actions_;
    std::vector<std::unique_ptr<Field>> fieldList_;
    std::vector<QObject*> enterMovesOn_;
    DocumentState state_ = DocumentState::New;
    FormRights rights_;
    bool changed_ = false;
    bool closing_ = false;
    bool deleteWhenNew_ = false;
    std::string documentName_;
    std::optional<std::pair<QString, QString>> saveCaptions_;
};

}  // namespace Toolkit
