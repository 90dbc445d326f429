#include "Main/Toolkit/Messages.h"

#include <QApplication>

#include "Main/Toolkit/ProgramState.h"
#include "Platform/Database/DatabaseError.h"
#include "Platform/Prompt/Prompter.h"

namespace Toolkit {

void ShowInformation(const std::string& text) { Tell(text, Prompt::Icon::Information); }

void Tell(const std::string& text, Prompt::Icon icon) {
    Prompt::message(text, Program().ProductTitle, Prompt::Buttons::OK, icon);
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
