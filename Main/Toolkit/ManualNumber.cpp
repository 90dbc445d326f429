#include "Main/Toolkit/ManualNumber.h"

#include <cmath>
#include <limits>

#include "Main/Toolkit/DocumentPrefixes.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace Toolkit {

std::optional<ManualNumber> AskManualNumber(const std::string& documentRight, const std::string& shownIdentity,
                                            const ManualNumberTexts& texts,
                                            const std::function<bool(const std::string& identity)>& taken,
                                            const std::string& documentPrefix) {
    if (Text::UCase(shownIdentity).rfind("TMP", 0) != 0) return ManualNumber{};
    const std::string& branch = Program().Globals.BranchPrefix;
    const std::string flag = documentPrefix.empty() ? GetManualFlag(documentRight, branch)
                                                    : GetPrefixManualFlag(documentRight, branch, documentPrefix);
    if (flag.empty() || !Text::CBool(flag)) return ManualNumber{};
    const std::string answer = Text::Trim(Prompt::input(texts.prompt, Program().ProductTitle, "0").text);
    const double number = Text::IsNumeric(answer) ? Text::CDbl(answer) : 0;
    if (!(number > 0) || number != std::floor(number) || number > std::numeric_limits<int32_t>::max()) {
        ShowInformation(texts.invalid);
        return std::nullopt;
    }
    if (taken(Text::CStr(number))) {
        ShowInformation(texts.exists);
        return std::nullopt;
    }
    return ManualNumber{true, number};
}

}  // namespace Toolkit
