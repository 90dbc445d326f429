#pragma once
// Ties the main window's spell checker and thesaurus to the text box or grid cell editor the user
// works in: links the checker when a hooked control gets the focus or starts a cell edit, offers
// suggestions for a misspelt word and synonyms for a word selected with the right button, and puts
// the chosen word into the text. One link for the whole program: the last caller wins.

#include <QPointer>
#include <QString>

#include <cstdint>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace Toolkit {

class GridView;

struct SpellLinkState {
    QPointer<QWidget> LinkedForm;
    QPointer<QWidget> LinkedTextBox;  // a text box of one line or several; none while a grid is linked
    QPointer<GridView> LinkedGrid;      // none while a text box is linked
    bool IsGridLinked = false;
    QPointer<QWidget> SynonymTextBox;
    int32_t SavedRow = 0;
    int32_t SavedCol = 0;
    int32_t SavedSelStart = 0;
    int32_t SavedSelLength = 0;
};

SpellLinkState& SpellLink();

// With "Check Spelling" on: sets the checker's options and dictionary and links it to the text box,
// or to the grid's cell editor when isGrid.
void LinkSpellChecker(QWidget& form, QWidget* textBox, bool isGrid, GridView* grid);
// A misspelt word of the linked control, at the user's request: offers its suggestions (up to five)
// in the pop-up and puts in the one the user chooses; nothing else ever changes the text. True
// when the pop-up was offered.
bool ShowSpellSuggestions(int32_t wordStart, int32_t wordLength);
// The user asked (the right button or the menu key) about a position of a text box, or of the grid's
// cell editor: links the control and offers the suggestions of the misspelt word there. False when
// that word is spelt right, or checking is off.
bool OfferSpellSuggestionsAt(QWidget& form, QWidget* textBox, GridView* grid, int position);
// On the right button with a selection: offers up to five synonyms of it in the pop-up and
// replaces the selection with the one chosen, followed by one blank. True when it went through.
bool ShowSynonyms(QWidget& form, QWidget* textBox, bool isGrid, GridView* grid, int button, int32_t topOffset,
                  int32_t leftOffset);

// The checker's failure on its main dictionary: the file was not found, or it could not be opened.
void ShowDictionaryError(bool notFound);
// The thesaurus's failure: its file was not found, or it could not be opened.
void ShowThesaurusError(bool notFound);

// A suggestion shorter than the word it replaces is padded with blanks to the word's length.
QString PaddedReplacement(const QString& replacement, int wordLength);

// Hooks a form's text box, of one line or several (link on focus, synonyms of a selection on the right
// button, else the spelling of the word under it), or grid (the same over its cell editor; link when
// a cell edit starts).
void HookSpelling(QWidget& form, QLineEdit& textBox);
void HookSpelling(QWidget& form, QPlainTextEdit& textBox);
void HookSpelling(QWidget& form, GridView& grid);

}  // namespace Toolkit
