#pragma once
// The main window's spell checker and thesaurus with their two pop-up menus: "Suggetions"
// (mpopup: the misspelt word, up to five suggestions, "&Spelling") and "Synonymspopup"
// (synonyms: up to five synonyms or "No Match", "Thesaurus"). Their entries put the chosen word
// in the control's Tag while the menu is open; the spell module puts it into the text afterwards.
// The main window makes one; forms reach it through SpellPopups::Current().

#include <QObject>

#include <array>
#include <functional>

#include "Main/Toolkit/SpellControls.h"

class QAction;
class QMenu;
class QWidget;

namespace Toolkit {

class SpellPopups : public QObject {
    Q_OBJECT
public:
    explicit SpellPopups(QWidget& mainWindow);
    ~SpellPopups() override;

    // The one of the running program, or nullptr.
    static SpellPopups* Current();

    SpellCheckControl VSSpell;
    ThesaurusControl VSThesaurus;

    QMenu* mpopup = nullptr;
    std::array<QAction*, 6> msuggest{};
    QAction* spelling = nullptr;
    QMenu* synonyms = nullptr;
    std::array<QAction*, 5> Syno{};
    QAction* msynonyms = nullptr;

    // Shows a pop-up menu and returns once it closed (the chosen entry's handler has run). Tests
    // replace it with the user's choice.
    std::function<void(QMenu& menu, const QPoint& at)> ShowPopup;

    // The entries' handlers.
    void msuggestClick(int index);
    void spellingClick();
    void SynoClick(int index);
    void msynonymsClick();

private:
    void thesaurusReplaced(const QString& word);

    QWidget& mainWindow_;
};

}  // namespace Toolkit
