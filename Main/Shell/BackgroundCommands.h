#pragma once
// The commands of the module backgrounds: each entry's text names a form to open, a module's
// background to show, or the report centre.

#include <string>
#include <string_view>
#include <vector>

namespace Shell {

struct BackgroundCommand {
    enum class Kind { None, OpenForm, ShowModule, Reports };
    Kind kind = Kind::None;
    std::string formName;  // OpenForm
    int moduleIndex = 0;   // ShowModule: 0 general, 2 accounts, 4 inventory, 6 purchase, 8 sales, 10 bank
};

// The command of an entry's text, compared after upper-casing; Kind::None for any other text.
BackgroundCommand FindBackgroundCommand(std::string_view arguments);

// The entries shown on a module's background, in order ("Chart Of Accounts", ...); the texts
// are the commands' arguments. An index without a background of its own has none.
std::vector<std::string> BackgroundEntries(int moduleIndex);

// The module's picture (":/images/background-accounts.png", ...); the general one for any other index.
std::string BackgroundPicture(int moduleIndex);

}  // namespace Shell
