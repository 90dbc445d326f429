#pragma once
// The shape every document-entry form shares (invoices, memos, orders, returns, adjustments...):
// the toolbar "tBar" of New, Save/Update, Process, Print (a menu of Preview and Print), Option and
// Close, every click stamping the time that saving hands the library as LastUpdate; the state word
// in "lblStatus" and panel 2 of the main window; the buttons each state allows; the error records
// under the form's module; the save-then-process runner; the print options of its print key. A
// form is a DocumentDescription plus its own steps; see "Writing a document form" in README.md.

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Components/AMBSystem/ShownDocument.h"
#include "Main/Toolkit/DocumentForm.h"
#include "Platform/Reporting/ReportJob.h"
#include "Platform/Text/DateTime.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace Toolkit {

class GridView;

using AMBSystem::ShownDocument;
using AMBSystem::ShownTables;

class LookupImage;

// The lookup picture beside the field declared last in the frame ("ImgInvoiceNo" beside the number).
LookupImage& AddLookupBeside(FieldFrame& frame, const char* objectName);

// What tells one document form from another, as data.
struct DocumentDescription {
    QString objectName;          // "frmSalesInvoice"
    QString caption;             // the window's caption
    std::string documentName;    // "Sales Invoice": the buttons' tool tips
    std::string module;          // "AMB.SalesInvoice": the error records
    std::string printKey;        // "SALES-INVOICE": the print options and set-up of the document
    QString optionTip = "Printer Option";
    // The document named in the question asked before a changed document closes; empty: never asks.
    std::string saveQuestionName = {};
    std::string cancelledWord = "Cancelled";
    // Whether a cancelled document may still be printed.
    bool printsCancelled = false;
    // An "&Adjust" button after Option (a processed advance allocated later), with its tip.
    QString adjustTip = {};
    QString processCaption = "&Process";
    QString optionCaption = "&Option";
    QString closeCaption = "Close";
    // The entries of the Print button's menu.
    QString previewCaption = "Preview";
    QString printCaption = "Print";
    // Save and the gap before it never show: the form saves only through Process. Its state is kept.
    bool saveHidden = false;
    // Adjust stands after Process, before Print, where the form's toolbar has it there.
    bool adjustBeforePrint = false;
};

// The states of the document on screen. Saved and Updated differ only in their word.
enum class EntryState { New, Saved, Updated, Processed, Cancelled };

class DocumentEntryForm : public DocumentForm {
    Q_OBJECT
public:
    DocumentEntryForm(DocumentDescription description, QWidget* parent = nullptr);

    const DocumentDescription& description() const { return description_; }
    EntryState entryState() const { return entryState_; }
    // Shows the state: its word in lblStatus and panel 2 ("New Record" and an empty label for a
    // new one), the Save caption ("&Update" while saved and unprocessed) and the buttons it allows.
    // The fields are the form's: it locks them with Locking.
    void showState(EntryState state);
    // A word of the form's own in lblStatus and panel 2 ("In Transit", "Dis Honoured").
    void showStatusWord(const std::string& word);
    // After a refused save: what was typed is not stored, so the status word goes, unless the
    // refusal showed the document another user processed in its place.
    void clearStatusAfterRefusal();
    // Process reads "&Re Process", and stays enabled, while a document can be processed again.
    void captionReprocess(bool reprocess);
    bool reprocessing() const { return reprocess_; }
    // Whether Adjust is offered now (a processed advance not yet fully allocated).
    void allowAdjust(bool allowed);
    // Locks (true) or opens the header fields and the storing actions.
    virtual void Locking(bool flag);
    bool editable() const { return editable_; }
    // When the latest toolbar button was clicked.
    const Text::DateTime& lastUpdate() const { return lastUpdate_; }

    // Runs a filled report job; the program's report host unless a test reads the job instead.
    std::function<bool(Reporting::ReportJob)> RunReport;

protected:
    // The document's lines, the grid "Flex", below what the form holds so far; the columns whose
    // typed figures it takes as numbers (none: as text).
    GridView& addDocumentGrid(const std::vector<int>& figureColumns);
    // The two lists of currencies, names and codes, held and never shown.
    std::pair<QComboBox*, QComboBox*> hiddenCurrencyLists();

    // From now on a saved document on screen (Saved or Updated) is remembered as stored under the
    // number the box holds, so that its update can be refused over another user's save since.
    void checksShownDocument(const AMBSystem::DocumentTables& tables, const QLineEdit& numberBox);
    // The same for a document stored in tables of their own shape (a receipt and its allocation).
    void checksShownDocument(ShownTables tables, const QLineEdit& numberBox);
    // Within the update's transaction, before the document is rewritten: throws
    // AMBSystem::RowChangedError when another user saved it since it was shown.
    void requireShownUnchanged(Db::Connection& db, const std::string& number) const;
    // What the form shows, for the library's save and processing to check; none when it checks nothing.
    const ShownDocument* shownDocument() const { return shown_ ? &*shown_ : nullptr; }

    // Within a save's steps, when the library refused the save: the refusal is told once the
    // transaction has rolled back. An update of a number another user processed meanwhile (its
    // tables keep the number it was saved under) asks "The document X was processed
    // by another user as Y. Show it?" and, on Yes, shows that document with `show`; any other
    // refusal is reported under the procedure, in the form's module unless the save has its own.
    void tellRefusal(SaveContext& save, const AMBSystem::DocumentTables& tables, const std::string& number,
                     const std::string& procedure, const std::string& refusal,
                     std::function<void(const std::string&)> show, std::string module = {});

    // "Preview" or "Print", from the Print button's menu.
    virtual void Printing(const std::string& mode) = 0;
    // The steps of a toolbar button, after the click was stamped; New's only once the save
    // question, when due, lets it drop the typing.
    void onButton(FormAction action, std::function<void()> steps);
    QLabel& statusLabel() const { return *lblStatus_; }

    // Process, as every document form does it: the save's own committed transaction first, then
    // the question the form asks before numbering (a manual number: false ends it, leaving the
    // document saved), then the steps in a second transaction of their own under the procedure's
    // name. A failure rolls the second transaction back and deletes nothing.
    bool saveThenProcess(const std::function<bool()>& save, const std::function<bool()>& beforeProcess,
                         const std::string& procedure, const std::function<bool(SaveContext&)>& steps);

    // After a save or processing: the window shows the document as the books now hold it, through
    // the form's own display of a stored number, in the state the verb left it.
    void showStoredDocument(const std::function<void(const std::string&)>& display, const std::string& number,
                    EntryState state);

    bool actionAllowed(FormAction action) const override;
    bool asksBeforeClosing() const override;
    // A form that saves only through Process stores the typing by processing it, as its button
    // does: a refusal, or a No to a question of the processing, keeps the form.
    bool storeOnYes() override;
    // Error records under the form's module, then the error form.
    void reportFailure(const std::string& procedure, const std::exception& error) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildPrintMenu();
    void showOptions();
    void stamp();
    void rememberShown(const std::string& number);

    DocumentDescription description_;
    QLabel* lblStatus_ = nullptr;
    EntryState entryState_ = EntryState::New;
    bool editable_ = false;  // until the form opens its document with Locking(false)
    bool reprocess_ = false;
    bool adjustAllowed_ = false;
    Text::DateTime lastUpdate_;
    std::optional<ShownDocument> shown_;
    const QLineEdit* shownNumberBox_ = nullptr;
    std::string savedNote() const;
};

}  // namespace Toolkit
