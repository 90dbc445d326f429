/*
 * Shows the general ledger lines of one document in a grid, with their debit and credit totals and
 * the balance. The user picks a document in a lookup fed by DocumentListSql, and ShowDocument then
 * clears the form, stores the full number, runs the ledger query and sets the name that the lookup
 * returned. A double click on the grid passes that stored number and the displayed name on, to
 * open the source document. The lookup works through the program-wide Globals, so its settings are
 * filled in before the call and its selection is reset on both sides of it. The grid is for
 * reading: every edit is cancelled.
 */
#include "Main/Accounts/frmGLPostings.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/StatusOnDeactivate.h"
#include "Main/Accounts/SourceDocuments.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/GridLayouts.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Accounts {

namespace {

using Toolkit::FormAction;
using Toolkit::Program;

// Drops the first seven characters: "0102ABC000045" becomes "000045". A number of seven characters
// or fewer gives an empty string, so substr is never asked for a position past the end. This is
// the same cut as substr(Document_No, 8) in the lookup SQL, which counts from 1.
std::string fromCharacter8(const std::string& documentNo) { return documentNo.size() > 7 ? documentNo.substr(7) : ""; }

}  // namespace

std::string DocumentListSql(const std::string& companyBranch) {
    std::string quoted;
    // The prefix goes into the statement as a literal, so each single quote in it is doubled: O'1
    // becomes O''1.
    for (char c : companyBranch) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    // The column order matters: ChooseDocument reads the full number as Result2 and the name as
    // Result4, the second and fourth columns here. Grouping happens in the inner query, so a
    // condition added after WHERE 1 = 1 can use GL_Date, the earliest date, like a plain column.
    // Document_Prefix is joined with an inner join, so a document without a matching prefix row
    // isn't listed.
    return "SELECT substr(Document_No, 8) AS \"Document No\", Document_No, GL_Date AS \"Document Date\","
           " Document_Name AS \"Document Name\" FROM (SELECT G.Document_No, MIN(G.GL_Date) AS GL_Date, D.Document_Name"
           " FROM General_Ledger G JOIN Document_Prefix D ON D.Document_Prefix = G.Document_Prefix"
           " AND D.Company_Prefix = substr(G.Document_No, 1, 2) AND D.Branch_Prefix = substr(G.Document_No, 3, 2)"
           " WHERE substr(G.Document_No, 1, 4) = '" +
           quoted + "' GROUP BY G.Document_No, D.Document_Name) AS Documents WHERE 1 = 1";
}

frmGLPostings::frmGLPostings(QWidget* parent)
    : DocumentForm("frmGLPostings", "General Ledger Postings", parent), flex_(new Toolkit::GridView(this)) {
    declareActions({{FormAction::New, "&Clear", "Clear All"}, {FormAction::Close, "Clos&e", "Close this Window"}});
    Toolkit::SetToolbarImages(toolbar(), 9);
    auto* header = new QGroupBox("Document", this);
    header->setObjectName("fraHeader");
    auto* grid = new QGridLayout(header);
    const auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        return l;
    };
    lblDocumentNo_ = label("lblDocumentNo");
    lblDate_ = label("lblDate");
    lblDocumentName_ = label("lblDocumentName");
    lblCurrency_ = label("lblCurrency");
    // The currency label is filled with the rest but belongs to no layout; unless hidden it would
    // be drawn over the form's top left corner.
    lblCurrency_->hide();
    auto* lookup = new Toolkit::LookupImage("ImgAccountLookup", header);
    grid->addWidget(new QLabel("No", header), 0, 0);
    grid->addWidget(lblDocumentNo_, 0, 1);
    grid->addWidget(lookup, 0, 2);
    grid->addWidget(new QLabel("Date", header), 0, 3);
    grid->addWidget(lblDate_, 0, 4);
    grid->addWidget(new QLabel("Name", header), 1, 0);
    grid->addWidget(lblDocumentName_, 1, 1, 1, 4);
    flex_->setObjectName("Flex");
    lblDebit_ = label("lblDebit");
    lblCredit_ = label("lblCredit");
    lblBalance_ = label("lblBalance");
    auto* footer = new QWidget(this);
    auto* totals = new QHBoxLayout(footer);
    totals->addStretch();
    totals->addWidget(lblDebit_);
    totals->addWidget(lblCredit_);
    totals->addWidget(new QLabel("Balance", footer));
    totals->addWidget(lblBalance_);
    for (QLabel* amount : {lblDebit_, lblCredit_, lblBalance_}) amount->setAlignment(Qt::AlignRight);
    addContent(*header);
    addContent(*flex_);
    addContent(*footer);

    connect(lookup, &QToolButton::clicked, this, &frmGLPostings::ChooseDocument);
    // Setting cancel for every cell makes the grid read-only for the user; DisplayGLPostings
    // writes through the grid model instead.
    flex_->BeforeEdit = [](int, int, bool& cancel) { cancel = true; };
    flex_->DblClick = [this] { OpenDocument(); };
    onAction(FormAction::New, [this] { NewRecord(); });
    Init();
    move(0, 0);
    Toolkit::SetFormPosition(*this);
}

// The layout stored under "GL Postings" has to agree with the column numbers 1 to 6 that
// DisplayGLPostings writes to.
void frmGLPostings::Init() { Toolkit::GenerateFlexGrid("GL Postings", *flex_); }

// documentNo_ keeps its old value here. OpenDocument therefore goes by the name label, which is
// empty after this call, to tell that no document is shown.
void frmGLPostings::NewRecord() {
    Init();
    for (QLabel* l : {lblDocumentNo_, lblDocumentName_, lblCurrency_, lblDate_, lblDebit_, lblCredit_, lblBalance_})
        l->clear();
}

void frmGLPostings::ChooseDocument() {
    auto& g = Program().Globals;
    g.LookupSelected(false);
    g.LookupCriteria = 2;
    // Company prefix first, then branch prefix: together they are compared with characters 1 to 4
    // of the document number.
    g.LookupSql1 = DocumentListSql(g.CompanyPrefix + g.BranchPrefix);
    g.LookupColumn1 = "Document_No";
    g.LookupColumn2 = "GL_Date";
    g.LookupColumn3 = "Document_Name";
    g.LookupOrder = g.LookupColumn1;
    if (Toolkit::ShowAccountLookup({.Caption = "Document Number Lookup", .DisplayName = "Documents"}, this))
        ShowDocument(g.Result2, g.Result4);
    g.LookupSelected(false);
}

// NewRecord has to run first because it blanks the labels that the next steps fill. The full
// number is kept in documentNo_ since the label shows it without its first seven characters, and
// the name is set here because the ledger query doesn't read it.
void frmGLPostings::ShowDocument(const std::string& documentNo, const std::string& documentName) {
    NewRecord();
    documentNo_ = documentNo;
    DisplayGLPostings(documentNo);
    lblDocumentName_->setText(Toolkit::ToQt(documentName));
}

void frmGLPostings::DisplayGLPostings(const std::string& documentNo) {
    const int digits = Program().Globals.PricingDigits;
    Db::Recordset lines;
    try {
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        lines = db->query(
            "SELECT G.Document_No, G.Account_No, G.GL_Date, G.GL_Description, G.GL_Comments, G.GL_Debit_Amount,"
            " G.GL_Credit_Amount, C.Account_Name, M.Currency_Name FROM General_Ledger G"
            " LEFT JOIN Chart_Of_Accounts C ON C.Account_No = G.Account_No"
            " LEFT JOIN Currency_Master M ON M.Currency_Code = G.Currency_Code WHERE G.Document_No = ? ORDER BY G.GL_ID",
            {documentNo});
    } catch (...) {
        return;  // nothing shown, nothing said
    }
    // With no lines the totals stay blank instead of showing zero.
    if (lines.empty()) return;
    // Both helpers read whichever row the recordset stands on: the first one for the header labels
    // below, then each row in turn inside the loop. Null becomes an empty text or 0, so a null
    // amount adds nothing to the totals.
    const auto text = [&lines](const char* field) { return lines[field].isNull() ? std::string() : lines[field].toString(); };
    const auto amount = [&lines](const char* field) { return lines[field].isNull() ? 0.0 : lines[field].toDouble(); };
    lblDocumentNo_->setText(Toolkit::ToQt(fromCharacter8(text("Document_No"))));
    lblDate_->setText(lines["GL_Date"].isNull()
                          ? QString()
                          : Toolkit::ToQt(Text::Format(lines["GL_Date"].toDateTime(), "dd/mm/yyyy")));
    lblCurrency_->setText(Toolkit::ToQt(text("Currency_Name")));
    GridModel::Grid& g = flex_->grid();
    const int count = static_cast<int>(lines.recordCount());
    // Row 0 is left alone and lines start at row 1, so 3 lines need 4 rows. The grid is only ever
    // enlarged here, never shortened; ShowDocument has it laid out again first.
    if (count >= g.rows()) g.setRows(count + 1);
    double debit = 0;
    double credit = 0;
    for (int row = 1; !lines.eof(); lines.moveNext(), ++row) {
        const std::string accountNo = text("Account_No");
        // The account number is shown without its first six characters: "0101004010" appears as
        // "4010", and one of six characters or fewer appears blank.
        g.setText(row, 1, accountNo.size() > 6 ? accountNo.substr(6) : "");
        g.setText(row, 2, text("Account_Name"));
        if (!text("GL_Description").empty()) g.setText(row, 3, text("GL_Description"));
        if (!text("GL_Comments").empty()) g.setText(row, 4, text("GL_Comments"));
        g.setText(row, 5, Text::FormatDecimal(amount("GL_Debit_Amount"), digits));
        g.setText(row, 6, Text::FormatDecimal(amount("GL_Credit_Amount"), digits));
        // The totals add up the stored amounts, not the formatted texts of the cells.
        debit += amount("GL_Debit_Amount");
        credit += amount("GL_Credit_Amount");
    }
    lblDebit_->setText(Toolkit::ToQt(Text::FormatDecimal(debit, digits)));
    lblCredit_->setText(Toolkit::ToQt(Text::FormatDecimal(credit, digits)));
    // Debit less credit, so a surplus of credits is negative: 100 debit and 150 credit give -50.
    lblBalance_->setText(Toolkit::ToQt(Text::FormatDecimal(debit - credit, digits)));
}

// The displayed name, trimmed and in upper case, selects the kind of source document, and the full
// number selects the document itself. A blank name means nothing is shown, and the double click
// does nothing.
void frmGLPostings::OpenDocument() {
    const std::string name = Text::UCase(Text::Trim(lblDocumentName_->text().toStdString()));
    if (name.empty()) return;
    OpenSourceDocument(*this, PostingSources(), name, documentNo_);
}

void frmGLPostings::showEvent(QShowEvent* event) {
    DocumentForm::showEvent(event);
    Toolkit::ClearStatusWhenDeactivated(*this);
}

}  // namespace Accounts
