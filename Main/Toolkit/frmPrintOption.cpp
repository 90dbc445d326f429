/*
 * Shows and stores the print setup of one document for the current user. The constructor builds
 * the controls and then calls load(), which fills them from a DocumentPrintSetup and decides which
 * of them are enabled. From then on the print box governs the others through printClicked(), and
 * SavePrintSetup() collects the controls into a fresh DocumentPrintSetup. Nothing is written
 * between load and save, so leaving the dialog unsaved changes nothing stored.
 */
#include "Main/Toolkit/frmPrintOption.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "Components/AMBDocument/DocumentPrintSetup.h"
#include "Main/Toolkit/DocumentPrinting.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace Toolkit {
namespace {

// Settings are stored under the logged-in user; the fixed name only when none is set, so a save
// is never refused for it.
std::string SavingUser() {
    const std::string& user = Program().Globals.UserID;
    return user.empty() ? "Vostk" : user;
}

std::optional<std::string> SystemPrinterDialog(QWidget* parent) {
    QPrinter printer;
    QPrintDialog dialog(&printer, parent);
    // Only the printer's name leaves this function. Other choices made in the system dialog, such
    // as copies or page range, are dropped with the local printer object.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return printer.printerName().toStdString();
}

}  // namespace

frmPrintOption::frmPrintOption(QWidget* parent)
    : OptionDialog("frmPrintOption", "Printing Option", "        Printer Setup", parent) {
    chkPrint = new QCheckBox(Frame1);
    chkPrint->setObjectName("chkPrint");
    auto* lblPrinter = new QLabel("Printer", Frame1);
    lblPrinter->setObjectName("lblPrinter");
    lblPrinterName = new QLabel(Frame1);
    lblPrinterName->setObjectName("lblPrinterName");
    lblPrinterName->setFrameShape(QFrame::Box);
    lblPrinterName->setMinimumWidth(220);
    cmdPrinter = new QPushButton(">", Frame1);
    cmdPrinter->setObjectName("cmdPrinter");
    auto* lblCopies = new QLabel("Copies", Frame1);
    lblCopies->setObjectName("lblCopies");
    txtCopies = new QLineEdit(Frame1);
    txtCopies->setObjectName("txtCopies");
    txtCopies->setAlignment(Qt::AlignCenter);
    txtCopies->setMaxLength(2);
    txtCopies->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,2}"), txtCopies));
    chkHeader = new QCheckBox("Header Display", Frame1);
    chkHeader->setObjectName("chkHeader");

    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(chkPrint, 0, 0);
    grid->addWidget(lblPrinter, 1, 0);
    grid->addWidget(lblPrinterName, 1, 1);
    grid->addWidget(cmdPrinter, 1, 2);
    grid->addWidget(lblCopies, 2, 0);
    grid->addWidget(txtCopies, 2, 1, Qt::AlignLeft);
    grid->addWidget(chkHeader, 3, 1);

    ChoosePrinter = [this] { return SystemPrinterDialog(this); };
    // Listens to clicked rather than toggled: toggled also fires for the setChecked() in load()
    // and would overwrite the stored copies with 1.
    connect(chkPrint, &QCheckBox::clicked, this, &frmPrintOption::printClicked);
    connect(cmdPrinter, &QPushButton::clicked, this, &frmPrintOption::printerClicked);
    load();
}

void frmPrintOption::enableCopies(bool enabled) {
    txtCopies->setEnabled(enabled);
    txtCopies->setBackgroundRole(enabled ? QPalette::Base : QPalette::Window);
}

void frmPrintOption::load() {
    // Declared outside the try because the flags are read again after it. When the read is refused
    // or throws, the message is shown and the controls are then set from whatever the setup holds
    // at that point.
    AMBDocument::DocumentPrintSetup setup;
    try {
        setup.ConnectionString = Program().Globals.ConnectionString;
        setup.DocumentName = Program().Globals.FormName;
        setup.UserID = Program().Globals.UserID;
        if (setup.DisplayPrinterSetup()) {
            lblPrinterName->setText(QString::fromStdString(setup.PrinterName));
            txtCopies->setText(QString::number(setup.NoOfCopies));
            txtCopies->selectAll();
            chkPrint->setChecked(setup.PrintFlag);  // not a click: the stored copies stay
        } else {
            ShowInformation(setup.ErrDesc());
        }
    } catch (const std::exception& failure) {
        ShowInformation(FailureText(failure));
    }
    // The header shows as it prints, also while the box is disabled, so that a save keeps it.
    chkHeader->setChecked(DocumentPrintsHeader(setup));
    // With the print flag off only the print box stays usable. With it on and the header flag off,
    // the copies and the header box open while the printer button stays disabled.
    if (!setup.PrintFlag) {
        cmdPrinter->setEnabled(false);
        enableCopies(false);
        chkHeader->setEnabled(false);
        return;
    }
    // With the header off the printer button waits for a click on the print box.
    cmdPrinter->setEnabled(setup.HeaderFlag);
    chkHeader->setEnabled(true);
    enableCopies(true);
}

void frmPrintOption::printClicked() {
    // The box has already changed when clicked arrives, so this is the new state. Switching on
    // sets the copies to 1 whatever stood there; switching off unticks the header but leaves the
    // printer name and the copies in place, and a save still stores them.
    const bool on = chkPrint->isChecked();
    cmdPrinter->setEnabled(on);
    enableCopies(on);
    if (on) {
        txtCopies->setText("1");
    } else {
        chkHeader->setChecked(false);
    }
    chkHeader->setEnabled(on);
}

void frmPrintOption::printerClicked() {
    // Cancelling yields no value and keeps the name shown. Either way the copies are selected
    // next, so that typing replaces them.
    if (const std::optional<std::string> printer = ChoosePrinter())
        lblPrinterName->setText(QString::fromStdString(*printer));
    txtCopies->setFocus();
    txtCopies->selectAll();
}

bool frmPrintOption::SavePrintSetup() {
    try {
        AMBDocument::DocumentPrintSetup setup;
        setup.ConnectionString = Program().Globals.ConnectionString;
        setup.DocumentName = Text::Trim(Program().Globals.FormName);
        setup.UserID = SavingUser();
        setup.PrinterName = Text::Trim(lblPrinterName->text().toStdString());
        const int copies = static_cast<int>(Text::Val(txtCopies->text().toStdString()));
        // Zero copies are never stored: "00" becomes 1, while "12" stays 12. As the box takes two
        // digits, the most a user can enter is 99.
        setup.NoOfCopies = copies != 0 ? copies : 1;
        setup.PrintFlag = chkPrint->isChecked();
        setup.HeaderFlag = chkHeader->isChecked();
        setup.LastUpdate = Text::DateTime::now();
        // A refusal comes back as false with its reason in ErrDesc(), a failure as an exception.
        // Both are shown, both return false, and neither touches the status label.
        if (!setup.SavePrintSetup()) {
            ShowInformation(setup.ErrDesc());
            return false;
        }
        lblStatus->setText("Saved");
        return true;
    } catch (const std::exception& failure) {
        ShowInformation(FailureText(failure));
        return false;
    }
}

}  // namespace Toolkit
