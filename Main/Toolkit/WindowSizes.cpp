#include "Main/Toolkit/WindowSizes.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "Main/Toolkit/ProgramState.h"
#include "Platform/Ini/IniError.h"
#include "Platform/Ini/ProfileFile.h"
#include "Platform/Text/Convert.h"

namespace Toolkit {

namespace {

std::filesystem::path sizesFile() { return Program().DataFolder / "Windows.ini"; }

int keptSide(const QString& formName, const char* side) {
    return static_cast<int>(Text::Val(Ini::ReadString(sizesFile(), formName.toStdString(), side, "0")));
}

}  // namespace

std::optional<QSize> KeptWindowSize(const QString& formName) {
    if (formName.isEmpty()) return std::nullopt;
    const QSize size(keptSide(formName, "Width"), keptSide(formName, "Height"));
    if (size.width() <= 0 || size.height() <= 0) return std::nullopt;
    return size;
}

void KeepWindowSize(const QString& formName, QSize size) {
    if (formName.isEmpty() || size.isEmpty()) return;
    std::error_code ignored;
    std::filesystem::create_directories(Program().DataFolder, ignored);
    try {
        Ini::WriteString(sizesFile(), formName.toStdString(), "Width", std::to_string(size.width()));
        Ini::WriteString(sizesFile(), formName.toStdString(), "Height", std::to_string(size.height()));
    } catch (const Ini::Error&) {
    }
}

}  // namespace Toolkit
