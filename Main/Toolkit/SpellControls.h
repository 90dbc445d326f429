#pragma once
// The program's one spell checker and one thesaurus, as the main window owns them and the spell
// module drives them: options, dictionary files, the control they are linked to, the words they
// offer and the one-shot Tag through which a pop-up entry hands its word back.

#include <QObject>
#include <QPointer>

#include <optional>
#include <string>
#include <vector>

#include "Platform/Spelling/SpellChecker.h"
#include "Platform/Spelling/Thesaurus.h"

namespace Toolkit {

class GridView;

// Checks the words of the linked text box or grid cell editor. It never acts while the user types:
// a misspelt word is offered for correction only when the user asks for it.
class SpellCheckControl : public QObject {
    Q_OBJECT
public:
    explicit SpellCheckControl(QObject* parent = nullptr);

    // Opens the named main dictionary (the folder "dictionary" of the program, or the system's
    // for the stored name). Throws Spelling::SpellingError; the open one stays then.
    void setMainDictionary(const std::string& name);
    void setIgnoreUpperCase(bool on) { checker_.IgnoreUpperCase = on; }
    void setIgnoreWithDigits(bool on) { checker_.IgnoreWithDigits = on; }
    bool Suggest = false;
    int TypingErrorAction = 0;  // kept for the stored options; nothing is ever put in unasked
    bool DontCorrect = false;
    int DialogMode = 0;  // 1 while the whole-text check runs in the checker's dialog
    int CustomDictionary = 0;
    std::string CustomDictionaryFile;
    // Number n is the file "dictionary<n>.dct" of the folder "dictionary" of the program.
    void setCustomDictionary(int number);
    // Set by the pop-up's heading entry: the word stays as typed and is not offered again.
    bool IgnoreWord = false;
    // The suggestion a pop-up entry chose, until the spell module puts it in.
    std::string Tag;

    // Linking moves the check to that control (a text box, one line or several, or a grid's cell
    // editor); the previous one is left alone.
    void link(QWidget& box) { linked_ = &box; }
    void link(GridView& grid);
    QWidget* linked() const { return linked_; }

    // The misspelt word of the text that the position touches (inside it or just after its end),
    // as a span of UTF-16 positions; none when that word is spelt right or was ignored.
    std::optional<Spelling::WordSpan> MisspeltWordAt(const QString& text, int position) const;
    void Ignore(const std::string& word) { ignored_.push_back(word); }

    // Examines a word: fills the suggestions and remembers it as the current word.
    void CheckWord(const std::string& word);
    const std::string& CurrentWord() const { return currentWord_; }
    const std::vector<std::string>& Suggestions() const { return suggestions_; }

    // Checks a whole text in the checker's own dialog, one misspelt word at a time; the corrected
    // text and the number of words changed.
    int CheckText(std::string& text, QWidget* parent);

private:
    Spelling::SpellChecker checker_;
    std::string dictionaryName_;
    std::string currentWord_;
    std::vector<std::string> suggestions_;
    std::vector<std::string> ignored_;
    QPointer<QWidget> linked_;
};

// Looks words up for their synonyms; in a dialog mode other than 0 it opens its own dialog, whose
// Replace hands the chosen word on through Replaced.
class ThesaurusControl : public QObject {
    Q_OBJECT
public:
    explicit ThesaurusControl(QObject* parent = nullptr);

    // Opens the named thesaurus (the folder "Thesaurus" of the program, or the system's for the
    // stored name). Throws Spelling::SpellingError.
    void setFile(const std::string& name);
    int DialogMode = 0;
    std::string Tag;

    // Looks the word up; in a dialog mode the dialog opens on it.
    void LookUp(const std::string& word, QWidget* parent = nullptr);
    int EntryCount() const { return static_cast<int>(entries_.size()); }
    const std::string& Entry(int index) const { return entries_.at(index); }

signals:
    void Replaced(const QString& replacement);

private:
    Spelling::Thesaurus thesaurus_;
    std::string fileName_;
    std::vector<std::string> entries_;
};

}  // namespace Toolkit
