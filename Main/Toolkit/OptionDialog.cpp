/*
 * Sets up the window that the small option dialogs share and routes its two buttons: Save calls
 * the derived class, Close calls reject. Accept, reject and Escape all meet in done, which tidies
 * the shared program state before Qt ends the dialog.
 */
#include "Main/Toolkit/OptionDialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/FormToolbar.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/ProgramState.h"

namespace Toolkit {

OptionDialog::OptionDialog(const char* objectName, const char* caption, const char* frameCaption, QWidget* parent)
    : QDialog(parent) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    Toolbar1 = new FormToolbar(this);
    Toolbar1->setObjectName("Toolbar1");
    // Gaps take an index as well: gap 1, Save 2, gap 3, Close 4. kSave and kClose count on this,
    // so removing a gap would shift them.
    Toolbar1->addGap();
    Toolbar1->addButton("&Save", "Save this setup");
    Toolbar1->addGap();
    Toolbar1->addButton("&Close", "Cancel this Option");
    lblStatus = &AddStatusLabel(*Toolbar1, *Toolbar1);
    SetToolbarImages(*Toolbar1, 4);
    Toolbar1->ButtonClick = [this](int index) {
        if (index == kSave) Save();
        else if (index == kClose) reject();
    };

    Frame1 = new QGroupBox(frameCaption, this);
    Frame1->setObjectName("Frame1");
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(Toolbar1);
    layout->addWidget(Frame1);
}

void OptionDialog::done(int result) {
    Program().Globals.FormName.clear();
    SetStatusText(2, {});
    QDialog::done(result);
}

}  // namespace Toolkit
