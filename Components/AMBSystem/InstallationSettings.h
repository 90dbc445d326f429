#pragma once
// Values an installation may change without a new program: the built-in passwords that new
// companies and branches receive. They are read from Installation.ini in the data folder; a key
// that is missing keeps the shipped value. A value may be a password or its verifier, so an
// installation need not keep them in the clear.

#include <filesystem>
#include <string>

namespace AMBSystem {

struct InstallationSettings {
    std::string SystemPassword;
    std::string DefaultAdminPassword;
    std::string DefaultManagerPassword;

    // The values the program ships with.
    static InstallationSettings Shipped();
    // The shipped values, overridden by the keys of section [Passwords] of the file
    // (System, DefaultAdministrator, DefaultManager).
    static InstallationSettings Load(const std::filesystem::path& iniFile);
    // From Installation.ini in the data folder.
    static InstallationSettings Load();
};

// $AMBREL_HOME, or else ~/.local/share/Ambrel.
std::filesystem::path DataFolder();
std::filesystem::path InstallationIniFile();

}  // namespace AMBSystem
