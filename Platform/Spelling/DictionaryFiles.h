#pragma once
// Where the dictionary and thesaurus named in the spelling preferences are found. A branch gets the
// names "VSSP_AE" and "VSTH_AE", which stand for the system's English (US) dictionary and
// thesaurus; any other name is a file set of that name in the given folder. The result is the
// path without its extension (".aff"/".dic", ".idx"/".dat").

#include <string>

namespace Spelling {

std::string MainDictionaryBase(const std::string& name, const std::string& folder);
std::string ThesaurusBase(const std::string& name, const std::string& folder);

}  // namespace Spelling
