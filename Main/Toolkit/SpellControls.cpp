/*
 * Wraps spell checking and synonym look-up for the rest of the toolkit, with two modal dialogs
 * private to these controls. A control skips reopening a file that is already open under the same
 * name, so callers can set it before every use. CheckWord and LookUp leave their results in the
 * control for the caller to fetch afterwards, while CheckText and a LookUp in dialog mode hold the
 * caller until the user has finished with the dialog.
 */
#include "Main/Toolkit/SpellControls.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ProgramFolder.h"
#include "Main/Toolkit/TextBoxes.h"
#include "Platform/Spelling/DictionaryFiles.h"

namespace Toolkit {
namespace {

std::string Utf8(const QString& text) { return text.toStdString(); }
QString Qt8(const std::string& text) { return QString::fromStdString(text); }

std::u32string Characters(const QString& text) {
    const QList<uint> units = text.toUcs4();
    return std::u32string(units.begin(), units.end());
}

// One misspelt word at a time, with its suggestions: Change puts in the chosen or typed word,
// Ignore leaves it, Cancel ends the check keeping what was changed.
class SpellCheckDialog : public QDialog {
public:
    SpellCheckDialog(QWidget* parent) : QDialog(parent) {
        setObjectName("SpellCheckDialog");
        setWindowTitle("Spelling");
        lblWord = new QLabel(this);
        lblWord->setObjectName("lblWord");
        txtChangeTo = new QLineEdit(this);
        txtChangeTo->setObjectName("txtChangeTo");
        lstSuggestions = new QListWidget(this);
        lstSuggestions->setObjectName("lstSuggestions");
        auto* buttons = new QDialogButtonBox(this);
        auto* change = buttons->addButton("&Change", QDialogButtonBox::AcceptRole);
        change->setObjectName("cmdChange");
        auto* ignore = buttons->addButton("&Ignore", QDialogButtonBox::ActionRole);
        ignore->setObjectName("cmdIgnore");
        buttons->addButton(QDialogButtonBox::Cancel);
        // Each button ends the dialog with its own code, so that ask() can tell Change from
        // Ignore; Cancel and Escape give QDialog::Rejected.
        connect(change, &QPushButton::clicked, this, [this] { done(kChange); });
        connect(ignore, &QPushButton::clicked, this, [this] { done(kIgnore); });
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(lstSuggestions, &QListWidget::currentTextChanged, txtChangeTo, &QLineEdit::setText);
        auto* layout = new QGridLayout(this);
        layout->addWidget(new QLabel("Not in dictionary:", this), 0, 0);
        layout->addWidget(lblWord, 0, 1);
        layout->addWidget(new QLabel("Change to:", this), 1, 0);
        layout->addWidget(txtChangeTo, 1, 1);
        layout->addWidget(lstSuggestions, 2, 0, 1, 2);
        layout->addWidget(buttons, 3, 0, 1, 2);
    }
    // Both codes keep clear of QDialog::Rejected (0) and QDialog::Accepted (1).
    static constexpr int kChange = 2;
    static constexpr int kIgnore = 3;

    int ask(const QString& word, const std::vector<std::string>& suggestions) {
        lblWord->setText(word);
        lstSuggestions->clear();
        for (const std::string& s : suggestions) lstSuggestions->addItem(Qt8(s));
        // Filled last, since clearing a list that has a current row sends an empty text to this
        // box. Without suggestions the typed word itself stands here, and Change on an unaltered
        // word counts as no change in CheckText.
        txtChangeTo->setText(suggestions.empty() ? word : Qt8(suggestions.front()));
        return exec();
    }
    QString changeTo() const { return txtChangeTo->text(); }

private:
    QLabel* lblWord;
    QLineEdit* txtChangeTo;
    QListWidget* lstSuggestions;
};

// The meanings of a word with their synonyms; Replace takes the word in the replacement box.
class ThesaurusDialog : public QDialog {
public:
    ThesaurusDialog(const std::vector<Spelling::Meaning>& meanings, const QString& word, QWidget* parent)
        : QDialog(parent), meanings_(meanings) {
        setObjectName("ThesaurusDialog");
        setWindowTitle("Thesaurus");
        lstMeanings = new QListWidget(this);
        lstMeanings->setObjectName("lstMeanings");
        lstSynonyms = new QListWidget(this);
        lstSynonyms->setObjectName("lstSynonyms");
        txtReplace = new QLineEdit(word, this);
        txtReplace->setObjectName("txtReplace");
        auto* buttons = new QDialogButtonBox(this);
        buttons->addButton("&Replace", QDialogButtonBox::AcceptRole)->setObjectName("cmdReplace");
        buttons->addButton(QDialogButtonBox::Cancel);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        for (const auto& meaning : meanings_) lstMeanings->addItem(Qt8(meaning.heading));
        // The row is -1 when no meaning is current; the synonym list then just stays empty.
        connect(lstMeanings, &QListWidget::currentRowChanged, this, [this](int row) {
            lstSynonyms->clear();
            if (row >= 0)
                for (const std::string& s : meanings_.at(row).synonyms) lstSynonyms->addItem(Qt8(s));
        });
        connect(lstSynonyms, &QListWidget::currentTextChanged, txtReplace, &QLineEdit::setText);
        // Comes after the connection above, so that the first meaning's synonyms are already
        // listed when the dialog opens.
        if (!meanings_.empty()) lstMeanings->setCurrentRow(0);
        auto* layout = new QGridLayout(this);
        layout->addWidget(new QLabel("Meanings:", this), 0, 0);
        layout->addWidget(new QLabel("Synonyms:", this), 0, 1);
        layout->addWidget(lstMeanings, 1, 0);
        layout->addWidget(lstSynonyms, 1, 1);
        layout->addWidget(new QLabel("Replace with:", this), 2, 0);
        layout->addWidget(txtReplace, 2, 1);
        layout->addWidget(buttons, 3, 0, 1, 2);
    }
    QString replacement() const { return txtReplace->text(); }

private:
    // A copy, since the constructor's argument need not outlive that call; row n of lstMeanings is
    // element n.
    std::vector<Spelling::Meaning> meanings_;
    QListWidget* lstMeanings;
    QListWidget* lstSynonyms;
    QLineEdit* txtReplace;
};

}  // namespace

SpellCheckControl::SpellCheckControl(QObject* parent) : QObject(parent) {}

void SpellCheckControl::setMainDictionary(const std::string& name) {
    if (checker_.isOpen() && name == dictionaryName_) return;
    checker_.open(Spelling::MainDictionaryBase(name, (ProgramFolder() / "dictionary").string()));
    // Recorded only once open() has returned: if it throws, the old name stays, and asking for the
    // new one again makes another attempt.
    dictionaryName_ = name;
}

// Only records the number and builds the path, so 2 gives "dictionary2.dct"; no file is opened
// here.
void SpellCheckControl::setCustomDictionary(int number) {
    CustomDictionary = number;
    CustomDictionaryFile = (ProgramFolder() / "dictionary" / ("dictionary" + std::to_string(number) + ".dct")).string();
}

// Takes the editor the grid has at this moment. The pointer is a QPointer, so it turns null when
// that widget is destroyed.
void SpellCheckControl::link(GridView& grid) { linked_ = grid.Editor(); }

std::optional<Spelling::WordSpan> SpellCheckControl::MisspeltWordAt(const QString& text, int position) const {
    // The words are found in UTF-16 units, the positions the text boxes count in.
    std::u32string units;
    // Each half of a surrogate pair becomes a plain letter, which keeps index n here equal to
    // position n in the QString.
    for (QChar c : text) units.push_back(c.isHighSurrogate() || c.isLowSurrogate() ? U'x' : char32_t(c.unicode()));
    for (const Spelling::WordSpan& word : Spelling::Words(units)) {
        // Both ends count: a word at 4 with length 3 is touched by positions 4 to 7. The first
        // word touched decides the result.
        if (position < word.start || position > word.start + word.length) continue;
        const std::string typed = Utf8(text.mid(word.start, word.length));
        // Ignored words are compared exactly, so ignoring "Abc" does not cover "abc".
        if (checker_.check(typed) || std::find(ignored_.begin(), ignored_.end(), typed) != ignored_.end())
            return std::nullopt;
        return word;
    }
    return std::nullopt;
}

void SpellCheckControl::CheckWord(const std::string& word) {
    currentWord_ = word;
    // A correctly spelt word empties the list, so no suggestions of the previous word remain.
    suggestions_ = checker_.check(word) ? std::vector<std::string>{} : checker_.suggest(word);
}

int SpellCheckControl::CheckText(std::string& text, QWidget* parent) {
    QString current = Qt8(text);
    int changes = 0;
    SpellCheckDialog dialog(parent);
    int shift = 0;  // how far the words behind a change moved
    // The words are found once, before any change. Ignore passes over one occurrence only; the
    // same word further on is asked about again.
    for (const Spelling::WordSpan& word : Spelling::Words(Characters(current))) {
        const QString typed = current.mid(word.start + shift, word.length);
        if (checker_.check(Utf8(typed))) continue;
        const int answer = dialog.ask(typed, checker_.suggest(Utf8(typed)));
        if (answer == QDialog::Rejected) break;
        if (answer != SpellCheckDialog::kChange || dialog.changeTo() == typed) continue;
        current.replace(word.start + shift, word.length, dialog.changeTo());
        // Putting five characters in place of three adds 2, so a word found at 8 is then read at
        // 10; a shorter replacement lowers the shift.
        shift += static_cast<int>(dialog.changeTo().size()) - word.length;
        ++changes;
    }
    // Reached after Cancel too, so the changes made before it are kept.
    text = Utf8(current);
    return changes;
}

ThesaurusControl::ThesaurusControl(QObject* parent) : QObject(parent) {}

void ThesaurusControl::setFile(const std::string& name) {
    if (thesaurus_.isOpen() && name == fileName_) return;
    thesaurus_.open(Spelling::ThesaurusBase(name, (ProgramFolder() / "Thesaurus").string()));
    fileName_ = name;
}

// The entries are refreshed in either mode. In mode 0 the caller reads them through EntryCount()
// and Entry(); otherwise the dialog blocks, and cancelling it emits nothing.
void ThesaurusControl::LookUp(const std::string& word, QWidget* parent) {
    entries_ = thesaurus_.synonyms(word);
    if (DialogMode == 0) return;
    ThesaurusDialog dialog(thesaurus_.meanings(word), Qt8(word), parent);
    if (dialog.exec() == QDialog::Accepted) emit Replaced(dialog.replacement());
}

}  // namespace Toolkit
