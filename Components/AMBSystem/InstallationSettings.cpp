#include "Components/AMBSystem/InstallationSettings.h"

#include <cstdlib>

#include "Platform/Ini/ProfileFile.h"

namespace AMBSystem {

InstallationSettings InstallationSettings::Shipped() {
    return {.SystemPassword = "Ambrel", .DefaultAdminPassword = "ambreladm2024", .DefaultManagerPassword = "Manager"};
}

InstallationSettings InstallationSettings::Load(const std::filesystem::path& iniFile) {
    const InstallationSettings shipped = Shipped();
    constexpr const char* section = "Passwords";
    return {
        .SystemPassword = Ini::ReadString(iniFile, section, "System", shipped.SystemPassword),
        .DefaultAdminPassword = Ini::ReadString(iniFile, section, "DefaultAdministrator", shipped.DefaultAdminPassword),
        .DefaultManagerPassword = Ini::ReadString(iniFile, section, "DefaultManager", shipped.DefaultManagerPassword),
    };
}

InstallationSettings InstallationSettings::Load() { return Load(InstallationIniFile()); }

std::filesystem::path DataFolder() {
    const char* home = std::getenv("AMBREL_HOME");
    if (home != nullptr && *home != '\0') return home;
    const char* user = std::getenv("HOME");
    return std::filesystem::path(user != nullptr ? user : ".") / ".local/share/Ambrel";
}

std::filesystem::path InstallationIniFile() { return DataFolder() / "Installation.ini"; }

}  // namespace AMBSystem
