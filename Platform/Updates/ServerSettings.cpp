/*
 * Reads the update server's log-on data from an ini file, but only after the file has proved to be
 * a regular one closed to group and others. Failures all leave as Ftp::Error with InvalidHost.
 */
#include "Platform/Updates/ServerSettings.h"

#include <sys/stat.h>

#include "Platform/Ini/ProfileFile.h"

namespace Updates {

Ftp::Credentials ReadServerSettings(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        throw Ftp::Error(Ftp::InvalidHost, "The update server settings file " + file.string() + " is missing.");
    // Any single permission bit for group or others is enough to refuse: mode 0600 passes, 0640
    // does not.
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        throw Ftp::Error(Ftp::InvalidHost,
                         "The update server settings file " + file.string() + " must be readable by its owner only.");
    Ftp::Credentials credentials;
    credentials.host = Ini::ReadString(file, "UpdateServer", "UpdateServerHost", "");
    credentials.user = Ini::ReadString(file, "UpdateServer", "UpdateServerUser", "");
    credentials.password = Ini::ReadString(file, "UpdateServer", "UpdateServerPassword", "");
    credentials.caFile = Ini::ReadString(file, "UpdateServer", "UpdateServerCAFile", "");
    // Only the host is required; the other values may stay empty.
    if (credentials.host.empty())
        throw Ftp::Error(Ftp::InvalidHost, "The update server settings file " + file.string() + " names no host.");
    return credentials;
}

}  // namespace Updates
