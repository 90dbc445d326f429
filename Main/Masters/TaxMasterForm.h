#pragma once
// The shape of the tax authority and tax code forms: a code box filled from the branch counter or
// the lookup beside it, New, Save (or Update), Delete and Close, and the status word. A save in new
// mode draws the next code inside its own transaction, so a failed save leaves the counter alone.

#include <string>

#include "Components/AMBSystem/ShownRow.h"
#include "Main/Toolkit/DocumentForm.h"
#include "Main/Toolkit/MasterCodeCounter.h"

class QLabel;

namespace Masters {

class TaxMasterForm : public Toolkit::DocumentForm {
    Q_OBJECT
protected:
    struct Shape {
        QString objectName;
        QString caption;
        QString codeBox;     // "txtCode"
        QString codeImage;   // the lookup button beside it
        Toolkit::MasterCounter counter;
        std::string savingText;  // panel 2 while saving
        std::string table;       // the stored row and its key column, whose code is storedCode()
        std::string keyColumn;
        std::string linesTable = {};  // the record's lines, keyed by storedCode() too; empty: none
        std::string linesKeyColumn = {};
    };
    TaxMasterForm(const Shape& shape, QWidget* parent);

    // The lookup beside the code box.
    virtual void lookUp() = 0;
    // Stores the record under that code on the save's connection; false after telling the user why.
    virtual bool storeRecord(Db::Connection& db, const std::string& code) = 0;

    void saving();
    // New mode ("&Save") or the mode of a stored record ("&Update").
    void showMode(bool stored);
    bool isNew() const;
    // Company prefix + branch prefix + the code shown.
    std::string storedCode() const;
    void clearStatus();
    // The stored record just shown, so that its update is refused when another user changed it since.
    void rememberShownRow();

    Toolkit::LookupField& code_;

private:
    Shape shape_;
    QLabel& lblStatus_;
    AMBSystem::ShownRow shownRow_;
    AMBSystem::ShownRow shownLines_;
};

}  // namespace Masters
