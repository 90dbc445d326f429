#pragma once
// The splash screen's files in the data folder and their refresh from the update server:
//   Splash.ini               "[SPLASH]" and, on the line after it, the version of the content
//   Splash/Splash001.htm     the page, with its picture Splash/SplashScreen001.bmp
//   Ini/Splash.Ini           the server's version file as last fetched
// On the server, below the update area, "splash/ini/Splash.Ini" and the content in "splash/source/".
// A file from the server is used only when its signature verifies. The content takes its place by
// rename once both files have arrived, and Splash.ini is then rewritten the same way, so a failure
// leaves the page, its picture and the installed version as they were.

#include <filesystem>
#include <optional>
#include <string>

#include "Platform/Updates/UpdateCheck.h"

namespace Shell {

inline constexpr const char* kSplashFolder = "Splash";
inline constexpr const char* kSplashPage = "Splash001.htm";
inline constexpr const char* kSplashPicture = "SplashScreen001.bmp";
inline constexpr const char* kSplashIni = "Splash.ini";

// The page shown: the data folder's, else the one that comes with the program.
std::filesystem::path SplashPageFile(const std::filesystem::path& dataFolder, const std::filesystem::path& programFolder);

// The version of the installed content: the line after the last "[SPLASH]" line of Splash.ini,
// which is first created with "[SPLASH]" and "1.000.000" when missing. Ini::Error when it cannot be
// made or read.
std::string InstalledSplashVersion(const std::filesystem::path& splashIni);

// Whether the server's version file offers other content than `installed`. Read from the top, a
// line equal to `installed` ends the reading with false; a header "[...]" whose text is greater by
// character code than a non-empty `installed` makes it true. The server's file holds "[SPLASH]" and
// its version, so any version but the installed one counts, an older one too; an empty installed
// version never does. A missing or unreadable file offers nothing.
bool SplashVersionDiffers(const std::filesystem::path& serverFile, const std::string& installed);

// One refresh over a transfer session of its own (never the main window's); it tells the user of
// failed transfers through Prompt, titled `title`.
class SplashRefresh {
public:
    SplashRefresh(std::filesystem::path dataFolder, std::filesystem::path publisherKey, std::string title);
    ~SplashRefresh();
    SplashRefresh(const SplashRefresh&) = delete;
    SplashRefresh& operator=(const SplashRefresh&) = delete;

    // Whether "UpdateServer.ini" names a server the refresh may use.
    bool serverSetUp() const;
    // Logs on, fetches the server's version file and, when it differs from the installed one, the
    // content for the next start. The number of a refused log-on, which is not told and after
    // which nothing is fetched; none otherwise.
    std::optional<int> CheckForUpdates();
    void LogOff() noexcept;
    bool connected() const { return transfer_.connected(); }

private:
    std::optional<int> blnLogin();
    bool CheckForDownloads();
    // Both content files, then Splash.ini; false when either file did not arrive verified.
    bool fetchContent();
    bool moveIn(const std::filesystem::path& from, const std::filesystem::path& to) const;
    void tell(const std::string& text) const;

    std::filesystem::path dataFolder_;
    std::string title_;
    Updates::UpdateCheck transfer_;
};

}  // namespace Shell
