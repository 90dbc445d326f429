#include "Main/Toolkit/ErrorLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "Platform/Text/DateText.h"

namespace Toolkit {
namespace {

// One field of a line: tabs and line breaks would split it, so they become blanks.
std::string field(std::string_view text) {
    std::string result(text);
    for (char& ch : result)
        if (ch == '\t' || ch == '\r' || ch == '\n') ch = ' ';
    return result;
}

}  // namespace

ErrorLog ErrorLog::InFolder(const std::filesystem::path& folder) { return ErrorLog(folder / "Errors.log"); }

bool ErrorLog::append(const AMBError::AMBErr& error, const Text::DateTime& when) const {
    std::error_code ignored;
    std::filesystem::create_directories(file_.parent_path(), ignored);
    // The log names the books' companies and their failures: readable by its owner only.
    if (const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600); fd >= 0) ::close(fd);
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    if (!out) return false;
    out << Text::Format(when, "yyyy-mm-dd hh:nn:ss") << '\t' << field(error.CompanyName) << '\t'
        << field(error.BranchName) << '\t' << field(error.ModuleName) << '\t' << field(error.MethodName) << '\t'
        << (error.ErrorNumber ? std::to_string(*error.ErrorNumber) : std::string()) << '\t'
        << field(error.ErrorMessage) << '\n';
    return static_cast<bool>(out.flush());
}

}  // namespace Toolkit
