/*
 * Fills the two pop-up menus and turns a click on an entry into a word left in the Tag of VSSpell
 * or VSThesaurus, or into a correction written to the linked control. The whole-text check and the
 * thesaurus find their target through the shared SpellLink() state, where a linked grid goes
 * before a text box. The thesaurus works in two steps: msynonymsClick saves the grid cell and
 * selection, and thesaurusReplaced returns to them when the control emits Replaced.
 */
#include "Main/Toolkit/SpellPopups.h"

#include <QMenu>
#include <QWidget>

#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/SpellModule.h"
#include "Main/Toolkit/TextBoxes.h"

namespace Toolkit {
namespace {

// The newest object, set by its constructor. When a second object has taken over, the destructor
// of the first leaves this alone.
SpellPopups* current = nullptr;

}  // namespace

SpellPopups::SpellPopups(QWidget& mainWindow) : QObject(&mainWindow), mainWindow_(mainWindow) {
    mpopup = new QMenu("Suggetions", &mainWindow);
    mpopup->setObjectName("mpopup");
    for (size_t i = 0; i < msuggest.size(); ++i) {
        msuggest[i] = mpopup->addAction(QString());
        msuggest[i]->setObjectName(QString("msuggest%1").arg(i));
        // The index is captured by value, so each entry reports its own place: 0 for the misspelt
        // word, 1 to 5 for the suggestions.
        connect(msuggest[i], &QAction::triggered, this, [this, i] { msuggestClick(static_cast<int>(i)); });
    }
    mpopup->addSeparator()->setObjectName("sep1");
    spelling = mpopup->addAction("&Spelling");
    spelling->setObjectName("spelling");
    connect(spelling, &QAction::triggered, this, &SpellPopups::spellingClick);

    synonyms = new QMenu("Synonymspopup", &mainWindow);
    synonyms->setObjectName("synonyms");
    for (size_t i = 0; i < Syno.size(); ++i) {
        Syno[i] = synonyms->addAction("Founds");
        Syno[i]->setObjectName(QString("Syno%1").arg(i));
        connect(Syno[i], &QAction::triggered, this, [this, i] { SynoClick(static_cast<int>(i)); });
    }
    synonyms->addSeparator()->setObjectName("sepsyno");
    msynonyms = synonyms->addAction("Thesaurus");
    msynonyms->setObjectName("msynonyms");
    connect(msynonyms, &QAction::triggered, this, &SpellPopups::msynonymsClick);

    connect(&VSThesaurus, &ThesaurusControl::Replaced, this, &SpellPopups::thesaurusReplaced);
    ShowPopup = [](QMenu& menu, const QPoint& at) { menu.exec(at); };
    current = this;
}

SpellPopups::~SpellPopups() {
    if (current == this) current = nullptr;
}

SpellPopups* SpellPopups::Current() { return current; }

void SpellPopups::msuggestClick(int index) {
    if (index == 0) {
        // Entry 0 is the word itself, so no replacement is left in Tag.
        VSSpell.Tag.clear();
        VSSpell.IgnoreWord = true;
        return;
    }
    const auto& suggestions = VSSpell.Suggestions();
    // Entry 1 stands for suggestions[0]. With three suggestions a click on entry 4 tests 3 < 3,
    // and Tag keeps its value.
    if (index - 1 < static_cast<int>(suggestions.size())) VSSpell.Tag = suggestions[index - 1];
}

// The whole text of the linked control, checked in the checker's own dialog.
void SpellPopups::spellingClick() {
    // A word already waiting in Tag goes before the check of the whole text.
    if (!VSSpell.Tag.empty()) return;
    SpellLinkState& link = SpellLink();
    VSSpell.DialogMode = 1;
    VSSpell.Suggest = true;
    if (link.IsGridLinked && link.LinkedGrid) {
        GridView& grid = *link.LinkedGrid;
        // Remembered before the check, so that the corrected text goes back to the cell it came
        // from, whichever cell is current afterwards.
        const int row = grid.grid().currentRow(), col = grid.grid().currentColumn();
        std::string text = grid.EditText();
        // The text goes in and comes back corrected in the same variable. It is written to the
        // cell only for a result above 0.
        if (VSSpell.CheckText(text, &mainWindow_) > 0) {
            grid.grid().setCurrentCell(row, col);
            grid.EditCell();
            grid.setEditText(text);
            // Counted on the QString, because std::string would count UTF-8 bytes: "é" is one
            // position but two bytes.
            grid.setEditSelStart(static_cast<int>(QString::fromStdString(text).size()));
            grid.FinishEditing();
        }
    } else if (QWidget* box = link.LinkedTextBox) {
        std::string text = BoxText(*box).toStdString();
        if (VSSpell.CheckText(text, &mainWindow_) > 0) {
            const QString corrected = PaddedReplacement(QString::fromStdString(text),
                                                        link.SavedSelStart + link.SavedSelLength);
            SetBoxText(*box, corrected);
            // One past the trimmed text: "word " trims to 4 characters, so the caret goes to 5,
            // behind the blank.
            SetBoxCursor(*box, static_cast<int>(corrected.trimmed().size()) + 1);
        }
    }
    // Both branches come through here, so mode 1 lasts for this one check.
    VSSpell.DialogMode = 0;
}

void SpellPopups::SynoClick(int index) {
    if (VSThesaurus.EntryCount() != 0 && index < VSThesaurus.EntryCount()) VSThesaurus.Tag = VSThesaurus.Entry(index);
}

void SpellPopups::msynonymsClick() {
    SpellLinkState& link = SpellLink();
    VSThesaurus.DialogMode = Program().Globals.AutomaticDialog;
    QString word;
    if (link.IsGridLinked && link.LinkedGrid) {
        GridView& grid = *link.LinkedGrid;
        // Looking up may end the cell's editing, so the place is kept for thesaurusReplaced. A
        // text box needs no such copy, as it holds its own selection.
        link.SavedCol = grid.grid().currentColumn();
        link.SavedRow = grid.grid().currentRow();
        link.SavedSelStart = grid.EditSelStart();
        link.SavedSelLength = grid.EditSelLength();
        word = QString::fromStdString(grid.EditSelText());
    } else if (link.SynonymTextBox) {
        word = BoxSelectedText(*link.SynonymTextBox);
    }
    VSThesaurus.LookUp(word.trimmed().toStdString(), &mainWindow_);
}

void SpellPopups::thesaurusReplaced(const QString& word) {
    SpellLinkState& link = SpellLink();
    // A selection such as "big " is looked up as "big" but replaced whole; the added blank keeps
    // the new word apart from the next.
    const QString replacement = word + " ";
    if (link.IsGridLinked && link.LinkedGrid) {
        GridView& grid = *link.LinkedGrid;
        grid.grid().setCurrentCell(link.SavedRow, link.SavedCol);
        // The order matters: the cell is made current, then opened for editing, and only then can
        // the saved selection be set for the new text to replace.
        grid.EditCell();
        grid.setEditSelStart(link.SavedSelStart);
        grid.setEditSelLength(link.SavedSelLength);
        grid.setEditSelText(replacement.toStdString());
    } else if (link.SynonymTextBox) {
        InsertInBox(*link.SynonymTextBox, replacement);
    }
}

}  // namespace Toolkit
