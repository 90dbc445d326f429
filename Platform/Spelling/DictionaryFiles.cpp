/*
 * Turns the dictionary and thesaurus names kept in settings into base paths for the spelling
 * files.
 */
#include "Platform/Spelling/DictionaryFiles.h"

#include "Platform/Text/Strings.h"

namespace Spelling {
namespace {

std::string Resolve(const std::string& name, const std::string& folder, const char* storedName,
                    const char* systemFiles) {
    // The stored name matches in any case and leads to the system's files; another name is looked
    // for in the folder.
    if (Text::UCase(Text::Trim(name)) == storedName) return systemFiles;
    return folder + "/" + Text::Trim(name);
}

}  // namespace

std::string MainDictionaryBase(const std::string& name, const std::string& folder) {
    return Resolve(name, folder, "VSSP_AE", "/usr/share/hunspell/en_US");
}

std::string ThesaurusBase(const std::string& name, const std::string& folder) {
    return Resolve(name, folder, "VSTH_AE", "/usr/share/mythes/th_en_US_v2");
}

}  // namespace Spelling
