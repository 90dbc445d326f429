#pragma once
// Meanings and synonyms of English words from a MyThes thesaurus.

#include <memory>
#include <string>
#include <vector>

class MyThes;

namespace Spelling {

struct Meaning {
    std::string heading;                // "(adj) glad"
    std::vector<std::string> synonyms;  // without their "(similar term)" notes; antonyms left out
};

class Thesaurus {
public:
    Thesaurus();
    ~Thesaurus();

    // Opens "<base>.idx" and "<base>.dat". Throws SpellingError; the thesaurus open before stays.
    void open(const std::string& base);
    bool isOpen() const { return thesaurus_ != nullptr; }

    std::vector<Meaning> meanings(const std::string& word) const;
    // The synonyms of every meaning in order, each once.
    std::vector<std::string> synonyms(const std::string& word) const;

private:
    std::unique_ptr<MyThes> thesaurus_;
};

}  // namespace Spelling
