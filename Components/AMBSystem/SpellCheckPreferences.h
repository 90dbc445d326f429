#pragma once
// The spell-check and thesaurus options of one company and branch, a row of
// Default_SpellCheck_Preferences. The dictionary names and the two control settings are kept
// as stored. Both verbs open their own connection from ConnectionString, so the load reads
// committed rows only and a save is committed at once.

#include <cstdint>
#include <string>

#include "Components/AMBSystem/ShownRow.h"

namespace AMBSystem {

class SpellCheckPreferences {
public:
    std::string MainDictFile;   // base name of the main dictionary
    std::string MainThesFile;   // base name of the thesaurus
    int32_t AutomaticDialog = 0;
    int32_t CustomDictionary = 0;
    bool CheckSpelling = false;
    bool Suggest = false;
    bool TypingErrorAction = false;
    bool AutoDialog = false;
    bool IgnoreUpperCase = false;
    bool IgnoreWordsWithNos = false;
    bool DontCorrectText = false;
    std::string CompanyPrefix;
    std::string BranchPrefix;
    // The row as a form showed it: a save is refused, with the cards' text, when another user
    // changed it since (nothing shown: not checked).
    ShownRow Shown;
    std::string ConnectionString;

    const std::string& ErrDesc() const { return errDesc_; }

    // The options a new branch starts with.
    void UseNewBranchOptions();

    // Writes every option, adding the row when there is none; False with ErrDesc on an error.
    bool SavePreferences();
    // Loads the row: False when there is none (the options keep their values). A Null flag reads
    // as False. A database error, or a Null number or file name, is thrown to the caller.
    bool GetDefaultPreferences();

private:
    bool fail(std::string text);

    std::string errDesc_;
};

}  // namespace AMBSystem
