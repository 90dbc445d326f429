#include "Platform/Updates/UpdateCheck.h"

#include <fstream>
#include <optional>
#include <map>
#include <sstream>

#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Strings.h"
#include "Platform/Updates/ServerSettings.h"
#include "Platform/Updates/Signature.h"
#include "Platform/Updates/Versions.h"

namespace Updates {

namespace {

std::string readWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void removeQuietly(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

std::string failedVerificationText(const std::string& fileName) {
    return Text::UCase(fileName) == Text::UCase(kUpdaterProgram)
               ? "The update program failed verification and was not started."
               : "The file " + fileName + " from the update server failed verification and was not used.";
}

std::string tooLargeText(const std::string& fileName, uint64_t limit) {
    return "The file " + fileName + " from the update server is larger than " + std::to_string(limit) +
           " bytes and was not used.";
}

}  // namespace

std::string ErrorEventText(int code, const std::string& description) {
    static const std::map<int, std::pair<const char*, const char*>> table{
        {20102, {"You cannot change the RemoteHost at this time. A connection is in progress.", nullptr}},
        {20103, {" The RemoteHost address is invalid (0.0.0.0).", nullptr}},
        {20119, {"Firewall error.", "\r\n"}},
        {20142, {"FTP protocol error. The error message contains the server reply.", nullptr}},
        {20143, {"Communication error.", "\r\n"}},
        {20144, {"Busy performing current action.", nullptr}},
        {20145, {"Local file error.", ""}},
        {20146, {"Can't open LocalFile for reading.", nullptr}},
        {20147, {"No RemoteFile specified while uploading.", nullptr}},
        {20148, {"Data interface error.", ""}},
        {20302, {"Operation interrupted.", nullptr}},
        {20303, {"Can 't open local file.", nullptr}},
        {20312, {"Accept failed for data connection.", nullptr}},
        {20313, {"Asynchronous select failed for data connection.", nullptr}},
    };
    const auto found = table.find(code);
    if (found == table.end()) return {};
    const auto& [message, separator] = found->second;
    return separator ? message + std::string(separator) + description : message;
}

UpdateCheck::UpdateCheck(std::filesystem::path programFolder, std::filesystem::path publisherKey, std::string title)
    : programFolder_(std::move(programFolder)), publisherKey_(std::move(publisherKey)), title_(std::move(title)) {}

void UpdateCheck::changed() const {
    if (Changed) Changed();
}

// The control's own message first, then the caller's with the reason.
void UpdateCheck::tellTransferFailure(const Ftp::Error& error) const {
    const std::string event = ErrorEventText(error.code(), error.what());
    if (!event.empty()) Prompt::message(event, title_, Prompt::Buttons::OK, Prompt::Icon::Information);
    Prompt::message(error.what(), title_, Prompt::Buttons::OK, Prompt::Icon::Information);
}

bool UpdateCheck::blnLogin() {
    if (session_.connected()) return true;
    try {
        return blnLogin(ReadServerSettings(programFolder_ / kServerSettingsFile));
    } catch (const Ftp::Error& error) {
        Prompt::message("Error: " + std::to_string(error.code()) + " " + error.what(), title_);
        return false;
    }
}

bool UpdateCheck::blnLogin(const Ftp::Credentials& credentials) {
    try {
        session_.logOn(credentials);
        return true;
    } catch (const Ftp::Error& error) {
        const std::string event = ErrorEventText(error.code(), error.what());
        if (!event.empty()) Prompt::message(event, title_, Prompt::Buttons::OK, Prompt::Icon::Information);
        Prompt::message("Error: " + std::to_string(error.code()) + " " + error.what(), title_);
        return false;
    }
}

void UpdateCheck::LogOff() noexcept { session_.logOff(); }

void UpdateCheck::listUpdater(const std::string& remoteFolder, const std::string& fileName) {
    for (const Ftp::Entry& entry : session_.list(remoteFolder))
        lstfiles.push_back({entry.isFolder ? "<Dir> " + entry.name : entry.name, entry.size});
    progress.visible = true;
    progress.value = 0;
    for (const ListedFile& listed : lstfiles)
        if (Text::UCase(listed.text) == Text::UCase(fileName)) progress.maximum = listed.size;
    changed();
}

void UpdateCheck::refuse(const std::filesystem::path& part, const std::string& text) const {
    removeQuietly(part);
    Prompt::message(text, title_, Prompt::Buttons::OK, Prompt::Icon::Information);
}

std::string UpdateCheck::refusalOf(const std::string& fileName, const std::filesystem::path& part,
                                   const std::string& signatureText) const {
    const bool updater = Text::UCase(fileName) == Text::UCase(kUpdaterProgram);
    std::error_code error;
    const uint64_t size = std::filesystem::file_size(part, error);
    if (error || size > downloadLimit) return tooLargeText(fileName, downloadLimit);
    const std::optional<FileSignature> signature = ReadSignatureFile(signatureText);
    if (!signature || !SignatureVerifies(fileName, *signature, readWholeFile(part), ReadPublicKey(publisherKey_)))
        return failedVerificationText(fileName);
    if (!updater) return {};
    // An older updater, signed in its day, would undo what the installed one did.
    std::string installed;
    try {
        installed = InstalledVersion(programFolder_ / "Ambrel.ini", kCategories.back().word);
    } catch (const std::exception&) {
        // No installed-versions file yet: nothing is installed to compare with.
    }
    if (!installed.empty() && CompareVersions(signature->version, installed) < 0)
        return "The update program " + signature->version + " is older than the installed version " + installed +
               " and was not started.";
    return {};
}

bool UpdateCheck::DownloadUpdateFile(const std::string& remoteFolder, const std::string& fileName,
                                     const std::string& localFolder) {
    const std::filesystem::path folder = programFolder_ / localFolder;
    std::error_code error;
    std::filesystem::create_directory(folder, error);
    if (error) {
        Prompt::message("The folder " + folder.string() + " cannot be created: " + error.message(), title_,
                        Prompt::Buttons::OK, Prompt::Icon::Information);
        return false;
    }
    const std::string remote = std::string(kUpdateArea) + remoteFolder;
    const bool updater = Text::UCase(fileName) == Text::UCase(kUpdaterProgram);
    const std::filesystem::path target = folder / fileName;
    const std::filesystem::path part = folder / (fileName + ".part");
    const std::filesystem::path signaturePart = folder / (fileName + ".sig.part");
    bool tooLarge = false, signatureTooLarge = false;
    try {
        if (updater) listUpdater(remote, fileName);
        session_.download(remote + fileName + ".sig", signaturePart,
                          [&](uint64_t bytes) { return !(signatureTooLarge = bytes > kSignatureFileLimit); });
        session_.download(remote + fileName, part, [this, &tooLarge](uint64_t bytes) {
            // Stopped as soon as it passes the limit, before it is ever read whole.
            if ((tooLarge = bytes > downloadLimit)) return false;
            lblBytesTransfered = std::to_string(bytes) + " Bytes Transferred";
            if (bytes <= progress.maximum) progress.value = bytes;
            changed();
            return true;
        });
    } catch (const Ftp::Error& failure) {
        removeQuietly(signaturePart);
        if (tooLarge || signatureTooLarge) {
            refuse(part, tooLarge ? tooLargeText(fileName, downloadLimit) : failedVerificationText(fileName));
            return false;
        }
        removeQuietly(part);
        tellTransferFailure(failure);
        return false;
    }
    std::string refusal;
    try {
        std::error_code sizeError;
        const uint64_t signatureSize = std::filesystem::file_size(signaturePart, sizeError);
        const std::string signatureText =
            !sizeError && signatureSize <= kSignatureFileLimit ? readWholeFile(signaturePart) : std::string();
        refusal = refusalOf(fileName, part, signatureText);
    } catch (const std::exception& failure) {
        refusal = failure.what();
    }
    removeQuietly(signaturePart);
    if (!refusal.empty()) {
        refuse(part, refusal);
        return false;
    }
    using std::filesystem::perms;
    if (updater)
        std::filesystem::permissions(part, perms::owner_exec | perms::group_exec | perms::others_exec,
                                     std::filesystem::perm_options::add, error);
    if (!error) std::filesystem::rename(part, target, error);
    if (error) {
        removeQuietly(part);
        Prompt::message("The file " + target.string() + " cannot be replaced: " + error.message(), title_,
                        Prompt::Buttons::OK, Prompt::Icon::Information);
        return false;
    }
    return true;
}

bool UpdateCheck::CheckForDownloads() {
    gUpdateCount = 0;
    lstAvailable.clear();
    bool found = false;
    for (const Category& category : kCategories) {
        lblCheckForUpdates = category.progressText;
        changed();
        if (!DownloadUpdateFile(category.remoteFolder, category.versionFile, "Ini")) return found;
        if (CompareUpdates(std::string("Ini/") + category.versionFile, category.word)) {
            lstAvailable.push_back(category.availableEntry);
            found = true;
        }
    }
    lblCheckForUpdates.clear();
    changed();
    return found;
}

bool UpdateCheck::CompareUpdates(const std::string& localCopy, const std::string& categoryWord) {
    return Updates::CompareUpdates(programFolder_ / localCopy, programFolder_ / "Ambrel.ini", categoryWord,
                                   gUpdateCount);
}

}  // namespace Updates
