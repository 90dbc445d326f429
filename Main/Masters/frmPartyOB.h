#pragma once
// The opening balance of one customer or vendor in the current branch: one line per document that
// was open when the books were opened (reference, date, amount, comment), kept as invoices or as
// advance payments. "&Process" saves the lines of the shown kind and turns them into opening
// documents with their sub-ledger postings; processed lines only show. While the branch's account
// opening balances are processed the form only shows.
//
// The customer and vendor forms are this one form given the party kind (PartyOBText) and its
// library calls (the pure virtual members).

#include <functional>
#include <string>

#include "Components/AMBSystem/ShownRow.h"
#include "Main/Toolkit/DocumentForm.h"
#include "Main/Toolkit/HandOvers.h"
#include "Platform/Database/Connection.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace GridModel {
class Grid;
}

namespace Toolkit {
class DateBox;
class GridView;
}

namespace Masters {

struct PartyOBText {
    const char* formName;
    const char* caption;
    const char* module;
    const char* idLabel;  // the code and name boxes
    const char* nameBox;
    const char* frame;    // "Customer Information"
    const char* invoicesCaption;
    const char* otherOption;  // the advances' option, its caption and the heading of its numbers
    const char* otherCaption;
    const char* otherHeading;
    const char* invoiceType;  // the types the library stores
    const char* otherType;
    bool negativeAmounts;     // the library takes negative amounts
    bool reportsDisplayErrors;
    bool numbersRunTimeErrors;  // a run-time error's record carries its number
    bool copiesDateBelowFilledDate;  // the picker's copy rule: below a dated row, else beside a reference
    bool clickCopiesDate;            // a click on the picker copies its date by that rule too
    const char* lockedNotice;        // why nothing can be entered once the account balances are processed
    const char* linesTable;          // where the lines are stored, under the party's code
    const char* partyColumn;
};

class PartyOB : public Toolkit::DocumentForm, public Toolkit::ShowsRecord {
    Q_OBJECT
public:
    PartyOB(const PartyOBText& text, QWidget* parent);

    // The columns of the lines, shared with the libraries.
    enum Column { RefNo = 1, RefDate = 2, Amount = 3, RunningTotal = 4, Rate = 5, Comments = 6, DocumentNo = 7 };

    void Init();
    void DisplayOB();
    void Calculate();
    bool SaveOB();
    bool ProcessOB();
    bool invoicesShown() const { return invoicesShown_; }

    // What the card hands over: the code as the user sees it and the name; shows the invoices.
    void showRecord(const QString& code, const QString& name) override;

protected:
    virtual bool readLines(GridModel::Grid& grid, const std::string& type, bool& processed, std::string& error) = 0;
    virtual bool storeLines(Db::Connection& db, GridModel::Grid& grid, const std::string& type, std::string& error) = 0;
    virtual bool processLines(Db::Connection& db, const std::string& type, std::string& error) = 0;

    std::string partyCode() const;
    std::string partyName() const;
    std::string currencyCode() const;
    Text::DateTime clickTime() const { return clickTime_; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool actionAllowed(Toolkit::FormAction action) const override;
    // Closing (Close, Escape, the close box) asks before it drops lines typed since the last save.
    void done(int result) override;

    void reportFailure(const std::string& procedure, const std::exception& error) override;

private:
    void buildControls();
    std::string shownType() const { return invoicesShown_ ? text_.invoiceType : text_.otherType; }
    void typeChosen(bool invoices);
    void showType(bool invoices);
    void processClicked();
    bool hasReference() const;
    bool refusesAmount();
    // The picker's date, typing included, into the cell; false, told, when the typing is no date.
    bool takeDate();
    void beforeEdit(int row, int col, bool& cancel);
    void afterEdit(int row, int col);
    void cellChanged();
    void keyDown(int& key);
    void copyDate(bool whatever);
    void setStatus(const QString& status);
    void report(const char* procedure, const std::exception& error);
    void setFlags(bool invoices, bool others);
    bool runProcedure(const char* procedure, const std::function<bool(Db::Connection&, std::string&)>& steps);
    // The lines of the shown kind as stored now, so that a save over another user's since is refused.
    void rememberLines();

    const PartyOBText& text_;
    Toolkit::GridView* flex_;
    Toolkit::DateBox* dtpRefDate_;
    QLabel* lblStatus_;
    QLabel* lblLocked_;
    QLabel* lblID_;
    QLineEdit* txtName_;
    QLabel* lblCurrencyCode_;
    QLabel* lblCurrency_;
    QLabel* lblTotal_;
    QRadioButton* opnInvoices_;
    QRadioButton* opnOther_;
    int currentRow_ = 0;
    bool allowEdit_ = true;
    bool accountsLocked_ = false;
    bool invoicesChanged_ = true;
    bool othersChanged_ = true;
    bool invoicesShown_ = true;
    Text::DateTime clickTime_;
    AMBSystem::ShownRow shownLines_;
};

class frmCustomerOBInvoices : public PartyOB {
    Q_OBJECT
public:
    explicit frmCustomerOBInvoices(QWidget* parent = nullptr);

protected:
    bool readLines(GridModel::Grid& grid, const std::string& type, bool& processed, std::string& error) override;
    bool storeLines(Db::Connection& db, GridModel::Grid& grid, const std::string& type, std::string& error) override;
    bool processLines(Db::Connection& db, const std::string& type, std::string& error) override;
};

class frmVendorOBInvoices : public PartyOB {
    Q_OBJECT
public:
    explicit frmVendorOBInvoices(QWidget* parent = nullptr);

protected:
    bool readLines(GridModel::Grid& grid, const std::string& type, bool& processed, std::string& error) override;
    bool storeLines(Db::Connection& db, GridModel::Grid& grid, const std::string& type, std::string& error) override;
    bool processLines(Db::Connection& db, const std::string& type, std::string& error) override;
};

}  // namespace Masters
