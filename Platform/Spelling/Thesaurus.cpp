/*
 * Looks words up in a MyThes thesaurus and turns its raw entries into Meaning values that own
 * their strings. Before open has succeeded, meanings returns an empty list. The synonyms method
 * flattens what meanings returns, so antonyms, notes and the word itself are filtered out in one
 * place.
 */
#include "Platform/Spelling/Thesaurus.h"

#include <cstdio>  // mythes.hxx uses FILE without including it
#include <mythes.hxx>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "Platform/Spelling/SpellingError.h"
#include "Platform/Text/Strings.h"

namespace Spelling {
namespace {

void RequireReadable(const std::string& path) {
    if (!std::filesystem::is_regular_file(path)) throw SpellingError(SpellingError::FileNotFound, path);
    if (!std::ifstream(path)) throw SpellingError(SpellingError::CannotOpenFile, path);
}

// "glad (related term)" -> "glad"; an antonym is no synonym.
std::optional<std::string> SynonymOf(const std::string& entry) {
    if (entry.find("(antonym)") != std::string::npos) return std::nullopt;
    // Without a note find gives npos and substr keeps the whole entry; "glad (related term)" is
    // cut at position 4.
    const size_t note = entry.find(" (");
    return Text::Trim(entry.substr(0, note));
}

}  // namespace

Thesaurus::Thesaurus() = default;
Thesaurus::~Thesaurus() = default;

void Thesaurus::open(const std::string& base) {
    RequireReadable(base + ".idx");
    RequireReadable(base + ".dat");
    thesaurus_ = std::make_unique<MyThes>((base + ".idx").c_str(), (base + ".dat").c_str());
}

std::vector<Meaning> Thesaurus::meanings(const std::string& word) const {
    std::vector<Meaning> found;
    if (!thesaurus_ || word.empty()) return found;
    // The lower-case key serves twice: "Happy" is looked up as "happy", and the same text drops
    // the word from its own synonyms.
    const std::string key = Text::LCase(word);
    mentry* entries = nullptr;
    const int count = thesaurus_->Lookup(key.c_str(), static_cast<int>(key.size()), &entries);
    for (int i = 0; i < count; ++i) {
        Meaning meaning{entries[i].defn ? entries[i].defn : "", {}};
        for (int j = 0; j < entries[i].count; ++j)
            if (auto synonym = SynonymOf(entries[i].psyns[j]); synonym && !synonym->empty() && *synonym != key)
                meaning.synonyms.push_back(*synonym);
        found.push_back(std::move(meaning));
    }
    // The entries are handed back to MyThes with the count Lookup returned. Their texts were
    // copied into strings above, so nothing in the result points into them.
    thesaurus_->CleanUpAfterLookup(&entries, count);
    return found;
}

// The linear search keeps the order of first appearance, and it compares exactly, so spellings
// that differ in letter case both stay.
std::vector<std::string> Thesaurus::synonyms(const std::string& word) const {
    std::vector<std::string> all;
    for (const Meaning& meaning : meanings(word))
        for (const std::string& synonym : meaning.synonyms)
            if (std::find(all.begin(), all.end(), synonym) == all.end()) all.push_back(synonym);
    return all;
}

}  // namespace Spelling
