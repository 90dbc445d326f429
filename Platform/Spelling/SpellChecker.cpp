/*
 * Tests words against a Hunspell dictionary and finds the stretches of a text that are words.
 * Until open has succeeded, check passes everything and suggest offers nothing, so callers need no
 * test of their own. Words needs no dictionary and counts in char32_t positions, while check and
 * suggest take narrow strings, so a caller converts each stretch before checking it.
 */
#include "Platform/Spelling/SpellChecker.h"

#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <fstream>

#include "Platform/Spelling/SpellingError.h"

namespace Spelling {
namespace {

void RequireReadable(const std::string& path) {
    if (!std::filesystem::is_regular_file(path)) throw SpellingError(SpellingError::FileNotFound, path);
    if (!std::ifstream(path)) throw SpellingError(SpellingError::CannotOpenFile, path);
}

bool IsWordCharacter(char32_t c) { return std::iswalnum(static_cast<wint_t>(c)) != 0; }
// "O'Sullivan", "O’Neil" and "well-known" are one word each.
bool IsInnerJoiner(char32_t c) { return c == U'\'' || c == U'\u2019' || c == U'-'; }

}  // namespace

SpellChecker::SpellChecker() = default;
SpellChecker::~SpellChecker() = default;

void SpellChecker::open(const std::string& base) {
    // Both files are tested before dictionary_ is replaced, so a throw here leaves the earlier
    // dictionary in use.
    RequireReadable(base + ".aff");
    RequireReadable(base + ".dic");
    dictionary_ = std::make_unique<Hunspell>((base + ".aff").c_str(), (base + ".dic").c_str());
}

bool SpellChecker::check(const std::string& word) const {
    if (!dictionary_ || word.empty()) return true;
    if (IgnoreWithDigits && std::any_of(word.begin(), word.end(), [](unsigned char c) { return std::isdigit(c); }))
        return true;
    // Having no lower-case letter is enough: "HELO" passes, and so does "42", which has no letter
    // at all.
    if (IgnoreUpperCase && std::none_of(word.begin(), word.end(), [](unsigned char c) { return std::islower(c); }))
        return true;
    return dictionary_->spell(word);
}

std::vector<std::string> SpellChecker::suggest(const std::string& word) const {
    if (!dictionary_ || word.empty()) return {};
    return dictionary_->suggest(word);
}

std::vector<WordSpan> Words(const std::u32string& text) {
    std::vector<WordSpan> words;
    const int size = static_cast<int>(text.size());
    for (int i = 0; i < size;) {
        if (!IsWordCharacter(text[i])) {
            ++i;
            continue;
        }
        int end = i;
        // A joiner counts only when a word character follows it, so "end-" gives a length of 3 and
        // "a--b" gives two words.
        while (end < size && (IsWordCharacter(text[end]) ||
                              (IsInnerJoiner(text[end]) && end + 1 < size && IsWordCharacter(text[end + 1]))))
            ++end;
        words.push_back({i, end - i});
        i = end;
    }
    return words;
}

}  // namespace Spelling
