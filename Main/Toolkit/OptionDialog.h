#pragma once
// The shape of the small print option dialogs: a toolbar with "&Save" (button 2) and "&Close"
// (button 4) under toolbar layout 4, a status label at its right, and one frame for the options.
// Closing, by the button or Escape, clears FormName of the program state and the main window's
// status panel 2.

#include <QDialog>

class QGroupBox;
class QLabel;

namespace Toolkit {

class FormToolbar;

class OptionDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSave = 2;
    static constexpr int kClose = 4;

    FormToolbar* Toolbar1 = nullptr;
    QLabel* lblStatus = nullptr;
    QGroupBox* Frame1 = nullptr;

protected:
    OptionDialog(const char* objectName, const char* caption, const char* frameCaption, QWidget* parent);
    // The Save button's work.
    virtual void Save() = 0;
    void done(int result) override;
};

}  // namespace Toolkit
