#include "Main/Toolkit/Messages.h"

#include <QApplication>

#include "Main/Toolkit/ProgramState.h"
#include "Platform/Database/DatabaseError.h"
#include "Platform/Prompt/Prompter.h"

namespace Toolkit {

void ShowInformation(const std::string& text) {
    Prompt::message(text, Program().ProductTitle, Prompt::Buttons::OK, Prompt::Icon::Information);
}

void RestoreArrowPointer() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

std::string FailureText(const std::exception& error) {
    const auto* database = dynamic_cast<const Db::DatabaseError*>(&error);
    return database ? database->description() : error.what();
}

int32_t FailureNumber(const std::exception& error) {
    const auto* database = dynamic_cast<const Db::DatabaseError*>(&error);
    return database ? database->number() : 0;
}

}  // namespace Toolkit
