#pragma once
// The state of an update check and its work on the update server: the log-on, the verified
// download of one file, the check of the six categories. One object serves the scheduled checks
// and the check-for-updates window, which shows it; it tells the user through Prompt.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Ftp/Session.h"

namespace Updates {

constexpr const char* kUpdaterProgram = "AMBUpdateUtility.exe";
constexpr const char* kUpdaterFolder = "Update Utility";
constexpr const char* kUpdateArea = "www/updates/amb/";
// No file from the update server is larger; a bigger one is refused before it is read.
constexpr uint64_t kUpdateFileLimit = uint64_t{64} << 20;

struct ListedFile {
    std::string text;  // the file name, or "<Dir> " and the folder name
    uint64_t size = 0;
};

struct ProgressDisplay {
    bool visible = false;
    uint64_t value = 0;
    uint64_t maximum = 100;
};

// The control's message for an error number, or "" for a number it does not know.
std::string ErrorEventText(int code, const std::string& description);

class UpdateCheck {
public:
    // `programFolder` holds "Ambrel.ini", "UpdateServer.ini" and the download folders;
    // `publisherKey` the publisher's public key; `title` captions every message.
    UpdateCheck(std::filesystem::path programFolder, std::filesystem::path publisherKey, std::string title);

    // The categories with updates, by their entries; the items counted by the last check.
    std::vector<std::string> lstAvailable;
    double gUpdateCount = 0;
    // Every directory entry listed while this object lives.
    std::vector<ListedFile> lstfiles;
    ProgressDisplay progress;
    std::string lblCheckForUpdates = "This may take a few minutes please wait.";
    std::string lblBytesTransfered;
    // Told whenever the texts or the progress change, so that a window shows them at once.
    std::function<void()> Changed;
    // Set while a check uses the object: no second check begins.
    bool running = false;
    // The largest file a download takes.
    uint64_t downloadLimit = kUpdateFileLimit;

    // Logs on with the settings of "UpdateServer.ini" unless a connection is open; a failure is
    // shown ("Error: <number> <reason>") and gives false.
    bool blnLogin();
    bool blnLogin(const Ftp::Credentials& credentials);
    void LogOff() noexcept;
    bool connected() const { return session_.connected(); }

    // Downloads "www/updates/amb/" + remoteFolder + fileName and its signature into
    // programFolder/localFolder/fileName through "<file>.part"; the file takes its place only when
    // it is no larger than downloadLimit, its signature verifies for its name, version and bytes,
    // and (the updater program) its version is not older than the installed one; the updater
    // program then becomes executable. A failure is shown, leaves the earlier file and no part
    // file, and gives false.
    bool DownloadUpdateFile(const std::string& remoteFolder, const std::string& fileName,
                            const std::string& localFolder);
    // The six categories in order; ends at the first failed download with the result so far.
    bool CheckForDownloads();
    // `localCopy` relative to the program folder.
    bool CompareUpdates(const std::string& localCopy, const std::string& categoryWord);

    const std::filesystem::path& programFolder() const { return programFolder_; }
    Ftp::Session& session() { return session_; }

private:
    void changed() const;
    void tellTransferFailure(const Ftp::Error& error) const;
    void listUpdater(const std::string& remoteFolder, const std::string& fileName);
    void refuse(const std::filesystem::path& part, const std::string& text) const;
    // Why the downloaded part may not be used, or empty.
    std::string refusalOf(const std::string& fileName, const std::filesystem::path& part,
                          const std::string& signatureText) const;

    std::filesystem::path programFolder_;
    std::filesystem::path publisherKey_;
    std::string title_;
    Ftp::Session session_;
};

}  // namespace Updates
