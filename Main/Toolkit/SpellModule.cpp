/*
 * Connects form controls to the shared checker and thesaurus through event filters and grid
 * callbacks. A focus change or a starting cell edit goes to LinkSpellChecker, which records the
 * target in the one SpellLinkState. A right press goes first to ShowSynonyms; when that handles
 * nothing, the context menu event leads to OfferSpellSuggestionsAt, which links again, finds the
 * word and passes it to ShowSpellSuggestions. The pop-ups answer through Tag and IgnoreWord, which
 * are read as soon as ShowPopup returns and then cleared, so this code relies on ShowPopup waiting
 * for the user's choice.
 */
#include "Main/Toolkit/SpellModule.h"

#include <QChildEvent>
#include <QContextMenuEvent>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/SpellPopups.h"
#include "Main/Toolkit/TextBoxes.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Spelling/SpellingError.h"

#include <utility>

namespace Toolkit {
namespace {

void ShowCritical(const std::string& text) {
    Prompt::message(text, Program().ProductTitle, Prompt::Buttons::OK, Prompt::Icon::Critical);
}

QString Trimmed(const QString& text) { return text.trimmed(); }

// A grid is asked for its editor on each call instead of the editor being stored. The result is
// null when the grid has no line edit or the linked widget is gone, so callers must test it.
QWidget* LinkedEditor(const SpellLinkState& link) {
    if (link.IsGridLinked) return link.LinkedGrid ? qobject_cast<QLineEdit*>(link.LinkedGrid->Editor()) : nullptr;
    return link.LinkedTextBox;
}

// Puts text in place of the stretch of the linked control.
void ReplaceInLinked(int start, int length, const QString& text) {
    QWidget* editor = LinkedEditor(SpellLink());
    if (!editor) return;
    SelectInBox(*editor, start, length);
    InsertInBox(*editor, text);
}

// The text position a context menu asks about: under the mouse, or the caret for the menu key.
// A box of several lines gets the event in its viewport, in the viewport's coordinates.
int ContextPosition(QWidget& box, QObject* watched, QEvent& event) {
    const auto& menu = static_cast<QContextMenuEvent&>(event);
    if (menu.reason() == QContextMenuEvent::Keyboard) return BoxCursor(box);
    if (auto* line = qobject_cast<QLineEdit*>(&box)) return line->cursorPositionAt(menu.pos());
    if (auto* area = qobject_cast<QPlainTextEdit*>(&box)) {
        // An event filtered from the viewport already has viewport coordinates; one sent to the
        // box itself is mapped first, because cursorForPosition() expects them.
        const QPoint at = watched == area->viewport() ? menu.pos() : area->viewport()->mapFrom(&box, menu.pos());
        return area->cursorForPosition(at).position();
    }
    return BoxCursor(box);
}

QPoint BelowControl(QWidget& widget) {
    return widget.mapToGlobal(QPoint(0, widget.height()));
}

// Fills the pop-up from the last LookUp. Hiding every entry first keeps words of a longer earlier
// list from showing; synonyms beyond the number of entries are dropped.
void FillSynonyms(SpellPopups& popups) {
    for (QAction* entry : popups.Syno) entry->setVisible(false);
    const ThesaurusControl& thesaurus = popups.VSThesaurus;
    if (thesaurus.EntryCount() == 0) {
        popups.Syno[0]->setText("No Match");
        popups.Syno[0]->setVisible(true);
        return;
    }
    for (int i = 0; i < thesaurus.EntryCount() && i < static_cast<int>(popups.Syno.size()); ++i) {
        popups.Syno[i]->setText(QString::fromStdString(thesaurus.Entry(i)));
        popups.Syno[i]->setVisible(true);
    }
}

// Saves the cell and the selection before the pop-up runs, because the cell edit may be over when
// it closes; the cell is then edited anew and the selection set again. False means there was no
// selection, which lets GridEditorHook offer spelling instead. True does not mean that a synonym
// was chosen.
bool SynonymsForGrid(SpellPopups& popups, QWidget& form, GridView& grid) {
    SpellLinkState& link = SpellLink();
    link.LinkedGrid = &grid;
    link.LinkedForm = &form;
    const QString selected = QString::fromStdString(grid.EditSelText());
    if (selected.isEmpty()) return false;
    popups.VSThesaurus.DialogMode = 0;
    link.SavedCol = grid.grid().currentColumn();
    link.SavedRow = grid.grid().currentRow();
    link.SavedSelStart = grid.EditSelStart();
    link.SavedSelLength = grid.EditSelLength();
    // Looked up without its surrounding blanks, yet replaced as a whole: with "big " selected and
    // "large" chosen, all four characters give way to "large ".
    popups.VSThesaurus.LookUp(Trimmed(selected).toStdString());
    FillSynonyms(popups);
    popups.ShowPopup(*popups.synonyms, grid.viewport()->mapToGlobal(grid.visualRect(grid.currentIndex()).bottomLeft()));
    // Back on the cell of the word, editing, whatever moved meanwhile.
    if (grid.IsEditing() &&
        (grid.grid().currentRow() != link.SavedRow || grid.grid().currentColumn() != link.SavedCol))
        grid.FinishEditing();
    grid.grid().setCurrentCell(link.SavedRow, link.SavedCol);
    grid.EditCell();
    if (!popups.VSThesaurus.Tag.empty()) {
        grid.setEditSelStart(link.SavedSelStart);
        grid.setEditSelLength(link.SavedSelLength);
        grid.setEditSelText(popups.VSThesaurus.Tag + " ");
        popups.VSThesaurus.Tag.clear();
    }
    return true;
}

bool SynonymsForTextBox(SpellPopups& popups, QWidget& form, QWidget& box) {
    SpellLinkState& link = SpellLink();
    link.LinkedForm = &form;
    link.SynonymTextBox = &box;
    // Start and text are read before the box is disabled, since the replacement further down needs
    // the selection as the user made it.
    const int start = BoxSelectionStart(box);
    const QString selected = BoxSelectedText(box);
    box.setEnabled(false);
    popups.VSThesaurus.DialogMode = 0;
    popups.VSThesaurus.LookUp(Trimmed(selected).toStdString());
    FillSynonyms(popups);
    popups.ShowPopup(*popups.synonyms, box.mapToGlobal(QPoint(box.width() / 2, box.height())));
    box.setEnabled(true);
    // Disabling the box took the focus away, so it has to be given back. On a hooked box this also
    // links the checker again through FocusIn.
    box.setFocus();
    if (!popups.VSThesaurus.Tag.empty()) {
        SelectInBox(box, start, static_cast<int>(selected.size()));
        InsertInBox(box, QString::fromStdString(popups.VSThesaurus.Tag + " "));
        popups.VSThesaurus.Tag.clear();
    }
    return true;
}

// The hooks of one control.
class SpellHook : public QObject {
public:
    SpellHook(QWidget& form, QWidget& box) : QObject(&box), form_(&form), box_(&box) {
        box.installEventFilter(this);
        // A box of several lines takes its mouse presses in its viewport.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(&box)) area->viewport()->installEventFilter(this);
    }

protected:
    // Returning true stops the event; false passes it on to the box. Both pointers are tested
    // because the form or the box may already be destroyed.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!form_ || !box_) return false;
        if (event->type() == QEvent::FocusIn) LinkSpellChecker(*form_, box_, false, nullptr);
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* press = static_cast<QMouseEvent*>(event);
            const int button = press->button() == Qt::RightButton ? 2 : 1;
            // Decided before the pop-up runs, since choosing a synonym replaces the selection. A
            // right press on a selection is consumed, and the flag has the context menu event that
            // follows consumed as well, so no second menu opens after the synonyms.
            swallowMenu_ = button == 2 && BoxHasSelection(*box_);
            ShowSynonyms(*form_, box_, false, nullptr, button, box_->y(), 0);
            return swallowMenu_;
        }
        if (event->type() == QEvent::ContextMenu) {
            // Reading the flag also resets it, so one press swallows one menu only.
            if (std::exchange(swallowMenu_, false)) return true;
            // False when nothing was offered, for example on a correctly spelt word; the box then
            // shows its own menu.
            return OfferSpellSuggestionsAt(*form_, box_, nullptr, ContextPosition(*box_, watched, *event));
        }
        return false;
    }

private:
    QPointer<QWidget> form_;
    QPointer<QWidget> box_;
    bool swallowMenu_ = false;
};

// A grid's right button reaches ShowSynonyms also over its cell editor, which would otherwise
// take the press and offer its own menu.
class GridEditorHook : public QObject {
public:
    GridEditorHook(QWidget& form, GridView& grid) : QObject(&grid), form_(&form), grid_(&grid) {
        grid.viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!form_ || !grid_) return false;
        // Cell editors appear later as children of the viewport, so they are hooked on arrival. At
        // ChildPolished the child is fully constructed; at ChildAdded its constructor may still be
        // running and the cast to QLineEdit would fail.
        if (event->type() == QEvent::ChildPolished && watched == grid_->viewport()) {
            if (auto* editor = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(event)->child()))
                editor->installEventFilter(this);
            return false;
        }
        if (!qobject_cast<QLineEdit*>(watched)) return false;
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            // When ShowSynonyms handled nothing, the flag has the context menu event after this
            // press offer spelling instead. The press is consumed either way, so the editor does
            // not move its caret or selection.
            offerSuggestions_ = !ShowSynonyms(*form_, nullptr, true, grid_, 2, 0, 0);
            return true;
        }
        if (event->type() != QEvent::ContextMenu) return false;
        // Without a selection to look up, the right button offers the spelling of the word under it.
        auto& editor = *static_cast<QLineEdit*>(watched);
        if (std::exchange(offerSuggestions_, false) || static_cast<QContextMenuEvent*>(event)->reason() ==
                                                           QContextMenuEvent::Keyboard)
            OfferSpellSuggestionsAt(*form_, nullptr, grid_, ContextPosition(editor, watched, *event));
        // Consumed whether or not anything was offered, so the line edit's own menu stays away.
        return true;
    }

private:
    QPointer<QWidget> form_;
    QPointer<GridView> grid_;
    bool offerSuggestions_ = false;
};

}  // namespace

// Made on first use and shared by all hooks. Its QPointer members turn null when their widget is
// destroyed, so test them before use.
SpellLinkState& SpellLink() {
    static SpellLinkState state;
    return state;
}

// For a word of five characters "cat" comes back with two blanks added; a replacement of the same
// length or longer is returned unchanged.
QString PaddedReplacement(const QString& replacement, int wordLength) {
    return replacement.size() < wordLength ? replacement.leftJustified(wordLength, ' ') : replacement;
}

void LinkSpellChecker(QWidget& form, QWidget* textBox, bool isGrid, GridView* grid) {
    const auto& globals = Program().Globals;
    SpellPopups* popups = SpellPopups::Current();
    if (!globals.SpellCheck || !popups) return;
    try {
        // Options and dictionary come before the link is touched, so that a dictionary error
        // leaves SpellLinkState as it was.
        popups->VSSpell.setIgnoreUpperCase(globals.IgnoreInUpperCase);
        popups->VSSpell.setIgnoreWithDigits(globals.IgnoreWithNumbers);
        popups->VSSpell.setMainDictionary(globals.MainDictFile);
    } catch (const Spelling::SpellingError& error) {
        // The checker stays with the control it had.
        ShowDictionaryError(error.number() == Spelling::SpellingError::FileNotFound);
        return;
    }
    SpellLinkState& link = SpellLink();
    link.LinkedForm = &form;
    // Setting one target clears the other, so IsGridLinked agrees with the pointer that is set;
    // LinkedEditor chooses by that flag.
    if (isGrid && grid) {
        link.LinkedGrid = grid;
        link.IsGridLinked = true;
        popups->VSSpell.link(*grid);
        link.LinkedTextBox = nullptr;
    } else if (textBox) {
        link.IsGridLinked = false;
        link.LinkedTextBox = textBox;
        popups->VSSpell.link(*textBox);
        link.LinkedGrid = nullptr;
    }
}

// Works on whatever control is linked, so the span must come from that control's text. Gives false
// without a pop-up when CheckAsYouType or SpellCheck is off, or when no pop-ups or no editor
// exist.
bool ShowSpellSuggestions(int32_t wordStart, int32_t wordLength) {
    SpellLinkState& link = SpellLink();
    link.SavedSelStart = wordStart;
    link.SavedSelLength = wordLength;
    const auto& globals = Program().Globals;
    SpellPopups* popups = SpellPopups::Current();
    QWidget* editor = LinkedEditor(link);
    if (!globals.CheckAsYouType || !globals.SpellCheck || !popups || !editor) return false;
    SpellCheckControl& checker = popups->VSSpell;
    checker.Suggest = globals.Suggest;
    checker.TypingErrorAction = globals.TypeErrorAction ? 3 : 0;
    checker.DontCorrect = globals.DontCorrectText;
    checker.setCustomDictionary(globals.CustomDictionary);
    checker.DialogMode = 0;
    const QString word = BoxText(*editor).mid(wordStart, wordLength);
    checker.CheckWord(word.toStdString());
    const auto& suggestions = checker.Suggestions();
    // Even a single suggestion is only offered: what the user typed changes only by their choice.
    for (size_t i = 1; i < popups->msuggest.size(); ++i) popups->msuggest[i]->setVisible(false);
    popups->msuggest[0]->setText(word + " (not in dictionary)");
    // Suggestion j - 1 goes into entry j, because entry 0 is the heading. Entries without a
    // suggestion stay hidden, and suggestions beyond the last entry are dropped.
    for (size_t j = 1; j <= suggestions.size() && j < popups->msuggest.size(); ++j) {
        popups->msuggest[j]->setText(QString::fromStdString(suggestions[j - 1]));
        popups->msuggest[j]->setVisible(true);
    }
    // Both answers are reset before the pop-up opens, so what is read after it can only come from
    // this choice.
    checker.Tag.clear();
    checker.IgnoreWord = false;
    popups->ShowPopup(*popups->mpopup, BelowControl(*editor));
    if (checker.IgnoreWord) checker.Ignore(word.toStdString());
    checker.IgnoreWord = false;
    // Fetched again because the editor may have closed while the pop-up was open; the chosen word
    // is then dropped.
    editor = LinkedEditor(link);
    if (!checker.Tag.empty() && editor) {
        const QString replacement = PaddedReplacement(QString::fromStdString(checker.Tag), wordLength);
        ReplaceInLinked(wordStart, wordLength, replacement);
        // The caret goes behind the padding too: a word at 4 replaced by five characters leaves it
        // at 9.
        if (!link.IsGridLinked) SetBoxCursor(*editor, wordStart + static_cast<int>(replacement.size()));
    }
    checker.Tag.clear();
    return true;
}

bool OfferSpellSuggestionsAt(QWidget& form, QWidget* textBox, GridView* grid, int position) {
    SpellPopups* popups = SpellPopups::Current();
    if (!popups) return false;
    // Links on every request, so the current options and dictionary apply even if they changed
    // after the box got the focus.
    LinkSpellChecker(form, textBox, grid != nullptr, grid);
    QWidget* editor = LinkedEditor(SpellLink());
    // LinkSpellChecker returns no result, so its failure is seen from the link: there is no
    // editor, or it is still another box.
    if (!editor || (textBox && editor != textBox)) return false;  // checking is off, or no dictionary
    const auto word = popups->VSSpell.MisspeltWordAt(BoxText(*editor), position);
    return word && ShowSpellSuggestions(word->start, word->length);
}

bool ShowSynonyms(QWidget& form, QWidget* textBox, bool isGrid, GridView* grid, int button, int32_t, int32_t) {
    SpellPopups* popups = SpellPopups::Current();
    if (!popups) return false;
    SpellLink().IsGridLinked = isGrid;
    try {
        popups->VSThesaurus.setFile(Program().Globals.MainThesFile);
    } catch (const Spelling::SpellingError& error) {
        ShowThesaurusError(error.number() == Spelling::SpellingError::FileNotFound);
        return false;
    }
    // The hooks pass 2 for the right button. Any other press ends here, after the thesaurus file
    // has been set.
    if (button != 2) return false;
    if (isGrid && grid) return SynonymsForGrid(*popups, form, *grid);
    if (!isGrid && textBox && BoxHasSelection(*textBox)) return SynonymsForTextBox(*popups, form, *textBox);
    return false;
}

void ShowDictionaryError(bool notFound) {
    if (notFound)
        ShowCritical("ERR_MAINDICTFILENOTFOUND\r\n VSSpell could not find the main dictionary file.");
    else
        ShowCritical("ERR_CANNOTOPENMAINDICTFIL\r\nVSSpell could not open the main dictionary file.");
}

void ShowThesaurusError(bool notFound) {
    if (notFound)
        ShowCritical("MAIN_THES_FILE_NOT_FOUND\r\nMain Thesaurus File specified was not found.\r\n"
                     "Specify a valid main thesaurus file");
    else
        ShowCritical("CANNOT_OPEN_MAIN_THES_FILE\r\nApplication could not open the main thesaurus file.\r\n"
                     "Makes sure that there are enough file handles available \r\n"
                     "and the file is not locked by another process.");
}

// The hook's constructor makes the box its parent, so the box deletes it and nobody else may.
void HookSpelling(QWidget& form, QLineEdit& textBox) { new SpellHook(form, textBox); }
void HookSpelling(QWidget& form, QPlainTextEdit& textBox) { new SpellHook(form, textBox); }

// Wraps the grid's BeforeEdit and BeforeMouseDown, calling the handlers already set first.
// Assigning either of them after this call would drop the hook, so a form must set its own
// handlers before hooking.
void HookSpelling(QWidget& form, GridView& grid) {
    new GridEditorHook(form, grid);
    QPointer<QWidget> owner(&form);
    auto beforeEdit = grid.BeforeEdit;
    grid.BeforeEdit = [beforeEdit, owner, &grid](int row, int col, bool& cancel) {
        if (beforeEdit) beforeEdit(row, col, cancel);
        // An edit refused by the earlier handler leaves the checker linked where it was.
        if (!cancel && owner) LinkSpellChecker(*owner, nullptr, true, &grid);
    };
    auto beforeMouseDown = grid.BeforeMouseDown;
    grid.BeforeMouseDown = [beforeMouseDown, owner, &grid](Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x,
                                                           int y, bool& cancel) {
        if (beforeMouseDown) beforeMouseDown(buttons, shift, x, y, cancel);
        const bool right = buttons & Qt::RightButton;
        if (owner) ShowSynonyms(*owner, nullptr, true, &grid, right ? 2 : 1, 0, 0);
        // Set after the earlier handler has run, so a right press ends up cancelled whatever that
        // handler decided and whether or not synonyms were offered.
        if (right) cancel = true;
    };
}

}  // namespace Toolkit
