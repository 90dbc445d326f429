#pragma once
// The spelling and thesaurus options of the current company and branch. Loading and every save
// copy the stored row into the program's options and into the main window's spell checker and
// thesaurus; a branch without a row shows a new branch's options, and its first save adds the row.

#include <array>

#include "Main/Toolkit/PreferenceForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace AMBSystem {
class SpellCheckPreferences;
}

namespace Utilities {

class FrmSpellCheckOptions : public Toolkit::PreferenceForm {
    Q_OBJECT
public:
    explicit FrmSpellCheckOptions(QWidget* parent = nullptr);

    // Stores the options shown, then shows, and applies, what is stored.
    bool SaveRecord() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ClearSpellOptions();
    void FillCustomDictionaryList();
    void FillThesaurusDialogList();
    void LoadSpellPreferences();
    bool ValidateFileNames();
    void setEnabledStates();
    void showOptions(const AMBSystem::SpellCheckPreferences& preferences);
    void collectOptions(AMBSystem::SpellCheckPreferences& preferences) const;

    // In the order of the option table: chkCheckSpelling first.
    std::array<QCheckBox*, 7> options_{};
    QComboBox* cboCustomDictionary_ = nullptr;
    QComboBox* cboAutomaticDialog_ = nullptr;
    QLineEdit* txtMainDictFile_ = nullptr;
    QLineEdit* txtTheasurus_ = nullptr;
};

}  // namespace Utilities
