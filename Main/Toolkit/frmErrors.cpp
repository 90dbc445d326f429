#include "Main/Toolkit/frmErrors.h"

#include <QApplication>

#include <utility>

#include "Main/Toolkit/ErrorLog.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Database/BooksAdvice.h"
#include "Platform/Prompt/Prompter.h"

namespace Toolkit {
namespace {

std::string& StoredNote() {
    static std::string note;
    return note;
}

void logAll(const AMBError::AMBErrs& errors) {
    const ErrorLog log = ErrorLog::InFolder(Program().DataFolder);
    const Text::DateTime now = Text::DateTime::now();
    for (int32_t i = 1; i <= errors.Count(); ++i) log.append(errors.Item(i), now);
}

}  // namespace

void frmErrors::Show() {
    RestoreArrowPointer();
    AMBError::AMBErrs& errors = Program().Errors;
    const std::string message = errors.Count() > 0 ? errors.Item(1).ErrorMessage : "No Errors";
    logAll(errors);
    // Cleared even when the box cannot be shown, so an old error never shows up again later.
    struct ClearOnExit {
        AMBError::AMBErrs& errors;
        ~ClearOnExit() {
            errors.ClearError();
            RestoreArrowPointer();
        }
    } clear{errors};
    Prompt::message(message, Program().ProductTitle, Prompt::Buttons::OK, Prompt::Icon::Information);
}

void ReportError(const std::string& moduleName, const std::string& methodName, const std::string& description,
                 std::optional<int32_t> errorNumber) {
    const AMBSystem::GlobalVariables& globals = Program().Globals;
    const std::string& note = StoredNote();
    const std::string told = note.empty() || !Db::TellsOfFailingBooks(description) ? description : description + " " + note;
    Program().Errors.Add(globals.CompanyName, globals.BranchName(), moduleName, methodName, told, errorNumber);
    frmErrors::Show();
}

StoredDespiteFailure::StoredDespiteFailure(std::string note) : before_(std::exchange(StoredNote(), std::move(note))) {}
StoredDespiteFailure::~StoredDespiteFailure() { StoredNote() = std::move(before_); }

void ReportFailure(const std::string& moduleName, const std::string& methodName, const std::exception& error,
                   bool withNumber) {
    ReportError(moduleName, methodName, FailureText(error), withNumber ? std::optional(FailureNumber(error)) : std::nullopt);
}

}  // namespace Toolkit
