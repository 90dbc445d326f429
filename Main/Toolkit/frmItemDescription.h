#pragma once
// The editor of an item's long description. It shows the stored description when it opens, saves
// the edited text (trimmed) to the item, and when it closes, however that happens, hands the text
// as it stands (saved or not, untrimmed) to the caller in ItemDescription of the program state.

#include <QDialog>

#include <string>

class QLabel;
class QPlainTextEdit;

namespace Toolkit {

class FormToolbar;

class frmItemDescription : public QDialog {
    Q_OBJECT
public:
    explicit frmItemDescription(QWidget* parent = nullptr);

    // The item's stored code (company prefix in front of the code the user sees); set before
    // the window shows.
    std::string ItemCode;

    FormToolbar* tBar = nullptr;
    QLabel* lblStatus = nullptr;
    QPlainTextEdit* txtDescription = nullptr;

    static constexpr int kMaxLength = 250;
    // Toolbar buttons.
    static constexpr int kSave = 2;
    static constexpr int kCancel = 4;
    static constexpr int kClose = 6;

    // Reads the description again; a failure is shown and leaves the box as it was.
    void LoadDescription();
    // Saves the trimmed text when the item exists: "Saved". A missing item saves and shows
    // nothing; a failure is shown and writes nothing.
    void SaveDescription();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
};

}  // namespace Toolkit
