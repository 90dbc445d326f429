#pragma once
// How a step of the year end reports an error it did not expect: the error's number, the step's
// separator and the description, then CR LF and the step's own text.

#include <exception>
#include <string>
#include <string_view>

#include "Platform/Database/Connection.h"
#include "Platform/Database/DatabaseError.h"

namespace AMBAccountsExt {

template <class Body>
bool RunYearEndStep(std::string& errDesc, std::string_view separator, std::string_view tail, Body&& body) {
    try {
        return body();
    } catch (const Db::DatabaseError& error) {
        errDesc = std::to_string(error.number()) + std::string(separator) + error.description() + "\r\n" +
                  std::string(tail);
    } catch (const std::exception& error) {
        errDesc = std::string(error.what()) + "\r\n" + std::string(tail);
    }
    return false;
}

}  // namespace AMBAccountsExt
