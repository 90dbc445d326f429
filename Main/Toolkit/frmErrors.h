#pragma once
// The error form: shows the first collected error to the user and empties the collection. Every
// record it drops goes to the error log first.

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace Toolkit {

class frmErrors {
public:
    // The first record's message ("No Errors" when there is none) in a message box with the
    // information icon and the program's title; then the collection is empty.
    static void Show();
};

// The error handlers' convention: adds a record with the current company and branch names, the
// module ("AMB." and the form's name), the procedure and the description, then shows the form.
void ReportError(const std::string& moduleName, const std::string& methodName, const std::string& description,
                 std::optional<int32_t> errorNumber = std::nullopt);
// While it lives, an error that tells of the books failing (damaged, their disk full) is reported
// with what stands stored all the same: a document saved before its processing failed.
class StoredDespiteFailure {
public:
    explicit StoredDespiteFailure(std::string note);
    ~StoredDespiteFailure();
    StoredDespiteFailure(const StoredDespiteFailure&) = delete;
    StoredDespiteFailure& operator=(const StoredDespiteFailure&) = delete;

private:
    std::string before_;
};

// The same for a run-time failure: its description (FailureText) and, where the form's records
// carry one, its number (FailureNumber).
void ReportFailure(const std::string& moduleName, const std::string& methodName, const std::exception& error,
                   bool withNumber);

}  // namespace Toolkit
