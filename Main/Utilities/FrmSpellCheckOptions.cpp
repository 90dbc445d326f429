/*
 * Lets the user view and change the spelling and thesaurus options, and carries them between the
 * stored row, the controls, the program's globals and the live spell checker. Loading runs in that
 * order: the row is read into a preferences object, shown in the controls, copied to the globals
 * and then applied from the globals to the checker, so the copy must come before the apply. Saving
 * gathers the controls into a fresh preferences object, stores it and then loads again. The tick
 * boxes and the option table are matched purely by position, and the loops for showing, collecting
 * and copying rely on that.
 */
#include "Main/Utilities/FrmSpellCheckOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <iterator>

#include "Components/AMBSystem/SpellCheckPreferences.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/SpellModule.h"
#include "Main/Toolkit/SpellPopups.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Spelling/SpellingError.h"

namespace Utilities {
namespace {

using SpellPreferences = AMBSystem::SpellCheckPreferences;
using ProgramOptions = AMBSystem::GlobalVariables;

constexpr const char* kSpellModule = "AMB.SpellCheckOptions";
constexpr int kFileNameLength = 255;

// One tick box: its stored column and the program's option it sets.
struct SpellOption {
    const char* objectName;
    const char* caption;
    // Pointers to members let one loop read or set each option without naming it, so a table row
    // is enough to show, collect and copy it.
    bool SpellPreferences::*stored;
    bool ProgramOptions::*program;
};

// Entry i belongs to options_[i]. The loops run to the size of that array, seven, so the table
// must have as many entries: a shorter one would be read past its end. Entry 0 must stay "Check
// Spelling", because setEnabledStates takes it as the switch for the others.
constexpr SpellOption kSpellOptions[] = {
    {"chkCheckSpelling", "Check Spelling", &SpellPreferences::CheckSpelling, &ProgramOptions::SpellCheck},
    {"chkSuggest", "Always suggest corrections", &SpellPreferences::Suggest, &ProgramOptions::Suggest},
    {"chkTypingErrorAction", "Hide spelling errors ", &SpellPreferences::TypingErrorAction,
     &ProgramOptions::TypeErrorAction},
    {"chkAutoDialog", "Check spelling as you type", &SpellPreferences::AutoDialog, &ProgramOptions::CheckAsYouType},
    {"chkIgnoreUpperCase", "Ignore words in UPPERCASE", &SpellPreferences::IgnoreUpperCase,
     &ProgramOptions::IgnoreInUpperCase},
    {"chkIgnoreWordsWithNos", "Ignore words with numbers", &SpellPreferences::IgnoreWordsWithNos,
     &ProgramOptions::IgnoreWithNumbers},
    {"chkDontCorrectText", "Don't Correct Text", &SpellPreferences::DontCorrectText, &ProgramOptions::DontCorrectText},
};

constexpr int kCustomDictionaries = 5;  // "Dictionary1" to "Dictionary5", stored as 1 to 5
// The position is the stored value, so a new entry belongs at the end; one put in the middle would
// change what rows already stored mean.
constexpr const char* kThesaurusDialogs[] = {"Thes No Dialog", "Thes English Dialog", "Thes Spanish Dialog",
                                             "Thes German Dialog", "Thes French"};  // stored as 0 to 4
constexpr int kThesaurusDialogCount = static_cast<int>(std::size(kThesaurusDialogs));

// Changes the globals only. ApplyToSpellControls reads them afterwards to bring the checker into
// line.
void CopyToProgram(const SpellPreferences& stored) {
    ProgramOptions& g = Toolkit::Program().Globals;
    for (const SpellOption& option : kSpellOptions) g.*option.program = stored.*option.stored;
    g.CustomDictionary = stored.CustomDictionary;
    g.MainDictFile = stored.MainDictFile;
    g.AutomaticDialog = stored.AutomaticDialog;
    g.MainThesFile = stored.MainThesFile;
}

// The main window's checker and thesaurus take the program's options at once; a file they cannot
// open is told as they tell it, and the rest still applies.
void ApplyToSpellControls() {
    Toolkit::SpellPopups* popups = Toolkit::SpellPopups::Current();
    // Without the popups there is nothing to apply to; the globals already hold the new options.
    if (!popups) return;
    const ProgramOptions& g = Toolkit::Program().Globals;
    try {
        popups->VSThesaurus.setFile(g.MainThesFile);
    } catch (const Spelling::SpellingError& error) {
        // The flag tells a file that was not found from any other spelling error. Exceptions of
        // other types are not caught here and reach the handler in LoadSpellPreferences.
        Toolkit::ShowThesaurusError(error.number() == Spelling::SpellingError::FileNotFound);
    }
    popups->VSThesaurus.DialogMode = g.AutomaticDialog;
    // A try block of its own, so a thesaurus file that failed above does not keep the dictionary
    // from being set.
    try {
        popups->VSSpell.setMainDictionary(g.MainDictFile);
    } catch (const Spelling::SpellingError& error) {
        Toolkit::ShowDictionaryError(error.number() == Spelling::SpellingError::FileNotFound);
    }
    popups->VSSpell.setIgnoreUpperCase(g.IgnoreInUpperCase);
    popups->VSSpell.setIgnoreWithDigits(g.IgnoreWithNumbers);
    popups->VSSpell.setCustomDictionary(g.CustomDictionary);
}

// A stored number outside the list shows its first entry.
int ListPosition(int position, int count) { return position >= 0 && position < count ? position : 0; }

// Adds a captioned list as a new row of the container. The container must already have a box
// layout, since the static_cast does not check it. The container owns the label and the list, and
// its layout takes over the row.
QComboBox& PickList(QWidget& container, const char* objectName, const QString& caption) {
    auto* row = new QHBoxLayout;
    auto* box = new QComboBox(&container);
    box->setObjectName(objectName);
    row->addWidget(new QLabel(caption, &container));
    row->addWidget(box, 1);
    static_cast<QBoxLayout*>(container.layout())->addLayout(row);
    return *box;
}

}  // namespace

FrmSpellCheckOptions::FrmSpellCheckOptions(QWidget* parent)
    : PreferenceForm("FrmSpellCheckOptions", "Spell Check And Theasurus Options", parent) {
    QGroupBox& spelling = addFrame(addTab("&Spell Check Options"), "Spelling");
    for (size_t i = 0; i < options_.size(); ++i)
        options_[i] = &addTickBox(spelling, kSpellOptions[i].objectName, kSpellOptions[i].caption);
    cboCustomDictionary_ = &PickList(spelling, "cboCustomDictionary", "Custom Dictionary");
    // Lets eventFilter see when the focus leaves this list.
    cboCustomDictionary_->installEventFilter(this);
    txtMainDictFile_ = &Toolkit::HiddenBox(*this, "txtMainDictFile", kFileNameLength);
    QGroupBox& thesaurus = addFrame(addTab("Theasurus Options"), "Theasurus");
    cboAutomaticDialog_ = &PickList(thesaurus, "cboAutomaticDialog", "Automatic Dialog");
    txtTheasurus_ = &Toolkit::HiddenBox(*this, "txtTheasurus", kFileNameLength);
    // Connected before the first load, so a change of the box made by loading updates the other
    // controls as a click does.
    connect(options_[0], &QCheckBox::toggled, this, [this] { setEnabledStates(); });

    Toolkit::SetFormPosition(*this);
    // The lists must be filled before loading, because an index can only be selected in a list
    // that has entries. If the load fails before anything is shown, these defaults are what the
    // window displays.
    ClearSpellOptions();
    FillCustomDictionaryList();
    FillThesaurusDialogList();
    LoadSpellPreferences();
}

void FrmSpellCheckOptions::ClearSpellOptions() {
    // Starts at 1, so "Check Spelling" keeps its state.
    for (size_t i = 1; i < options_.size(); ++i) options_[i]->setChecked(false);
}

void FrmSpellCheckOptions::FillCustomDictionaryList() {
    cboCustomDictionary_->clear();
    for (int n = 1; n <= kCustomDictionaries; ++n) cboCustomDictionary_->addItem(QString("Dictionary%1").arg(n));
    cboCustomDictionary_->setCurrentIndex(0);
}

void FrmSpellCheckOptions::FillThesaurusDialogList() {
    cboAutomaticDialog_->clear();
    for (const char* entry : kThesaurusDialogs) cboAutomaticDialog_->addItem(entry);
    cboAutomaticDialog_->setCurrentIndex(0);
}

// Without a row the window shows a new branch's options and the program's stay as they are.
void FrmSpellCheckOptions::LoadSpellPreferences() {
    // SaveRecord hands this remembered row back through Shown, for the check that another user has
    // not changed it meanwhile.
    rememberShownRow("Default_SpellCheck_Preferences");
    auto preferences = Toolkit::NewPreferences<SpellPreferences>();
    // Set before the read, so the object still holds usable options when no row is found.
    preferences.UseNewBranchOptions();
    try {
        const bool stored = preferences.GetDefaultPreferences();
        showOptions(preferences);
        // Only a stored row reaches the program and the checker; the options of a new branch are
        // merely shown.
        if (stored) {
            CopyToProgram(preferences);
            ApplyToSpellControls();
        }
    } catch (const std::exception& error) {
        Toolkit::ReportError(kSpellModule, "Load Preferences", Toolkit::FailureText(error));
    }
    // Needed although the box is connected: toggled is not sent when loading leaves "Check
    // Spelling" as it was, and a failed load may not touch it at all.
    setEnabledStates();
}

void FrmSpellCheckOptions::showOptions(const SpellPreferences& preferences) {
    for (size_t i = 0; i < options_.size(); ++i) options_[i]->setChecked(preferences.*kSpellOptions[i].stored);
    // The stored number counts from 1 and the list from 0: 3 selects index 2, "Dictionary3". A
    // stored 0 becomes -1 and a stored 9 becomes 8, both outside the list, so "Dictionary1" is
    // shown and the next save stores 1.
    cboCustomDictionary_->setCurrentIndex(ListPosition(preferences.CustomDictionary - 1, kCustomDictionaries));
    cboAutomaticDialog_->setCurrentIndex(ListPosition(preferences.AutomaticDialog, kThesaurusDialogCount));
    txtTheasurus_->setText(Toolkit::ToQt(preferences.MainThesFile));
    txtMainDictFile_->setText(Toolkit::ToQt(preferences.MainDictFile));
}

// The reverse of showOptions. Disabled controls are read as well, so turning "Check Spelling" off
// does not lose the other choices.
void FrmSpellCheckOptions::collectOptions(SpellPreferences& preferences) const {
    for (size_t i = 0; i < options_.size(); ++i) preferences.*kSpellOptions[i].stored = options_[i]->isChecked();
    preferences.CustomDictionary = cboCustomDictionary_->currentIndex() + 1;
    preferences.AutomaticDialog = cboAutomaticDialog_->currentIndex();
    preferences.MainDictFile = Toolkit::Trimmed(txtMainDictFile_->text());
    preferences.MainThesFile = Toolkit::Trimmed(txtTheasurus_->text());
}

// The other options follow "Check Spelling"; what they hold stays.
void FrmSpellCheckOptions::setEnabledStates() {
    const bool checking = options_[0]->isChecked();
    for (size_t i = 1; i < options_.size(); ++i) options_[i]->setEnabled(checking);
    // The thesaurus list is not part of this: it stays usable while spelling is off.
    cboCustomDictionary_->setEnabled(checking);
    txtMainDictFile_->setEnabled(checking);
}

// Both names are required even with "Check Spelling" off. Names of blanks alone count as empty, in
// line with the trimming in collectOptions, and the first one missing ends the check, so one
// message appears at most.
bool FrmSpellCheckOptions::ValidateFileNames() {
    const auto refuse = [](const char* text) {
        Prompt::message(text, Toolkit::Program().ProductTitle, Prompt::Buttons::OK);
        return false;
    };
    if (Toolkit::Trimmed(txtMainDictFile_->text()).empty()) return refuse("Please enter a valid dictionary file name");
    if (Toolkit::Trimmed(txtTheasurus_->text()).empty()) return refuse("Please enter a valid thesaurus file name");
    return true;
}

bool FrmSpellCheckOptions::SaveRecord() {
    if (!ValidateFileNames()) return false;
    auto preferences = Toolkit::NewPreferences<SpellPreferences>();
    collectOptions(preferences);
    preferences.Shown = shownRow();
    const bool saved = preferences.SavePreferences();
    // After a refusal for any reason but another user's change, the code goes on to the reload,
    // which replaces the user's choices with the stored ones.
    if (!saved) {
        reportRefusedSave(kSpellModule, "Save Preferences", preferences.ErrDesc());
        Toolkit::SetStatusText(2, "");
        // Refused over another user's change: the user's choices stay to be saved once shown again.
        if (preferences.ErrDesc() == AMBSystem::kRowChangedByAnotherUser) return false;
    }
    // The window, the program and the checker show what is stored, saved or not.
    LoadSpellPreferences();
    // The result of the save alone; a failure while reloading is reported by LoadSpellPreferences
    // and does not alter it.
    return saved;
}

// The checker takes the custom dictionary as soon as the list is left, before any save.
bool FrmSpellCheckOptions::eventFilter(QObject* watched, QEvent* event) {
    // Only the checker is told, not the globals, so the next load that finds a row puts the stored
    // dictionary back. The event still goes on to the base class, and the list handles the loss of
    // focus as usual.
    if (watched == cboCustomDictionary_ && event->type() == QEvent::FocusOut)
        if (Toolkit::SpellPopups* popups = Toolkit::SpellPopups::Current())
            popups->VSSpell.setCustomDictionary(cboCustomDictionary_->currentIndex() + 1);
    return PreferenceForm::eventFilter(watched, event);
}

}  // namespace Utilities
