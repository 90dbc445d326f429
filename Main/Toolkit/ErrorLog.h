#pragma once
// The error log in the data folder: every collected error, with its company, branch, module,
// procedure, number and time, one line each, appended so that nothing the user was shown (or
// not shown) is lost.

#include <filesystem>

#include "Components/AMBError/AMBErrs.h"
#include "Platform/Text/DateTime.h"

namespace Toolkit {

class ErrorLog {
public:
    explicit ErrorLog(std::filesystem::path file) : file_(std::move(file)) {}
    // "Errors.log" in the folder.
    static ErrorLog InFolder(const std::filesystem::path& folder);

    // Appends one tab-separated line: time, company, branch, module, procedure, number, message.
    // Returns false when the file cannot be written.
    bool append(const AMBError::AMBErr& error, const Text::DateTime& when) const;
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

}  // namespace Toolkit
