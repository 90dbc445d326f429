#pragma once
// A session with the update server over FTP with TLS required on the control and the data
// connections (libcurl). The server's certificate and host name are verified against the system's
// authorities or the given CA file. The password goes to libcurl as an option, never into a URL,
// a message or a log. One operation at a time; the connection stays open between operations until
// logOff.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ftp {

// The control's error numbers.
enum ErrorCode : int {
    InvalidHost = 20103,
    Firewall = 20119,
    ProtocolError = 20142,
    CommunicationError = 20143,
    Busy = 20144,
    LocalFileError = 20145,
    Interrupted = 20302,
    CannotOpenLocalFile = 20303,
};

// A failed operation: the control's number and the transfer's own reason.
class Error : public std::runtime_error {
public:
    Error(int code, const std::string& description) : std::runtime_error(description), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

struct Credentials {
    std::string host;  // "name" or "name:port"
    std::string user;
    std::string password;
    std::filesystem::path caFile;  // empty: the system's authorities
};

struct Entry {
    std::string name;
    bool isFolder = false;
    uint64_t size = 0;
};

struct Timeouts {
    long connectSeconds = 20;
    long replySeconds = 30;
    long stalledSeconds = 30;  // a transfer that moves no byte for this long fails
};

// Told the bytes received so far; false cancels the transfer.
using Progress = std::function<bool(uint64_t bytes)>;

class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool connected() const { return connected_; }
    // Logs on and keeps the connection; Error when the host is invalid, the server is refused
    // or refuses the account.
    void logOn(const Credentials& credentials);
    // Closes the connection; never fails.
    void logOff() noexcept;

    // The entries of a folder below the start folder ("www/updates/amb/").
    std::vector<Entry> list(const std::string& folder);
    // Writes the remote file (a path below the start folder) into `local`, created or replaced.
    void download(const std::string& remotePath, const std::filesystem::path& local, const Progress& progress = {});

    Timeouts timeouts;

private:
    struct Handle;
    void perform(const std::string& path, const std::function<void(Handle&)>& setUp);

    std::unique_ptr<Handle> handle_;
    Credentials credentials_;
    bool connected_ = false;
    bool busy_ = false;
};

// The control's number for a libcurl result.
int CodeOfCurlResult(int curlCode);
// A remote path as it stands in a URL: every byte but letters, digits, "-._~/" escaped.
std::string EscapePath(const std::string& path);
// True for a host name, IPv4 address or bracketed IPv6 address with an optional port.
bool IsValidHost(const std::string& host);

}  // namespace Ftp
