#pragma once
// A dictionary or thesaurus that cannot be used, with the number the program's messages know it by.

#include <stdexcept>
#include <string>

namespace Spelling {

class SpellingError : public std::runtime_error {
public:
    enum Number { FileNotFound = 32001, CannotOpenFile = 32002 };
    SpellingError(Number number, const std::string& path)
        : std::runtime_error((number == FileNotFound ? "not found: " : "cannot be opened: ") + path),
          number_(number) {}
    Number number() const { return number_; }

private:
    Number number_;
};

}  // namespace Spelling
