#pragma once
// Where the update server is: "UpdateServer.ini" in the data folder, written by the administrator,
// readable by its owner only. There are no built-in values.
//   [UpdateServer]
//   UpdateServerHost=updates.example.com
//   UpdateServerUser=...
//   UpdateServerPassword=...
//   UpdateServerCAFile=/path/to/ca.pem      (optional; else the system's authorities)

#include <filesystem>

#include "Platform/Ftp/Session.h"

namespace Updates {

constexpr const char* kServerSettingsFile = "UpdateServer.ini";

// The log-on's credentials. Ftp::Error(InvalidHost) when the file is missing, open to group or
// others, or names no host; the text never holds the password.
Ftp::Credentials ReadServerSettings(const std::filesystem::path& file);

}  // namespace Updates
