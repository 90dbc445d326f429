#pragma once
// Every ledger line of one document, picked in the document lookup, with its debit and credit
// totals and their balance; a double click opens the source document. Lines whose account or
// currency has no row are still listed and counted, with a blank name.

#include <string>

#include "Main/Toolkit/DocumentForm.h"

class QLabel;

namespace Toolkit {
class GridView;
}

namespace Accounts {

// The document lookup's list: one row per document whose number starts with the company and
// branch prefixes, under its first ledger date, named by the prefix row of its own company and
// branch. Ends inside its WHERE clause, as the lookup dialog expects.
std::string DocumentListSql(const std::string& companyBranch);

class frmGLPostings : public Toolkit::DocumentForm {
    Q_OBJECT
public:
    explicit frmGLPostings(QWidget* parent = nullptr);

    void Init();
    void NewRecord();
    void DisplayGLPostings(const std::string& documentNo);
    // The document lookup; the chosen document is shown.
    void ChooseDocument();
    // The drill-down: opens the shown document's window.
    void OpenDocument();
    // Shows the document as the lookup does when it returns a choice.
    void ShowDocument(const std::string& documentNo, const std::string& documentName);

protected:
    void showEvent(QShowEvent* event) override;

private:
    Toolkit::GridView* flex_;
    QLabel* lblDocumentNo_;
    QLabel* lblDate_;
    QLabel* lblDocumentName_;
    QLabel* lblCurrency_;
    QLabel* lblDebit_;
    QLabel* lblCredit_;
    QLabel* lblBalance_;
    std::string documentNo_;
};

}  // namespace Accounts
