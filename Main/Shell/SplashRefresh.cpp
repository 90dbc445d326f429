#include "Main/Shell/SplashRefresh.h"

#include "Platform/Ini/FileReplace.h"
#include "Platform/Ini/IniError.h"
#include "Platform/Ini/LineReader.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Updates/ServerSettings.h"
#include "Platform/Updates/Versions.h"

namespace Shell {

namespace fs = std::filesystem;

namespace {

constexpr const char* kServerVersionFolder = "splash/ini/";
constexpr const char* kServerContentFolder = "splash/source/";
constexpr const char* kVersionFile = "Splash.Ini";
constexpr const char* kVersionFolder = "Ini";
constexpr const char* kFirstVersion = "1.000.000";

// Where the content waits, verified, until both files have arrived.
fs::path arrivalsFolder() { return fs::path(kSplashFolder) / "Download"; }

std::string splashIniText(const std::string& version) { return "[SPLASH]\r\n" + version + "\r\n"; }

std::string lastLineOf(const fs::path& file) {
    Ini::LineReader lines = Ini::LineReader::open(file);
    std::string last;
    while (!lines.atEnd()) last = lines.readLine();
    return last;
}

}  // namespace

fs::path SplashPageFile(const fs::path& dataFolder, const fs::path& programFolder) {
    const fs::path own = dataFolder / kSplashFolder / kSplashPage;
    std::error_code ignored;
    if (fs::is_regular_file(own, ignored)) return own;
    return programFolder / "Resources" / "Splash" / kSplashPage;
}

std::string InstalledSplashVersion(const fs::path& splashIni) {
    std::error_code ignored;
    if (!fs::exists(splashIni, ignored)) Ini::ReplaceFileText(splashIni, splashIniText(kFirstVersion));
    return Updates::InstalledVersion(splashIni, "SPLASH");
}

bool SplashVersionDiffers(const fs::path& serverFile, const std::string& installed) {
    try {
        Ini::LineReader lines = Ini::LineReader::open(serverFile);
        bool differs = false;
        while (!lines.atEnd()) {
            const std::string line = lines.readLine();
            if (line == installed) return false;
            if (line.empty() || line.front() != '[' || installed.empty()) continue;
            const std::string header = line.size() >= 2 ? line.substr(1, line.size() - 2) : std::string();
            if (header > installed) differs = true;
        }
        return differs;
    } catch (const Ini::Error&) {
        return false;
    }
}

SplashRefresh::SplashRefresh(fs::path dataFolder, fs::path publisherKey, std::string title)
    : dataFolder_(std::move(dataFolder)), title_(std::move(title)), transfer_(dataFolder_, std::move(publisherKey), title_) {}

SplashRefresh::~SplashRefresh() { LogOff(); }

bool SplashRefresh::serverSetUp() const {
    try {
        Updates::ReadServerSettings(dataFolder_ / Updates::kServerSettingsFile);
        return true;
    } catch (const Ftp::Error&) {
        return false;
    }
}

void SplashRefresh::LogOff() noexcept { transfer_.LogOff(); }

std::optional<int> SplashRefresh::blnLogin() {
    if (transfer_.connected()) return std::nullopt;
    try {
        transfer_.session().logOn(Updates::ReadServerSettings(dataFolder_ / Updates::kServerSettingsFile));
        return std::nullopt;
    } catch (const Ftp::Error& error) {
        return error.code();
    }
}

std::optional<int> SplashRefresh::CheckForUpdates() {
    if (const std::optional<int> refused = blnLogin()) return refused;
    if (CheckForDownloads()) fetchContent();
    return std::nullopt;
}

bool SplashRefresh::CheckForDownloads() {
    if (!transfer_.DownloadUpdateFile(kServerVersionFolder, kVersionFile, kVersionFolder)) return false;
    try {
        return SplashVersionDiffers(dataFolder_ / kVersionFolder / kVersionFile,
                                    InstalledSplashVersion(dataFolder_ / kSplashIni));
    } catch (const Ini::Error&) {
        return false;  // no installed version to compare with: nothing is refreshed
    }
}

bool SplashRefresh::fetchContent() {
    const fs::path folder = dataFolder_ / kSplashFolder;
    const fs::path arrivals = dataFolder_ / arrivalsFolder();
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    // The picture is fetched whatever became of the page, as the server's pair belongs together.
    const bool page = transfer_.DownloadUpdateFile(kServerContentFolder, kSplashPage, arrivalsFolder().string());
    const bool picture = transfer_.DownloadUpdateFile(kServerContentFolder, kSplashPicture, arrivalsFolder().string());
    bool done = page && picture && moveIn(arrivals / kSplashPicture, folder / kSplashPicture) &&
                moveIn(arrivals / kSplashPage, folder / kSplashPage);
    if (done) {
        try {
            Ini::ReplaceFileText(dataFolder_ / kSplashIni,
                                 splashIniText(lastLineOf(dataFolder_ / kVersionFolder / kVersionFile)));
        } catch (const Ini::Error& error) {
            tell(error.what());
            done = false;
        }
    }
    fs::remove_all(arrivals, ignored);
    return done;
}

bool SplashRefresh::moveIn(const fs::path& from, const fs::path& to) const {
    std::error_code error;
    fs::rename(from, to, error);
    if (error) tell("The file " + to.string() + " cannot be replaced: " + error.message());
    return !error;
}

void SplashRefresh::tell(const std::string& text) const {
    Prompt::message(text, title_, Prompt::Buttons::OK, Prompt::Icon::Information);
}

}  // namespace Shell
