#pragma once
// A report that cannot run: a missing template, a bad job setting, a template fault or a failing
// query. The description is what the caller shows; the engine never shows it itself.

#include <stdexcept>
#include <string>

namespace Reporting {

class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a run hands back to its caller: success, or the description of the failure.
struct Result {
    bool ok = true;
    std::string description;

    static Result failure(std::string text) { return {false, std::move(text)}; }
    explicit operator bool() const { return ok; }
};

}  // namespace Reporting
