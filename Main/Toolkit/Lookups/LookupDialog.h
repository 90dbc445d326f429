#pragma once
// The shape every lookup dialog shares: the "Search" frame (keyword box, Refresh, Search), room
// for status frames, the grid, and a borderless footer with the record count, OK and Cancel. It
// sizes itself to 0.8 of the screen and keeps between 0.4 and 0.8 of it, lets Enter act once (in
// the keyword box it searches, or refreshes when the box is blank; in the grid it chooses), and
// hands the chosen row's first cells to the lookup exchange of the program state.
//
// Lookup queries come only from program code; what the user types is a bound parameter or a
// quoted value of the row filter, never SQL text.

#include <QDialog>

#include <string>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace AMBSystem {
class GlobalVariables;
}

namespace Toolkit {

class GridView;

struct LookupControlNames {
    const char* formName;     // "frmSalesLookup"
    const char* caption;      // the caption as designed
    const char* searchFrame;  // "fraHeader4", "fraHeader2", ...
    const char* grid;         // "vsFlex" or "Flex"
    const char* okButton;     // "cmdOk" or "cmdOK"
    const char* countCaption; // the record-count label before the first count
};

class LookupDialog : public QDialog {
    Q_OBJECT
public:
    // The plural noun of the record count; kept from one showing of the dialog to the next.
    void DisplayName(const std::string& name);
    // A special mode the caller names; emptied when the dialog closes.
    void LookupName(const std::string& name) { lookupName_ = name; }
    const std::string& LookupName() const { return lookupName_; }
    // A status option by its object name, a shown one first.
    QRadioButton* option(const std::string& name) const;

    // The keyword search of LookupKeyword.
    virtual void Displaylookup() = 0;
    // Lays out the grid's columns: which show, their headers, alignment and widths.
    virtual void Align() = 0;

    GridView* grid() const { return grid_; }
    QLineEdit* searchBox() const { return txtSearch_; }
    QLabel* recordCount() const { return lblRecordCount_; }

protected:
    LookupDialog(const LookupControlNames& names, QWidget* parent);

    // The steps of each dialog.
    virtual void Load() = 0;
    virtual void Refresh() = 0;
    virtual void HeaderPressed(int column) = 0;
    virtual void ClearOnClose() = 0;

    // The keyword box, trimmed, becomes LookupKeyword and is searched.
    void Search();
    // OK: closes without a choice on a list without rows; otherwise copies the first cells of the
    // chosen row (row 1 when none was chosen) into Result1.., sets LookupSelected and closes.
    void Choose();
    // The keyword box, trimmed.
    std::string Keyword() const;
    // Adds a status frame below the search frame.
    QGroupBox* AddStatusFrame(const char* objectName, const char* caption);
    int dataRows() const;
    static AMBSystem::GlobalVariables& Globals();
    const std::string& displayName() const;

    std::string lookupName_;
    int chosenRow_ = 1;
    int resultCount_ = 5;  // Result1 to Result5

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    void done(int result) override;

private:
    QGroupBox* searchFrame_ = nullptr;
    QLineEdit* txtSearch_ = nullptr;
    QVBoxLayout* statusArea_ = nullptr;
    GridView* grid_ = nullptr;
    QLabel* lblRecordCount_ = nullptr;
    bool loaded_ = false;
};

}  // namespace Toolkit
