#pragma once
// "Printing Option": the print settings of the document named in FormName of the program state
// (the printer, the copies sent straight to it, the company header, and whether the document's own
// printer set-up is on), read when the dialog opens and stored by Save.

#include <functional>
#include <optional>
#include <string>

#include "Main/Toolkit/OptionDialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace Toolkit {

class frmPrintOption : public OptionDialog {
    Q_OBJECT
public:
    explicit frmPrintOption(QWidget* parent = nullptr);

    QCheckBox* chkPrint = nullptr;
    QLabel* lblPrinterName = nullptr;
    QPushButton* cmdPrinter = nullptr;
    QLineEdit* txtCopies = nullptr;
    QCheckBox* chkHeader = nullptr;

    // Stores the dialog's values; "Saved" on success, else the reason is shown. Empty FormName is
    // refused ("Invalid Document Name").
    bool SavePrintSetup();

    // The system's printer dialog: the chosen printer's name, or nothing when cancelled. Tests
    // replace it.
    std::function<std::optional<std::string>()> ChoosePrinter;

protected:
    void Save() override { SavePrintSetup(); }

private:
    void load();
    void printClicked();
    void printerClicked();
    void enableCopies(bool enabled);
};

}  // namespace Toolkit
