#pragma once

#include <stdexcept>

namespace Ini {

// A file that cannot be read or written; what() is the text shown to the user.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Ini
