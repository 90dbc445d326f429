#include "Main/Toolkit/LeftUndone.h"

#include "Main/Toolkit/ProgramState.h"
#include "Platform/Database/Connection.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Strings.h"

namespace Toolkit {

bool GoOnLeavingUndone(const std::string& undone) {
    return Prompt::message(undone + "\n\nProcess it all the same?", Program().ProductTitle, Prompt::Buttons::YesNo,
                           Prompt::Icon::Question) == Prompt::Answer::Yes;
}

std::string BranchAccountCaption(Db::Connection& db, const char* preferenceTable, const char* accountColumn) {
    const auto& g = Program().Globals;
    const Db::Recordset row = db.query(std::string("SELECT p.") + accountColumn + " AS Account_No, a.Account_Name FROM " +
                                           preferenceTable + " p LEFT JOIN Chart_Of_Accounts a ON a.Account_No = p." +
                                           accountColumn + " WHERE p.Company_Prefix = ? AND p.Branch_Prefix = ?",
                                       {g.CompanyPrefix, g.BranchPrefix});
    if (row.empty()) return {};
    const std::string name = Text::Trim(row["Account_Name"].toString());
    return name.empty() ? Text::Trim(row["Account_No"].toString()) : name;
}

}  // namespace Toolkit
