#pragma once
// Checks English words against a Hunspell dictionary and offers corrections.

#include <memory>
#include <string>
#include <vector>

class Hunspell;

namespace Spelling {

class SpellChecker {
public:
    SpellChecker();
    ~SpellChecker();

    // Opens "<base>.aff" and "<base>.dic". Throws SpellingError; the dictionary open before stays.
    void open(const std::string& base);
    bool isOpen() const { return dictionary_ != nullptr; }

    bool IgnoreUpperCase = false;   // words all in capitals pass
    bool IgnoreWithDigits = false;  // words holding a digit pass

    // A word the dictionary knows, or one the options let pass; true while no dictionary is open.
    bool check(const std::string& word) const;
    // Corrections, best first; none without a dictionary.
    std::vector<std::string> suggest(const std::string& word) const;

private:
    std::unique_ptr<Hunspell> dictionary_;
};

// The stretches of text that are words: letters, digits and inner apostrophes and hyphens.
struct WordSpan {
    int start;   // in characters
    int length;  // in characters
};
std::vector<WordSpan> Words(const std::u32string& text);

}  // namespace Spelling
